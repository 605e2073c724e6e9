/*
 * Describes which text products each edition offers and finds and reads their files. TextFolders
 * builds the folders and items to display, and TextProductName turns a position in them into a
 * product name. TextFileName completes that name with its ending and matches it to the data
 * directory, after which ReadTextProduct returns the lines. The order of items in TextFolders and
 * the index cases in TextProductName depend on each other and must be changed together. Captions
 * are held as keys and looked up in TextProductTexts for the language wanted.
 */
#include "viewers/text_products.h"

#include "data/regular_file.h"
#include "data/text_codec.h"
#include "data/text_helpers.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

// Stores keys instead of texts, so an item does not depend on the language. The fixed caption
// stays empty; only items without a key use it.
TextItem Item(TextItemKind kind, const char* captionKey, const char* descriptionKey, int icon)
{
    return {kind, QString::fromLatin1(captionKey), QString::fromLatin1(descriptionKey), {}, icon};
}

TextItem Situation()
{
    return Item(TextItemKind::Situation, "Str7", "Str15", 0);
}
TextItem Warnings()
{
    return Item(TextItemKind::Warnings, "Str6", "Str3", 9);
}
TextItem Observations()
{
    return Item(TextItemKind::Observations, "Str13", "Str14", 1);
}
TextItem MediumRangeWest()
{
    return Item(TextItemKind::MediumRangeWest, "Str16", "Str18", 5);
}
TextItem MediumRangeEast()
{
    return Item(TextItemKind::MediumRangeEast, "Str17", "Str19", 4);
}
TextItem Development()
{
    return Item(TextItemKind::Development, "Str4", "Str1", 3);
}
TextItem CoastalStations()
{
    return Item(TextItemKind::CoastalStations, "Str5", "STR2", 6);
}
TextItem Forecaster()
{
    return Item(TextItemKind::Forecaster, "Str21", "Str22", 8);
}
TextItem AdditionalInformation()
{
    return Item(TextItemKind::AdditionalInformation, "Str23", "Str24", 8);
}
// Its description shares the key Str4 with the caption of Development(), so a new wording there
// changes both.
TextItem MediumRange()
{
    return Item(TextItemKind::MediumRange, "Str8", "Str4", 3);
}

TextFolder Reports(std::vector<TextItem> items)
{
    return {QStringLiteral("STR11"), {}, true, std::move(items)};
}

// A disabled folder is still part of the result, which keeps the folder positions the same for
// every edition; NAVIRO uses this with an empty list.
TextFolder Forecasts(std::vector<TextItem> items, bool enabled = true)
{
    return {QStringLiteral("STR12"), {}, enabled, std::move(items)};
}

// The folder and its places have no keys, so their German names appear in both languages. The
// order of the places fixes their files: the first, index 0, belongs to hyd_wvd1.xxk and the
// seventh to hyd_wvd7.xxk.
TextFolder WaterLevels()
{
    TextFolder folder{{}, QStringLiteral("Wasserstand"), true, {}};
    for (const char* place : {"Nordseeküste", "Emsrevier", "Jaderevier", "Weserrevier",
                              "Elberevier", "Nordfriesland", "Ostseeküste"})
        folder.items.push_back({TextItemKind::WaterLevel, {}, {}, QString::fromUtf8(place), 7});
    return folder;
}

QString Keyed(const QString& key, const QString& fixed, Language language)
{
    return key.isEmpty() ? fixed : TextProductTexts().Text(key, language);
}

}  // namespace

