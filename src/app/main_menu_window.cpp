/*
 * Runs the main menu: main words that unfold lists of sub-entries, and the windows these open. A
 * constant table gives each entry its number, which is also its index in entries_ and what the
 * hover, click and key code passes around. Unfold shows or hides the lists, then KeepEditionStates
 * corrects the result for the edition. locked_ stops hovering from changing the lists, while
 * keyMain_ and keySub_ hold the keyboard's place; mouse and keys meet in ClickMainEntry and
 * ClickSubEntry. ApplyEditionToMainWindow fits a constructed window to the started state, and each
 * activation refreshes it.
 */
#include "app/main_menu_window.h"

#include "app/memory_status.h"
#include "app/shutdown.h"
#include "base/main_menu_texts.h"
#include "chart/chart_data_set.h"
#include "chart/chart_window.h"
#include "chart/grib_areas.h"
#include "data/drawing_font.h"
#include "grib/grib_open_window.h"
#include "settings_dialog/settings_dialog.h"
#include "state/data_file_names.h"
#include "transfer/data_access_window.h"
#include "viewers/pictures_window.h"
#include "viewers/sequence_window.h"
#include "viewers/texts_window.h"
#include "widgets/help_file.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>

namespace {

// One row of the menu table. The number is the entry's index in entries_, and a null hint means
// the entry gets none.
struct EntryText {
    int number;
    const char* english;
    const char* german;
    const char* hintEnglish;
    const char* hintGerman;
};

// The menu words: main entries 1 to 5, sub-entries 6 to 8 under entry 1 and 10 to 14 under 2.
const EntryText kEntries[] = {
    {1, "Actual Information", "Aktuelle Information", nullptr, nullptr},
    {2, "Forecasts", "Vorhersagen", nullptr, nullptr},
    {3, "New data/config", "Neue Daten/Konfig", nullptr, nullptr},
    {4, "End", "Ende", nullptr, nullptr},
    {5, "Help", "Hilfe", nullptr, nullptr},
    {6, "Surface Analysis / Satellite Image", "Bodenanalyse/Satellitenbild",
     "Last act. surface map and satellite image", "letzte Bodenanlyse und Satellitenbild"},
    {7, "Reports/Observations", "Berichte/Meldungen", "Weather report, observations and warnings",
     "Seewetterbericht, Wettermeldungen  und Warnungen"},
    {8, "Map with station reports", "Karte mit Stationsmeldungen",
     "Map with weather observationstations", "Karte mit eingetragenen Stationsmeldungen"},
    {9, "Info by sysop", "Info vom Sysop", nullptr, nullptr},
    {10, "Forecast/charts", "Vorhersagekarten", "Surface pressure chart forecasts up to 3 days",
     "Bodenvorhersage für die nächsten 3 Tage"},
    {11, "Point forecast", "Stationsvorhersagen", "Forecast for gridpoints for the next days",
     "Stationsmeldungen für die nächsten Tage"},
    {12, "Route planning", "Streckenplanung", "Weather along selected route",
     "Wetter entlang einer gewählten Strecke"},
    {13, "Mediumrange/coastal stations", "Mittelfrist/Küste", "Mediumrange forecast /text",
     "Mittelfristvorhersage  (Text)"},
    {14, "Open GRIB file …", "GRIB-Datei öffnen …", "Forecast of a public model from a GRIB file",
     "Vorhersage eines öffentlichen Modells aus einer GRIB-Datei"},
};

bool IsMainEntry(int n)
{
    return n >= 1 && n <= 5;
}

int Round(double v)
{
    return static_cast<int>(std::lround(v));
}

}  // namespace

