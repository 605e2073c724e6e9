/*
 * Runs the demo command once into a temporary program directory and reads the result back as the
 * editions would. The fixture keeps the directory, the command's outcome and the sea mask in
 * static members, filled before its first case and shared by the others. The loading cases go
 * through one helper, which loads a data set in this process and holds its station records against
 * physical limits. The meteogram case also starts the program itself and examines the picture it
 * draws. The case for bad arguments stands outside the fixture and uses its own directory.
 */
#include "data/sea_mask.h"
#include "demo_products.h"
#include "settings/settings_file.h"
#include "state/data_file_names.h"
#include "state/load_data_set.h"
#include "support/image_probes.h"
#include "support/program_run.h"
#include "support/recording_messages.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

ProgramRun RunDemo(const QStringList& args)
{
    return RunCli(QStringList{"demo"} + args, 300000);
}

// True only if the file opened and took the whole text: write() gives -1 on an error, which never
// equals the size. The file closes on return.
bool WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// The same moment as the command's --time 26121512, read as year, month, day and hour in UTC. The
// two must change together, and with them the file names the cases expect.
const QDateTime kDataTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);

// One demo data set for all cases: a program directory with the mask, a MAREVA configuration
// that keeps its data in "Wetter" and a NAVIRO configuration with a customer login.
class DemoCommandTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        const QString maskPath = dir->filePath(SeaMask::kFileName);
        // The mask and both ini files must be in place before the command runs, since the cases
        // expect its output to follow them. A failed ASSERT returns from this function at once, so
        // the command does not run on half a setup.
        ASSERT_TRUE(QFile::copy(MAREVA_SOURCE_DIR "/resources/seamask.pbm", maskPath));
        ASSERT_TRUE(WriteText(dir->filePath("mareva.ini"), "[Allgemeines]\nDaten Pfad=Wetter\n"));
        ASSERT_TRUE(WriteText(dir->filePath("naviro.ini"), "[Server]\nLoginName=kundeab\n"));
        run = new ProgramRun(RunDemo({"--program-dir", dir->path(), "--time", "26121512"}));
        mask = new std::optional<SeaMask>(SeaMask::Load(maskPath));
    }
    static void TearDownTestSuite()
    {
        delete mask;
        delete run;
        delete dir;
    }

    // Builds by hand the settings that match the two ini files: MAREVA's data lie in Wetter, the
    // others' in Daten, and NAVIRO logs in as kundeab. Region, east or west part and package keep
    // their defaults until the caller sets them.
    Settings SettingsFor(Edition edition) const
    {
        Settings s;
        s.Language = "44";
        s.DataDir = dir->filePath(edition == Edition::MAREVA ? "Wetter" : "Daten") + u'/';
        s.LoginName = edition == Edition::NAVIRO ? QStringLiteral("kundeab") : QStringLiteral("x3");
        return s;
    }

    // Loads the data set the settings and modes choose and checks every record.
    void ExpectLoads(Edition edition, const Settings& settings, bool forecast, bool outlook)
    {
        SCOPED_TRACE(QStringLiteral("%1 %2%3 package %4 %5")
                         .arg(int(edition))
                         .arg(settings.RegionLetter, settings.EastWestPart)
                         .arg(settings.PackageNumber)
                         .arg(outlook    ? "outlook"
                              : forecast ? "forecast"
                                         : "observations")
                         .toStdString());
        AppState state;
        state.edition = edition;
        // Callers pass outlook only together with forecast: it differs in step and length but is
        // read from the same ForecastList.
        state.ForecastMode = forecast;
        state.OutlookMode = outlook;
        RecordingMessages messages;
        // ASSERT leaves only this helper, so after a failed load the calling case goes on with its
        // next combination.
        ASSERT_TRUE(LoadDataSet(state, settings, messages));
        EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join('\n').toStdString();

        const TobsList& list = forecast ? state.ForecastList : state.ObservationList;
        // Without a minimum, four stations here, an empty list would skip the loop below and pass.
        ASSERT_GT(list.Count(), 3);
        // Slots count from 1. Current observations stand in the last slot, kSlotCount, so the
        // range starts as that single slot; forecasts change it to 1 up to Steps.count.
        int firstSlot = kSlotCount, lastSlot = kSlotCount;
        if (forecast) {
            EXPECT_EQ(state.ForecastBaseTime, kDataTime);
            EXPECT_EQ(state.Steps.count, outlook ? 40 : 48);
            EXPECT_EQ(state.Steps.hours, outlook ? 6 : 3);
            firstSlot = 1;
            lastSlot = state.Steps.count;
        } else {
            EXPECT_EQ(state.ObservationTime, kDataTime);
            for (int slot = 1; slot <= kSlotCount; ++slot)  // LITORA's history, hour by hour
                EXPECT_EQ(state.ObservationAvailable[slot],
                          edition == Edition::LITORA || slot == kSlotCount);
        }
        for (int i = 0; i < list.Count(); ++i) {
            const TStation& s = *list.Get(i);
            SCOPED_TRACE(s.Id.ToString().toStdString() + " " + s.Name.toStdString());
            EXPECT_FALSE(s.Name.isEmpty());
            EXPECT_LE(s.Name.size(), 12);
            if (s.IsMarinePoint()) {
                EXPECT_TRUE(mask->value().IsSea(s.Lat, s.Lon));
            }
            // LITORA's observations carry history from slot 1 on, so they are checked from there;
            // for the other editions only the last slot is.
            const int from = edition == Edition::LITORA && !forecast ? 1 : firstSlot;
            for (int k = from; k <= lastSlot; ++k) {
                EXPECT_GT(s.WindDir[k], 0.0);
                EXPECT_LE(s.WindDir[k], 360.0);
                EXPECT_GE(s.WindSpeed[k], 0.0);
                EXPECT_LT(s.WindSpeed[k], 80.0);
                EXPECT_GT(s.Pressure[k], 950.0);
                EXPECT_LT(s.Pressure[k], 1050.0);
                EXPECT_GT(s.AirTemp[k], -35.0);
                EXPECT_LT(s.AirTemp[k], 45.0);
                // Air cannot have a dew point above its own temperature; the two are equal at
                // saturation.
                EXPECT_LE(s.DewPoint[k], s.AirTemp[k]);
                EXPECT_GE(s.CloudTotal[k], 0);
                EXPECT_LE(s.CloudTotal[k], 9);
                EXPECT_GE(s.Weather[k], 0);
                EXPECT_LE(s.Weather[k], 99);
                EXPECT_GE(s.Precip[k], 0);
                if (s.IsMarinePoint()) {
                    EXPECT_GE(s.WaveHeight[k], 0);
                    EXPECT_LT(s.WaveHeight[k], 150);
                    EXPECT_GT(s.SeaTemp[k], -2.0);
                    EXPECT_LT(s.SeaTemp[k], 32.0);
                } else {
                    // A land station must carry the missing mark, as a 0 would read as a calm sea.
                    EXPECT_EQ(s.WaveHeight[k], kMissingInt);
                }
            }
            if (forecast) {
                // Slot 1 is the base time itself, hence the minus one. A forecast's slot 48 lies
                // 47 * 3 = 141 hours on, at 21 December 09:00; an outlook's slot 40 lies 39 * 6 =
                // 234 hours on, at 25 December 06:00.
                EXPECT_EQ(s.Time[lastSlot],
                          kDataTime.addSecs(qint64(lastSlot - 1) * state.Steps.hours * 3600));
            }
        }
    }

    // Static because GoogleTest builds a new fixture object for each case, while one run of the
    // command must serve the whole suite.
    static QTemporaryDir* dir;
    static ProgramRun* run;
    static std::optional<SeaMask>* mask;
};

