// The chart window's tool bar: its buttons in order, what each does, and what each edition
// shows of them. The buttons' menus are built in chart_window_menus.cpp.
#include "chart/chart_window.h"

#include "widgets/help_file.h"

#include <QMenu>

// One button of the tool bar; an entry without a name stands for a separator.
struct TFKarte::ToolButtonEntry {
    // The button's object name. Button() finds the button by it, and its tool bar action carries
    // the same name with "Action" added, so a renamed entry must also be renamed in the lookups by
    // name further down.
    const char* name = nullptr;
    // The symbol or word shown; with a German caption, the English caption of a button
    // captioned in words.
    const char* text = nullptr;
    // When null, AddButton sets text directly as the caption for both languages; otherwise it
    // hands both captions to texts_.
    const char* german = nullptr;
    // Must not be null, because AddButton reads its first character to decide whether the button
    // gets a hint.
    const char* hintEnglish = "";
    const char* hintGerman = "";
    // A plain function pointer, so the lambdas in the table cannot capture anything. The window
    // comes in as the argument at the call, which lets one static table serve whichever window is
    // using it.
    void (*clicked)(TFKarte&) = nullptr;
    void (*buildMenu)(TFKarte&, QMenu*) = nullptr;  // a button that opens its menu
    // Names a flag of EditionControls rather than holding a value: ApplyEditionControls reads that
    // flag from the controls of the current edition.
    bool EditionControls::*shownIn = nullptr;       // shown in every edition when not set
};

