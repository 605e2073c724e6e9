#include "transfer/download_plan.h"

#include "transfer/program_update.h"

#include <algorithm>

namespace {

bool IsRegionEdition(Edition edition)
{
    return edition == Edition::VELIRA || edition == Edition::ZONARIS;
}

// The editions whose whole and forecast packages are made for one customer and named after
// the customer's login.
bool IsCustomerEdition(Edition edition)
{
    return edition == Edition::NAVIRO || edition == Edition::SUPPLA || edition == Edition::EXPLORA;
}

QString Text(const char* key, Language language)
{
    return DataAccessTexts().Text(QString::fromLatin1(key), language);
}

// The package names are the keys STR9 to STR15, the tag plus 8. The number is the
// PackageNumber, which in VELIRA and ZONARIS may be a region number: its key then names
// whatever text the window has under it, or nothing.
QString PackageNameText(int packageNumber, Language language)
{
    return DataAccessTexts().Text(QStringLiteral("STR%1").arg(packageNumber + 8), language);
}

QString Letter(const DownloadSelection& s)
{
    if (s.edition == Edition::LITORA)
        return QStringLiteral("K");
    return s.RegionLetter.isEmpty() ? QStringLiteral("N") : s.RegionLetter.toUpper();
}

}  // namespace

const TextTable& DataAccessTexts()
{
    static const TextTable table{
        {"Caption", "KLD data access", "KLD Datenzugang"},
        {"RBMain", "Total package", "Gesamtpaket"},
        {"RBHaupt", "Main package", "Hauptpaket"},
        {"RBSmall", "Actual data", "Aktuelle Daten"},
        {"RBSmallLitora", "Letzte 24 Obse", "Letzte 24 Obse"},
        {"RBVhs", "Forecasts", "Vorhersagen"},
        {"RBMap", "Charts", "Karten"},
        {"RBSatFi", "Satellitefilm", "Satellitenfilm"},
        {"RBUpdate", "Update", "Update"},
        {"North", " Nord", " Nord"},
        {"South", QString::fromUtf8(" Süd"), QString::fromUtf8(" Süd")},
        {"N3Tage1", "North", "Nord"},
        {"N4Tage1", "South", QString::fromUtf8("Süd")},
        {"LBNord", "Northern Europe", "Nordeuropa"},
        {"LbSued", "Southern Europe", QString::fromUtf8("Südeuropa")},
        {"LbWest", "West part", "Westteil"},
        {"LbOst", "East part", "Ostteil"},
        {"RegionHint", "Doubleclick to select a region", "Doubleclick to select a region"},
        {"CheckBox1", "Unzipp archiv", "Archiv entpacken"},
        {"CheckBox2", "Restore backup", "Backup laden"},
        {"StartBtn", "Start", "Start"},
        {"Abbruchbtn", "Cancel", "Abbruch"},
        {"Closebtn", "Close", QString::fromUtf8("Schließen")},
        {"InfotBtn", "Info", "Info"},
        {"HelpBtn", "&Help", "&Hilfe"},
        {"KonfBtn", "Config", "Konfig"},
        {"infos", "Information by operator", "Information vom Operator"},
        {"Automatic", "automatisch", "automatisch"},
        {"Manual", "manuell download", "manuell download"},
        {"Str3", "password and user id are required.",
         QString::fromUtf8("Passwort und User Id müssen angegeben werden.")},
        {"Str5", "a device must be selected!", "Ein Device muss gewählt sein!"},
        {"Str6", "Select a device (modem etc) at: config|server|device select",
         QString::fromUtf8("Wählen Sie ein Device (Modem/ISDN) unter: Konfig|Server|Device "
                           "Auswahl")},
        {"STR9", "total package", "Gesamtpaket"},
        {"STR10", "Main package", "Hauptpaket"},
        {"STR11", "Actuall data", "Aktuelle Daten"},
        {"STR12", "Forecasts", "Vorhersagen"},
        {"STR13", "Charts", "Karten"},
        {"STR14", "Satellitefilm", "Satellitenfilm"},
        {"STR15", "Update", "Update"},
        {"STR17", "All data: reports, observations, warnings, forecasts, satellite pic",
         "Alle Daten: Berichte, Meldungen, Beobachtungen, Vorhersagen, Satellitenbild"},
        {"STR18", "reports, observations, warnings, forecasts",
         "Berichte, Meldungen, Beobachtungen, Vorhersagen"},
        {"STR19", "actuals, reports and weather situation",
         "Letzte Meldungen, Wetterlage und Berichte"},
        {"STR20", "Forecasts: reports and points", "Vorhersagen: Berichte und Stationsvorhersagen"},
        {"STR21", "Analysis and forecast charts", "Analyse und Vorhersagekarten"},
        {"STR22", "satellitefilm", "Satellitenfilm"},
        {"STR23", "Last version of programm", "aktuelle Porgrammversion"},
        {"STR24", "Northern Europe", "Nordeuropa"},
        {"STR25", "Southern Europe", QString::fromUtf8("Südeuropa")},
        {"STR26", "No information available", "Keine Information vorhanden"},
        {"STR27", "Analysis", "Analyse"},
        {"STR28",
         "Select Westpart only, if your data are separated, else click the center to select "
         "your single data packet.",
         QString::fromUtf8("Das Gesamtpaket erhalten Sie wenn sie auf das Zentrum des Sterns "
                           "klicken. Wählen Sie den Westteil nur dann, wenn Ihre Daten "
                           "enstprechend aufgeteilt sind. ")},
        {"STR29",
         "Select Eastpart only, if your data are separated, else click the center to select "
         "your single data packet.",
         QString::fromUtf8("Das Gesamtpaket erhalten Sie wenn sie auf das Zentrum des Sterns "
                           "klicken. Wählen Sie den Ostteil nur dann, wenn Ihre Daten "
                           "enstprechend aufgeteilt sind. ")},
        {"STR30", "Point forecast, 24h map and reports",
         "Stationsvorhersagen, 24 Std Vhs Karte, Berichte und Meldungen"},
        {"STR39", "No region selected", QString::fromUtf8("Kein Gebiet/Region gewählt")},
        {"Str40", "DUN", QString::fromUtf8("WINDOWS DFÜ ")},
        {"STR42",
         "Select first North- or South Europe. Then click on East part resp. West part button "
         "to select your region.",
         QString::fromUtf8("Zuerst Nord oder Süd wählen, dann auf den Ost bzw. Westteil "
                           "Klicken, um das entsprechende Paket zu wählen. ")},
        {"str44", "check settings: Config|Server|Login data/FTP Server KLD",
         QString::fromUtf8("Prüfen Sie die Einsetllungen unter:Konfig|Server|Login data/FTP "
                           "Server KLD")},
        {"STR45", "Point forecasts and maps", "Stationsvorhersagen und Karten"},
        {"str46", "West", "Westteil"},
        {"str47", "East & West", "Ost & West"},
        {"str48", "East", "Ostteil "},
        {"STR49", "Point forecasts, maps and reports",
         "Stationsvorhersagen, Karten, Berichte und Meldungen"},
        {"STR50", "DUN Connection stil open!", "Die DFÜ Verbindung ist noch offen!"},
    };
    return table;
}