QTemporaryDir* DemoCommandTest::dir = nullptr;
ProgramRun* DemoCommandTest::run = nullptr;
std::optional<SeaMask>* DemoCommandTest::mask = nullptr;

}  // namespace

TEST_F(DemoCommandTest, WritesIntoEachEditionsDataDirectory)
{
    ASSERT_EQ(run->exitCode, 0) << run->errors.toStdString();
    ASSERT_TRUE(mask->has_value());
    // Present in Wetter and absent from Daten: together these show that the data path in
    // mareva.ini was followed.
    EXPECT_TRUE(QFile::exists(dir->filePath("Wetter/26121512.vhn")));
    EXPECT_FALSE(QFile::exists(dir->filePath("Daten/26121512.vhn")));
    EXPECT_TRUE(QFile::exists(dir->filePath("Daten/26121512.fab")));  // NAVIRO's login
    EXPECT_TRUE(QFile::exists(dir->filePath("Daten/26121512.fx3")));  // SUPPLA and EXPLORA
    EXPECT_TRUE(QFile::exists(dir->filePath("Daten/26121412.aok")));  // a day of history
    EXPECT_TRUE(run->out.contains(dir->filePath("Wetter/26121512.vhs")));
}

TEST_F(DemoCommandTest, AFirstRunOfSupplaFindsTheDemoFilesThroughTheInstallation)
{
    QFile installation(dir->filePath("Installation.ini"));
    ASSERT_TRUE(installation.open(QIODevice::ReadOnly));
    // Opened without text conversion, so line ends count too. The login ends in the x3 that the
    // extension fx3 carries below.
    EXPECT_EQ(installation.readAll(), "[Server]\nLoginName=demox3\n");
    Settings first;
    ApplyFirstRunDefaults(first, Edition::SUPPLA, dir->path() + u'/',
                          ReadInstallationDefaults(dir->path()));
    EXPECT_EQ(ForecastExtension(Edition::SUPPLA, first, false), "fx3");
}

TEST_F(DemoCommandTest, EveryEditionLoadsItsObservations)
{
    for (Edition edition : {Edition::MAREVA, Edition::NAVIRO, Edition::SUPPLA, Edition::LITORA,
                            Edition::VELIRA, Edition::ZONARIS, Edition::EXPLORA}) {
        Settings settings = SettingsFor(edition);
        for (const char* region : {"n", "s"}) {
            settings.RegionLetter = region;
            ExpectLoads(edition, settings, false, false);
        }
    }
}

