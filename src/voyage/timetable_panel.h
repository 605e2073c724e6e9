#pragma once

#include "ferry/ferry_ship.h"
#include "widgets/window_texts.h"

#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// The timetable of the ferry window: the ship, the two harbours in the direction sailed, a
// column per weekday (Monday first) with the six departures of that direction, the departure
// and arrival fields and the buttons for arrival mode, the direction and storing an edited
// timetable.
class TimetablePanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int kColumns = kTimetableWeekdays;
    static constexpr int kRows = kSlotsPerDirection;

    explicit TimetablePanel(WindowTexts& texts, QWidget* parent = nullptr);

    // The ship's departures of one direction: outbound slots 1 … 6, return slots 7 … 12.
    void ShowSlots(const FerryShip& ship, bool outbound);
    void ShowShipName(const QString& name);
    void ShowHarbours(const QString& first, const QString& second);
    // Every heading blue; the departure weekday's heading and cells red (1 = Sunday … 7).
    void Colour(int weekday);
    // The cells take typing ("hh:mm") only while the timetable is edited.
    void SetEditable(bool editable);

    // The weekday (1 = Sunday … 7 = Saturday) of a column, Monday first.
    static int WeekdayOfColumn(int column);
    // The slot (1 … 12) a cell shows in the direction.
    static int SlotOfRow(int row, bool outbound);

    QLineEdit* Cell(int column, int row) const { return cells_[column][row]; }
    QLabel* Heading(int column) const { return headings_[column]; }
    QLabel* ShipName() const { return shipName_; }
    QLabel* FirstHarbour() const { return first_; }
    QLabel* SecondHarbour() const { return second_; }
    QLineEdit* DepartureField() const { return departure_; }
    QLineEdit* ArrivalField() const { return arrival_; }
    QPushButton* ArrivalButton() const { return arrivalButton_; }
    QPushButton* DirectionButton() const { return direction_; }
    QPushButton* StoreButton() const { return store_; }

Q_SIGNALS:
    // A click on a cell, and a cell's text typed and left while the timetable is edited.
    void CellClicked(int column, int row);
    void CellEdited(int column, int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QLabel*, kColumns> headings_{};
    std::array<std::array<QLineEdit*, kRows>, kColumns> cells_{};
    QLabel* shipName_;
    QLabel* first_;
    QLabel* second_;
    QLineEdit* departure_;
    QLineEdit* arrival_;
    QPushButton* arrivalButton_;
    QPushButton* direction_;
    QPushButton* store_;
};
