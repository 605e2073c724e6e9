/*
 * Builds the program's windows in English and in German and fails when a caption, hint, menu entry
 * or recorded message holds a word of the other language. Two word lists and the umlaut test
 * decide on a single text; TextsOf gathers the texts of a widget tree, OtherLanguageTexts filters
 * them, and ExpectOneLanguage applies both to a window and to the messages so far. The fixture
 * fills one program directory for the whole suite and gives each case a new state. Start comes
 * before the windows are built, since they take that state and the language selected there.
 */
#include "app/main_menu_window.h"
#include "base/main_menu_texts.h"
#include "chart/chart_data_set.h"
#include "chart/chart_texts.h"
#include "chart/chart_window.h"
#include "chart/route_export.h"
#include "forecast/meteogram_texts.h"
#include "forecast/meteogram_window.h"
#include "grib/grib_import_dialog.h"
#include "grib/grib_texts.h"
#include "settings_dialog/settings_dialog.h"
#include "support/program_run.h"
#include "support/recording_messages.h"
#include "transfer/data_access_window.h"
#include "transfer/download_texts.h"
#include "transfer/ftp_texts.h"
#include "transfer/transfer_window.h"
#include "viewers/picture_files.h"
#include "viewers/pictures_window.h"
#include "viewers/region_choice.h"
#include "viewers/region_window.h"
#include "viewers/region_windows.h"
#include "voyage/ferries_window.h"
#include "voyage/ferries_window_texts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Words that mark a text as German, and as English. Words the two languages share or that the
// program uses in both (Wind, Start, Info, Export, Backup, Update, Proxy, Server, Port, Film,
// Station, Region, Name, Status, Login, Modem, GPS, OK, Download) mark neither.
const QStringList kGermanWords =
    QString::fromUtf8(
        "und oder der das den dem des ein eine nicht kein keine mit für von vom bei nach "
        "ist sind wird bitte wählen wahl zurück daten datei meldungen vorhersage "
        "vorhersagen ausblick karte karten drucken ausdruck schliessen schließen abbrechen "
        "beenden automatisch archiv entpacken einstellungen seegang strecke "
        "streckenplanung wetter gebiet vhs akt termin laden sichern löschen verbindung "
        "passwort benutzer schiff sprache luftdruck böen stunden hilfe suchen häfen bild "
        "bilder neue aktuell fehler gefunden konnte verzeichnis nordeuropa südeuropa "
        "westteil ostteil geschwindigkeit")
        .split(u' ');
// Entries are whole words in lower case, because each word of a text is lowered and then looked up
// as it stands. Inflected forms therefore need entries of their own, as forecast and forecasts
// have. A word that German captions use as well must stay out, or the German run fails wherever it
// is shown.
const QStringList kEnglishWords =
    QString::fromUtf8(
        "the and or of not no with for from to is are file files data error please choose "
        "select selection stations forecast forecasts observations settings print close "
        "cancel help back next first last route load save delete new open picture pictures "
        "chart area waves gusts pressure temperature could cannot found yes warning unzip "
        "archive connection password user ship language hours search harbours sea weather "
        "automatic successful failed points time speed direction outlook program "
        "show rain snow fog")
        .split(u' ');

bool HasUmlaut(const QString& text)
{
    static const QRegularExpression umlaut(QString::fromUtf8("[äöüÄÖÜß]"));
    return text.contains(umlaut);
}

// Whether the text holds a word of the language other than the one shown, or, shown in
// English, a German letter. Words in capitals are commands and abbreviations ("USER", "FTP",
// "UTC"), not words of either language.
bool OfTheOtherLanguage(const QString& text, Language shown)
{
    // This looks at the whole text before the exemption for capitals below, so "BÖEN" still counts
    // as German. English has no letters of its own, hence no counterpart for the German run.
    if (shown == Language::English && HasUmlaut(text))
        return true;
    // Splitting at everything that is not a letter keeps digits and signs off the words: "LAN/DSL
    // automatisch" gives LAN, DSL and automatisch.
    static const QRegularExpression nonLetters(QStringLiteral("[^\\p{L}]+"));
    const QStringList& foreign = shown == Language::English ? kGermanWords : kEnglishWords;
    // A word equal to its upper case form is passed over, so "USER" is ignored while "User" is
    // lowered to "user" and found among the English words. Single capitals such as the W of a wind
    // direction drop out the same way.
    for (const QString& word : text.split(nonLetters, Qt::SkipEmptyParts))
        if (word != word.toUpper() && foreign.contains(word.toLower()))
            return true;
    return false;
}

