/*
 * Builds the tabbed settings dialog and moves values between its controls and the settings.
 * LoadSettingsIntoDialog fills the controls, TakeSettingsFromDialog reads them back, and a change
 * of page runs take, write to file, load and PageOpened in that order. OK takes and writes, while
 * Cancel takes without writing. Connection, language and a font from the chooser go into the
 * settings the moment they are chosen. Captions are bound through texts_ in both languages, so
 * that a switch of language can reword the open dialog.
 */
#include "app/settings_dialog.h"

#include "app/help_file.h"
#include "data/units.h"
#include "transfer/dialer.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <initializer_list>

namespace {

const QString kWhite = QStringLiteral("background-color: #FFFFFF;");
const QString kSilver = QStringLiteral("background-color: #C0C0C0;");

// Fields for a few digits.
constexpr int kNumberWidth = 80;

// A spin box whose stepping continues at the other end of its range; a typed value out of
// range is brought back the same way when the field is left. The chart interval shows
// minutes and seconds.
class WrappingSpinBox : public QSpinBox {
public:
    // wrap maps a number from outside the permitted range back into it and is the only place where
    // the real limits are kept. The class itself knows no bounds, so the same code serves both
    // intervals.
    WrappingSpinBox(int (*wrap)(int), bool minutesAndSeconds)
        : wrap_(wrap), minutesAndSeconds_(minutesAndSeconds)
    {
        // Wider than the intervals need, so that a typed value outside them reaches wrap_ instead
        // of being refused or cut off by the spin box.
        setRange(0, 99999);
        connect(this, &QSpinBox::editingFinished, this, [this] { setValue(wrap_(value())); });
    }

    void stepBy(int steps) override { setValue(wrap_(value() + steps)); }

protected:
    // Both arrows stay usable at either end. The base class would switch one of them off at a
    // bound of the range, and stepping could not carry on at the other end.
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

    QString textFromValue(int value) const override
    {
        return minutesAndSeconds_ ? MinSecText(value) : QString::number(value);
    }

    int valueFromText(const QString& text) const override
    {
        if (!minutesAndSeconds_)
            return QSpinBox::valueFromText(text);
        // Text that cannot be read as minutes and seconds keeps the present value, so a half-typed
        // entry never turns into zero.
        return ParseMinSec(text).value_or(value());
    }

    QValidator::State validate(QString& input, int& position) const override
    {
        if (!minutesAndSeconds_)
            return QSpinBox::validate(input, position);
        // Accepts what may still grow into a time: up to four digits, then perhaps a colon and up
        // to two more. An empty field and "12:" pass, "1:234" and letters are refused as they are
        // typed.
        static const QRegularExpression kPartial(QStringLiteral("^\\d{0,4}(:\\d{0,2})?$"));
        if (!kPartial.match(input).hasMatch())
            return QValidator::Invalid;
        // Text that fits the pattern but does not parse yet is Intermediate, not Invalid;
        // otherwise the user could not type through the unfinished states.
        return ParseMinSec(input) ? QValidator::Acceptable : QValidator::Intermediate;
    }

private:
    int (*wrap_)(int);
    bool minutesAndSeconds_;
};

QString SpeedText(double knots)
{
    // Four significant digits without trailing zeros: 6.0 gives "6", 7.25 gives "7.25" and 12.3456
    // gives "12.35".
    return QString::number(knots, 'g', 4);
}

void AddRow(QGridLayout* grid, QWidget* label, QWidget* field, QWidget* extra = nullptr)
{
    // Appends below whatever the grid already holds, so cells placed by fixed row numbers have to
    // be added before the first call. The ship page does so: its rows 0 and 1 are placed by hand
    // and the length class follows in row 2.
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    if (extra)
        grid->addWidget(extra, row, 2);
}

// A page of the given groups one below the other, kept together at the top.
QWidget* ColumnPage(std::initializer_list<QWidget*> groups)
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    for (QWidget* group : groups)
        column->addWidget(group);
    column->addStretch();
    return page;
}

}  // namespace

const TextTable& SettingsDialogTexts()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The keys are looked up by name elsewhere in this file, so a key renamed here has to
    // be renamed at its use as well.
    static const TextTable table{
        {"STR1", "general", "Allgemeines"},
        {"STR2", "plot/print options", "Plot/Druck Optionen"},
        {"STR4", "connection via: ", "Verbindung über: "},
        {"STR5", "Only 4 graphs on a page allowed", "Maximal 4 Plots pro Seite möglich!"},
        {"STR6", "No DUN found! Install a connecting device (modem,  ISDN etc) ",
         "Kein DFÜ Eintrag gefunden! Installieren Sie ein Gerät für die  Verbindung (Modem, "
         "ISDN etc.)"},
        {"STR7", "Passive mode might be needed by firewalls, do you want change?",
         "Passive Mode kann bei Firewalls benötigt werden, wirklich ändern?"},
        {"STR8", "ships info", "Schiffs info"},
        {"STR9", "Proxy: User and/or password are missing. ",
         "Proxy: User und/oder Passwort fehlen!"},
        {"PortNotANumber", "The proxy port must be a number from 0 to 65535.",
         "Der Proxy-Port muss eine Zahl von 0 bis 65535 sein."},
        {"SettingsNotWritten", "The settings could not be saved to",
         "Die Einstellungen konnten nicht gespeichert werden in"},
        {"DialupEntry", "Dial-up connection:", "DFÜ-Verbindung:"},
    };
    return table;
}

TFEinstel::TFEinstel(StartedState& started, MessageSink& messages, Dialer* dialer, QWidget* parent)
    : QDialog(parent),
      started_(started),
      settings_(started.settings),
      messages_(messages),
      dialer_(dialer),
      texts_(SettingsDialogTexts()),
      languageAtActivation_(started.settings.Language)
{
    setObjectName(QStringLiteral("TFEinstel"));
    texts_.Caption(this, QStringLiteral("Settings"), QStringLiteral("Einstellungen"));
    const Edition edition = started_.state.edition;

    pages_ = new QTabWidget;
    // The tabs are added in the order of the page constants, because ServerPage to SequencePage
    // are used directly as tab indexes. The titles are empty here and are bound further down,
    // where each gets its English and German text.
    pages_->addTab(BuildServerPage(), QString());
    pages_->addTab(BuildGeneralPage(), QString());
    pages_->addTab(BuildPlotPage(), QString());
    pages_->addTab(BuildProxyPage(), QString());
    pages_->addTab(BuildShipPage(), QString());
    pages_->addTab(BuildSequencePage(), QString());
    const auto tabText = [this](int page) {
        // The page number is captured by value, as the setter is kept by texts_ and runs again
        // long after this call has ended.
        return [this, page](const QString& text) { pages_->setTabText(page, text); };
    };
    texts_.Text(tabText(ServerPage), QStringLiteral("&Server"), QStringLiteral("&Server"));
    KeyedCaption(QStringLiteral("STR1"), tabText(GeneralPage));
    KeyedCaption(QStringLiteral("STR2"), tabText(PlotPage));
    if (edition == Edition::LITORA)
        texts_.Text(tabText(ProxyPage), QStringLiteral("Proxy Server"),
                    QStringLiteral("Proxy Server"));
    else
        texts_.Text(tabText(ProxyPage), QStringLiteral("&Proxy/ GPS"),
                    QStringLiteral("&Proxy/ GPS"));
    KeyedCaption(QStringLiteral("STR8"), tabText(ShipPage));
    texts_.Text(tabText(SequencePage), QStringLiteral("&Advanced"), QStringLiteral("&Erweitert"));

    QPushButton* ok = Button("OkBtn", "&ok", "&OK");
    QPushButton* cancel = Button("CancelBtn", "&cancel", "&Abbruch");
    QPushButton* help = Button("HelpBtn", "&help", "&Hilfe");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TFEinstel::accept);
    connect(cancel, &QPushButton::clicked, this, &TFEinstel::reject);
    connect(help, &QPushButton::clicked, this, [this] { OpenHelpFile(started_); });

    auto* buttons = new QVBoxLayout;
    // As high as the tab bar, so that the buttons start level with the page and not with the tabs
    // above it.
    buttons->addSpacing(pages_->tabBar()->sizeHint().height());
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);

    // Needs all pages built, since it hides groups and controls from several of them as well as
    // whole tabs.
    ApplyEdition();
    // Connected only now. Adding the first tab and hiding tabs can both change the current page,
    // and PageChanged would then read controls that are not built or filled yet and write the
    // result to the settings file.
    connect(pages_, &QTabWidget::currentChanged, this, &TFEinstel::PageChanged);
    // Filled at once, so that no close ever takes unfilled controls.
    LoadSettingsIntoDialog();
    resize(sizeHint());
}