MainMenuWindow::MainMenuWindow(StartedState& started, MessageSink& messages, QWidget* parent)
    : QMainWindow(parent),
      started_(started),
      messages_(messages),
      texts_(MainMenuTexts()),
      picture_(new QLabel(this)),
      title_(new QLabel(this)),
      sequenceButton_(new QToolButton(this))
{
    setCentralWidget(new QWidget(this));
    centralWidget()->setMouseTracking(true);
    // The empty central widget lets mouse events through to the window, whose mouseMoveEvent also
    // needs tracking on to see moves without a pressed button.
    centralWidget()->setAttribute(Qt::WA_TransparentForMouseEvents);
    setMouseTracking(true);
    setStyleSheet(QStringLiteral("MainMenuWindow { background-color: white; }"));
    title_->setStyleSheet(QStringLiteral("color: navy; background: transparent;"));
    texts_.Caption(title_, QStringLiteral("Please select"), QStringLiteral("Bitte wählen Sie:"));
    texts_.Hint(sequenceButton_, QStringLiteral("Selected region"),
                QStringLiteral("Ausgewählte Region"));
    sequenceButton_->setText(QStringLiteral("▶"));
    sequenceButton_->hide();
    connect(sequenceButton_, &QToolButton::clicked, this, &MainMenuWindow::OpenSequence);
    // Fires once for each start; ApplyEditionTexts starts it when the sequence is to open by
    // itself.
    sequenceTimer_.setSingleShot(true);
    sequenceTimer_.setInterval(1000);
    connect(&sequenceTimer_, &QTimer::timeout, this, &MainMenuWindow::OpenSequence);
    CreateEntries();
}

void MainMenuWindow::CreateEntries()
{
    for (const EntryText& e : kEntries) {
        auto* entry = new HoverLabel(this);
        entries_[e.number] = entry;
        texts_.Caption(entry, QString::fromUtf8(e.english), QString::fromUtf8(e.german));
        if (e.hintEnglish != nullptr)
            texts_.Hint(entry, QString::fromUtf8(e.hintEnglish), QString::fromUtf8(e.hintGerman));
        const int n = e.number;
        if (IsMainEntry(n)) {
            connect(entry, &HoverLabel::Entered, this, [this, n] { EnterMainEntry(n); });
            connect(entry, &HoverLabel::Left, this, [this, n] { LeaveMainEntry(n); });
            connect(entry, &HoverLabel::Clicked, this, [this, n] { ClickMainEntry(n); });
        } else {
            connect(entry, &HoverLabel::Entered, this, [this, n] { EnterSubEntry(n); });
            connect(entry, &HoverLabel::Left, this, [this, n] { LeaveSubEntry(n); });
            connect(entry, &HoverLabel::Clicked, this, [this, n] { ClickSubEntry(n); });
            entry->hide();
        }
    }
    // Entry 9 stays hidden as well, since Unfold shows only 6 to 8 and 10 to 14. It still matters
    // to LayOut, which stacks 8, 7 and 6 upwards from it.
    entries_[9]->setEnabled(false);
    entries_[5]->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(entries_[5], &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        const bool german = texts_.CurrentLanguage() == Language::German;
        QAction* about = menu.addAction(texts_(QStringLiteral("About")));
        QAction* help = menu.addAction(german ? QStringLiteral("Hilfe") : QStringLiteral("Help"));
        // exec returns null when the menu is dismissed, and then neither branch runs.
        QAction* chosen = menu.exec(entries_[5]->mapToGlobal(at));
        if (chosen == about)
            ShowAboutBox();
        else if (chosen == help)
            ShowHelp(this, started_, HelpTopic::Contents);
    });
}

