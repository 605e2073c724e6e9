/*
 * Turns a chosen ship, its route and a departure typed or clicked into a voyage, and shows the
 * warnings, trend and nautical texts for it. A click in the look-out bar goes through ClickItem,
 * which loads a ship, shows a hint or opens an editor; Preview and Print compute the voyage afresh
 * and hand it to the sheet callbacks. The current route lives in the shared application state, so
 * ship choice, direction switch and route editor all change the same record. Show has to run at
 * each opening, because it resets what the last voyage left and sets the default departure on
 * which the later steps rest.
 */
#include "voyage/ferries_window.h"

#include "base/edition.h"
#include "data/units.h"
#include "ferry/ferry_table.h"
#include "ferry/route_table.h"
#include "ferry/timetable.h"
#include "voyage/ferries_window_texts.h"
#include "voyage/record_editor_bar.h"
#include "voyage/route_editor.h"
#include "voyage/ship_editor.h"
#include "voyage/timetable_panel.h"
#include "voyage/voyage_page_body.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolBox>
#include <QVBoxLayout>

namespace {

// The look-out bar's room and the highlight box's extra width around an item's description.
constexpr int kLookOutWidth = 230;
constexpr int kDescriptionPadding = 10;
constexpr int kTextBoxMargin = 10;

// Mouse tracking is on for list and viewport because itemEntered, which drives the description
// box, otherwise comes only while a mouse button is held down.
QListWidget* NewFolder(QWidget* parent, const char* name)
{
    auto* items = new QListWidget(parent);
    items->setObjectName(QString::fromLatin1(name));
    items->setMouseTracking(true);
    items->viewport()->setMouseTracking(true);
    return items;
}

}  // namespace

// Members are initialised in the order of their declaration in the class: texts_ has to stand
// before timetable_, which takes it, and textPanel_ before the label and the box that have it as
// parent.
TFerries::TFerries(StartedState& started, MessageSink& messages, QWidget* parent)
    : QDialog(parent),
      started_(started),
      messages_(messages),
      texts_(FerriesTexts()),
      clock_([] { return QDateTime::currentDateTime(); }),
      folders_(new QToolBox(this)),
      info_(new QLabel(this)),
      top_(new QLabel(this)),
      panels_(new QStackedWidget(this)),
      timetable_(new TimetablePanel(texts_, this)),
      textPanel_(new QWidget(this)),
      textShipName_(new QLabel(textPanel_)),
      textBox_(new QPlainTextEdit(textPanel_)),
      return_(new QPushButton(this)),
      preview_(new QPushButton(this)),
      print_(new QPushButton(this))
{
    setObjectName(QStringLiteral("TFerries"));
    setWindowModality(Qt::ApplicationModal);
    texts_.KeyedCaption(this, QStringLiteral("Caption"));

    auto* body = new QHBoxLayout(this);
    folders_->setObjectName(QStringLiteral("LookOutBar"));
    folders_->setFixedWidth(kLookOutWidth);
    body->addWidget(folders_);
    BuildLookOutBar();

    auto* centre = new QVBoxLayout;
    body->addLayout(centre, 1);
    info_->setObjectName(QStringLiteral("InfoLabel"));
    info_->setStyleSheet(
        QStringLiteral("background: #ffffe1; border: 1px solid #808080; padding: 0px;"));
    info_->setAlignment(Qt::AlignCenter);
    info_->hide();
    centre->addWidget(info_, 0, Qt::AlignLeft);
    top_->setObjectName(QStringLiteral("TopPanel"));
    QFont bold = top_->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    top_->setFont(bold);
    centre->addWidget(top_);

    // The first widget added to the stack is its current one, so the timetable is in front until
    // ShowPanel says otherwise.
    panels_->addWidget(timetable_);
    auto* textLayout = new QVBoxLayout(textPanel_);
    textShipName_->setObjectName(QStringLiteral("TextShipName"));
    textLayout->addWidget(textShipName_);
    textBox_->setObjectName(QStringLiteral("TextBox"));
    textBox_->setReadOnly(true);
    textBox_->document()->setDocumentMargin(kTextBoxMargin);
    textLayout->addWidget(textBox_, 1);
    panels_->addWidget(textPanel_);
    // The editor bar is a null pointer until the editors are built, so this call must come before
    // the bar is put into the layout and hidden.
    BuildEditors();
    centre->addWidget(panels_, 1);
    centre->addWidget(editorBar_);
    editorBar_->hide();

    auto* side = new QVBoxLayout;
    body->addLayout(side);
    return_->setObjectName(QStringLiteral("ReturnButton"));
    texts_.Caption(return_, QStringLiteral("back"), QString::fromUtf8("Zurück"));
    connect(return_, &QPushButton::clicked, this, &TFerries::Leave);
    side->addWidget(return_);
    preview_->setObjectName(QStringLiteral("PreviewButton"));
    texts_.Caption(preview_, QStringLiteral("preview"), QStringLiteral("Vorschau"));
    texts_.Hint(preview_, QStringLiteral("preview of route forecast"),
                QStringLiteral("Vorschau des Streckenwetters"));
    connect(preview_, &QPushButton::clicked, this, &TFerries::Preview);
    side->addWidget(preview_);
    print_->setObjectName(QStringLiteral("PrintButton"));
    texts_.Caption(print_, QStringLiteral("print"), QStringLiteral("Drucken"));
    texts_.Hint(print_, QStringLiteral("print of the route forecast"),
                QStringLiteral("Ausdruck des Streckenwetters"));
    connect(print_, &QPushButton::clicked, this, &TFerries::Print);
    side->addWidget(print_);
    side->addStretch(1);

    connect(timetable_, &TimetablePanel::CellClicked, this, &TFerries::ClickCell);
    connect(timetable_->DirectionButton(), &QPushButton::clicked, this, &TFerries::SwitchDirection);
    resize(started_.state.ScreenWidth, started_.state.ScreenHeight);
    // The look-out items' captions follow the language.
    texts_.Text([this](const QString&) { FillItemCaptions(); }, QString(), QString());
}

