/*
 * Turns the selection, the edition and the connection settings into the words and label marks of
 * the data-access window. The wording lies in one table with an English and a German text for each
 * key; the functions pick the key and look it up in the language they are given. Longer texts,
 * such as the window caption, are put together from several entries, so blanks and capitals in the
 * table matter to the code below.
 */
#include "transfer/download_texts.h"

namespace {

// Shortcut for the keys written out in this file; MessageText, whose keys arrive as QString, asks
// the table directly.
QString Text(const char* key, Language language)
{
    return DataAccessTexts().Text(QString::fromLatin1(key), language);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid for callers that keep it.
const TextTable& DataAccessTexts()
{
    // Each row holds the key, the English text and the German text. "North" and "South" begin with
    // a blank because they are appended to another caption; PackageCaption relies on that for the
    // southern charts.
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
        {"North", " North", " Nord"},
        {"South", " South", QString::fromUtf8(" Süd")},
        {"N3Tage1", "North", "Nord"},
        {"N4Tage1", "South", QString::fromUtf8("Süd")},
        {"LBNord", "Northern Europe", "Nordeuropa"},
        {"LbSued", "Southern Europe", QString::fromUtf8("Südeuropa")},
        {"LbWest", "West part", "Westteil"},
        {"LbOst", "East part", "Ostteil"},
        {"RegionHint", "Doubleclick to select a region",
         QString::fromUtf8("Doppelklick wählt ein Gebiet")},
        {"CheckBox1", "Unzip archive", "Archiv entpacken"},
        {"CheckBox2", "Restore backup", "Backup laden"},
        {"StartBtn", "Start", "Start"},
        {"Abbruchbtn", "Cancel", "Abbruch"},
        {"Closebtn", "Close", QString::fromUtf8("Schließen")},
        {"InfotBtn", "Info", "Info"},
        {"HelpBtn", "&Help", "&Hilfe"},
        {"KonfBtn", "Config", "Konfig"},
        {"infos", "Information by operator", "Information vom Operator"},
        {"Automatic", "automatic", "automatisch"},
        {"Manual", "manual download", "manuell herunterladen"},
        {"Str3", "password and user id are required.",
         QString::fromUtf8("Passwort und Benutzerkennung müssen angegeben werden.")},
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
         QString::fromUtf8("Prüfen Sie die Einstellungen unter: Konfig|Server|Zugangsdaten/FTP-"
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

// The caption of the button with this tag. Two editions deviate: LITORA has its own text for the
// actual data, and VELIRA names the south on its charts button.
QString PackageCaption(int tag, Edition edition, Language language, bool southernCharts)
{
    // In the order of the tags 1 to 7, so that tag - 1 is the index. A new button needs its key at
    // the matching place here.
    static const char* const kKeys[] = {"RBMain", "RBHaupt", "RBSmall", "RBVhs",
                                        "RBMap",  "RBSatFi", "RBUpdate"};
    // Keeps the index inside kKeys; any other tag gets an empty caption.
    if (tag < kTotalPackage || tag > kUpdate)
        return {};
    if (tag == kActualData && edition == Edition::LITORA)
        return Text("RBSmallLitora", language);
    QString caption = Text(kKeys[tag - 1], language);
    // Takes the first word and appends the south, whose text brings its own blank: "Charts"
    // becomes "Charts South", "Karten" becomes "Karten Süd".
    if (tag == kCharts && edition == Edition::VELIRA && southernCharts)
        caption = caption.section(u' ', 0, 0) + Text("South", language);
    return caption;
}

// Reads the state back from the caption that PackageCaption made. The search is case-sensitive:
// "Charts" has only a small s and "Karten" none, while "Charts South" and "Karten Süd" have the
// capital. A new wording of the plain charts caption must therefore do without a capital S, and
// the southern one must keep it.
bool CaptionChoosesSouthernCharts(const QString& chartsCaption)
{
    return chartsCaption.contains(u'S');
}

// The description of what a package contains. It expects the tag of a button; in the region
// editions PackageNumber can hold a region number instead, and region 3 would be described as
// actual data.
QString ContentText(int tag, Edition edition, Language language)
{
    switch (tag) {
        case kTotalPackage:
            // Only the whole package differs this much between editions; those not named here get
            // the full list of data.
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
        // A tag without a button has no description, just as it has no caption.
        default:
            return {};
    }
}

// The marks of the north and south labels, in that order. Red is the chosen side and navy the
// other; "f" and "k" are marked like "n". Any other letter, the empty one included, greys both.
LabelMarks NorthSouthMarks(const QString& regionLetter)
{
    if (regionLetter == u"n" || regionLetter == u"f" || regionLetter == u"k")
        return {LabelMark::Red, LabelMark::Navy};
    if (regionLetter == u"s")
        return {LabelMark::Navy, LabelMark::Red};
    return {LabelMark::Grey, LabelMark::Grey};
}

// The marks of the west and east labels, in that order, with red for what is chosen.
LabelMarks WestEastMarks(Edition edition, const QString& eastWestPart)
{
    if (eastWestPart == u"w")
        return {LabelMark::Red, LabelMark::Navy};
    if (eastWestPart == u"e")
        return {LabelMark::Navy, LabelMark::Red};
    // Without a part nothing is chosen in the region editions, which have no whole area, so
    // neither label is red.
    if (IsRegionEdition(edition))
        return {LabelMark::Navy, LabelMark::Navy};
    // In the other editions an empty part means the whole area, so both halves are chosen.
    return {LabelMark::Red, LabelMark::Red};
}

// The chosen area in words. In the region editions this is the region's name as it stands in
// Paketname, which can be empty.
QString AreaText(const DownloadSelection& s, Language language)
{
    if (IsRegionEdition(s.edition))
        return s.Paketname;
    // Europe's half and the part are joined by a slash: "n" with "w" gives "Northern Europe/West"
    // in English and "Nordeuropa/Westteil" in German, and "s" without a part gives "Southern
    // Europe/East & West".
    QString text = Text(s.RegionLetter == u"n" ? "STR24" : "STR25", language) + u'/';
    if (s.EastWestPart == u"w")
        text += Text("str46", language);
    else if (s.EastWestPart == u"e")
        text += Text("str48", language);
    else
        text += Text("str47", language);
    return text;
}

// The device followed by the way the transfer is started, such as "Modem automatic" for a device
// named "Modem". The placeholder for a missing device has blanks of its own, so two blanks follow
// the question mark.
QString DeviceText(const QString& device, bool automaticTransfer, Language language)
{
    return (device.isEmpty() ? QStringLiteral(" ? ") : device) + u' ' +
           Text(automaticTransfer ? "Automatic" : "Manual", language);
}

// Takes the same numbers as StartRequest's connectionKind. "WWW" and "LAN/DSL" read alike in both
// languages and so need no table entry; an unknown number gives an empty text.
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
    // Zero and -1 both mean that no region is chosen and lead to the "No region selected" caption.
    // For MAREVA with package 4, "n" and "w" the English caption is "KLD data access Northern
    // Europe/West".
    if (chosen > 0)
        return base + u' ' + AreaText(s, language);
    return base + u' ' + Text("STR39", language);
}

// Makes one message of a plan's refusalKeys or deviceWarningKeys, in the order of the keys and
// with a blank between the texts. "Str5" and "Str6" give the complaint about the device followed
// by the place to select one. An empty list gives an empty message.
QString MessageText(const QStringList& keys, Language language)
{
    QStringList texts;
    for (const QString& key : keys)
        texts << DataAccessTexts().Text(key, language);
    return texts.join(u' ');
}
