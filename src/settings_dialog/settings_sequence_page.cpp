/*
 * Builds the controls for what the sequence shows, for how long, and for which stations. Its two
 * interval fields are spin boxes of their own kind, which pass each stepped or finally typed value
 * through a wrap function given at construction. The station list widget is itself the store of
 * the chosen names: a double click removes one, and SetSelectedStations and SelectedStations
 * replace and read the whole list in its order.
 */
#include "settings_dialog/settings_page_parts.h"

// The advanced page: the weather sequence and its stations.

#include <QRegularExpression>

using namespace settings_page;

namespace {

// A spin box whose stepping continues at the other end of its range; a typed value out of
// range is brought back the same way when the field is left. The chart interval shows
// minutes and seconds.
class WrappingSpinBox : public QSpinBox {
public:
    WrappingSpinBox(int (*wrap)(int), bool minutesAndSeconds)
        : wrap_(wrap), minutesAndSeconds_(minutesAndSeconds)
    {
        // Deliberately wide, since the real limits lie in wrap_. A narrow range would keep a typed
        // value from ever reaching it.
        setRange(0, 99999);
        // editingFinished comes on Enter or when the focus leaves, so a number is not altered
        // while it is still being typed.
        connect(this, &QSpinBox::editingFinished, this, [this] { setValue(wrap_(value())); });
    }

    // Replaces the base version, which would stop at the ends of the range. At 0 a step down hands
    // -1 to wrap_, which picks the value to go on with.
    void stepBy(int steps) override { setValue(wrap_(value() + steps)); }

protected:
    // Without this the base class would disable the down arrow at 0, and stepping could not go on
    // past the end.
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

    QString textFromValue(int value) const override
    {
        return minutesAndSeconds_ ? MinSecText(value) : QString::number(value);
    }

    // Text that cannot be read as minutes and seconds leaves the present value in place.
    int valueFromText(const QString& text) const override
    {
        if (!minutesAndSeconds_)
            return QSpinBox::valueFromText(text);
        return ParseMinSec(text).value_or(value());
    }

    // Decides at each keystroke what may stand in the field. Up to four digits, a colon and up to
    // two more digits are let through, so "12:" and "12:3" can be typed on the way to "12:30",
    // while a letter or "12:345" is refused.
    QValidator::State validate(QString& input, int& position) const override
    {
        if (!minutesAndSeconds_)
            return QSpinBox::validate(input, position);
        static const QRegularExpression kPartial(QStringLiteral("^\\d{0,4}(:\\d{0,2})?$"));
        if (!kPartial.match(input).hasMatch())
            return QValidator::Invalid;
        // Text of the right shape that does not parse yet is Intermediate, which lets the user go
        // on typing.
        return ParseMinSec(input) ? QValidator::Acceptable : QValidator::Intermediate;
    }

private:
    int (*wrap_)(int);
    bool minutesAndSeconds_;
};

}  // namespace

QWidget* TFEinstel::BuildSequencePage()
{
    fieldDisplay_ = CheckBox("CBFeld", "field display", "Felddarstellung");
    meteograms_ = CheckBox("CBMeteogramme", "meteograms", "Meteogramme");
    analysis_ = CheckBox("CBAnalyse", "analysis", "Analyse");
    forecast24_ = CheckBox("CB24", "24 h forecast", "24 Std Vorhersage");
    forecast48_ = CheckBox("CB48", "48 h forecast", "48 Std Vorhersage");
    forecast72_ = CheckBox("CB72", "72 h forecast", "72 Std Vorhersage");
    satellite_ = CheckBox("CBSatbild", "satellite image", "Satellitenbild");
    satellite_->setEnabled(false);
    QGroupBox* shown = Group("shown in the sequence", "Gezeigt in der Abfolge");
    auto* shownColumn = new QVBoxLayout(shown);
    for (QCheckBox* box :
         {fieldDisplay_, meteograms_, analysis_, forecast24_, forecast48_, forecast72_, satellite_})
        shownColumn->addWidget(box);

    // The same class serves both fields: the flag selects the display with a colon for the charts,
    // while the pictures show a plain number.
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
    // The corner is both the button's id and its place in a grid of two columns: id 1 goes to row
    // 0, column 1, and id 2 to row 1, column 0. The order of kCorners therefore fixes the ids.
    for (int corner = 0; corner < 4; ++corner) {
        QRadioButton* button =
            RadioButton(kCorners[corner][0], kCorners[corner][1], kCorners[corner][2]);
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
    // Deleting a QListWidgetItem also takes it out of its list, so no separate removal is needed.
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

// Returns the names in the order of the list, with duplicates kept; an empty list gives an empty
// result.
QStringList TFEinstel::SelectedStations() const
{
    QStringList names;
    for (int row = 0; row < stations_->count(); ++row)
        names << stations_->item(row)->text();
    return names;
}

void TFEinstel::SetSelectedStations(const QStringList& names)
{
    // addItems appends, so the old names have to go first.
    stations_->clear();
    stations_->addItems(names);
}
