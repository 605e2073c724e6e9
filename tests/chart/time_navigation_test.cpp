/*
 * Checks how the time of a chart is set up, moved and put into words, with made-up forecasts and a
 * fixed clock so that no result depends on the day the tests run. Where a test needs data, it
 * fills an AppState, lets SetUpChartTime turn that into a ChartTime, and moves this with GoToStep,
 * ChooseTime or an AutomaticRun. CurrentStep counts from 1 and ShownTime belongs to it, so the two
 * are often checked together. The functions for clock, texts and data age take plain values and
 * are called directly.
 */
#include "chart/time_navigation.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QDateTime kBase(QDate(2026, 12, 15), QTime(0, 0), Qt::UTC);  // a Tuesday

// A forecast of `count` steps `hours` apart from kBase, loaded as the program does.
AppState Forecast(Edition edition, int count, int hours, bool outlook = false)
{
    // The station's times, Steps, ForecastBaseTime and ForecastTimeText describe one and the same
    // forecast, so a change to one needs the others to follow. With count 4 and hours 6 the steps
    // lie at 00, 06, 12 and 18 UTC.
    AppState state;
    state.edition = edition;
    state.ForecastMode = true;
    state.OutlookMode = outlook;
    // The step length comes first and the count second; swapped, 48 hourly steps would become one
    // step of 48 hours. The casts are needed because braces refuse to narrow an int.
    state.Steps = {static_cast<uint16_t>(hours), static_cast<uint16_t>(count)};
    auto s = std::make_unique<TStation>();
    for (int step = 1; step <= count; ++step)
        s->Time.Set(step, kBase.addSecs(qint64(step - 1) * hours * 3600));
    state.ForecastList.Add(std::move(s));
    state.ForecastBaseTime = kBase;
    state.ForecastTimeText = QStringLiteral("15/12/26 00:00:00");
    return state;
}

// The clock at 09:40 UTC, read in a zone one hour ahead of UTC.
const ClockReading kMorning{QTime(10, 40), -1.0 / 24};

}  // namespace

// ClockStep gets no date, just an hour and a time of day, so a clock earlier than the base hour
// has to mean the following day. The nearest step wins: 09:40 goes up to 10 UTC with hourly steps
// but down to 09 UTC with three-hourly ones.
TEST(TimeNavigation, ClockStepOfAForecast)
{
    struct Case {
        int baseHour;
        QTime utc;
        int stepHours, stepCount, step;
    } cases[] = {
        {0, QTime(9, 40), 1, 48, 11},   // 10 UTC
        {0, QTime(9, 20), 1, 48, 10},   // 09 UTC
        {0, QTime(9, 40), 3, 16, 4},    // 09 UTC
        {0, QTime(0, 0), 6, 12, 1},     //
        {12, QTime(1, 0), 6, 12, 3},    // next day: 13 h after the base, 12 UTC + 12 h
        {12, QTime(18, 0), 6, 12, 2},   //
        {0, QTime(23, 59), 1, 12, 12},  // beyond the forecast: its last step
    };
    for (const Case& c : cases) {
        // The time of day is passed as a fraction of a day, hence the division by the milliseconds
        // in one: 18:00 becomes 0.75.
        const double utc = c.utc.msecsSinceStartOfDay() / 86400000.0;
        EXPECT_EQ(ClockStep(c.baseHour, utc, c.stepHours, c.stepCount), c.step)
            << c.baseHour << " " << c.utc.toString().toStdString();
    }
}

// The offset is what has to be added to local time to reach UTC, so it is negative for zones ahead
// of UTC. 00:30 with -1 hour falls on the day before and must come back as 23.5, not as -0.5.
TEST(TimeNavigation, UtcTimeOfDayWrapsAroundMidnight)
{
    const auto hours = [](QTime local, double offsetHours) {
        return UtcTimeOfDay(local, offsetHours / 24) * 24;
    };
    EXPECT_NEAR(hours(QTime(10, 40), -1), 9 + 40 / 60.0, 1e-9);
    EXPECT_NEAR(hours(QTime(0, 30), -1), 23.5, 1e-9);
    EXPECT_NEAR(hours(QTime(23, 30), 1), 0.5, 1e-9);
    EXPECT_NEAR(hours(QTime(12, 0), 0), 12, 1e-9);
}

