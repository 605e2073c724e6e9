/*
 * Exercises LoadDataSet() on weather files written into a temporary directory: which file it
 * picks, what it puts into AppState, which warnings it gives and what stays in place when reading
 * fails. Settings and AppState select the edition, region and language, while the file names carry
 * the time and the kind of data. A result of true means that there is data to show, even from a
 * file that breaks off, which DataSetInterrupted then tells; after false the list held before is
 * still there. Several tests call LoadDataSet() repeatedly on the same state, so what one call
 * leaves behind matters to the next.
 */
#include "state/load_data_set.h"
#include "data/weather_file_writer.h"
#include "sample_stations.h"
#include "state/data_file_names.h"
#include "support/recording_messages.h"

#include <QDir>
#include <QTemporaryDir>

#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so a test starts with an empty directory, a fresh
// state and no messages. Within one test they carry over from one LoadDataSet() call to the next.
class LoadDataSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings.DataDir = dir.path() + "/";
        settings.Language = "44";
        // For the default edition the last letter of a file name has to match this one: with n,
        // 03122406.aon is taken and the newer 03122412.aos is passed over.
        settings.RegionLetter = "n";
    }

    // Writes a forecast file whose stations are spread over the given latitudes and longitudes.
    void WriteForecast(const QString& name, std::vector<std::pair<double, double>> positions,
                       int steps = 12)
    {
        // Owns the stations while the encoder reads them through the plain pointers. When the
        // vector grows it moves the unique_ptrs and not the stations, so pointers taken earlier
        // stay valid.
        std::vector<std::unique_ptr<TStation>> stations;
        std::vector<const TStation*> pointers;
        // The sample stations get the time from the file name, so content and name agree: 24120306
        // is 3 December 2024, 06 UTC.
        const QDateTime first = DataFileTime(name);
        for (size_t i = 0; i < positions.size(); ++i) {
            stations.push_back(MakeSampleStation(int(i) + 1, steps, first, 6));
            stations.back()->Lat = positions[i].first;
            stations.back()->Lon = positions[i].second;
            pointers.push_back(stations.back().get());
        }
        ASSERT_TRUE(WriteFileBytes(dir.filePath(name), EncodeWeatherFile(pointers, 2, 6, steps)));
    }

    // Station numbers run upwards from firstNumber, and the sample values are built from the
    // number. Files written with different first numbers therefore let a test tell which file a
    // value came from.
    void WriteObservation(const QString& name, int stations, int stepHours, int firstNumber = 1)
    {
        std::vector<std::unique_ptr<TStation>> records;
        std::vector<const TStation*> pointers;
        for (int i = 0; i < stations; ++i) {
            records.push_back(
                MakeSampleStation(firstNumber + i, kSlotCount, DataFileTime(name), 0));
            pointers.push_back(records.back().get());
        }
        ASSERT_TRUE(
            WriteFileBytes(dir.filePath(name), EncodeWeatherFile(pointers, 1, stepHours, 1, true)));
    }

    QTemporaryDir dir;
    Settings settings;
    AppState state;
    RecordingMessages messages;
};

}  // namespace

TEST_F(LoadDataSetTest, ObservationsOfTheNewestFileWithTheirHeading)
{
    // The station counts 2, 3 and 4 tell which file was read. Of the two files of region n the
    // later one wins; the .aos file is newer still but belongs to region s.
    WriteObservation("03122400.aon", 2, 6);
    WriteObservation("03122406.aon", 3, 6);
    WriteObservation("03122412.aos", 4, 6);
    ASSERT_TRUE(LoadDataSet(state, settings, messages));
    EXPECT_TRUE(messages.warnings.isEmpty());
    EXPECT_EQ(state.ObservationList.Count(), 3);
    EXPECT_EQ(state.ObservationTime, QDateTime(QDate(2003, 12, 24), QTime(6, 0), Qt::UTC));
    EXPECT_EQ(state.ObservationTimeText, "24/12/03 06");
    EXPECT_EQ(state.ObservationHeading, "KLD  M  A R E V A  observations:  24/12/03 06 UTC");
    EXPECT_EQ(state.Steps.count, kSlotCount);
    EXPECT_TRUE(state.ObservationAvailable[kSlotCount]);
    // The older 00 UTC file in the directory does not make slot 47 available; earlier files are
    // read into earlier slots for LITORA, as the last test shows.
    EXPECT_FALSE(state.ObservationAvailable[47]);

    // The second call works on the state that the first one filled: 4 stations and not 7 show that
    // the list is replaced and not extended.
    settings.Language = "49";
    state.edition = Edition::SUPPLA;
    settings.RegionLetter = "s";
    ASSERT_TRUE(LoadDataSet(state, settings, messages));
    EXPECT_EQ(state.ObservationList.Count(), 4);
    EXPECT_EQ(state.ObservationHeading, "KLD Aktuelle Meldungen vom: 24/12/03 12 UTC");
}