// Descends into submenus, so an entry at any depth is collected. A title can come in twice,
// through its action and through the menu; TextsOf removes the repeats.
void AddMenuTexts(QMenu* menu, QStringList& texts)
{
    texts << menu->title();
    for (QAction* action : menu->actions()) {
        texts << action->text() << action->toolTip();
        if (action->menu() != nullptr)
            AddMenuTexts(action->menu(), texts);
    }
}

// Every text the window and its controls show the user: titles, captions, hints, menu entries,
// tabs, table headers, the choices of drop-down lists, status lines. What the user typed or chose
// from the data (paths, station names in lists) is left out.
QStringList TextsOf(QWidget* window)
{
    QStringList texts;
    // findChildren searches the whole tree below the window but leaves out the window itself,
    // whose title would be missed without the prepend.
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        texts << w->windowTitle() << w->toolTip() << w->statusTip() << w->whatsThis();
        // The first class that fits adds the texts peculiar to it; the four general ones above
        // were taken for each widget. A drop-down list gives all its choices, not just the current
        // one, and a header is asked only if it has a model, since its captions come from there.
        if (auto* label = qobject_cast<QLabel*>(w))
            texts << label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            texts << button->text();
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            texts << group->title();
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        else if (auto* spin = qobject_cast<QSpinBox*>(w))
            texts << spin->prefix() << spin->suffix() << spin->specialValueText();
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            texts << edit->placeholderText();
        else if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i) << tabs->tabToolTip(i);
        else if (auto* status = qobject_cast<QStatusBar*>(w))
            texts << status->currentMessage();
        else if (auto* menu = qobject_cast<QMenu*>(w))
            AddMenuTexts(menu, texts);
        else if (auto* header = qobject_cast<QHeaderView*>(w); header && header->model())
            for (int i = 0; i < header->count(); ++i)
                texts << header->model()->headerData(i, header->orientation()).toString();
    }
    for (QAction* action : window->findChildren<QAction*>())
        texts << action->text() << action->toolTip();
    // A null string equals an empty one in Qt, so this single call drops both the unset and the
    // empty texts.
    texts.removeAll(QString());
    texts.removeDuplicates();
    return texts;
}

QStringList OtherLanguageTexts(const QStringList& texts, Language shown)
{
    QStringList found;
    for (const QString& text : texts)
        if (OfTheOtherLanguage(text, shown))
            found << text;
    return found;
}

std::string Listed(const QStringList& texts)
{
    return texts.join(QStringLiteral(" | ")).toStdString();
}

// Menus fill some entries only as they open.
void OpenEveryMenu(QWidget* window)
{
    // popup returns at once, unlike exec, and announces the opening through aboutToShow before it
    // does; that is when such entries get filled. Hiding the menu straight away leaves none open
    // over the window that is tested next.
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        menu->popup(QPoint(0, 0));
        menu->hide();
    }
}

// A program directory of MAREVA with the demo data set of the companion, dated now, written
// once for all cases.
class OneLanguageTest : public ::testing::TestWithParam<Language> {
protected:
    static void SetUpTestSuite()
    {
        // The resources are copied before the demo runs, because the demo is pointed at this
        // directory. Only files directly in the resource directory are taken, no subdirectories.
        // The outcome of the run is kept and judged in SetUp.
        programDir = new QTemporaryDir;
        const QDir resources(QStringLiteral(MAREVA_SOURCE_DIR "/resources"));
        for (const QString& name : resources.entryList(QDir::Files))
            QFile::copy(resources.filePath(name), programDir->filePath(name));
        demo = RunCli({"demo", "--program-dir", programDir->path()}, 120000);
    }

