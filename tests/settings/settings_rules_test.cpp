/*
 * Checks the small rules that lie between the settings and what the dialogs show: ship speeds, the
 * choice of plots, intervals, connection, proxy, coastlines, export, login and stations. Nearly
 * all are plain functions, called with a value or a Settings object and compared with a fixed
 * result. Most cases sit at the ends of a range or on input that has to fall back to something
 * usable. Where one Settings or PlotChoice object goes through several calls, the steps build on
 * each other and their order matters.
 */
#include "settings/settings_rules.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ShipData, HullSpeedByLengthClassWithUnknownClassesCountingAsTheSmallest)
{
    const double expected[] = {5.7, 6.9, 7.7, 8.5, 9.2, 9.6, 10.5, 11.8};
    for (int lengthClass = 0; lengthClass < 8; ++lengthClass)
        EXPECT_DOUBLE_EQ(HullSpeedOfClass(lengthClass), expected[lengthClass]) << lengthClass;
    // Classes outside 0 to 7 give the speed of class 0 instead of reading past the table.
    EXPECT_DOUBLE_EQ(HullSpeedOfClass(8), 5.7);
    EXPECT_DOUBLE_EQ(HullSpeedOfClass(-1), 5.7);
    EXPECT_EQ(LengthClassOf(12), 0);
    EXPECT_EQ(LengthClassOf(7), 7);
}

TEST(ShipData, ShipSpeedFollowsTypeAndEdition)
{
    struct Case {
        Edition edition;
        bool sailingYacht;
        int classValue;
        double speed;
    };
    // Class has two meanings. For a sailing yacht it is a length class, so 3 gives 8.5; otherwise
    // it is the speed itself, and 0 is replaced by 5 in MAREVA and 10 in EXPLORA. SUPPLA reads it
    // as a speed even with the yacht flag set.
    const Case cases[] = {
        {Edition::MAREVA, true, 3, 8.5},   {Edition::MAREVA, true, 9, 5.7},
        {Edition::MAREVA, false, 0, 5.0},  {Edition::MAREVA, false, 12, 12.0},
        {Edition::NAVIRO, false, 1, 1.0},  {Edition::EXPLORA, false, 0, 10.0},
        {Edition::SUPPLA, true, 14, 14.0}, {Edition::EXPLORA, false, 18, 18.0},
    };
    for (const Case& c : cases) {
        Settings settings;
        settings.Schiffstyp = c.sailingYacht;
        settings.Class = c.classValue;
        EXPECT_DOUBLE_EQ(ShipSpeed(settings, c.edition), c.speed)
            << EditionName(c.edition).toStdString() << " class " << c.classValue;
    }
}

TEST(ShipData, EditionsFixTheVesselType)
{
    Settings velira;
    velira.Schiffstyp = false;
    // VELIRA turns the yacht flag on, EXPLORA turns it off and replaces a class of 0 by 10. SUPPLA
    // keeps its class of 7, and MAREVA leaves both values as they were set.
    ApplyEditionShipType(velira, Edition::VELIRA);
    EXPECT_TRUE(velira.Schiffstyp);

    Settings explora;
    explora.Schiffstyp = true;
    explora.Class = 0;
    ApplyEditionShipType(explora, Edition::EXPLORA);
    EXPECT_FALSE(explora.Schiffstyp);
    EXPECT_EQ(explora.Class, 10);

    Settings suppla;
    suppla.Class = 7;
    ApplyEditionShipType(suppla, Edition::SUPPLA);
    EXPECT_EQ(suppla.Class, 7);

    Settings mareva;
    mareva.Schiffstyp = false;
    mareva.Class = 0;
    ApplyEditionShipType(mareva, Edition::MAREVA);
    EXPECT_FALSE(mareva.Schiffstyp);
    EXPECT_EQ(mareva.Class, 0);
}

TEST(ShipData, EngineThresholdAfterALengthClass)
{
    // "34 bis 40" chosen in the list: 8.5 kt x 0.4, whatever the threshold was.
    EXPECT_NEAR(MotorAfterLengthClass(3, 5.0, true), 3.4, 1e-9);
    // From the settings, a threshold of 0 is replaced, any other one kept.
    EXPECT_NEAR(MotorAfterLengthClass(3, 0.0, false), 3.4, 1e-9);
    EXPECT_DOUBLE_EQ(MotorAfterLengthClass(3, 2.5, false), 2.5);
    // An unknown class counts as the smallest here too: 5.7 x 0.4 = 2.28.
    EXPECT_NEAR(MotorAfterLengthClass(9, 0.0, false), 5.7 * 0.4, 1e-9);
}

