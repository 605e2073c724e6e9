#include "chart/chart_window.h"

#include "app/main_menu_texts.h"
#include "app/print_bitmap.h"
#include "chart/chart_data_set.h"
#include "chart/chart_texts.h"
#include "chart/grid.h"
#include "chart/station_hit.h"
#include "chart/station_selection.h"
#include "chart/symbols.h"
#include "chart/value_panel.h"
#include "data/drawing_font.h"
#include "data/local_time.h"
#include "data/navigation.h"
#include "forecast/meteogram_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Pixels around the cursor within which a harbour is named.
constexpr int kHarbourHitRadius = 4;
constexpr int kMarkRadius = 16;

// The meteogram of the station marked on the chart, of the kind of data the chart shows.
// Afterwards the picture button is off until a station is marked again.
void OpenMeteogramOfMarked(TFKarte& chart, StartedState& started, MessageSink& messages)
{
    const bool forecast = chart.Time().kind != DataKind::Observations;
    const TobsList& list = forecast ? started.state.ForecastList : started.state.ObservationList;
    const int marked = chart.MarkedStation();
    if (marked < 0 || marked >= list.Count())
        return;
    TFMeteogr meteogram(started, messages, &chart);
    meteogram.Open(*list.Get(marked), forecast);
    chart.Button(QStringLiteral("Bildbutton"))->setEnabled(false);
    chart.Canvas()->unsetCursor();
}

}  // namespace

TFKarte::TFKarte(StartedState& started, MessageSink& messages, QWidget* parent)
    : QDialog(parent),
      started_(started),
      messages_(messages),
      texts_(ChartTexts()),
      toolBar_(new QToolBar(this)),
      canvas_(new ChartCanvas(this)),
      valuePanel_(new QLabel(canvas_)),
      hint_(new QLabel(canvas_)),
      searchPopup_(new QWidget(this, Qt::Popup)),
      searchField_(new QLineEdit(searchPopup_)),
      searchList_(new QListWidget(searchPopup_)),
      timeList_(new QListWidget(this)),
      choiceList_(new QListWidget(this))
{
    setObjectName(QStringLiteral("TFKarte"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar_);
    auto* middle = new QHBoxLayout;
    middle->addWidget(canvas_, 1);
    middle->addWidget(choiceList_);
    layout->addLayout(middle, 1);
    choiceList_->setObjectName(QStringLiteral("LbStation"));
    choiceList_->setFixedWidth(130);
    choiceList_->hide();
    texts_.Hint(choiceList_, QStringLiteral("Selection of station"),
                QStringLiteral("Wahl der gewünschten Stationen"));
    connect(choiceList_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        choice_.SetChecked(choiceList_->row(item), item->checkState() == Qt::Checked);
        Redraw();
    });
    auto* statusBar = new QHBoxLayout;
    statusBar->addStretch();
    const std::pair<const char*, const char*> statusHints[] = {
        {"Position of cursor", "Position des Cursorss"},
        {"Parameter displayed", "dargestellte Größe"},
        {"Number of observations resp. name of stations",
         "Anzahl der Meldungen bzw. Stationsnamen"},
        {"", ""}};
    for (int i = 0; i < 4; ++i) {
        status_[i] = new QLabel(this);
        // At least 150 pixels, and wider where a text needs it (outlook times, long names).
        status_[i]->setMinimumWidth(150);
        status_[i]->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        status_[i]->setAlignment(Qt::AlignCenter);
        status_[i]->setFrameShape(QFrame::Panel);
        status_[i]->setFrameShadow(QFrame::Sunken);
        if (i < 3)
            texts_.Hint(status_[i], QString::fromUtf8(statusHints[i].first),
                        QString::fromUtf8(statusHints[i].second));
        statusBar->addWidget(status_[i]);
    }
    statusBar->addStretch();
    layout->addLayout(statusBar);

    valuePanel_->setFont(DrawingFontInPixels(11));
    // Red text without a border; a light ground keeps it readable over the plots.
    valuePanel_->setStyleSheet(QStringLiteral("color: red; background: rgba(255, 255, 255, 200);"));
    valuePanel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    texts_.Hint(valuePanel_, QStringLiteral("Data of the marked station"),
                QStringLiteral("Daten der markierten Station"));
    valuePanel_->hide();
    hint_->setStyleSheet(QStringLiteral("color: black; background: #ffffe1; padding: 1px;"));
    hint_->hide();

    auto* searchLayout = new QVBoxLayout(searchPopup_);
    searchLayout->setContentsMargins(2, 2, 2, 2);
    searchLayout->addWidget(searchField_);
    searchLayout->addWidget(searchList_);
    searchField_->setMaxLength(12);
    connect(searchField_, &QLineEdit::textEdited, this, &TFKarte::SearchStation);
    connect(searchList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { SearchStation(item->text()); });
    timeList_->setWindowFlags(Qt::Popup);
    connect(timeList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        timeList_->hide();
        UnmarkStation();
        if (ChooseTime(time_, item->text())) {
            UpdateTimeStatus();
            Redraw();
        }
    });

    runTimer_.setInterval(500);
    connect(&runTimer_, &QTimer::timeout, this, &TFKarte::OnRunTick);

    canvas_->SetDraw([this](QPainter& painter) { Draw(painter); });
    connect(canvas_, &ChartCanvas::MouseMoved, this, &TFKarte::OnMouseMoved);
    // A name over the map belongs to the place under the mouse: not once the mouse is gone.
    connect(canvas_, &ChartCanvas::MouseLeft, hint_, &QLabel::hide);
    connect(canvas_, &ChartCanvas::MousePressed, this, &TFKarte::OnMousePressed);
    connect(canvas_, &ChartCanvas::MouseReleased, this, &TFKarte::OnMouseReleased);
    connect(canvas_, &ChartCanvas::MouseDoubleClicked, this, [this](QPoint) {
        const DataKind kind = time_.kind;
        if (marked_ >= 0 && !zoomArmed_ &&
            (kind != DataKind::Observations || started_.state.edition == Edition::LITORA))
            OpenMeteogramOfMarked(*this, started_, messages_);
    });
    connect(canvas_, &ChartCanvas::Resized, this, [this] { background_.MarkStale(); });

    BuildToolBar();
    resize(started_.state.ScreenWidth, started_.state.ScreenHeight);
}