TFerries::~TFerries() = default;

// Folders and items are addressed by position everywhere else, so the order in which they are
// added here must match the enums Folder, HintItem and EditItem.
void TFerries::BuildLookOutBar()
{
    const struct {
        const char* name;
        const char* key;
    } folders[] = {{"ShipFolder", "STR1"}, {"HintFolder", "STR2"}, {"EditFolder", "STR3"}};
    for (const auto& folder : folders) {
        QListWidget* items = NewFolder(folders_, folder.name);
        // The count before adding is the index the new page will get: 0, 1 and 2 in turn. The
        // handlers below keep it by value.
        const int f = folders_->count();
        folders_->addItem(items, QString());
        texts_.Text([this, f](const QString& caption) { folders_->setItemText(f, caption); },
                    FerriesTexts().Text(QString::fromLatin1(folder.key), Language::English),
                    FerriesTexts().Text(QString::fromLatin1(folder.key), Language::German));
        connect(items, &QListWidget::itemClicked, this,
                [this, f, items](QListWidgetItem* item) { ClickItem(f, items->row(item)); });
        connect(items, &QListWidget::itemEntered, this,
                [this, f, items](QListWidgetItem* item) { ShowDescription(f, items->row(item)); });
    }
    // The keys only hold the rows open; FillItemCaptions puts the readable captions in their
    // place.
    for (const char* key : {"STR4", "STR5", "STR6"})
        FolderItems(kHintsFolder)->addItem(QString::fromLatin1(key));
    // STR8 comes before STR7 on purpose: row 0 must be kRoutesItem and row 1 kShipsItem.
    for (const char* key : {"STR8", "STR7"})
        FolderItems(kEditFolder)->addItem(QString::fromLatin1(key));
    // Connected after the pages are in, so adding the first one does not set off OpenFolder. Later
    // on, building_ holds back the signal when the program itself changes the page.
    connect(folders_, &QToolBox::currentChanged, this, [this](int folder) {
        if (!building_)
            OpenFolder(folder);
    });
}