// The one table behind both BuildToolBar and ApplyEditionControls. The order of the entries is the
// order on the tool bar, and a new button needs only an entry here unless it has to react to
// something other than a click or a menu.
std::span<const TFKarte::ToolButtonEntry> TFKarte::ToolButtons()
{
    static const ToolButtonEntry kSeparator{};
    static const ToolButtonEntry buttons[] = {
        {.name = "HilfeButton",
         .text = "?",
         .hintEnglish = "Help",
         .hintGerman = "Hilfe",
         .clicked = [](TFKarte& w) { ShowHelp(&w, w.started_, HelpTopic::Chart); }},
        {.name = "DruckButton",
         .text = "Print",
         .german = "Druck",
         .hintEnglish = "Print",
         .hintGerman = "Ausdruck",
         .clicked = [](TFKarte& w) { w.Print(); }},
        {.name = "Returnbutton",
         .text = "↩",
         .hintEnglish = "Return",
         .hintGerman = "zurück",
         .clicked = [](TFKarte& w) { w.close(); }},
        kSeparator,
        {.name = "ZoomAnButton",
         .text = "⊕",
         .hintEnglish = "Selection of zoom area",
         .hintGerman = "Wahl des Ausschnittes",
         .clicked = [](TFKarte& w) { w.ArmZoom(); }},
        {.name = "zoomausButton",
         .text = "⊖",
         .hintEnglish = "Back to total area",
         .hintGerman = "zurück zum ganzen Bild",
         .clicked = [](TFKarte& w) { w.ZoomOut(); }},
        // A right click on the density buttons changes the density in larger steps.
        {.name = "PlusButton",
         .text = "+",
         .hintEnglish = "More stations",
         .hintGerman = "mehr Stationen",
         .clicked = [](TFKarte& w) { w.ChangeDensity(true, false); }},
        {.name = "MinusButton",
         .text = "-",
         .hintEnglish = "Less stations",
         .hintGerman = "weniger Stationen",
         .clicked = [](TFKarte& w) { w.ChangeDensity(false, false); }},
        kSeparator,
        {.name = "TBKarte",
         .text = "N/S",
         .hintEnglish = "Choice of area",
         .hintGerman = "Wahl der Karten",
         .buildMenu = [](TFKarte& w, QMenu* menu) { w.BuildRegionMenu(menu); },
         .shownIn = &EditionControls::TBKarte},
        {.name = "TBAktVhs",
         .text = "Obs/Fcst",
         .german = "Akt/Vhs",
         .hintEnglish = "Kind of data",
         .hintGerman = "Wahl der Daten",
         .buildMenu = [](TFKarte& w, QMenu* menu) { w.BuildDataMenu(menu); }},
        {.name = "TBRegion4",
         .text = "Reg IV",
         .hintEnglish = "marine areas",
         .hintGerman = "Seegebiete",
         .buildMenu = [](TFKarte& w, QMenu* menu) { w.BuildSeaAreaMenu(menu); },
         .shownIn = &EditionControls::TBRegion4},
        kSeparator,
        // The station selection's graph is the route forecast view.
        {.name = "Bildbutton",
         .text = "Graph",
         .german = "Grafik",
         .hintEnglish = "Graphical display",
         .hintGerman = "graphische Darstellung",
         .clicked =
             [](TFKarte& w) {
                 // Either condition alone is enough: with stations being selected or with route
                 // mode on, the route view opens, and otherwise the meteogram does.
                 if (w.selectionMode_ || w.started_.state.RouteMode)
                     w.OpenRouteView();
                 else
                     w.OpenMeteogramOfMarked();
             }},
        // Checkable: what its toggling does is wired after the loop.
        {.name = "TBStrecke",
         .text = "Route",
         .german = "Strecke",
         .hintEnglish = "Route planning",
         .hintGerman = "Streckenplanung"},
        {.name = "TBEnroute",
         .text = "En route",
         .german = "Unterwegs",
         .hintEnglish = "Weather en route",
         .hintGerman = "Zum Streckenwetter",
         .clicked = [](TFKarte& w) { w.route_->ShowEnroute(); }},
        kSeparator,
        {.name = "TBTermin",
         .text = "Time",
         .german = "Termin",
         .hintEnglish = "Selection of specific time",
         .hintGerman = "Wahl eines speziellen Zeitpunktes",
         .clicked = [](TFKarte& w) { w.ShowTimeList(); }},
        {.name = "TBFilm",
         .text = "▶",
         .hintEnglish = "Automatic display",
         .hintGerman = "Automatischer Ablauf",
         .clicked = [](TFKarte& w) { w.ToggleAutomaticRun(); }},
        {.name = "Firstbtn",
         .text = "|◀",
         .hintEnglish = "first date",
         .hintGerman = "erster Termin",
         .clicked = [](TFKarte& w) { w.GoTo(StepMove::First); }},
        {.name = "Bckbtn",
         .text = "◀",
         .hintEnglish = "Last ",
         .hintGerman = "voriger Termin",
         .clicked = [](TFKarte& w) { w.GoTo(StepMove::Previous); }},
        {.name = "FwdBtn",
         .text = "▶|",
         .hintEnglish = "Next",
         .hintGerman = "Nächster Termin",
         .clicked = [](TFKarte& w) { w.GoTo(StepMove::Next); }},
        {.name = "Lastbtn",
         .text = "▶▶|",
         .hintEnglish = "laste date",
         .hintGerman = "letzter Termin",
         .clicked = [](TFKarte& w) { w.GoTo(StepMove::Last); }},
        kSeparator,
        {.name = "TBStation",
         .text = "Stations",
         .german = "Stationen",
         .hintEnglish = "Stations",
         .hintGerman = "Stationen",
         .buildMenu = [](TFKarte& w, QMenu* menu) { w.BuildStationsMenu(menu); }},
        {.name = "TBWind",
         .text = "Wind",
         .hintEnglish = "Wind",
         .hintGerman = "Wind",
         .buildMenu = [](TFKarte& w,
                         QMenu* menu) { w.BuildElementMenu(menu, ElementGroup::Wind); }},
        {.name = "TBSee",
         .text = "Sea",
         .german = "See",
         .hintEnglish = "State of sea",
         .hintGerman = "Seegang",
         .buildMenu = [](TFKarte& w, QMenu* menu) { w.BuildElementMenu(menu, ElementGroup::Sea); }},
        {.name = "TBWetter",
         .text = "Weather",
         .german = "Wetter",
         .hintEnglish = "More weather elements",
         .hintGerman = "weitere Elemente",
         .buildMenu = [](TFKarte& w,
                         QMenu* menu) { w.BuildElementMenu(menu, ElementGroup::Weather); }},
        {.name = "TBStrom",
         .text = "≋",
         .hintEnglish = "Current",
         .hintGerman = "Strom",
         .clicked =
             [](TFKarte& w) {
                 // Sets the plot code straight from the click, without a menu. The status text is
                 // put together at that moment, so it uses the wind unit and the language that are
                 // in force then, not those from when the tool bar was built.
                 w.SetPlotCode(CurrentElement().plotCode,
                               ElementStatusText(CurrentElement(), w.started_.settings.FFUnit,
                                                 w.CurrentLanguage()));
             },
         .shownIn = &EditionControls::TBStrom},
        {.name = "Koordlbtn",
         .text = "#",
         .hintEnglish = "Geographical grid",
         .hintGerman = "Geographisches Gitter",
         .buildMenu = [](TFKarte& w, QMenu* menu) { w.BuildGridMenu(menu); }},
        {.name = "TBGPS",
         .text = "GPS",
         .buildMenu = [](TFKarte& w, QMenu* menu) { w.BuildGpsMenu(menu); },
         .shownIn = &EditionControls::TBGPS},
        {.name = "TBInfo",
         .text = "i",
         .hintEnglish = "About",
         .hintGerman = "Über",
         .buildMenu = [](TFKarte& w, QMenu* menu) { w.BuildAboutMenu(menu); }},
        {.name = "TBSun",
         .text = "☀",
         .hintEnglish = "Sunrise, sunset",
         .hintGerman = "Sonnenauf/-untergang",
         .clicked = [](TFKarte& w) { w.OpenSunMoon(); }},
        {.name = "TipButton", .text = "!", .hintEnglish = "Tip", .hintGerman = "Hinweis"},
    };
    // The span only refers to the array. It stays valid after the return because the array is
    // static.
    return buttons;
}

