/*
 * Decides what the picture window offers and where it puts a picture. PictureTabsFor gives each
 * tab its masks and visibility for the edition, and TabFilesNewestFirst turns masks into files, of
 * which ChooseTabFile takes the first. The film frames are picked by the digits in their names
 * instead of by file time. The directory is listed anew on every call, so results follow the files
 * present at that moment. The placement functions work on sizes alone and touch neither files nor
 * widgets.
 */
#include "viewers/picture_files.h"

#include "data/units.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace {

// Masks for four consecutive chart numbers, padded to two digits: 4 gives nk04.*, nk05.*, nk06.*
// and nk07.*.
QStringList ChartMasks(int first)
{
    QStringList masks;
    for (int n = first; n < first + 4; ++n)
        masks << QStringLiteral("nk%1.*").arg(n, 2, 10, QLatin1Char('0'));
    return masks;
}

bool IsOneOf(Edition edition, std::initializer_list<Edition> editions)
{
    return std::find(editions.begin(), editions.end(), edition) != editions.end();
}

// Accepts the digits 0 to 9 only, not those of other scripts, because FilmFrames relies on text
// order being number order. The length test keeps `begin() + 8` inside the name.
bool StartsWithEightDigits(const QString& name)
{
    if (name.size() < 8)
        return false;
    return std::all_of(name.begin(), name.begin() + 8,
                       [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

PictureKind KindOfPicture(const QString& fileName)
{
    // The directory is cut off first, so that a dot in its name is not taken for the start of an
    // extension.
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return PictureKind::None;
    // The extension includes its dot and starts at the last one: "a.b.png" gives ".png".
    const QString extension = name.mid(dot);
    if (extension == QLatin1String(".bmp"))
        return PictureKind::Bitmap;
    if (extension == QLatin1String(".png"))
        return PictureKind::Png;
    if (extension == QLatin1String(".pdf"))
        return PictureKind::Pdf;
    if (extension == QLatin1String(".jpg"))
        return PictureKind::Jpeg;
    return PictureKind::None;
}

QStringList TabFilesNewestFirst(const QString& directory, const QStringList& masks)
{
    struct Candidate {
        qint64 time;
        QString name;
    };
    std::vector<Candidate> files;
    const QDir dir(directory);
    // QDir matches masks without regard to case unless told otherwise, so "NK00.BMP" can be listed
    // here although KindOfPicture returns None for it. A file that matches two masks is listed
    // twice.
    for (const QString& mask : masks) {
        for (const QFileInfo& file : dir.entryInfoList({mask}, QDir::Files, QDir::Name)) {
            // Whole seconds: files unpacked together differ by fractions that say nothing.
            files.push_back({file.lastModified().toSecsSinceEpoch(), file.fileName()});
        }
    }
    // Stable: of equally new files the one listed first comes first.
    std::stable_sort(files.begin(), files.end(),
                     [](const Candidate& a, const Candidate& b) { return a.time > b.time; });
    QStringList names;
    for (const Candidate& file : files)
        names << file.name;
    return names;
}

std::optional<QString> ChooseTabFile(const QString& directory, const QStringList& masks)
{
    const QStringList files = TabFilesNewestFirst(directory, masks);
    if (files.isEmpty())
        return std::nullopt;
    return files.front();
}

QString NkCaption(const QString& fileName)
{
    // Counts characters instead of searching for the dot: 3 for "nk_" and 4 for a dot with three
    // letters. "nk_Route.pdf" has 12, so 5 are taken from position 3, giving "Route". The lower
    // bound of 0 matters for short names, as mid() would take a negative length to mean all the
    // rest.
    return fileName.mid(3, std::max<qsizetype>(0, fileName.size() - 7));
}

std::array<PictureTab, kPictureTabCount> PictureTabsFor(Edition edition, const QString& dataDir)
{
    std::array<PictureTab, kPictureTabCount> tabs;
    // Each day owns four chart numbers: day 0 has 00 to 03, day 2 has 08 to 11. The captions run
    // from STR1 to STR4.
    for (int day = 0; day < 4; ++day)
        tabs[day] = {true, QStringLiteral("STR%1").arg(day + 1), {}, ChartMasks(day * 4)};
    // The tabs from here on start hidden; the edition decides further down which of them appear.
    tabs[4] = {
        false,
        QStringLiteral("STR8"),
        {},
        {QStringLiteral("Eiskarte.*"), QStringLiteral("Icechart.*"), QStringLiteral("Hurrikan.*")}};
    tabs[5] = {false, QStringLiteral("STR5"), {}, {QStringLiteral("akt.jpg")}};
    tabs[6] = {false, QStringLiteral("STR6"), {}, {QStringLiteral("????????.jpg")}};

    if (IsOneOf(edition, {Edition::VELIRA, Edition::ZONARIS})) {
        // Indexes 2 and 3 are the captions STR3 and STR4, the prog charts of the second and third
        // day.
        for (int day : {2, 3})
            tabs[day].shown = ChooseTabFile(dataDir, tabs[day].masks).has_value();
    }
    tabs[4].shown = IsOneOf(edition, {Edition::NAVIRO, Edition::EXPLORA, Edition::SUPPLA});
    tabs[5].shown = IsOneOf(edition, {Edition::MAREVA, Edition::SUPPLA});
    if (edition == Edition::MAREVA) {
        tabs[6].shown = true;
    } else if (IsOneOf(edition, {Edition::EXPLORA, Edition::NAVIRO, Edition::SUPPLA})) {
        // Without such a document the tab keeps its film masks but stays hidden. With one, the
        // whole entry is replaced: the key is left empty and the caption comes from the file name.
        const QStringList nkMask{QStringLiteral("nk_*.*")};
        if (const std::optional<QString> document = ChooseTabFile(dataDir, nkMask))
            tabs[6] = {true, {}, NkCaption(*document), nkMask};
    }
    return tabs;
}

QString PicturesCaptionKey(Edition edition)
{
    switch (edition) {
        case Edition::VELIRA:
        case Edition::ZONARIS:
        case Edition::LITORA:
            return QStringLiteral("STR9");
        case Edition::NAVIRO:
            return QStringLiteral("STR10");
        default:
            return QStringLiteral("Caption");
    }
}

QStringList FilmFrames(const QStringList& namesInDirectoryOrder)
{
    QStringList frames;
    for (const QString& name : namesInDirectoryOrder) {
        if (StartsWithEightDigits(name))
            frames << name;
    }
    // Eight digits each: the texts sort as their numbers do.
    std::stable_sort(frames.begin(), frames.end(),
                     [](const QString& a, const QString& b) { return a.left(8) < b.left(8); });
    // A package may bring more pictures than the film holds; the latest ones matter.
    if (frames.size() > kMaxFilmFrames)
        frames = frames.mid(frames.size() - kMaxFilmFrames);
    return frames;
}

QStringList FilmFramesIn(const QString& directory)
{
    return FilmFrames(
        QDir(directory).entryList({QStringLiteral("????????.jpg")}, QDir::Files, QDir::Name));
}

QRect FittedRect(QSize picture, QSize area, int margin)
{
    // 64 bits, so that the products of widths and heights below cannot overflow an int.
    const qint64 roomWidth = area.width() - 2 * margin;
    const qint64 roomHeight = area.height() - 2 * margin;
    if (picture.isEmpty() || roomWidth <= 0 || roomHeight <= 0)
        return {};
    int width = 0;
    int height = 0;
    // Relatively wider: width / height > roomWidth / roomHeight, compared without division.
    if (picture.width() * roomHeight > roomWidth * picture.height()) {
        // A picture of 800 x 400 in an area of 480 x 480 with margin 40 has room for 400 x 400. As
        // 800 * 400 exceeds 400 * 400, the width becomes 400 and the height 200, placed at (40,
        // 140). A picture smaller than the room is enlarged in the same way.
        width = int(roomWidth);
        height = RoundHalfEven(double(picture.height()) * roomWidth / picture.width());
    } else {
        height = int(roomHeight);
        width = RoundHalfEven(double(picture.width()) * roomHeight / picture.height());
    }
    return {(area.width() - width) / 2, (area.height() - height) / 2, width, height};
}

ActualSizePlacement PlaceAtActualSize(QSize picture, QSize area, bool boxTakesPictureSize)
{
    const QSize withMargin = picture + QSize(2 * kPictureMargin, 2 * kPictureMargin);
    if (boxTakesPictureSize)
        return {withMargin, {kPictureMargin, kPictureMargin}};
    // The content never gets smaller than the picture with its margins, so centring leaves at
    // least the margin on each side. A picture of 1000 x 600 in an area of 1200 x 600 gives a
    // content of 1200 x 680 with the picture at (100, 40).
    const QSize content = withMargin.expandedTo(area);
    return {content,
            {(content.width() - picture.width()) / 2, (content.height() - picture.height()) / 2}};
}

ScrollBarsNeeded ScrollBarsFor(QSize content, QSize room, int barWidth, int barHeight)
{
    // Content exactly as large as the room needs no bar.
    ScrollBarsNeeded bars{content.width() > room.width(), content.height() > room.height()};
    // One bar narrows the room for the other.
    if (bars.horizontal && !bars.vertical)
        bars.vertical = content.height() > room.height() - barHeight;
    // With bars 16 wide, content of 795 x 900 in a room of 800 x 600 needs the vertical bar. That
    // leaves a width of 784, so the horizontal one is needed as well.
    if (bars.vertical && !bars.horizontal)
        bars.horizontal = content.width() > room.width() - barWidth;
    return bars;
}

bool PictureBoxTakesPictureSize(Edition edition, bool tallPicture)
{
    return tallPicture || IsOneOf(edition, {Edition::VELIRA, Edition::NAVIRO, Edition::EXPLORA});
}

const TextTable& PictureTexts()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Some texts carry a blank at the start or end because they are joined to others, and
    // "PdfError" has a %1 to be filled in; a change of wording must keep both.
    static const TextTable table{
        {"Caption", "maps and satellite images", "Karten und Satellitenbilder"},
        {"STR1", "surface analysis", "Bodenanalyse"},
        {"STR2", "prog chart 1st day", "Vorhersage 1ter Tag"},
        {"STR3", "prog chart 2nd day", "Vorhersage 2ter Tag"},
        {"STR4", "prog chart 3rd day", "Vorhersage 3ter Tag"},
        {"STR5", "satellite image", "Satellitenbild"},
        {"STR6", "satellite film", "Satellitenfilm"},
        {"STR7", " not available at the moment", " zur Zeit nicht vorhanden"},
        {"STR8", "Ice /hurrican chart", "Eis-/Hurrikankarte"},
        {"STR9", "weather maps", "Wetterkarten"},
        {"STR10", "weather maps /ice map", "Wetterkarten /Eiskarte"},
        // Why a PDF document could not be shown.
        {"PdfError", "Error while loading file: %1", "Fehler beim Laden der Datei: %1"},
        {"PdfNotYetAvailable", "data not yet available",
         QString::fromUtf8("Daten noch nicht verfügbar")},
        {"PdfFileNotFound", "file not found", "Datei nicht gefunden"},
        {"PdfInvalidFormat", "invalid file format", QString::fromUtf8("ungültiges Dateiformat")},
        {"PdfPassword", "incorrect password", "falsches Passwort"},
        {"PdfSecurity", "unsupported security scheme",
         QString::fromUtf8("nicht unterstütztes Sicherheitsverfahren")},
        {"PdfUnknown", "unknown error", "unbekannter Fehler"},
        {"Unreadable",
         "These pictures cannot be read: ", QString::fromUtf8("Diese Bilder sind nicht lesbar: ")},
        {"ShownInstead", "Shown instead: ", QString::fromUtf8("Stattdessen gezeigt: ")},
    };
    return table;
}