// Gives null for an index without a page. ClickItem tests for that; the other callers pass a
// folder that exists.
QListWidget* TFerries::FolderItems(int folder) const
{
    return qobject_cast<QListWidget*>(folders_->widget(folder));
}

void TFerries::FillItemCaptions()
{
    // The description travels with the item under Qt::UserRole, where ShowDescription finds it;
    // the ship folder uses the same role.
    const auto caption = [this](int folder, int index, const char* key,
                                const QString& description) {
        QListWidgetItem* item = FolderItems(folder)->item(index);
        item->setText(texts_(QString::fromLatin1(key)));
        item->setData(Qt::UserRole, description);
    };
    caption(kHintsFolder, kWarningsItem, "STR4", texts_(QStringLiteral("STR10")));
    caption(kHintsFolder, kTrendItem, "STR5", texts_(QStringLiteral("STR11")));
    // The description of this item is the first line of the text read at opening, with the general
    // wording as fallback when there is none.
    caption(kHintsFolder, kNavTextItem, "STR6",
            navminFirstLine_.isEmpty() ? texts_(QStringLiteral("STR12")) : navminFirstLine_);
    caption(kEditFolder, kRoutesItem, "STR8", texts_(QStringLiteral("STR14")));
    caption(kEditFolder, kShipsItem, "STR7", texts_(QStringLiteral("STR13")));
}

// The item text is the ship's name exactly as listed, because ClickItem passes that text to
// ChooseShip as the search key.
void TFerries::FillShipFolder()
{
    building_ = true;
    QListWidget* ships = FolderItems(kTimetableFolder);
    ships->clear();
    for (const FerryEntry& ferry : ListFerries(started_.DModulef.TblShip)) {
        auto* item = new QListWidgetItem(ferry.Name, ships);
        item->setData(Qt::UserRole, ferry.Description);
    }
    building_ = false;
}

void TFerries::ShowDescription(int folder, int index)
{
    const QListWidgetItem* item = FolderItems(folder)->item(index);
    if (!item)
        return;
    info_->setText(item->data(Qt::UserRole).toString());
    // The box is made as wide as its one line of text plus the padding, so it shrinks and grows
    // from item to item.
    info_->setFixedWidth(info_->fontMetrics().horizontalAdvance(info_->text()) +
                         kDescriptionPadding);
    info_->show();
}

void TFerries::Open()
{
    Show();
    exec();
}

// The window is built once and opened many times, so everything that belongs to one opening is set
// back here before a ship is chosen.
void TFerries::Show()
{
    // Read once per opening: the proposal, the clicked cells and the fallback for an unreadable
    // departure all refer to this same moment.
    defaultDeparture_ = clock_();
    const NavigationTexts navigation = ReadNavigationTexts(started_.settings.DataDir);
    navTexts_ = navigation.lines;
    navminFirstLine_ = navigation.navminFirstLine;
    // Has to follow the reading of the navigation texts, since one description is taken from
    // navminFirstLine_.
    FillItemCaptions();
    warnings_.clear();
    trend_.clear();
    // Until ComputeVoyage succeeds, this keeps VoyageRowsNow empty and RecomputeWarnings idle, so
    // times of an earlier opening are not used.
    hasTimes_ = false;

    // The counterpart is in closeEvent, which switches the buttons on again. The callback may be
    // unset when no chart is linked.
    if (chart_.enableChartButtons)
        chart_.enableChartButtons(false);
    preview_->setEnabled(false);
    print_->setEnabled(false);

    departureWeekday_ = TimetableWeekday(defaultDeparture_.date());
    // The first ship is named after the customer's login; before one is set, after the edition,
    // so that the ship the program makes itself is never a record without a name.
    const QString& login = started_.settings.LoginName;
    EnsureFerry(started_.DModulef.TblShip,
                login.trimmed().isEmpty() ? EditionName(started_.state.edition).toUpper() : login,
                started_.state.Route.RouteName);
    // Comes after EnsureFerry, so that a ship just made is in the list too.
    FillShipFolder();
    FillRouteBox();
    OpenFolder(kTimetableFolder);
    SetArrivalMode(false);
    ChooseShipAndRoute();
    show();
}

