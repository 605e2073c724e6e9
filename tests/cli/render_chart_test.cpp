#include "data/file_system_path.h"
#include "data/weather_file_writer.h"
#include "map_file_writer.h"
#include "support/image_probes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

const QColor kInfoBackground(255, 255, 225);
const QDateTime kBase(QDate(2026, 12, 15), QTime(6, 0), Qt::UTC);

// A coast along 55 N, a point every 0.1 degrees.
std::vector<LonLat> Coast()
{
    std::vector<LonLat> points;
    for (int i = 0; i <= 26; ++i)
        points.push_back({9.2 + 0.1 * i, 55.0});
    return points;
}

// A program directory with a map, a forecast and an observation file, as the program finds
// them after an update.
class RenderChart : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath("Daten"));
        // A coast along 55 N; the outer blocks give the map its extent of 50-60 N, 0-20 E.
        ASSERT_TRUE(WriteMapFiles(dir.filePath("seemap"),
                                  EncodeMapFiles({{50, 0, {{0.2, 50.2}, {0.5, 50.2}}},
                                                  {55, 9, Coast()},
                                                  {60, 20, {{20.2, 60.2}, {20.5, 60.2}}}})));
        // Five forecast points close together in one cell and two further away: 30 kt at the
        // first step, 45 kt at the second.
        std::vector<std::unique_ptr<TStation>> points;
        for (int i = 0; i < 7; ++i) {
            auto s = std::make_unique<TStation>();
            s->Id = QStringLiteral("D%1").arg(i);
            s->Lat = i < 5 ? 54.5 + 0.02 * i : 54.0 + 1.5 * (i - 5);
            s->Lon = i < 5 ? 10.5 : 10.0 + (i - 5);
            for (int step = 1; step <= 12; ++step) {
                s->Time.Set(step, kBase.addSecs(qint64(step - 1) * 6 * 3600));
                s->WindDir.Set(step, 270);
                s->WindSpeed.Set(step, step == 1 ? 30 : 45);
            }
            points.push_back(std::move(s));
        }
        std::vector<const TStation*> forecast;
        for (const auto& p : points)
            forecast.push_back(p.get());
        ASSERT_TRUE(WriteFileBytes(dir.filePath("Daten/26121506.vhn"),
                                   EncodeWeatherFile(forecast, 0, 6, 12)));

        TStation observed = *points[0];
        observed.Time.Set(kSlotCount, kBase);
        observed.WindDir.Set(kSlotCount, 270);
        observed.WindSpeed.Set(kSlotCount, 45);
        ASSERT_TRUE(WriteFileBytes(dir.filePath("Daten/26121506.aon"),
                                   EncodeWeatherFile({&observed}, 0, 1, 1, true)));
    }

    void WriteText(const QString& name, const QByteArray& text)
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    int Render(const QStringList& args, QString* errors = nullptr)
    {
        QProcess process;
        process.start(QStringLiteral(MAREVA_PROGRAM_DIR "/mareva-cli"),
                      QStringList{"render", "chart", "--program-dir", dir.path(), "--size",
                                  "600x450", "--out", Out()} +
                          args);
        process.waitForFinished(60000);
        if (errors != nullptr)
            *errors = QString::fromUtf8(process.readAllStandardError());
        return process.exitCode();
    }

    QString Out() const { return dir.filePath("chart.png"); }
    QString Pdf() const { return dir.filePath("chart.pdf"); }

    // The weather sequence's pictures, written into `out` by a companion started elsewhere.
    int RenderSeries(const QString& out, const QString& workingDir, QString* errors)
    {
        QProcess process;
        process.setWorkingDirectory(workingDir);
        process.start(QStringLiteral(MAREVA_PROGRAM_DIR "/mareva-cli"),
                      QStringList{"render", "series", "--program-dir", dir.path(), "--size",
                                  "400x300", "--out", out});
        process.waitForFinished(60000);
        *errors = QString::fromUtf8(process.readAllStandardError());
        return process.exitCode();
    }

    QImage Rendered(const QStringList& args)
    {
        QString errors;
        EXPECT_EQ(Render(args, &errors), 0) << errors.toStdString();
        return QImage(Out());
    }

    QTemporaryDir dir;
};

}  // namespace

