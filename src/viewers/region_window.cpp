/*
 * Joins a map view and a check list to one choice object and runs them as a modal dialog. Map
 * clicks, row changes and check boxes do not alter each other directly: each handler passes the
 * event to choice_ and then calls ShowChoice, which writes the resulting state back into the list,
 * the map and the title. What has to outlast a dialog sits in a static map keyed by baseNumber,
 * and ShowRegionWindow hands the matching entry to the new dialog before running it.
 */
#include "viewers/region_window.h"

#include "viewers/region_map_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>

namespace {

// The largest map a window shows; it keeps the window within a small screen.
constexpr QSize kMapRoom(560, 500);

QString Text(const char* key, Language language)
{
    return RegionWindowTexts().Text(QString::fromLatin1(key), language);
}

}  // namespace

TFRegion::TFRegion(const RegionWindow& window, RegionRunState& kept, Language language,
                   int packageNumber, const QString& paketname, const QString& programDir,
                   QWidget* parent)
    : QDialog(parent),
      choice_(window, kept, language, packageNumber, paketname),
      texts_(RegionWindowTexts()),
      map_(new RegionMapView(DrawRegionMap(window, language, programDir, kMapRoom), this)),
      regions_(new QListWidget(this)),
      note_(new QLabel(this))
{
    setObjectName(RegionWindowName(window));
    // The caption names the choice; the window's own title still tells a screen reader which
    // of the eight it is.
    setAccessibleName(RegionWindowTitle(window, language));
    setWindowModality(Qt::ApplicationModal);

    auto* toolBar = new QToolBar(this);
    toolBar->setMovable(false);
    closeButton_ = new QToolButton(toolBar);
    closeButton_->setObjectName(QStringLiteral("TBSchliessen"));
    closeButton_->setAutoRaise(true);
    texts_.Caption(closeButton_, Text("TBSchliessen", Language::English),
                   Text("TBSchliessen", Language::German));
    texts_.Hint(closeButton_, Text("TBSchliessenHint", Language::English),
                Text("TBSchliessenHint", Language::German));
    toolBar->addWidget(closeButton_);
    connect(closeButton_, &QToolButton::clicked, this, &QDialog::accept);

    regions_->setObjectName(QStringLiteral("LBGebiete"));
    for (int entry = 0; entry < choice_.EntryCount(); ++entry) {
        auto* item = new QListWidgetItem(EntryName(window, entry, language), regions_);
        // ItemIsUserCheckable lets the user toggle the box, but the box is drawn only once a check
        // state has been set, so the next line is needed as well.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // As wide as the longest name needs, without a horizontal scroll bar.
    regions_->setFixedWidth(regions_->sizeHintForColumn(0) + 2 * regions_->frameWidth() + 24);

    note_->setObjectName(QStringLiteral("Label1"));
    note_->setAlignment(Qt::AlignHCenter);
    texts_.Caption(note_, Text("Label1", Language::English), Text("Label1", Language::German));
    texts_.Apply(language);

    auto* mapAndList = new QHBoxLayout;
    mapAndList->addWidget(map_, 0, Qt::AlignTop);
    mapAndList->addWidget(regions_);
    auto* layout = new QVBoxLayout(this);
    // The dialog stays at its size hint and the user cannot resize it; the map contributes the
    // size of its picture.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(6, 0, 6, 6);
    // As the layout's menu bar, the tool bar lies outside the content margins and spans the full
    // width above the map and the list.
    layout->setMenuBar(toolBar);
    layout->addLayout(mapAndList);
    layout->addWidget(note_);

    // The signals are connected after the list has been filled, so the itemChanged signals of the
    // filling never reach choice_.
    connect(map_, &RegionMapView::AreaClicked, this, [this](int area) {
        choice_.ClickArea(area);
        ShowChoice();
    });
    connect(map_, &RegionMapView::DoubleClicked, this, [this] {
        choice_.DoubleClickArea();
        ShowChoice();
    });
    // A click and a move of the current entry by the keys both count as a click on it.
    auto clickEntry = [this](int entry) {
        choice_.ClickEntry(entry);
        ShowChoice();
    };
    // A mouse click on another row arrives twice, first as a change of the current row and then as
    // itemClicked. A click on the row that is already current arrives only as itemClicked, so both
    // connections are needed.
    connect(regions_, &QListWidget::currentRowChanged, this, clickEntry);
    connect(regions_, &QListWidget::itemClicked, this,
            [this, clickEntry](QListWidgetItem* item) { clickEntry(regions_->row(item)); });
    connect(regions_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const int entry = regions_->row(item);
        if (item->checkState() == Qt::Checked)
            choice_.CheckEntry(entry);
        else
            choice_.UncheckEntry(entry);
        ShowChoice();
    });
    ShowChoice();
}

// Brings the widgets into line with choice_ after every event. The signals of the list are blocked
// meanwhile: setCheckState and setCurrentRow would otherwise emit itemChanged and
// currentRowChanged, whose handlers feed choice_ again and call back into this method. Only the
// entry equal to CheckedEntry() gets a tick, so ticking a second name clears the first.
void TFRegion::ShowChoice()
{
    const QSignalBlocker quiet(regions_);
    for (int entry = 0; entry < regions_->count(); ++entry)
        regions_->item(entry)->setCheckState(entry == choice_.CheckedEntry() ? Qt::Checked
                                                                             : Qt::Unchecked);
    regions_->setCurrentRow(choice_.SelectedEntry());
    map_->SetHighlightedArea(choice_.HighlightedArea());
    setWindowTitle(choice_.Caption());
}

RegionRunState& KeptRegionState(const RegionWindow& window)
{
    // The first request for a base number creates a default state. References into a std::map stay
    // valid when other entries are added, so a dialog can go on using its state. The base numbers
    // must differ between windows, or two windows would share one state.
    static std::map<int, RegionRunState> kept;
    return kept[window.baseNumber];
}

RegionWindowResult ShowRegionWindow(const RegionWindow& window, Language language,
                                    int packageNumber, const QString& paketname,
                                    const QString& programDir, QWidget* parent)
{
    TFRegion dialog(window, KeptRegionState(window), language, packageNumber, paketname, programDir,
                    parent);
    // The return code of exec() is ignored because the result comes from choice_, however the
    // dialog was closed. It must be read before the dialog goes out of scope.
    dialog.exec();
    return dialog.Result();
}
