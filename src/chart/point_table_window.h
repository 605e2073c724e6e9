#pragma once

#include "chart/point_table_stations.h"
#include "state/startup.h"
#include "widgets/window_texts.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <span>
#include <vector>

class QListWidget;
class QPlainTextEdit;
class QPrinter;
class QToolBar;
class QToolButton;

// The point forecast window: the table of one station as fixed-width text, with a look-out bar
// of the stations that can be shown, several of which can be marked for printing.
class Tfrmpkttxt : public QDialog {
    Q_OBJECT

public:
    // Print marks exist for the first items of the look-out bar only.
    static constexpr int kMarkCount = 6;

    explicit Tfrmpkttxt(StartedState& started, QWidget* parent = nullptr);

    // Shows the table of the stations the sources give, or of `openedFor` without any, and
    // waits until the window is closed.
    void Open(const PointTableSources& sources, const TStation& openedFor);
    // The same without waiting (tests).
    void Show(const PointTableSources& sources, const TStation& openedFor);

    // A click on the look-out item; with Alt held it also toggles the item's print mark.
    void ClickItem(int index, bool alt);

    // Prints the current table, or along a route after an Alt-click each marked station's.
    void PrintTo(QPrinter& printer);

    QListWidget* Stations() const { return stations_; }
    QPlainTextEdit* TableBox() const { return table_; }
    QToolButton* Button(const QString& objectName) const;
    const std::array<bool, kMarkCount>& Marks() const { return marks_; }
    const TStation* Current() const { return current_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildToolBar();
    void ShowStation(const TStation* station);
    void ShowMark(int index);
    void UpdateCaption();
    void PrintDialog();
    void PrintTable(QPrinter& printer, const QStringList& lines);

    StartedState& started_;
    WindowTexts texts_;
    QToolBar* toolBar_;
    QListWidget* stations_;
    QPlainTextEdit* table_;
    PointTableSources sources_;
    std::vector<const TStation*> items_;
    const TStation* current_ = nullptr;
    std::array<bool, kMarkCount> marks_{};
    bool altClicked_ = false;
};