TEST_F(RenderChart, ForecastAtTheChosenStep)
{
    const QImage first = Rendered({"--step", "1"});
    ASSERT_EQ(first.size(), QSize(600, 450));
    EXPECT_GT(CountOf(first, Qt::black), 100);  // coast and grid
    // Barbs of 30 kt are teal, those of 45 kt red.
    EXPECT_GT(CountOf(first, kTeal), 30);
    EXPECT_EQ(CountOf(first, kRed), 0);

    const QImage second = Rendered({"--step", "2", "--plot", "F"});
    EXPECT_EQ(CountOf(second, kTeal), 0);
    EXPECT_GT(CountOf(second, kRed), 30);

    // The settings are those of a first run: the directories are made as the program does.
    EXPECT_TRUE(QDir(dir.filePath("bak")).exists());
}

TEST_F(RenderChart, DensityFromTheSettingsAndTheSameStationsEveryTime)
{
    const int all = CountOf(Rendered({"--step", "1"}), kTeal);
    WriteText("mareva.ini", "[Plotoptions]\r\nDichte=1\r\n");
    const QImage thinned = Rendered({"--step", "1"});
    EXPECT_LT(CountOf(thinned, kTeal), all * 3 / 4);
    EXPECT_EQ(Rendered({"--step", "1"}), thinned);
}

TEST_F(RenderChart, ObservationsAndAreaOfTheirOwn)
{
    EXPECT_GT(CountOf(Rendered({"--observations"}), kRed), 30);
    // No point lies in this corner of the map: a picture of it would show nothing asked for.
    ASSERT_TRUE(QFile::remove(Out()));
    QString errors;
    EXPECT_EQ(Render({"--step", "2", "--area", "60,58,0,5"}, &errors), 2);
    EXPECT_TRUE(errors.contains("no station")) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(Out()));
}

TEST_F(RenderChart, HarboursWhenSwitchedOn)
{
    WriteText("Haefen.txt", "54.30 10.18 KIEL\r\n");
    EXPECT_EQ(CountOf(Rendered({"--step", "1"}), kInfoBackground), 0);
    WriteText("mareva.ini", "[Plotoptions]\r\nStaedte=1\r\n");
    const QImage image = Rendered({"--step", "1"});
    EXPECT_GT(CountOf(image, kInfoBackground), 20);
    EXPECT_GT(CountOf(image, kRed), 4);
}

TEST_F(RenderChart, RefusesWhatItCannotDraw)
{
    const QStringList bad[] = {
        {"--observations", "--outlook"},
        {"--outlook"},  // MAREVA has no outlook
        {"--edition", "atlantis"},
        {"--step", "13"},  // the forecast has 12 steps
        {"--step", "0"},
        {"--size", "10x10"},
        {"--area", "54,56,9,12"},
        {"--colour", "red"},
        {"--plot"},
    };
    for (const QStringList& args : bad) {
        QString errors;
        EXPECT_EQ(Render(args, &errors), 2) << args.join(' ').toStdString();
        EXPECT_TRUE(errors.contains("Usage")) << errors.toStdString();
        EXPECT_FALSE(QFile::exists(Out()));
    }
    // Without data the reason is told.
    ASSERT_TRUE(QFile::remove(dir.filePath("Daten/26121506.vhn")));
    QString errors;
    EXPECT_EQ(Render({}, &errors), 2);
    EXPECT_FALSE(errors.isEmpty());
    EXPECT_FALSE(QFile::exists(Out()));
}

TEST_F(RenderChart, ADamagedNewestFileIsToldAndDoesNotHideTheGoodOlderOne)
{
    const QString newest = dir.filePath("Daten/26121512.vhn");
    ASSERT_TRUE(WriteFileBytes(newest, QByteArray()));
    QString errors;
    EXPECT_EQ(Render({}, &errors), 0) << errors.toStdString();
    // Told in the language of the directory's settings, German on a first run.
    EXPECT_TRUE(errors.contains(newest + " an Position: 0 von  0")) << errors.toStdString();
    EXPECT_TRUE(errors.contains("26121506.vhn")) << errors.toStdString();
    EXPECT_GT(CountOf(QImage(Out()), kTeal), 30);

    // With no good file left there is nothing to draw: said, and no picture.
    ASSERT_TRUE(QFile::remove(Out()));
    ASSERT_TRUE(QFile::remove(dir.filePath("Daten/26121506.vhn")));
    EXPECT_EQ(Render({}, &errors), 2);
    EXPECT_TRUE(errors.contains(newest + " an Position: 0 von  0")) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(Out()));
}

