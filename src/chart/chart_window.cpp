/*
 * Runs the chart window: toolbar, canvas, station list, status panels, time stepping, zoom and the
 * links to route planner and GPS. A data set enters through TakeDataSet and SetUpDataSet, which
 * rebuild the time, reset the marked station and select the stations anew. That order matters
 * because time_ decides which list LoadedList returns, and shown_ and marked_ are indices into it.
 * Handlers change these members and call Redraw; the canvas later calls Draw, which builds a scene
 * from them. The area shown is kept in the settings.
 */
#include "chart/chart_window.h"

#include "base/main_menu_texts.h"
#include "chart/chart_data_set.h"
#include "chart/chart_texts.h"
#include "chart/point_table_window.h"
#include "chart/station_selection.h"
#include "chart/sun_moon_dialog.h"
#include "data/drawing_font.h"
#include "data/local_time.h"
#include "forecast/meteogram_window.h"
#include "symbols/symbols.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Radius in pixels of the circle around the marked station.
constexpr int kMarkRadius = 16;

}  // namespace

// The meteogram of the station marked on the chart, of the kind of data the chart shows.
// Afterwards the picture button is off until a station is marked again.
void TFKarte::OpenMeteogramOfMarked()
{
    const bool forecast = time_.kind != DataKind::Observations;
    const TobsList& list = forecast ? started_.state.ForecastList : started_.state.ObservationList;
    // No station is marked, or the index does not fit the list of this kind.
    if (marked_ < 0 || marked_ >= list.Count())
        return;
    TFMeteogr meteogram(started_, messages_, this);
    // The callback holds the local meteogram by reference, so it must not be called once this
    // method has returned.
    meteogram.SetTextView([this, &meteogram](const TStation& point) {
        Tfrmpkttxt table(started_, &meteogram);
        table.Open(TableSources(), point);
    });
    meteogram.Open(*list.Get(marked_), forecast);
    Button(QStringLiteral("Bildbutton"))->setEnabled(false);
    canvas_->unsetCursor();
}

void TFKarte::OpenSunMoon()
{
    const std::optional<SunMoonInput> input = SunMoonInputOf(LoadedList(), marked_, shown_, time_);
    // No input can be formed from the marked and shown stations, so no dialog opens.
    if (!input)
        return;
    TFSrSSMoon table(*input, this);
    table.Open();
}

// Members are initialised in the order the class declares them, not in the order written here.
// canvas_ must therefore be declared before the two labels that are its children, and searchPopup_
// before its field and list.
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
      choiceList_(new QListWidget(this)),
      choice_(started.state.SelectedStations),
      gps_(new GpsReceiver(GpsReceiver::kSilenceLimit, this)),
      gpsLog_(GpsLogPath(started.settings.ProgramDir))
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
    // The row serves as the position in choice_'s entries, which holds because FillChoiceList adds
    // one row for each entry in the same order. Sorting the list widget would break this.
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
        // The fourth panel has no hint; its empty pair only fills the array.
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
    // textEdited reports typing only. With textChanged, text set by the program would start a
    // search as well.
    connect(searchField_, &QLineEdit::textEdited, this, &TFKarte::SearchStation);
    connect(searchList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { SearchStation(item->text()); });
    // The popup flag makes the list a window of its own in spite of its parent: it closes on a
    // click elsewhere and is placed in screen coordinates, see ShowTimeList.
    timeList_->setWindowFlags(Qt::Popup);
    connect(timeList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        timeList_->hide();
        UnmarkStation();
        // If the entry gives no time, the chart keeps its step, though the station mark is already
        // gone.
        if (ChooseTime(time_, item->text())) {
            UpdateTimeStatus();
            Redraw();
            route_->RouteFollowsTime();
        }
    });

    // Two ticks a second while the automatic run is on.
    runTimer_.setInterval(500);
    connect(&runTimer_, &QTimer::timeout, this, &TFKarte::OnRunTick);

    canvas_->SetDraw([this](QPainter& painter) { Draw(painter); });
    connect(canvas_, &ChartCanvas::MouseMoved, this, &TFKarte::OnMouseMoved);
    // A name over the map belongs to the place under the mouse: not once the mouse is gone.
    connect(canvas_, &ChartCanvas::MouseLeft, hint_, &QLabel::hide);
    connect(canvas_, &ChartCanvas::MousePressed, this, &TFKarte::OnMousePressed);
    connect(canvas_, &ChartCanvas::MouseReleased, this, &TFKarte::OnMouseReleased);
    connect(canvas_, &ChartCanvas::MouseDoubleClicked, this, [this](QPoint) {
        // Forecasts and outlooks open a meteogram in every edition, observations in LITORA alone.
        // While the zoom is armed a double click opens nothing.
        const DataKind kind = time_.kind;
        if (marked_ >= 0 && !zoomArmed_ &&
            (kind != DataKind::Observations || started_.state.edition == Edition::LITORA))
            OpenMeteogramOfMarked();
    });
    // The picture is only marked here; the paint that follows the resize rebuilds it at the new
    // size.
    connect(canvas_, &ChartCanvas::Resized, this, [this] { background_.MarkStale(); });

    BuildToolBar();
    // Several handlers connected above and methods such as GoTo use route_, so none of them may
    // run before this line.
    route_ = new RoutePlanner(*this, started_, messages_, texts_, choice_);
    connect(gps_, &GpsReceiver::FixReceived, this, &TFKarte::OnGpsReading);
    connect(gps_, &GpsReceiver::Silent, this, [this] { TakeGpsLoss(GpsSignal::None); });
    connect(gps_, &GpsReceiver::Trouble, this, &TFKarte::OnGpsTrouble);
    connect(gps_, &GpsReceiver::SentenceReceived, this, [this](const QByteArray& sentence) {
        if (gpsLogging_)
            gpsLog_.Append(sentence);
    });
    resize(started_.state.ScreenWidth, started_.state.ScreenHeight);
}