void MainMenuWindow::ApplyEditionTexts()
{
    const Edition edition = started_.state.edition;
    // Sets both languages at once, so that a later change of language keeps the edition's wording
    // instead of the table's.
    auto caption = [&](int n, const char* key) {
        texts_.Caption(entries_[n], MainMenuTexts().Text(QLatin1String(key), Language::English),
                       MainMenuTexts().Text(QLatin1String(key), Language::German));
    };
    switch (edition) {
        case Edition::LITORA:
        case Edition::VELIRA:
        case Edition::ZONARIS:
            caption(6, "STR19");
            caption(13, "STR18");
            break;
        case Edition::NAVIRO:
            caption(6, "STR16");
            caption(7, "STR23");
            break;
        case Edition::SUPPLA:
            caption(6, "STR16");
            caption(13, "STR18");
            break;
        case Edition::EXPLORA:
            caption(6, "STR22");
            caption(13, "STR18");
            break;
        case Edition::MAREVA:
            break;
    }
    if (edition == Edition::LITORA)
        texts_.Hint(entries_[13],
                    QStringLiteral("The marine forecaster's notes on the coming weather & "
                                   "water level forecasts"),
                    QStringLiteral("Hinweise des Seemeteorologen zur Wetterentwicklung & "
                                   "Wasserstandsvorhersagen"));
    KeepEditionStates();
    // With Automatisch set the button starts disabled; the Stopped signal of a sequence enables it
    // again.
    sequenceButton_->setEnabled(!started_.settings.Automatisch);
    if (started_.state.StartedWithArgument && started_.settings.Automatisch)
        sequenceTimer_.start();
}

// Called again after each change of the unfolded lists, because SetSubEntriesVisible knows nothing
// of editions. It only takes entries away and never enables or shows one.
void MainMenuWindow::KeepEditionStates()
{
    const Edition edition = started_.state.edition;
    if (edition == Edition::LITORA || started_.state.StartedWithArgument)
        entries_[12]->setEnabled(false);
    if (edition == Edition::NAVIRO) {
        entries_[13]->setEnabled(false);
        entries_[13]->hide();
    }
}

void MainMenuWindow::SetChartWindow(TFKarte* chart)
{
    chartWindow_ = chart;
}

void MainMenuWindow::SetSettingsDialog(TFEinstel* dialog)
{
    settingsDialog_ = dialog;
    // The texts do not change at once: Activate selects the new language when the window next
    // becomes active and reselectLanguage_ is set.
    connect(dialog, &TFEinstel::LanguageChanged, this, [this] {
        RequestLanguageReselect();
        settingsDialog_->ClearLanguageChange();
    });
}

void MainMenuWindow::LayOut()
{
    const int w = width();
    const int h = height();
    // Sizes scale with the window's width, 640 being the design width. At 1000 pixels s is 1.5625,
    // so the main font is 23 (from 23.4), the sub-entry font 13 (from 12.5) and the step between
    // sub-entries 38 (from 37.5).
    const double s = w / 640.0;
    const QFont mainFont = DrawingFont(Round(s * 15));
    const QFont subFont = DrawingFont(Round(s * 8));

    auto centre = [&](QLabel* label, int top) {
        label->setFont(mainFont);
        label->adjustSize();
        label->move((w - label->width()) / 2, top);
    };
    // Entries 1 to 4 run down from the middle in tenths of the height: at 480 pixels their tops
    // are 240, 288, 336 and 384. Help follows one step above them at 192 and the title at 96.
    for (int n = 1; n <= 4; ++n)
        centre(entries_[n], h / 2 + (h / 10) * (n - 1));
    centre(entries_[5], h / 2 - h / 10);
    centre(title_, h / 2 - 3 * (h / 10));

    // Fonts and sizes have to be set before any placing, since placeRight works back from the
    // right margin by the entry's width.
    for (int n = 6; n <= 14; ++n) {
        entries_[n]->setFont(subFont);
        entries_[n]->adjustSize();
    }
    const int step = Round(s * 24);
    auto placeRight = [&](int n, int top) {
        entries_[n]->move(w - entries_[n]->width() - w / 10, top);
    };
    placeRight(13, h / 2 + 3 * (h / 10));  // the designed top: the row of "End"
    // From here each entry is placed from a neighbour's position, so the order counts. In a window
    // of 640 by 480, 13 is at 384, 14 at 408, and 12, 11 and 10 go up to 360, 336 and 312.
    placeRight(14, entries_[13]->y() + step);
    for (int n = 12; n >= 10; --n)
        placeRight(n, entries_[n + 1]->y() - step);
    // The other list hangs from the row of entry 1: with 9 at 240, entries 8, 7 and 6 come to 216,
    // 192 and 168.
    placeRight(9, entries_[1]->y());
    for (int n = 8; n >= 6; --n)
        placeRight(n, entries_[n + 1]->y() - step);

    picture_->adjustSize();
    picture_->move(w / 20, h / 20);
    sequenceButton_->move(w - sequenceButton_->width() - 8, 8);
}

