/*
 * Checks that WindowTexts words widgets, table texts and Qt's own dialogs in one language shared
 * by the whole program. SelectEverywhere changes that shared state and rewords what was registered
 * through Caption and Hint. As the choice outlasts a test, each test selects the language it needs
 * itself.
 */
#include "widgets/window_texts.h"
#include "support/qt_printers.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// The keys differ in case on purpose of the lookups below: "str1" and "STR2" must find "STR1" and
// "Str2".
const TextTable kTable{{"STR1", "general", "Allgemeines"}, {"Str2", "ships info", "Schiffs info"}};

}  // namespace

TEST(WindowTexts, CaptionsAndHintsFollowTheLanguageInEveryWindow)
{
    WindowTexts::SelectEverywhere(Language::German);
    QWidget window;
    QLabel label(&window);
    QCheckBox box(&window);
    QGroupBox group(&window);
    QAction action(&window);
    WindowTexts texts(kTable);
    texts.Caption(&window, "Settings", "Einstellungen");
    texts.Caption(&label, "Name", "Name");
    texts.Caption(&box, "automatic", "automatisch");
    texts.Caption(&group, "Language", "Sprache");
    texts.Caption(&action, "Crosses", "Kreuze");
    texts.Hint(&box, "download by itself", "selbst herunterladen");
    EXPECT_EQ(window.windowTitle(), "Einstellungen");
    EXPECT_EQ(box.text(), "automatisch");
    EXPECT_EQ(texts("str1"), "Allgemeines");

    // A second set of texts with its own label, registered before the switch, shows that one call
    // reaches both.
    WindowTexts other(kTable);
    QLabel otherLabel;
    other.Caption(&otherLabel, "End", "Ende");

    WindowTexts::SelectEverywhere(Language::English);
    EXPECT_EQ(window.windowTitle(), "Settings");
    EXPECT_EQ(box.text(), "automatic");
    EXPECT_EQ(box.toolTip(), "download by itself");
    EXPECT_EQ(group.title(), "Language");
    EXPECT_EQ(action.text(), "Crosses");
    EXPECT_EQ(otherLabel.text(), "End");
    EXPECT_EQ(texts("STR2"), "ships info");
    EXPECT_EQ(WindowTexts::Selected(), Language::English);
}

TEST(WindowTexts, AWidgetDeletedFirstIsLeftAlone)
{
    WindowTexts texts(kTable);
    auto* label = new QLabel;
    texts.Caption(label, "End", "Ende");
    // The label goes while texts still has it registered; the switch below would write to freed
    // memory if the entry were not dropped.
    delete label;
    WindowTexts::SelectEverywhere(Language::German);
    EXPECT_EQ(texts.CurrentLanguage(), Language::German);
}

TEST(WindowTexts, QtsOwnDialogsSpeakTheLanguageToo)
{
    WindowTexts::SelectEverywhere(Language::German);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), "Drucken");
    WindowTexts::SelectEverywhere(Language::English);
    // QCoreApplication::translate returns the source text when no translator knows it, so English
    // needs the German translation to be gone again.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
    WindowTexts::SelectEverywhere(Language::German);  // and back again
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
    WindowTexts::SelectEverywhere(Language::English);
}
