/*
 * Builds the controls for what a plot shows and keeps the user's choices within the rules for how
 * much fits. The boxes and wind buttons hold the current choice themselves: each click gathers
 * them into a PlotChoice, has it checked, and on refusal shows a warning and puts the controls
 * right. The wind buttons need one of them checked before that works, which ShowWindDisplay sees
 * to. The font chooser is different in that it writes to settings_ straight away. Texts of the
 * combo box items are bound one by one, so that they follow the language.
 */
#include "settings_dialog/settings_page_parts.h"

// The plot page: meteogram plots, wind display, font, coastline and map.

using namespace settings_page;

namespace {

const QString kWhite = QStringLiteral("background-color: #FFFFFF;");
const QString kSilver = QStringLiteral("background-color: #C0C0C0;");

}  // namespace

QWidget* TFEinstel::BuildPlotPage()
{
    plotWind_ = CheckBox("CBWind", "wind", "Wind");
    plotTemperature_ = CheckBox("CBTemperatur", "temperature", "Temperatur");
    plotPressure_ = CheckBox("CBLuftdruck", "air pressure", "Luftdruck");
    plotRain_ = CheckBox("CBRain", "precip./sea state", "Niederschl./Seeg.");
    // Pairs each box with the element it stands for, so that a single handler serves all four.
    const std::pair<QCheckBox*, PlotBox> kBoxes[] = {{plotWind_, PlotBox::Wind},
                                                     {plotTemperature_, PlotBox::Temperatur},
                                                     {plotPressure_, PlotBox::Druck},
                                                     {plotRain_, PlotBox::Rain}};
    QGroupBox* elements = Group("elements shown", "Dargestellte Größen");
    auto* elementColumn = new QVBoxLayout(elements);
    for (const auto& [box, which] : kBoxes) {
        elementColumn->addWidget(box);
        // The lambda copies the pointer and the enum value, since kBoxes no longer exists when a
        // click arrives. clicked is used because it stays silent when PlotBoxClicked unticks a
        // refused box from code.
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
        button->setAutoFillBackground(true);
        // The enum value serves as the button's id, which lets CurrentPlotChoice and
        // ShowWindDisplay convert between the two with a plain cast.
        windDisplay_->addButton(button, int(d.display));
        windColumn->addWidget(button);
    }
    connect(windDisplay_, &QButtonGroup::idClicked, this, &TFEinstel::WindDisplayClicked);
    // toggled also fires when code changes the box, so the wind group disappears again when a tick
    // on the wind box is taken back.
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
        // The count before adding is the index of the new item: 0 for the first colour, 1 for the
        // second. The lambda keeps its own copy, so each binding rewords its own item.
        const int item = coastColour_->count();
        // The empty item has to exist before its text is bound, because setItemText does nothing
        // for an index without an item.
        coastColour_->addItem(QString());
        texts_.Text([this, item](const QString& text) { coastColour_->setItemText(item, text); },
                    QString::fromUtf8(colour.english), QString::fromUtf8(colour.german));
    }
    coastWidth_ = new QComboBox;
    coastWidth_->setObjectName(QStringLiteral("CBBreiteKueste"));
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
    const char* const kStyles[][2] = {
        {"solid", "voll"}, {"diagonal", "schräg"}, {"crossed", "gekreuzt"}, {"clear", "leer"}};
    // The order of kStyles fixes the index of each style: solid is 0, diagonal 1, crossed 2 and
    // clear 3. The index is what stays the same when the texts change language.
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

// Reads the choice from the controls, not from settings_, so it includes clicks that have not been
// stored yet. The values are given by position and must keep the order of the fields in
// PlotChoice. With no wind button checked, checkedId() is -1, which is none of the displays.
PlotChoice TFEinstel::CurrentPlotChoice() const
{
    return {plotWind_->isChecked(), plotTemperature_->isChecked(), plotPressure_->isChecked(),
            plotRain_->isChecked(), WindDisplay(windDisplay_->checkedId())};
}

int TFEinstel::ChosenPlotCount() const
{
    return PlotCount(CurrentPlotChoice());
}

// Runs after Qt has changed the box, so the gathered choice already contains the new tick.
// Unticking is accepted without a check. TickPlotBox works on a local copy, and on refusal only
// the box just clicked is reset; the others stay as they are.
void TFEinstel::PlotBoxClicked(PlotBox box, QCheckBox* checkBox, bool checked)
{
    if (!checked)
        return;
    PlotChoice choice = CurrentPlotChoice();
    if (TickPlotBox(choice, box))
        return;
    messages_.Warning(texts_(QStringLiteral("STR5")));
    checkBox->setChecked(false);
}

// The button group has already moved its mark to the clicked button when this runs. The display
// that the choice holds after the check is shown in either case, so that mark and colours agree
// with it even after a warning.
void TFEinstel::WindDisplayClicked(int id)
{
    PlotChoice choice = CurrentPlotChoice();
    if (!ChooseWindDisplay(choice, WindDisplay(id)))
        messages_.Warning(texts_(QStringLiteral("STR5")));
    ShowWindDisplay(choice.windDisplay);
}

// Marks one display and colours the buttons to match. The display must be one of the four given to
// the group as ids, as button() returns null for an unknown id. setChecked does not emit
// idClicked, so calling this from WindDisplayClicked does not loop.
void TFEinstel::ShowWindDisplay(WindDisplay display)
{
    windDisplay_->button(int(display))->setChecked(true);
    // Goes through all buttons, not just the new one, so that the one chosen before loses its
    // white background.
    for (QAbstractButton* button : windDisplay_->buttons())
        button->setStyleSheet(windDisplay_->id(button) == int(display) ? kWhite : kSilver);
}

// Opens the chooser with the font now in the fields, including a name or size typed but not yet
// stored. Cancelling leaves settings and fields untouched.
void TFEinstel::ChooseFont()
{
    bool ok = false;
    const QFont font =
        QFontDialog::getFont(&ok, QFont(fontName_->text(), fontSize_->value()), this);
    if (!ok)
        return;
    // The chooser's result counts at once, not only when the dialog closes.
    settings_.FontName = font.family();
    // pointSize() is -1 for a font whose size is given in pixels; the size stored before is then
    // kept.
    if (font.pointSize() > 0)
        settings_.FontSize = font.pointSize();
    // Both fields are filled from the settings, so when the chosen font has no point size the size
    // field returns to the stored one.
    fontName_->setText(settings_.FontName);
    fontSize_->setValue(settings_.FontSize);
}
