/*
 * Runs the picture sequence in a real event loop and checks when it ends, what it shows and when
 * it makes its pictures. A test first puts charts, the station list or marker files into the
 * temporary directories and sets the choices, then builds the window and starts the sequence with
 * show(). The work goes on in the event loop, so tests wait for RoundEnded or poll a condition
 * with a time limit. Window titles, grabbed pixels and recorded messages tell what the user would
 * have seen.
 */
#include "viewers/sequence_window.h"

#include "support/kiel_forecast.h"
#include "support/recording_messages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QColor kSilver(0xC0, 0xC0, 0xC0);

// A program directory of MAREVA with its data directory; the sequence's times are as short as
// the settings allow, so a round takes no more than its fades.
class SequenceWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitGlobalState(started, Edition::MAREVA, {dir.filePath("mareva"), false}, nullptr);
        started.settings.KartenIntervall = 0;
        started.settings.BildIntervall = 0;
    }

    // A chart narrower than the window in one colour, so that silver shows beside it.
    void SaveChart(const QString& name, const QColor& colour)
    {
        QImage chart(100, 200, QImage::Format_RGB32);
        chart.fill(colour);
        // Saving an image does not create folders, so the data directory must exist by now. A
        // failed assertion leaves just this helper; the calling test runs on with the failure
        // recorded.
        ASSERT_TRUE(chart.save(QDir(started.settings.DataDir).filePath(name)));
    }

    void WriteProgramFile(const QString& name, const QByteArray& bytes)
    {
        // WriteOnly empties an existing file, so a second call replaces the content. The file is
        // flushed and closed when it goes out of scope, so the bytes are in place once the helper
        // returns.
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir dir;
    StartedState started;
    RecordingMessages messages;
    std::unique_ptr<TFAbfolge> window;
};

TEST_F(SequenceWindowTest, WithNothingChosenTheEndMessageComesAtOnceAndClosesTheWindow)
{
    SaveChart("nk00.bmp", Qt::red);  // there, but not chosen
    window = std::make_unique<TFAbfolge>(started, messages);
    window->show();
    // Nothing happens before the event loop runs. The macro keeps it running until the window is
    // hidden or its time limit is reached.
    QTRY_VERIFY(!window->isVisible());
    EXPECT_EQ(messages.information, QStringList{SequenceEndCaption()});
    EXPECT_EQ(window->windowTitle(), SequenceEndCaption());
    EXPECT_FALSE(window->SequenceRunning());
}

TEST_F(SequenceWindowTest, ChosenStationsKeepItRunningThoughNoPictureIsThereYet)
{
    WriteProgramFile("aktselect.txt", "Kiel Bight\n");  // the list under another case
    window = std::make_unique<TFAbfolge>(started, messages);
    // The spy is attached before show(), so that it cannot miss an early round.
    QSignalSpy rounds(window.get(), &TFAbfolge::RoundEnded);
    window->show();
    // Rounds without a picture wait a chart's time each and look again.
    QTRY_VERIFY(rounds.count() >= 2);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->SequenceRunning());
    EXPECT_TRUE(messages.information.isEmpty());
    window->Stop();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(SequenceWindowTest, FadesThroughTheChartsOnSilverUntilADoubleClickStopsIt)
{
    SaveChart("nk00.bmp", Qt::red);
    SaveChart("nk04.bmp", Qt::blue);
    // A round goes from red (analysis) to blue (24 hours) and back to red, which is why the centre
    // pixel is expected to be red at its end.
    started.settings.Analyse = true;
    started.settings.Std24 = true;
    started.settings.Std48 = true;  // its chart is missing: skipped without a word
    window = std::make_unique<TFAbfolge>(started, messages);
    QSignalSpy titles(window.get(), &QWidget::windowTitleChanged);
    QSignalSpy rounds(window.get(), &TFAbfolge::RoundEnded);
    QSignalSpy stopped(window.get(), &TFAbfolge::Stopped);
    QImage shown;  // the window as the first round ends, the last fade complete
    // The lambda runs inside the signal, before the next round can change the picture. The null
    // check keeps the first grab when later rounds end.
    QObject::connect(window.get(), &TFAbfolge::RoundEnded, [&] {
        if (shown.isNull())
            shown = window->Player()->grab().toImage();
    });
    window->show();
    ASSERT_TRUE(rounds.wait(20000));

    // Each recorded signal carries the new title as its first argument. The missing 48 hour chart
    // must add no title between the others.
    QStringList seen;
    for (const QList<QVariant>& title : titles)
        seen << title.at(0).toString();
    // The second round has begun on the analysis.
    EXPECT_EQ(seen, (QStringList{"Analyse", "24 Std Vorhersage", "Analyse",
                                 SequenceRunningCaption(), "Analyse"}));
    EXPECT_TRUE(messages.warnings.isEmpty());
    // The chart is 100 pixels wide and the window wider, so column 2 lies beside the chart and the
    // middle column on it.
    EXPECT_EQ(shown.pixelColor(2, shown.height() / 2), kSilver);
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::red));

    QTest::mouseDClick(window.get(), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->SequenceRunning());
    EXPECT_FALSE(window->FirstRunPending());
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_EQ(messages.information, QStringList{SequenceEndCaption()});
}