// Searches the children of the tool bar and gives nullptr when no button has that name. The
// callers below use the result directly, so BuildToolBar must have created the button first and
// the name must match the table exactly, including its case.
QToolButton* TFKarte::Button(const QString& objectName) const
{
    return toolBar_->findChild<QToolButton*>(objectName);
}

// Expects the name of a button that AddButton has made: for "TBGPS" it looks up the action
// "TBGPSAction". The result is used without a null test, so a name that is not in the table must
// not be passed.
void TFKarte::SetButtonVisible(const QString& name, bool visible)
{
    // A widget in a tool bar is shown and hidden through its action.
    toolBar_->findChild<QAction*>(name + QStringLiteral("Action"))->setVisible(visible);
}

// Makes the button with its names, caption and hint and puts it at the end of the tool bar. Clicks
// and menus are left to BuildToolBar. The entry must have a name, so separators are filtered out
// before the call.
QToolButton* TFKarte::AddButton(const ToolButtonEntry& entry)
{
    auto* button = new QToolButton(toolBar_);
    const QString name = QString::fromLatin1(entry.name);
    button->setObjectName(name);
    button->setAutoRaise(true);
    if (entry.german != nullptr)
        texts_.Caption(button, QString::fromUtf8(entry.text), QString::fromUtf8(entry.german));
    else
        button->setText(QString::fromUtf8(entry.text));
    if (*entry.hintEnglish != '\0')
        texts_.Hint(button, QString::fromUtf8(entry.hintEnglish),
                    QString::fromUtf8(entry.hintGerman));
    // A widget in a tool bar is shown and hidden through its action.
    toolBar_->addWidget(button)->setObjectName(name + QStringLiteral("Action"));
    return button;
}