    static void TearDownTestSuite()
    {
        delete programDir;
        programDir = nullptr;
    }

    void SetUp() override
    {
        // A failed assertion in SetUp keeps the test body from running, so a broken demo run is
        // reported with its own error output instead of as missing chart data.
        ASSERT_EQ(demo.exitCode, 0) << demo.errors.toStdString();
        language = GetParam();
        Start(Edition::MAREVA);
    }

    // The program started as the edition in the language of the case.
    void Start(Edition edition)
    {
        // Replacing the state destroys the previous one. Windows built on it must be gone by then,
        // which is why the loops over editions declare their windows inside the loop body.
        started = std::make_unique<StartedState>();
        InitGlobalState(*started, edition, {programDir->filePath(EditionName(edition)), false},
                        nullptr);
        // The setting and the selected texts are two separate switches and have to agree: "49"
        // goes with German, "44" with English.
        started->settings.Language = language == Language::German ? "49" : "44";
        WindowTexts::SelectEverywhere(language);
    }

    // The window's texts, and what the program said meanwhile, hold none of the other language.
    void ExpectOneLanguage(QWidget* window, const char* what)
    {
        const QStringList foreign = OtherLanguageTexts(TextsOf(window), language);
        EXPECT_TRUE(foreign.isEmpty()) << what << ": " << Listed(foreign);
        // The messages are not cleared between calls, so one in the wrong language is reported
        // again by each later check of the same case; the first report tells where it arose.
        const QStringList said = OtherLanguageTexts(
            messages.warnings + messages.information + messages.questions, language);
        EXPECT_TRUE(said.isEmpty()) << what << " said: " << Listed(said);
    }

    // Checks the table itself, which also reaches texts that no window happens to display during
    // the tests. Only the column of the current language is read, and a finding is listed as
    // key=text.
    void ExpectKeyedTextsInOneLanguage(const TextTable& table, const char* name)
    {
        QStringList foreign;
        for (const KeyedText& entry : table.Entries()) {
            const QString text = language == Language::German ? entry.german : entry.english;
            if (OfTheOtherLanguage(text, language))
                foreign << entry.key + u'=' + text;
        }
        EXPECT_TRUE(foreign.isEmpty()) << name << ": " << Listed(foreign);
    }

    static QTemporaryDir* programDir;
    static ProgramRun demo;
    Language language = Language::English;
    std::unique_ptr<StartedState> started;
    RecordingMessages messages;
};

QTemporaryDir* OneLanguageTest::programDir = nullptr;
ProgramRun OneLanguageTest::demo;

}  // namespace

