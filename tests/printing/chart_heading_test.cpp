/*
 * Compares the heading of a printed chart and its time text with the expected wording, character
 * for character, blanks included. Input() fills in a common starting point, of which the single
 * tests change one field, such as the element text or the shown time. The expected headings are
 * put together from service name, edition label and time part, so a change in one part shows in
 * each combination that uses it.
 */
#include "printing/chart_heading.h"

#include "support/qt_printers.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Friday, 18 December 2026, 06:00 UTC; the data set's base time text as the loader keeps it.
const QDateTime kShown(QDate(2026, 12, 18), QTime(6, 0), Qt::UTC);
// Carries minutes and seconds, of which the heading shows nothing: "17/12/26 12" is what remains.
const QString kBaseTime = QStringLiteral("17/12/26 12:00:00");

// Leaves the element text unset, so the heading ends without brackets unless a test sets one.
ChartHeadingInput Input(Edition edition, Language language, bool forecast)
{
    ChartHeadingInput input;
    input.edition = edition;
    input.language = language;
    input.forecast = forecast;
    input.forecastTimeText = kBaseTime;
    input.shownTime = kShown;
    return input;
}

TEST(PrintHeading, NamesServiceEditionAndTimesForEveryEditionAndKind)
{
    const QString forecastEn =
        QStringLiteral("Forecast of: 17/12/26 12 For: Fri 18/12/2026 06 UTC");
    // Decoded as UTF-8 because of the umlaut; the texts without one need no decoding.
    const QString forecastDe =
        QString::fromUtf8("Vorhersagen vom: 17/12/26 12 für: Fr 18/12/2026 06 UTC");
    // The blanks at both ends are part of the expected text. As the label already ends with a
    // blank, two stand between the colon and "Present-day".
    const QString observedEn = QStringLiteral(" Present-day observations: Fri 18/12/2026 06 UTC ");
    const QString observedDe = QStringLiteral(" Aktuelle Meldungen vom: Fr 18/12/2026 06 UTC ");
    const QString serviceEn = QStringLiteral("KLD marine weather information system");
    const QString serviceDe = QStringLiteral("KLD Marevadienst");
    // Not each edition prints its own name: SUPPLA, ZONARIS and EXPLORA appear as MAREVA.
    const struct {
        Edition edition;
        const char* label;
    } editions[] = {
        {Edition::MAREVA, " MAREVA: "},  {Edition::NAVIRO, " NAVIRO: "},
        {Edition::SUPPLA, " MAREVA: "},  {Edition::LITORA, " LITORA: "},
        {Edition::VELIRA, " VELIRA: "},  {Edition::ZONARIS, " MAREVA: "},
        {Edition::EXPLORA, " MAREVA: "},
    };
    // Seven editions in two languages, each as forecast and as observation, make 28 headings.
    for (const auto& e : editions) {
        const QString label = QLatin1String(e.label);
        EXPECT_EQ(PrintHeading(Input(e.edition, Language::English, true)),
                  serviceEn + label + forecastEn);
        EXPECT_EQ(PrintHeading(Input(e.edition, Language::German, true)),
                  serviceDe + label + forecastDe);
        EXPECT_EQ(PrintHeading(Input(e.edition, Language::English, false)),
                  serviceEn + label + observedEn);
        EXPECT_EQ(PrintHeading(Input(e.edition, Language::German, false)),
                  serviceDe + label + observedDe);
    }
}

TEST(PrintHeading, EndsWithTheElementTextOfStatusPanelOneInBrackets)
{
    ChartHeadingInput input = Input(Edition::NAVIRO, Language::English, true);
    // The heading adds a blank and the brackets itself; the text is given without them.
    input.elementText = QStringLiteral("Viking: 25 kn SW");
    EXPECT_EQ(PrintHeading(input),
              QStringLiteral("KLD marine weather information system NAVIRO: Forecast of: "
                             "17/12/26 12 For: Fri 18/12/2026 06 UTC (Viking: 25 kn SW)"));
}

TEST(PrintHeading, WritesTheShownTimeInUtc)
{
    // 08:00 in Helsinki in winter is 06:00 UTC.
    ChartHeadingInput input = Input(Edition::MAREVA, Language::English, false);
    input.shownTime = QDateTime(QDate(2026, 12, 18), QTime(8, 0), QTimeZone("Europe/Helsinki"));
    // No base time appears although Input() sets one, since an observation has only the shown
    // time.
    EXPECT_EQ(PrintHeading(input), QStringLiteral("KLD marine weather information system MAREVA: "
                                                  " Present-day observations: Fri 18/12/2026 "
                                                  "06 UTC "));
}

TEST(PrintedTime, NamesTheDayInTheLanguageAndSetsTheGapBeforeTheHour)
{
    // The gap is the number of blanks between year and hour: 1 gives "2026 06", 2 gives "2026
    // 06". The dates cover the weekdays other than Friday, which the headings above use in both
    // languages. The text ends with the hour; "UTC" is not part of it.
    const struct {
        QDate date;
        Language language;
        int gap;
        const char* expected;
    } cases[] = {
        {{2026, 12, 14}, Language::English, 1, "Mon 14/12/2026 06"},
        {{2026, 12, 15}, Language::German, 1, "Di 15/12/2026 06"},
        {{2026, 12, 16}, Language::German, 1, "Mi 16/12/2026 06"},
        {{2026, 12, 17}, Language::German, 1, "Do 17/12/2026 06"},
        {{2026, 12, 19}, Language::English, 2, "Sat 19/12/2026  06"},
        {{2026, 12, 20}, Language::German, 2, "So 20/12/2026  06"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrintedTime(QDateTime(c.date, QTime(6, 0), Qt::UTC), c.language, c.gap),
                  QLatin1String(c.expected));
}

}  // namespace
