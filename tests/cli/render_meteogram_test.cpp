/*
 * Checks "render meteogram" of the built mareva-cli by running it on a temporary program
 * directory. The fixture writes a small forecast file there before each test, and the tests look
 * at the exit status, the error text and the picture. Status 1 stands for a request that is well
 * formed but finds no point or data, status 2 for wrong options.
 */
#include "data/weather_file_writer.h"
#include "support/image_probes.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The time of step 1; the name of the forecast file, 26121506, carries the same date and hour.
const QDateTime kBase(QDate(2026, 12, 15), QTime(6, 0), Qt::UTC);

// A program directory whose data directory holds a forecast of two points, 12 steps of 6
// hours, as the program finds it after an update.
class RenderMeteogram : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath("Daten"));
        std::vector<std::unique_ptr<TStation>> points;
        for (const char* name : {"Helgoland", "German Bight"}) {
            auto s = std::make_unique<TStation>();
            // The list is empty only on the first pass, so Helgoland becomes 10015 and German
            // Bight D0001.
            s->Id = points.empty() ? QStringLiteral("10015") : QStringLiteral("D0001");
            s->Name = QString::fromLatin1(name);
            s->Lat = 54.2;
            s->Lon = 7.9;
            for (int step = 1; step <= 12; ++step) {
                // Step 1 is the base time itself and step 12 lies 66 hours later, at 18 Dec 00
                // UTC.
                s->Time.Set(step, kBase.addSecs(qint64(step - 1) * 6 * 3600));
                s->WindDir.Set(step, 250);
                // Wind and pressure rise with the step, from 11 to 22 and from 1001 to 1012, while
                // direction and temperature stay level.
                s->WindSpeed.Set(step, 10 + step);
                s->AirTemp.Set(step, 6);
                s->Pressure.Set(step, 1000 + step);
            }
            points.push_back(std::move(s));
        }
        // These pointers only borrow the stations, so points must live until the file has been
        // encoded.
        std::vector<const TStation*> forecast{points[0].get(), points[1].get()};
        ASSERT_TRUE(WriteFileBytes(dir.filePath("Daten/26121506.vhn"),
                                   EncodeWeatherFile(forecast, 2, 6, 12)));
    }

    // The program directory is not added here, so each test has to pass --program-dir itself.
    int Render(const QStringList& args, QString* errors = nullptr)
    {
        QProcess process;
        process.start(QStringLiteral(MAREVA_PROGRAM_DIR "/mareva-cli"),
                      QStringList{"render", "meteogram"} + args);
        process.waitForFinished(60000);
        if (errors != nullptr)
            *errors = QString::fromUtf8(process.readAllStandardError());
        return process.exitCode();
    }

    QString Out() const { return dir.filePath("meteogram.png"); }

    QTemporaryDir dir;
};

}  // namespace

TEST_F(RenderMeteogram, DrawsTheNamedPointInThePictureSize)
{
    QString errors;
    // "helgo" is a lower-case beginning of Helgoland: part of a name is enough to find the point,
    // whatever its case.
    ASSERT_EQ(Render({"--program-dir", dir.path(), "--station", "helgo", "--size", "800x600",
                      "--out", Out()},
                     &errors),
              0)
        << errors.toStdString();
    const QImage image(Out());
    ASSERT_EQ(image.size(), QSize(800, 600));
    // The wind speed curve and the temperature curve are red, the pressure blue.
    EXPECT_GT(CountOf(image, kRed), 200);
    EXPECT_GT(CountOf(image, QColor(0, 0, 255)), 200);
}

TEST_F(RenderMeteogram, UnknownPointsAndMissingDataAreFailuresBadOptionsUsageErrors)
{
    QString errors;
    // The unknown name has to appear in the message, so that the user sees which station was not
    // found.
    EXPECT_EQ(Render({"--program-dir", dir.path(), "--station", "Dogger", "--out", Out()}, &errors),
              1);
    EXPECT_TRUE(errors.contains("Dogger")) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(Out()));

    // Observations were never written.
    EXPECT_EQ(Render({"--program-dir", dir.path(), "--station", "Helgoland", "--observations",
                      "--out", Out()}),
              1);

    // No station is named here, which is a usage error rather than a failed search.
    EXPECT_EQ(Render({"--program-dir", dir.path(), "--out", Out()}), 2);
    EXPECT_EQ(Render({"--program-dir", dir.path(), "--station", "Helgoland", "--size", "1x1",
                      "--out", Out()}),
              2);
    // The map command takes --step, but a meteogram covers the whole period and must refuse it.
    EXPECT_EQ(Render({"--program-dir", dir.path(), "--station", "Helgoland", "--step", "2", "--out",
                      Out()}),
              2);
    // Every run in this test names the same output path, so this also covers the runs since the
    // first check.
    EXPECT_FALSE(QFile::exists(Out()));
}