// Without a stored route only the legs are computed and no ship is read. Otherwise the ship must
// be read before its route is taken, and the route before the proposal and the timetable are
// shown.
void TFerries::ChooseShipAndRoute()
{
    TTable& routes = started_.DModulef.TblStrecke;
    TTable& ships = started_.DModulef.TblShip;
    CurrentRoute& route = started_.state.Route;
    // The table is opened just for the count and closed again; if opening fails, the count is not
    // asked for.
    const bool anyRoute = routes.Open() && routes.RecordCount() > 0;
    routes.Close();
    if (!anyRoute) {
        ComputeLegs();
        return;
    }
    editor_.Open(ships, true);
    // A route name left from earlier decides the ship: the one sailing that route is looked up.
    // With no name, it works the other way round and the ship's record gives the route.
    if (!route.RouteName.isEmpty())
        ships.Locate(QStringLiteral("RouteName"), route.RouteName);
    else
        route.RouteName = ships.AsString(QStringLiteral("RouteName"));
    ReadCurrentShip();
    TakeShipsRoute();
    ShowDepartureProposal();
    ShowTimetable();
    EnableSideButtons();
}

// The order matters: the problem report compares the ship with the route just loaded, and the legs
// need that route's points and the ship's speed.
void TFerries::TakeShipsRoute()
{
    LoadCurrentRoute();
    ReportShipProblems();
    ComputeLegs();
    // The chart collects the forecast points along the route; without this a route the chart
    // did not show before (the first opening after a start) would have no weather at all.
    if (chart_.reprojectRoute)
        chart_.reprojectRoute();
}

// Reads the record on which the ship table stands, so the caller must have moved to the right one.
// Problems are only kept here; ReportShipProblems shows them.
void TFerries::ReadCurrentShip()
{
    const TTable& ships = started_.DModulef.TblShip;
    FerryShipReading reading = ReadFerryShip(ships, ships.RecNo() + 1, texts_.CurrentLanguage());
    ship_ = reading.ship;
    shipProblems_ = reading.problems;
}

void TFerries::ReportShipProblems()
{
    QStringList problems = shipProblems_;
    const CurrentRoute& route = started_.state.Route;
    if (!ship_.RouteName.trimmed().isEmpty()) {
        // Names are compared without regard to case. If the ship names route "A" but "B" is
        // loaded, the first message appears; only when the names agree is the number of points
        // looked at, since fewer than two make no leg.
        if (route.RouteName.compare(ship_.RouteName, Qt::CaseInsensitive) != 0)
            problems << texts_(QStringLiteral("RouteNotFound"))
                            .arg(ship_.Name, ship_.RouteName, route.RouteName);
        else if (route.PointCount < 2)
            problems
                << texts_(QStringLiteral("RouteWithoutPoints")).arg(ship_.Name, ship_.RouteName);
    }
    if (!problems.isEmpty())
        messages_.Warning(problems.join(u'\n'));
}

void TFerries::LoadCurrentRoute()
{
    // Loading closes the route table, which the route editor may be working on: it is
    // opened again at its record.
    TTable& routes = started_.DModulef.TblStrecke;
    const bool wasOpen = routes.IsOpen();
    // The place is noted before LoadRoute closes the table; a mark of 0 stands for no place to
    // return to.
    const TTable::Bookmark mark = routes.GetBookmark();
    LoadRoute(routes, started_.state.Route);
    if (wasOpen && routes.Open() && mark != 0)
        routes.GotoBookmark(mark);
    routes.FreeBookmark(mark);
    // A freshly loaded route has its harbours in stored order, so the direction goes back to
    // outbound together with it.
    routeFrom_ = started_.state.Route.FromName;
    outbound_ = true;
}