TEST_F(SequenceWindowTest, MakesTheMeteogramsAndMakesThemAgainWhenNewDataAreMarked)
{
    ASSERT_TRUE(WriteKielForecast(dir.path(), started.settings.DataDir));
    WriteProgramFile("Aktselect.txt", "Kiel Bight\n");
    // One station makes one picture, Pic0.bmp, so number 7 would not be overwritten. It can
    // disappear only if old pictures are deleted, here under a lower-case name.
    WriteProgramFile("pic7.bmp", "left from an earlier run");
    started.settings.Meteogramme = true;
    QStringList exported;
    QStringList whileMaking;  // the captions shown while the pictures are made
    window = std::make_unique<TFAbfolge>(started, messages);
    // Called while the pictures are being made, so the captions collected here are those on the
    // screen at that moment, including the one of the separate waiting window if it is visible.
    window->SetStationList({}, [&](const QStringList& names) {
        exported = names;
        whileMaking << window->windowTitle();
        for (QWidget* shown : QApplication::topLevelWidgets())
            if (shown->objectName() == "TFWarten" && shown->isVisible())
                whileMaking << shown->windowTitle();
    });
    QSignalSpy rounds(window.get(), &TFAbfolge::RoundEnded);
    window->show();
    ASSERT_TRUE(rounds.wait(20000));
    EXPECT_EQ(window->PictureFolder(), started.settings.ProgramDir);
    EXPECT_EQ(window->Pictures().pictureCount, 1);
    EXPECT_EQ(exported, QStringList{"Kiel Bight"});
    // Checked before new data are marked, because making the pictures again calls the lambda a
    // second time and adds to this list.
    EXPECT_EQ(whileMaking, (QStringList{SequencePreparationCaption(), "Laden der Daten"}));
    EXPECT_TRUE(QFile::exists(dir.filePath("Pic0.bmp")));
    EXPECT_FALSE(QFile::exists(dir.filePath("pic7.bmp")));
    EXPECT_FALSE(window->FirstRunPending());

    WriteProgramFile("Aktselect.txt", "Kiel Bight\nPoint 1\n");
    // This empty file marks new data. The sequence notices it while running, makes the pictures
    // again from the list as it now stands, and removes the marker; two names give Pic0.bmp and
    // Pic1.bmp.
    WriteProgramFile("aFTPok", "");
    QTRY_COMPARE_WITH_TIMEOUT(window->Pictures().pictureCount, 2, 20000);
    EXPECT_FALSE(QFile::exists(dir.filePath("aFTPok")));
    EXPECT_EQ(exported, (QStringList{"Kiel Bight", "Point 1"}));
    EXPECT_TRUE(QFile::exists(dir.filePath("Pic1.bmp")));
    EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join('|').toStdString();
    window->Stop();
}

}  // namespace