TEST(ShipData, TypedValuesThatAreNoNumbersFallBack)
{
    EXPECT_DOUBLE_EQ(MotorVesselSpeedFrom("12"), 12.0);
    // Blanks around the number are ignored and a decimal comma is accepted.
    EXPECT_DOUBLE_EQ(MotorVesselSpeedFrom(" 7,5 "), 7.5);
    EXPECT_DOUBLE_EQ(MotorVesselSpeedFrom("fast"), 10.0);
    EXPECT_DOUBLE_EQ(MotorVesselSpeedFrom(""), 10.0);

    EXPECT_DOUBLE_EQ(MotorThresholdFrom("2.5", 8.5), 2.5);
    // The fallback is worked out from the speed passed in, 8.5 x 0.4, and is not a fixed number.
    EXPECT_NEAR(MotorThresholdFrom("slow", 8.5), 3.4, 1e-9);

    EXPECT_EQ(WarningLimitFrom("40", kDefaultWindLimit), 40);
    EXPECT_EQ(WarningLimitFrom("storm", kDefaultWindLimit), 34);
    EXPECT_EQ(WarningLimitFrom("", kDefaultSeaLimit), 5);
    EXPECT_EQ(WarningLimitFrom("4.5", kDefaultSeaLimit), 5);
}

TEST(PlotRules, WindDisplayIsOneOfFourFlags)
{
    Settings defaults;  // "1_Plot" and "WindPfeiletc" both on: the lines win
    EXPECT_EQ(WindDisplayOf(defaults), WindDisplay::LinesOnePicture);

    for (WindDisplay display : {WindDisplay::ArrowOnly, WindDisplay::ArrowWithCircle,
                                WindDisplay::LinesOnePicture, WindDisplay::LinesSeparate}) {
        Settings settings;
        SetWindDisplay(settings, display);
        EXPECT_EQ(WindDisplayOf(settings), display);
        // Each round starts from the defaults, where two flags are on, so SetWindDisplay has to
        // clear the others as well as set its own. Exactly one may remain.
        EXPECT_EQ(int(settings.NurWindPfeil) + int(settings.WindPfeiletc) + int(settings.Plot1) +
                      int(settings.Plot2),
                  1);
    }

    Settings none;
    none.Plot1 = none.Plot2 = none.NurWindPfeil = none.WindPfeiletc = false;
    EXPECT_EQ(WindDisplayOf(none), WindDisplay::ArrowOnly);
}

TEST(PlotRules, AFifthPlotIsRefused)
{
    PlotChoice choice;
    choice.wind = true;
    ASSERT_TRUE(ChooseWindDisplay(choice, WindDisplay::LinesSeparate));
    // Separate lines make wind count as two plots. Temperatur and Druck then bring the total to
    // the limit of four.
    EXPECT_EQ(PlotCount(choice), 2);

    EXPECT_TRUE(TickPlotBox(choice, PlotBox::Temperatur));
    EXPECT_TRUE(TickPlotBox(choice, PlotBox::Druck));
    EXPECT_EQ(PlotCount(choice), 4);

    EXPECT_FALSE(TickPlotBox(choice, PlotBox::Rain));
    // A refused box leaves the choice as it was, so the count below stays at 4.
    EXPECT_FALSE(choice.rain);
    EXPECT_EQ(PlotCount(choice), 4);

    // Lines in one picture free a place, then the box is accepted.
    ASSERT_TRUE(ChooseWindDisplay(choice, WindDisplay::LinesOnePicture));
    EXPECT_TRUE(TickPlotBox(choice, PlotBox::Rain));
    EXPECT_EQ(PlotCount(choice), 4);
}

TEST(PlotRules, SeparateLinesWithFourBoxesFallBackToOnePicture)
{
    PlotChoice four{true, true, true, true, WindDisplay::ArrowOnly};
    EXPECT_FALSE(ChooseWindDisplay(four, WindDisplay::LinesSeparate));
    // Separate lines would make five plots. The call returns false but still changes the display,
    // to one picture and not back to the arrow it had before.
    EXPECT_EQ(four.windDisplay, WindDisplay::LinesOnePicture);

    PlotChoice three{true, true, false, true, WindDisplay::ArrowOnly};
    EXPECT_TRUE(ChooseWindDisplay(three, WindDisplay::LinesSeparate));
    EXPECT_EQ(PlotCount(three), 4);

    Settings settings;
    settings.Wind = settings.Temperatur = true;
    settings.Druck = settings.Rain = false;
    // The default display draws the lines in one picture, so wind counts once and Temperatur adds
    // the second plot.
    EXPECT_EQ(PlotCount(PlotChoiceOf(settings)), 2);
}

