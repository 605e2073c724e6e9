#pragma once

#include "state/startup.h"
#include "viewers/text_products.h"
#include "widgets/window_texts.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPrinter;
class QToolBar;
class QToolBox;
class QToolButton;

// The text products of the data directory: a bar of folders with the products on the left, the
// title line and the text on the right, printed as all pages or through a page preview.
// Created for each opening.
class TFtexte : public QDialog {
    Q_OBJECT

public:
    explicit TFtexte(StartedState& started, QWidget* parent = nullptr);

    // Opens on the reports folder or on the forecasts folder and waits until it is closed.
    void Open(bool reportsEntry);
    // The same without waiting (tests).
    void Show(bool reportsEntry);

    // A click on the item at `index` of the folder; an item that opens nothing does nothing.
    void ClickItem(int folder, int index);
    // Opens another folder, as a click on its caption does.
    void OpenFolder(int folder);
    // The region menu: "n" or "s".
    void ChooseRegion(const QString& letter);

    // "Alle Seiten": every line of the text on the printer, page after page.
    void PrintAllPages(QPrinter& printer);
    // "Einzelne Seiten": the report drawn on the printer of the page preview.
    void PaintReport(QPrinter* printer);

    QToolBox* Folders() const { return folders_; }
    QListWidget* FolderItems(int folder) const;
    QPlainTextEdit* TextBox() const { return textBox_; }
    QLabel* TitleLine() const { return title_; }
    QLabel* DescriptionBox() const { return description_; }
    QToolButton* Button(const QString& objectName) const;
    const QString& RegionLetter() const { return regionLetter_; }
    bool ReportsEntry() const { return reportsEntry_; }
    // The file shown last, as the data directory spells it.
    const QString& ShownFile() const { return shownFile_; }
    QString PrintTitle() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildToolBar();
    TextProductContext Context() const;
    void BuildLayout();
    void ShowStartText();
    void ShowItemText(int folder, int index);
    void ShowFile(std::function<QString(Language)> title, int icon, const QString& fileName);
    void ShowTitle();
    void ShowDescription(int folder, int index);
    void PrintAll();
    void PrintSelectedPages();
    void LanguageChanged();

    StartedState& started_;
    WindowTexts texts_;
    QToolBar* toolBar_;
    QToolBox* folders_;
    QLabel* titleIcon_;
    QLabel* title_;
    QLabel* description_;
    QPlainTextEdit* textBox_;

    std::vector<TextFolder> layout_;
    QString regionLetter_ = QStringLiteral("n");
    bool reportsEntry_ = true;
    bool building_ = false;  // folders being rebuilt: their signals are no user's choice
    std::function<QString(Language)> titleText_;
    int titleIconIndex_ = -1;
    QString shownFile_;
    bool showingMissing_ = false;  // the box holds the text of a missing file
};

// The large icon of an item by its index in the window's icon list.
QIcon TextItemIcon(int index);