// Hourly steps from midnight put the one nearest to 09:40 UTC at 10 UTC, which is step 11, and the
// remembered step 3 must not matter there. MAREVA ignores the clock instead, and a remembered 0 or
// 40 is brought to the nearer end, 1 or 12.
TEST(TimeNavigation, StartingStep)
{
    // NAVIRO, SUPPLA and LITORA forecasts start at the clock's step.
    for (Edition edition : {Edition::NAVIRO, Edition::SUPPLA, Edition::LITORA}) {
        const ChartTime time = SetUpChartTime(Forecast(edition, 48, 1), 3, kMorning);
        EXPECT_EQ(time.CurrentStep, 11) << EditionName(edition).toStdString();
        EXPECT_EQ(time.ShownTime, kBase.addSecs(10 * 3600));
        EXPECT_EQ(time.kind, DataKind::Forecasts);
    }
    // Others, and the outlook, start at the remembered step, kept within the forecast.
    EXPECT_EQ(SetUpChartTime(Forecast(Edition::MAREVA, 12, 6), 3, kMorning).CurrentStep, 3);
    EXPECT_EQ(SetUpChartTime(Forecast(Edition::MAREVA, 12, 6), 0, kMorning).CurrentStep, 1);
    EXPECT_EQ(SetUpChartTime(Forecast(Edition::MAREVA, 12, 6), 40, kMorning).CurrentStep, 12);
    // NAVIRO is used again with the outlook flag set, which shows that the flag overrides the
    // edition's start at the clock.
    const ChartTime outlook = SetUpChartTime(Forecast(Edition::NAVIRO, 12, 6, true), 3, kMorning);
    EXPECT_EQ(outlook.kind, DataKind::Outlook);
    EXPECT_EQ(outlook.CurrentStep, 3);
    EXPECT_EQ(outlook.ShownTime, kBase.addSecs(12 * 3600));
    EXPECT_EQ(RememberedStep(outlook), 3);
}

// ForecastMode is left unset, which makes the data observations. The remembered step 5 is ignored,
// and the shown time equals ObservationTime although no station is loaded.
TEST(TimeNavigation, ObservationsStartAtTheLatestStep)
{
    AppState state;
    state.ObservationTime = kBase;
    state.ObservationAvailable[kSlotCount] = true;
    const ChartTime time = SetUpChartTime(state, 5, kMorning);
    EXPECT_EQ(time.kind, DataKind::Observations);
    EXPECT_EQ(time.CurrentStep, 48);
    EXPECT_EQ(time.StepCount, 48);
    EXPECT_EQ(time.ShownTime, kBase);
    // Step 48 is shown but 1 is handed back to be remembered, so looking at observations does not
    // carry their step into a forecast.
    EXPECT_EQ(RememberedStep(time), 1);
    EXPECT_FALSE(SteppingEnabled(Edition::MAREVA, time.kind));
    EXPECT_TRUE(SteppingEnabled(Edition::LITORA, time.kind));
    EXPECT_TRUE(SteppingEnabled(Edition::MAREVA, DataKind::Forecasts));
}

// GoToStep returns whether the chart has to be drawn again. Previous at step 1 and Next at step 4
// give false and leave the step alone; neither wraps round to the other end.
TEST(TimeNavigation, GoToStepRedrawsOnlyOnChange)
{
    ChartTime time = SetUpChartTime(Forecast(Edition::MAREVA, 4, 6), 1, kMorning);
    EXPECT_FALSE(GoToStep(time, StepMove::Previous));
    EXPECT_EQ(time.CurrentStep, 1);
    EXPECT_TRUE(GoToStep(time, StepMove::First));  // first and last always redraw
    EXPECT_TRUE(GoToStep(time, StepMove::Next));
    EXPECT_EQ(time.CurrentStep, 2);
    EXPECT_EQ(time.ShownTime, kBase.addSecs(6 * 3600));
    EXPECT_TRUE(GoToStep(time, StepMove::Last));
    EXPECT_EQ(time.CurrentStep, 4);
    EXPECT_FALSE(GoToStep(time, StepMove::Next));
    EXPECT_EQ(time.CurrentStep, 4);
    EXPECT_TRUE(GoToStep(time, StepMove::Last));
    EXPECT_TRUE(GoToStep(time, StepMove::Previous));
    EXPECT_EQ(time.CurrentStep, 3);
    EXPECT_EQ(time.ShownTime, kBase.addSecs(12 * 3600));
}

