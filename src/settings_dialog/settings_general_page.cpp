/*
 * Lays out one page of the dialog and hands it back as a single parentless widget, which the
 * caller takes over. Qt's layouts give each control a parent, so page and controls are destroyed
 * together, while members of the dialog keep plain pointers to them. No stored setting is read
 * here: until other code fills them, the controls show Qt's defaults. The language buttons are the
 * only controls wired up on this page, and they act at once by changing settings_ and rewording
 * the windows.
 */
#include "settings_dialog/settings_page_parts.h"

// The general page: deleting old data, directories, language, backup, units.

using namespace settings_page;

QWidget* TFEinstel::BuildGeneralPage()
{
    deleteAutomatically_ = CheckBox("CBLoeschen", "automatic", "automatisch");
    deleteDays_ = new QSpinBox;
    deleteDays_->setObjectName(QStringLiteral("SELoeschTag"));
    // The spin box pulls any value into this range: setting 1 gives 2, and setting 90 gives 30.
    deleteDays_->setRange(2, 30);
    QGroupBox* deleting = Group("delete files", "Dateien löschen");
    auto* deleteRow = new QHBoxLayout(deleting);
    deleteRow->addWidget(deleteAutomatically_);
    deleteRow->addWidget(Label("after", "nach"));
    deleteRow->addWidget(deleteDays_);
    deleteRow->addWidget(Label("days", "Tagen"));
    deleteRow->addStretch();

    programDir_ = LineEdit("EProgramm");
    dataDir_ = LineEdit("EDaten");
    backupDir_ = LineEdit("EBackup");
    QGroupBox* directories = Group("directories", "Verzeichnisse");
    auto* dirGrid = new QGridLayout(directories);
    AddRow(dirGrid, Label("program", "Programm"), programDir_);
    AddRow(dirGrid, Label("data", "Daten"), dataDir_);
    AddRow(dirGrid, Label("backup", "Backup"), backupDir_);

    german_ = RadioButton("RBDeutsch", "german", "deutsch");
    english_ = RadioButton("RBEnglisch", "english", "englisch");
    // clicked comes only from the user, so ticking a button from code to show the stored language
    // does not switch the language again.
    connect(german_, &QRadioButton::clicked, this, [this] { LanguageChosen(true); });
    connect(english_, &QRadioButton::clicked, this, [this] { LanguageChosen(false); });
    languageGroup_ = Group("language", "Sprache");
    auto* languageRow = new QHBoxLayout(languageGroup_);
    languageRow->addWidget(german_);
    languageRow->addWidget(english_);
    languageRow->addStretch();

    backupCharts_ = CheckBox("CBbmp", "charts", "Karten");
    backupSatellite_ = CheckBox("CBjpg", "satellite image", "Satellitenbild");
    backupForecasts_ = CheckBox("Cbvh", "forecasts", "Vorhersagen");
    backupObservations_ = CheckBox("Cbao", "observations", "Meldungen");
    backupReports_ = CheckBox("Cbxx", "reports", "Berichte");
    QGroupBox* backup = Group("backup", "Backup");
    auto* backupColumn = new QVBoxLayout(backup);
    for (QCheckBox* box :
         {backupCharts_, backupSatellite_, backupForecasts_, backupObservations_, backupReports_})
        backupColumn->addWidget(box);

    // Both branches give the box the same member and object name, so only the caption depends on
    // the edition.
    if (started_.state.edition == Edition::LITORA)
        export_ = CheckBox("CBExport", "Export of the forecast data as *.csv file",
                           "Export der VHS-Daten als *.csv Datei");
    else
        export_ = CheckBox("CBExport", "Provide data for a digital sea chart",
                           "Daten für digitale Seekarte bereitstellen");

    tenthsOfDegree_ = RadioButton("RBZehntel", "tenths of degree", "Zehntel Grad");
    degreesMinutes_ = RadioButton("RBGradMin", "degrees minutes", "Grad Minuten");
    QGroupBox* position = Group("position", "Position");
    auto* positionColumn = new QVBoxLayout(position);
    positionColumn->addWidget(tenthsOfDegree_);
    positionColumn->addWidget(degreesMinutes_);

    // A button group is no widget and no layout adopts it, so the dialog is made its parent to own
    // it.
    windUnit_ = new QButtonGroup(this);
    QGroupBox* wind = Group("wind speed in: ", "Windgeschwindigeit in: ");
    auto* windRow = new QHBoxLayout(wind);
    const char* const kUnits[][3] = {
        {"RBKnoten", "knots", "Knoten"}, {"RBms", "m/s", "m/s"}, {"RBBft", "Bft", "Bft"}};
    // The row in kUnits becomes the button's id, so checkedId() gives 0 for knots, 1 for m/s and 2
    // for Bft. Reordering the table would change what an id means.
    for (int unit = 0; unit < 3; ++unit) {
        QRadioButton* button = RadioButton(kUnits[unit][0], kUnits[unit][1], kUnits[unit][2]);
        windUnit_->addButton(button, unit);
        windRow->addWidget(button);
    }
    windRow->addStretch();

    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(deleting, 0, 0);
    grid->addWidget(directories, 1, 0);
    grid->addWidget(languageGroup_, 2, 0);
    grid->addWidget(wind, 3, 0);
    // The backup group spans rows 0 and 1 and the position group rows 2 and 3, beside the four
    // groups on the left.
    grid->addWidget(backup, 0, 1, 2, 1);
    grid->addWidget(position, 2, 1, 2, 1);
    grid->addWidget(export_, 4, 0, 1, 2);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    // Row 5 is empty and takes all spare height, which keeps the groups together at the top.
    grid->setRowStretch(5, 1);
    return page;
}

void TFEinstel::LanguageChosen(bool german)
{
    // Stored first, because the next line derives the language of the windows from this setting.
    settings_.Language = german ? QStringLiteral("49") : QStringLiteral("44");
    WindowTexts::SelectEverywhere(LanguageOf(settings_.Language));
}