// Gives the folders in the order that TextProductName expects. The region letter matters for
// VELIRA, MAREVA, SUPPLA and ZONARIS, where any letter but a lower-case "n" gives the shorter set
// without warnings. Moving, inserting or removing an item shifts the indexes after it, so the file
// names must be adapted as well.
std::vector<TextFolder> TextFolders(Edition edition, const QString& regionLetter)
{
    const bool north = regionLetter == u"n";
    switch (edition) {
        case Edition::LITORA:
            return {Reports({Situation(), Warnings(), Forecaster()}),
                    Forecasts({Development(), MediumRangeWest(), MediumRangeEast()}),
                    WaterLevels()};
        case Edition::NAVIRO:
            return {Reports({Situation(), Warnings(), AdditionalInformation()}),
                    Forecasts({}, false)};
        case Edition::EXPLORA:
            return {Reports({Situation(), Warnings(), Observations(), AdditionalInformation()}),
                    Forecasts({MediumRangeWest(), MediumRangeEast(), Development()})};
        case Edition::VELIRA:
            if (north)
                return {Reports({Situation(), Warnings(), Observations(), Forecaster()}),
                        Forecasts({MediumRange()})};
            return {Reports({Situation(), Observations()}), Forecasts({MediumRange()})};
        case Edition::MAREVA:
        case Edition::SUPPLA:
        case Edition::ZONARIS:
            break;
    }
    if (!north)
        return {Reports({Situation(), Observations()}),
                Forecasts({MediumRangeWest(), MediumRangeEast()})};
    std::vector<TextItem> forecasts{MediumRangeWest(), MediumRangeEast(), Development()};
    // Appended last, so that it has index 3, the position for which TextProductName gives the
    // Kueste file.
    if (edition == Edition::MAREVA)
        forecasts.push_back(CoastalStations());
    return {Reports({Situation(), Warnings(), Observations()}), Forecasts(std::move(forecasts))};
}

QString CaptionOf(const TextItem& item, Language language)
{
    return Keyed(item.captionKey, item.fixedCaption, language);
}

// Items without a description key, such as the water levels, are described by their fixed caption.
QString DescriptionOf(const TextItem& item, Language language)
{
    return Keyed(item.descriptionKey, item.fixedCaption, language);
}

QString CaptionOf(const TextFolder& folder, Language language)
{
    return Keyed(folder.captionKey, folder.fixedCaption, language);
}

// EXPLORA and LITORA have a file letter of their own whatever the region; the other editions use
// the region letter.
QString FileLetterOf(Edition edition, const QString& regionLetter)
{
    if (edition == Edition::EXPLORA)
        return QStringLiteral("p");
    if (edition == Edition::LITORA)
        return QStringLiteral("k");
    return regionLetter;
}

// Translates a position in the folders of TextFolders into a product name. Some results are
// complete file names, such as "seemet.txt"; others, such as "lage", are stems that TextFileName
// still has to complete. A position without a product gives none.
std::optional<QString> TextProductName(const TextProductContext& context, int folder, int index)
{
    const Edition edition = context.edition;
    const QString letter = FileLetterOf(edition, context.regionLetter);
    // Compares the file letter and not the region letter, so EXPLORA and LITORA never count as
    // south, in keeping with their fixed report lists.
    const bool south = letter == u"s";
    if (folder == kReportsFolder) {
        switch (index) {
            case 0:
                return QStringLiteral("lage");
            case 1:
                // The southern report list has no warnings, so its second item is already the
                // observations.
                return south ? QStringLiteral("meld") : QStringLiteral("warn");
            case 2:
                if (edition == Edition::LITORA ||
                    (south && (edition == Edition::VELIRA || edition == Edition::ZONARIS)))
                    return QStringLiteral("seemet.txt");
                if (edition == Edition::NAVIRO)
                    return QStringLiteral("ZusatzF.txt");
                return QStringLiteral("meld");
            case 3:
                if (edition == Edition::VELIRA)
                    return QStringLiteral("seemet.txt");
                if (edition == Edition::EXPLORA)
                    return QStringLiteral("zusatz.txt");
                if (edition == Edition::NAVIRO)
                    return QStringLiteral("zusatzF.txt");
                return std::nullopt;
            default:
                return std::nullopt;
        }
    }
    if (folder == kForecastsFolder) {
        // The three LITORA forecasts, index 0 to 2, give mifri2.xxk to mifri4.xxk.
        if (edition == Edition::LITORA)
            return QStringLiteral("mifri%1.xxk").arg(index + 2);
        // VELIRA has a single forecast, chosen by the package number and not by the index: number
        // 21 gives mifri21.xxr. A negative number is treated as 0.
        if (edition == Edition::VELIRA)
            return QStringLiteral("mifri") + TwoDigits(std::max(0, context.packageNumber)) +
                   QStringLiteral(".xxr");
        switch (index) {
            case 0:
                return QStringLiteral("mifrin.xx") + letter;
            case 1:
                return QStringLiteral("Mifrio.xx") + letter;
            case 2:
                // A stem, unlike its neighbours, so TextFileName adds the ending and can prefer an
                // English file.
                return QStringLiteral("Mifri");
            case 3:
                return QStringLiteral("Kueste.xx") + context.regionLetter;
            default:
                return std::nullopt;
        }
    }
    if (folder == kWaterLevelFolder && edition == Edition::LITORA)
        return QStringLiteral("hyd_wvd%1.xxk").arg(index + 1);
    return std::nullopt;
}

