// The menus of the chart window's tool bar: region, data and forecast runs, sea areas,
// stations, elements, grid, GPS and the about box.
#include "chart/chart_window.h"

#include "base/maker_links.h"
#include "chart/grib_areas.h"
#include "chart/grid.h"
#include "grib/grib_open_window.h"
#include "state/data_file_names.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>

// Fills the tool bar's menus and connects their entries to the window's methods or to small
// handlers that change a setting and redraw. Most entries are made here with an empty text, and
// both captions are handed to the window's texts, which supply the wording for the language in
// use. The menus are built once, except the list of forecast runs, which is filled again at each
// opening. Handlers outlive the building code, so they capture values and not references to its
// local tables.
QAction* TFKarte::AddMenuItem(QMenu* menu, const char* english, const char* german)
{
    QAction* action = menu->addAction(QString());
    texts_.Caption(action, QString::fromUtf8(english), QString::fromUtf8(german));
    return action;
}

void TFKarte::BuildRegionMenu(QMenu* menu)
{
    connect(AddMenuItem(menu, "North Europe", "Nordeuropa"), &QAction::triggered, this,
            [this] { ChooseRegion(QStringLiteral("n")); });
    connect(AddMenuItem(menu, "South Europe", "Südeuropa"), &QAction::triggered, this,
            [this] { ChooseRegion(QStringLiteral("s")); });
}

void TFKarte::BuildDataMenu(QMenu* menu)
{
    connect(AddMenuItem(menu, "Actual", "Aktuell"), &QAction::triggered, this,
            [this] { ChooseDataKind(DataKind::Observations); });
    connect(AddMenuItem(menu, "Forecasts", "Vorhersagen"), &QAction::triggered, this,
            [this] { ChooseDataKind(DataKind::Forecasts); });
    QAction* outlook = AddMenuItem(menu, "Outlook", "Ausblick");
    outlook->setObjectName(QStringLiteral("Ausblick"));
    connect(outlook, &QAction::triggered, this, [this] { ChooseDataKind(DataKind::Outlook); });
    menu->addSeparator();
    QAction* grib = AddMenuItem(menu, "Open GRIB file …", "GRIB-Datei öffnen …");
    grib->setObjectName(QStringLiteral("GribOeffnen"));
    // The import chooses the run it wrote.
    connect(grib, &QAction::triggered, this, [this] {
        // Only the kind is switched here. Going through ChooseForecastRun would overwrite the run
        // that the import has just chosen.
        if (OpenGribFiles(this, started_, messages_, OfferedGribAreas(started_)))
            ChooseDataKind(DataKind::Forecasts);
    });
    QMenu* runs = menu->addMenu(QString());
    runs->setObjectName(QStringLiteral("Laeufe"));
    texts_.Caption(runs->menuAction(), QStringLiteral("Forecast runs"),
                   QString::fromUtf8("Vorhersageläufe"));
    // The data directory changes under the window (imports, downloads): listed when opened.
    connect(runs, &QMenu::aboutToShow, this, [this, runs] { FillRunsMenu(runs); });
}

void TFKarte::FillRunsMenu(QMenu* menu)
{
    // The menu is filled at every opening, so without this the runs would be listed again below
    // the old ones. Clearing also deletes the actions the menu owns, and their connections with
    // them.
    menu->clear();
    const AppState& state = started_.state;
    const Settings& settings = started_.settings;
    const bool forecastsShown = time_.kind == DataKind::Forecasts;
    QAction* newest = menu->addAction(texts_(QStringLiteral("NewestRun")));
    newest->setCheckable(true);
    // An empty name stands for the newest run, whichever file that is. This mark shows the choice
    // and the marks below show the file on the chart, so two entries can be checked at once.
    newest->setChecked(state.ChosenForecastRun.isEmpty());
    connect(newest, &QAction::triggered, this, [this] { ChooseForecastRun(QString()); });
    menu->addSeparator();
    // Every run of the edition, whichever region or part its name gives: a run of another
    // area than the one shown says which it covers.
    const QString shownExtension = ForecastExtension(state.edition, settings, false);
    for (const QString& name :
         DataFilesNewestFirst(settings.DataDir, EditionForecastPatterns(state.edition, settings))) {
        QString caption =
            DataFileTime(name).toString(QStringLiteral("dd.MM.yyyy hh")) + QStringLiteral(" UTC");
        const QString extension = QFileInfo(name).suffix();
        // A run with the extension of the area shown has only its time as caption; the area text
        // is added to the others, which could otherwise look alike when their times are equal.
        if (extension != shownExtension)
            caption += RunAreaText(ForecastFileAreaOf(state.edition, settings, extension));
        QAction* run = menu->addAction(caption);
        run->setCheckable(true);
        // While observations or the outlook are shown, no file is checked, even if its name is
        // still the last forecast file.
        run->setChecked(forecastsShown && name == state.ForecastFileName);
        connect(run, &QAction::triggered, this, [this, name] { ChooseForecastRun(name); });
    }
}