void TFerries::ComputeLegs()
{
    const CurrentRoute& route = started_.state.Route;
    // The leading colons call the free function; without them the name would mean this method
    // itself.
    legs_ = ::ComputeLegs(route, ship_.Speed);
    // Warnings belong to the legs they were computed for, so new legs drop them.
    warnings_.clear();
    timetable_->ShowHarbours(route.FromName, route.ToName);
}

void TFerries::ShowTimetable()
{
    timetable_->ShowShipName(ship_.Name);
    timetable_->ShowSlots(ship_, outbound_);
    timetable_->Colour(departureWeekday_);
    ShowPanel(timetable_);
}

// Overwrites whatever stands in the departure field, so it is called only when ship or direction
// changes.
void TFerries::ShowDepartureProposal()
{
    timetable_->DepartureField()->setText(
        ProposedDepartureField(ship_, outbound_, defaultDeparture_));
}

void TFerries::ShowPanel(QWidget* panel)
{
    // Must happen before the panel is switched, while the current widget still tells that the
    // route editor is being left. The route on which its table stands then becomes the current
    // one; a closed or empty table leaves the name alone.
    if (panels_->currentWidget() == routeEditor_ && panel != routeEditor_) {
        TTable& routes = started_.DModulef.TblStrecke;
        if (routes.IsOpen() && routes.RecordCount() > 0)
            started_.state.Route.RouteName = routes.AsString(QStringLiteral("RouteName"));
        FillRouteBox();
    }
    panels_->setCurrentWidget(panel);
    editorBar_->setVisible(panel == shipEditor_ || panel == routeEditor_);
}

void TFerries::OpenFolder(int folder)
{
    if (folder < 0 || folder >= folders_->count())
        return;
    // After a user's click the page is already the current one and this is skipped. When the
    // program opens a folder, building_ stops the signal from calling this method a second time.
    if (folders_->currentIndex() != folder) {
        building_ = true;
        folders_->setCurrentIndex(folder);
        building_ = false;
    }
    info_->hide();
    // No hint counts as chosen after a change of folder, so printing stays off in the hints folder
    // until the nautical text is clicked.
    hintItem_ = -1;
    EnableSideButtons();
}

// Depends on folder, route name and hintItem_, so it must be called again after any of them
// changes. With the trend showing, both buttons are off; with the nautical text, only Print is on.
void TFerries::EnableSideButtons()
{
    const int folder = folders_->currentIndex();
    const bool route = !started_.state.Route.RouteName.isEmpty();
    preview_->setEnabled(folder == kTimetableFolder && route);
    print_->setEnabled((folder == kTimetableFolder && route) ||
                       (folder == kHintsFolder && hintItem_ == kNavTextItem));
}

void TFerries::ClickItem(int folder, int index)
{
    QListWidgetItem* item = FolderItems(folder) ? FolderItems(folder)->item(index) : nullptr;
    if (!item)
        return;
    // Has to come before the item is acted on, since OpenFolder resets the hint that ShowHint
    // sets.
    if (folders_->currentIndex() != folder)
        OpenFolder(folder);
    top_->setText(item->text());
    if (folder == kTimetableFolder)
        ChooseShip(item->text());
    else if (folder == kHintsFolder)
        ShowHint(index);
    else if (index == kRoutesItem)
        OpenRouteEditor();
    else
        OpenShipEditor();
    // Called once more because the branches above may have changed the hint or the route.
    EnableSideButtons();
}

void TFerries::ChooseShip(const QString& name)
{
    editorBar_->setEnabled(false);
    CurrentRoute& route = started_.state.Route;
    if (!FindFerry(started_.DModulef.TblShip, name, route))
        return;
    ReadCurrentShip();
    if (!route.RouteName.isEmpty())
        TakeShipsRoute();
    ShowDepartureProposal();
    ShowTimetable();
}