// The area around entries 10 to 14 in which the mouse may move without freeing the lock, with 30
// pixels to spare above entry 10. The right edge follows the wider of the last two entries, as
// captions differ by edition and language.
QRect MainMenuWindow::SubEntryZone() const
{
    return QRect(
        QPoint(entries_[11]->x(), entries_[10]->y() - 30),
        QPoint(std::max(entries_[13]->geometry().right(), entries_[14]->geometry().right()),
               entries_[14]->y()));
}

void MainMenuWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    ApplyScreenLayout(started_.state, LayoutForScreen(event->size()));
    LayOut();
}

void MainMenuWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The event comes on losing activation too, so only the gain is acted on.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Activate();
}

// Brings the menu up to date whenever the user returns to it, as another window may have changed
// the language, the data files or the places meanwhile.
void MainMenuWindow::Activate()
{
    AppState& state = started_.state;
    Settings& settings = started_.settings;
    sequenceButton_->setVisible(state.StartedWithArgument);
    if (reselectLanguage_) {
        WindowTexts::SelectEverywhere(LanguageOf(settings.Language));
        reselectLanguage_ = false;
    }
    // After the change of language, because new captions have new widths and the entries are
    // centred or right-aligned by width.
    LayOut();
    // In these two editions entry 8 can be used only while a matching data file exists; with
    // region letter "n" the name searched for is "aon".
    if (state.edition == Edition::VELIRA || state.edition == Edition::ZONARIS)
        entries_[8]->setEnabled(
            FindNewestDataFile(settings.DataDir, QStringLiteral("ao") + settings.RegionLetter)
                .has_value());
    ReadPlaceLists(state, settings);
}

// Null matches no entry and so clears every highlight. The check inside the loop passes over slots
// that have no entry, such as 0, which no table row uses.
void MainMenuWindow::HighlightOnly(HoverLabel* entry)
{
    for (HoverLabel* e : entries_) {
        if (e != nullptr)
            e->SetHighlighted(e == entry);
    }
}

void MainMenuWindow::SetSubEntriesVisible(int first, int last, bool visible)
{
    for (int n = first; n <= last; ++n)
        entries_[n]->setVisible(visible);
}

// Entry 1 shows 6 to 8, entry 2 shows 10 to 14, and 3 and 5 fold both lists away. Entry 4 changes
// nothing, so a list stays open while the mouse passes over "End".
void MainMenuWindow::Unfold(int mainEntry)
{
    if (mainEntry == 1) {
        SetSubEntriesVisible(6, 8, true);
        SetSubEntriesVisible(10, 14, false);
    } else if (mainEntry == 2) {
        SetSubEntriesVisible(6, 8, false);
        SetSubEntriesVisible(10, 14, true);
    } else if (mainEntry == 3 || mainEntry == 5) {
        SetSubEntriesVisible(6, 8, false);
        SetSubEntriesVisible(10, 14, false);
    }
    // Has to come last: unfolding entry 2 has just shown 13, which NAVIRO must hide again.
    KeepEditionStates();
}

void MainMenuWindow::EnterMainEntry(int n)
{
    if (locked_ || (n == 1 && !entries_[1]->isEnabled()))
        return;
    HighlightOnly(entries_[n]);
    Unfold(n);
}

void MainMenuWindow::LeaveMainEntry(int n)
{
    if (!locked_)
        entries_[n]->SetHighlighted(false);
}

void MainMenuWindow::ClickMainEntry(int n)
{
    switch (n) {
        case 1:
        case 2:
            HighlightOnly(entries_[n]);
            Unfold(n);
            // Holds the list open while the mouse crosses other main words on its way to a
            // sub-entry. Leaving or clicking a sub-entry, moving out of the zone or pressing
            // Escape frees it, except that clicking route planning does not.
            locked_ = true;
            break;
        case 3:
            if (dataAccessWindow_ == nullptr) {
                NotAvailableYet();
                break;
            }
            // Blocks until the window is closed; only then is its request to end the program
            // known.
            dataAccessWindow_->exec();
            // An update's installer waits for the program to end.
            if (dataAccessWindow_->ProgramEndRequested())
                End();
            break;
        case 4:
            End();
            break;
        case 5:
            ShowHelp(this, started_, HelpTopic::Contents);
            break;
    }
}