TEST(SequenceIntervals, SteppingPastAnEndContinuesAtTheOther)
{
    // The range is 2 to 180. Any value beyond an end jumps to the opposite end and the distance is
    // not carried over; for pictures, with 1 to 1200, -5 therefore gives 1200 and not 1195.
    const std::pair<int, int> chart[] = {{181, 2}, {1, 180},   {0, 180},
                                         {2, 2},   {180, 180}, {95, 95}};
    for (const auto& [in, out] : chart)
        EXPECT_EQ(WrapChartInterval(in), out) << in;
    const std::pair<int, int> picture[] = {{1201, 1}, {0, 1200}, {-5, 1200}, {1, 1}, {1200, 1200}};
    for (const auto& [in, out] : picture)
        EXPECT_EQ(WrapPictureInterval(in), out) << in;

    // On opening, a value below the range becomes a starting value and does not wrap: a chart
    // interval of 1 gives 2 here but 180 when stepping.
    EXPECT_EQ(OpeningChartInterval(0), 2);
    EXPECT_EQ(OpeningChartInterval(1), 2);
    EXPECT_EQ(OpeningChartInterval(10), 10);
    EXPECT_EQ(OpeningPictureInterval(0), 5);
    EXPECT_EQ(OpeningPictureInterval(-1), 5);
    EXPECT_EQ(OpeningPictureInterval(1), 1);
}

TEST(SequenceIntervals, MinutesAndSeconds)
{
    EXPECT_EQ(MinSecText(180), "3:00");
    EXPECT_EQ(MinSecText(10), "0:10");
    EXPECT_EQ(MinSecText(75), "1:15");

    // A number alone is seconds and may exceed 59, so 95 is accepted. After a colon the seconds
    // must stay below 60: 1:5 is 65, but 1:75 is refused.
    const std::pair<const char*, std::optional<int>> texts[] = {
        {"3:00", 180},         {"0", 0},           {"1:5", 65},
        {" 2:30 ", 150},       {"95", 95},         {"1:75", std::nullopt},
        {"abc", std::nullopt}, {"", std::nullopt}, {"-1", std::nullopt},
    };
    for (const auto& [text, seconds] : texts)
        EXPECT_EQ(ParseMinSec(text), seconds) << text;
}

TEST(ConnectionRules, ChoicesSetNumberAndDevice)
{
    // The same settings go through all three choices; the last check needs the entry name stored
    // by the second.
    Settings settings;
    ApplyConnectionChoice(settings, ConnectionChoice::ProviderLan);
    EXPECT_EQ(settings.Devicenr, 2);
    EXPECT_EQ(settings.Device, "LAN/DSL");
    EXPECT_EQ(ConnectionShown(settings), "LAN/DSL");

    ApplyConnectionChoice(settings, ConnectionChoice::ChooseDialup, "Seefunk");
    EXPECT_EQ(settings.Devicenr, 1);
    EXPECT_EQ(settings.Device, "Seefunk");
    EXPECT_EQ(settings.DfueEintrag, "Seefunk");
    EXPECT_EQ(ConnectionShown(settings), "Seefunk");

    ApplyConnectionChoice(settings, ConnectionChoice::ProviderDialup);
    EXPECT_EQ(settings.Devicenr, 0);
    EXPECT_EQ(settings.Device, "Provider");
    EXPECT_EQ(settings.DfueEintrag, "Seefunk");  // kept for the next dial-up

    EXPECT_EQ(ConnectionChoiceOf(0), ConnectionChoice::ProviderDialup);
    EXPECT_EQ(ConnectionChoiceOf(1), ConnectionChoice::Dialup);
    EXPECT_EQ(ConnectionChoiceOf(2), ConnectionChoice::ProviderLan);
    // An unknown number counts as the provider's dial-up, the same as 0.
    EXPECT_EQ(ConnectionChoiceOf(7), ConnectionChoice::ProviderDialup);
}

TEST(ConnectionRules, StatusLineNamesUnknownDevicesAndEntries)
{
    Settings dialup;
    dialup.Devicenr = 1;
    dialup.Device = "Modem";
    EXPECT_EQ(ConnectionShown(dialup), "????");

    Settings empty;
    empty.Devicenr = 0;
    EXPECT_EQ(ConnectionShown(empty), " ? ");
    // ConnectionShown also writes to the settings: the placeholder it returns for a missing device
    // is stored in Device.
    EXPECT_EQ(empty.Device, " ? ");
}

