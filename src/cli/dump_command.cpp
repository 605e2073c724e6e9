/*
 * Reads one data file into a station list and prints it as CSV, one row for each filled time slot
 * of a station. The command hands the file to ReadWeatherFile, prints whatever rows the list then
 * holds, and only afterwards reports the reader's message and turns its status into the exit
 * status. Header and rows both walk SeriesFields(), which keeps names and values in the same
 * columns.
 */
#include "cli/command_line.h"
#include "cli/commands.h"

#include "data/station_fields.h"
#include "data/weather_file.h"

#include <QTextStream>

#include <cstdio>

namespace {

// Reals with up to six decimals, without trailing zeros: -99, 54.5, 1013.25.
QString RealText(double value)
{
    // Fixed notation always writes the point, and the point stops the trimming: 100 becomes
    // 100.000000, then "100." and then 100, so its own zeros stay.
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    // A tiny negative value such as -0.0000001 is rounded to -0.000000 and trimmed to -0.
    return text == u"-0" ? QStringLiteral("0") : text;
}

QString CsvField(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n'))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer pair is added, so A"B,C becomes "A""B,C".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

void PrintCsv(const TobsList& list, QTextStream& out)
{
    out << "Id,Name,Lat,Lon,Slot,Time";
    for (const SeriesField& field : SeriesFields())
        out << ',' << field.name;
    out << '\n';
    for (int i = 0; i < list.Count(); ++i) {
        const TStation& s = *list.Get(i);
        // Slots count from 1 up to and including kSlotCount.
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            if (!s.Time[slot].isValid())
                continue;  // a slot the file did not fill
            out << CsvField(s.Id.ToString()) << ',' << CsvField(s.Name) << ',' << RealText(s.Lat)
                << ',' << RealText(s.Lon) << ',' << slot << ','
                << s.Time[slot].toString(QStringLiteral("yyyy-MM-ddTHH:mm"));
            for (const SeriesField& field : SeriesFields())
                out << ',' << RealText(SeriesValue(s, field, slot));
            out << '\n';
        }
    }
}

}  // namespace

int RunDumpCommand(const QByteArrayList& args)
{
    CommandLine line({
        .name = QStringLiteral("dump"),
        .usage = QStringLiteral("Usage: mareva-cli dump FILE [--observation]\n"),
        .about = QStringLiteral("Prints the records of a data file as CSV.\n"
                                "Exit status: 0 read to its end, 2 bad options or a file missing,\n"
                                "unreadable or cut short (the rows read before the cut are "
                                "printed).\n"),
        .options = {{QStringLiteral("observation"),
                     {},
                     QStringLiteral("read the newest observations into slot 48")}},
        .maxArguments = 1,
        .argumentsArePaths = true,
    });
    if (!line.Parse(args))
        return line.ExitStatus();
    if (line.Arguments().isEmpty())
        return line.Refuse(QStringLiteral("FILE is needed"));
    const QString file = line.Arguments().first();
    const bool observation = line.IsSet(QStringLiteral("observation"));
    TobsList list;
    TimeSteps steps;
    const WeatherFileRead read = ReadWeatherFile(list, file, kSlotCount, !observation, steps);
    QTextStream out(stdout);
    PrintCsv(list, out);
    // The stream has a buffer of its own; flushing it here puts the rows out before the message.
    out.flush();
    if (!read.message.isEmpty())
        std::fprintf(stderr, "%s\n", read.message.toLocal8Bit().constData());
    return read.status == ReadStatus::Complete ? 0 : 2;
}