TEST(OneLanguageWords, TellTheLanguagesApart)
{
    // A word check that found nothing would let the window tests pass, so both answers are pinned
    // here. In "Vhs: Mo 14/Dez 06 UTC" the words are Vhs, Mo, Dez and UTC: vhs is in the German
    // list, which makes the text foreign in English, and none of the four is in the English list,
    // which makes it fit in German.
    const struct {
        const char* text;
        Language shown;
        bool foreign;
    } cases[] = {
        {"Unzip archive", Language::English, false},
        {"Archiv entpacken", Language::English, true},
        {"LAN/DSL automatisch", Language::English, true},
        {"Vhs: Mo 14/Dez 06 UTC", Language::English, true},
        {"Vhs: Mo 14/Dez 06 UTC", Language::German, false},
        {"  336 Observations", Language::German, true},
        {"Seegang 1.5 m", Language::German, false},
        {"Böen: 7 Bft", Language::English, true},  // an umlaut, whatever the word
        {"Wind: W kt: 20", Language::German, false},
        {"Wind: W kt: 20", Language::English, false},
        {"Error while loading file", Language::German, true},
        {"USER RemoteUser@RemoteServer", Language::German, false},
        {"User", Language::German, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OfTheOtherLanguage(QString::fromUtf8(c.text), c.shown), c.foreign) << c.text;
}

TEST_P(OneLanguageTest, KeyedTextsOfEveryWindow)
{
    // The names serve the failure messages alone. A further table is checked only once it is
    // entered here.
    const std::pair<const char*, const TextTable*> tables[] = {
        {"main menu", &MainMenuTexts()},
        {"chart", &ChartTexts()},
        {"route", &RouteTexts()},
        {"route export", &RouteExportTexts()},
        {"meteogram", &MeteogramTexts()},
        {"GRIB", &GribTexts()},
        {"settings", &SettingsDialogTexts()},
        {"data access", &DataAccessTexts()},
        {"pictures", &PictureTexts()},
        {"regions", &RegionWindowTexts()},
        {"ferries", &FerriesTexts()},
    };
    for (const auto& [name, table] : tables)
        ExpectKeyedTextsInOneLanguage(*table, name);
}

TEST_P(OneLanguageTest, MainMenuAndDataAccessOfEveryEdition)
{
    for (const Edition edition :
         {Edition::MAREVA, Edition::NAVIRO, Edition::SUPPLA, Edition::LITORA, Edition::VELIRA,
          Edition::ZONARIS, Edition::EXPLORA}) {
        SCOPED_TRACE(EditionName(edition).toStdString());
        Start(edition);
        MainMenuWindow menu(*started, messages);
        ApplyEditionToMainWindow(menu);
        menu.show();
        menu.Activate();
        ExpectOneLanguage(&menu, "main menu");

        // access is given a pointer to menu, which outlives it because locals are destroyed in
        // reverse order.
        TFmailer access(*started, messages, nullptr, nullptr, &menu);
        access.show();
        OpenEveryMenu(&access);
        ExpectOneLanguage(&access, "data access");
    }
}

TEST_P(OneLanguageTest, SettingsDialog)
{
    MainMenuWindow menu(*started, messages);
    TFEinstel settings(*started, messages, nullptr, &menu);
    settings.LoadSettingsIntoDialog();
    settings.show();
    auto* pages = settings.findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    // TextsOf reads the controls of hidden pages too; turning to each page adds whatever is set
    // only as a page comes up.
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        ExpectOneLanguage(&settings, "settings dialog");
    }
}

TEST_P(OneLanguageTest, TransferTexts)
{
    ExpectKeyedTextsInOneLanguage(TransferTexts(), "transfer");
}

TEST_P(OneLanguageTest, TransferWindow)
{
    // The words in these names, Gesamtpaket among them, are in neither list and so cannot be taken
    // for a caption in the wrong language. The window is not shown, as its controls hold their
    // texts without that.
    TIFtpDfue transfer(
        started->settings, Edition::MAREVA,
        {{"NVMainN.zip"}, "NVMainN.zip", "Gesamtpaket/N", "", started->settings.DataDir}, messages,
        nullptr);
    OpenEveryMenu(&transfer);
    ExpectOneLanguage(&transfer, "transfer");
}

TEST_P(OneLanguageTest, ChartMeteogramAndRoutePlanning)
{
    std::optional<AreaChoice> area = LoadChartDataSet(*started, messages, true, false);
    ASSERT_TRUE(area.has_value());
    TFKarte chart(*started, messages);
    chart.resize(1000, 700);
    chart.Show(*area);
    OpenEveryMenu(&chart);
    ExpectOneLanguage(&chart, "chart of forecasts");

    // A sea point marked: its name in the status bar and its values beside it.
    const TobsList& points = started->state.ForecastList;
    int sea = -1;
    // A place name is data, yet the status bar shows it and the umlaut test would report it in the
    // English run. Hence the first shown sea point with a name free of umlauts is taken.
    for (int i : chart.ShownStations())
        if (points.Get(i)->IsMarinePoint() && !HasUmlaut(points.Get(i)->Name)) {
            sea = i;
            break;
        }
    ASSERT_GE(sea, 0);
    const TStation& point = *points.Get(sea);
    // The chart's own projection turns the position into canvas coordinates, so the click meets
    // the point whatever the size and area of the chart.
    const QPoint at(chart.Projection().LonToX(point.Lon), chart.Projection().LatToY(point.Lat));
    QTest::mouseClick(chart.Canvas(), Qt::LeftButton, {}, at);
    // Proves that the click hit the point; otherwise the next check would pass on a chart without
    // any values.
    ASSERT_TRUE(chart.ValuePanel()->isVisible());
    ExpectOneLanguage(&chart, "chart with a marked point");

    TFMeteogr meteogram(*started, messages);
    meteogram.Show(point, true);
    ExpectOneLanguage(&meteogram, "meteogram");
    meteogram.hide();

    chart.ChooseDataKind(DataKind::Observations);
    ExpectOneLanguage(&chart, "chart of observations");

    chart.ChooseDataKind(DataKind::Forecasts);
    ASSERT_TRUE(started->DModulef.OpenRouteDatabase(programDir->path()).Opened);
    chart.Route().NewRoute();
    OpenEveryMenu(&chart);
    ExpectOneLanguage(&chart, "route planning");
}

