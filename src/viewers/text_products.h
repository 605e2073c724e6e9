#pragma once

#include "base/edition.h"
#include "base/text_table.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The plain-text products of the data packages as the text window offers them: its folders and
// items for the edition and region, the file each item opens, and reading that file.

enum class TextItemKind {
    Situation,
    Warnings,
    Observations,
    MediumRangeWest,
    MediumRangeEast,
    Development,
    CoastalStations,
    Forecaster,
    AdditionalInformation,
    MediumRange,  // VELIRA's one forecast item: its region's medium-range text
    WaterLevel,
};

struct TextItem {
    TextItemKind kind = TextItemKind::Situation;
    QString captionKey;      // key in TextProductTexts(); empty when `fixedCaption` is set
    QString descriptionKey;  // shown when the mouse rests on the item
    QString fixedCaption;    // the water-level items: caption and description in both languages
    int icon = 0;            // index into the window's large icons
};

struct TextFolder {
    QString captionKey;    // key in TextProductTexts(); empty when `fixedCaption` is set
    QString fixedCaption;  // LITORA's water-level folder
    bool enabled = true;
    std::vector<TextItem> items;
};

inline constexpr int kReportsFolder = 0;
inline constexpr int kForecastsFolder = 1;
inline constexpr int kWaterLevelFolder = 2;

// The folders and their items, top first, for the edition and the region letter ("n" north,
// anything else south). LITORA, EXPLORA and NAVIRO have one layout for both regions.
std::vector<TextFolder> TextFolders(Edition edition, const QString& regionLetter);

// The caption and description of an item or folder in the language.
QString CaptionOf(const TextItem& item, Language language);
QString DescriptionOf(const TextItem& item, Language language);
QString CaptionOf(const TextFolder& folder, Language language);

// What the file names of the products depend on.
struct TextProductContext {
    Edition edition = Edition::MAREVA;
    QString regionLetter = QStringLiteral("n");  // of the window: "n" or "s"
    int packageNumber = 0;  // VELIRA: the chosen region, whose medium-range text is shown
    bool english = false;   // language setting "44": English variants are looked for first
    QString dataDir;
};

// The letter at the end of the products' file names: "p" in EXPLORA, "k" in LITORA, otherwise
// the region letter.
QString FileLetterOf(Edition edition, const QString& regionLetter);

// The product of the item at `index` of the folder, as a stem ("lage") or a full file name
// ("seemet.txt", "mifrin.xxn"); none where the item opens nothing.
std::optional<QString> TextProductName(const TextProductContext& context, int folder, int index);

// A stem is a name without a dot three characters before its end.
bool IsStem(const QString& name);

// The file a product name opens, as the data directory spells it: a stem becomes
// stem + ".xx" + file letter, in English stem + "e" + ".xx" + file letter when the data
// directory holds that; a full name stays as it is. The directory is searched without regard to
// case, as the packages come from systems that ignore it; a name it does not hold comes back as
// built.
QString TextFileName(const TextProductContext& context, const QString& productName);

// The product shown when the window opens: the situation on the reports entry; on the
// forecasts entry LITORA's "mifri1.xxk", VELIRA's region text or the western medium range.
struct TextStartProduct {
    int folder = kReportsFolder;
    QString productName;
    QString captionKey;  // of the title
};
TextStartProduct StartProductOf(const TextProductContext& context, bool reportsEntry);

// The general note LITORA shows when its water-level folder opens, and its title.
inline constexpr char kWaterLevelNoteFile[] = "hyd_wvd0.xxk";
inline constexpr char kWaterLevelNoteTitle[] = "Allgemeiner Hinweis";

// The title line over the text: the item caption alone in VELIRA and ZONARIS, otherwise
// "Nordeuropa" (north, and always in LITORA) or "Südeuropa", a blank and the caption.
QString TextTitle(Edition edition, const QString& regionLetter, const QString& caption,
                  Language language);

// Text products are small; anything larger than this is not one.
inline constexpr qint64 kMaxTextProductBytes = 4 * 1024 * 1024;

// The lines of a text file, decoded as DecodeTextProduct says, split at CR LF, LF or CR, a DOS
// end-of-file mark at its end left out. None when the file is missing, no regular file,
// unreadable, larger than kMaxTextProductBytes or without anything but blanks in it.
std::optional<QStringList> ReadTextProduct(const QString& path);

// The text window's keyed texts: folder and item captions, descriptions, titles, the text of a
// missing file, the print menu.
const TextTable& TextProductTexts();