// --- Building the pages ---

QLabel* TFEinstel::Label(const char* english, const char* german)
{
    auto* label = new QLabel;
    texts_.Caption(label, QString::fromUtf8(english), QString::fromUtf8(german));
    return label;
}

template <typename Control>
Control* TFEinstel::Captioned(const char* name, const char* english, const char* german)
{
    // Created without a parent; the layout it is put into hands it to the page, which then owns
    // it. The object name is plain Latin text, while the captions are read as UTF-8 because of the
    // umlauts.
    auto* control = new Control;
    control->setObjectName(QString::fromLatin1(name));
    texts_.Caption(control, QString::fromUtf8(english), QString::fromUtf8(german));
    return control;
}

QCheckBox* TFEinstel::CheckBox(const char* name, const char* english, const char* german)
{
    return Captioned<QCheckBox>(name, english, german);
}

QRadioButton* TFEinstel::RadioButton(const char* name, const char* english, const char* german)
{
    return Captioned<QRadioButton>(name, english, german);
}

QPushButton* TFEinstel::Button(const char* name, const char* english, const char* german)
{
    return Captioned<QPushButton>(name, english, german);
}

QGroupBox* TFEinstel::Group(const char* english, const char* german)
{
    auto* group = new QGroupBox;
    texts_.Caption(group, QString::fromUtf8(english), QString::fromUtf8(german));
    return group;
}

