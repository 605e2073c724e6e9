#pragma once

#include "base/edition.h"
#include "base/text_table.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The charts and satellite pictures of the data directory, and where the picture window
// places them.

enum class PictureKind { None, Bitmap, Png, Pdf, Jpeg };

// The kind of a chart file by its extension, compared exactly in lower case: "NK00.BMP" is
// none of them.
PictureKind KindOfPicture(const QString& fileName);

// The file of a tab: among the files matching the masks in the directory, mask by mask and in
// name order, the one with the latest modification time; a later one wins only with a
// strictly later time. The name without its directory, or none.
std::optional<QString> ChooseTabFile(const QString& directory, const QStringList& masks);

// All files of a tab in the order of that choice, the chosen one first: the next one is
// shown when a newer picture cannot be read.
QStringList TabFilesNewestFirst(const QString& directory, const QStringList& masks);

// The tab caption of an "nk_" document: its name without "nk_" and the extension.
QString NkCaption(const QString& fileName);

constexpr int kPictureTabCount = 7;
constexpr int kFilmTab = 6;

// One header button of the window as the running edition shows it.
struct PictureTab {
    bool shown = false;  // false: caption " " and a click does nothing
    QString captionKey;  // key of the caption in PictureTexts(); empty when `caption` is set
    QString caption;     // a caption taken from a file name (the "nk_" document)
    QStringList masks;   // file masks in the data directory
};

// The tabs of the edition. VELIRA and ZONARIS show the second and third day only when such a
// chart exists; EXPLORA, NAVIRO and SUPPLA turn the film tab into the newest "nk_" document
// when there is one. Tab 6 of MAREVA is the satellite film.
std::array<PictureTab, kPictureTabCount> PictureTabsFor(Edition edition, const QString& dataDir);

// The key of the window caption for the edition.
QString PicturesCaptionKey(Edition edition);

// The frames of the satellite film from the names "????????.jpg" as the directory lists them:
// those whose first eight characters are digits, in the order of that number; of more than ten
// the ten with the highest numbers (for names of date and hour, the latest).
QStringList FilmFrames(const QStringList& namesInDirectoryOrder);
// The same for the pictures found in the directory (listed in name order).
QStringList FilmFramesIn(const QString& directory);
constexpr int kMaxFilmFrames = 10;

// Room left free around a picture on every side.
constexpr int kPictureMargin = 40;

// The picture scaled to fill the area less the margin on every side with its aspect kept,
// bound by the width when it is relatively wider than that space, else by the height, and
// centred in the area. Empty when nothing fits.
QRect FittedRect(QSize picture, QSize area, int margin = kPictureMargin);

// A picture at its own size in a scrolled area: the size of what is scrolled and where the
// picture's top-left corner lies in it.
struct ActualSizePlacement {
    QSize content;
    QPoint topLeft;
};
// With `boxTakesPictureSize` the scrolled content is the picture plus the margin on every
// side; otherwise the picture is centred in at least the area.
ActualSizePlacement PlaceAtActualSize(QSize picture, QSize area, bool boxTakesPictureSize);

// Which scroll bars a scrolled content needs in a room of the given size, where a bar takes
// `barWidth` pixels off the width (vertical) or `barHeight` off the height (horizontal).
struct ScrollBarsNeeded {
    bool horizontal = false;
    bool vertical = false;
};
ScrollBarsNeeded ScrollBarsFor(QSize content, QSize room, int barWidth, int barHeight);

// VELIRA, NAVIRO and EXPLORA, and every edition for pictures taller than the screen, fit the
// picture box to the picture at actual size instead of centring the picture.
bool PictureBoxTakesPictureSize(Edition edition, bool tallPicture);

// The picture window's keyed texts: tab captions, window captions and the message suffix.
const TextTable& PictureTexts();