void TFKarte::Show(const AreaChoice& area)
{
    // Applied on each showing, so a language chosen since the last one takes effect.
    texts_.Apply(WindowTexts::Selected());
    ApplyEditionControls();
    TakeDataSet(area);
    // Comes after TakeDataSet, since the planner must first have followed the new data set.
    if (started_.state.RouteMode)
        route_->SetRoutePlanning(true);
    show();
    // The keys step through time and elements on the chart, so the chart has the keyboard,
    // not whichever control of the window had it when the window last closed.
    raise();
    activateWindow();
    canvas_->setFocus(Qt::ActiveWindowFocusReason);
    // After show(), so the message appears over the chart it speaks of.
    WarnOfOldData();
    CheckGpsMenu();
    if (started_.settings.GpsOn && started_.state.edition != Edition::LITORA)
        StartGps();
}

void TFKarte::TakeDataSet(const AreaChoice& area)
{
    // This is the area ZoomOut returns to; the area shown now is the one in the settings.
    fullArea_ = area.fullArea;
    mapBase_ = QDir(started_.settings.ProgramDir).filePath(area.baseName);
    background_.MarkStale();
    SetUpDataSet();
}

void TFKarte::WarnOfOldData()
{
    // An outlook counts as a forecast here and is judged by the forecast's base time.
    const AppState& state = started_.state;
    const QString baseText =
        time_.kind == DataKind::Observations ? state.ObservationTimeText : state.ForecastTimeText;
    if (CheckDataAge(baseText, QDate::currentDate()))
        messages_.Warning(texts_(QStringLiteral("STR46")));
}

int TFKarte::CurrentZoomFactor() const
{
    const Settings& s = started_.settings;
    // Compares the full area's edges with those of the area now in the settings.
    return ZoomFactor(fullArea_.north, fullArea_.south, fullArea_.east, fullArea_.west, s.Nord,
                      s.Sued, s.Ost, s.West);
}

bool TFKarte::Open(const AreaChoice& area)
{
    Show(area);
    // True when the window was ended with kEndProgram, which ChooseDataKind and ChooseRegion pass
    // to done() after the user cancels at the message about the missing map. The caller then has
    // to end the program.
    return exec() == kEndProgram;
}

