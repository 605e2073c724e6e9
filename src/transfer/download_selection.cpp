/*
 * Applies each click in the data-access window to one DownloadSelection, which the functions
 * change in place, and carries it from and to the settings. A click on the star runs through
 * ClickStar, then OpenRegionWindow and RegionWindowClosed if a window is due, and last
 * FinishStarClick. In the region editions PackageNumber is borrowed for the region number on the
 * way, so RegionNumber is the field that tells which region is chosen.
 */
#include "transfer/download_selection.h"

#include "transfer/package_names.h"

#include <algorithm>

void ChoosePackage(DownloadSelection& s, int tag, Language language)
{
    s.PackageNumber = tag;
    s.checkedPackage = tag;
    // The west/east split exists only for MAREVA's forecasts.
    if (tag != kForecasts && s.edition == Edition::MAREVA)
        s.EastWestPart.clear();
    // Called for its effect on the selection; the returned name is not needed here.
    BuildPackageName(s, language);
}

namespace {

// Checking a radio button that was not checked clicks it; checking the checked one does not.
void CheckPackageButton(DownloadSelection& s, int tag, Language language)
{
    if (s.checkedPackage != tag)
        ChoosePackage(s, tag, language);
}

}  // namespace

DownloadSelection SelectionOnActivation(Edition edition, const Settings& settings,
                                        Language language)
{
    DownloadSelection s;
    s.edition = edition;
    s.RegionLetter = settings.RegionLetter.isEmpty() ? QStringLiteral("n") : settings.RegionLetter;
    s.EastWestPart = settings.EastWestPart;
    s.Paketname = settings.Paketname;
    s.LoginName = settings.LoginName;
    s.checkedPackage = 0;  // none yet: the first check below clicks its button
    if (IsRegionEdition(edition)) {
        // The stored package number is the region number in these editions.
        s.RegionNumber = settings.PackageNumber;
        // The region number stays in RegionNumber alone until a region window is opened.
        s.checkedPackage = kTotalPackage;
        s.PackageNumber = kTotalPackage;
    } else {
        const std::vector<int> offered = PackagesOffered(edition);
        const int stored = settings.PackageNumber;
        // A stored package that the edition has no button for falls back to the whole
        // package, as an update or an unset number does.
        const bool restorable = stored >= kMainPackage && stored <= kSatelliteFilm &&
                                std::find(offered.begin(), offered.end(), stored) != offered.end();
        // A stored 5 survives only if the edition offers charts; 0 and 7 lie outside 2 to 6 and
        // become 1.
        s.checkedPackage = restorable ? stored : kTotalPackage;
        s.PackageNumber = s.checkedPackage;
    }
    // A stored part outranks the stored package: with "w" and package 2, MAREVA starts on package
    // 4.
    if (edition == Edition::MAREVA && !s.EastWestPart.isEmpty())
        CheckPackageButton(s, kForecasts, language);
    // Copied before the name is built, so RegionName holds the name as it was stored.
    if (IsRegionEdition(edition) && !s.Paketname.isEmpty())
        s.RegionName = s.Paketname;
    BuildPackageName(s, language);
    return s;
}

void StoreSelectionOnClose(const DownloadSelection& s, Settings& settings)
{
    settings.RegionLetter = s.RegionLetter;
    settings.EastWestPart = s.EastWestPart;
    // A region number of -1 is stored as it is; the checks for a chosen region ask for more than
    // zero, so it still counts as none.
    settings.PackageNumber = IsRegionEdition(s.edition) ? s.RegionNumber : s.PackageNumber;
    settings.Paketname = ChosenPackageName(s);
}

QString ChosenPackageName(const DownloadSelection& s)
{
    return IsRegionEdition(s.edition) && !s.RegionName.isEmpty() ? s.RegionName : s.Paketname;
}

bool StarEnabled(Edition edition)
{
    return edition != Edition::LITORA && edition != Edition::EXPLORA;
}