QString UpdateStem(Edition edition)
{
    switch (edition) {
        case Edition::MAREVA:
            return QStringLiteral("NVupdat");
        case Edition::NAVIRO:
            return QStringLiteral("NVFupdat");
        case Edition::SUPPLA:
            return QStringLiteral("NVMupdat");
        case Edition::LITORA:
            return QStringLiteral("NVKupdat");
        case Edition::VELIRA:
            return QStringLiteral("NVRupdat");
        case Edition::ZONARIS:
            return QStringLiteral("NVLupdat");
        case Edition::EXPLORA:
            return QStringLiteral("NVPupdat");
    }
    return {};
}

bool IsUpdateArchive(const QString& archiveName)
{
    return archiveName.contains(QLatin1String("updat"));
}

std::vector<int> PackagesOffered(Edition edition)
{
    switch (edition) {
        case Edition::LITORA:
            return {kTotalPackage, kActualData, kUpdate};
        case Edition::NAVIRO:
        case Edition::EXPLORA:
            return {kTotalPackage, kForecasts, kCharts, kUpdate};
        case Edition::VELIRA:
        case Edition::ZONARIS:
            return {kTotalPackage, kCharts, kUpdate};
        case Edition::MAREVA:
        case Edition::SUPPLA:
            break;
    }
    return {kTotalPackage, kMainPackage, kActualData, kForecasts, kCharts, kSatelliteFilm, kUpdate};
}

