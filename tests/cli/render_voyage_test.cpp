/*
 * Runs "render voyage" of mareva-cli and examines the page it makes, mostly by reading the words
 * of the PDF with their positions in millimetres. One program directory, filled with the shipped
 * resources and generated demo data, serves the whole suite. Each test that makes a page writes it
 * to a temporary directory of its own. The voyage comes either from points given on the command
 * line or from a ship of the route database, and the tests cover both as well as requests that
 * must be refused.
 */
#include "support/pdf_words.h"
#include "support/program_run.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The Skagerrak crossing of eight points, leaving two hours after the demo data's time.
const QString kPoints =
    QStringLiteral("57.6,9.9;57.7,9.3;57.8,8.7;57.9,8.1;58.0,7.6;58.05,7.2;58.1,7.0;58.14,8.0");

// A program directory with the shipped maps and lists and the demo data of 18 Dec 2026 00 UTC.
class RenderVoyage : public ::testing::Test {
protected:
    // Generating the demo data is done once for all tests, so no test may change the directory in
    // a way that another one would notice.
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        const QDir resources(QStringLiteral(MAREVA_SOURCE_DIR "/resources"));
        for (const QString& name : resources.entryList(QDir::Files))
            QFile::copy(resources.filePath(name), dir->filePath(name));
        // The resources have to be in place before this run. Its result is kept instead of checked
        // here, so that SetUp can report it.
        demo = RunCli({"demo", "--program-dir", dir->path(), "--time", "26121800"}, 300000);
    }
    // Deleting the object also removes the directory with everything in it.
    static void TearDownTestSuite() { delete dir; }

    // If the demo data could not be made, each test stops here with the error text of that run
    // instead of failing later on some missing word.
    void SetUp() override { ASSERT_EQ(demo.exitCode, 0) << demo.errors.toStdString(); }

    static ProgramRun Render(const QStringList& more)
    {
        return RunCli(QStringList{"render", "voyage", "--program-dir", dir->path()} + more);
    }

    static inline QTemporaryDir* dir = nullptr;
    static inline ProgramRun demo;
};