TEST_F(DemoCommandTest, EveryEditionLoadsItsForecastsAndOutlooks)
{
    for (Edition edition :
         {Edition::MAREVA, Edition::NAVIRO, Edition::SUPPLA, Edition::LITORA, Edition::EXPLORA}) {
        Settings settings = SettingsFor(edition);
        for (const char* region : {"n", "s"}) {
            // Southern forecasts are loaded for MAREVA alone. Skipping before the assignment
            // leaves RegionLetter at "n" for the other editions, which LITORA's outlook below then
            // uses.
            if (edition != Edition::MAREVA && *region == 's')
                continue;
            settings.RegionLetter = region;
            for (const char* eastWest : {"", "e", "w"}) {
                settings.EastWestPart = eastWest;
                ExpectLoads(edition, settings, true, false);
                if (edition != Edition::MAREVA && edition != Edition::LITORA)
                    ExpectLoads(edition, settings, true, true);
            }
        }
        if (edition == Edition::LITORA) {
            // The loops above leave "w" in EastWestPart. LITORA's outlook is loaded once, without
            // an east or west part.
            settings.EastWestPart.clear();
            ExpectLoads(edition, settings, true, true);
        }
    }
    for (Edition edition : {Edition::VELIRA, Edition::ZONARIS}) {
        Settings settings = SettingsFor(edition);
        for (int package : kDemoPackages) {
            settings.PackageNumber = package;
            ExpectLoads(edition, settings, true, false);
            ExpectLoads(edition, settings, true, true);
        }
    }
}

TEST_F(DemoCommandTest, EveryEditionHasChartsAndPicturesInEachDataDirectory)
{
    for (const char* data : {"Wetter", "Daten"})
        for (const char* name : {"nk00.png", "nk04.png", "nk08.jpg", "nk12.pdf", "Eiskarte.png",
                                 "nk_Seegang.pdf", "akt.jpg", "26121512.jpg"})
            EXPECT_TRUE(QFile::exists(dir->filePath(QStringLiteral("%1/%2").arg(data, name))))
                << data << "/" << name;
}

TEST_F(DemoCommandTest, EveryEditionDrawsTheMeteogramOfItsFirstSeaPoint)
{
    for (Edition edition : {Edition::MAREVA, Edition::NAVIRO, Edition::SUPPLA, Edition::LITORA,
                            Edition::VELIRA, Edition::ZONARIS, Edition::EXPLORA}) {
        SCOPED_TRACE(EditionName(edition).toStdString());
        AppState state;
        state.edition = edition;
        state.ForecastMode = true;
        RecordingMessages messages;
        Settings settings = SettingsFor(edition);
        settings.PackageNumber = 1;  // the package of a first run, which the command takes
        ASSERT_TRUE(LoadDataSet(state, settings, messages));
        const TStation* point = nullptr;
        // Loading in this process serves to find a station name to hand to the program. The record
        // belongs to this state's list, so state has to live until the name has been passed on.
        for (int i = 0; i < state.ForecastList.Count() && point == nullptr; ++i)
            if (state.ForecastList.Get(i)->IsMarinePoint())
                point = state.ForecastList.Get(i);
        ASSERT_NE(point, nullptr);

        const QString out = dir->filePath("meteogram.png");
        // The editions share one output name, so the previous picture must go first; otherwise a
        // run that wrote nothing could pass on the old one.
        QFile::remove(out);
        QProcess process;
        process.start(QStringLiteral(MAREVA_PROGRAM_DIR "/mareva-cli"),
                      {"render", "meteogram", "--program-dir", dir->path(), "--edition",
                       EditionName(edition), "--station", point->Name, "--out", out});
        ASSERT_TRUE(process.waitForFinished(60000));
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        const QImage picture(out);
        // A missing or unreadable picture loads as a null image of size 0 by 0 and fails here,
        // before pixels are counted.
        ASSERT_EQ(picture.size(), QSize(1024, 768));
        // The curves of wind (red), dew point (green) and pressure (blue) are all there.
        for (const QColor& colour : {QColor(255, 0, 0), QColor(0, 128, 0), QColor(0, 0, 255)})
            EXPECT_GT(CountOf(picture, colour), 500) << colour.name().toStdString();
    }
}

TEST(DemoCommand, RefusesBadArguments)
{
    QTemporaryDir dir;
    // Of the times, 261215 lacks the hour and 26121524 has hour 24, one past the last. The other
    // entries leave out an option, name an unknown one or give no value.
    const QStringList bad[] = {
        {},
        {"--time", "26121512"},
        {"--program-dir", dir.path(), "--time", "26131512"},  // month 13
        {"--program-dir", dir.path(), "--time", "261215"},
        {"--program-dir", dir.path(), "--time", "26121524"},
        {"--program-dir", dir.path(), "--colour", "red"},
        {"--program-dir"},
    };
    for (const QStringList& args : bad) {
        const ProgramRun run = RunDemo(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.errors.contains("Usage")) << run.errors.toStdString();
    }
    // A refusal has to come before the first write: several of these calls name a usable
    // directory, yet it must stay empty.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}