std::vector<StarPart> StarPartsOffered(Edition edition)
{
    if (!StarEnabled(edition))
        return {};
    if (IsRegionEdition(edition))
        return {StarPart::Up, StarPart::Down, StarPart::Left, StarPart::Right};
    return {StarPart::Up, StarPart::Down, StarPart::Left, StarPart::Right, StarPart::Centre};
}

std::optional<QString> StarQuestionKey(Edition edition, StarPart part)
{
    if (edition != Edition::NAVIRO)
        return std::nullopt;
    if (part == StarPart::Left)
        return QStringLiteral("STR28");
    if (part == StarPart::Right)
        return QStringLiteral("STR29");
    return std::nullopt;
}

StarEffect ClickStar(DownloadSelection& s, StarPart part)
{
    StarEffect effect;
    const QString partBefore = s.EastWestPart;
    switch (part) {
        case StarPart::Up:
            s.RegionLetter = QStringLiteral("n");
            effect.statusKey = QStringLiteral("STR24");
            break;
        case StarPart::Down:
            s.RegionLetter = QStringLiteral("s");
            effect.statusKey = QStringLiteral("STR25");
            break;
        case StarPart::Left:
        case StarPart::Right: {
            const bool east = part == StarPart::Right;
            s.EastWestPart = east ? QStringLiteral("e") : QStringLiteral("w");
            if (IsRegionEdition(s.edition)) {
                // The letter comes from an earlier click up or down, or from the settings: with
                // "s", a click on the right part looks for the south-east window. If no window
                // matches, regionWindow stays empty.
                const bool south = s.RegionLetter == u"s";
                for (const RegionWindow& window : RegionWindows())
                    if (window.edition == s.edition && window.east == east && window.south == south)
                        effect.regionWindow = window;
            }
            break;
        }
        case StarPart::Centre:
            if (!IsRegionEdition(s.edition))
                s.EastWestPart.clear();
            break;
    }
    // Compared with the part before the click, so choosing the same part twice reports no change.
    effect.eastWestChanged = s.EastWestPart != partBefore;
    return effect;
}

void FinishStarClick(DownloadSelection& s, Language language)
{
    // After a click on the centre the part is empty, so MAREVA keeps its package.
    if (s.edition == Edition::MAREVA && !s.EastWestPart.isEmpty())
        CheckPackageButton(s, kForecasts, language);
    // Copied before the rebuild below, so RegionName takes Paketname as the earlier steps of the
    // click left it.
    s.RegionName = s.Paketname;
    BuildPackageName(s, language);
}

void AdjustForecastExtent(StarPart part, double& smallestLatitude, double largestLatitude)
{
    // North with an extent from 30 to 44 clears it, as does south with one from 50 to 60. An
    // extent that reaches or crosses 46, such as 40 to 50, is kept for both.
    if (part == StarPart::Up && largestLatitude < 46.0)
        smallestLatitude = 0.0;
    else if (part == StarPart::Down && smallestLatitude > 46.0)
        smallestLatitude = 0.0;
}

int OpenRegionWindow(DownloadSelection& s)
{
    // RegionNumber itself becomes -1, so a window that hands -1 back compares equal in
    // RegionWindowClosed and counts as no change.
    if (s.RegionNumber == 0)
        s.RegionNumber = -1;
    s.PackageNumber = s.RegionNumber;
    return s.PackageNumber;
}

bool RegionWindowClosed(DownloadSelection& s, int handedBackNumber, const QString& handedBackName,
                        Language language)
{
    s.PackageNumber = handedBackNumber;
    s.Paketname = handedBackName;
    const int before = s.RegionNumber;
    // With region 3 before, a 5 handed back returns true and renames the region; a 3 returns false
    // and leaves RegionName alone.
    s.RegionNumber = s.PackageNumber;
    const bool changed = s.RegionNumber != before;
    if (changed)
        s.RegionName = s.Paketname;
    // Must come after RegionNumber is saved: if another button was checked, ChoosePackage
    // overwrites PackageNumber with 1. If the total package was already checked, PackageNumber
    // keeps the region number.
    if (s.edition == Edition::VELIRA)
        CheckPackageButton(s, kTotalPackage, language);
    return changed;
}
