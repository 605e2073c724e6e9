/*
 * These tests check how a weather sequence is put together: which charts are chosen and present,
 * whether there is anything to run, and which fades make up one round. SequenceCharts turns
 * settings and directory into a list of charts, and SequenceRound joins that list with the
 * generated pictures into transitions, each with two pictures, their captions and a time. The last
 * tests cover the marker of new data and the removal of old pictures. The files hold a single
 * byte, since only their names count here.
 */
#include "viewers/weather_sequence.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

class WeatherSequenceTest : public ::testing::Test {
protected:
    void Touch(const QString& name)
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    Settings settings;
};

std::vector<QString> Names(const std::vector<SequenceChart>& charts)
{
    // Name and title are joined so that one comparison covers the file found, its caption and the
    // order.
    std::vector<QString> names;
    for (const SequenceChart& chart : charts)
        names.push_back(QFileInfo(chart.file).fileName() + u'|' + chart.title);
    return names;
}

TEST_F(WeatherSequenceTest, ChartsAreTheChosenOnesThatExistInTheirFixedOrder)
{
    for (const char* name : {"akt.jpg", "NK04.BMP", "nk00.bmp", "nk12.bmp"})
        Touch(QString::fromLatin1(name));
    // The settings are switched on in another order than the one expected, so the order must come
    // from the function. nk12.bmp exists but was not chosen, and stays out as well.
    settings.Satbild = true;
    settings.Std48 = true;  // nk08.bmp is missing: left out without a word
    settings.Std24 = true;
    settings.Analyse = true;
    EXPECT_EQ(Names(SequenceCharts(settings, dir.path())),
              (std::vector<QString>{"nk00.bmp|Analyse", "NK04.BMP|24 Std Vorhersage",
                                    "akt.jpg|Satellitenbild"}));
}

TEST_F(WeatherSequenceTest, AChartDeliveredInAnotherPictureFormatIsShownBitmapsFirst)
{
    // nk04 comes as a bitmap and as a PNG, nk08 only as JPEG, nk12 only as a PDF page, which
    // the fade cannot show.
    for (const char* name : {"nk04.png", "nk04.bmp", "nk08.jpg", "nk12.pdf"})
        Touch(QString::fromLatin1(name));
    // All three charts are chosen. The PNG of nk04 is written before the bitmap, yet the bitmap
    // wins; nk12 drops out as if it were missing.
    settings.Std24 = true;
    settings.Std48 = true;
    settings.Std72 = true;
    EXPECT_EQ(Names(SequenceCharts(settings, dir.path())),
              (std::vector<QString>{"nk04.bmp|24 Std Vorhersage", "nk08.jpg|48 Std Vorhersage"}));
}

TEST_F(WeatherSequenceTest, RunsWhenAChartStationsOrFieldPicturesAreChosen)
{
    struct Case {
        const char* what;
        // A pointer to the one switch to turn on; nullptr leaves the settings at their defaults.
        bool Settings::*setting;
        // Chosen stations are enough by themselves, while the meteogram setting without stations
        // starts nothing.
        bool stationsChosen;
        bool runs;
    };
    const Case cases[] = {
        {"nothing", nullptr, false, false},
        {"meteograms without stations", &Settings::Meteogramme, false, false},
        {"stations chosen", nullptr, true, true},
        {"field pictures", &Settings::Felddarstellung, false, true},
        {"analysis", &Settings::Analyse, false, true},
        {"72 hours", &Settings::Std72, false, true},
        {"satellite picture", &Settings::Satbild, false, true},
    };
    for (const Case& c : cases) {
        // Fresh settings for each case keep the switch of one from carrying over into the next.
        Settings chosen;
        if (c.setting != nullptr)
            chosen.*c.setting = true;
        EXPECT_EQ(SequenceRuns(chosen, c.stationsChosen), c.runs) << c.what;
    }
}

TEST_F(WeatherSequenceTest, ASingleChartFadesIntoItselfEveryRound)
{
    // The chart interval is in seconds and the transition's time in milliseconds, so 7 becomes
    // 7000. The chart file is not created: SequenceRound takes the list as given, and
    // SequenceCharts is what looks for the files.
    settings.KartenIntervall = 7;
    const std::vector<SequenceChart> charts{{Path("nk00.bmp"), "Analyse"}};
    EXPECT_EQ(SequenceRound(settings, charts, {dir.path(), 0, 0}),
              (std::vector<SequenceTransition>{
                  {Path("nk00.bmp"), "Analyse", Path("nk00.bmp"), "Analyse", 7000}}));
}

TEST_F(WeatherSequenceTest, AMissingChartIsSkippedAndTheLastFadesBackIntoTheFirst)
{
    for (const char* name : {"nk00.bmp", "nk04.bmp", "nk12.bmp"})
        Touch(QString::fromLatin1(name));
    // nk08.bmp is missing, so the 24 hour chart fades straight into the 72 hour one. The interval
    // is left at its default, which gives the 10000 expected below.
    settings.Analyse = settings.Std24 = settings.Std48 = settings.Std72 = true;
    const std::vector<SequenceTransition> round =
        SequenceRound(settings, SequenceCharts(settings, dir.path()), {dir.path(), 0, 0});
    const QString a = Path("nk00.bmp"), b = Path("nk04.bmp"), c = Path("nk12.bmp");
    EXPECT_EQ(round, (std::vector<SequenceTransition>{
                         {a, "Analyse", b, "24 Std Vorhersage", 10000},
                         {b, "24 Std Vorhersage", c, "72 Std Vorhersage", 10000},
                         {c, "72 Std Vorhersage", a, "Analyse", 10000},
                     }));
}

