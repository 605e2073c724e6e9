/*
 * Checks the main menu's text table: lookup by key in either language, the mapping of the language
 * setting to a language, and that no entry lacks a text.
 */
#include "base/text_table.h"
#include "base/main_menu_texts.h"

#include <gtest/gtest.h>

TEST(TextTable, KeysAreLookedUpWithoutRegardToCase)
{
    const TextTable& t = MainMenuTexts();
    EXPECT_EQ(t.Text("STR9", Language::English), "Last observations not found, start update.");
    EXPECT_EQ(t.Text("str9", Language::German),
              "AKtuelle Meldungen nicht gefunden, Datendownload starten. ");
    EXPECT_EQ(t.Text("Str27", Language::English), "KLD Suppla forecast of");
    // An unknown key gives an empty text, so a missing entry shows up as a blank and not as a
    // failure.
    EXPECT_TRUE(t.Text("STR999", Language::English).isEmpty());
}

TEST(TextTable, LanguageSetting49IsGermanAnythingElseEnglish)
{
    EXPECT_EQ(LanguageOf("49"), Language::German);
    EXPECT_EQ(LanguageOf("44"), Language::English);
    EXPECT_EQ(LanguageOf("1"), Language::English);
    EXPECT_EQ(LanguageOf(""), Language::English);
}

TEST(TextTable, EveryKeyOfTheMainMenuHasBothTexts)
{
    for (const KeyedText& e : MainMenuTexts().Entries()) {
        EXPECT_FALSE(e.english.isEmpty()) << e.key.toStdString();
        EXPECT_FALSE(e.german.isEmpty()) << e.key.toStdString();
    }
}
