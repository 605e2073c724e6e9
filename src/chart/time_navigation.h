#pragma once

#include "base/edition.h"
#include "base/text_table.h"
#include "state/app_state.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <vector>

// The three kinds of data set the chart shows.
enum class DataKind { Observations, Forecasts, Outlook };
DataKind DataKindOf(bool forecastMode, bool outlookMode);

// Days after the date origin (30 Dec 1899) up to which a time is taken for "no data": the
// status texts test 1000, the automatic run 100.
constexpr int kNoDataDays = 1000;
constexpr int kRunNoDataDays = 100;

// Whether the time is a real date: valid and more than `noDataDays` after the date origin.
bool IsRealDate(const QDateTime& time, int noDataDays = kNoDataDays);

// The weekday and the month abbreviated in the language, whatever the system's locale:
// "Wed"/"Mi", "Dec"/"Dez".
QString WeekdayAbbreviation(QDate date, Language language);
QString MonthAbbreviation(QDate date, Language language);

// "ddd dd/MMM hh" with the weekday and month abbreviated in the language, whatever the
// system's locale: "Mon 14/Dec 06", "Mo 14/Dez 06".
QString FormatChartTime(const QDateTime& time, Language language);

// The time of status panel 3: "Forecast: ", "Outlook: " or "Observed: " ("Vhs: ", "Ausblick: ",
// "Akt: ") by the kind, the formatted time and " UTC"; "No data" ("Keine Daten") when the time
// is not a real date.
QString TimeText(DataKind kind, const QDateTime& time, Language language,
                 int noDataDays = kNoDataDays);

// The time of day in UTC, as a fraction of a day in [0, 1), from the local time of day and
// LocalUtcOffset (UTC minus local time in days).
double UtcTimeOfDay(QTime localTime, double localUtcOffset);

// The step nearest to the clock of a forecast that starts at baseHour UTC: a time of day before
// the base hour lies on the following day. The result lies in 1..stepCount.
int ClockStep(int baseHour, double utcTimeOfDay, int stepHours, int stepCount);

// Whether the edition starts the data set of that kind at the step of the clock.
bool StartsFromClock(Edition edition, DataKind kind);

// Whether the time list, the stepping buttons and the automatic run can be used: always for
// forecasts, for observations only in LITORA, which keeps the earlier hours.
bool SteppingEnabled(Edition edition, DataKind kind);

// The time shown by the chart and the steps it can go to.
struct ChartTime {
    DataKind kind = DataKind::Observations;
    int CurrentStep = 1;
    int StepCount = 1;
    std::vector<QDateTime> stepTimes;  // valid times of steps 1..StepCount, null when unknown
    std::vector<bool> stepAvailable;   // steps that hold data, 1..StepCount
    QDateTime ShownTime;

    QDateTime StepTime(int step) const;
};

// The local clock when the chart opens.
struct ClockReading {
    QTime localTime;
    double localUtcOffset = 0.0;
};

// The time state for the data set loaded in `state`: observations at step 48; forecasts and
// the outlook at the remembered step (1 when none, at most the step count), or at the step of
// the clock in NAVIRO, SUPPLA and LITORA forecasts.
ChartTime SetUpChartTime(const AppState& state, int rememberedStep, const ClockReading& clock);

// The step kept for the next opening of the chart.
int RememberedStep(const ChartTime& time);

enum class StepMove { First, Previous, Next, Last };

// Moves to the step and shows its time. Returns whether the chart must be redrawn: when the
// step changed, and always for the first and the last step.
bool GoToStep(ChartTime& time, StepMove move);

// The entries of the time list, "dd/MM hh:mm" per step; observations list only the steps
// that hold data.
QStringList TimeListEntries(const ChartTime& time);

// Shows the time of a time-list entry and goes to the first step of that time, or to the last
// step when none has it. Returns false, with nothing changed, when the entry is no time.
bool ChooseTime(ChartTime& time, const QString& entry);

// The time of status panel 3 for the shown time.
QString TimeStatusText(const ChartTime& time, Language language, int noDataDays = kNoDataDays);

// Whether the data are old: today is one day or more after the date of the base-time text
// ("dd/MM/yy hh..."). A text without a date is not old.
bool CheckDataAge(const QString& baseTimeText, QDate today);

// The automatic run through all steps, driven by the window's 500 ms timer.
class AutomaticRun {
public:
    bool Running() const { return running_; }

    // Goes to step 1 with density 10 and returns true; the caller shows step 1 and starts the
    // timer. The station-name plot has no run: false, and nothing changes.
    bool Start(ChartTime& time, int& density, const QString& plotCode);

    // One tick: goes to the next step and returns true when it is to be shown; returns false
    // when the run has ended after the last step, with the density restored.
    bool Advance(ChartTime& time, int& density);

    // Ends the run early (the button clicked again), restoring the density.
    void Stop(int& density);

private:
    bool running_ = false;
    int savedDensity_ = 0;
};