QLineEdit* TFEinstel::LineEdit(const char* name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

void TFEinstel::KeyedCaption(const QString& key, std::function<void(const QString&)> set)
{
    // Both languages are looked up here and handed over together, so a keyed caption follows a
    // change of language in the same way as one written out in the code.
    const TextTable& table = texts_.Keyed();
    texts_.Text(std::move(set), table.Text(key, Language::English),
                table.Text(key, Language::German));
}

QWidget* TFEinstel::BuildServerPage()
{
    groupName_ = LineEdit("EGruppenname");
    groupPassword_ = LineEdit("EGruppenpw");
    groupPassword_->setEchoMode(QLineEdit::Password);
    groupLock_ = Button("GroupLock", "change", "ändern");
    groupLock_->setCheckable(true);
    texts_.Hint(groupLock_, QStringLiteral("Unlock group name and password"),
                QStringLiteral("Gruppenname und -passwort freigeben"));
    // Group name and password can be edited only while the "change" button is pressed in. The
    // locked fields keep their text, and taking the settings reads them all the same.
    const auto lockGroup = [this](bool unlocked) {
        groupName_->setEnabled(unlocked);
        groupPassword_->setEnabled(unlocked);
    };
    connect(groupLock_, &QPushButton::toggled, this, lockGroup);
    // Called once by hand, because toggled is not sent until the button first changes.
    lockGroup(false);
    ftpName_ = LineEdit("EFTPName");
    ftpPassword_ = LineEdit("EFTPPW");
    ftpPassword_->setEchoMode(QLineEdit::Password);
    customerName_ = LineEdit("ELoginName");

    QGroupBox* login = Group("Login data/FTP Server KLD", "Login data/FTP Server KLD");
    auto* loginGrid = new QGridLayout(login);
    AddRow(loginGrid, Label("group name", "Gruppenname"), groupName_, groupLock_);
    AddRow(loginGrid, Label("group password", "Gruppenpasswort"), groupPassword_);
    AddRow(loginGrid, Label("user id", "Benutzerkennung"), ftpName_);
    AddRow(loginGrid, Label("password", "Passwort"), ftpPassword_);
    AddRow(loginGrid, Label("customer name", "Kundenname"), customerName_);
    loginGrid->setColumnStretch(1, 1);
    loginGrid->setRowStretch(loginGrid->rowCount(), 1);

    // These two need no button group: radio buttons with the same parent exclude each other by
    // themselves. Each such pair therefore has to stay in a group box of its own, or it would mix
    // with other buttons.
    automaticDownload_ = RadioButton("RBAutomatisch", "automatic", "automatisch");
    manualDownload_ = RadioButton("RBManuell", "manual download", "manuell download");
    closeConnection_ = CheckBox("CBBeenden", "close automatically", "automatisch beenden");
    passiveMode_ = CheckBox("CBPassive", "Passive Mode  (FTP)", "Passive Mode  (FTP)");
    passiveLock_ = Button("PassiveLock", "change", "ändern");
    passiveLock_->setCheckable(true);
    texts_.Hint(passiveLock_, QStringLiteral("Unlock the passive mode"),
                QStringLiteral("Passive Mode freigeben"));
    connect(passiveLock_, &QPushButton::toggled, passiveMode_, &QCheckBox::setEnabled);
    passiveMode_->setEnabled(false);
    // clicked comes from the user alone, unlike toggled. Filling the dialog with setChecked
    // therefore does not bring up the question about the firewall.
    connect(passiveMode_, &QCheckBox::clicked, this, &TFEinstel::PassiveModeClicked);

    QGroupBox* transfer = Group("transfer", "Übertragung");
    auto* transferGrid = new QGridLayout(transfer);
    transferGrid->addWidget(automaticDownload_, 0, 0);
    transferGrid->addWidget(manualDownload_, 0, 1);
    transferGrid->addWidget(closeConnection_, 1, 0, 1, 2);
    transferGrid->addWidget(passiveMode_, 2, 0, 1, 2);
    transferGrid->addWidget(passiveLock_, 2, 2);

    connection_ = new QButtonGroup(this);
    QGroupBox* kind = Group(" kind of connection ", " Art der Verbindung ");
    auto* kindGrid = new QGridLayout(kind);
    const struct {
        ConnectionChoice choice;
        const char* name;
        const char* english;
        const char* german;
    } kChoices[] = {
        {ConnectionChoice::ProviderDialup, "RBProvider", "Provider/ WWW(dial-up)",
         "Provider/ WWW(DFÜ)"},
        {ConnectionChoice::ProviderLan, "RBLan", "Provider/WWW(LAN/DSL)", "Provider/WWW(LAN/DSL)"},
        {ConnectionChoice::Dialup, "RBDfue", "dial-up", "DFÜ"},
        {ConnectionChoice::ChooseDialup, "RBDfueWahl", "choose dial-up", "Wahl der DFÜ"},
    };
    for (const auto& c : kChoices) {
        QRadioButton* button = RadioButton(c.name, c.english, c.german);
        // The value of the choice serves as the button's id and, below, as its grid row.
        // ShowConnectionChoice finds the button again by this id, and row 4 is already used by the
        // telephone number, so the values must stay below 4.
        connection_->addButton(button, int(c.choice));
        kindGrid->addWidget(button, int(c.choice), 0, 1, 2);
    }
    // Sent for clicks only, so that ShowConnectionChoice can check a button without starting
    // another choice and perhaps another dialog.
    connect(connection_, &QButtonGroup::idClicked, this,
            [this](int id) { ChooseConnection(ConnectionChoice(id)); });
    telephone_ = LineEdit("ETelefon");
    kindGrid->addWidget(Label("telephone", "Telefon"), 4, 0);
    kindGrid->addWidget(telephone_, 4, 1);
    kindGrid->setRowStretch(5, 1);

    statusLine_ = new QLabel;
    statusLine_->setObjectName(QStringLiteral("StatusLine"));
    statusLine_->setFrameShape(QFrame::StyledPanel);
    // Bound like a caption so that a switch of language rewords it at once.
    KeyedCaption(QStringLiteral("STR4"), [this](const QString&) { ShowStatusLine(); });

    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(login, 0, 0, 2, 1);
    grid->addWidget(transfer, 0, 1);
    grid->addWidget(kind, 1, 1);
    grid->addWidget(statusLine_, 2, 0, 1, 2);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

QWidget* TFEinstel::BuildGeneralPage()
{
    deleteAutomatically_ = CheckBox("CBLoeschen", "automatic", "automatisch");
    deleteDays_ = new QSpinBox;
    deleteDays_->setObjectName(QStringLiteral("SELoeschTag"));
    // The spin box pulls values from the settings into this range. A stored 45 is shown as 30, and
    // the next take then stores 30.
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
    // The language takes effect with the click and not with OK, which is why
    // TakeSettingsFromDialog leaves it out.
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

    // One member and one object name for both captions. Only the wording depends on the edition;
    // loading and taking treat the box alike.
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

    windUnit_ = new QButtonGroup(this);
    QGroupBox* wind = Group("wind speed in: ", "Windgeschwindigeit in: ");
    auto* windRow = new QHBoxLayout(wind);
    const char* const kUnits[][3] = {
        {"RBKnoten", "knots", "Knoten"}, {"RBms", "m/s", "m/s"}, {"RBBft", "Bft", "Bft"}};
    for (int unit = 0; unit < 3; ++unit) {
        QRadioButton* button = RadioButton(kUnits[unit][0], kUnits[unit][1], kUnits[unit][2]);
        // The loop index becomes the id and is what FFUnit stores: 0 for knots, 1 for m/s, 2 for
        // Bft. Reordering the table would give stored settings another unit.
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
    grid->addWidget(backup, 0, 1, 2, 1);
    grid->addWidget(position, 2, 1, 2, 1);
    grid->addWidget(export_, 4, 0, 1, 2);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);
    return page;
}

QWidget* TFEinstel::BuildPlotPage()
{
    plotWind_ = CheckBox("CBWind", "wind", "Wind");
    plotTemperature_ = CheckBox("CBTemperatur", "temperature", "Temperatur");
    plotPressure_ = CheckBox("CBLuftdruck", "air pressure", "Luftdruck");
    plotRain_ = CheckBox("CBRain", "precip./sea state", "Niederschl./Seeg.");
    // Pairs each box with the value that the plot rules know it by, so that one handler serves all
    // four.
    const std::pair<QCheckBox*, PlotBox> kBoxes[] = {{plotWind_, PlotBox::Wind},
                                                     {plotTemperature_, PlotBox::Temperatur},
                                                     {plotPressure_, PlotBox::Druck},
                                                     {plotRain_, PlotBox::Rain}};
    QGroupBox* elements = Group("elements shown", "Dargestellte Größen");
    auto* elementColumn = new QVBoxLayout(elements);
    for (const auto& [box, which] : kBoxes) {
        elementColumn->addWidget(box);
        // clicked and not toggled, so that the limit on graphs is checked for the user's ticks
        // only. Loading stored settings and taking back a refused tick both pass by the handler.
        connect(box, &QCheckBox::clicked, this,
                [this, box, which](bool checked) { PlotBoxClicked(which, box, checked); });
    }

    windDisplay_ = new QButtonGroup(this);
    windGroup_ = Group("wind display", "Darstellung des Windes");
    auto* windColumn = new QVBoxLayout(windGroup_);
    const struct {
        WindDisplay display;
        const char* name;
        const char* english;
        const char* german;
    } kDisplays[] = {
        {WindDisplay::ArrowOnly, "RBNurPfeil", "arrow without ...", "Pfeil ohne ..."},
        {WindDisplay::ArrowWithCircle, "RBPfeilKreis", "... with station circle",
         "... mit Stationskreis"},
        {WindDisplay::LinesOnePicture, "RBEinBild", "lines, one picture", "Linien, ein Bild"},
        {WindDisplay::LinesSeparate, "RBGetrennt", "... DD,FF apart", "... DD,FF getrennt"},
    };
    for (const auto& d : kDisplays) {
        QRadioButton* button = RadioButton(d.name, d.english, d.german);
        // Lets the button paint its own background, which ShowWindDisplay uses to set the chosen
        // display off from the rest.
        button->setAutoFillBackground(true);
        windDisplay_->addButton(button, int(d.display));
        windColumn->addWidget(button);
    }
    connect(windDisplay_, &QButtonGroup::idClicked, this, &TFEinstel::WindDisplayClicked);
    // Here toggled is wanted: the wind group has to follow the box whether the user, a refusal or
    // the loading of settings changed it.
    connect(plotWind_, &QCheckBox::toggled, windGroup_, &QGroupBox::setVisible);

    fontName_ = LineEdit("EFontName");
    fontSize_ = new QSpinBox;
    fontSize_->setObjectName(QStringLiteral("SEFontSize"));
    fontSize_->setRange(4, 72);
    QPushButton* chooseFont = Button("FontBtn", "choose ...", "Auswahl ...");
    connect(chooseFont, &QPushButton::clicked, this, &TFEinstel::ChooseFont);
    QGroupBox* font = Group("font", "Schrift");
    auto* fontGrid = new QGridLayout(font);
    fontGrid->addWidget(fontName_, 0, 0, 1, 2);
    fontGrid->addWidget(fontSize_, 1, 0);
    fontGrid->addWidget(chooseFont, 1, 1);

    coastColour_ = new QComboBox;
    coastColour_->setObjectName(QStringLiteral("CBFarbeKueste"));
    for (const CoastColour& colour : CoastColours()) {
        // The item is added empty and then named through its index, so the index exists before the
        // setter can run. The items keep the order of CoastColours, because the taken colour is
        // looked up there by the same index.
        const int item = coastColour_->count();
        coastColour_->addItem(QString());
        texts_.Text([this, item](const QString& text) { coastColour_->setItemText(item, text); },
                    QString::fromUtf8(colour.english), QString::fromUtf8(colour.german));
    }
    coastWidth_ = new QComboBox;
    coastWidth_->setObjectName(QStringLiteral("CBBreiteKueste"));
    // The widths 1 to 3 stand at the indexes 0 to 2; loading subtracts one and taking adds it
    // again.
    coastWidth_->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    QGroupBox* coast = Group("coastlines", "Länderkonturen");
    auto* coastGrid = new QGridLayout(coast);
    coastGrid->addWidget(Label("colour - width", "Farbe - Stärke"), 0, 0, 1, 2);
    coastGrid->addWidget(coastColour_, 1, 0);
    coastGrid->addWidget(coastWidth_, 1, 1);

    detailedMap_ = CheckBox("CBMap", "high resolution", "hoch aufgelöst");
    largeIcons_ = CheckBox("CBIcons", "large icons", "Große Icons");

    gridHorizontal_ = CheckBox("CBRasterH", "horizontal", "horizontal");
    gridVertical_ = CheckBox("CBRasterV", "vertical", "vertikal");
    QGroupBox* grid = Group("grid", "Raster");
    auto* gridRow = new QHBoxLayout(grid);
    gridRow->addWidget(gridHorizontal_);
    gridRow->addWidget(gridVertical_);
    gridRow->addStretch();

    rainStyle_ = new QComboBox;
    rainStyle_->setObjectName(QStringLiteral("CBRainStyle"));
    // The index is stored as RainStyle as it is, so the order of the four styles is part of the
    // settings format.
    const char* const kStyles[][2] = {
        {"solid", "voll"}, {"diagonal", "schräg"}, {"crossed", "gekreuzt"}, {"clear", "leer"}};
    for (const auto& style : kStyles) {
        const int item = rainStyle_->count();
        rainStyle_->addItem(QString());
        texts_.Text([this, item](const QString& text) { rainStyle_->setItemText(item, text); },
                    QString::fromUtf8(style[0]), QString::fromUtf8(style[1]));
    }
    QGroupBox* rain = Group("precipitation style", "Stil für Niederschlag");
    auto* rainRow = new QHBoxLayout(rain);
    rainRow->addWidget(rainStyle_);

    extraMapLabel_ = Label("name of the extra map", "Name der Extrakarte");
    extraMap_ = LineEdit("EKarte");

    auto* left = new QVBoxLayout;
    left->addWidget(elements);
    left->addWidget(windGroup_);
    left->addWidget(grid);
    left->addWidget(rain);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(font);
    right->addWidget(coast);
    right->addWidget(detailedMap_);
    right->addWidget(largeIcons_);
    right->addWidget(extraMapLabel_);
    right->addWidget(extraMap_);
    right->addStretch();
    auto* page = new QWidget;
    auto* columns = new QHBoxLayout(page);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    return page;
}

QWidget* TFEinstel::BuildProxyPage()
{
    proxy_ = CheckBox("CBProxy", "Proxy", "Proxy");
    proxyProtocol_ = new QComboBox;
    proxyProtocol_->setObjectName(QStringLiteral("CBProtokol"));
    // The stored protocol number is the index plus one: the first entry is 1 and the last is 6.
    // New entries belong at the end, or stored numbers would select another protocol.
    proxyProtocol_->addItems({
        QStringLiteral("USER RemoteUser@RemoteServer "),
        QStringLiteral("USER ProxyUser@RemoteServer"),
        QStringLiteral("USER RemoteUser@RemoteServer ProxyUser"),
        QStringLiteral("USER ProxyUser@RemoteUser@RemoteServer"),
        QStringLiteral("USER RemoteUser@ProxyUser@RemoteServer"),
        QStringLiteral("User After Login "),
    });
    // Connected after the entries are added. The first entry moves the index from -1 to 0, and the
    // handler would then reach for the user and password fields that are created only further
    // down.
    connect(proxyProtocol_, &QComboBox::currentIndexChanged, this,
            &TFEinstel::ProxyProtocolChanged);
    proxyAddress_ = LineEdit("EProxyServer");
    proxyPort_ = LineEdit("EProxyPort");
    proxyPort_->setMaximumWidth(kNumberWidth);
    proxyUser_ = LineEdit("EProxyUser");
    proxyPassword_ = LineEdit("EProxyPass");
    proxyPassword_->setEchoMode(QLineEdit::Password);
    proxyUserLabel_ = Label("User", "User");
    proxyPasswordLabel_ = Label("Password", "Password");
    proxyLog_ = CheckBox("CBTestLog", "Logfile", "Logfile");
    // Switches the fields on and off with the proxy box. Whether user and password are visible at
    // all is a separate matter, decided by the protocol in ProxyProtocolChanged.
    const auto enableProxy = [this](bool on) {
        for (QWidget* field : std::initializer_list<QWidget*>{
                 proxyProtocol_, proxyAddress_, proxyPort_, proxyUser_, proxyPassword_})
            field->setEnabled(on);
    };
    connect(proxy_, &QCheckBox::toggled, this, enableProxy);
    // Sets the state that belongs to the unticked box; toggled has not been sent up to here.
    enableProxy(false);

    QGroupBox* proxy = Group("FTP proxy", "FTP Proxy");
    auto* proxyGrid = new QGridLayout(proxy);
    proxyGrid->addWidget(proxy_, 0, 0, 1, 2);
    AddRow(proxyGrid, Label("Proxy Protokol", "Proxy Protokol"), proxyProtocol_);
    AddRow(proxyGrid, Label("Server", "Server"), proxyAddress_);
    AddRow(proxyGrid, Label("Port", "Port"), proxyPort_);
    AddRow(proxyGrid, proxyUserLabel_, proxyUser_);
    AddRow(proxyGrid, proxyPasswordLabel_, proxyPassword_);
    proxyGrid->addWidget(proxyLog_, proxyGrid->rowCount(), 0, 1, 2);
    proxyGrid->setColumnStretch(1, 1);

    gpsPort_ = new QSpinBox;
    gpsPort_->setObjectName(QStringLiteral("SEGpsPort"));
    gpsPort_->setRange(1, 15);
    gpsLog_ = CheckBox("CBGpsLog", "GPSLOG", "GPSLOG");
    gpsGroup_ = Group("GPS", "GPS");
    auto* gpsRow = new QHBoxLayout(gpsGroup_);
    gpsRow->addWidget(Label("GPS Port", "GPS Port"));
    gpsRow->addWidget(gpsPort_);
    gpsRow->addSpacing(20);
    gpsRow->addWidget(gpsLog_);
    gpsRow->addStretch();

    return ColumnPage({proxy, gpsGroup_});
}

QWidget* TFEinstel::BuildShipPage()
{
    sailingYacht_ = RadioButton("RBSegeljacht", "sailing yacht", "Segeljacht");
    motorYacht_ = RadioButton("RBMotorjacht", "motor yacht", "Motorjacht");
    // One connection is enough: the two buttons exclude each other, so every change of type also
    // toggles this one. The handler touches controls created below, which is fine as long as
    // nothing checks a button while the page is being built.
    connect(sailingYacht_, &QRadioButton::toggled, this, &TFEinstel::ShipTypeChanged);
    shipName_ = LineEdit("EShipName");

    lengthLabel_ = Label("length (ft)", "Länge (ft)");
    lengthClass_ = new QComboBox;
    lengthClass_->setObjectName(QStringLiteral("CBLaenge"));
    // The position in this table is the length class, 0 for the shortest boats and 7 for the
    // longest. It is stored in Class and handed to HullSpeedOfClass, so the entries must keep
    // their order.
    const char* const kLengths[][2] = {{"up to 24", "bis 24"},    {"25 to 29", "25 bis 29"},
                                       {"30 to 33", "30 bis 33"}, {"34 to 40", "34 bis 40"},
                                       {"41 to 45", "41 bis 45"}, {"46 to 53", "46 bis 53"},
                                       {"54 to 68", "54 bis 68"}, {"69 and more", "ab 69"}};
    for (const auto& length : kLengths) {
        const int item = lengthClass_->count();
        lengthClass_->addItem(QString());
        texts_.Text([this, item](const QString& text) { lengthClass_->setItemText(item, text); },
                    QString::fromUtf8(length[0]), QString::fromUtf8(length[1]));
    }
    // activated is sent for the user's choice only. Loading a stored class must not run
    // LengthClassChosen, which may adjust the threshold for the engine.
    connect(lengthClass_, &QComboBox::activated, this, &TFEinstel::LengthClassChosen);
    hullSpeedLabel_ = new QLabel;
    hullSpeedLabel_->setObjectName(QStringLiteral("LHullSpeed"));

    speedLabel_ = Label("speed [kt]", "speed [kt]");
    speed_ = LineEdit("ESpeed");
    speed_->setMaximumWidth(kNumberWidth);
    connect(speed_, &QLineEdit::editingFinished, this, [this] {
        // The text is turned into a speed and written back, so that the field shows the value that
        // is really used.
        hullSpeed_ = MotorVesselSpeedFrom(speed_->text());
        speed_->setText(SpeedText(hullSpeed_));
    });

    withMotor_ = CheckBox("CBMitMotor", "with engine below", "mit Motor ab");
    motorThreshold_ = LineEdit("EMotor");
    motorThreshold_->setMaximumWidth(kNumberWidth);
    motorUnit_ = Label("kt", "kt");
    connect(withMotor_, &QCheckBox::toggled, motorThreshold_, &QLineEdit::setEnabled);
    // textEdited is not sent for setText, so the flag marks real typing only and not the number
    // that ShowMotor puts into the field.
    connect(motorThreshold_, &QLineEdit::textEdited, this, [this] { motorEdited_ = true; });
    connect(motorThreshold_, &QLineEdit::editingFinished, this, [this] {
        // The field shows a rounded number while motor_ keeps the exact one. Without this test,
        // merely passing through the field would turn a threshold of 4.6, shown as 5, into 5.
        if (!motorEdited_)
            return;
        motor_ = MotorThresholdFrom(motorThreshold_->text(), hullSpeed_);
        ShowMotor();
    });

    shipGroup_ = Group("ship data", "Schiffsdaten");
    auto* shipGrid = new QGridLayout(shipGroup_);
    shipGrid->addWidget(sailingYacht_, 0, 0);
    shipGrid->addWidget(motorYacht_, 0, 1);
    shipGrid->addWidget(Label("Name", "Name"), 1, 0);
    shipGrid->addWidget(shipName_, 1, 1, 1, 3);
    AddRow(shipGrid, lengthLabel_, lengthClass_, hullSpeedLabel_);
    AddRow(shipGrid, speedLabel_, speed_);
    AddRow(shipGrid, withMotor_, motorThreshold_, motorUnit_);
    shipGrid->setColumnStretch(3, 1);

    windLimit_ = LineEdit("ELimitff");
    windLimit_->setMaximumWidth(kNumberWidth);
    seaLimit_ = LineEdit("ELimitsea");
    seaLimit_->setMaximumWidth(kNumberWidth);
    QGroupBox* limits = Group("warning thresholds", "Schwellwert f. Warnungen");
    auto* limitGrid = new QGridLayout(limits);
    AddRow(limitGrid, Label("wind:", "Wind:"), windLimit_, Label("kt in gusts", "kt in Böen"));
    AddRow(limitGrid, Label("waves:", "Wellen:"), seaLimit_, Label("m height", "m Höhe"));
    limitGrid->setColumnStretch(3, 1);

    return ColumnPage({shipGroup_, limits});
}

QWidget* TFEinstel::BuildSequencePage()
{
    fieldDisplay_ = CheckBox("CBFeld", "field display", "Felddarstellung");
    meteograms_ = CheckBox("CBMeteogramme", "meteograms", "Meteogramme");
    analysis_ = CheckBox("CBAnalyse", "analysis", "Analyse");
    forecast24_ = CheckBox("CB24", "24 h forecast", "24 Std Vorhersage");
    forecast48_ = CheckBox("CB48", "48 h forecast", "48 Std Vorhersage");
    forecast72_ = CheckBox("CB72", "72 h forecast", "72 Std Vorhersage");
    satellite_ = CheckBox("CBSatbild", "satellite image", "Satellitenbild");
    // Nothing in this dialog enables the box again. It shows the stored value, and taking the
    // settings returns that value unchanged.
    satellite_->setEnabled(false);
    QGroupBox* shown = Group("shown in the sequence", "Gezeigt in der Abfolge");
    auto* shownColumn = new QVBoxLayout(shown);
    for (QCheckBox* box :
         {fieldDisplay_, meteograms_, analysis_, forecast24_, forecast48_, forecast72_, satellite_})
        shownColumn->addWidget(box);

    // The second argument selects the display in minutes and seconds; the pictures below are
    // counted in plain tenths of a second.
    chartInterval_ = new WrappingSpinBox(&WrapChartInterval, true);
    chartInterval_->setObjectName(QStringLiteral("SEKarten"));
    pictureInterval_ = new WrappingSpinBox(&WrapPictureInterval, false);
    pictureInterval_->setObjectName(QStringLiteral("SEBilder"));
    QGroupBox* intervals = Group("display time", "Anzeigedauer");
    auto* intervalGrid = new QGridLayout(intervals);
    AddRow(intervalGrid, Label("charts min:sec", "Karten min:sek"), chartInterval_);
    AddRow(intervalGrid, Label("pictures 1/10 sec", "Bilder 1/10 Sek"), pictureInterval_);

    datePosition_ = new QButtonGroup(this);
    QGroupBox* date = Group("date position", "Position Datum");
    auto* dateGrid = new QGridLayout(date);
    const char* const kCorners[][3] = {{"RBObenRechts", "top right", "Oben rechts"},
                                       {"RBObenLinks", "top left", "oben links"},
                                       {"RBUntenRechts", "bottom right", "unten rechts"},
                                       {"RBUntenLinks", "bottom left", "unten links"}};
    for (int corner = 0; corner < 4; ++corner) {
        QRadioButton* button =
            RadioButton(kCorners[corner][0], kCorners[corner][1], kCorners[corner][2]);
        // The index is the id and is stored as Legende. The same index gives the cell: corner 3
        // falls into row 3 / 2 = 1 and column 3 % 2 = 1.
        datePosition_->addButton(button, corner);
        dateGrid->addWidget(button, corner / 2, corner % 2);
    }

    startAutomatically_ =
        CheckBox("CBAutomatisch", "start film automatically", "Filmstart automatisch");
    noIniWrite_ = CheckBox("CBIniwrite", "do not write ini file", "Inifile nicht schreiben");

    stations_ = new QListWidget;
    stations_->setObjectName(QStringLiteral("LBStationen"));
    texts_.Hint(stations_, QStringLiteral("Double click removes a station"),
                QStringLiteral("Doppelklick entfernt eine Station"));
    connect(stations_, &QListWidget::itemDoubleClicked, this,
            [](QListWidgetItem* item) { delete item; });
    QGroupBox* chosen = Group("chosen stations", "Gewählte Stationen");
    auto* chosenColumn = new QVBoxLayout(chosen);
    chosenColumn->addWidget(stations_);

    auto* left = new QVBoxLayout;
    left->addWidget(shown);
    left->addWidget(intervals);
    left->addWidget(date);
    left->addWidget(startAutomatically_);
    left->addWidget(noIniWrite_);
    left->addStretch();
    auto* page = new QWidget;
    auto* columns = new QHBoxLayout(page);
    columns->addLayout(left, 1);
    columns->addWidget(chosen, 1);
    return page;
}

void TFEinstel::ApplyEdition()
{
    // Controls are only hidden and never removed. Loading and taking can therefore go through all
    // of them in every edition, and a hidden control carries its stored value through.
    const Edition edition = started_.state.edition;
    if (edition == Edition::LITORA) {
        shipGroup_->hide();
        gpsGroup_->hide();
    }
    if (edition == Edition::LITORA || edition == Edition::NAVIRO)
        pages_->setTabVisible(ShipPage, false);
    // These editions offer no choice between sailing and motor yacht. The hidden buttons still
    // hold the type, which ApplyEditionShipType settles before they are set.
    if (edition == Edition::VELIRA || IsMotorVesselEdition(edition)) {
        sailingYacht_->hide();
        motorYacht_->hide();
    }
    if (IsMotorVesselEdition(edition)) {
        withMotor_->hide();
        motorThreshold_->hide();
        motorUnit_->hide();
    }
    extraMapLabel_->setVisible(IsMotorVesselEdition(edition));
    extraMap_->setVisible(IsMotorVesselEdition(edition));
    // The page for the sequence is shown only when the program was started with an argument. Its
    // controls are still loaded and taken when it is hidden.
    pages_->setTabVisible(SequencePage, started_.state.StartedWithArgument);
}

// --- Settings in and out ---

void TFEinstel::LoadSettingsIntoDialog()
{
    // Not const, because loading also adjusts the settings: the export value and the ship type are
    // brought into line with the edition before they are shown. It runs when the dialog is built,
    // whenever it is opened and after each accepted change of page.
    Settings& s = settings_;
    const Edition edition = started_.state.edition;

    groupName_->setText(s.GruppenName);
    groupPassword_->setText(s.GruppenPw);
    ftpName_->setText(s.FtpName);
    ftpPassword_->setText(s.FtpPw);
    customerName_->setText(s.LoginName);
    // Both buttons of the pair are set. The checked button of an exclusive pair ignores
    // setChecked(false), so only checking its partner can clear it.
    automaticDownload_->setChecked(s.FtpAutomatisch);
    manualDownload_->setChecked(!s.FtpAutomatisch);
    closeConnection_->setChecked(s.CloseConnection);
    passiveMode_->setChecked(s.FtpPassiveMode);
    telephone_->setText(s.Dfue);
    // Connection and status line are derived from the settings and not copied field by field, so
    // the same two calls also serve after a choice.
    ShowConnectionChoice();
    ShowStatusLine();

    deleteAutomatically_->setChecked(s.LoeschAutom);
    deleteDays_->setValue(s.LoeschTag);
    programDir_->setText(s.ProgramDir);
    dataDir_->setText(s.DataDir);
    backupDir_->setText(s.BackupDir);
    const bool german = LanguageOf(s.Language) == Language::German;
    german_->setChecked(german);
    english_->setChecked(!german);
    // LITORA keeps the language it started with.
    if (edition == Edition::LITORA)
        languageGroup_->setEnabled(false);
    backupCharts_->setChecked(s.BmpBk);
    backupSatellite_->setChecked(s.SatBk);
    backupForecasts_->setChecked(s.VhBk);
    backupObservations_->setChecked(s.AktBk);
    backupReports_->setChecked(s.XXBk);
    if (!ExportOffered(edition))
        s.DatenExport = 0;
    export_->setVisible(ExportBoxShown(edition, s.DatenExport));
    // Ticked from 2 upwards; a stored 0 or 1 shows as not ticked.
    export_->setChecked(s.DatenExport >= 2);
    degreesMinutes_->setChecked(s.GradMin);
    tenthsOfDegree_->setChecked(!s.GradMin);
    // Forced into the ids that exist, since button() returns null for an unknown one. A stored 7
    // selects the button with id 2.
    windUnit_->button(std::clamp(s.FFUnit, 0, 2))->setChecked(true);

    plotWind_->setChecked(s.Wind);
    plotTemperature_->setChecked(s.Temperatur);
    plotPressure_->setChecked(s.Druck);
    plotRain_->setChecked(s.Rain);
    // Set directly as well, because toggled is not sent when the box already had this state.
    windGroup_->setVisible(s.Wind);
    ShowWindDisplay(WindDisplayOf(s));
    fontName_->setText(s.FontName);
    fontSize_->setValue(s.FontSize);
    coastColour_->setCurrentIndex(CoastColourIndex(s.FarbeKueste));
    coastWidth_->setCurrentIndex(CoastWidthChoice(s.BreiteKueste) - 1);
    detailedMap_->setChecked(s.Map);
    largeIcons_->setChecked(s.Icons);
    gridHorizontal_->setChecked(s.RasterHorizontal);
    gridVertical_->setChecked(s.RasterVertikal);
    rainStyle_->setCurrentIndex(std::clamp(s.RainStyle, 0, 3));
    extraMap_->setText(s.Karte);

    proxy_->setChecked(s.Proxy);
    // Protocol 3 selects index 2. A number outside 1 to 6 selects nothing, and
    // TakeSettingsFromDialog then leaves the stored number alone.
    proxyProtocol_->setCurrentIndex(s.Protocol >= 1 && s.Protocol <= 6 ? s.Protocol - 1 : -1);
    // Called directly, because an index that stays the same sends no signal and the visibility of
    // the account fields would go unset.
    ProxyProtocolChanged();
    proxyAddress_->setText(s.ProxyAddress);
    proxyPort_->setText(QString::number(s.ProxyPort));
    proxyUser_->setText(s.ProxyUser);
    proxyPassword_->setText(s.ProxyPass);
    gpsPort_->setValue(s.GpsPort);

    // Comes before type, class and threshold are read below, so that the page shows the values as
    // the edition settles them.
    ApplyEditionShipType(s, edition);
    shipName_->setText(s.ShipName);
    lengthClass_->setCurrentIndex(LengthClassOf(s.Class));
    speed_->setText(SpeedText(MotorVesselSpeed(s.Class, edition)));
    {
        // Both buttons, so that the page is right even when the type did not change.
        const QSignalBlocker blockSailing(sailingYacht_);
        // The signal is held back so that the handler does not run between the two calls, with
        // only one of the buttons set.
        sailingYacht_->setChecked(s.Schiffstyp);
        motorYacht_->setChecked(!s.Schiffstyp);
    }
    // Makes up for the blocked signal. It has to follow the length class and the speed field,
    // since it works out hullSpeed_ from one of them.
    ShipTypeChanged();
    // Only a sailing yacht's threshold goes through the rule for its length class; a motor vessel
    // keeps the stored number.
    motor_ = s.Schiffstyp ? MotorAfterLengthClass(s.Class, s.Motor, false) : s.Motor;
    withMotor_->setChecked(s.MitMotor);
    // Set directly, as toggled is not sent when the tick stays as it was.
    motorThreshold_->setEnabled(s.MitMotor);
    ShowMotor();
    windLimit_->setText(QString::number(s.Limitff));
    seaLimit_->setText(QString::number(s.Limitsea));

    fieldDisplay_->setChecked(s.Felddarstellung);
    meteograms_->setChecked(s.Meteogramme);
    analysis_->setChecked(s.Analyse);
    forecast24_->setChecked(s.Std24);
    forecast48_->setChecked(s.Std48);
    forecast72_->setChecked(s.Std72);
    satellite_->setChecked(s.Satbild);
    chartInterval_->setValue(s.KartenIntervall);
    pictureInterval_->setValue(s.BildIntervall);
    // Kept within the four corners for the same reason as the wind unit: there is no button for
    // other ids.
    datePosition_->button(std::clamp(s.Legende, 0, 3))->setChecked(true);
    startAutomatically_->setChecked(s.Automatisch);
    noIniWrite_->setChecked(s.Iniwrite);
}

bool TFEinstel::TakeSettingsFromDialog()
{
    // The one value that can be refused is checked before anything is stored. A false return
    // therefore means that the settings are untouched, which PageChanged, accept and reject rely
    // on.
    const std::optional<int> port = ProxyPortFrom(proxyPort_->text());
    if (!port) {
        messages_.Warning(texts_(QStringLiteral("PortNotANumber")));
        return false;
    }
    Settings& s = settings_;
    const Edition edition = started_.state.edition;

    // The connection and the language are taken as they are chosen.
    s.GruppenName = groupName_->text();
    s.GruppenPw = groupPassword_->text();
    s.FtpName = ftpName_->text();
    s.FtpPw = ftpPassword_->text();
    TakeCustomerName(s, edition, customerName_->text());
    s.FtpAutomatisch = automaticDownload_->isChecked();
    s.CloseConnection = closeConnection_->isChecked();
    s.FtpPassiveMode = passiveMode_->isChecked();
    s.Dfue = telephone_->text();

    s.LoeschAutom = deleteAutomatically_->isChecked();
    s.LoeschTag = deleteDays_->value();
    s.ProgramDir = programDir_->text();
    s.DataDir = dataDir_->text();
    s.BackupDir = backupDir_->text();
    s.BmpBk = backupCharts_->isChecked();
    s.SatBk = backupSatellite_->isChecked();
    s.VhBk = backupForecasts_->isChecked();
    s.AktBk = backupObservations_->isChecked();
    s.XXBk = backupReports_->isChecked();
    // isHidden asks about the box itself. isVisible would also be false while another page is in
    // front, and the export setting would then be skipped depending on the page shown.
    if (!export_->isHidden())
        s.DatenExport = DatenExportFrom(export_->isChecked());
    s.GradMin = degreesMinutes_->isChecked();
    s.FFUnit = windUnit_->checkedId();

    s.Wind = plotWind_->isChecked();
    s.Temperatur = plotTemperature_->isChecked();
    s.Druck = plotPressure_->isChecked();
    s.Rain = plotRain_->isChecked();
    SetWindDisplay(s, WindDisplay(windDisplay_->checkedId()));
    s.FontName = fontName_->text();
    s.FontSize = fontSize_->value();
    // A colour from elsewhere that the list does not offer stays as it is.
    if (coastColour_->currentIndex() >= 0)
        s.FarbeKueste = CoastColours()[coastColour_->currentIndex()].value;
    s.BreiteKueste = coastWidth_->currentIndex() + 1;
    s.Map = detailedMap_->isChecked();
    s.Icons = largeIcons_->isChecked();
    s.RasterHorizontal = gridHorizontal_->isChecked();
    s.RasterVertikal = gridVertical_->isChecked();
    s.RainStyle = rainStyle_->currentIndex();
    if (IsMotorVesselEdition(edition))
        s.Karte = extraMap_->text();

    s.Proxy = proxy_->isChecked();
    // Without a selected entry the stored number is kept, which preserves a value that the list
    // does not know.
    if (proxyProtocol_->currentIndex() >= 0)
        s.Protocol = proxyProtocol_->currentIndex() + 1;
    s.ProxyAddress = proxyAddress_->text();
    s.ProxyPort = *port;
    s.ProxyUser = proxyUser_->text();
    s.ProxyPass = proxyPassword_->text();
    s.GpsPort = gpsPort_->value();

    s.Schiffstyp = sailingYacht_->isChecked();
    s.ShipName = shipName_->text();
    // Class has two meanings. For a sailing yacht it is the length class, for a motor vessel the
    // speed rounded to whole knots: 7.5 becomes 8 and 6.5 becomes 6. Whoever reads it has to look
    // at Schiffstyp as well.
    if (s.Schiffstyp) {
        s.Class = lengthClass_->currentIndex();
        hullSpeed_ = HullSpeedOfClass(s.Class);
    } else {
        hullSpeed_ = MotorVesselSpeedFrom(speed_->text());
        s.Class = RoundHalfEven(hullSpeed_);
    }
    // Runs again on the values just taken, because the type and the class come from controls that
    // know nothing of the edition's rules.
    ApplyEditionShipType(s, edition);
    // Takes a threshold that was typed but not yet finished by leaving the field. It needs the
    // hull speed computed above; untouched text is ignored, so the exact value survives its
    // rounded display.
    if (motorEdited_)
        motor_ = MotorThresholdFrom(motorThreshold_->text(), hullSpeed_);
    s.Motor = motor_;
    s.MitMotor = withMotor_->isChecked();
    // The second argument is the program's standard limit, so the warning has a value to fall back
    // on.
    s.Limitff = WarningLimitFrom(windLimit_->text(), kDefaultWindLimit);
    s.Limitsea = WarningLimitFrom(seaLimit_->text(), kDefaultSeaLimit);

    s.Felddarstellung = fieldDisplay_->isChecked();
    s.Meteogramme = meteograms_->isChecked();
    s.Analyse = analysis_->isChecked();
    s.Std24 = forecast24_->isChecked();
    s.Std48 = forecast48_->isChecked();
    s.Std72 = forecast72_->isChecked();
    s.Satbild = satellite_->isChecked();
    s.KartenIntervall = chartInterval_->value();
    s.BildIntervall = pictureInterval_->value();
    s.Legende = datePosition_->checkedId();
    s.Automatisch = startAutomatically_->isChecked();
    s.Iniwrite = noIniWrite_->isChecked();
    return true;
}

// --- Opening, page changes and closing ---

void TFEinstel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for example when a minimised window is
    // restored. Loading then would throw away what the user has entered so far.
    if (event->spontaneous())
        return;
    LoadSettingsIntoDialog();
    // The starting point for NoteLanguageChange; taken at each opening, so that only a change made
    // in this session of the dialog counts.
    languageAtActivation_ = settings_.Language;
    // Called directly, because opening the dialog on the page it was left on does not count as a
    // change of page.
    PageOpened(pages_->currentIndex());
}

// Leaving a page saves it. All controls are taken and the file is written, so a later Cancel does
// not bring back the values from before the change of page.
void TFEinstel::PageChanged(int index)
{
    if (!TakeSettingsFromDialog()) {
        // Back to the port that was refused, leaving the file as it is.
        const QSignalBlocker block(pages_);
        // With the signal blocked, the jump back does not call this method again. It would find
        // the same bad port and warn a second time.
        pages_->setCurrentIndex(ProxyPage);
        proxyPort_->setFocus();
        return;
    }
    WriteSettingsFile();
    // Shows the values as they were stored, for example a speed rounded to whole knots or a
    // threshold adjusted to the hull speed.
    LoadSettingsIntoDialog();
    PageOpened(index);
}

void TFEinstel::PageOpened(int index)
{
    if (index == ProxyPage) {
        CheckProxyAccount();
    } else if (index == SequencePage) {
        // Adjusts the two intervals in the controls only; the settings receive them with the next
        // take.
        chartInterval_->setValue(OpeningChartInterval(chartInterval_->value()));
        pictureInterval_->setValue(OpeningPictureInterval(pictureInterval_->value()));
        // The list is read afresh from the program directory each time this page opens, replacing
        // what it showed before.
        SetSelectedStations(ReadStationSelection(
            QDir(settings_.ProgramDir).filePath(QStringLiteral("Aktselect.txt"))));
    }
}

void TFEinstel::CheckProxyAccount()
{
    // Looks at the controls and not at the settings, so it can run before anything is taken. With
    // no protocol selected the number passed is -1 + 1 = 0. It warns but stops nothing: the
    // callers carry on in either case.
    if (ProxyAccountMissing(proxyProtocol_->currentIndex() + 1, proxyUser_->text(),
                            proxyPassword_->text()))
        messages_.Warning(texts_(QStringLiteral("STR9")));
}

void TFEinstel::WriteSettingsFile()
{
    // A failed write is reported with the file's path and otherwise ignored. The new values stay
    // in memory, and the next change of page or OK tries again.
    if (!WriteSettings(settings_, started_.settingsContext))
        messages_.Warning(texts_(QStringLiteral("SettingsNotWritten")) + u' ' +
                          started_.settingsContext.filePath);
}

void TFEinstel::NoteLanguageChange()
{
    // Compares the beginning with the present and not each click. Going from German to English and
    // back before closing announces nothing.
    if (settings_.Language == languageAtActivation_)
        return;
    // Moved along, so that one change is announced once even if the method runs again. The pending
    // mark is set before the signal, so that a slot called by it already finds it set.
    languageAtActivation_ = settings_.Language;
    languageChangePending_ = true;
    Q_EMIT LanguageChanged();
}

void TFEinstel::accept()
{
    // Comes first, while the dialog is still open. A missing account only brings up a warning,
    // whereas a bad port below keeps the dialog from closing.
    CheckProxyAccount();
    if (!TakeSettingsFromDialog()) {
        // Stays open, so that the port can be put right before anything is saved.
        const QSignalBlocker block(pages_);
        pages_->setCurrentIndex(ProxyPage);
        proxyPort_->setFocus();
        return;
    }
    WriteSettingsFile();
    // After the write, so that whoever reacts to the signal finds the file already up to date. The
    // dialog closes last.
    NoteLanguageChange();
    QDialog::accept();
}

// Cancel, Escape and the window's close button all end here. The controls are taken as with OK,
// but the file is not written, so Cancel does not undo changes; it only leaves them out of the
// file for now.
void TFEinstel::reject()
{
    CheckProxyAccount();
    // A port that is not a number leaves the settings as they were.
    TakeSettingsFromDialog();
    NoteLanguageChange();
    QDialog::reject();
}

// --- Server page ---

void TFEinstel::ShowStatusLine()
{
    // Built from the current language and the current connection, so it has to be called after a
    // change of either. The caption bound to STR4 calls it too and ignores the text it is given.
    statusLine_->setText(texts_(QStringLiteral("STR4")) + ConnectionShown(settings_));
}

void TFEinstel::ShowConnectionChoice()
{
    // The button follows the settings and not the click. After a cancelled or failed choice this
    // puts the mark back on the connection still in force.
    connection_->button(int(ConnectionChoiceOf(settings_.Devicenr)))->setChecked(true);
    telephone_->setEnabled(settings_.Devicenr == 1);
}

// Lets the user pick one of the entries and passes it to the dialer; no value comes back when the
// user cancels or the dialer refuses it. dialer_ must not be null here. ChooseConnection sees to
// that, because without a dialer its list is empty and this method is not called.
std::optional<QString> TFEinstel::ChooseDialupEntry(const QStringList& entries)
{
    bool ok = false;
    // The list opens on the remembered entry. If it no longer exists, indexOf gives -1, which max
    // turns into 0, the first one. The false argument keeps the user from typing a name that is
    // not in the list.
    const QString entry = QInputDialog::getItem(
        this, windowTitle(), texts_(QStringLiteral("DialupEntry")), entries,
        int(std::max<qsizetype>(0, entries.indexOf(settings_.DfueEintrag))), false, &ok);
    if (!ok || !dialer_->ChooseEntry(entry))
        return std::nullopt;
    return entry;
}

void TFEinstel::ChooseConnection(ConnectionChoice choice)
{
    // These two need no dial-up entry from this dialog and apply at once.
    if (choice == ConnectionChoice::ProviderDialup || choice == ConnectionChoice::ProviderLan) {
        ApplyConnectionChoice(settings_, choice);
    } else {
        // A missing dialer counts as one without entries, so both cases end in the same warning.
        // After that, plain dial-up reuses the remembered entry without asking, while the choice
        // of a dial-up always opens the list.
        const QStringList entries = dialer_ ? dialer_->Entries() : QStringList();
        std::optional<QString> entry;
        if (entries.isEmpty())
            messages_.Warning(texts_(QStringLiteral("STR6")));
        else if (choice == ConnectionChoice::Dialup && !settings_.DfueEintrag.isEmpty())
            entry = settings_.DfueEintrag;
        else
            entry = ChooseDialupEntry(entries);
        // Without an entry the connection stays what it was.
        if (entry)
            ApplyConnectionChoice(settings_, choice, *entry);
    }
    // Run after every outcome, including a refusal, because the click has already moved the mark
    // to the button the user wanted.
    ShowConnectionChoice();
    ShowStatusLine();
}

void TFEinstel::PassiveModeClicked(bool checked)
{
    // Only switching on is questioned; switching off goes through. setChecked does not send
    // clicked, so taking the tick back does not ask again.
    if (checked && !messages_.Question(texts_(QStringLiteral("STR7"))))
        passiveMode_->setChecked(false);
    // Locks the box again after every click. Releasing the button sends toggled, which disables
    // the passive mode box, so each further change needs the lock to be opened anew.
    passiveLock_->setChecked(false);
}

// --- General page ---

void TFEinstel::LanguageChosen(bool german)
{
    settings_.Language = german ? QStringLiteral("49") : QStringLiteral("44");
    // Rewords the windows at once. The signal for the rest of the program waits until the dialog
    // closes, see NoteLanguageChange.
    WindowTexts::SelectEverywhere(LanguageOf(settings_.Language));
}

// --- Plot page ---

PlotChoice TFEinstel::CurrentPlotChoice() const
{
    // Read from the controls, so it includes ticks not stored yet. In a click handler the clicked
    // button already has its new state here.
    return {plotWind_->isChecked(), plotTemperature_->isChecked(), plotPressure_->isChecked(),
            plotRain_->isChecked(), WindDisplay(windDisplay_->checkedId())};
}

int TFEinstel::ChosenPlotCount() const
{
    return PlotCount(CurrentPlotChoice());
}

void TFEinstel::PlotBoxClicked(PlotBox box, QCheckBox* checkBox, bool checked)
{
    // Removing a graph cannot exceed the limit, so only ticks are checked.
    if (!checked)
        return;
    PlotChoice choice = CurrentPlotChoice();
    // Only the verdict counts here, and the local choice is dropped. When the graphs become too
    // many, the tick is taken back after the warning.
    if (TickPlotBox(choice, box))
        return;
    messages_.Warning(texts_(QStringLiteral("STR5")));
    checkBox->setChecked(false);
}

void TFEinstel::WindDisplayClicked(int id)
{
    PlotChoice choice = CurrentPlotChoice();
    if (!ChooseWindDisplay(choice, WindDisplay(id)))
        messages_.Warning(texts_(QStringLiteral("STR5")));
    // Shows the display that ChooseWindDisplay leaves in choice, whether it accepted the click or
    // not, so that mark and colours agree with the rule's result.
    ShowWindDisplay(choice.windDisplay);
}

void TFEinstel::ShowWindDisplay(WindDisplay display)
{
    windDisplay_->button(int(display))->setChecked(true);
    // Every button is recoloured, not just the new one, or the one chosen before would stay white.
    for (QAbstractButton* button : windDisplay_->buttons())
        button->setStyleSheet(windDisplay_->id(button) == int(display) ? kWhite : kSilver);
}

void TFEinstel::ChooseFont()
{
    bool ok = false;
    const QFont font =
        QFontDialog::getFont(&ok, QFont(fontName_->text(), fontSize_->value()), this);
    if (!ok)
        return;
    // The chooser's result counts at once, not only when the dialog closes.
    settings_.FontName = font.family();
    // A font measured in pixels reports -1 as its point size; the size set before is kept then.
    if (font.pointSize() > 0)
        settings_.FontSize = font.pointSize();
    // The fields have to follow, because the next take reads them and would otherwise put the old
    // font back into the settings.
    fontName_->setText(settings_.FontName);
    fontSize_->setValue(settings_.FontSize);
}

// --- Proxy page ---

void TFEinstel::ProxyProtocolChanged()
{
    // Numbered from 1 as in the settings; with nothing selected the number is 0. The four widgets
    // are hidden but keep their text, so changing the protocol back brings the account up again.
    const bool account = ProxyAccountNeeded(proxyProtocol_->currentIndex() + 1);
    for (QWidget* widget : std::initializer_list<QWidget*>{proxyUserLabel_, proxyUser_,
                                                           proxyPasswordLabel_, proxyPassword_})
        widget->setVisible(account);
}

// --- Ships-info page ---

void TFEinstel::ShipTypeChanged()
{
    const bool sailing = sailingYacht_->isChecked();
    // The length class is shown only for sailing yachts outside the motor-vessel editions. The
    // speed field depends on the type alone.
    const bool lengthShown = sailing && !IsMotorVesselEdition(started_.state.edition);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{lengthLabel_, lengthClass_, hullSpeedLabel_})
        widget->setVisible(lengthShown);
    speedLabel_->setVisible(!sailing);
    speed_->setVisible(!sailing);
    // The hull speed comes from the length class or from the typed speed, depending on the type.
    // It is kept up to date here because the engine threshold is worked out with it.
    hullSpeed_ = sailing ? HullSpeedOfClass(lengthClass_->currentIndex())
                         : MotorVesselSpeedFrom(speed_->text());
    hullSpeedLabel_->setText(QStringLiteral("= %1 kt").arg(SpeedText(hullSpeed_)));
}

