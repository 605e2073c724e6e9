/*
 * Finds an edition's fixed texts and file names in one constant table, and finds the edition
 * itself from a program file name or an edition name. The searches walk the table from the top and
 * take the first row that fits. A program file name need only contain the row's key, while an
 * edition name must match as a whole; both give no value when no row fits.
 */
#include "app/edition.h"

#include <QFileInfo>

#include <array>

namespace {

// In the order the keys are searched: an edition's key may stand beside "marev"
// in a program name ("MAREVA-LITORA"), and the more specific edition wins.
constexpr std::array<EditionInfo, 7> kEditions{{
    {Edition::NAVIRO, "navir", "naviro", "NAVIRO", "Naviro49.chm", "Naviro44.chm", "Naviro.bmp",
     "Kalandmet NAVIRO Informationsystem  "},
    {Edition::SUPPLA, "suppl", "suppla", "SUPPLA", "Naviro49.chm", "Naviro44.chm", "Suppla.bmp",
     "Kalandmet SUPPLA Informationsystem  "},
    {Edition::LITORA, "litor", "litora", "LITORA", "litora49.chm", "litora49.chm", "Litora.bmp",
     "Kalandmet LITORA Informationsystem  "},
    {Edition::VELIRA, "velir", "velira", "VELIRA-MAREVA", "velira49.chm", "velira44.chm",
     "Velira.bmp", "Kalandmet MAREVA-Velira Informationsystem  "},
    {Edition::ZONARIS, "zonar", "zonaris", "ZONARIS-MAREVA", "zonaris49.chm", "zonaris44.chm",
     "Zonaris.bmp", "Kalandmet MAREVA-Zonaris Informationsystem  "},
    {Edition::EXPLORA, "explo", "explora", "Explora", "explora49.chm", "explora44.chm",
     "Explora.bmp", "Kalandmet Explora Informationsystem  "},
    {Edition::MAREVA, "marev", "mareva", "MAREVA", "mareva49.chm", "mareva44.chm", "Mareva.bmp",
     ""},
}};

}  // namespace

const EditionInfo& InfoOf(Edition edition)
{
    for (const EditionInfo& info : kEditions) {
        if (info.edition == edition)
            return info;
    }
    // An edition without a row gets the last one, so MAREVA has to stay at the end.
    return kEditions.back();
}

std::optional<Edition> DetectEdition(const QString& programFileName)
{
    // The directory is cut off first, so a folder name cannot decide the edition. "MAREVA-LITORA"
    // becomes "mareva-litora" and meets "litor" before "marev"; keys must be lower case to match.
    const QString name = QFileInfo(programFileName).fileName().toLower();
    for (const EditionInfo& info : kEditions) {
        if (name.contains(QLatin1String(info.key)))
            return info.edition;
    }
    return std::nullopt;
}

QString EditionName(Edition edition)
{
    return QString::fromLatin1(InfoOf(edition).name);
}

std::optional<Edition> EditionFromName(const QString& name)
{
    for (const EditionInfo& info : kEditions) {
        if (name.compare(QLatin1String(info.name), Qt::CaseInsensitive) == 0)
            return info.edition;
    }
    return std::nullopt;
}