TEST_F(LoadDataSetTest, MissingObservationsFailAndKeepTheList)
{
    // This station plays the data set on display, which a failed load must leave alone.
    state.ObservationList.Add(std::make_unique<TStation>());
    settings.Language = "49";
    EXPECT_FALSE(LoadDataSet(state, settings, messages));
    // The text is compared as a whole, including the capital K and the blank at the end, so
    // rewording it in the program means changing it here too.
    EXPECT_EQ(messages.warnings,
              QStringList{"AKtuelle Meldungen nicht gefunden, Datendownload starten. "});
    EXPECT_EQ(state.ObservationList.Count(), 1);
}

TEST_F(LoadDataSetTest, ForecastSetsExtentBaseTimeAndHeading)
{
    WriteForecast("24120306.vhn", {{54.0, 8.0}, {56.0, 3.0}, {55.0, 13.0}});
    state.ForecastMode = true;
    ASSERT_TRUE(LoadDataSet(state, settings, messages));
    EXPECT_TRUE(messages.warnings.isEmpty());
    EXPECT_EQ(state.StationCount, 3);
    EXPECT_EQ(state.Steps.count, 12);
    EXPECT_EQ(state.Steps.hours, 6);
    EXPECT_EQ(state.ForecastHeading, "KLD  M A R E V A  forecast of: 03/12/24 06 UTC");
    EXPECT_EQ(state.ForecastTimeText, "03/12/24 06:00:00");
    EXPECT_EQ(state.ForecastBaseTime, QDateTime(QDate(2024, 12, 3), QTime(6, 0), Qt::UTC));
    // The extent is the range of the stations, widened on each side by 0.3 degrees of latitude and
    // 1.5 of longitude: latitudes 54 to 56 become 53.7 to 56.3, longitudes 3 to 13 become 1.5 to
    // 14.5.
    EXPECT_DOUBLE_EQ(state.ForecastExtent.latMin, 54.0 - 0.3);
    EXPECT_DOUBLE_EQ(state.ForecastExtent.latMax, 56.0 + 0.3);
    EXPECT_DOUBLE_EQ(state.ForecastExtent.lonMin, 3.0 - 1.5);
    EXPECT_DOUBLE_EQ(state.ForecastExtent.lonMax, 13.0 + 1.5);
}

TEST_F(LoadDataSetTest, OutlookKeepsTheForecastExtent)
{
    state.edition = Edition::LITORA;
    WriteForecast("24120300.vha", {{50.0, 0.0}, {60.0, 10.0}}, 20);
    state.ForecastMode = true;
    state.OutlookMode = true;
    // These values cannot come from the stations written above: computed from latitudes 50 and 60
    // with the usual margin, latMax would be 60.3 and not 2.
    state.ForecastExtent = {1, 2, 3, 4};
    ASSERT_TRUE(LoadDataSet(state, settings, messages));
    EXPECT_EQ(state.ForecastExtent.latMax, 2);
    EXPECT_EQ(state.ForecastHeading, "KLD  L I T O R A  outlook: 03/12/24 00 UTC");
    // The step count follows the file, which was written with 20 steps instead of the helper's
    // default of 12.
    EXPECT_EQ(state.Steps.count, 20);
}

TEST_F(LoadDataSetTest, ForecastNotFoundMessagesByEditionAndPart)
{
    // The directory stays empty, so each load fails and just the wording differs. MAREVA and
    // NAVIRO name the part, LITORA with an empty part leaves it out, and VELIRA names Paketname
    // even though a part is set.
    const struct {
        Edition edition;
        const char* eastWest;
        const char* message;
    } cases[] = {
        {Edition::MAREVA, "w",
         "Forecasts for a west part not available! Check <Selection of data region> and  start "
         "update!"},
        {Edition::NAVIRO, "e",
         "Forecasts for a east part not available! Check <Selection of data region> and  start "
         "update!"},
        {Edition::LITORA, "",
         "Forecasts not available! Check <Selection of data region> and  start update!"},
        {Edition::VELIRA, "w",
         "<Kieler Bucht> not available! Check <Selection of data region> and  start update!"},
    };
    state.ForecastMode = true;
    settings.Paketname = "Kieler Bucht";
    for (const auto& c : cases) {
        state.edition = c.edition;
        settings.EastWestPart = c.eastWest;
        // The messages collect over all calls; without this the second case would find two
        // warnings.
        messages.warnings.clear();
        EXPECT_FALSE(LoadDataSet(state, settings, messages));
        EXPECT_EQ(messages.warnings, QStringList{c.message});
    }
}

