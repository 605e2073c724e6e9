/*
 * Links an edition to its program file key, its link name and its start-up texts and files, all
 * held in one constant table. The lookups walk that table from the top and stop at the first hit,
 * so the row order decides what a program name with two keys means. The two searches that start
 * from a string return nullopt when nothing fits and leave the default to the caller.
 */
#include "base/edition.h"

#include <QFileInfo>

#include <array>

namespace {

// In the order the keys are searched: an edition's key may stand beside "marev"
// in a program name ("MAREVA-LITORA"), and the more specific edition wins.
constexpr std::array<EditionInfo, 7> kEditions{{
    {Edition::NAVIRO, "navir", "naviro", "NAVIRO", "Naviro49.html", "Naviro44.html", "Naviro.bmp",
     "Kalandmet NAVIRO Informationsystem  "},
    {Edition::SUPPLA, "suppl", "suppla", "SUPPLA", "Naviro49.html", "Naviro44.html", "Suppla.bmp",
     "Kalandmet SUPPLA Informationsystem  "},
    {Edition::LITORA, "litor", "litora", "LITORA", "litora49.html", "litora49.html", "Litora.bmp",
     "Kalandmet LITORA Informationsystem  "},
    {Edition::VELIRA, "velir", "velira", "VELIRA-MAREVA", "velira49.html", "velira44.html",
     "Velira.bmp", "Kalandmet MAREVA-Velira Informationsystem  "},
    {Edition::ZONARIS, "zonar", "zonaris", "ZONARIS-MAREVA", "zonaris49.html", "zonaris44.html",
     "Zonaris.bmp", "Kalandmet MAREVA-Zonaris Informationsystem  "},
    {Edition::EXPLORA, "explo", "explora", "Explora", "explora49.html", "explora44.html",
     "Explora.bmp", "Kalandmet Explora Informationsystem  "},
    {Edition::MAREVA, "marev", "mareva", "MAREVA", "mareva49.html", "mareva44.html", "Mareva.bmp",
     ""},
}};

}  // namespace

const EditionInfo& InfoOf(Edition edition)
{
    for (const EditionInfo& info : kEditions) {
        if (info.edition == edition)
            return info;
    }
    // MAREVA must stay the last row: it is the fallback for a value that no row holds.
    return kEditions.back();
}

std::optional<Edition> DetectEdition(const QString& programFileName)
{
    // Dropping the directory keeps a folder such as "litora/" from deciding the edition of
    // "mareva.exe".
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
        // Compares the whole name, so "litor" finds nothing here although it is a key.
        if (name.compare(QLatin1String(info.name), Qt::CaseInsensitive) == 0)
            return info.edition;
    }
    return std::nullopt;
}