// Swaps the harbour names in the shared state as well as the flag; the two must change together,
// because Request uses the flag to undo the swap. Slots and proposal follow last, as they read the
// new flag.
void TFerries::SwitchDirection()
{
    CurrentRoute& route = started_.state.Route;
    std::swap(route.FromName, route.ToName);
    outbound_ = !outbound_;
    timetable_->ShowHarbours(route.FromName, route.ToName);
    timetable_->ShowSlots(ship_, outbound_);
    ShowDepartureProposal();
}

void TFerries::ClickCell(int column, int row)
{
    timetable_->DepartureField()->setText(ClickedCellField(TimetablePanel::WeekdayOfColumn(column),
                                                           timetable_->Cell(column, row)->text(),
                                                           defaultDeparture_));
}

// The button's checked state is the only place the mode is kept; Request passes on the arrival
// field only while it is checked.
void TFerries::SetArrivalMode(bool on)
{
    timetable_->ArrivalButton()->setChecked(on);
}

ForecastPeriod TFerries::Period() const
{
    const AppState& state = started_.state;
    // Filled by position: base time, hours per step, number of steps. Exchanging the last two
    // would still compile.
    return {state.ForecastBaseTime, state.Steps.hours, state.Steps.count};
}

// Without a linked chart the list is empty, and trend, warnings and rows are computed for no
// stations.
std::vector<int> TFerries::SelectedStations() const
{
    return chart_.selectedStations ? chart_.selectedStations() : std::vector<int>();
}

VoyageRequest TFerries::Request() const
{
    VoyageRequest request;
    // The voyage takes the route as stored, its From harbour first, and the direction apart.
    request.route = started_.state.Route;
    // Works on the copy only. After a switch the state holds B to A; the request gets A to B
    // again, with outbound false.
    if (!outbound_)
        std::swap(request.route.FromName, request.route.ToName);
    request.outbound = outbound_;
    request.shipSpeed = ship_.Speed;
    request.departureField = timetable_->DepartureField()->text();
    if (timetable_->ArrivalButton()->isChecked())
        request.arrivalField = timetable_->ArrivalField()->text();
    request.year = clock_().date().year();
    request.period = Period();
    return request;
}

// Messages come before the test for usable times, because some outcomes, such as a moved
// departure, have both. If the voyage fails, times_ and hasTimes_ keep the last successful one,
// but its warnings are already gone through ComputeLegs.
VoyageTimes TFerries::ComputeVoyage()
{
    ComputeLegs();
    const VoyageTimes times = ComputeVoyageTimes(Request());
    const QString message = OutcomeText(times.outcome, texts_.CurrentLanguage());
    if (times.outcome == VoyageOutcome::ArrivalBeforeDeparture)
        messages_.WarningOrCancel(message);
    else if (!message.isEmpty())
        messages_.Warning(message);
    if (!HasTimes(times.outcome))
        return times;
    // A departure before the forecast was moved to its first step: the field says so, and the
    // sheet computes the same voyage.
    if (times.outcome == VoyageOutcome::DepartureMoved)
        timetable_->DepartureField()->setText(
            DepartureFieldText(times.departureUtc.toTimeZone(Request().zone)));

    times_ = times;
    hasTimes_ = true;
    const Edition edition = started_.state.edition;
    // The trend is computed for these three editions; in others trend_ is left as it is.
    if (edition == Edition::NAVIRO || edition == Edition::SUPPLA || edition == Edition::EXPLORA) {
        trend_.clear();
        for (const TrendLine& line :
             ComputeTrend(started_.state.ForecastList, SelectedStations(), Period()))
            trend_ << line.text;
    }
    const StepRange steps = WarningSteps(times);
    // Warnings are judged by the limits of the chosen ship, over the steps that WarningSteps
    // derives from the voyage.
    warnings_ = ComputeWarnings(started_.state.ForecastList, SelectedStations(), steps.from,
                                steps.to, Period().StepCount, ShipThresholds(ship_));
    return times;
}