void MainMenuWindow::EnterSubEntry(int n)
{
    entries_[n]->SetHighlighted(true);
    // Arms the check in mouseMoveEvent, which ignores the zone until a sub-entry has been reached.
    inSubZone_ = true;
}

void MainMenuWindow::LeaveSubEntry(int n)
{
    entries_[n]->SetHighlighted(false);
    locked_ = false;
}

void MainMenuWindow::mouseMoveEvent(QMouseEvent* event)
{
    QMainWindow::mouseMoveEvent(event);
    // Without inSubZone_ the first move after clicking a main word would already lie outside the
    // zone and free the lock before the mouse got to the list.
    if (inSubZone_ && !SubEntryZone().contains(event->position().toPoint())) {
        locked_ = false;
        inSubZone_ = false;
    }
}

void MainMenuWindow::mousePressEvent(QMouseEvent* event)
{
    QMainWindow::mousePressEvent(event);
    // "Hilfe" offers its own menu on the right button (with the about box in it).
    const bool onHelp = childAt(event->position().toPoint()) == entries_[5];
    if (event->button() == Qt::RightButton && !onHelp)
        ShowAboutBox();
}

namespace {

// Main entries from top to bottom, and the sub-entries of the two that unfold.
constexpr std::array<int, 5> kMainOrder{5, 1, 2, 3, 4};

// Has to agree with the ranges in Unfold. Main entries without a list, and -1 for none, give an
// empty result.
std::vector<int> SubEntriesOf(int mainEntry)
{
    if (mainEntry == 1)
        return {6, 7, 8};
    if (mainEntry == 2)
        return {10, 11, 12, 13, 14};
    return {};
}

// The entry `step` places on from `current` in the list, round at its ends; from none the
// first (or the last, going up).
int Neighbour(const std::vector<int>& entries, int current, int step)
{
    const auto at = std::find(entries.begin(), entries.end(), current);
    const int count = int(entries.size());
    const int index = at != entries.end() ? int(at - entries.begin()) : (step > 0 ? -1 : 0);
    // Adding count keeps the left side from going negative. With five entries, going down from
    // index 4 gives (4+1+5)%5 = 0; going up from none gives (0-1+5)%5 = 4, and going down from
    // none (-1+1+5)%5 = 0. The list must not be empty, or this divides by zero; MoveByKey checks
    // that first.
    return entries[(index + step + count) % count];
}

}  // namespace

std::vector<int> MainMenuWindow::Usable(std::vector<int> entries) const
{
    // isVisibleTo leaves the window's own visibility out of account, so entries count as shown
    // even while the window itself is hidden.
    std::erase_if(entries, [this](int n) {
        return !entries_[n]->isVisibleTo(this) || !entries_[n]->isEnabled();
    });
    return entries;
}

void MainMenuWindow::MoveByKey(int step)
{
    // keySub_ of 0 or more means the keys move within the list of keyMain_; otherwise they move
    // along the main words.
    if (keySub_ >= 0) {
        const std::vector<int> subs = Usable(SubEntriesOf(keyMain_));
        if (subs.empty())
            return;
        // If the current entry is no longer usable, Neighbour does not find it and starts again at
        // the first entry, or at the last going up.
        keySub_ = Neighbour(subs, keySub_, step);
        HighlightOnly(entries_[keySub_]);
        return;
    }
    const std::vector<int> mains = Usable({kMainOrder.begin(), kMainOrder.end()});
    if (mains.empty())
        return;
    // With nothing chosen yet, Down lands on entry 5, the top word, and Up on entry 4, the bottom
    // one.
    keyMain_ = Neighbour(mains, keyMain_, step);
    HighlightOnly(entries_[keyMain_]);
    Unfold(keyMain_);
}

