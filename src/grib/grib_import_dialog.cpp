/*
 * Asks for the area and the grid spacing with two groups of radio buttons and turns the checked
 * buttons back into a GribImportChoice. The constructor checks the buttons that a preset names and
 * routes OK and Cancel to accept and reject. Choice() reads the live buttons, so it is to be
 * called after exec() and before the dialog is destroyed. A button's index in spacings_ is the
 * index of its entry in GribSpacings(), and that number is what the choice carries.
 */
#include "grib/grib_import_dialog.h"

#include "grib/grib_summary.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString Text(const char* key, Language language, const QStringList& args = {})
{
    return GribText{QLatin1String(key), args}.In(language);
}

}  // namespace

GribImportDialog::GribImportDialog(QWidget* parent, const GribImportAreas& areas, Language language,
                                   const GribImportChoice& preset)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("GribImportDialog"));
    setWindowTitle(Text("ChoiceTitle", language));
    auto* layout = new QVBoxLayout(this);

    // Radio buttons with one parent exclude each other, so each question needs a box of its own:
    // under a shared parent, picking a spacing would uncheck the area.
    auto* areaBox = new QGroupBox(Text("AreaQuestion", language), this);
    auto* areaLayout = new QVBoxLayout(areaBox);
    // Without a map of the edition there is no area of its own: the file is taken whole.
    editionArea_ = new QRadioButton(areas.edition ? Text("EditionAreaChoice", language,
                                                         {GribAreaText(*areas.edition, language)})
                                                  : Text("WholeFileChoice", language),
                                    areaBox);
    editionArea_->setObjectName(QStringLiteral("EditionArea"));
    chartArea_ = new QRadioButton(
        Text("ChartAreaChoice", language,
             {areas.chart ? GribAreaText(*areas.chart, language) : QStringLiteral("–")}),
        areaBox);
    chartArea_->setObjectName(QStringLiteral("ChartArea"));
    chartArea_->setEnabled(areas.chart.has_value());
    // A preset for the chart falls back to the edition's button when there is no chart area, so
    // the disabled button is not the checked one.
    const bool chart = preset.area == GribImportChoice::Area::Chart && areas.chart;
    (chart ? chartArea_ : editionArea_)->setChecked(true);
    areaLayout->addWidget(editionArea_);
    areaLayout->addWidget(chartArea_);
    layout->addWidget(areaBox);

    auto* spacingBox = new QGroupBox(Text("SpacingQuestion", language), this);
    auto* spacingLayout = new QVBoxLayout(spacingBox);
    // The locale sets the decimal sign: a spacing of 0.5 reads "0,5" in German.
    const QLocale locale(language == Language::German ? QLocale::German : QLocale::English);
    for (const GribSpacing& s : GribSpacings()) {
        auto* button = new QRadioButton(
            Text("SpacingChoice", language, {locale.toString(s.lat), locale.toString(s.lon)}),
            spacingBox);
        // The size is taken before the button is added, so the names count from Spacing0 and match
        // the index.
        button->setObjectName(QStringLiteral("Spacing%1").arg(spacings_.size()));
        spacingLayout->addWidget(button);
        spacings_.push_back(button);
    }
    // An index outside the list moves to its nearest end: with four spacings, 7 becomes 3 and -1
    // becomes 0. The list must not be empty, as clamp needs an upper bound of at least 0.
    spacings_[size_t(std::clamp(preset.spacing, 0, int(spacings_.size()) - 1))]->setChecked(true);
    layout->addWidget(spacingBox);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(Text("Import", language));
    buttons->button(QDialogButtonBox::Cancel)->setText(Text("Cancel", language));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

GribImportChoice GribImportDialog::Choice() const
{
    GribImportChoice choice;
    choice.area =
        chartArea_->isChecked() ? GribImportChoice::Area::Chart : GribImportChoice::Area::Edition;
    for (size_t i = 0; i < spacings_.size(); ++i)
        if (spacings_[i]->isChecked())
            choice.spacing = int(i);
    return choice;
}