// Collects the words that apply in a fixed order: region, part, package. Region "n", part "w" and
// package 2 give a comma, the north text, the west text and the package text followed by 2, all
// separated by commas. The leading comma lets the caller append the result directly to the time.
// Without an area, or with nothing known about it, the result is empty and the caption stays as it
// was.
QString TFKarte::RunAreaText(const std::optional<ForecastFileArea>& area) const
{
    QStringList words;
    if (area && area->region == u"n")
        words << texts_(QStringLiteral("RunNorth"));
    if (area && area->region == u"s")
        words << texts_(QStringLiteral("RunSouth"));
    if (area && area->part == u"w")
        words << texts_(QStringLiteral("RunWest"));
    if (area && area->part == u"e")
        words << texts_(QStringLiteral("RunEast"));
    if (area && area->package > 0)
        words << texts_(QStringLiteral("RunPackage")) + u' ' + QString::number(area->package);
    return words.isEmpty() ? QString() : QStringLiteral(", ") + words.join(QStringLiteral(", "));
}

void TFKarte::ChooseForecastRun(const QString& fileName)
{
    // Stored before the kind is chosen, so that the data set is set up with the new choice already
    // in place.
    started_.state.ChosenForecastRun = fileName;
    ChooseDataKind(DataKind::Forecasts);
}

void TFKarte::BuildSeaAreaMenu(QMenu* menu)
{
    const struct {
        SeaAreaMenu entry;
        const char* english;
        const char* german;
    } seaAreaItems[] = {
        {SeaAreaMenu::Off, "clear layers", "nicht anzeigen"},
        {SeaAreaMenu::NorthSeaMidnight, "north sea, forecast until midnight",
         "Nordsee, Vorhersage bis Mitternacht"},
        {SeaAreaMenu::NorthSeaNoon, "until tomorrow noon", "bis morgen Mittag"},
        {SeaAreaMenu::BalticMidnight, "baltic, forecast until midnight",
         "Ostsee, Vorhersage bis Mitternacht"},
        {SeaAreaMenu::BalticNoon, "until tomorrow noon", "bis morgen Mittag"},
    };
    for (const auto& entry : seaAreaItems) {
        // Copied out of the local table, which is gone by the time the user picks an entry.
        const SeaAreaMenu which = entry.entry;
        connect(AddMenuItem(menu, entry.english, entry.german), &QAction::triggered, this,
                [this, which] {
                    seaAreas_ = which;
                    // Switching the layers off sets the density to 1 and leaves the chart area
                    // where it is. Each other entry reads the forecast from the data directory
                    // again, so a newer file is picked up, and moves the chart to the area
                    // belonging to the entry. The stations are selected after that, for the new
                    // area or density.
                    if (which == SeaAreaMenu::Off) {
                        density_ = 1;
                    } else {
                        ReadSeaAreaForecast(started_.state.SeaAreas, started_.settings.DataDir);
                        SetChartArea(started_.settings, SeaAreaChartArea(which));
                        background_.MarkStale();
                    }
                    SelectStations();
                    Redraw();
                });
    }
}

void TFKarte::BuildStationsMenu(QMenu* menu)
{
    connect(AddMenuItem(menu, "Search", "Suchen"), &QAction::triggered, this, [this] {
        // The same entry opens and closes the search list.
        if (searchPopup_->isVisible()) {
            searchPopup_->hide();
            return;
        }
        QToolButton* button = Button(QStringLiteral("TBStation"));
        // The popup is placed in screen coordinates, with its top left corner at the lower left
        // corner of the station button.
        searchPopup_->move(button->mapToGlobal(QPoint(0, button->height())));
        searchPopup_->resize(200, 300);
        searchPopup_->show();
        searchField_->setFocus();
    });
    connect(AddMenuItem(menu, "Stationname", "Stationsnamen"), &QAction::triggered, this, [this] {
        // The density is 1 only while the plot code is being set. A density of 10, for example, is
        // back before the stations are selected again.
        const int density = density_;
        density_ = 1;
        SetPlotCode(
            StationNamesElement().plotCode,
            ElementStatusText(StationNamesElement(), started_.settings.FFUnit, CurrentLanguage()));
        density_ = density;
        SelectStations();
    });
    QAction* ports = AddMenuItem(menu, "Port", "Häfen");
    ports->setObjectName(QStringLiteral("Haefen"));
    ports->setCheckable(true);
    // Unlike triggered, toggled also fires when code sets the check mark, so the setting follows
    // the mark whoever changes it.
    connect(ports, &QAction::toggled, this, [this](bool on) {
        started_.settings.Staedte = on;
        Redraw();
    });
    QAction* routes = AddMenuItem(menu, "sea ways", "Seewege");
    routes->setObjectName(QStringLiteral("Seewege"));
    routes->setCheckable(true);
    connect(routes, &QAction::toggled, this, [this](bool on) {
        started_.settings.Seewege = on;
        Redraw();
    });
}