QString PackageCaption(int tag, Edition edition, Language language, bool southernCharts)
{
    static const char* const kKeys[] = {"RBMain", "RBHaupt", "RBSmall", "RBVhs",
                                        "RBMap",  "RBSatFi", "RBUpdate"};
    if (tag < kTotalPackage || tag > kUpdate)
        return {};
    if (tag == kActualData && edition == Edition::LITORA)
        return Text("RBSmallLitora", language);
    QString caption = Text(kKeys[tag - 1], language);
    if (tag == kCharts && edition == Edition::VELIRA && southernCharts)
        caption = caption.section(u' ', 0, 0) + Text("South", language);
    return caption;
}

bool CaptionChoosesSouthernCharts(const QString& chartsCaption)
{
    return chartsCaption.contains(u'S');
}

QString ContentText(int tag, Edition edition, Language language)
{
    switch (tag) {
        case kTotalPackage:
            switch (edition) {
                case Edition::NAVIRO:
                case Edition::EXPLORA:
                    return Text("STR45", language);
                case Edition::ZONARIS:
                    return Text("STR49", language);
                case Edition::VELIRA:
                    return Text("STR30", language);
                default:
                    return Text("STR17", language);
            }
        case kMainPackage:
            return Text("STR18", language);
        case kActualData:
            return Text("STR19", language);
        case kForecasts:
            return Text("STR20", language);
        case kCharts:
            return Text(edition == Edition::VELIRA ? "STR27" : "STR21", language);
        case kSatelliteFilm:
            return Text("STR22", language);
        case kUpdate:
            return Text("STR23", language);
        default:
            return {};
    }
}

QString BuildPackageName(DownloadSelection& s, Language language)
{
    const QString letter = Letter(s);
    const int tag = s.checkedPackage;
    QString stem;
    switch (tag) {
        case kTotalPackage:
            stem = QStringLiteral("NVMain") + letter;
            break;
        case kMainPackage:
            stem = QStringLiteral("NVHaupt") + letter;
            break;
        case kActualData:
            stem = QStringLiteral("NVsmall") + letter;
            break;
        case kForecasts:
            stem = QStringLiteral("NVVhs") + letter;
            break;
        case kCharts:
            if (s.edition == Edition::VELIRA)
                stem = s.southernCharts ? QStringLiteral("NVAMap") : QStringLiteral("nvrmap");
            else if (s.edition == Edition::ZONARIS)
                stem = QStringLiteral("nvbmap");
            else
                stem = QStringLiteral("NVMap");
            break;
        case kSatelliteFilm:
            stem = QStringLiteral("NVSatFi");
            break;
        case kUpdate:
            stem = UpdateStem(s.edition);
            s.Paketname = PackageNameText(kUpdate, language);
            break;
        default:
            break;
    }

    if ((s.edition == Edition::MAREVA || s.edition == Edition::LITORA) && tag != kUpdate)
        s.Paketname = PackageNameText(s.PackageNumber, language) + u'/' + letter;

    if (IsCustomerEdition(s.edition)) {
        if (tag == kTotalPackage) {
            stem = s.LoginName;
            if (s.edition == Edition::SUPPLA)
                stem.prepend(QLatin1String("nvf"));
            s.Paketname = s.LoginName;
        } else if (tag == kForecasts) {
            stem = u'v' + s.LoginName.mid(1);
            s.Paketname = s.LoginName;
        }
    }

    if (IsRegionEdition(s.edition)) {
        if (tag == kTotalPackage) {
            stem = QStringLiteral("nvreg%1").arg(s.RegionNumber, 2, 10, QLatin1Char('0'));
            s.Paketname = s.RegionName;
        } else if (tag == kCharts) {
            s.Paketname = PackageNameText(s.PackageNumber, language);
        }
    } else {
        stem += s.EastWestPart;
    }
    return stem + QStringLiteral(".zip");
}