void MainMenuWindow::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            MoveByKey(key == Qt::Key_Up ? -1 : 1);
            break;
        case Qt::Key_Right:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Inside a list Return and Enter run the entry and Right does nothing. On a main word
            // all three step into its list if it has usable entries; otherwise Return and Enter
            // click the word. So when the mouse has folded the list of entry 1 meanwhile, Return
            // unfolds it again.
            if (keySub_ >= 0) {
                if (key != Qt::Key_Right)
                    ClickSubEntry(keySub_);
            } else if (const std::vector<int> subs = Usable(SubEntriesOf(keyMain_));
                       !subs.empty()) {
                keySub_ = subs.front();
                HighlightOnly(entries_[keySub_]);
            } else if (keyMain_ >= 0 && key != Qt::Key_Right) {
                ClickMainEntry(keyMain_);
            }
            break;
        case Qt::Key_Left:
        case Qt::Key_Escape:
            if (keySub_ >= 0) {
                keySub_ = -1;
                // keyMain_ is a valid index here, because keySub_ is set only when keyMain_ has a
                // list, that is for 1 or 2.
                HighlightOnly(entries_[keyMain_]);
            } else if (key == Qt::Key_Escape) {
                // Reached by Escape outside a list, so from within one it takes two presses to
                // fold everything and forget the keyboard's place.
                keyMain_ = -1;
                HighlightOnly(nullptr);
                SetSubEntriesVisible(6, 8, false);
                SetSubEntriesVisible(10, 14, false);
                KeepEditionStates();
                locked_ = false;
            }
            break;
        default:
            QMainWindow::keyPressEvent(event);
    }
}

void MainMenuWindow::ClickSubEntry(int n)
{
    switch (n) {
        case 6:
            OpenPictures(true);
            break;
        case 7:
            OpenTexts(true);
            break;
        case 8:
            OpenChart(false, false);
            break;
        case 10:
            OpenPictures(false);
            break;
        case 11:
            OpenChart(true, false);
            break;
        case 12:
            OpenChart(true, true);
            return;  // route planning keeps the menu locked
        case 13:
            OpenTexts(false);
            break;
        case 14:
            // The chart opens only when OpenGribFiles reports success; otherwise the menu is just
            // unlocked.
            if (OpenGribFiles(this, started_, messages_, OfferedGribAreas(started_)))
                OpenChart(true, false);
            break;
    }
    locked_ = false;
}

void MainMenuWindow::OpenChart(bool forecast, bool route)
{
    AppState& state = started_.state;
    const bool previousRoute = state.RouteMode;
    // Set before loading, since LoadChartDataSet receives the same started state. If no area comes
    // back the old value is restored, so a chart still open keeps its mode.
    state.RouteMode = route;
    const std::optional<AreaChoice> area = LoadChartDataSet(started_, messages_, forecast, false);
    if (!area) {
        state.RouteMode = previousRoute;
        return;
    }
    // When the area choice already asks to end the program the chart window is not opened at all;
    // otherwise a true result from its Open ends the program too.
    if (area->endProgram || (chartWindow_ != nullptr && chartWindow_->Open(*area)))
        End();
    else if (chartWindow_ == nullptr)
        NotAvailableYet();
}

void MainMenuWindow::OpenPictures(bool analysisEntry)
{
    // The window is a local object and is destroyed as soon as Open returns; OpenTexts and
    // OpenSequence work the same way.
    TFPics pictures(started_, messages_, this);
    pictures.Open(analysisEntry);
}

void MainMenuWindow::OpenTexts(bool reportsEntry)
{
    TFtexte texts(started_, this);
    texts.Open(reportsEntry);
}

