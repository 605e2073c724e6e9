/*
 * Draws the demo charts and satellite film and keeps them in memory as finished PNG, JPEG or PDF
 * files. A drawing function paints on a QPainter without knowing its target, so the same surface
 * chart can go through Drawn and Encoded into an image or through OnePagePdf into a document.
 * Making and writing are separate steps, which lets the same pictures go to a data directory and
 * into packages.
 */
#include "demo_pictures.h"

#include "data/weather_file_writer.h"
#include "ice_chart.h"
#include "satellite.h"
#include "sea_state_chart.h"
#include "weather_chart.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <functional>

namespace {

const QSize kIceChartSize(940, 1100);
const QSize kSatelliteSize(800, 600);
constexpr int kSatelliteQuality = 80;
constexpr int kChartJpegQuality = 90;  // the lines of a chart need more than the clouds

QByteArray Encoded(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

QImage Drawn(QSize size, const std::function<void(QPainter&)>& draw)
{
    // A new QImage has undefined pixels, so `draw` has to paint the whole area, background
    // included.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    draw(painter);
    return image;
}

// A one-page document in landscape A4 with the drawing of `size` pixels scaled to fill the
// page.
QByteArray OnePagePdf(QSize size, const QString& title, const std::function<void(QPainter&)>& draw)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("MAREVA demo"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setPageMargins(QMarginsF(8, 8, 8, 8), QPageLayout::Millimeter);
    writer.setResolution(110);  // about the drawing's pixels across the page
    QPainter painter(&writer);
    const QRect page = painter.viewport();
    // The smaller ratio keeps the drawing undistorted and wholly on the page. Landscape A4 less
    // its margins is about 1217 x 840 pixels at 110 dpi, so a 1000 x 720 chart is scaled by about
    // 1.167, limited by the height.
    const double scale =
        std::min(double(page.width()) / size.width(), double(page.height()) / size.height());
    // The centring offsets are in page pixels, so they must be applied before the scaling; in that
    // example about 25 pixels stay free on the left and right.
    painter.translate((page.width() - size.width() * scale) / 2.0,
                      (page.height() - size.height() * scale) / 2.0);
    painter.scale(scale, scale);
    draw(painter);
    // Ending the painter completes the PDF in the buffer, which has to happen before the bytes are
    // returned.
    painter.end();
    return bytes;
}

}  // namespace

std::vector<DemoPicture> MakeDemoPictures(const Situation& situation, const SeaMask& mask,
                                          const QString& mapDir)
{
    const QString overview = QDir(mapDir).filePath(QStringLiteral("seeall"));
    const QString north = QDir(mapDir).filePath(QStringLiteral("mapono"));
    auto surfaceChart = [&](double hours) {
        // `hours` is captured by value because the returned function outlives this call; the
        // references reach objects that last as long as MakeDemoPictures runs.
        return [&, hours](QPainter& painter) {
            DrawSurfaceChart(painter, kDemoChartSize, situation, hours, overview);
        };
    };

    std::vector<DemoPicture> pictures;
    pictures.push_back(
        {QStringLiteral("nk00.png"), Encoded(Drawn(kDemoChartSize, surfaceChart(0)), "PNG")});
    pictures.push_back(
        {QStringLiteral("nk04.png"), Encoded(Drawn(kDemoChartSize, surfaceChart(24)), "PNG")});
    pictures.push_back({QStringLiteral("nk08.jpg"), Encoded(Drawn(kDemoChartSize, surfaceChart(48)),
                                                            "JPG", kChartJpegQuality)});
    pictures.push_back(
        {QStringLiteral("nk12.pdf"),
         OnePagePdf(kDemoChartSize, QStringLiteral("Bodenvorhersage / Surface forecast +72 h"),
                    surfaceChart(72))});
    pictures.push_back({QStringLiteral("Eiskarte.png"),
                        Encoded(IceChart(situation, mask, kIceChartSize, north), "PNG")});
    pictures.push_back(
        {QStringLiteral("nk_Seegang.pdf"),
         OnePagePdf(kDemoChartSize, QStringLiteral("Seegang / Sea state"), [&](QPainter& painter) {
             DrawSeaStateChart(painter, kDemoChartSize, situation, mask, north);
         })});
    // Counting down puts the oldest frame first: 12 frames 3 hours apart run from -33 hours to 0.
    for (int i = kFilmFrames - 1; i >= 0; --i) {
        const double hours = -double(i) * kFilmStepHours;
        const QByteArray jpeg =
            Encoded(SatellitePicture(situation, mask, hours, kSatelliteSize, overview), "JPG",
                    kSatelliteQuality);
        pictures.push_back({DemoFileName(situation.TimeAt(hours), QStringLiteral("jpg")), jpeg});
        if (i == 0)
            pictures.push_back({QStringLiteral("akt.jpg"), jpeg});
    }
    return pictures;
}

std::vector<WrittenFile> WriteDemoPictures(const std::vector<DemoPicture>& pictures,
                                           const QString& dataDir, QString* failed)
{
    std::vector<WrittenFile> written;
    for (const DemoPicture& picture : pictures) {
        const QString path = QDir(dataDir).filePath(picture.fileName);
        if (!WriteFileBytes(path, picture.bytes)) {
            // The pictures written so far stay on disk and in the result; `failed` gets only the
            // path.
            if (failed != nullptr)
                *failed = path;
            break;
        }
        written.push_back({path, picture.bytes.size()});
    }
    return written;
}