TEST(TimeNavigation, TimeListAndChoosingATime)
{
    ChartTime time = SetUpChartTime(Forecast(Edition::MAREVA, 4, 6), 1, kMorning);
    EXPECT_EQ(TimeListEntries(time),
              (QStringList{"15/12 00:00", "15/12 06:00", "15/12 12:00", "15/12 18:00"}));

    // ChooseTime takes a text in the form of the list entries and looks for the step with that
    // time: 12:00 is two steps of 6 hours after the first, so step 3.
    EXPECT_TRUE(ChooseTime(time, QStringLiteral("15/12 12:00")));
    EXPECT_EQ(time.CurrentStep, 3);
    EXPECT_EQ(time.ShownTime, kBase.addSecs(12 * 3600));

    // No step has that time: the last step, and the time as chosen.
    EXPECT_TRUE(ChooseTime(time, QStringLiteral("15/12 13:00")));
    EXPECT_EQ(time.CurrentStep, 4);
    EXPECT_EQ(time.ShownTime, kBase.addSecs(13 * 3600));

    // The loop starts with step 4 shown as 13:00, although that step's own time is 18:00. A
    // refused text that set the time anew from the step would therefore be noticed.
    for (const char* bad : {"", "next week", "31/02 10:00", "15/12 25:00", "15-12 06:00"}) {
        ChartTime before = time;
        EXPECT_FALSE(ChooseTime(time, QString::fromLatin1(bad))) << bad;
        EXPECT_EQ(time.CurrentStep, before.CurrentStep);
        EXPECT_EQ(time.ShownTime, before.ShownTime);
    }
}

TEST(TimeNavigation, ChoosingATimeAfterTheTurnOfTheYear)
{
    AppState state = Forecast(Edition::MAREVA, 4, 12);
    // Step 1 has to be set before the loop, which counts the later steps from it. The four steps
    // then run from 31/12 00:00 to 01/01 12:00.
    state.ForecastList.Get(0)->Time.Set(1, QDateTime(QDate(2026, 12, 31), QTime(0, 0), Qt::UTC));
    for (int step = 2; step <= 4; ++step)
        state.ForecastList.Get(0)->Time.Set(
            step, state.ForecastList.Get(0)->Time[1].addSecs(qint64(step - 1) * 12 * 3600));
    ChartTime time = SetUpChartTime(state, 1, kMorning);
    // The text carries no year and the base time still lies in 2026, yet 2027 has to come out, as
    // in the forecast's own step 4.
    EXPECT_TRUE(ChooseTime(time, QStringLiteral("01/01 12:00")));
    EXPECT_EQ(time.CurrentStep, 4);
    EXPECT_EQ(time.ShownTime.date(), QDate(2027, 1, 1));
}

TEST(TimeNavigation, ObservationTimeListHoldsTheHoursFound)
{
    AppState state;
    state.edition = Edition::LITORA;
    auto s = std::make_unique<TStation>();
    // Slot 48 is kBase and every slot before it is an hour earlier, so slot 46 is 22:00 of the day
    // before. Slot 47 gets a time too but is not marked as available below.
    for (int step = 1; step <= kSlotCount; ++step)
        s->Time.Set(step, kBase.addSecs(qint64(step - 48) * 3600));
    state.ObservationList.Add(std::move(s));
    state.ObservationTime = kBase;
    state.ObservationAvailable[46] = true;
    state.ObservationAvailable[48] = true;
    ChartTime time = SetUpChartTime(state, 1, kMorning);
    EXPECT_EQ(TimeListEntries(time), (QStringList{"14/12 22:00", "15/12 00:00"}));
    // Stepping does not skip gaps: from 48 it lands on 47, which the list leaves out.
    EXPECT_TRUE(GoToStep(time, StepMove::Previous));
    EXPECT_EQ(time.CurrentStep, 47);
    EXPECT_EQ(time.ShownTime, kBase.addSecs(-3600));
}

TEST(TimeNavigation, TimeTexts)
{
    const QDateTime t = kBase.addSecs(6 * 3600);
    const QDateTime march(QDate(2027, 3, 1), QTime(18, 0), Qt::UTC);  // a Monday
    EXPECT_EQ(TimeText(DataKind::Forecasts, t, Language::English), "Forecast: Tue 15/Dec 06 UTC");
    EXPECT_EQ(TimeText(DataKind::Forecasts, t, Language::German), "Vhs: Di 15/Dez 06 UTC");
    EXPECT_EQ(TimeText(DataKind::Outlook, t, Language::English), "Outlook: Tue 15/Dec 06 UTC");
    EXPECT_EQ(TimeText(DataKind::Outlook, march, Language::German),
              QString::fromUtf8("Ausblick: Mo 01/Mär 18 UTC"));
    EXPECT_EQ(TimeText(DataKind::Observations, march, Language::English),
              "Observed: Mon 01/Mar 18 UTC");
    EXPECT_EQ(TimeText(DataKind::Observations, march, Language::German),
              QString::fromUtf8("Akt: Mo 01/Mär 18 UTC"));

    // The texts do not follow the system's locale.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(TimeText(DataKind::Forecasts, t, Language::English), "Forecast: Tue 15/Dec 06 UTC");
    // The default locale belongs to the whole process, so without this line later tests would run
    // with the French one.
    QLocale::setDefault(before);
}