void MainMenuWindow::OpenSequence()
{
    TFAbfolge sequence(started_, messages_, this);
    // The sequence reads and writes the station selection through these two functions, so the
    // settings dialog stays its only holder. Without a dialog the sequence gets no list.
    if (settingsDialog_ != nullptr)
        sequence.SetStationList(
            [this] { return settingsDialog_->SelectedStations(); },
            [this](const QStringList& names) { settingsDialog_->SetSelectedStations(names); });
    connect(&sequence, &TFAbfolge::Stopped, this, [this] { sequenceButton_->setEnabled(true); });
    sequence.Open();
}

void MainMenuWindow::NotAvailableYet()
{
    messages_.Warning(texts_(QStringLiteral("NotAvailable")));
}

void MainMenuWindow::ShowAboutBox()
{
    // Keeps the month's name English whatever language the menu shows. The date is the last change
    // of the program file.
    const QLocale english(QLocale::English);
    QString text = QApplication::applicationDisplayName() + u'\n' + QStringLiteral("Version ") +
                   QStringLiteral(MAREVA_VERSION) + QStringLiteral(" / ") +
                   english.toString(QFileInfo(QApplication::applicationFilePath()).lastModified(),
                                    QStringLiteral("dd MMM yyyy"));
    // When the memory status cannot be read, the box simply leaves out both lines.
    if (const std::optional<MemoryStatus> memory = ReadMemoryStatus()) {
        text += u'\n' + texts_(QStringLiteral("MemoryTotal")) + u' ' +
                MemoryText(memory->totalKb, texts_.CurrentLanguage());
        // Only %1 is replaced and the lone percent sign stays, so a load of 42 reads "42 %".
        text += u'\n' + texts_(QStringLiteral("MemoryLoad")) + u' ' +
                QStringLiteral("%1 %").arg(memory->loadPercent);
    }
    QMessageBox::about(this, texts_(QStringLiteral("About")), text);
}

void MainMenuWindow::End()
{
    Shutdown(started_, messages_);
    close();
    // Called besides close, so that the end does not depend on this being the last open window.
    // Control still returns to the caller of End.
    QApplication::quit();
}

QString EditionCaption(Edition edition, const QString& languageSetting)
{
    QString caption = QString::fromLatin1(InfoOf(edition).caption);
    // The table's caption for MAREVA is empty, as its wording depends on the language. The two
    // spaces match the ends of the other captions, so the version follows at the same distance.
    if (edition == Edition::MAREVA)
        caption = MainMenuTexts().Text(QStringLiteral("MainCaption"), LanguageOf(languageSetting)) +
                  QStringLiteral("  ");
    return caption + QStringLiteral("Version ") + QStringLiteral(MAREVA_VERSION);
}

void ApplyEditionToMainWindow(MainMenuWindow& window)
{
    StartedState& started = window.Started();
    AppState& state = started.state;
    Settings& settings = started.settings;
    const EditionInfo& info = InfoOf(state.edition);

    MoveHelpFilesFromUpdateDir(state.edition, settings);
    QApplication::setApplicationDisplayName(QString::fromLatin1(info.title));
    window.setWindowTitle(EditionCaption(state.edition, settings.Language));
    const QString picture =
        QDir(settings.ProgramDir).filePath(QString::fromLatin1(info.startPicture));
    // LayOut later sizes the label to the picture; without the file the label stays empty.
    if (QFileInfo::exists(picture))
        window.StartPicture()->setPixmap(QPixmap(picture));

    // Has to run before the resize, which takes its size from the state. Without a screen the
    // values already there are used.
    if (const QScreen* screen = window.screen())
        ApplyScreenLayout(state, LayoutForScreen(screen->size()));
    window.resize(state.ScreenWidth, state.ScreenHeight);

    WindowTexts::SelectEverywhere(LanguageOf(settings.Language));
    window.ApplyEditionTexts();

    // LITORA is fixed to "n". Elsewhere the first letter of the setting counts, so "sw" becomes
    // "s", and an empty setting becomes "n". Activate builds a data file name from this letter, so
    // it must never be empty.
    if (state.edition == Edition::LITORA)
        settings.RegionLetter = QStringLiteral("n");
    else
        settings.RegionLetter =
            settings.RegionLetter.isEmpty() ? QStringLiteral("n") : settings.RegionLetter.left(1);
}
