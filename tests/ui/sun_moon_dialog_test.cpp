/*
 * Checks a dialog of sun and moon times for one fixed place and moment, so the expected texts can
 * be written out in full. The parameterised suite builds the dialog once per language and compares
 * captions and values, the values being looked up by name through Value. A separate test follows a
 * language switch through a recomputation and then checks two ways of closing. The language is
 * shared beyond a single dialog, so both put it back to English for whatever runs next.
 */
#include "chart/sun_moon_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Kiel in the morning of 9 January 2026: a waning moon that does not rise that day.
const SunMoonInput kKiel{54.32, 10.13, QDateTime(QDate(2026, 1, 9), QTime(6, 0), Qt::UTC)};

// The search covers nested children too and needs the whole text to match, so a caption with an
// extra space or colon counts as missing.
bool HasLabel(const QDialog& dialog, const QString& text)
{
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text() == text)
            return true;
    return false;
}

struct LanguageCase {
    Language language;
    const char* caption;
    // Both cases fill all six places. A shorter list would still compile and leave null pointers,
    // which the loop over the labels would visit as well.
    const char* labels[6];
    const char* position;
    const char* moonrise;
    const char* phaseStart;
    // A beginning only: "03/Jan 10:0" accepts 10:00 to 10:09, which leaves the computation a few
    // minutes of tolerance.
    const char* fullMoon;
};

class SunMoonDialogTest : public testing::TestWithParam<LanguageCase> {
protected:
    void TearDown() override { WindowTexts::SelectEverywhere(Language::English); }
};

TEST_P(SunMoonDialogTest, ShowsLabelsAndValuesInTheLanguage)
{
    const LanguageCase& c = GetParam();
    // Selected before the dialog is built, because the values keep the language in which they were
    // computed.
    WindowTexts::SelectEverywhere(c.language);
    TFSrSSMoon dialog(kKiel);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    for (const char* label : c.labels)
        EXPECT_TRUE(HasLabel(dialog, QString::fromUtf8(label))) << label;
    EXPECT_EQ(dialog.Value("LbDatPos")->text(), QString::fromUtf8(c.position));
    EXPECT_EQ(dialog.Value("LBMRise")->text(), QString::fromUtf8(c.moonrise));
    EXPECT_TRUE(dialog.Value("LbMPhase")->text().startsWith(QString::fromUtf8(c.phaseStart)))
        << dialog.Value("LbMPhase")->text().toStdString();
    // The full moon of 3 January 2026 at 10:03 UTC, as the almanacs give it.
    EXPECT_TRUE(dialog.Value("LBFull")->text().startsWith(QString::fromUtf8(c.fullMoon)));
    // Any minute from 19:50 to 19:59 passes. The text is the same for both languages.
    EXPECT_TRUE(dialog.Value("LbNewNext")->text().startsWith("18/Jan 19:5"));
    // Checks the form only, two digits on each side of the colon. A text such as "no moonrise"
    // would fail here, so these events must all exist on the chosen day.
    for (const char* name : {"LBSRise", "LBSSet", "LBTStart", "LBTEnde", "LBMSet", "LBAmount"})
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$"))
                        .match(dialog.Value(QString::fromLatin1(name))->text())
                        .hasMatch())
            << name;
    EXPECT_TRUE(dialog.Value("LBSRise")->font().bold());
}

INSTANTIATE_TEST_SUITE_P(
    Languages, SunMoonDialogTest,
    testing::Values(LanguageCase{Language::English,
                                 "Sunrise Sunset Moon",
                                 {"Sunrise", "Amount of Sunlight", "Twilight (civil)", "Moonset",
                                  "Fullmoon", "All times Greenwich Time (UTC)"},
                                 "09/Jan 06:00 Lat:  54.3°  Lon:  10.1°",
                                 "no moonrise",
                                 "moon is waning:  ",
                                 "03/Jan 10:0"},
                    LanguageCase{Language::German,
                                 "Sonne Mond",
                                 {"Sonnenaufgang", "Tageslänge", "Dämmerung (bürgerliche)",
                                  "Monduntergang", "nächster", "Alle Zeiten in UTC"},
                                 "09/Jan 06:00 Lat:  54.3°  Lon:  10.1°",
                                 "kein Mondaufgang",
                                 "Mondphase: abnehmend  ",
                                 "03/Jan 10:0"}),
    [](const testing::TestParamInfo<LanguageCase>& param) {
        // The result becomes part of the test name, which GoogleTest requires to be unique. A
        // third language needs its own branch, or it would be named English as well.
        return param.param.language == Language::German ? std::string("German")
                                                        : std::string("English");
    });

TEST(SunMoonDialog, ClickOnTheUtcLineComputesAgainAndAClickElsewhereCloses)
{
    WindowTexts::SelectEverywhere(Language::English);
    TFSrSSMoon dialog(kKiel);
    dialog.show();
    // A language switch changes the captions at once; the values follow on the next computing.
    WindowTexts::SelectEverywhere(Language::German);
    EXPECT_EQ(dialog.Value("LBMRise")->text(), "no moonrise");
    QLabel* utcLine = dialog.findChild<QLabel*>("LbUtc");
    ASSERT_NE(utcLine, nullptr);
    QTest::mouseClick(utcLine, Qt::LeftButton);
    EXPECT_EQ(dialog.Value("LBMRise")->text(), "kein Mondaufgang");
    EXPECT_TRUE(dialog.isVisible());

    // A value label stands for any place other than the UTC line; the click ends the dialog as
    // accepted.
    QTest::mouseClick(dialog.Value("LBSRise"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // The first dialog is closed by now, so the button is tried on a fresh one.
    TFSrSSMoon again(kKiel);
    again.show();
    QTest::mouseClick(again.findChild<QPushButton*>("CloseButton"), Qt::LeftButton);
    EXPECT_FALSE(again.isVisible());
    // There is no fixture with a TearDown here, so the test resets the language itself.
    WindowTexts::SelectEverywhere(Language::English);
}

}  // namespace