// Only the times are kept from the last computation; route, forecast and stations are read as they
// are at the moment of the call.
VoyageRows TFerries::VoyageRowsNow() const
{
    if (!hasTimes_)
        return {};
    return ComputeVoyageRows(times_, started_.state.Route, started_.state.ForecastList,
                             SelectedStations(), Period().StepCount);
}

// A departure text that cannot be read gives the default departure of this opening, not an error.
QDateTime TFerries::DepartureOrDefault() const
{
    return ParseDepartureField(timetable_->DepartureField()->text(), clock_().date().year())
        .value_or(defaultDeparture_);
}

bool TFerries::WithinForecast(const QDateTime& departureLocal) const
{
    const ForecastPeriod period = Period();
    const double hours = period.ForecastBaseTime.secsTo(departureLocal) / 3600.0;
    // With 24 steps of 3 hours the forecast spans 72 hours: a departure 71.5 hours after the base
    // time is inside, one at exactly 72 is not. A departure before the base time gives negative
    // hours and counts as inside.
    return period.StepCount * period.StepHours > hours;
}

void TFerries::RecomputeWarnings()
{
    // Returning here leaves the present warnings in place rather than clearing them.
    if (!hasTimes_ || !WithinForecast(DepartureOrDefault()))
        return;
    // The hints cover the voyage up to the arrival at the second harbour, one point further
    // than the sheet's warnings.
    const int last = std::max(0, times_.pointCount - 1);
    // With 5 points the last index is 4; with none it is held at 0, so that both ends are the
    // first entry and no negative index arises.
    warnings_ = ComputeWarnings(started_.state.ForecastList, SelectedStations(),
                                SlotOfSteps(times_.EtaSteps[0]), SlotOfSteps(times_.EtaSteps[last]),
                                Period().StepCount, ShipThresholds(ship_));
}

// Warnings are brought up to date whichever hint is asked for, and before the list is picked. An
// index other than the first two shows the navigation texts.
void TFerries::ShowHint(int item)
{
    hintItem_ = item;
    RecomputeWarnings();
    const QStringList& lines = item == kWarningsItem ? warnings_
                               : item == kTrendItem  ? trend_
                                                     : navTexts_;
    textShipName_->setText(ship_.Name);
    textBox_->setPlainText(lines.isEmpty() ? texts_(QStringLiteral("NoInformation"))
                                           : lines.join(u'\n'));
    ShowPanel(textPanel_);
}

void TFerries::Preview()
{
    const VoyageTimes times = ComputeVoyage();
    // The request is built anew after the computation, because ComputeVoyage may have put a moved
    // departure into the field.
    if (HasTimes(times.outcome) && sheet_.preview)
        sheet_.preview(Request(), ship_);
}

void TFerries::Print()
{
    // The open folder decides what is printed: in the hints folder the nautical text, elsewhere
    // the voyage sheet.
    if (folders_->currentIndex() == kHintsFolder) {
        PrintNavTextDialog();
        return;
    }
    const VoyageTimes times = ComputeVoyage();
    // Without a voyage or a print callback the window stays open, so the entries can be changed;
    // it closes only after the sheet was handed over.
    if (!HasTimes(times.outcome) || !sheet_.print)
        return;
    sheet_.print(Request(), ship_);
    close();
}

// The texts are dropped here and not in closeEvent, so closing after a print keeps them until the
// next Show.
void TFerries::Leave()
{
    warnings_.clear();
    trend_.clear();
    navTexts_.clear();
    close();
}

// Leave and Print both end in close(), so what has to be undone for either is done here.
void TFerries::closeEvent(QCloseEvent* event)
{
    SetArrivalMode(false);
    if (chart_.enableChartButtons)
        chart_.enableChartButtons(true);
    QDialog::closeEvent(event);
}