// By default a day count must exceed 1000 to pass as a date. TimeText takes another limit as its
// fourth argument, and with kRunNoDataDays the same day 153 is written out as a date.
TEST(TimeNavigation, TimesThatAreNoRealDate)
{
    const QDateTime early(QDate(1900, 6, 1), QTime(0, 0), Qt::UTC);  // 153 days after the origin
    EXPECT_EQ(TimeText(DataKind::Forecasts, QDateTime(), Language::English), "No data");
    EXPECT_EQ(TimeText(DataKind::Forecasts, early, Language::German), "Keine Daten");
    EXPECT_EQ(TimeText(DataKind::Forecasts, early, Language::English, kRunNoDataDays),
              "Forecast: Fri 01/Jun 00 UTC");
    EXPECT_FALSE(IsRealDate(QDateTime(QDate(1902, 9, 26), QTime(0, 0), Qt::UTC)));  // day 1000
    EXPECT_TRUE(IsRealDate(QDateTime(QDate(1902, 9, 27), QTime(0, 0), Qt::UTC)));

    ChartTime time;
    time.kind = DataKind::Observations;
    EXPECT_EQ(TimeStatusText(time, Language::German), "Keine Daten");
}

// Calendar days count, not hours: data is old from the next day on, and a base time after the
// given day is not old. Empty or unreadable text gives false. The year 26 has to mean 2026; read
// as 1926 it would make the first check fail.
TEST(TimeNavigation, DataAgeFromTheBaseTimeText)
{
    const QString text = QStringLiteral("15/12/26 06:00:00");
    EXPECT_FALSE(CheckDataAge(text, QDate(2026, 12, 15)));
    EXPECT_TRUE(CheckDataAge(text, QDate(2026, 12, 16)));
    EXPECT_TRUE(CheckDataAge(text, QDate(2026, 12, 17)));
    EXPECT_FALSE(CheckDataAge(text, QDate(2026, 12, 1)));
    EXPECT_TRUE(CheckDataAge(QStringLiteral("15/12/26 06"), QDate(2027, 1, 1)));  // observations
    EXPECT_FALSE(CheckDataAge(QString(), QDate(2026, 12, 17)));
    EXPECT_FALSE(CheckDataAge(QStringLiteral("32/13/26 06"), QDate(2026, 12, 17)));
}

// Start goes to step 1 whatever step was shown, and raises the density to 10 for the run. Each
// Advance moves one step on; the call that finds no further step returns false, ends the run and
// puts the old density back.
TEST(TimeNavigation, AutomaticRunShowsEveryStepAndRestoresTheDensity)
{
    ChartTime time = SetUpChartTime(Forecast(Edition::MAREVA, 4, 6), 3, kMorning);
    int density = 2;
    AutomaticRun run;
    ASSERT_TRUE(run.Start(time, density, QStringLiteral("F")));
    EXPECT_TRUE(run.Running());
    EXPECT_EQ(density, 10);
    // Start itself shows step 1, before the first Advance, so the list has to begin with it.
    std::vector<int> shown{time.CurrentStep};
    while (run.Advance(time, density)) {
        shown.push_back(time.CurrentStep);
        EXPECT_EQ(time.ShownTime, time.StepTime(time.CurrentStep));
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(run.Running());
    EXPECT_EQ(density, 2);
    EXPECT_FALSE(run.Advance(time, density));
}

TEST(TimeNavigation, AutomaticRunStoppedEarlyOrWithStationNames)
{
    ChartTime time = SetUpChartTime(Forecast(Edition::MAREVA, 4, 6), 3, kMorning);
    int density = 4;
    AutomaticRun run;
    // A refused Start must leave both density and step as they were, since no run follows that
    // could restore them.
    EXPECT_FALSE(run.Start(time, density, QStringLiteral("S")));
    EXPECT_FALSE(run.Running());
    EXPECT_EQ(density, 4);
    EXPECT_EQ(time.CurrentStep, 3);

    ASSERT_TRUE(run.Start(time, density, QStringLiteral("NFTPw")));
    EXPECT_TRUE(run.Advance(time, density));
    // Stop gives the density back but leaves the chart at the step reached, and a later Advance no
    // longer moves it.
    run.Stop(density);
    EXPECT_EQ(density, 4);
    EXPECT_EQ(time.CurrentStep, 2);
    EXPECT_FALSE(run.Advance(time, density));
    EXPECT_EQ(time.CurrentStep, 2);
}
