#include "printing/bitmap_file.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A picture of 3 x 2 pixels, each of another colour, so that a row or byte order mixed up
// shows.
QImage Checkered()
{
    QImage picture(3, 2, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(255, 0, 0),  qRgb(0, 255, 0),    qRgb(0, 0, 255),
                            qRgb(10, 20, 30), qRgb(200, 100, 50), qRgb(255, 255, 255)};
    for (int i = 0; i < 6; ++i)
        picture.setPixel(i % 3, i / 3, colours[i]);
    return picture;
}

}  // namespace

TEST(BitmapFile, ReadsBackAsTheSamePicture)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("pic0.bmp");
    ASSERT_TRUE(WriteBitmapFile(Checkered(), path));
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    const QImage read = reader.read().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(read, Checkered());

    // The headers, then four bytes a pixel, blue first, the bottom row first.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_EQ(bytes.size(), 54 + 3 * 2 * 4);
    EXPECT_TRUE(bytes.startsWith("BM"));
    EXPECT_EQ(quint8(bytes[28]), 32);                            // bits a pixel
    EXPECT_EQ(bytes.mid(54, 3), QByteArray("\x1e\x14\x0a", 3));  // (10, 20, 30) at the bottom left
}

TEST(BitmapFile, OtherFormatsAreWrittenAsTheirColours)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("pic1.bmp");
    ASSERT_TRUE(WriteBitmapFile(Checkered().convertToFormat(QImage::Format_RGB888), path));
    EXPECT_EQ(QImage(path).convertToFormat(QImage::Format_RGB32), Checkered());
}

TEST(BitmapFile, AFolderThatIsNotThereIsReported)
{
    QTemporaryDir dir;
    EXPECT_FALSE(WriteBitmapFile(Checkered(), dir.filePath("missing/pic0.bmp")));
}