// Works in two passes: the loop creates and wires the buttons in table order, then the buttons
// with special behaviour are fetched by name. The second part relies on the first, since Button()
// can find only what already exists. A second call would add every button again under the same
// names.
void TFKarte::BuildToolBar()
{
    for (const ToolButtonEntry& entry : ToolButtons()) {
        if (entry.name == nullptr) {
            toolBar_->addSeparator();
            continue;
        }
        QToolButton* button = AddButton(entry);
        // The function pointer is copied into the lambda, so the connection does not depend on the
        // loop's entry. With the window as context object, the connection ends when the window is
        // destroyed.
        if (entry.clicked != nullptr)
            connect(button, &QToolButton::clicked, this,
                    [this, clicked = entry.clicked] { clicked(*this); });
        if (entry.buildMenu != nullptr) {
            // The button is made the menu's parent because setMenu does not take ownership; this
            // way the menu is deleted together with the button.
            auto* menu = new QMenu(button);
            button->setMenu(menu);
            // A press opens the menu at once, with no separate arrow to aim at.
            button->setPopupMode(QToolButton::InstantPopup);
            // The menu is filled here, in the middle of the loop. A menu builder therefore cannot
            // look up buttons that come later in the table, nor rely on the wiring done after the
            // loop.
            entry.buildMenu(*this, menu);
        }
    }

    // The left click in the table passes false as the second argument of ChangeDensity and the
    // right click passes true; the first argument gives the direction in both cases.
    for (const auto& [name, more] :
         {std::pair{"PlusButton", true}, std::pair{"MinusButton", false}}) {
        QToolButton* button = Button(QString::fromLatin1(name));
        // Without this policy Qt does not emit customContextMenuRequested, and the right click
        // would have no effect.
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QWidget::customContextMenuRequested, this,
                [this, more] { ChangeDensity(more, true); });
    }
    QToolButton* route = Button(QStringLiteral("TBStrecke"));
    // A button emits toggled only when it is checkable. The signal also comes when code changes
    // the checked state, not just on a click, so setting the button from elsewhere runs the
    // handler below as well.
    route->setCheckable(true);
    // In display mode the button chooses the stations of the weather sequence.
    connect(route, &QToolButton::toggled, this, [this](bool on) {
        // Tested at every toggle rather than once when wiring, so the state at the time of the
        // click decides between station selection and route planning.
        if (started_.state.StartedWithArgument)
            SetSelectionMode(on);
        else
            route_->SetRoutePlanning(on);
    });
    Button(QStringLiteral("TipButton"))->setEnabled(false);
}

// Brings buttons and menu entries in line with the edition and the loaded data. It derives
// everything from the current state and keeps nothing itself, so it can be called again after
// either changes. BuildToolBar must have run before, because the buttons are looked up by name.
void TFKarte::ApplyEditionControls()
{
    const AppState& state = started_.state;
    const EditionControls controls = ControlsOfEdition(state.edition, !state.RegionLines.empty());
    // Entries without a flag are passed over, separators among them, so their visibility is left
    // as it is.
    for (const ToolButtonEntry& entry : ToolButtons())
        if (entry.shownIn != nullptr)
            SetButtonVisible(QString::fromLatin1(entry.name), controls.*entry.shownIn);
    // Separate from the visibility set in the loop: the button can be shown and still be greyed
    // out.
    Button(QStringLiteral("TBRegion4"))->setEnabled(controls.TBRegion4Enabled);
    // Searched from the window, not from the tool bar, and tested for null, so a missing menu
    // entry is simply passed over.
    if (QAction* outlook = findChild<QAction*>(QStringLiteral("Ausblick")))
        outlook->setVisible(controls.Ausblick);
    if (QAction* visibility = findChild<QAction*>(QStringLiteral("V")))
        visibility->setEnabled(controls.Sichtweite);
    // Ticked only when the setting is on and there are harbours to show. With the setting on and
    // an empty list the entry is greyed and unticked, while the setting itself is not changed
    // here.
    if (QAction* ports = findChild<QAction*>(QStringLiteral("Haefen"))) {
        ports->setEnabled(state.HarbourList.Count() > 0);
        ports->setChecked(started_.settings.Staedte && state.HarbourList.Count() > 0);
    }
    // The same rule for the sea routes: without lines the entry is neither enabled nor ticked,
    // whatever the setting says.
    if (QAction* routes = findChild<QAction*>(QStringLiteral("Seewege"))) {
        routes->setEnabled(!state.SeaRouteLines.empty());
        routes->setChecked(started_.settings.Seewege && !state.SeaRouteLines.empty());
    }
}