TEST_F(RenderChart, ANewestFileReadOnlyInPartIsDrawnButNotCalledWhole)
{
    QFile whole(dir.filePath("Daten/26121506.vhn"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const QString newest = dir.filePath("Daten/26121512.vhn");
    ASSERT_TRUE(WriteFileBytes(newest, bytes.left(bytes.size() - 10)));
    QString errors;
    EXPECT_EQ(Render({}, &errors), 2);
    EXPECT_TRUE(errors.contains(newest + " an Position:")) << errors.toStdString();
    EXPECT_GT(CountOf(QImage(Out()), kTeal), 30);
}

TEST_F(RenderChart, ASinglePointGetsAnAreaAroundIt)
{
    TStation point;
    point.Id = "D1";
    point.Lat = 56.0;
    point.Lon = 5.0;
    point.Time.Set(1, kBase);
    point.WindDir.Set(1, 270);
    point.WindSpeed.Set(1, 30);
    ASSERT_TRUE(
        WriteFileBytes(dir.filePath("Daten/26121512.vhn"), EncodeWeatherFile({&point}, 0, 6, 1)));
    const QImage image = Rendered({});
    EXPECT_GT(CountOf(image, kTeal), 30);
    // The point stands in the middle of the picture.
    EXPECT_GT(CountOf(image, kTeal, QRect(150, 100, 300, 250)), 30);
}

TEST_F(RenderChart, SettingsOutsideTheirRangeAreHeldToIt)
{
    for (const QByteArray density : {"-1", "-2147483648", "2147483647"}) {
        WriteText("mareva.ini", "[Plotoptions]\r\nDichte=" + density + "\r\n");
        EXPECT_GT(CountOf(Rendered({"--step", "1"}), kTeal), 30) << density.constData();
    }
}

TEST_F(RenderChart, AProgramDirectoryWhoseNameIsNotUtf8)
{
    // "Jürgen" as a Latin-1 system writes it. A QProcess passes its arguments as UTF-8, so the
    // shell makes the name.
    const QString script = QStringLiteral(
        "d=\"$(printf '%s/J\\374rgen' \"$1\")\" && mkdir \"$d\" && "
        "cp -r \"$1\"/Daten \"$1\"/seemap.anz \"$1\"/seemap.blk \"$d\"/ && "
        "\"$2\" render chart --program-dir \"$d\" --size 600x450 --out \"$d\"/chart.png");
    QProcess shell;
    shell.start("/bin/sh", {"-c", script, "sh", dir.path(), MAREVA_PROGRAM_DIR "/mareva-cli"});
    ASSERT_TRUE(shell.waitForFinished(60000));
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();

    const QByteArray raw = QFile::encodeName(dir.path()) + "/J\xfcrgen/chart.png";
    const QImage image(PathFromFileSystem(raw));
    EXPECT_GT(CountOf(image, kTeal), 30);
    // QTemporaryDir cannot name the directory to remove it either.
    QProcess::execute("/bin/sh", {"-c", "rm -rf \"$1\"/J*", "sh", dir.path()});
}

TEST_F(RenderChart, WithoutMapFilesThePointsAreDrawnAndTheMapIsSaidMissing)
{
    ASSERT_TRUE(QFile::remove(dir.filePath("seemap.anz")));
    ASSERT_TRUE(QFile::remove(dir.filePath("seemap.blk")));
    for (const QStringList& args : {QStringList{"--observations"}, QStringList{"--step", "2"}}) {
        QFile::remove(Out());
        QString errors;
        EXPECT_EQ(Render(args, &errors), 0) << errors.toStdString();
        EXPECT_TRUE(errors.contains("(mapono)")) << errors.toStdString();
        // The 45 kt barbs, where no coastline is.
        EXPECT_GT(CountOf(QImage(Out()), kRed), 30) << args.join(' ').toStdString();
    }
}

TEST_F(RenderChart, PrintsThePageWithTheHeadingOfEditionKindAndTimes)
{
    // Step 2 of the forecast of 15/12/26 06 UTC is valid at 12 UTC, a Tuesday; a first run
    // speaks German.
    const struct {
        QStringList args;
        const char* heading;
    } cases[] = {
        {{"--step", "2"},
         "KLD Marevadienst MAREVA: Vorhersagen vom: 15/12/26 06 f\xc3\xbcr: Di 15/12/2026 12 UTC"},
        {{"--observations", "--edition", "naviro"},
         "KLD Marevadienst NAVIRO: Aktuelle Meldungen vom: Di 15/12/2026 06 UTC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QString errors;
        ASSERT_EQ(Render(c.args + QStringList{"--print", Pdf()}, &errors), 0)
            << errors.toStdString();
        QPdfDocument document;
        ASSERT_EQ(document.load(Pdf()), QPdfDocument::Error::None);
        ASSERT_EQ(document.pageCount(), 1);
        // The chart is wider than high and so is the page.
        const QSizeF page = document.pagePointSize(0);
        EXPECT_GT(page.width(), page.height());
        const QString text = document.getAllText(0).text().simplified();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.heading))) << text.toStdString();
        EXPECT_EQ(document.metaData(QPdfDocument::MetaDataField::Title).toString().simplified(),
                  QString::fromUtf8(c.heading));
        // The picture is the one the chart draws.
        EXPECT_GT(CountOf(QImage(Out()), kTeal) + CountOf(QImage(Out()), kRed), 30);
    }
}

