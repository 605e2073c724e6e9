#include "grib/grib_texts.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>

namespace {

std::multiset<QString> Placeholders(const QString& text)
{
    std::multiset<QString> found;
    static const QRegularExpression placeholder(QStringLiteral("%[0-9]"));
    for (const QRegularExpressionMatch& m : placeholder.globalMatch(text))
        found.insert(m.captured());
    return found;
}

}  // namespace

// A German text without the file's name, or with a value too few, would hide what went wrong.
TEST(GribTexts, EveryTextHasBothLanguagesWithTheSamePlaceholders)
{
    for (const KeyedText& e : GribTexts().Entries()) {
        SCOPED_TRACE(e.key.toStdString());
        EXPECT_FALSE(e.english.isEmpty());
        EXPECT_FALSE(e.german.isEmpty());
        EXPECT_EQ(Placeholders(e.english), Placeholders(e.german));
    }
}

TEST(GribTexts, ValuesFillThePlaceholdersOnce)
{
    const struct {
        GribText text;
        Language language;
        const char* expected;
    } cases[] = {
        // A file name holding a placeholder's form is not filled in again.
        {{"NameExists", {"/data/%2%1.vhn"}},
         Language::English,
         "The data directory already holds /data/%2%1.vhn; it is not replaced."},
        {{"TooManyPoints", {"31200", "30000"}},
         Language::German,
         "Die Datei ergibt 31200 Vorhersagepunkte, mehr als die 30000 einer Vorhersage; wählen Sie "
         "einen weiteren Abstand oder ein kleineres Gebiet."},
        // A placeholder without a value stays as it is.
        {{"CannotWrite", {"run.vhn"}}, Language::English, "Cannot write run.vhn: %2"},
        {{"NoSuchKey", {"x"}}, Language::English, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text.In(c.language), QString::fromUtf8(c.expected)) << c.text.key.toStdString();
}

TEST(GribTexts, ElementsAreNamedInTheLanguage)
{
    EXPECT_EQ(GribElementName("wave height", Language::German), QString::fromUtf8("Wellenhöhe"));
    EXPECT_EQ(GribElementName("wave height", Language::English), "wave height");
    EXPECT_EQ(GribElementName("plankton", Language::German), "plankton");
}