TEST(ProxyRules, AccountAndPort)
{
    struct Case {
        int protocol;
        const char* user;
        const char* password;
        bool missing;
    };
    // Protocols 2 and 6 need both name and password, so one of them alone counts as missing.
    // Protocol 1 needs neither, and numbers such as 0 and 7 ask for nothing.
    const Case cases[] = {{1, "", "", false},   {2, "u", "", true}, {6, "", "p", true},
                          {4, "u", "p", false}, {7, "", "", false}, {0, "", "", false}};
    for (const Case& c : cases)
        EXPECT_EQ(ProxyAccountMissing(c.protocol, c.user, c.password), c.missing) << c.protocol;

    // An empty field is a valid answer and means port 0. Input that is no port, or is above 65535,
    // gives no value at all, so the two can be told apart.
    EXPECT_EQ(ProxyPortFrom(""), 0);
    EXPECT_EQ(ProxyPortFrom(" 8080 "), 8080);
    EXPECT_EQ(ProxyPortFrom("80a"), std::nullopt);
    EXPECT_EQ(ProxyPortFrom("-1"), std::nullopt);
    EXPECT_EQ(ProxyPortFrom("70000"), std::nullopt);
}

TEST(CoastlineChoice, CoastlineColoursAndWidths)
{
    // The high byte is blue and the low byte red: 0xFF0000 is the entry called blau below.
    const int values[] = {0x000000, 0x008000, 0xFF0000, 0x000080, 0x0000FF};
    ASSERT_EQ(CoastColours().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(CoastColours()[i].value, values[i]);
        EXPECT_EQ(CoastColourIndex(values[i]), i);
    }
    EXPECT_STREQ(CoastColours()[2].german, "blau");
    EXPECT_STREQ(CoastColours()[3].english, "brown");
    // A colour that is not in the list has no index; the caller must handle -1 before using it as
    // one.
    EXPECT_EQ(CoastColourIndex(0x123456), -1);

    // Widths are held to 1 to 3, so a stored 0 shows as 1 and a 5 as 3.
    EXPECT_EQ(CoastWidthChoice(0), 1);
    EXPECT_EQ(CoastWidthChoice(2), 2);
    EXPECT_EQ(CoastWidthChoice(5), 3);
}

TEST(ExportChoice, OfferedByThreeEditions)
{
    struct Case {
        Edition edition;
        int value;
        bool shown;
    };
    // LITORA shows the box even for 0, while VELIRA hides it for 0 and shows it for 1. MAREVA and
    // NAVIRO do not show it even for a value that is set.
    const Case cases[] = {
        {Edition::LITORA, 0, true},  {Edition::LITORA, 2, true},  {Edition::VELIRA, 0, false},
        {Edition::VELIRA, 1, true},  {Edition::ZONARIS, 2, true}, {Edition::MAREVA, 2, false},
        {Edition::NAVIRO, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExportBoxShown(c.edition, c.value), c.shown)
            << EditionName(c.edition).toStdString() << " " << c.value;
    EXPECT_FALSE(ExportOffered(Edition::EXPLORA));
    EXPECT_EQ(DatenExportFrom(true), 2);
    // Off is stored as 1 and not as 0, the value that hides the box in VELIRA.
    EXPECT_EQ(DatenExportFrom(false), 1);
}

TEST(ServerLogin, NaviroForgetsTheRegionOfAnotherCustomer)
{
    Settings settings;
    settings.LoginName = "kunde01";
    settings.RegionLetter = "s";
    // The region is cleared only when both conditions hold: the edition is NAVIRO and the name
    // differs from the stored one. The three calls take the same name, another edition, and then
    // both conditions together.
    TakeCustomerName(settings, Edition::NAVIRO, "kunde01");
    EXPECT_EQ(settings.RegionLetter, "s");
    TakeCustomerName(settings, Edition::MAREVA, "kunde02");
    EXPECT_EQ(settings.RegionLetter, "s");
    TakeCustomerName(settings, Edition::NAVIRO, "kunde03");
    EXPECT_EQ(settings.RegionLetter, "");
    EXPECT_EQ(settings.LoginName, "kunde03");
}

TEST(StationSelection, OneNameALineFromAnOldOrNewFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Aktselect.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The literal is split after \xfc because the letters b, e and c are hex digits and would be
    // read as part of the escape.
    file.write(
        "HELGOLAND\r\n\r\nL\xfc"
        "beck\r\nARKONA");  // Windows-1252 umlaut, no last break
    // Closing writes out the buffered bytes; without it the function below might read an
    // incomplete file.
    file.close();
    // The empty line is dropped, and the last name counts although no line break follows it.
    EXPECT_EQ(ReadStationSelection(path),
              QStringList({"HELGOLAND", QString::fromUtf8("Lübeck"), "ARKONA"}));
    EXPECT_TRUE(ReadStationSelection(dir.filePath("missing.txt")).isEmpty());
}

}  // namespace