TEST_F(WeatherSequenceTest, FieldPicturesAndMeteogramsRunBetweenTheLastAndTheFirstChart)
{
    // Field pictures are written in small letters, meteograms with a capital.
    for (const char* name : {"pic0.bmp", "pic1.bmp", "pic2.bmp", "Pic3.bmp", "Pic4.bmp"})
        Touch(QString::fromLatin1(name));
    settings.Felddarstellung = settings.Meteogramme = true;
    settings.KartenIntervall = 10;
    // This interval counts tenths of a second, unlike the one for charts: 5 gives 500
    // milliseconds.
    settings.BildIntervall = 5;
    const std::vector<SequenceChart> charts{{Path("nk00.bmp"), "Analyse"},
                                            {Path("akt.jpg"), "Satellitenbild"}};
    const QString run = SequenceRunningCaption();
    const auto pic = [&](const char* name) { return Path(QString::fromLatin1(name)); };
    // The two numbers are the count of field pictures and the count of all pictures. With 3 and 5,
    // numbers 0 to 2 are field pictures and 3 and 4 are meteograms. Each time belongs to the
    // picture being faded out, and meteograms stand as long as charts.
    EXPECT_EQ(SequenceRound(settings, charts, {dir.path(), 3, 5}),
              (std::vector<SequenceTransition>{
                  {pic("nk00.bmp"), "Analyse", pic("akt.jpg"), "Satellitenbild", 10000},
                  {pic("akt.jpg"), "Satellitenbild", pic("pic0.bmp"), run, 10000},
                  {pic("pic0.bmp"), run, pic("pic1.bmp"), run, 500},
                  {pic("pic1.bmp"), run, pic("pic2.bmp"), run, 500},
                  // The fade into the first meteogram still keeps the field pictures' time.
                  {pic("pic2.bmp"), run, pic("Pic3.bmp"), run, 500},
                  {pic("Pic3.bmp"), run, pic("Pic4.bmp"), run, 10000},
                  {pic("Pic4.bmp"), run, pic("nk00.bmp"), "Analyse", 10000},
              }));
}

TEST_F(WeatherSequenceTest, WithoutChartsOneKindOfPictureRunsRoundOnItsOwn)
{
    settings.Meteogramme = true;
    settings.KartenIntervall = 3;
    const QString run = SequenceRunningCaption();
    const QString p0 = Path("Pic0.bmp"), p1 = Path("Pic1.bmp");
    // The round begins with the fade from the last picture into the first, so that two pictures
    // give two transitions.
    EXPECT_EQ(
        SequenceRound(settings, {}, {dir.path(), 0, 2}),
        (std::vector<SequenceTransition>{{p1, run, p0, run, 3000}, {p0, run, p1, run, 3000}}));

    // With both kinds the round starts at the first picture instead.
    settings.Felddarstellung = true;
    settings.BildIntervall = 2;
    // Picture 0 is a field picture and picture 1 a meteogram, so the single fade takes the field
    // pictures' time, 2 tenths or 200 milliseconds.
    EXPECT_EQ(SequenceRound(settings, {}, {dir.path(), 1, 2}),
              (std::vector<SequenceTransition>{{p0, run, p1, run, 200}}));
}

TEST_F(WeatherSequenceTest, NoChartAndNoPictureGiveAnEmptyRound)
{
    // Choosing field pictures is not enough; with a picture count of zero there is nothing to
    // fade, and the round is empty.
    settings.Felddarstellung = true;
    EXPECT_TRUE(SequenceRound(settings, {}, {dir.path(), 0, 0}).empty());
}

TEST_F(WeatherSequenceTest, TheMarkerOfNewDataIsFoundAndDeletedUnderAnyCase)
{
    EXPECT_FALSE(NewDataMarked(dir.path()));
    Touch("AFTPOK");
    EXPECT_TRUE(NewDataMarked(dir.path()));
    DeleteNewDataMarker(dir.path());
    EXPECT_FALSE(NewDataMarked(dir.path()));
    // The file itself is checked too, so that deleting cannot pass by merely no longer finding the
    // marker.
    EXPECT_FALSE(QFile::exists(Path("AFTPOK")));
}

TEST_F(WeatherSequenceTest, EarlierPicturesUpToNinetyNineAreDeleted)
{
    // The names test both ends of the range, 0 and 99, in different spellings. pic100.bmp lies
    // just beyond it and the chart nk00.bmp has another name, so both must remain.
    for (const char* name : {"pic0.bmp", "PIC5.BMP", "Pic99.bmp", "pic100.bmp", "nk00.bmp"})
        Touch(QString::fromLatin1(name));
    DeleteGeneratedPictures(dir.path());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"nk00.bmp", "pic100.bmp"}));
}

}  // namespace