TEST_F(LoadDataSetTest, TruncatedForecastWarnsAndKeepsWhatWasRead)
{
    WriteForecast("24120306.vhn", {{54.0, 8.0}, {56.0, 3.0}});
    QFile file(dir.filePath("24120306.vhn"));
    // With the last 100 bytes gone both stations are still listed, so the file is shown with a
    // warning. It is a file yielding no stations at all that is passed over for an older one, as
    // in the next test.
    ASSERT_TRUE(file.resize(file.size() - 100));
    state.ForecastMode = true;
    EXPECT_TRUE(LoadDataSet(state, settings, messages));
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(messages.warnings[0].startsWith("Error reading " + dir.filePath("24120306.vhn")));
    EXPECT_EQ(state.ForecastList.Count(), 2);
    // Told in the language the program shows.
    settings.Language = "49";
    messages.warnings.clear();
    EXPECT_TRUE(LoadDataSet(state, settings, messages));
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_TRUE(
        messages.warnings[0].startsWith("Fehler beim Lesen von " + dir.filePath("24120306.vhn")))
        << messages.warnings[0].toStdString();
    // An extent of the points read before the break is no extent of the forecast.
    EXPECT_EQ(state.ForecastExtent.latMax, 0.0);
    // Set although LoadDataSet() returned true, so the result alone does not tell a whole data set
    // from one that breaks off. The latMax of 0.0 above is the untouched starting value; the two
    // stations would have given 56.3.
    EXPECT_TRUE(state.DataSetInterrupted);
}

TEST_F(LoadDataSetTest, ANewestFileWithoutStationsDoesNotHideTheGoodOlderOne)
{
    WriteForecast("24120300.vhn", {{54.0, 8.0}, {56.0, 3.0}});
    // Two kinds of damage are tried: a file of no bytes, and 30 bytes that yield no station. Each
    // round overwrites both newer files, so two files in a row have to be passed over.
    for (const QByteArray& damaged : {QByteArray(), QByteArray(30, 'x')}) {
        for (const char* newer : {"24120306.vhn", "24120312.vhn"})
            ASSERT_TRUE(WriteFileBytes(dir.filePath(newer), damaged));
        state.ForecastMode = true;
        messages.warnings.clear();
        EXPECT_TRUE(LoadDataSet(state, settings, messages));
        EXPECT_EQ(state.ForecastList.Count(), 2);
        // The time shown belongs to the file that was read and not to the newest name: 03/12/24
        // 00:00:00.
        EXPECT_EQ(state.ForecastTimeText, DataFileTimeText("24120300.vhn") + ":00:00");
        // Once: what was wrong with each newer file and which one is shown.
        ASSERT_EQ(messages.warnings.size(), 1);
        const QString& warning = messages.warnings[0];
        EXPECT_TRUE(warning.contains(dir.filePath("24120312.vhn"))) << warning.toStdString();
        EXPECT_TRUE(warning.contains(dir.filePath("24120306.vhn"))) << warning.toStdString();
        EXPECT_TRUE(warning.endsWith("Shown instead: the older file 24120300.vhn"))
            << warning.toStdString();
        // The older file was read to its end, so the data set counts as whole in spite of the
        // warning.
        EXPECT_FALSE(state.DataSetInterrupted);
    }
}

// A run chosen in the data menu is shown instead of the newest while it can be read; one that
// cannot be read is no longer chosen and gives way to the newest good file.
TEST_F(LoadDataSetTest, AChosenRunIsShownWhileItCanBeRead)
{
    struct File {
        const char* name;
        bool good;
    };
    // A choice is dropped just where the chosen file is damaged. One from the other region is
    // passed over for this load but stays chosen, and an empty choice means the newest good file.
    const struct {
        const char* what;
        std::vector<File> files;
        const char* chosen;
        const char* shown;
        bool stillChosen;
    } cases[] = {
        {"an older run",
         {{"24120300.vhn", true}, {"24120312.vhn", true}},
         "24120300.vhn",
         "24120300.vhn",
         true},
        {"none", {{"24120300.vhn", true}, {"24120312.vhn", true}}, "", "24120312.vhn", true},
        {"a run of the other region",
         {{"24120300.vhn", true}, {"24120312.vhn", true}},
         "24120300.vhs",
         "24120312.vhn",
         true},
        {"a damaged run",
         {{"24120300.vhn", true}, {"24120306.vhn", false}, {"24120312.vhn", true}},
         "24120306.vhn",
         "24120312.vhn",
         false},
        {"a damaged run and a damaged newest",
         {{"24120300.vhn", true}, {"24120306.vhn", false}, {"24120312.vhn", false}},
         "24120306.vhn",
         "24120300.vhn",
         false},
    };
    state.ForecastMode = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one directory, so the files of the case before have to go; a newer run
        // left over could be picked in place of the expected one.
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files))
            ASSERT_TRUE(QFile::remove(dir.filePath(name)));
        for (const File& file : c.files) {
            if (file.good)
                WriteForecast(file.name, {{54.0, 8.0}, {56.0, 3.0}});
            else
                ASSERT_TRUE(WriteFileBytes(dir.filePath(file.name), QByteArray(30, 'x')));
        }
        state.ChosenForecastRun = c.chosen;
        messages.warnings.clear();
        ASSERT_TRUE(LoadDataSet(state, settings, messages));
        EXPECT_EQ(state.ForecastFileName, c.shown);
        EXPECT_EQ(state.ForecastBaseTime, DataFileTime(c.shown));
        EXPECT_EQ(state.ChosenForecastRun, c.stillChosen ? QString(c.chosen) : QString());
        EXPECT_FALSE(state.DataSetInterrupted);
        // A damaged choice is named; nothing is said of a choice that is not of this product.
        const QString said = messages.warnings.join(u'\n');
        // With an empty choice this path is the directory itself, so that case also checks that no
        // warning names a file in it.
        EXPECT_EQ(said.contains(dir.filePath(c.chosen)), !c.stillChosen) << said.toStdString();
    }
}

