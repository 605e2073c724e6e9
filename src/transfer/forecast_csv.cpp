/*
 * Turns the loaded forecast list into quoted text tables and saves them in the data directory.
 * ExportForecastCsv selects the region through the settings, loads the data into the shared state,
 * then runs once over the points, giving each a header line followed by a line of step values.
 * Weather and currents collect in separate buffers, and writing starts only after the last point.
 * The line builders depend on their arguments alone, whereas the export changes both state and
 * settings.
 */
#include "transfer/forecast_csv.h"

#include "data/units.h"
#include "state/load_data_set.h"

#include <QDir>
#include <QSaveFile>

namespace {

QByteArray Field(const QString& text)
{
    return '"' + text.toUtf8() + "\",";
}

QByteArray Whole(double value)
{
    return Field(QString::number(RoundHalfEven(value)));
}

// The width of 5 pads short values with blanks but cuts nothing: 5.5 gives " 5.50", -10.5 gives
// "-10.50". The decimal sign is a point whatever the locale.
QString Fixed(double value)
{
    return QStringLiteral("%1").arg(value, 5, 'f', 2);
}

// QSaveFile gathers the bytes in a temporary file and replaces path only at commit, so a failed
// open or short write leaves an earlier export as it was.
bool Write(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace

QString DateSeparatorOf(const QLocale& locale)
{
    for (const QChar c : locale.dateFormat(QLocale::ShortFormat)) {
        if (!c.isLetter() && c != u'\'' && !c.isSpace())
            return c;
    }
    return QStringLiteral("/");
}

QByteArray ForecastCsvHeader(const TStation& point, const TimeSteps& steps,
                             const QString& dateSeparator)
{
    // Step slots count from 1. For 5 March, 06 hours and the separator "." the field becomes
    // "03.05 06".
    const QDateTime first = point.Time[1];
    const QString time = first.toString(QStringLiteral("MM")) + dateSeparator +
                         first.toString(QStringLiteral("dd hh"));
    return Field(Fixed(point.Lat)) + Field(Fixed(point.Lon)) + Field(time) +
           Field(QString::number(steps.hours)) + Field(QString::number(steps.count)) + "\r\n";
}

QByteArray ForecastCsvWeather(const TStation& point, int stepCount)
{
    QByteArray line;
    // A count above kSlotCount is cut to the slots there are; a count of 0 leaves just the line
    // end.
    for (int step = 1; step <= std::min(stepCount, kSlotCount); ++step) {
        line += Field(QString::number(point.CloudTotal[step])) + Whole(point.WindDir[step]) +
                Whole(point.WindSpeed[step]) + Whole(point.AirTemp[step]) +
                Whole(point.Pressure[step]);
    }
    return line + "\r\n";
}

QByteArray ForecastCsvCurrents(const TStation& point, int stepCount)
{
    QByteArray line;
    for (int step = 1; step <= std::min(stepCount, kSlotCount); ++step)
        line += Whole(point.CurrentDir[step]) + Field(QString::number(point.CurrentSpeed[step]));
    return line + "\r\n";
}

bool ExportForecastCsv(AppState& state, Settings& settings, const ExportChoice& choice,
                       MessageSink& messages, const QLocale& locale)
{
    state.ForecastMode = true;
    settings.PackageNumber = choice.regionNumber;
    const bool regionEdition =
        state.edition == Edition::VELIRA || state.edition == Edition::ZONARIS;
    // The exits below go through finish, so that VELIRA and ZONARIS get package number 1 back even
    // when loading or writing fails.
    auto finish = [&](bool written) {
        if (regionEdition)
            settings.PackageNumber = 1;
        return written;
    };
    if (choice.packageName.contains(QLatin1String("pdat")) ||
        choice.packageName.contains(QLatin1String("Karte")))
        return finish(false);
    if (!LoadDataSet(state, settings, messages))
        return finish(false);

    const QString separator = DateSeparatorOf(locale);
    QByteArray weather;
    QByteArray currents;
    const bool litora = state.edition == Edition::LITORA;
    for (int i = 0; i < state.ForecastList.Count(); ++i) {
        const TStation& point = *state.ForecastList.Get(i);
        const QByteArray header = ForecastCsvHeader(point, state.Steps, separator);
        if (!litora)
            currents += header + ForecastCsvCurrents(point, state.Steps.count);
        weather += header + ForecastCsvWeather(point, state.Steps.count);
    }
    const QDir data(settings.DataDir);
    if (litora) {
        // "dd/mm/yy hh" becomes ddmmyyhh.
        const QString t = state.ForecastTimeText;
        // "24/12/05 18" is cut at positions 0, 3, 6 and 9 and gives "24120518.csv".
        const QString name = t.mid(0, 2) + t.mid(3, 2) + t.mid(6, 2) + t.mid(9, 2);
        return finish(Write(data.filePath(name + QStringLiteral(".csv")), weather));
    }
    // The package name comes from the server's region list; it must not leave the folder.
    QString stem = choice.packageName;
    stem.replace(u'/', u'_').replace(u'\\', u'_');
    if (stem.isEmpty() || stem == QLatin1String(".") || stem == QLatin1String(".."))
        return finish(false);
    const bool written = Write(data.filePath(stem + QStringLiteral(".csw")), currents) &&
                         Write(data.filePath(stem + QStringLiteral(".csv")), weather);
    return finish(written);
}