TEST_F(RenderChart, PrintsWithoutAPictureFile)
{
    QProcess process;
    process.start(QStringLiteral(MAREVA_PROGRAM_DIR "/mareva-cli"),
                  QStringList{"render", "chart", "--program-dir", dir.path(), "--print", Pdf()});
    process.waitForFinished(60000);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(Pdf()));
    EXPECT_FALSE(QFile::exists(Out()));
}

TEST_F(RenderChart, WritesThePictureSeriesIntoTheFolderGiven)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString out = dir.filePath("series");
    const QString topRight = dir.filePath("top-right");
    ASSERT_TRUE(QDir().mkpath(out));
    ASSERT_TRUE(QDir().mkpath(topRight));
    // The legend in the bottom left corner.
    WriteText("mareva.ini", "[Abfolge]\r\nLegende=3\r\n");
    QString errors;
    ASSERT_EQ(RenderSeries(out, elsewhere.path(), &errors), 0) << errors.toStdString();
    // Twelve steps, all of them pictured.
    QStringList expected;
    for (int n = 0; n < 12; ++n)
        expected << QStringLiteral("pic%1.bmp").arg(n);
    QStringList written = QDir(out).entryList(QDir::Files);
    written.sort();
    expected.sort();
    EXPECT_EQ(written, expected);
    EXPECT_TRUE(QDir(elsewhere.path()).entryList(QDir::Files).isEmpty());

    // The first step's barbs are teal, the later ones red.
    const QImage first(QDir(out).filePath("pic0.bmp"));
    EXPECT_GT(CountOf(first, kTeal), 30);
    EXPECT_GT(CountOf(QImage(QDir(out).filePath("pic11.bmp")), kRed), 30);

    // The same picture with the legend at the top right differs in those two corners only.
    WriteText("mareva.ini", "[Abfolge]\r\nLegende=0\r\n");
    ASSERT_EQ(RenderSeries(topRight, elsewhere.path(), &errors), 0) << errors.toStdString();
    const QImage other(QDir(topRight).filePath("pic0.bmp"));
    ASSERT_EQ(other.size(), first.size());
    const QRect bottomLeft(0, 200, 200, 100), upperRight(200, 0, 200, 100),
        centre(100, 120, 200, 60);
    EXPECT_NE(first.copy(bottomLeft), other.copy(bottomLeft));
    EXPECT_NE(first.copy(upperRight), other.copy(upperRight));
    EXPECT_EQ(first.copy(centre), other.copy(centre));
}

TEST_F(RenderChart, TheSeriesNeedsAFolder)
{
    QString errors;
    EXPECT_EQ(RenderSeries(dir.filePath("missing"), dir.path(), &errors), 2);
    EXPECT_TRUE(errors.contains("--out names no folder")) << errors.toStdString();
}