QToolButton* TFKarte::Button(const QString& objectName) const
{
    return toolBar_->findChild<QToolButton*>(objectName);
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
            &TFKarte::NotAvailableYet);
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
                    OpenMeteogramOfMarked(*this, started_, messages_);
            });
    QToolButton* route =
        AddButton("TBStrecke", QStringLiteral("Route"), "Route planning", "Streckenplanung");
    route->setCheckable(true);
    connect(route, &QToolButton::toggled, this, &TFKarte::SetSelectionMode);
    AddButton("TBEnroute", QStringLiteral("En route"), "Weather en route", "Zum Streckenwetter")
        ->setEnabled(false);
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
        const std::vector<ElementMenuItem>& items = ElementMenu(g.group);
        for (int i = 0; i < int(items.size()); ++i) {
            QAction* action = menu->addAction(QString());
            action->setObjectName(items[i].plotCode);
            texts_.Caption(action, items[i].english, items[i].german);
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
        toolBar_->findChild<QAction*>(QString::fromLatin1(name) + QStringLiteral("Action"))
            ->setVisible(visible);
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

void TFKarte::Show(const AreaChoice& area)
{
    texts_.Apply(WindowTexts::Selected());
    ApplyEditionControls();
    TakeDataSet(area);
    show();
    WarnOfOldData();
}

void TFKarte::TakeDataSet(const AreaChoice& area)
{
    fullArea_ = area.fullArea;
    mapBase_ = QDir(started_.settings.ProgramDir).filePath(area.baseName);
    background_.MarkStale();
    SetUpDataSet();
}

void TFKarte::WarnOfOldData()
{
    const AppState& state = started_.state;
    const QString baseText =
        time_.kind == DataKind::Observations ? state.ObservationTimeText : state.ForecastTimeText;
    if (CheckDataAge(baseText, QDate::currentDate()))
        messages_.Warning(texts_(QStringLiteral("STR46")));
}

int TFKarte::CurrentZoomFactor() const
{
    const Settings& s = started_.settings;
    return ZoomFactor(fullArea_.north, fullArea_.south, fullArea_.east, fullArea_.west, s.Nord,
                      s.Sued, s.Ost, s.West);
}

bool TFKarte::Open(const AreaChoice& area)
{
    Show(area);
    return exec() == kEndProgram;
}

void TFKarte::SetUpDataSet()
{
    AppState& state = started_.state;
    valuePanel_->hide();
    hint_->hide();
    zoomArmed_ = false;
    time_ = SetUpChartTime(state, rememberedStep_,
                           {QTime::currentTime(), LocalUtcOffset(QDateTime::currentDateTimeUtc())});
    const bool stepping = SteppingEnabled(state.edition, time_.kind);
    for (const char* name : {"TBTermin", "TBFilm", "Firstbtn", "Bckbtn", "FwdBtn", "Lastbtn"})
        Button(QString::fromLatin1(name))->setEnabled(stepping);
    Button(QStringLiteral("Bildbutton"))->setEnabled(selectionMode_);
    // In display mode the button chooses stations; route planning comes with its own window.
    Button(QStringLiteral("TBStrecke"))->setEnabled(state.StartedWithArgument);
    if (!selectionMode_)
        choice_.Clear();
    setWindowTitle(time_.kind == DataKind::Observations ? state.ObservationHeading
                                                        : state.ForecastHeading);
    density_ = DensityAtStart(started_.settings.Dichte, state.edition);
    element_ = ElementChoice{};
    marked_ = -1;
    SetPlotCode(QStringLiteral("F"),
                ElementStatusText(ElementMenu(ElementGroup::Wind).front(), started_.settings.FFUnit,
                                  CurrentLanguage()));
    searchList_->clear();
    const TobsList& list = LoadedList();
    for (int i = 0; i < list.Count(); ++i)
        searchList_->addItem(list.Get(i)->Name.trimmed());
    UpdateTimeStatus();
    SelectStations();
    Redraw();
}

void TFKarte::SelectStations()
{
    const TobsList& list = LoadedList();
    shown_ =
        ::SelectStations(list, ChartAreaOf(started_.settings), density_, ClockSeededRandomIndex());
    ShowCount();
}

void TFKarte::ShowCount()
{
    if (marked_ >= 0)
        return;
    status_[2]->setStyleSheet(QString());
    status_[2]->setText(StationCountText(int(shown_.size()), CurrentLanguage()));
}

void TFKarte::Redraw()
{
    hint_->hide();  // what it named may be drawn elsewhere now, or not at all
    canvas_->update();
}

void TFKarte::Draw(QPainter& painter)
{
    Settings& settings = started_.settings;
    const QSize surface = canvas_->size();
    const QSize mapSize(std::max(1, surface.width() - 40), surface.height());
    GeoArea area = ChartAreaOf(settings);
    const QImage& background = background_.Update(surface, mapSize, surface.height(), area,
                                                  BackgroundStyleOf(settings, mapBase_));
    SetChartArea(settings, area);
    ChartScene scene = ChartSceneOf(started_.state, settings);
    scene.shownStations = shown_;
    scene.step = time_.CurrentStep;
    scene.plotCode = plotCode_;
    scene.markedStation = marked_;
    if (seaAreas_ != SeaAreaMenu::Off)
        scene.seaAreaLines = SeaAreaLinesOf(seaAreas_);
    painter.setFont(scene.font);
    DrawChart(painter, background, background_.Projection(), scene);
    if (scene.stations != nullptr) {
        const auto triangle = [&](int index, const QColor& colour) {
            if (index < 0 || index >= scene.stations->Count())
                return;
            const TStation& s = *scene.stations->Get(index);
            DrawMarker(Projection().LonToX(s.Lon), Projection().LatToY(s.Lat), MarkerKind::Triangle,
                       colour, painter);
        };
        for (const ChosenStation& chosen : choice_.Entries())
            triangle(chosen.index, chosen.checked ? Qt::red : Qt::blue);
        for (int index : removedChoices_)
            triangle(index, Qt::blue);
    }
    if (marked_ >= 0 && scene.stations != nullptr && marked_ < scene.stations->Count()) {
        const TStation& s = *scene.stations->Get(marked_);
        const QPoint at(Projection().LonToX(s.Lon), Projection().LatToY(s.Lat));
        if (at.x() - kMarkRadius > 1 && at.y() - kMarkRadius > 1) {
            painter.setPen(QPen(Qt::red, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(at, kMarkRadius, kMarkRadius);
        }
    }
}

void TFKarte::UpdateTimeStatus()
{
    status_[3]->setText(TimeStatusText(time_, CurrentLanguage()));
}

void TFKarte::SetPlotCode(const QString& code, const QString& statusText)
{
    plotCode_ = code;
    status_[1]->setText(statusText);
    Redraw();
}

void TFKarte::ChooseElementOf(ElementGroup group, int index)
{
    const ElementMenuItem& item = ChooseElement(element_, group, index);
    SetPlotCode(item.plotCode,
                ElementStatusText(item, started_.settings.FFUnit, CurrentLanguage()));
}

void TFKarte::GoTo(StepMove move)
{
    timeList_->hide();
    UnmarkStation();
    if (::GoToStep(time_, move))
        Redraw();
    UpdateTimeStatus();
}

void TFKarte::ToggleAutomaticRun()
{
    valuePanel_->hide();
    timeList_->hide();
    if (run_.Running()) {
        runTimer_.stop();
        run_.Stop(density_);
        EnableSteppers(true);
        SelectStations();
        Redraw();
        return;
    }
    if (!run_.Start(time_, density_, plotCode_))
        return;
    EnableSteppers(false);
    SelectStations();
    UpdateTimeStatus();
    Redraw();
    runTimer_.start();
}

void TFKarte::EnableSteppers(bool enabled)
{
    // The run steps by itself: stepping by hand would only fight it.
    for (const char* name : {"Firstbtn", "Bckbtn", "FwdBtn", "Lastbtn"})
        Button(QString::fromLatin1(name))->setEnabled(enabled);
}

void TFKarte::OnRunTick()
{
    if (run_.Advance(time_, density_)) {
        status_[3]->setText(TimeStatusText(time_, CurrentLanguage(), kRunNoDataDays));
        Redraw();
        return;
    }
    runTimer_.stop();
    EnableSteppers(true);
    SelectStations();
    Redraw();
}

void TFKarte::ArmZoom()
{
    zoomArmed_ = true;
    canvas_->setCursor(Qt::CrossCursor);
}

void TFKarte::ZoomOut()
{
    zoomArmed_ = false;
    canvas_->unsetCursor();
    SetChartArea(started_.settings, fullArea_);
    background_.MarkStale();
    SelectStations();
    Redraw();
}

void TFKarte::ChangeDensity(bool more, bool rightButton)
{
    zoomArmed_ = false;
    if (more) {
        density_ = MoreStations(density_, rightButton);
        SelectStations();
    } else {
        const int before = int(shown_.size());
        density_ = FewerStations(density_, rightButton, before, [this](int density) {
            density_ = density;
            SelectStations();
            return int(shown_.size());
        });
    }
    Redraw();
}

void TFKarte::MarkStation(int index)
{
    const AppState& state = started_.state;
    const TobsList& list = LoadedList();
    if (index < 0 || index >= list.Count())
        return;
    marked_ = index;
    const TStation& station = *list.Get(index);
    status_[2]->setStyleSheet(QStringLiteral("color: red;"));
    status_[2]->setText(station.Name);
    const QStringList lines = ValuePanelLines(station, time_.CurrentStep, started_.settings.FFUnit,
                                              ChartTexts(), CurrentLanguage());
    int longest = 0;
    for (const QString& line : lines)
        longest = std::max(longest, int(line.size()));
    const QFontMetrics metrics(valuePanel_->font());
    const QPoint at(Projection().LonToX(station.Lon), Projection().LatToY(station.Lat));
    valuePanel_->setText(lines.join(u'\n'));
    // The panel stands where the rule places it; its ground covers only the text.
    valuePanel_->move(ValuePanelRect(at, int(lines.size()), longest, metrics.height(),
                                     valuePanel_->font().pixelSize(), canvas_->height())
                          .topLeft());
    valuePanel_->adjustSize();
    valuePanel_->setVisible(!lines.isEmpty());
    Button(QStringLiteral("Bildbutton"))
        ->setEnabled(time_.kind != DataKind::Observations || state.edition == Edition::LITORA);
    Redraw();
}

void TFKarte::UnmarkStation()
{
    if (marked_ < 0)
        return;
    marked_ = -1;
    valuePanel_->hide();
    ShowCount();
    Redraw();
}

void TFKarte::OnMouseMoved(QPoint at)
{
    if (zoomDragging_) {
        // The cursor stays on the map while the zoom rectangle is dragged.
        const QPoint inside(std::clamp(at.x(), 0, canvas_->width() - 1),
                            std::clamp(at.y(), 0, canvas_->height() - 1));
        if (inside != at)
            QCursor::setPos(canvas_->mapToGlobal(inside));
        canvas_->MoveRubberBand(inside);
        return;
    }
    const MapProjection& p = Projection();
    if (p.KLon == 0.0)
        return;
    const bool minutes = started_.settings.GradMin;
    status_[0]->setText(PositionText(0, p.YToLat(at.y()), minutes).left(10) +
                        QStringLiteral("   ") +
                        PositionText(1, p.XToLon(at.x()), minutes).left(10));
    hint_->hide();
    const AppState& state = started_.state;
    if (seaAreas_ != SeaAreaMenu::Off) {
        const int area = SeaAreaAt(state.SeaAreas, p, at);
        if (area >= 0) {
            hint_->setStyleSheet(QStringLiteral("color: black; background: yellow; padding: 2px;"));
            hint_->setText(SeaAreaHintText(state.SeaAreas, area, UntilTomorrowNoon(seaAreas_)));
            hint_->adjustSize();
            hint_->move(SeaAreaEllipse(state.SeaAreas, area, p).topLeft());
            hint_->show();
        }
        return;
    }
    const TobsList& list = LoadedList();
    const int zoom = CurrentZoomFactor();
    QString name;
    QString colour = QStringLiteral("black");
    const int station = FindStationAt(list, p, at.x(), at.y(), zoom);
    if (station >= 0) {
        name = list.Get(station)->Name;
    } else if (started_.settings.Staedte) {
        const TStadt* harbour = FindPlace(state.HarbourList, [&](const TStadt& h) {
            const QPoint pixel(p.LonToX(h.Lon), p.LatToY(h.Lat));
            return std::abs(pixel.x() - at.x()) <= kHarbourHitRadius &&
                   std::abs(pixel.y() - at.y()) <= kHarbourHitRadius;
        });
        if (harbour != nullptr) {
            name = harbour->Name.trimmed();
            colour = QStringLiteral("red");
        }
    }
    if (name.isEmpty()) {
        canvas_->unsetCursor();
        return;
    }
    hint_->setStyleSheet(
        QStringLiteral("color: %1; background: #ffffe1; padding: 1px;").arg(colour));
    hint_->setText(name);
    hint_->adjustSize();
    hint_->move(at + QPoint(10, 10));
    hint_->show();
    canvas_->setCursor(Qt::PointingHandCursor);
}

void TFKarte::OnMousePressed(QPoint at, Qt::MouseButton button)
{
    if (button == Qt::RightButton && selectionMode_) {
        const int zoom = CurrentZoomFactor();
        const int station = FindStationAt(LoadedList(), Projection(), at.x(), at.y(), zoom);
        if (station < 0)
            return;
        if (choice_.Toggle(station, zoom))
            std::erase(removedChoices_, station);
        else
            removedChoices_.push_back(station);
        FillChoiceList();
        Redraw();
        return;
    }
    if (button != Qt::LeftButton)
        return;
    if (zoomArmed_) {
        zoomStart_ = ClampZoomStart(at, Projection(), 0);
        zoomDragging_ = true;
        canvas_->StartRubberBand(zoomStart_);
        return;
    }
    UnmarkStation();
    const TobsList& list = LoadedList();
    const int zoom = CurrentZoomFactor();
    const int station = FindStationAt(list, Projection(), at.x(), at.y(), zoom);
    if (station >= 0)
        MarkStation(station);
}

void TFKarte::OnMouseReleased(QPoint at, Qt::MouseButton button)
{
    if (button != Qt::LeftButton || !zoomDragging_)
        return;
    zoomDragging_ = false;
    zoomArmed_ = false;
    canvas_->EndRubberBand();
    canvas_->unsetCursor();
    const QPoint end(std::clamp(at.x(), 0, canvas_->width() - 1),
                     std::clamp(at.y(), 0, canvas_->height() - 1));
    if (const std::optional<GeoArea> area = ZoomRectangleArea(zoomStart_, end, Projection())) {
        SetChartArea(started_.settings, *area);
        background_.MarkStale();
        SelectStations();
        Redraw();
    }
}

void TFKarte::SearchStation(const QString& key)
{
    const QString text = key.left(12);
    if (text.size() <= 3)
        return;
    const TobsList& list = LoadedList();
    for (int i = 0; i < list.Count(); ++i) {
        const TStation& s = *list.Get(i);
        if (!s.Name.contains(text, Qt::CaseInsensitive))
            continue;
        if (Projection().LonToX(s.Lon) > 0 && Projection().LatToY(s.Lat) > 0) {
            UnmarkStation();
            MarkStation(i);
        }
        return;
    }
}

const TobsList& TFKarte::LoadedList() const
{
    const AppState& state = started_.state;
    return time_.kind == DataKind::Observations ? state.ObservationList : state.ForecastList;
}

QString TFKarte::SelectionFilePath() const
{
    return QDir(started_.settings.ProgramDir)
        .filePath(
            SelectionFileName(started_.state.StartedWithArgument, time_.kind == DataKind::Outlook));
}

void TFKarte::FillChoiceList()
{
    const QSignalBlocker quiet(choiceList_);
    choiceList_->clear();
    const TobsList& list = LoadedList();
    for (const ChosenStation& chosen : choice_.Entries()) {
        auto* item = new QListWidgetItem(list.Get(chosen.index)->Name.trimmed(), choiceList_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(chosen.checked ? Qt::Checked : Qt::Unchecked);
    }
}

void TFKarte::SetSelectionMode(bool on)
{
    if (on == selectionMode_)
        return;
    selectionMode_ = on;
    const QSignalBlocker quiet(Button(QStringLiteral("TBStrecke")));
    Button(QStringLiteral("TBStrecke"))->setChecked(on);
    removedChoices_.clear();
    if (on) {
        ReadSelectionFile(choice_, SelectionFilePath(), LoadedList());
    } else {
        if (!WriteSelectionFile(choice_, SelectionFilePath(), LoadedList()))
            messages_.Warning(texts_(QStringLiteral("SelectionNotWritten")) + u' ' +
                              SelectionFilePath());
        choice_.Clear();
    }
    FillChoiceList();
    choiceList_->setVisible(on);
    Button(QStringLiteral("Bildbutton"))->setEnabled(on);
    Redraw();
}

void TFKarte::ShowTimeList()
{
    if (timeList_->isVisible()) {
        timeList_->hide();
        return;
    }
    timeList_->clear();
    timeList_->addItems(TimeListEntries(time_));
    QToolButton* button = Button(QStringLiteral("TBTermin"));
    timeList_->move(button->mapToGlobal(QPoint(0, button->height())));
    timeList_->resize(140, 300);
    timeList_->show();
}

void TFKarte::ChooseDataKind(DataKind kind)
{
    rememberedStep_ = RememberedStep(time_);
    const std::optional<AreaChoice> area = LoadChartDataSet(
        started_, messages_, kind != DataKind::Observations, kind == DataKind::Outlook);
    if (!area)
        return;
    if (area->endProgram) {
        done(kEndProgram);
        return;
    }
    TakeDataSet(*area);
    if (kind != DataKind::Forecasts)
        WarnOfOldData();
}

void TFKarte::ChooseRegion(const QString& regionCode)
{
    Settings& settings = started_.settings;
    const QString previousRegion = settings.RegionLetter;
    const GeoArea previousArea = ChartAreaOf(settings);
    // The region letter names the files to load. The saved area is one of the region shown
    // so far: without it the other region opens whole.
    settings.RegionLetter = regionCode;
    SetChartArea(settings, GeoArea{});
    const DataKind kind = time_.kind;
    const std::optional<AreaChoice> area = LoadChartDataSet(
        started_, messages_, kind != DataKind::Observations, kind == DataKind::Outlook);
    if (!area) {
        settings.RegionLetter = previousRegion;
        SetChartArea(settings, previousArea);
        return;
    }
    if (area->endProgram) {
        done(kEndProgram);
        return;
    }
    TakeDataSet(*area);
}

void TFKarte::keyPressEvent(QKeyEvent* event)
{
    const auto key = [this](ElementKey k) {
        const ElementMenuItem& item = ElementForKey(element_, k);
        SetPlotCode(item.plotCode,
                    ElementStatusText(item, started_.settings.FFUnit, CurrentLanguage()));
    };
    switch (event->key()) {
        case Qt::Key_Escape:
            close();
            break;
        case Qt::Key_PageUp:
            key(ElementKey::PageUp);
            break;
        case Qt::Key_PageDown:
            key(ElementKey::PageDown);
            break;
        case Qt::Key_Up:
            key(ElementKey::Up);
            break;
        case Qt::Key_Down:
            key(ElementKey::Down);
            break;
        case Qt::Key_Home:
            GoTo(StepMove::First);
            break;
        case Qt::Key_End:
            GoTo(StepMove::Last);
            break;
        case Qt::Key_Left:
            GoTo(StepMove::Previous);
            break;
        case Qt::Key_Right:
            GoTo(StepMove::Next);
            break;
        default:
            QDialog::keyPressEvent(event);
    }
}

void TFKarte::closeEvent(QCloseEvent* event)
{
    if (run_.Running()) {
        runTimer_.stop();
        run_.Stop(density_);
        EnableSteppers(true);
    }
    rememberedStep_ = RememberedStep(time_);
    if (selectionMode_ && !choice_.Entries().empty())
        WriteSelectionFile(choice_, SelectionFilePath(), LoadedList());
    seaAreas_ = SeaAreaMenu::Off;
    for (QLabel* panel : status_)
        panel->clear();
    valuePanel_->hide();
    searchPopup_->hide();
    timeList_->hide();
    QDialog::closeEvent(event);
}

void TFKarte::Print()
{
    const QImage picture = canvas_->grab().toImage();
    PrintBitmap(picture, windowTitle(), this, messages_);
}

void TFKarte::NotAvailableYet()
{
    messages_.Warning(MainMenuTexts().Text(QStringLiteral("NotAvailable"), CurrentLanguage()));
}
