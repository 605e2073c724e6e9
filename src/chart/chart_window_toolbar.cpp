// The chart window's tool bar: its buttons and menus, and what each edition shows of them.
#include "chart/chart_window.h"

#include "app/data_file_names.h"
#include "app/help_file.h"
#include "app/maker_links.h"
#include "chart/grid.h"
#include "data/navigation.h"
#include "grib/grib_open_window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QMessageBox>

QToolButton* TFKarte::Button(const QString& objectName) const
{
    return toolBar_->findChild<QToolButton*>(objectName);
}

void TFKarte::SetButtonVisible(const QString& name, bool visible)
{
    // A widget in a tool bar is shown and hidden through its action.
    toolBar_->findChild<QAction*>(name + QStringLiteral("Action"))->setVisible(visible);
}

QToolButton* TFKarte::AddButton(const QString& name, const QString& text,
                                const QString& hintEnglish, const QString& hintGerman)
{
    auto* button = new QToolButton(toolBar_);
    button->setObjectName(name);
    button->setText(text);
    button->setAutoRaise(true);
    if (!hintEnglish.isEmpty())
        texts_.Hint(button, hintEnglish, hintGerman);
    // A widget in a tool bar is shown and hidden through its action.
    toolBar_->addWidget(button)->setObjectName(name + QStringLiteral("Action"));
    return button;
}

void TFKarte::FillRunsMenu(QMenu* menu)
{
    menu->clear();
    const AppState& state = started_.state;
    const Settings& settings = started_.settings;
    const bool forecastsShown = time_.kind == DataKind::Forecasts;
    QAction* newest = menu->addAction(texts_(QStringLiteral("NewestRun")));
    newest->setCheckable(true);
    newest->setChecked(state.ChosenForecastRun.isEmpty());
    connect(newest, &QAction::triggered, this, [this] { ChooseForecastRun(QString()); });
    menu->addSeparator();
    for (const QString& name : DataFilesNewestFirst(
             settings.DataDir, ForecastExtension(state.edition, settings, false))) {
        QAction* run = menu->addAction(
            DataFileTime(name).toString(QStringLiteral("dd.MM.yyyy hh")) + QStringLiteral(" UTC"));
        run->setCheckable(true);
        run->setChecked(forecastsShown && name == state.ForecastFileName);
        connect(run, &QAction::triggered, this, [this, name] { ChooseForecastRun(name); });
    }
}

void TFKarte::ChooseForecastRun(const QString& fileName)
{
    started_.state.ChosenForecastRun = fileName;
    ChooseDataKind(DataKind::Forecasts);
}