// Looks for the dot of a three-character ending. "seemet.txt" and "mifrin.xxn" have it four places
// from the end and are complete; "lage" has an "l" there and is a stem, and so is any name shorter
// than four characters.
bool IsStem(const QString& name)
{
    return name.size() < 4 || name[name.size() - 4] != u'.';
}

namespace {

// The name as the directory spells it, found without regard to case; none when it holds no
// such file.
std::optional<QString> FindInDirectory(const QString& dataDir, const QString& name)
{
    const QDir dir(dataDir);
    if (QFileInfo::exists(dir.filePath(name)))
        return name;
    // Needed where the file system tells upper from lower case: a request for Mifrio.xxn then
    // still finds mifrio.xxn. If several names differ only in case, the first one listed is taken.
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return std::nullopt;
}

}  // namespace

// Completes a stem with ".xx" and the file letter, then adopts the spelling found in the
// directory. For "lage" with the letter n, an English context tries lagee.xxn first and falls back
// to lage.xxn. Names that already have an ending get no English variant.
QString TextFileName(const TextProductContext& context, const QString& productName)
{
    QString name = productName;
    if (IsStem(productName)) {
        const QString ending =
            QStringLiteral(".xx") + FileLetterOf(context.edition, context.regionLetter);
        if (context.english) {
            if (const std::optional<QString> english =
                    FindInDirectory(context.dataDir, productName + u'e' + ending))
                return *english;
        }
        name = productName + ending;
    }
    // Without a match the constructed name is returned all the same, so a result does not prove
    // that the file exists.
    return FindInDirectory(context.dataDir, name).value_or(name);
}

// Gives the folder, product and caption key to open first. The optionals may be dereferenced
// unchecked because index 0 of the reports is "lage" for every edition and VELIRA names a forecast
// for any index; a change to those cases in TextProductName must keep this true.
TextStartProduct StartProductOf(const TextProductContext& context, bool reportsEntry)
{
    if (reportsEntry)
        return {kReportsFolder, *TextProductName(context, kReportsFolder, 0),
                QStringLiteral("Str7")};
    if (context.edition == Edition::LITORA)
        return {kForecastsFolder, QStringLiteral("mifri1.xxk"), QStringLiteral("Str1")};
    if (context.edition == Edition::VELIRA)
        return {kForecastsFolder, *TextProductName(context, kForecastsFolder, 0),
                QStringLiteral("Str8")};
    return {kForecastsFolder,
            QStringLiteral("mifrin.xx") + FileLetterOf(context.edition, context.regionLetter),
            QStringLiteral("Str16")};
}

// Puts the part of Europe before the caption, as in "northeurope warnings". LITORA counts as north
// whatever its letter, and for the two editions sold by region number the caption stands alone.
QString TextTitle(Edition edition, const QString& regionLetter, const QString& caption,
                  Language language)
{
    if (edition == Edition::VELIRA || edition == Edition::ZONARIS)
        return caption;
    const bool north = regionLetter == u"n" || edition == Edition::LITORA;
    return TextProductTexts().Text(north ? QStringLiteral("Str9") : QStringLiteral("Str10"),
                                   language) +
           u' ' + caption;
}