TEST_F(RenderVoyage, RouteThroughPointsPrintsItsRowsWithTheTrip)
{
    QTemporaryDir out;
    const QString pdf = out.filePath("voyage.pdf");
    // Leaving at 06:00 is well inside the forecast, six hours after the time of the demo data.
    const ProgramRun run =
        Render({"--points", kPoints, "--departure", "2026-12-18T06:00", "--out", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    QStringList labels;
    QString all;
    for (const PdfWord& word : ReadPdfWords(pdf)) {
        all += word.text + u' ';
        // Only words in a narrow column of the page count as row labels: 101 to 108 mm from the
        // left and between 35 and 170 mm down. The same words elsewhere on the page are ignored.
        if (word.xMm >= 101 && word.xMm < 108 && word.yMm > 35 && word.yMm < 170)
            labels << word.text;
    }
    // Eight points give a start, an end and six numbered rows between them.
    EXPECT_EQ(labels, QStringList({"Start", "1", "2", "3", "4", "5", "6", "End"}));
    // The words come singly from the PDF; joining them with one space each makes phrases like this
    // one searchable.
    EXPECT_TRUE(all.contains("18 Dec 06:00 UTC")) << all.toStdString();
    EXPECT_TRUE(all.contains("Trip")) << all.toStdString();
    EXPECT_TRUE(all.contains("KLD: 18/Dec/2026 00 UTC")) << all.toStdString();
    // The route picture is made in a folder of its own, not in the program directory.
    EXPECT_TRUE(QDir(dir->path()).entryList({"*.bmp"}).isEmpty());
}

TEST_F(RenderVoyage, PictureOfTheWholeLandscapePage)
{
    QTemporaryDir out;
    const QString png = out.filePath("voyage.png");
    const ProgramRun run = Render({"--points", kPoints, "--departure", "2026-12-18T06:00",
                                   "--edition", "explora", "--out", png});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // A landscape A4 page of 297 by 210 mm at 10 pixels per millimetre.
    EXPECT_EQ(QImage(png).size(), QSize(2970, 2100));
}

TEST_F(RenderVoyage, DepartureBeyondTheForecastWritesNoPage)
{
    QTemporaryDir out;
    const QString pdf = out.filePath("voyage.pdf");
    // The departure is more than six weeks after the time of the data.
    const ProgramRun run =
        Render({"--points", kPoints, "--departure", "2027-02-01T06:00", "--out", pdf});
    // The options themselves are valid, so this is a failure with status 1 and not a usage error.
    EXPECT_EQ(run.exitCode, 1);
    // The settings are German, as on a first start.
    EXPECT_TRUE(run.errors.contains("Termin ausserhalb Vorhersagezeitraums"))
        << run.errors.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

// The demo's ferry Kiel-Oslo leaving Kiel at 14:00 Berlin time: its points between the
// harbours in local time, the warnings against its own limits, the demo's navigation texts.
TEST_F(RenderVoyage, FerryOfTheRouteDatabaseInLocalTime)
{
    // The same ferry is asked for in both directions; only the harbour named in the heading
    // differs.
    const struct {
        bool back;
        const char* departure;
    } cases[] = {{false, "18 Dec 14:00 LT Departure from: Kiel"},
                 {true, "18 Dec 14:00 LT Departure from: Oslo"}};
    for (const auto& c : cases) {
        QTemporaryDir out;
        const QString pdf = out.filePath("ferry.pdf");
        // The departure is given in UTC: 13:00 is 14:00 in Berlin, which is one hour ahead in
        // December. The page must show the local time.
        QStringList args{"--ship", "color fantasy", "--departure", "2026-12-18T13:00",
                         "--zone", "Europe/Berlin", "--out",       pdf};
        if (c.back)
            args << "--back";
        const ProgramRun run = Render(args);
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        QStringList labels;
        QString all;
        for (const PdfWord& word : ReadPdfWords(pdf)) {
            all += word.text + u' ';
            if (word.xMm >= 101 && word.xMm < 108 && word.yMm > 35 && word.yMm < 170)
                labels << word.text;
        }
        // This has to stop the test, because first() must not be called on an empty list.
        ASSERT_FALSE(labels.isEmpty());
        // The harbours are not among the rows, so the labels begin with 1 and not with Start.
        EXPECT_EQ(labels.first(), "1");
        EXPECT_TRUE(all.contains("Color Fantasy")) << all.toStdString();
        EXPECT_TRUE(all.contains(QString::fromUtf8(c.departure))) << all.toStdString();
        EXPECT_TRUE(all.contains("KLD and HYD: 18/Dec/2026 00 UTC")) << all.toStdString();
        EXPECT_TRUE(all.contains("Risk of")) << all.toStdString();
        // ZCZC opens a NAVTEX message, so finding it shows that the navigation texts reached the
        // page.
        EXPECT_TRUE(all.contains("ZCZC")) << all.toStdString();
    }
}

TEST_F(RenderVoyage, RefusesWithoutExactlyOneVoyage)
{
    // In order: no voyage at all, a ship and points together, no output file, and a departure that
    // is not in the ISO form.
    const QStringList cases[] = {
        {"--departure", "2026-12-18T06:00", "--out", "x.pdf"},
        {"--ship", "Nordlicht", "--points", kPoints, "--departure", "2026-12-18T06:00", "--out",
         "x.pdf"},
        {"--points", kPoints, "--departure", "2026-12-18T06:00"},
        {"--points", kPoints, "--departure", "18.12.2026 06:00", "--out", "x.pdf"},
    };
    for (const QStringList& args : cases)
        EXPECT_EQ(Render(args).exitCode, 2) << args.join(' ').toStdString();
}

}  // namespace