void TFKarte::BuildToolBar()
{
    auto menuOf = [this](QToolButton* button) {
        auto* menu = new QMenu(button);
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
        return menu;
    };
    auto item = [this](QMenu* menu, const char* english, const char* german) {
        QAction* action = menu->addAction(QString());
        texts_.Caption(action, QString::fromUtf8(english), QString::fromUtf8(german));
        return action;
    };

    connect(AddButton("HilfeButton", "?", "Help", "Hilfe"), &QToolButton::clicked, this,
            [this] { OpenHelpFile(started_, HelpTopic::Chart); });
    connect(AddButton("DruckButton", QStringLiteral("Print"), "Print", "Ausdruck"),
            &QToolButton::clicked, this, &TFKarte::Print);
    connect(AddButton("Returnbutton", QString::fromUtf8("↩"), "Return", "zurück"),
            &QToolButton::clicked, this, &QDialog::close);
    toolBar_->addSeparator();
    connect(AddButton("ZoomAnButton", QString::fromUtf8("⊕"), "Selection of zoom area",
                      "Wahl des Ausschnittes"),
            &QToolButton::clicked, this, &TFKarte::ArmZoom);
    connect(AddButton("zoomausButton", QString::fromUtf8("⊖"), "Back to total area",
                      "zurück zum ganzen Bild"),
            &QToolButton::clicked, this, &TFKarte::ZoomOut);
    QToolButton* plus = AddButton("PlusButton", "+", "More stations", "mehr Stationen");
    QToolButton* minus = AddButton("MinusButton", "-", "Less stations", "weniger Stationen");
    for (QToolButton* button : {plus, minus}) {
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        const bool more = button == plus;
        connect(button, &QToolButton::clicked, this, [this, more] { ChangeDensity(more, false); });
        connect(button, &QWidget::customContextMenuRequested, this,
                [this, more] { ChangeDensity(more, true); });
    }
    toolBar_->addSeparator();

    QMenu* region =
        menuOf(AddButton("TBKarte", QStringLiteral("N/S"), "Choice of area", "Wahl der Karten"));
    connect(item(region, "North Europe", "Nordeuropa"), &QAction::triggered, this,
            [this] { ChooseRegion(QStringLiteral("n")); });
    connect(item(region, "South Europe", "Südeuropa"), &QAction::triggered, this,
            [this] { ChooseRegion(QStringLiteral("s")); });
    QMenu* data = menuOf(AddButton("TBAktVhs", "Akt/Vhs", "Kind of data", "Wahl der Daten"));
    connect(item(data, "Actual", "Aktuell"), &QAction::triggered, this,
            [this] { ChooseDataKind(DataKind::Observations); });
    connect(item(data, "Forecasts", "Vorhersagen"), &QAction::triggered, this,
            [this] { ChooseDataKind(DataKind::Forecasts); });
    QAction* outlook = item(data, "Outlook", "Ausblick");
    outlook->setObjectName(QStringLiteral("Ausblick"));
    connect(outlook, &QAction::triggered, this, [this] { ChooseDataKind(DataKind::Outlook); });
    data->addSeparator();
    QAction* grib = item(data, "Open GRIB file …", "GRIB-Datei öffnen …");
    grib->setObjectName(QStringLiteral("GribOeffnen"));
    // The import chooses the run it wrote.
    connect(grib, &QAction::triggered, this, [this] {
        if (OpenGribFiles(this, started_, messages_))
            ChooseDataKind(DataKind::Forecasts);
    });
    QMenu* runs = data->addMenu(QString());
    runs->setObjectName(QStringLiteral("Laeufe"));
    texts_.Caption(runs->menuAction(), QStringLiteral("Forecast runs"),
                   QString::fromUtf8("Vorhersageläufe"));
    // The data directory changes under the window (imports, downloads): listed when opened.
    connect(runs, &QMenu::aboutToShow, this, [this, runs] { FillRunsMenu(runs); });

    QMenu* seaAreas = menuOf(AddButton("TBRegion4", "Reg IV", "marine areas", "Seegebiete"));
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
        const SeaAreaMenu which = entry.entry;
        connect(item(seaAreas, entry.english, entry.german), &QAction::triggered, this,
                [this, which] {
                    seaAreas_ = which;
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
    toolBar_->addSeparator();

    connect(AddButton("Bildbutton", QStringLiteral("Graph"), "Graphical display",
                      "graphische Darstellung"),
            &QToolButton::clicked, this, [this] {
                // The station selection's graph is the route forecast view.
                if (selectionMode_)
                    NotAvailableYet();
                else
                    OpenMeteogramOfMarked();
            });
    QToolButton* route =
        AddButton("TBStrecke", QStringLiteral("Route"), "Route planning", "Streckenplanung");
    route->setCheckable(true);
    // In display mode the button chooses the stations of the weather sequence.
    connect(route, &QToolButton::toggled, this, [this](bool on) {
        if (started_.state.StartedWithArgument)
            SetSelectionMode(on);
        else
            route_->SetRoutePlanning(on);
    });
    connect(AddButton("TBEnroute", QStringLiteral("En route"), "Weather en route",
                      "Zum Streckenwetter"),
            &QToolButton::clicked, this, [this] { route_->ShowEnroute(); });
    toolBar_->addSeparator();
    connect(AddButton("TBTermin", QStringLiteral("Time"), "Selection of specific time",
                      "Wahl eines speziellen Zeitpunktes"),
            &QToolButton::clicked, this, &TFKarte::ShowTimeList);
    connect(
        AddButton("TBFilm", QString::fromUtf8("▶"), "Automatic display", "Automatischer Ablauf"),
        &QToolButton::clicked, this, &TFKarte::ToggleAutomaticRun);
    const struct {
        const char* name;
        const char* text;
        const char* english;
        const char* german;
        StepMove move;
    } steppers[] = {{"Firstbtn", "|◀", "first date", "erster Termin", StepMove::First},
                    {"Bckbtn", "◀", "Last ", "voriger Termin", StepMove::Previous},
                    {"FwdBtn", "▶|", "Next", "Nächster Termin", StepMove::Next},
                    {"Lastbtn", "▶▶|", "laste date", "letzter Termin", StepMove::Last}};
    for (const auto& s : steppers) {
        const StepMove move = s.move;
        connect(AddButton(s.name, QString::fromUtf8(s.text), QString::fromUtf8(s.english),
                          QString::fromUtf8(s.german)),
                &QToolButton::clicked, this, [this, move] { GoTo(move); });
    }
    toolBar_->addSeparator();

    QMenu* stations = menuOf(AddButton("TBStation", "Stat", "Stations", "Stationen"));
    connect(item(stations, "Search", "Suchen"), &QAction::triggered, this, [this] {
        if (searchPopup_->isVisible()) {
            searchPopup_->hide();
            return;
        }
        QToolButton* button = Button(QStringLiteral("TBStation"));
        searchPopup_->move(button->mapToGlobal(QPoint(0, button->height())));
        searchPopup_->resize(200, 300);
        searchPopup_->show();
        searchField_->setFocus();
    });
    connect(item(stations, "Stationname", "Stationsnamen"), &QAction::triggered, this, [this] {
        const int density = density_;
        density_ = 1;
        SetPlotCode(
            StationNamesElement().plotCode,
            ElementStatusText(StationNamesElement(), started_.settings.FFUnit, CurrentLanguage()));
        density_ = density;
        SelectStations();
    });
    QAction* ports = item(stations, "Port", "Häfen");
    ports->setObjectName(QStringLiteral("Haefen"));
    ports->setCheckable(true);
    connect(ports, &QAction::toggled, this, [this](bool on) {
        started_.settings.Staedte = on;
        Redraw();
    });
    QAction* routes = item(stations, "sea ways", "Seewege");
    routes->setObjectName(QStringLiteral("Seewege"));
    routes->setCheckable(true);
    connect(routes, &QAction::toggled, this, [this](bool on) {
        started_.settings.Seewege = on;
        Redraw();
    });

    BuildElementMenus();
    connect(AddButton("TBStrom", QString::fromUtf8("≋"), "Current", "Strom"), &QToolButton::clicked,
            this, [this] {
                SetPlotCode(CurrentElement().plotCode,
                            ElementStatusText(CurrentElement(), started_.settings.FFUnit,
                                              CurrentLanguage()));
            });

    QMenu* grid = menuOf(AddButton("Koordlbtn", "#", "Geographical grid", "Geographisches Gitter"));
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
        connect(item(grid, g.english, g.german), &QAction::triggered, this, [this, lines, spacing] {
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
    QMenu* gps = menuOf(AddButton("TBGPS", "GPS", "", ""));
    connect(gps->addAction(QStringLiteral("GPS Start")), &QAction::triggered, this,
            &TFKarte::NotAvailableYet);
    connect(gps->addAction(QStringLiteral("GPS Stop")), &QAction::triggered, this,
            &TFKarte::NotAvailableYet);
    QMenu* about = menuOf(AddButton("TBInfo", "i", "About", "Über"));
    connect(item(about, "About", "Über"), &QAction::triggered, this, [this] {
        QMessageBox::about(this, QApplication::applicationDisplayName(),
                           QApplication::applicationDisplayName() + QStringLiteral("\nVersion ") +
                               QApplication::applicationVersion());
    });
    const struct {
        const char* name;
        std::optional<QUrl> url;
    } links[] = {{"homepage", HomepageUrl(started_.settings.Homepage)},
                 {"mail to", MailToUrl(started_.settings.MailTo)}};
    for (const auto& link : links) {
        QAction* action = item(about, link.name, link.name);
        action->setObjectName(QString::fromLatin1(link.name));
        action->setEnabled(link.url.has_value());
        if (link.url)
            connect(action, &QAction::triggered, this,
                    [url = *link.url] { QDesktopServices::openUrl(url); });
    }
    connect(AddButton("TBSun", QString::fromUtf8("☀"), "Sunrise, sunset", "Sonnenauf/-untergang"),
            &QToolButton::clicked, this, &TFKarte::NotAvailableYet);
    AddButton("TipButton", "!", "Tip", "Hinweis")->setEnabled(false);

    // Buttons captioned in words carry them in both languages.
    const struct {
        const char* name;
        const char* english;
        const char* german;
    } captions[] = {{"DruckButton", "Print", "Druck"},      {"Bildbutton", "Graph", "Grafik"},
                    {"TBStrecke", "Route", "Strecke"},      {"TBEnroute", "En route", "Unterwegs"},
                    {"TBTermin", "Time", "Termin"},         {"TBAktVhs", "Obs/Fcst", "Akt/Vhs"},
                    {"TBStation", "Stations", "Stationen"}, {"TBSee", "Sea", "See"},
                    {"TBWetter", "Weather", "Wetter"}};
    for (const auto& c : captions)
        texts_.Caption(Button(QString::fromLatin1(c.name)), QString::fromUtf8(c.english),
                       QString::fromUtf8(c.german));
}

void TFKarte::BuildElementMenus()
{
    const struct {
        ElementGroup group;
        const char* name;
        const char* text;
        const char* english;
        const char* german;
    } groups[] = {
        {ElementGroup::Wind, "TBWind", "Wind", "Wind", "Wind"},
        {ElementGroup::Sea, "TBSee", "See", "State of sea", "Seegang"},
        {ElementGroup::Weather, "TBWetter", "Wetter", "More weather elements", "weitere Elemente"}};
    for (const auto& g : groups) {
        QToolButton* button = AddButton(g.name, QString::fromUtf8(g.text),
                                        QString::fromUtf8(g.english), QString::fromUtf8(g.german));
        auto* menu = new QMenu(button);
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
        menu->setToolTipsVisible(true);
        const std::vector<ElementMenuItem>& items = ElementMenu(g.group);
        for (int i = 0; i < int(items.size()); ++i) {
            QAction* action = menu->addAction(QString());
            action->setObjectName(items[i].plotCode);
            texts_.Caption(action, items[i].english, items[i].german);
            if (!items[i].hintEnglish.isEmpty())
                texts_.Hint(action, items[i].hintEnglish, items[i].hintGerman);
            const ElementGroup group = g.group;
            connect(action, &QAction::triggered, this,
                    [this, group, i] { ChooseElementOf(group, i); });
        }
    }
}

void TFKarte::ApplyEditionControls()
{
    const AppState& state = started_.state;
    const EditionControls controls = ControlsOfEdition(state.edition, !state.RegionLines.empty());
    const auto showButton = [this](const char* name, bool visible) {
        SetButtonVisible(QString::fromLatin1(name), visible);
    };
    showButton("TBStrom", controls.TBStrom);
    showButton("TBRegion4", controls.TBRegion4);
    Button(QStringLiteral("TBRegion4"))->setEnabled(controls.TBRegion4Enabled);
    showButton("TBGPS", controls.TBGPS);
    showButton("TBKarte", controls.TBKarte);
    if (QAction* outlook = findChild<QAction*>(QStringLiteral("Ausblick")))
        outlook->setVisible(controls.Ausblick);
    if (QAction* visibility = findChild<QAction*>(QStringLiteral("V")))
        visibility->setEnabled(controls.Sichtweite);
    if (QAction* ports = findChild<QAction*>(QStringLiteral("Haefen"))) {
        ports->setEnabled(state.HarbourList.Count() > 0);
        ports->setChecked(started_.settings.Staedte && state.HarbourList.Count() > 0);
    }
    if (QAction* routes = findChild<QAction*>(QStringLiteral("Seewege"))) {
        routes->setEnabled(!state.SeaRouteLines.empty());
        routes->setChecked(started_.settings.Seewege && !state.SeaRouteLines.empty());
    }
}