// Returns the lines of a product, or none if the file cannot be opened or read, is too large or
// holds nothing but white space.
std::optional<QStringList> ReadTextProduct(const QString& path)
{
    QFile file(path);
    if (!OpenRegularFile(file) || file.size() > kMaxTextProductBytes)
        return std::nullopt;
    // Asks for one byte more than allowed, so that a file that has grown since the size check is
    // recognised as too large instead of being cut off unnoticed.
    QByteArray bytes = file.read(kMaxTextProductBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > kMaxTextProductBytes)
        return std::nullopt;
    // Old DOS text files may end with this end-of-file character (Ctrl+Z), which is not part of
    // the text.
    if (bytes.endsWith('\x1A'))
        bytes.chop(1);
    QString text = DecodeTextProduct(bytes);
    if (text.trimmed().isEmpty())
        return std::nullopt;
    // Pairs are replaced before single carriage returns; the other way round, each CR LF would
    // become two line breaks. "a", CR LF, "b", CR, "c", LF ends up as the three lines a, b and c.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    // Removes one final line break, since split would otherwise add an empty last line. Blank
    // lines before it are kept.
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}

// Each row holds a key, the English text and the German text. The table is built at the first call
// and lives until the program ends, so callers may keep the reference.
const TextTable& TextProductTexts()
{
    static const TextTable table{
        {"Caption", "Information as text", "Informationen als Text"},
        {"STR11", "actual observations", "Aktuelle Meldungen"},
        {"STR12", "forecast", "Vorhersagen"},
        {"Str7", "synoptic situation", "Wetterlage"},
        {"Str15", "synoptic situation and development", "Wetterlage und -entwicklung"},
        {"Str6", "warnings", "Warnungen"},
        {"Str3", "warnings", "Warnhinweise"},
        {"Str13", "synoptic observations", "Wettermeldungen"},
        {"Str14", "latest observations", "Letzte Wettermeldungen"},
        {"Str16", "medium range/west", "Mittelfrist Westteil"},
        {"Str18", "forecast for 5 days/west", "5 - Tage Vorhersage/Westteil"},
        {"Str17", "medium range/east", "Mittelfrist Ostteil"},
        {"Str19", "forecast for 5 days/east", "5 - Tage Vorhersage/Ostteil"},
        {"Str4", "medium range forecast", "Wetterentwicklung"},
        {"Str1", "medium range forecast", "Wetterentwicklung"},
        {"Str8", "medium range", "Mittelfrist"},
        {"Str5", "coastal stations", QString::fromUtf8("Küstenstationen")},
        {"STR2", "selected coastal stations", QString::fromUtf8("Ausgewählte Küstenstationen")},
        {"Str21", "hint forecaster", "Seemeteorologe"},
        {"Str22", "information by forecaster",
         QString::fromUtf8("Zusätzliche Info des Seemeteorologen")},
        {"Str23", "additional advices", "Zusatzinformationen"},
        {"Str24", "information e.g. about hurricane",
         QString::fromUtf8("Ergänzende Informationen, z.B. über Hurrikane")},
        {"Str9", "northeurope", "Nordeuropa"},
        {"Str10", "southeurope", QString::fromUtf8("Südeuropa")},
        {"STR20", "file not found or no information available",
         "Datei nicht gefunden oder keine Information vorhanden"},
        {"AllPages", "All pages", "Alle Seiten"},
        {"AllPagesHint", "Print all pages - fast", "Ausdruck aller Seiten - schnell"},
        {"SelectedPages", "Selected Pages", "Einzelne Seiten"},
        {"SelectedPagesHint", "Selection of single pages possible -slow",
         QString::fromUtf8("Möglichkeit, einzelne Seiten zu drucken -langsam")},
        {"North", "northeurope", "&Nordeuropa"},
        {"South", "southeurope", QString::fromUtf8("&Südeuropa")},
        {"Page", "Page ", "Seite "},
    };
    return table;
}