void TFKarte::BuildElementMenu(QMenu* menu, ElementGroup group)
{
    // Qt menus show no tool tips unless told to, and the hints set below would stay unseen.
    menu->setToolTipsVisible(true);
    const std::vector<ElementMenuItem>& items = ElementMenu(group);
    for (int i = 0; i < int(items.size()); ++i) {
        QAction* action = menu->addAction(QString());
        action->setObjectName(items[i].plotCode);
        texts_.Caption(action, items[i].english, items[i].german);
        if (!items[i].hintEnglish.isEmpty())
            texts_.Hint(action, items[i].hintEnglish, items[i].hintGerman);
        // The position in the group's list is what identifies the element to ChooseElementOf, so
        // the entries must keep the order of that list.
        connect(action, &QAction::triggered, this, [this, group, i] { ChooseElementOf(group, i); });
    }
}

void TFKarte::BuildGridMenu(QMenu* menu)
{
    // Each entry sets one half of the grid choice. With a value in lines it chooses crosses or
    // lines and its spacing of 0 is not used; without one it sets the spacing in tenths of a
    // degree, so 5 is 0.5° and 50 is 5°.
    const struct {
        const char* english;
        const char* german;
        std::optional<bool> lines;
        int spacing;
    } gridItems[] = {{"Crosses", "Kreuze", false, 0}, {"Gridlines", "Linien", true, 0},
                     {"5°", "5°", std::nullopt, 50},  {"2°", "2°", std::nullopt, 20},
                     {"1°", "1°", std::nullopt, 10},  {"0.5°", "0.5°", std::nullopt, 5}};
    for (const auto& g : gridItems) {
        const auto lines = g.lines;
        const int spacing = g.spacing;
        connect(AddMenuItem(menu, g.english, g.german), &QAction::triggered, this,
                [this, lines, spacing] {
                    // Starts from the setting as it is at the click, which keeps the other half:
                    // choosing "Gridlines" and then "2°" gives lines with a spacing of 20 tenths.
                    GridChoice choice = GridChoiceOf(started_.settings.Grid);
                    if (lines)
                        choice.lines = *lines;
                    else
                        choice.spacingTenths = spacing;
                    started_.settings.Grid = GridSettingOf(choice);
                    background_.MarkStale();
                    Redraw();
                });
    }
}

void TFKarte::BuildGpsMenu(QMenu* menu)
{
    gpsStart_ = menu->addAction(QStringLiteral("GPS Start"));
    gpsStop_ = menu->addAction(QStringLiteral("GPS Stop"));
    // A click on a checkable action flips its own mark before the handler runs. StartGps and
    // StopGps both call CheckGpsMenu, which sets the two marks from the receiver's state, so after
    // a failed start the mark is back on "GPS Stop".
    for (QAction* action : {gpsStart_, gpsStop_})
        action->setCheckable(true);
    connect(gpsStart_, &QAction::triggered, this, &TFKarte::StartGps);
    connect(gpsStop_, &QAction::triggered, this, &TFKarte::StopGps);
}

void TFKarte::BuildAboutMenu(QMenu* menu)
{
    connect(AddMenuItem(menu, "About", "Über"), &QAction::triggered, this, [this] {
        QMessageBox::about(this, QApplication::applicationDisplayName(),
                           QApplication::applicationDisplayName() + QStringLiteral("\nVersion ") +
                               QApplication::applicationVersion());
    });
    const struct {
        const char* name;
        const char* german;
        // Holds no value when the setting yields no usable address; the entry is then still
        // listed, but disabled and not connected. The settings are read while the menu is built,
        // and the handler keeps its own copy of the address.
        std::optional<QUrl> url;
    } links[] = {{"homepage", "Homepage", HomepageUrl(started_.settings.Homepage)},
                 {"mail to", "E-Mail", MailToUrl(started_.settings.MailTo)}};
    for (const auto& link : links) {
        QAction* action = AddMenuItem(menu, link.name, link.german);
        action->setObjectName(QString::fromLatin1(link.name));
        action->setEnabled(link.url.has_value());
        if (link.url)
            connect(action, &QAction::triggered, this,
                    [url = *link.url] { QDesktopServices::openUrl(url); });
    }
}
