/*
 * Shows one direction of a ship's weekly timetable as a grid of line edits and reports clicks and
 * edits by column and row. The panel keeps neither the ship nor the direction: after a change of
 * either, the owner calls ShowSlots and ShowHarbours again. Cells start read-only, and SetEditable
 * decides both whether they take typing and whether CellEdited is sent. Storing is left to the
 * owner, who turns a cell's position into a weekday and a slot with WeekdayOfColumn and SlotOfRow.
 */
#include "voyage/timetable_panel.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Indexed by column, so Monday comes first, whereas weekday numbers start with Sunday. The German
// list must keep the same order.
const char* const kDaysEnglish[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                    "Friday", "Saturday", "Sunday"};
const char* const kDaysGerman[] = {"Montag",  "Dienstag", "Mittwoch", "Donnerstag",
                                   "Freitag", "Samstag",  "Sonntag"};

// Labels draw their text with the WindowText role and line edits with Text; setting both lets one
// helper serve headings and cells.
void SetTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

}  // namespace

TimetablePanel::TimetablePanel(WindowTexts& texts, QWidget* parent)
    : QWidget(parent),
      shipName_(new QLabel(this)),
      first_(new QLabel(this)),
      second_(new QLabel(this)),
      departure_(new QLineEdit(this)),
      arrival_(new QLineEdit(this)),
      arrivalButton_(new QPushButton(this)),
      direction_(new QPushButton(this)),
      store_(new QPushButton(this))
{
    setObjectName(QStringLiteral("TimetablePanel"));
    auto* layout = new QVBoxLayout(this);
    shipName_->setObjectName(QStringLiteral("ShipName"));
    QFont bold = shipName_->font();
    bold.setBold(true);
    shipName_->setFont(bold);
    layout->addWidget(shipName_);

    auto* harbours = new QHBoxLayout;
    layout->addLayout(harbours);
    auto* fromLabel = new QLabel(this);
    texts.Caption(fromLabel, QStringLiteral("from:"), QStringLiteral("von:"));
    harbours->addWidget(fromLabel);
    first_->setObjectName(QStringLiteral("FirstHarbour"));
    harbours->addWidget(first_);
    auto* toLabel = new QLabel(this);
    texts.Caption(toLabel, QStringLiteral("to:"), QStringLiteral("nach:"));
    harbours->addWidget(toLabel);
    second_->setObjectName(QStringLiteral("SecondHarbour"));
    harbours->addWidget(second_);
    harbours->addStretch(1);

    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    for (int c = 0; c < kColumns; ++c) {
        headings_[c] = new QLabel(this);
        headings_[c]->setObjectName(QStringLiteral("Day%1").arg(c));
        texts.Caption(headings_[c], QString::fromLatin1(kDaysEnglish[c]),
                      QString::fromLatin1(kDaysGerman[c]));
        grid->addWidget(headings_[c], 0, c);
        for (int r = 0; r < kRows; ++r) {
            auto* cell = new QLineEdit(this);
            cell->setObjectName(QStringLiteral("Cell%1_%2").arg(c).arg(r));
            cell->setReadOnly(true);
            // Five characters are just enough for "hh:mm".
            cell->setMaxLength(5);
            // QLineEdit has no signal for a mouse click, so the panel watches the cell's events in
            // eventFilter.
            cell->installEventFilter(this);
            connect(cell, &QLineEdit::editingFinished, this, [this, c, r] {
                // editingFinished can also come when a cell merely loses the focus; the test keeps
                // browsing the timetable from being reported as an edit. Column and row are
                // captured by value because the loop variables are gone by then.
                if (!cells_[c][r]->isReadOnly())
                    Q_EMIT CellEdited(c, r);
            });
            cells_[c][r] = cell;
            grid->addWidget(cell, r + 1, c);
        }
    }

    auto* fields = new QGridLayout;
    layout->addLayout(fields);
    auto* departureLabel = new QLabel(this);
    texts.Caption(departureLabel, QStringLiteral("Departure (LT)"), QStringLiteral("Abfahrt (LT)"));
    fields->addWidget(departureLabel, 0, 0);
    departure_->setObjectName(QStringLiteral("DepartureField"));
    departure_->setPlaceholderText(QStringLiteral("dd/mm hh:mm"));
    fields->addWidget(departure_, 0, 1);
    fields->setColumnStretch(2, 1);
    auto* arrivalLabel = new QLabel(this);
    texts.Caption(arrivalLabel, QStringLiteral("Arrival (LT)"), QStringLiteral("Ankunft (LT)"));
    fields->addWidget(arrivalLabel, 1, 0);
    arrival_->setObjectName(QStringLiteral("ArrivalField"));
    arrival_->setPlaceholderText(QStringLiteral("dd/mm hh:mm"));
    fields->addWidget(arrival_, 1, 1);
    // The arrival button starts unchecked and its toggled signal reports only changes, so the
    // hidden state that matches has to be set here.
    arrival_->hide();
    // The label belongs to the field: both show in arrival mode only.
    connect(arrivalButton_, &QPushButton::toggled, arrivalLabel, &QWidget::setVisible);
    arrivalLabel->hide();

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    arrivalButton_->setObjectName(QStringLiteral("ArrivalButton"));
    arrivalButton_->setCheckable(true);
    texts.Caption(arrivalButton_, QStringLiteral("time of arrival"),
                  QStringLiteral(" Ankunftzeit "));
    texts.Hint(arrivalButton_,
               QStringLiteral("Entry of the time of arrival; the mean speed is computed"),
               QStringLiteral("Eingabe der Ankunftzeit, mittlere Reisegeschwindigkeit wird "
                              "berechnet"));
    connect(arrivalButton_, &QPushButton::toggled, arrival_, &QWidget::setVisible);
    buttons->addWidget(arrivalButton_);
    direction_->setObjectName(QStringLiteral("DirectionButton"));
    texts.Caption(direction_, QStringLiteral("Direction"), QStringLiteral("Fahrtrichtung"));
    texts.Hint(direction_, QStringLiteral("Changes direction of trip"),
               QStringLiteral("Wechselt Fahrtrichtung"));
    buttons->addWidget(direction_);
    store_->setObjectName(QStringLiteral("StoreTimetable"));
    texts.Caption(store_, QStringLiteral("ok/return"), QStringLiteral("sichern"));
    texts.Hint(store_, QStringLiteral("accepts edited values"),
               QStringLiteral("übernimmt Eingaben/Änderungen"));
    // Nothing in the panel enables this button, not even SetEditable; the owner does it through
    // StoreButton().
    store_->setEnabled(false);
    buttons->addWidget(store_);
    buttons->addStretch(1);
    layout->addStretch(1);
}