void TFKarte::SetUpDataSet()
{
    AppState& state = started_.state;
    valuePanel_->hide();
    hint_->hide();
    zoomArmed_ = false;
    // rememberedStep_ was noted when the window last closed or the kind of data was changed.
    // Everything below that asks for the kind of data, LoadedList included, relies on time_ being
    // set here.
    time_ = SetUpChartTime(state, rememberedStep_,
                           {QTime::currentTime(), LocalUtcOffset(QDateTime::currentDateTimeUtc())});
    const bool stepping = SteppingEnabled(state.edition, time_.kind);
    for (const char* name : {"TBTermin", "TBFilm", "Firstbtn", "Bckbtn", "FwdBtn", "Lastbtn"})
        Button(QString::fromLatin1(name))->setEnabled(stepping);
    Button(QStringLiteral("Bildbutton"))->setEnabled(selectionMode_);
    // In display mode the button chooses stations; otherwise it plans routes on forecasts.
    const bool forecasts = time_.kind != DataKind::Observations;
    Button(QStringLiteral("TBStrecke"))
        ->setEnabled(state.StartedWithArgument || (forecasts && state.edition != Edition::LITORA));
    if (!selectionMode_)
        choice_.Clear();
    setWindowTitle(time_.kind == DataKind::Observations ? state.ObservationHeading
                                                        : state.ForecastHeading);
    density_ = DensityAtStart(started_.settings.Dichte, state.edition);
    element_ = ElementChoice{};
    // Must come before SelectStations below: ShowCount writes nothing while a station is marked,
    // and the old index belongs to the previous list.
    marked_ = -1;
    SetPlotCode(QStringLiteral("F"),
                ElementStatusText(ElementMenu(ElementGroup::Wind).front(), started_.settings.FFUnit,
                                  CurrentLanguage()));
    route_->FollowDataSet();
    const Edition edition = state.edition;
    SetButtonVisible(QStringLiteral("TBEnroute"),
                     (edition == Edition::NAVIRO || edition == Edition::SUPPLA) &&
                         time_.kind != DataKind::Outlook);
    searchList_->clear();
    // The search offers all loaded stations, not just those the density lets through.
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
    // The leading :: calls the free function; without it the name would find this method itself.
    shown_ =
        ::SelectStations(list, ChartAreaOf(started_.settings), density_, ClockSeededRandomIndex());
    ShowCount();
}

void TFKarte::ShowCount()
{
    // The third panel is shared: a marked station or the running GPS receiver has it before the
    // count.
    if (marked_ >= 0 || gps_->IsRunning())
        return;
    status_[2]->setStyleSheet(QString());
    status_[2]->setText(StationCountText(int(shown_.size()), time_.kind != DataKind::Observations,
                                         CurrentLanguage()));
}

void TFKarte::Redraw()
{
    hint_->hide();  // what it named may be drawn elsewhere now, or not at all
    // update() only asks for a paint. Repeated calls, as from SetPlotCode and the end of
    // SetUpDataSet, are merged into one when control returns to the event loop.
    canvas_->update();
}

const QImage& TFKarte::UpdateBackground()
{
    Settings& settings = started_.settings;
    const QSize surface = canvas_->size();
    // Leaves off the same 40 pixels as MapSizeOf: a canvas 800 wide gives a map of 760. The lower
    // bound of 1 keeps the width positive in a very narrow window.
    const QSize mapSize(std::max(1, surface.width() - 40), surface.height());
    GeoArea area = ChartAreaOf(settings);
    // mapBase_ already contains the program directory. BackgroundStyleOf joins it again, but
    // QDir::filePath returns an absolute name unchanged, so this works as long as ProgramDir is
    // absolute.
    const QImage& background = background_.Update(surface, mapSize, surface.height(), area,
                                                  BackgroundStyleOf(settings, mapBase_));
    // What Update leaves in area goes back to the settings, where station selection and zoom
    // factor read it.
    SetChartArea(settings, area);
    return background;
}

