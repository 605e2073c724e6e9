/*
 * Keeps the step and time a chart shows, and moves them by button, list entry or automatic run.
 * SetUpChartTime fills a ChartTime from the loaded data; GoToStep, ChooseTime and AutomaticRun
 * then change its CurrentStep and ShownTime together, and TimeStatusText writes the result. Steps
 * count from 1, while the vectors behind them count from 0, so StepTime does the shift and the
 * range check. AutomaticRun also borrows the caller's density: Start saves whatever value it
 * finds, so a run has to be ended before the next Start.
 */
#include "chart/time_navigation.h"

#include "chart/chart_texts.h"
#include "data/units.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

const QDate kDateOrigin(1899, 12, 30);

// Abbreviations of the user-interface language, so the texts never follow the system locale.
constexpr std::array<const char*, 7> kEnglishDays{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<const char*, 7> kGermanDays{"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
constexpr std::array<const char*, 12> kEnglishMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 12> kGermanMonths{"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                                                    "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};

// ChooseTime takes entries of this shape apart again, so the format and that parser must change
// together.
const QString kTimeListFormat = QStringLiteral("dd/MM hh:mm");

QString TwoDigitNumber(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The valid time of each step, from the first record that carries one.
std::vector<QDateTime> StepTimesOf(const TobsList& list, int stepCount)
{
    // Time[step] of a record goes to times[step - 1]. A step for which no record has a valid time
    // keeps a null QDateTime, which later code tests with isValid.
    std::vector<QDateTime> times(stepCount);
    for (int step = 1; step <= stepCount; ++step) {
        for (int i = 0; i < list.Count(); ++i) {
            const QDateTime& t = list.Get(i)->Time[step];
            if (t.isValid()) {
                times[step - 1] = t;
                break;
            }
        }
    }
    return times;
}

}  // namespace

DataKind DataKindOf(bool forecastMode, bool outlookMode)
{
    if (!forecastMode)
        return DataKind::Observations;
    // The outlook flag counts only in forecast mode; with observations it is ignored.
    return outlookMode ? DataKind::Outlook : DataKind::Forecasts;
}

bool IsRealDate(const QDateTime& time, int noDataDays)
{
    // With the limit of 1000 days, 26 Sep 1902 still counts as no data and 27 Sep 1902 is the
    // first real date.
    return time.isValid() && kDateOrigin.daysTo(time.date()) > noDataDays;
}

QString FormatChartTime(const QDateTime& time, Language language)
{
    const QDate date = time.date();
    return WeekdayAbbreviation(date, language) + u' ' + TwoDigitNumber(date.day()) + u'/' +
           MonthAbbreviation(date, language) + u' ' + TwoDigitNumber(time.time().hour());
}

QString WeekdayAbbreviation(QDate date, Language language)
{
    const bool german = language == Language::German;
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, hence the shift by one and the order of
    // the arrays.
    return QString::fromUtf8((german ? kGermanDays : kEnglishDays)[date.dayOfWeek() - 1]);
}

QString MonthAbbreviation(QDate date, Language language)
{
    const bool german = language == Language::German;
    // The names are read as UTF-8 because "Mär" is not plain ASCII.
    return QString::fromUtf8((german ? kGermanMonths : kEnglishMonths)[date.month() - 1]);
}

QString TimeText(DataKind kind, const QDateTime& time, Language language, int noDataDays)
{
    const auto text = [language](const char* key) {
        return ChartTexts().Text(QLatin1String(key), language);
    };
    // This test has to come before the formatting: an invalid date has weekday and month 0, which
    // have no place in the abbreviation arrays.
    if (!IsRealDate(time, noDataDays))
        return text("NoData");
    QString prefix;
    switch (kind) {
        case DataKind::Forecasts:
            prefix = text("ForecastTime");
            break;
        case DataKind::Outlook:
            prefix = text("STR47");
            break;
        case DataKind::Observations:
            prefix = text("ObservationTime");
            break;
    }
    return prefix + QStringLiteral(": ") + FormatChartTime(time, language) + QStringLiteral(" UTC");
}

double UtcTimeOfDay(QTime localTime, double localUtcOffset)
{
    const double local = localTime.msecsSinceStartOfDay() / 86400000.0;
    const double utc = local + localUtcOffset;
    // Taking off the floor wraps the sum into one day in both directions. Local 01:00 with an
    // offset of -2 hours gives -0.0417, which becomes 0.9583, or 23:00.
    return utc - std::floor(utc);
}

// With base hour 18, steps of 3 hours and 03:00 UTC (0.125), 3 - 18 gives -15, which becomes 9
// hours after the base; 9 / 3 + 1 is step 4.
int ClockStep(int baseHour, double utcTimeOfDay, int stepHours, int stepCount)
{
    double hoursSinceBase = 24 * utcTimeOfDay - baseHour;
    if (hoursSinceBase < 0)
        hoursSinceBase += 24;  // the forecast was issued yesterday
    // The lower limit of 1 hour prevents a division by zero when no step width is set.
    const int step = RoundHalfEven(hoursSinceBase / std::max(stepHours, 1)) + 1;
    // std::clamp needs its upper bound to be no smaller than the lower one, so a step count of 0
    // is raised to 1.
    return std::clamp(step, 1, std::max(stepCount, 1));
}

bool StartsFromClock(Edition edition, DataKind kind)
{
    return kind == DataKind::Forecasts &&
           (edition == Edition::NAVIRO || edition == Edition::SUPPLA || edition == Edition::LITORA);
}

bool SteppingEnabled(Edition edition, DataKind kind)
{
    return kind != DataKind::Observations || edition == Edition::LITORA;
}

QDateTime ChartTime::StepTime(int step) const
{
    // Steps out of range give a null time, so callers can check the time alone.
    if (step < 1 || step > static_cast<int>(stepTimes.size()))
        return {};
    return stepTimes[step - 1];
}

ChartTime SetUpChartTime(const AppState& state, int rememberedStep, const ClockReading& clock)
{
    ChartTime time;
    time.kind = DataKindOf(state.ForecastMode, state.OutlookMode);
    if (time.kind == DataKind::Observations) {
        time.StepCount = kSlotCount;
        time.CurrentStep = kSlotCount;
        time.stepTimes = StepTimesOf(state.ObservationList, kSlotCount);
        // Element 0 is skipped because the slots count from 1; slot n then lies at stepAvailable[n
        // - 1], in line with stepTimes.
        time.stepAvailable.assign(state.ObservationAvailable.begin() + 1,
                                  state.ObservationAvailable.end());
        time.ShownTime = state.ObservationTime;
        return time;
    }

    // The count is held to the slots a record has, as StepTimesOf indexes Time with each step up
    // to it.
    time.StepCount = std::clamp(int(state.Steps.count), 1, kSlotCount);
    time.stepTimes = StepTimesOf(state.ForecastList, time.StepCount);
    // Forecast steps all count as available; TimeListEntries still leaves out those without a
    // valid time.
    time.stepAvailable.assign(time.StepCount, true);
    time.CurrentStep = std::clamp(rememberedStep, 1, time.StepCount);
    bool hourRead = false;
    // In a base time of the form "dd/MM/yy hh" the hour stands at characters 9 and 10. If it
    // cannot be read, the remembered step set above stays.
    const int baseHour = state.ForecastTimeText.mid(9, 2).toInt(&hourRead);
    if (StartsFromClock(state.edition, time.kind) && hourRead)
        time.CurrentStep = ClockStep(baseHour, UtcTimeOfDay(clock.localTime, clock.localUtcOffset),
                                     state.Steps.hours, time.StepCount);
    // Step 1 is the base time itself: from 06:00 with steps of 3 hours, step 4 shows 15:00. The
    // time is computed here, whereas GoToStep takes it from the records.
    time.ShownTime =
        state.ForecastBaseTime.addSecs(qint64(state.Steps.hours) * 3600 * (time.CurrentStep - 1));
    return time;
}

int RememberedStep(const ChartTime& time)
{
    // Observations open at their last slot, which says nothing about a forecast, so the next
    // forecast starts from step 1.
    return time.kind == DataKind::Observations ? 1 : time.CurrentStep;
}

bool GoToStep(ChartTime& time, StepMove move)
{
    const int before = time.CurrentStep;
    bool alwaysRedraw = false;
    switch (move) {
        case StepMove::First:
            time.CurrentStep = 1;
            alwaysRedraw = true;
            break;
        case StepMove::Previous:
            if (time.CurrentStep >= 2)
                --time.CurrentStep;
            break;
        case StepMove::Next:
            if (time.CurrentStep < time.StepCount)
                ++time.CurrentStep;
            break;
        case StepMove::Last:
            time.CurrentStep = time.StepCount;
            alwaysRedraw = true;
            break;
    }
    // The time is null for a step that no record dates, and TimeText then writes the no-data text.
    time.ShownTime = time.StepTime(time.CurrentStep);
    return alwaysRedraw || time.CurrentStep != before;
}

QStringList TimeListEntries(const ChartTime& time)
{
    QStringList entries;
    for (int step = 1; step <= time.StepCount; ++step) {
        const QDateTime t = time.StepTime(step);
        // The size is checked because stepAvailable is empty in a ChartTime that has not been set
        // up.
        const bool available =
            step <= static_cast<int>(time.stepAvailable.size()) && time.stepAvailable[step - 1];
        if (t.isValid() && available)
            entries << t.toString(kTimeListFormat);
    }
    return entries;
}

bool ChooseTime(ChartTime& time, const QString& entry)
{
    const QStringList parts = entry.trimmed().split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return false;
    const QStringList dayMonth = parts[0].split(u'/');
    const QTime clock = QTime::fromString(parts[1], QStringLiteral("hh:mm"));
    bool dayRead = false, monthRead = false;
    // value() gives an empty string for a missing part, so an entry without a slash fails the
    // number test instead of reading past the list.
    const int day = dayMonth.value(0).toInt(&dayRead);
    const int month = dayMonth.value(1).toInt(&monthRead);
    if (dayMonth.size() != 2 || !dayRead || !monthRead || !clock.isValid())
        return false;

    // The entries carry no year: it is that of the first step, or the next one for entries
    // after the turn of the year.
    const QDateTime first = time.StepTime(1);
    const int year = first.isValid() ? first.date().year() : QDate::currentDate().year();
    QDate date(year, month, day);
    // With a first step on 30 Dec 2023, "02/01 06:00" is first read as 2 Jan 2023, which is before
    // 29 Dec, and so becomes 2 Jan 2024. The day of margin keeps an entry just before the first
    // step in the same year.
    if (first.isValid() && date.isValid() && date < first.date().addDays(-1))
        date = QDate(year + 1, month, day);
    if (!date.isValid())
        return false;

    time.ShownTime = QDateTime(date, clock, Qt::UTC);
    // The last step is set beforehand and stays if the loop finds no step with this time.
    time.CurrentStep = time.StepCount;
    for (int step = 1; step <= time.StepCount; ++step) {
        if (time.StepTime(step) == time.ShownTime) {
            time.CurrentStep = step;
            break;
        }
    }
    return true;
}

QString TimeStatusText(const ChartTime& time, Language language, int noDataDays)
{
    return TimeText(time.kind, time.ShownTime, language, noDataDays);
}

bool CheckDataAge(const QString& baseTimeText, QDate today)
{
    bool dayRead = false, monthRead = false, yearRead = false;
    const int day = baseTimeText.mid(0, 2).toInt(&dayRead);
    const int month = baseTimeText.mid(3, 2).toInt(&monthRead);
    const int year = baseTimeText.mid(6, 2).toInt(&yearRead);
    // The two-digit year is placed in the 2000s. Parts that could not be read are 0 here and are
    // turned away by the test below.
    const QDate date(2000 + year, month, day);
    if (!dayRead || !monthRead || !yearRead || !date.isValid())
        return false;
    return today >= date.addDays(1);
}

bool AutomaticRun::Start(ChartTime& time, int& density, const QString& plotCode)
{
    if (plotCode == u"S")
        return false;
    running_ = true;
    savedDensity_ = density;
    density = 10;
    time.CurrentStep = 1;
    time.ShownTime = time.StepTime(1);
    return true;
}

bool AutomaticRun::Advance(ChartTime& time, int& density)
{
    if (!running_)
        return false;
    // The end is tested before the step moves, so the last step stays on screen for a full tick.
    // With 3 steps, two ticks show steps 2 and 3 and the third ends the run.
    if (time.CurrentStep >= time.StepCount) {
        Stop(density);
        return false;
    }
    ++time.CurrentStep;
    time.ShownTime = time.StepTime(time.CurrentStep);
    return true;
}

void AutomaticRun::Stop(int& density)
{
    // Without a run there is no saved density, and restoring would overwrite the caller's value
    // with an old one or 0.
    if (!running_)
        return;
    density = savedDensity_;
    running_ = false;
}
