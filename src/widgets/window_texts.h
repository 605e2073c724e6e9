#pragma once

#include "base/text_table.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QWidget;

// The texts of one window in both languages: the captions and hints of its controls and its
// table of keyed texts. Selecting a language re-applies every caption and hint, so a switch
// shows at once in all open windows.
class WindowTexts {
public:
    explicit WindowTexts(const TextTable& keyed);
    ~WindowTexts();
    WindowTexts(const WindowTexts&) = delete;
    WindowTexts& operator=(const WindowTexts&) = delete;

    // The caption of a label, button, check box, group box or, for a window, its title.
    void Caption(QWidget* widget, const QString& english, const QString& german);
    void Caption(QAction* action, const QString& english, const QString& german);
    // The same with both languages taken from the keyed texts.
    void KeyedCaption(QWidget* widget, const QString& key);
    void KeyedCaption(QAction* action, const QString& key);
    // The hint shown when the mouse rests on the control.
    void Hint(QWidget* widget, const QString& english, const QString& german);
    void Hint(QAction* action, const QString& english, const QString& german);
    // Any other text, set through the given function (tab captions, list items).
    void Text(std::function<void(const QString&)> set, const QString& english,
              const QString& german);

    // The keyed text in the current language; the keys' case does not matter.
    QString operator()(const QString& key) const;

    void Apply(Language language);
    Language CurrentLanguage() const { return language_; }
    const TextTable& Keyed() const { return keyed_; }

    struct Pair {
        QString english;
        QString german;
    };
    // Every caption and hint pair, for checks that no text lacks a language.
    std::vector<Pair> Pairs() const;

    // Selects the language in every window that has texts.
    static void SelectEverywhere(Language language);
    static Language Selected();

private:
    struct Binding {
        std::function<void(const QString&)> set;
        Pair texts;
    };
    void Bind(std::function<void(const QString&)> set, const QString& english,
              const QString& german);

    const TextTable& keyed_;
    std::vector<Binding> bindings_;
    Language language_;
};