void TFEinstel::LengthClassChosen(int lengthClass)
{
    hullSpeed_ = HullSpeedOfClass(lengthClass);
    hullSpeedLabel_->setText(QStringLiteral("= %1 kt").arg(SpeedText(hullSpeed_)));
    // The last argument tells the rule that the user has just chosen the class; loading stored
    // settings passes false. ShowMotor then replaces the text, including a threshold typed but not
    // finished.
    motor_ = MotorAfterLengthClass(lengthClass, motor_, true);
    ShowMotor();
}

void TFEinstel::ShowMotor()
{
    // Only the text is rounded, motor_ keeps its fraction. Clearing the flag afterwards marks the
    // field as untouched, so this rounded text is not read back as if it had been typed.
    motorThreshold_->setText(QString::number(RoundHalfEven(motor_)));
    motorEdited_ = false;
}

// --- Sequence page ---

QStringList TFEinstel::SelectedStations() const
{
    QStringList names;
    for (int row = 0; row < stations_->count(); ++row)
        names << stations_->item(row)->text();
    return names;
}

void TFEinstel::SetSelectedStations(const QStringList& names)
{
    // Cleared first, or each opening of the page would add the same stations again.
    stations_->clear();
    stations_->addItems(names);
}

bool TFEinstel::GpsLogOn() const
{
    // Answers from the box as it stands now. The tick is neither loaded from the settings nor
    // stored in them, so it lasts as long as this dialog object and works without OK.
    return gpsLog_->isChecked();
}

bool TFEinstel::ProxyLogOn() const
{
    // Like the GPS log, a switch for the running program only; loading and taking the settings
    // pass it by.
    return proxyLog_->isChecked();
}
