/*
 * These tests generate the pictures of a sequence in a temporary directory and judge the run by
 * its returned counts and by the files it leaves or removes. SetUp prepares the state, a station
 * list, an old picture and a marker file; a test that needs a forecast writes it before the run.
 * Field pictures and meteograms share one numbering, with the field pictures first.
 */
#include "viewers/sequence_pictures.h"

#include "support/kiel_forecast.h"
#include "support/recording_messages.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A program directory of MAREVA whose folder takes the sequence's pictures.
class SequencePicturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitGlobalState(started, Edition::MAREVA, {dir.filePath("mareva"), false}, nullptr);
        started.state.ScreenWidth = 400;
        started.state.ScreenHeight = 300;
        Write("Aktselect.txt", "Kiel Bight\nPoint 4\nNowhere\n");
        // The old picture holds no bitmap data, so its name alone must decide whether it is
        // deleted.
        Write("PIC50.BMP", "left from an earlier run");
        Write("aftpok", "");
    }

    void Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    bool Exists(const QString& name) const { return QFile::exists(dir.filePath(name)); }

    QTemporaryDir dir;
    StartedState started;
    RecordingMessages messages;
};

TEST_F(SequencePicturesTest, FieldPicturesComeFirstAndTheMeteogramsNumberOn)
{
    ASSERT_TRUE(WriteKielForecast(dir.path(), started.settings.DataDir));
    started.settings.Felddarstellung = true;
    started.settings.Meteogramme = true;
    const std::optional<SequencePictureRun> run =
        MakeSequencePictures(started, messages, dir.path());
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->fieldCount, 12);  // every step of a forecast below 31 steps
    // Twelve field pictures take numbers 0 to 11 and the meteograms 12 and 13. Three stations are
    // listed but two meteograms result, so a station without a picture leaves no gap in the
    // numbers.
    EXPECT_EQ(run->pictureCount, 14);
    EXPECT_EQ(run->stations, (QStringList{"Kiel Bight", "Point 4", "Nowhere"}));
    EXPECT_EQ(QImage(dir.filePath("pic0.bmp")).size(), QSize(400, 300));
    EXPECT_TRUE(Exists("pic11.bmp"));
    // A meteogram is ten pixels lower than the screen height of 300 set in SetUp, while a field
    // picture fills the screen.
    EXPECT_EQ(QImage(dir.filePath("Pic12.bmp")).size(), QSize(400, 290));
    EXPECT_TRUE(Exists("Pic13.bmp"));
    EXPECT_FALSE(Exists("Pic14.bmp"));
    EXPECT_FALSE(Exists("PIC50.BMP"));
    EXPECT_FALSE(Exists("aftpok"));
    EXPECT_TRUE(started.state.ForecastMode);
}

TEST_F(SequencePicturesTest, MeteogramsAloneStartAtNumberZero)
{
    ASSERT_TRUE(WriteKielForecast(dir.path(), started.settings.DataDir));
    started.settings.Meteogramme = true;
    const std::optional<SequencePictureRun> run =
        MakeSequencePictures(started, messages, dir.path());
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->fieldCount, 0);
    EXPECT_EQ(run->pictureCount, 2);
    EXPECT_TRUE(Exists("Pic0.bmp"));
    EXPECT_FALSE(Exists("pic2.bmp"));
}

TEST_F(SequencePicturesTest, WithoutAForecastTheEarlierPicturesStayAndTheMarkerGoes)
{
    started.settings.Felddarstellung = true;
    // No forecast was written, so the run gives no result. The old picture must survive this, as
    // nothing new replaces it.
    EXPECT_FALSE(MakeSequencePictures(started, messages, dir.path()).has_value());
    EXPECT_EQ(messages.warnings.size(), 1);  // the reader says what is missing
    EXPECT_TRUE(Exists("PIC50.BMP"));
    EXPECT_FALSE(Exists("aftpok"));
}

}  // namespace