TEST_P(OneLanguageTest, ChartOfEveryEdition)
{
    for (const Edition edition :
         {Edition::MAREVA, Edition::NAVIRO, Edition::SUPPLA, Edition::LITORA, Edition::VELIRA,
          Edition::ZONARIS, Edition::EXPLORA}) {
        SCOPED_TRACE(EditionName(edition).toStdString());
        Start(edition);
        for (const bool forecast : {true, false}) {
            const std::optional<AreaChoice> area =
                LoadChartDataSet(*started, messages, forecast, false);
            ASSERT_TRUE(area.has_value()) << Listed(messages.warnings);
            TFKarte chart(*started, messages);
            chart.resize(1000, 700);
            chart.Show(*area);
            OpenEveryMenu(&chart);
            ExpectOneLanguage(&chart, forecast ? "chart of forecasts" : "chart of observations");
        }
    }
}

TEST_P(OneLanguageTest, PicturesRegionsAndGribImport)
{
    TFPics pictures(*started, messages);
    pictures.Show(true);
    OpenEveryMenu(&pictures);
    ExpectOneLanguage(&pictures, "pictures");
    pictures.done(0);

    for (const RegionWindow& window : RegionWindows()) {
        RegionRunState kept;
        TFRegion region(window, kept, language, -1, QString(), programDir->path() + u'/');
        ExpectOneLanguage(&region, "region window");
    }

    const GribImportAreas areas{GribArea{66.0, 47.0, -15.0, 32.0}, GribArea{55.0, 54.0, 9.0, 12.0}};
    GribImportDialog grib(nullptr, areas, language, {});
    ExpectOneLanguage(&grib, "GRIB import");
}

TEST_P(OneLanguageTest, FerriesWindowAndItsEditors)
{
    Start(Edition::NAVIRO);
    // A database directory of its own holds no routes from other cases, which the refusal of the
    // ship editor below depends on.
    QTemporaryDir databaseDir;
    ASSERT_TRUE(started->DModulef.OpenRouteDatabase(databaseDir.path()).Opened);
    TFerries ferries(*started, messages);
    ferries.Show();
    ExpectOneLanguage(&ferries, "ferries");
    ferries.ClickItem(TFerries::kHintsFolder, TFerries::kWarningsItem);
    ExpectOneLanguage(&ferries, "ferries' hints");
    ferries.ClickItem(TFerries::kEditFolder, TFerries::kRoutesItem);
    ExpectOneLanguage(&ferries, "route editor");
    // Without a route the ship editor refuses to open, in the window's language.
    ferries.ClickItem(TFerries::kEditFolder, TFerries::kShipsItem);
    // Exactly one also shows that the steps before it warned of nothing; the check that follows
    // judges the language of this warning.
    EXPECT_EQ(messages.warnings.size(), 1);
    ExpectOneLanguage(&ferries, "ship editor");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, OneLanguageTest,
                         ::testing::Values(Language::English, Language::German),
                         [](const ::testing::TestParamInfo<Language>& param) {
                             // The result becomes part of the test's name, where gtest accepts
                             // only letters, digits and underscores and wants each one different.
                             return param.param == Language::German ? "German" : "English";
                         });