int TimetablePanel::WeekdayOfColumn(int column)
{
    // Column 0 (Monday) gives 1 % 7 + 1 = 2, column 5 (Saturday) gives 7, and column 6 (Sunday)
    // wraps to 7 % 7 + 1 = 1.
    return (column + 1) % 7 + 1;
}

int TimetablePanel::SlotOfRow(int row, bool outbound)
{
    // With six slots a direction, row 0 is slot 1 outbound and slot 7 on the return; row 5 is slot
    // 6 or 12.
    return row + 1 + (outbound ? 0 : kSlotsPerDirection);
}

void TimetablePanel::ShowSlots(const FerryShip& ship, bool outbound)
{
    for (int c = 0; c < kColumns; ++c) {
        // The timetable's first index is the column, Monday first, not the weekday number. Slots
        // count from 1 and the array from 0, hence the - 1. Text typed into a cell but not yet
        // taken over is replaced, and setText does not trigger CellEdited.
        for (int r = 0; r < kRows; ++r)
            cells_[c][r]->setText(ship.Timetable[c][SlotOfRow(r, outbound) - 1]);
    }
}

void TimetablePanel::ShowShipName(const QString& name)
{
    shipName_->setText(name);
}

// The names are shown in the order given; for the return trip the caller passes them swapped.
void TimetablePanel::ShowHarbours(const QString& first, const QString& second)
{
    first_->setText(first);
    second_->setText(second);
}

// Every heading and cell is coloured anew, so the red of an earlier weekday needs no clearing. A
// number outside 1 to 7 matches no column and leaves the headings blue and the cells black.
void TimetablePanel::Colour(int weekday)
{
    for (int c = 0; c < kColumns; ++c) {
        const QColor colour = WeekdayOfColumn(c) == weekday ? Qt::red : Qt::blue;
        SetTextColour(headings_[c], colour);
        for (QLineEdit* cell : cells_[c])
            SetTextColour(cell, WeekdayOfColumn(c) == weekday ? Qt::red : Qt::black);
    }
}

void TimetablePanel::SetEditable(bool editable)
{
    for (const auto& column : cells_) {
        for (QLineEdit* cell : column) {
            cell->setReadOnly(!editable);
            // The hint shows only in empty cells, marking free slots while editing; otherwise they
            // stay blank.
            cell->setPlaceholderText(editable ? QStringLiteral("hh:mm") : QString());
        }
    }
}

bool TimetablePanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (int c = 0; c < kColumns; ++c) {
            for (int r = 0; r < kRows; ++r) {
                // Clicks are reported whether or not the cells are editable, and for any mouse
                // button.
                if (cells_[c][r] == watched)
                    Q_EMIT CellClicked(c, r);
            }
        }
    }
    // The base filter does not consume the press, so the cell still receives it and can take the
    // focus and place its cursor.
    return QWidget::eventFilter(watched, event);
}
