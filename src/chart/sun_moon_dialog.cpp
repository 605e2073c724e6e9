/*
 * Shows a modal table of sun and moon times for one position and moment. The constructor creates
 * the labels, applies the captions and calls Compute, which fills the values from a single report.
 * Labels are found again by object name, so the names given at construction and those used in
 * Compute must agree. Mouse presses either close the dialog or, on the UTC line, run Compute
 * again.
 */
#include "chart/sun_moon_dialog.h"

#include "astro/sun_moon_report.h"
#include "chart/sun_moon_texts.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// A row of the table: the key of its caption and the name of its value label.
struct ValueRow {
    const char* captionKey;
    const char* name;
};

// The order here is the order of the rows on screen. A caption key may repeat, as "NEXT" does, but
// each name must be unique, since the lookup returns a single label.
constexpr ValueRow kRows[] = {
    {"SUNRISE", "LBSRise"},   {"SUNSET", "LBSSet"},       {"AMOUNT", "LBAmount"},
    {"TWILIGHT", "LBTStart"}, {"TWILIGHTEND", "LBTEnde"}, {"MOONRISE", "LBMRise"},
    {"MOONSET", "LBMSet"},    {"FULLMOON", "LBFull"},     {"NEXT", "LbFullnext"},
    {"NEWMOON", "LBNew"},     {"NEXT", "LbNewNext"},
};

}  // namespace

TFSrSSMoon::TFSrSSMoon(const SunMoonInput& input, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      input_(input),
      texts_(SunMoonTexts()),
      utcLine_(new QLabel(this))
{
    setObjectName(QStringLiteral("TFSrSSMoon"));
    texts_.KeyedCaption(this, QStringLiteral("CAPTION"));
    auto* grid = new QGridLayout(this);
    auto* position = AddValue("LbDatPos");
    grid->addWidget(position, 0, 0, 1, 2);
    int row = 1;
    for (const ValueRow& entry : kRows) {
        auto* caption = new QLabel(this);
        caption->setStyleSheet(QStringLiteral("color: navy"));
        texts_.KeyedCaption(caption, QString::fromLatin1(entry.captionKey));
        grid->addWidget(caption, row, 0);
        grid->addWidget(AddValue(entry.name), row, 1);
        ++row;
    }
    grid->addWidget(AddValue("LbMPhase"), row++, 0, 1, 2);
    utcLine_->setObjectName(QStringLiteral("LbUtc"));
    utcLine_->setStyleSheet(QStringLiteral("color: red"));
    // The filter sees a press on this line before the label does, which lets it act differently
    // from the rest of the dialog.
    utcLine_->installEventFilter(this);
    texts_.KeyedCaption(utcLine_, QStringLiteral("UTC"));
    grid->addWidget(utcLine_, row++, 0, 1, 2);
    auto* close = new QPushButton(QStringLiteral("×"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(close, 0, 2, Qt::AlignTop);

    // Both steps need the finished labels: captions are applied to the registered widgets, and
    // Compute looks up every value label. The language is applied first because Compute asks
    // texts_ for the current one.
    texts_.Apply(WindowTexts::Selected());
    Compute();
}

// Making the dialog the parent gives it ownership of the label and lets Value find it; the caller
// only has to place it in the grid.
QLabel* TFSrSSMoon::AddValue(const char* name)
{
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Returns null for a name that no label carries. Compute uses the result directly, so renaming a
// label means changing both places.
QLabel* TFSrSSMoon::Value(const QString& objectName) const
{
    return findChild<QLabel*>(objectName);
}

// Blocks until accept() or another way of closing ends the dialog.
void TFSrSSMoon::Open()
{
    exec();
}

// Works on the copy of the input taken at construction, so calling it again keeps the same
// position and moment and picks up only a changed language.
void TFSrSSMoon::Compute()
{
    const Language language = texts_.CurrentLanguage();
    const SunMoonReport report =
        ComputeSunMoonReport(input_.latitude, input_.longitude, input_.moment);
    Value(QStringLiteral("LbDatPos"))
        ->setText(PositionLineText(input_.moment, input_.latitude, input_.longitude, language));
    Value(QStringLiteral("LBSRise"))->setText(RiseText(report.sun, HorizonRow::Sun, language));
    Value(QStringLiteral("LBSSet"))->setText(SetText(report.sun, HorizonRow::Sun, language));
    Value(QStringLiteral("LBAmount"))->setText(DurationText(report.daylightMinutes));
    // The start and end of twilight are handled as the rise and set of their own row kind, so they
    // share the text functions with sun and moon.
    Value(QStringLiteral("LBTStart"))
        ->setText(RiseText(report.twilight, HorizonRow::Twilight, language));
    Value(QStringLiteral("LBTEnde"))
        ->setText(SetText(report.twilight, HorizonRow::Twilight, language));
    Value(QStringLiteral("LBMRise"))->setText(RiseText(report.moon, HorizonRow::Moon, language));
    Value(QStringLiteral("LBMSet"))->setText(SetText(report.moon, HorizonRow::Moon, language));
    Value(QStringLiteral("LbMPhase"))->setText(MoonPhaseText(report.moonPhase, language));
    Value(QStringLiteral("LBFull"))->setText(DayAndTimeText(report.fullMoon, language));
    Value(QStringLiteral("LbFullnext"))->setText(DayAndTimeText(report.nextFullMoon, language));
    Value(QStringLiteral("LBNew"))->setText(DayAndTimeText(report.newMoon, language));
    Value(QStringLiteral("LbNewNext"))->setText(DayAndTimeText(report.nextNewMoon, language));
}

// Labels pass on presses they do not use, so a click on a caption or value also arrives here and
// closes the table.
void TFSrSSMoon::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    accept();
}

bool TFSrSSMoon::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == utcLine_ && event->type() == QEvent::MouseButtonPress) {
        Compute();
        // Returning true ends the handling of the press; otherwise it would travel on to
        // mousePressEvent and close the dialog.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