TEST_F(LoadDataSetTest, WithoutAnyGoodFileTheDataSetShownStaysAsItWas)
{
    WriteForecast("24120300.vhn", {{54.0, 8.0}, {56.0, 3.0}});
    state.ForecastMode = true;
    ASSERT_TRUE(LoadDataSet(state, settings, messages));
    // The address is kept to show further down that the very same record is still held. A list
    // that was cleared and filled again could have the same count.
    const TStation* shown = state.ForecastList.Get(0);

    ASSERT_TRUE(WriteFileBytes(dir.filePath("24120300.vhn"), QByteArray()));
    messages.warnings.clear();
    EXPECT_FALSE(LoadDataSet(state, settings, messages));
    // The chart may still draw the records it holds.
    ASSERT_EQ(state.ForecastList.Count(), 2);
    EXPECT_EQ(state.ForecastList.Get(0), shown);
    ASSERT_EQ(messages.warnings.size(), 2);
    EXPECT_TRUE(messages.warnings[0].contains("position: 0 of  0"));
    // The flag tells how the last load went, not whether the records still held are whole: these
    // come from the first load, which succeeded.
    EXPECT_TRUE(state.DataSetInterrupted);
}

TEST_F(LoadDataSetTest, LitoraReadsEarlierObservationsStepByStep)
{
    state.edition = Edition::LITORA;
    // One slot is 3 hours, counted back from slot 48 for the newest file: slot = 48 - hours / 3.
    // So 141 hours gives 48 - 47 = 1, while 144 hours would give 0, just below the range.
    WriteObservation("24120312.aok", 2, 3, 1);
    // 3, 6 and 141 hours earlier are read into slots 47, 46 and 1; 144 hours is too far.
    WriteObservation("24120309.aok", 2, 3, 50);
    WriteObservation("24120306.aok", 2, 3, 60);
    WriteObservation("24112715.aok", 2, 3, 70);
    WriteObservation("24112712.aok", 2, 3, 80);
    ASSERT_TRUE(LoadDataSet(state, settings, messages));
    EXPECT_TRUE(messages.warnings.isEmpty());
    // This is the second station of the newest file, number 2. The expected 51, 61 and 71 are the
    // numbers of the second stations in the earlier files, so stations are joined by their
    // position and not by their number.
    const TStation& s = *state.ObservationList.Get(1);
    EXPECT_EQ(s.Visibility[kSlotCount], 2 * 100 + 48 + 1);  // sample values: number*100+slot+1
    EXPECT_EQ(s.Visibility[47], 51 * 100 + 48 + 1);
    EXPECT_EQ(s.Visibility[46], 61 * 100 + 48 + 1);
    EXPECT_EQ(s.Visibility[1], 71 * 100 + 48 + 1);
    for (int slot : {1, 46, 47, 48})
        EXPECT_TRUE(state.ObservationAvailable[slot]) << slot;
    for (int slot : {2, 30, 45})
        EXPECT_FALSE(state.ObservationAvailable[slot]) << slot;
    // A slot for which there was no file holds kMissingInt, so a reader has to check for that
    // value or ask ObservationAvailable first.
    EXPECT_EQ(s.Visibility[45], kMissingInt);
    EXPECT_EQ(state.Steps.count, kSlotCount);
    EXPECT_EQ(state.ObservationHeading, "KLD  L I T O R A  observations: 03/12/24 12 UTC");
}