void TFKarte::Draw(QPainter& painter, bool printing)
{
    const Settings& settings = started_.settings;
    // Must come first: it brings the projection up to date, and everything below places its points
    // with it.
    const QImage& background = UpdateBackground();
    ChartScene scene = ChartSceneOf(started_.state, settings);
    scene.shownStations = shown_;
    scene.step = time_.CurrentStep;
    scene.plotCode = plotCode_;
    scene.markedStation = marked_;
    // Overrides the scene's own choice of sea areas. With the menu off, the choice from
    // ChartSceneOf stands.
    if (seaAreas_ != SeaAreaMenu::Off)
        scene.seaAreaLines = SeaAreaLinesOf(seaAreas_);
    // DrawChartLayers restores the painter when it is done, so the font is set here too, for what
    // is drawn after the layers.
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
        // Stations ticked in the list are red and unticked ones blue; those removed from the
        // choice are painted blue as well.
        for (const ChosenStation& chosen : choice_.Entries())
            triangle(chosen.index, chosen.checked ? Qt::red : Qt::blue);
        for (int index : removedChoices_)
            triangle(index, Qt::blue);
    }
    if (marked_ >= 0 && scene.stations != nullptr && marked_ < scene.stations->Count()) {
        const TStation& s = *scene.stations->Get(marked_);
        const QPoint at(Projection().LonToX(s.Lon), Projection().LatToY(s.Lat));
        // The circle is left out when it would touch the left or top edge: at x = 17 its left side
        // lies at 1 and nothing is drawn, from x = 18 on it is. The right and bottom edges are not
        // tested.
        if (at.x() - kMarkRadius > 1 && at.y() - kMarkRadius > 1) {
            painter.setPen(QPen(Qt::red, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(at, kMarkRadius, kMarkRadius);
        }
    }
    route_->DrawRoute(painter, scene.symbols);
    DrawOwnPosition(painter);
    // The departure text belongs to the printout and is not shown on the screen.
    if (printing)
        route_->DrawDepartureText(painter);
}

void TFKarte::UpdateTimeStatus()
{
    status_[3]->setText(TimeStatusText(time_, CurrentLanguage()));
}

void TFKarte::ShowStep(int step, const QDateTime& shown)
{
    // Changes the step and the status text but does not repaint; a caller that wants the chart to
    // follow must call Redraw.
    time_.CurrentStep = step;
    time_.ShownTime = shown;
    UpdateTimeStatus();
}

void TFKarte::SetPlotCode(const QString& code, const QString& statusText)
{
    plotCode_ = code;
    status_[1]->setText(statusText);
    Redraw();
}

void TFKarte::ChooseElementOf(ElementGroup group, int index)
{
    // ChooseElement also records the choice in element_, from which the arrow and page keys go on.
    const ElementMenuItem& item = ChooseElement(element_, group, index);
    SetPlotCode(item.plotCode,
                ElementStatusText(item, started_.settings.FFUnit, CurrentLanguage()));
}

void TFKarte::GoTo(StepMove move)
{
    timeList_->hide();
    UnmarkStation();
    // Redraws only if the step really changed, while the status text is written again either way.
    if (::GoToStep(time_, move))
        Redraw();
    UpdateTimeStatus();
    // A step forward also hides the departure; after that the route follows the time for every
    // kind of move.
    if (move == StepMove::Next)
        route_->HideDeparture();
    route_->RouteFollowsTime();
}

void TFKarte::ToggleAutomaticRun()
{
    valuePanel_->hide();
    timeList_->hide();
    if (run_.Running()) {
        runTimer_.stop();
        // Start and Stop both receive density_ and may change it, so the stations are selected
        // anew after each.
        run_.Stop(density_);
        EnableSteppers(true);
        SelectStations();
        Redraw();
        return;
    }
    // The run refused to start; timer, buttons and stations stay as they were.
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
    // False means the run is over. What follows is the same clean-up as when the user stops it.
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
    // Only prepares the zoom; the rectangle itself is dragged by the mouse handlers.
    zoomArmed_ = true;
    canvas_->setCursor(Qt::CrossCursor);
}

void TFKarte::ZoomOut()
{
    zoomArmed_ = false;
    canvas_->unsetCursor();
    // Has to come before SelectStations, which reads the area from the settings and would
    // otherwise pick stations for the zoomed part.
    SetChartArea(started_.settings, fullArea_);
    background_.MarkStale();
    SelectStations();
    Redraw();
    route_->RouteFollowsArea();
}

void TFKarte::ChangeDensity(bool more, bool rightButton)
{
    zoomArmed_ = false;
    if (more) {
        density_ = MoreStations(density_, rightButton);
        SelectStations();
    } else {
        const int before = int(shown_.size());
        // FewerStations tries densities through the callback and can compare each count with the
        // one before. Every trial also replaces shown_, and no selection follows, so the stations
        // on the chart are those of the last density tried.
        density_ = FewerStations(density_, rightButton, before, [this](int density) {
            density_ = density;
            SelectStations();
            return int(shown_.size());
        });
    }
    Redraw();
}

const TobsList& TFKarte::LoadedList() const
{
    const AppState& state = started_.state;
    // Forecasts and outlooks share one list, because loading either fills ForecastList.
    return time_.kind == DataKind::Observations ? state.ObservationList : state.ForecastList;
}

QString TFKarte::SelectionFilePath() const
{
    // The outlook has a selection file of its own; observations and forecasts use the same one.
    return SelectionFilePathIn(
        started_.settings.ProgramDir,
        SelectionFileName(started_.state.StartedWithArgument, time_.kind == DataKind::Outlook));
}

void TFKarte::FillChoiceList()
{
    // Setting a check mark emits itemChanged, whose handler would write back into choice_ and
    // redraw for each row while the list is still being filled.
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
    // Keeps setChecked from emitting signals, which could lead back into this method.
    const QSignalBlocker quiet(Button(QStringLiteral("TBStrecke")));
    Button(QStringLiteral("TBStrecke"))->setChecked(on);
    removedChoices_.clear();
    if (on) {
        ReadSelectionFile(choice_, SelectionFilePath(), LoadedList());
    } else {
        // Written before Clear below; the other way round the file would lose the selection.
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
    // A second press on the button closes the list again.
    if (timeList_->isVisible()) {
        timeList_->hide();
        return;
    }
    timeList_->clear();
    timeList_->addItems(TimeListEntries(time_));
    QToolButton* button = Button(QStringLiteral("TBTermin"));
    // The list is a window of its own, so the button's lower left corner is converted to screen
    // coordinates.
    timeList_->move(button->mapToGlobal(QPoint(0, button->height())));
    timeList_->resize(140, 300);
    timeList_->show();
}

void TFKarte::ChooseDataKind(DataKind kind)
{
    // Noted before loading, since SetUpDataSet builds time_ anew and starts from this step.
    rememberedStep_ = RememberedStep(time_);
    const std::optional<AreaChoice> area = LoadChartDataSet(
        started_, messages_, kind != DataKind::Observations, kind == DataKind::Outlook);
    // LoadChartDataSet has put the modes back, so the window goes on with the kind it showed.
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
    // Both are overwritten before the load and are needed again if it fails.
    const QString previousRegion = settings.RegionLetter;
    const GeoArea previousArea = ChartAreaOf(settings);
    // The region letter names the files to load. The saved area is one of the region shown
    // so far: without it the other region opens whole.
    settings.RegionLetter = regionCode;
    SetChartArea(settings, GeoArea{});
    const DataKind kind = time_.kind;
    std::optional<AreaChoice> area = LoadChartDataSet(
        started_, messages_, kind != DataKind::Observations, kind == DataKind::Outlook);
    // A run chosen from the data menu stays shown in the region when its points reach there;
    // one of the region left alone would take the chart back, so the region's newest is shown.
    if (area && settings.RegionLetter != regionCode &&
        !started_.state.ChosenForecastRun.isEmpty()) {
        started_.state.ChosenForecastRun.clear();
        settings.RegionLetter = regionCode;
        SetChartArea(settings, GeoArea{});
        area = LoadChartDataSet(started_, messages_, kind != DataKind::Observations,
                                kind == DataKind::Outlook);
    }
    if (!area) {
        // The load failed: region and area return to the settings, and the route is kept because
        // it is forgotten only further down.
        settings.RegionLetter = previousRegion;
        SetChartArea(settings, previousArea);
        return;
    }
    if (area->endProgram) {
        done(kEndProgram);
        return;
    }
    // The route lies in the region left.
    route_->ForgetRoute();
    TakeDataSet(*area);
}

void TFKarte::keyPressEvent(QKeyEvent* event)
{
    const auto key = [this](ElementKey k) {
        // Moves the choice in element_ and returns the new item, so repeated presses walk through
        // the elements.
        const ElementMenuItem& item = ElementForKey(element_, k);
        SetPlotCode(item.plotCode,
                    ElementStatusText(item, started_.settings.FFUnit, CurrentLanguage()));
    };
    switch (event->key()) {
        case Qt::Key_Escape:
            // Goes through closeEvent, which ends the run and the GPS and saves the selection.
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
    // A run still going would keep ticking on the closed window. It is stopped before the step is
    // remembered and hands back density_.
    if (run_.Running()) {
        runTimer_.stop();
        run_.Stop(density_);
        EnableSteppers(true);
    }
    rememberedStep_ = RememberedStep(time_);
    // A route planned here goes with the window. The ferry editions' route is the ferry's and
    // stays for the voyage forecast; only its pixels go, the next chart may show another area.
    const Edition edition = started_.state.edition;
    if (edition == Edition::NAVIRO || edition == Edition::SUPPLA)
        route_->ForgetDrawing();
    else if (started_.state.RouteMode)
        route_->ForgetRoute();
    // Selection mode itself stays on for the next opening, so this saves without clearing. An
    // empty choice is not written, and the file then keeps its earlier content.
    if (selectionMode_ && !choice_.Entries().empty())
        WriteSelectionFile(choice_, SelectionFilePath(), LoadedList());
    // The sea area menu starts from Off at each opening, unlike the time step.
    seaAreas_ = SeaAreaMenu::Off;
    CloseGps();
    for (QLabel* panel : status_)
        panel->clear();
    valuePanel_->hide();
    searchPopup_->hide();
    timeList_->hide();
    QDialog::closeEvent(event);
}

void TFKarte::NotAvailableYet()
{
    messages_.Warning(MainMenuTexts().Text(QStringLiteral("NotAvailable"), CurrentLanguage()));
}
