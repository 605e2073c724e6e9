#pragma once

#include "app/hover_label.h"
#include "base/messages.h"
#include "state/startup.h"
#include "widgets/window_texts.h"

#include <QLabel>
#include <QMainWindow>
#include <QRect>
#include <QTimer>
#include <QToolButton>

#include <array>
#include <vector>

class TFEinstel;
class TFKarte;
class TFmailer;

// The program's start page: a white window with the edition's picture, a title and five
// menu words, two of which unfold a column of sub-entries while the mouse rests on them.
// Every product is reached from here.
class MainMenuWindow : public QMainWindow {
    Q_OBJECT

public:
    MainMenuWindow(StartedState& started, MessageSink& messages, QWidget* parent = nullptr);

    StartedState& Started() { return started_; }
    WindowTexts& Texts() { return texts_; }
    QLabel* StartPicture() { return picture_; }
    QLabel* Title() { return title_; }
    QToolButton* SequenceButton() { return sequenceButton_; }
    // Menu entry n, 1 to 13 as the menu numbers them (9 is never shown).
    HoverLabel* Entry(int n) { return entries_[n]; }
    bool MenuLocked() const { return locked_; }
    QRect SubEntryZone() const;

    // What happens each time the window comes to the front: layout, availability of the
    // observation chart, the harbour list and, for SUPPLA, the sea-area and route files.
    void Activate();
    // The settings dialog changed the language: select it again at the next activation.
    void RequestLanguageReselect() { reselectLanguage_ = true; }
    void ShowAboutBox();

    // Fixes the layout for the window's size: fonts from the scale factor, positions.
    void LayOut();

    // Applies the edition's texts and states to the entries.
    void ApplyEditionTexts();

    // The settings dialog, created once with the other windows.
    void SetSettingsDialog(TFEinstel* dialog);
    // The data-access window that "New data/config" opens.
    void SetDataAccessWindow(TFmailer* window) { dataAccessWindow_ = window; }
    // The chart window, created once with the other windows.
    void SetChartWindow(TFKarte* chart);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateEntries();
    void EnterMainEntry(int n);
    void LeaveMainEntry(int n);
    void ClickMainEntry(int n);
    void EnterSubEntry(int n);
    void LeaveSubEntry(int n);
    void ClickSubEntry(int n);
    // The keyboard: arrows move among the entries shown, Return opens, Escape folds back.
    void MoveByKey(int step);
    std::vector<int> Usable(std::vector<int> entries) const;
    void Unfold(int mainEntry);
    void SetSubEntriesVisible(int first, int last, bool visible);
    void KeepEditionStates();
    void HighlightOnly(HoverLabel* entry);
    void OpenChart(bool forecast, bool route);
    void OpenPictures(bool analysisEntry);
    void OpenTexts(bool reportsEntry);
    // The weather sequence, opened by its button or in display mode by itself after start.
    void OpenSequence();
    void NotAvailableYet();
    void End();

    StartedState& started_;
    MessageSink& messages_;
    WindowTexts texts_;
    QLabel* picture_;
    QLabel* title_;
    QToolButton* sequenceButton_;
    QTimer sequenceTimer_;
    std::array<HoverLabel*, 15> entries_{};
    TFEinstel* settingsDialog_ = nullptr;
    TFKarte* chartWindow_ = nullptr;
    TFmailer* dataAccessWindow_ = nullptr;
    bool locked_ = false;
    bool inSubZone_ = false;
    int keyMain_ = -1;  // the main entry chosen by keyboard, -1 for none
    int keySub_ = -1;   // the sub-entry chosen by keyboard under it, -1 for none
    bool reselectLanguage_ = false;
};

// Fixes the window's caption, title, picture, size and language from the edition and the
// settings, and the region letter of the data files.
void ApplyEditionToMainWindow(MainMenuWindow& window);

// The caption of the edition in the language of the settings, followed by the version text.
QString EditionCaption(Edition edition, const QString& languageSetting);