void ChoosePackage(DownloadSelection& s, int tag, Language language)
{
    s.PackageNumber = tag;
    s.checkedPackage = tag;
    // The west/east split exists only for MAREVA's forecasts.
    if (tag != kForecasts && s.edition == Edition::MAREVA)
        s.EastWestPart.clear();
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
        s.checkedPackage = kTotalPackage;
        s.PackageNumber = kTotalPackage;
    } else {
        const std::vector<int> offered = PackagesOffered(edition);
        const int stored = settings.PackageNumber;
        // A stored package that the edition has no button for falls back to the whole
        // package, as an update or an unset number does.
        const bool restorable = stored >= kMainPackage && stored <= kSatelliteFilm &&
                                std::find(offered.begin(), offered.end(), stored) != offered.end();
        s.checkedPackage = restorable ? stored : kTotalPackage;
        s.PackageNumber = s.checkedPackage;
    }
    if (edition == Edition::MAREVA && !s.EastWestPart.isEmpty())
        CheckPackageButton(s, kForecasts, language);
    if (IsRegionEdition(edition) && !s.Paketname.isEmpty())
        s.RegionName = s.Paketname;
    BuildPackageName(s, language);
    return s;
}

void StoreSelectionOnClose(const DownloadSelection& s, Settings& settings)
{
    settings.RegionLetter = s.RegionLetter;
    settings.EastWestPart = s.EastWestPart;
    settings.PackageNumber = s.PackageNumber;
    settings.Paketname = s.Paketname;
    if (IsRegionEdition(s.edition)) {
        settings.PackageNumber = s.RegionNumber;
        if (!s.RegionName.isEmpty())
            settings.Paketname = s.RegionName;
    }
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

const std::vector<RegionWindow>& RegionWindows()
{
    static const std::vector<RegionWindow> windows{
        {Edition::VELIRA, true, false, 1, 9},   {Edition::ZONARIS, true, false, 11, 9},
        {Edition::VELIRA, false, false, 21, 9}, {Edition::ZONARIS, false, false, 31, 9},
        {Edition::VELIRA, true, true, 51, 9},   {Edition::ZONARIS, true, true, 61, 9},
        {Edition::VELIRA, false, true, 71, 9},  {Edition::ZONARIS, false, true, 81, 9},
    };
    return windows;
}

std::vector<int> RegionNumbersOf(Edition edition)
{
    std::vector<int> numbers;
    for (const RegionWindow& window : RegionWindows())
        if (window.edition == edition)
            for (int k = 0; k < window.entries; ++k)
                numbers.push_back(window.baseNumber + k);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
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
    effect.eastWestChanged = s.EastWestPart != partBefore;
    return effect;
}

void FinishStarClick(DownloadSelection& s, Language language)
{
    if (s.edition == Edition::MAREVA && !s.EastWestPart.isEmpty())
        CheckPackageButton(s, kForecasts, language);
    s.RegionName = s.Paketname;
    BuildPackageName(s, language);
}

void AdjustForecastExtent(StarPart part, double& smallestLatitude, double largestLatitude)
{
    if (part == StarPart::Up && largestLatitude < 46.0)
        smallestLatitude = 0.0;
    else if (part == StarPart::Down && smallestLatitude > 46.0)
        smallestLatitude = 0.0;
}

int OpenRegionWindow(DownloadSelection& s)
{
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
    s.RegionNumber = s.PackageNumber;
    const bool changed = s.RegionNumber != before;
    if (changed)
        s.RegionName = s.Paketname;
    if (s.edition == Edition::VELIRA)
        CheckPackageButton(s, kTotalPackage, language);
    return changed;
}

LabelMarks NorthSouthMarks(const QString& regionLetter)
{
    if (regionLetter == u"n" || regionLetter == u"f" || regionLetter == u"k")
        return {LabelMark::Red, LabelMark::Navy};
    if (regionLetter == u"s")
        return {LabelMark::Navy, LabelMark::Red};
    return {LabelMark::Grey, LabelMark::Grey};
}

LabelMarks WestEastMarks(Edition edition, const QString& eastWestPart)
{
    if (eastWestPart == u"w")
        return {LabelMark::Red, LabelMark::Navy};
    if (eastWestPart == u"e")
        return {LabelMark::Navy, LabelMark::Red};
    if (IsRegionEdition(edition))
        return {LabelMark::Navy, LabelMark::Navy};
    return {LabelMark::Red, LabelMark::Red};
}

QString AreaText(const DownloadSelection& s, Language language)
{
    if (IsRegionEdition(s.edition))
        return s.Paketname;
    QString text = Text(s.RegionLetter == u"n" ? "STR24" : "STR25", language) + u'/';
    if (s.EastWestPart == u"w")
        text += Text("str46", language);
    else if (s.EastWestPart == u"e")
        text += Text("str48", language);
    else
        text += Text("str47", language);
    return text;
}

QString DeviceText(const QString& device, bool automaticTransfer, Language language)
{
    return (device.isEmpty() ? QStringLiteral(" ? ") : device) + u' ' +
           Text(automaticTransfer ? "Automatic" : "Manual", language);
}

QString ConnectionKindText(int connectionKind, Language language)
{
    switch (connectionKind) {
        case 0:
            return QStringLiteral("WWW");
        case 1:
            return Text("Str40", language);
        case 2:
            return QStringLiteral("LAN/DSL");
        default:
            return {};
    }
}

QString WindowCaption(const DownloadSelection& s, Language language)
{
    const QString base = Text("Caption", language);
    // In the region editions the whole-package button sets PackageNumber to 1 on activation;
    // whether a region is chosen is the region number's to say.
    const int chosen = IsRegionEdition(s.edition) ? s.RegionNumber : s.PackageNumber;
    if (chosen > 0)
        return base + u' ' + AreaText(s, language);
    return base + u' ' + Text("STR39", language);
}

DownloadPlan PlanDownload(const DownloadSelection& selection, const StartRequest& request,
                          Language language)
{
    DownloadSelection s = selection;
    DownloadPlan plan;
    plan.PackageFileName = BuildPackageName(s, language);
    plan.Paketname = s.Paketname;
    plan.PackageList = {plan.PackageFileName};
    plan.update = IsUpdateArchive(plan.PackageFileName);
    plan.operatorInfoFile = OperatorInfoFileName(s.edition);

    if (IsRegionEdition(s.edition))
        plan.expiredPictureStems = {QStringLiteral("nk08"), QStringLiteral("nk12")};
    else if (s.edition == Edition::EXPLORA)
        plan.expiredPictureStems = {QStringLiteral("icechart"), QStringLiteral("hurrikan")};

    if (IsRegionEdition(s.edition) && s.RegionNumber <= 0) {
        plan.refusal = DownloadPlan::Refusal::NoRegion;
        plan.refusalKeys = {QStringLiteral("str39")};
        return plan;
    }
    if (request.device.isEmpty())
        plan.deviceWarningKeys = {QStringLiteral("Str5"), QStringLiteral("Str6")};

    if (request.restoreBackup) {
        plan.action = StartAction::RestoreBackup;
        return plan;
    }
    if (request.unpackArchive) {
        plan.action = StartAction::UnpackOnly;
        return plan;
    }
    plan.action = StartAction::Fetch;
    plan.backupFirst = request.anyBackupFlag;
    if (request.groupName.isEmpty() || request.groupPassword.isEmpty() ||
        request.ftpName.isEmpty() || request.ftpPassword.isEmpty()) {
        plan.refusal = DownloadPlan::Refusal::NoLogin;
        plan.refusalKeys = {QStringLiteral("str3"), QStringLiteral("str44")};
        return plan;
    }
    plan.dialUpStillOpen = request.connectionKind == 1 && !request.closeConnection;
    return plan;
}

QStringList TransferList(const DownloadPlan& plan)
{
    QStringList names;
    for (const QString& name : plan.PackageList) {
        names << name;
        if (IsUpdateArchive(name))
            names << SignatureFileOf(name);
    }
    return names;
}

QStringList FetchedArchives(const DownloadPlan& plan)
{
    QStringList names;
    for (const QString& name : plan.PackageList)
        names << name.toLower();
    return names;
}

QString MessageText(const QStringList& keys, Language language)
{
    QStringList texts;
    for (const QString& key : keys)
        texts << DataAccessTexts().Text(key, language);
    return texts.join(u' ');
}

QString OperatorInfoFileName(Edition edition)
{
    return QString::fromLatin1(InfoOf(edition).title).toLower().left(5) + QStringLiteral(".asc");
}
