/*
 * Runs "render table" of the built mareva-cli and compares the text it prints, line by line, with
 * a forecast of known values. The fixture writes the same weather for a land station and a sea
 * point into a temporary program directory, so a value in the table can be worked out from its
 * step number. Line positions count from 0, and the fixed number of heading lines leads to the row
 * of a given step.
 */
#include "data/weather_file_writer.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

const QDateTime kBase(QDate(2026, 12, 15), QTime(6, 0), Qt::UTC);

// A program directory whose data directory holds a forecast of a land station and a sea point,
// 12 steps of 6 hours, as the program finds it after an update.
class RenderTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath("Daten"));
        std::vector<std::unique_ptr<TStation>> points;
        for (const char* name : {"Helgoland", "German Bight"}) {
            auto s = std::make_unique<TStation>();
            // Only the first point, Helgoland, is made while the list is still empty and gets the
            // number 10015; the sea point gets D0001.
            s->Id = points.empty() ? QStringLiteral("10015") : QStringLiteral("D0001");
            s->Name = QString::fromLatin1(name);
            s->Lat = 54.2;
            s->Lon = 7.9;
            for (int step = 1; step <= 12; ++step) {
                // Twelve steps of 6 hours run from 15 Dec 06 UTC to 18 Dec 00 UTC.
                s->Time.Set(step, kBase.addSecs(qint64(step - 1) * 6 * 3600));
                s->WindDir.Set(step, 250);
                s->WindSpeed.Set(step, 10 + step);
                s->AirTemp.Set(step, 6);
                s->SeaTemp.Set(step, 8);
                s->Pressure.Set(step, 1000 + step);
                s->CloudTotal.Set(step, 4);
                // Wave height is held in tenths of a metre: 10 is printed as 1.0.
                s->WindSeaHeight.Set(step, 10);
                s->WindSeaDir.Set(step, 250);
                s->WindSeaPeriod.Set(step, 4);
            }
            points.push_back(std::move(s));
        }
        std::vector<const TStation*> forecast{points[0].get(), points[1].get()};
        ASSERT_TRUE(WriteFileBytes(dir.filePath("Daten/26121506.vhn"),
                                   EncodeWeatherFile(forecast, 2, 6, 12)));
    }

    // Splitting at line ends keeps an empty entry after the last one, which the expected line
    // counts include as the final + 1.
    int Render(const QStringList& args, QStringList* lines, QString* errors = nullptr)
    {
        QProcess process;
        process.start(QStringLiteral(MAREVA_PROGRAM_DIR "/mareva-cli"),
                      QStringList{"render", "table", "--program-dir", dir.path()} + args);
        process.waitForFinished(60000);
        *lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
        if (errors != nullptr)
            *errors = QString::fromUtf8(process.readAllStandardError());
        return process.exitCode();
    }

    QTemporaryDir dir;
};

}  // namespace

TEST_F(RenderTable, PrintsTheTableOfTheNamedPoint)
{
    QStringList lines;
    QString errors;
    // "bight" matches the second word of German Bight, so a name is found by a part from its
    // middle and without regard to case.
    ASSERT_EQ(Render({"--station", "bight"}, &lines, &errors), 0) << errors.toStdString();
    // Title, blank, station, two blanks, two headers, 12 steps, the sea-state table's five
    // heading lines and 12 steps, and the empty text after the last line's end.
    ASSERT_EQ(lines.size(), 7 + 12 + 5 + 12 + 1);
    // Index 2 is the station line, after the title and a blank line.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("German Bight  ")));
    // The default language is German; no weather leaves its column blank.
    EXPECT_EQ(lines[7], QStringLiteral("Di/15 06 UTC W-SW   11    6   8      1001      wolkig") +
                            QString(12, u' '));
    // Index 24 is 7 + 12 + 5, the first step of the sea-state table. Direction 250 prints as W-SW,
    // and the dashes stand for the swell, which the fixture never sets.
    EXPECT_EQ(lines[24], QStringLiteral("Di/15 06 UTC W-SW  1.0     4 ------ ---- -----"));
}

TEST_F(RenderTable, LandStationHasNoSeaState)
{
    QStringList lines;
    ASSERT_EQ(Render({"--station", "helgo"}, &lines), 0);
    // The sea-state table with its 17 lines is left out altogether, although the station was given
    // wave values.
    ASSERT_EQ(lines.size(), 7 + 12 + 1);
    // Index 18 is 7 + 11, the row of step 12: wind 10 + 12 = 22 and pressure 1000 + 12 = 1012. The
    // column of the sea temperature stays blank, though 8 was stored.
    EXPECT_EQ(lines[18], QStringLiteral("Fr/18 00 UTC W-SW   22    6          1012      wolkig") +
                             QString(12, u' '));
}

TEST_F(RenderTable, UnknownStationIsAFailure)
{
    QStringList lines;
    QString errors;
    // A well-formed request for a station that does not exist ends with 1.
    EXPECT_EQ(Render({"--station", "Fehmarn"}, &lines, &errors), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("no station named Fehmarn")));
}
