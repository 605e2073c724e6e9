/*
 * Builds the data-access window and keeps what it shows in step with one shared selection. Clicks
 * on packages, the direction star or the hemisphere menu change that selection first, then rebuild
 * the package file name from it, and then redraw captions, memo, label colours and status panels.
 * Each showing derives the selection anew from the edition and settings, so the window can be
 * reused. Region picking and transfer go through replaceable functions, whose defaults open real
 * modal windows. Settings and forecast extent are held by reference and changed in place, so other
 * holders of the started state see the changes.
 */
#include "transfer/data_access_window.h"

#include "settings_dialog/settings_dialog.h"
#include "transfer/direction_star.h"
#include "transfer/download_texts.h"
#include "transfer/package_names.h"
#include "transfer/proxy_log.h"
#include "transfer/transfer_window.h"
#include "viewers/region_window.h"
#include "widgets/help_file.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString MarkStyle(LabelMark mark)
{
    switch (mark) {
        case LabelMark::Red:
            return QStringLiteral("color: #ff0000;");
        case LabelMark::Navy:
            return QStringLiteral("color: #000080;");
        case LabelMark::Grey:
            // Grey shares the return below, so a value outside the enumeration would also get a
            // style.
            break;
    }
    return QStringLiteral("color: #808080;");
}

}  // namespace

TFmailer::TFmailer(StartedState& started, MessageSink& messages, TFEinstel* settingsDialog,
                   Dialer* dialer, QWidget* parent)
    : QDialog(parent),
      started_(started),
      messages_(messages),
      settingsDialog_(settingsDialog),
      dialer_(dialer),
      texts_(DataAccessTexts())
{
    setObjectName(QStringLiteral("TFmailer"));
    // The defaults are set first and can be replaced through the setters. They read the settings
    // through the reference at the time of the call, so a later change of language or directory
    // takes effect.
    pickRegion_ = [this](const RegionWindow& window, int number, const QString& name) {
        return ShowRegionWindow(window, CurrentLanguage(), number, name,
                                started_.settings.ProgramDir, this);
    };
    runTransfer_ = [this](const TransferRequest& request) { return RunTransfer(request); };

    auto* layout = new QVBoxLayout(this);
    auto* choices = new QHBoxLayout;
    choices->addWidget(BuildPackageBox(), 3);
    choices->addWidget(BuildAreaBox(), 2);
    layout->addLayout(choices);

    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setReadOnly(true);
    memo_->setMaximumHeight(64);
    layout->addWidget(memo_);

    auto* boxes = new QHBoxLayout;
    unpackOnly_ = new QCheckBox(this);
    unpackOnly_->setObjectName(QStringLiteral("CheckBox1"));
    restoreBackup_ = new QCheckBox(this);
    restoreBackup_->setObjectName(QStringLiteral("CheckBox2"));
    boxes->addWidget(unpackOnly_);
    boxes->addWidget(restoreBackup_);
    boxes->addStretch();
    layout->addLayout(boxes);

    gaugeLabel_ = new QLabel(this);
    gaugeLabel_->setObjectName(QStringLiteral("Label3"));
    gauge_ = new QProgressBar(this);
    gauge_->setObjectName(QStringLiteral("Gauge1"));
    // The progress callbacks deliver percentages, which are set on the bar unscaled.
    gauge_->setRange(0, 100);
    layout->addWidget(gaugeLabel_);
    layout->addWidget(gauge_);
    // Must follow the creation of both the label and the bar, since it uses them without a null
    // test.
    HideGauge();

    auto* buttons = new QHBoxLayout;
    auto addButton = [&](const char* name, const char* key) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(name));
        texts_.KeyedCaption(button, QString::fromLatin1(key));
        buttons->addWidget(button);
        return button;
    };
    start_ = addButton("StartBtn", "StartBtn");
    QPushButton* cancel = addButton("Abbruchbtn", "Abbruchbtn");
    QPushButton* close = addButton("Closebtn", "Closebtn");
    QPushButton* info = addButton("InfotBtn", "InfotBtn");
    QPushButton* help = addButton("HelpBtn", "HelpBtn");
    QPushButton* config = addButton("KonfBtn", "KonfBtn");
    // OpenSettings() uses the dialog without testing it; the disabled button is what keeps a null
    // pointer from getting there.
    config->setEnabled(settingsDialog_ != nullptr);
    start_->setDefault(true);
    layout->addLayout(buttons);

    status_ = new QStatusBar(this);
    status_->setObjectName(QStringLiteral("StatusBar1"));
    status_->setSizeGripEnabled(false);
    areaPanel_ = new QLabel(status_);
    devicePanel_ = new QLabel(status_);
    connectionPanel_ = new QLabel(status_);
    status_->addWidget(areaPanel_, 2);
    status_->addWidget(devicePanel_, 2);
    status_->addWidget(connectionPanel_, 1);
    layout->addWidget(status_);

    texts_.KeyedCaption(unpackOnly_, QStringLiteral("CheckBox1"));
    texts_.KeyedCaption(restoreBackup_, QStringLiteral("CheckBox2"));

    connect(start_, &QPushButton::clicked, this, &TFmailer::Start);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(info, &QPushButton::clicked, this, &TFmailer::ShowOperatorInfo);
    connect(help, &QPushButton::clicked, this,
            [this] { ShowHelp(this, started_, HelpTopic::NewData); });
    connect(config, &QPushButton::clicked, this, &TFmailer::OpenSettings);

    // Comes after the controls have been registered with their keys, because the captions are
    // filled in here. Until then the buttons and check boxes were created without text.
    texts_.Apply(LanguageOf(started_.settings.Language));
    setWindowTitle(texts_(QStringLiteral("Caption")));
}

// Creates one radio button for each package the edition offers, with the package's tag as its
// group id and map key. Captions and the checked state are left to ShowPackage().
QWidget* TFmailer::BuildPackageBox()
{
    const Edition edition = started_.state.edition;
    auto* box = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    auto* group = new QButtonGroup(box);
    const std::vector<int> offered = PackagesOffered(edition);
    // Three buttons stand one below the other; more fill two columns.
    const int rows = offered.size() <= 3 ? int(offered.size()) : int(offered.size() + 1) / 2;
    // Buttons fill the grid column by column. With seven packages there are (7 + 1) / 2 = 4 rows,
    // so index 5 lands in row 5 % 4 = 1, column 5 / 4 = 1. With no packages rows is 0, but the
    // loop that divides by it does not run.
    int index = 0;
    for (int tag : offered) {
        auto* button = new QRadioButton(box);
        static const char* const kNames[] = {"RBMain", "RBHaupt", "RBSmall", "RBVhs",
                                             "RBMap",  "RBSatFi", "RBUpdate"};
        // Tags count from 1 and must not exceed the length of the table: tag 3 takes kNames[2],
        // "RBSmall". A new package needs a name here as well.
        button->setObjectName(QString::fromLatin1(kNames[tag - 1]));
        group->addButton(button, tag);
        grid->addWidget(button, index % rows, index / rows);
        packageButtons_[tag] = button;
        ++index;
        // clicked comes from the user and not from setChecked(), so ShowPackage() can set the
        // buttons without calling PackageClicked() again.
        connect(button, &QRadioButton::clicked, this, [this, tag] { PackageClicked(tag); });
    }
    // Elsewhere the menu pointer stays null, and eventFilter() relies on that to leave the charts
    // button alone.
    if (QRadioButton* charts = PackageButton(kCharts); charts && edition == Edition::VELIRA) {
        hemisphereMenu_ = new QMenu(this);
        hemisphereMenu_->setObjectName(QStringLiteral("PopSelectKarten"));
        QAction* northern = hemisphereMenu_->addAction(QString());
        QAction* southern = hemisphereMenu_->addAction(QString());
        texts_.KeyedCaption(northern, QStringLiteral("N3Tage1"));
        texts_.KeyedCaption(southern, QStringLiteral("N4Tage1"));
        connect(northern, &QAction::triggered, this, [this] { ChooseChartsHemisphere(false); });
        connect(southern, &QAction::triggered, this, [this] { ChooseChartsHemisphere(true); });
        // The clicked signal carries no mouse position, which the menu needs, so the release
        // itself is watched.
        charts->installEventFilter(this);
    }
    return box;
}

// Lays the star in the middle of a three by three grid with a label on each side. All labels exist
// in every edition, so MarkLabels() can colour them without null tests.
QWidget* TFmailer::BuildAreaBox()
{
    const Edition edition = started_.state.edition;
    auto* box = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    auto label = [&](const char* key, Qt::Alignment alignment) {
        auto* l = new QLabel(box);
        l->setObjectName(QString::fromLatin1(key));
        l->setAlignment(alignment);
        texts_.KeyedCaption(l, QString::fromLatin1(key));
        return l;
    };
    north_ = label("LBNord", Qt::AlignCenter);
    south_ = label("LbSued", Qt::AlignCenter);
    west_ = label("LbWest", Qt::AlignRight | Qt::AlignVCenter);
    east_ = label("LbOst", Qt::AlignLeft | Qt::AlignVCenter);
    star_ = new DirectionStar(box);
    star_->setObjectName(QStringLiteral("OvcSpinner"));
    star_->setEnabled(StarEnabled(edition));
    grid->addWidget(north_, 0, 1);
    grid->addWidget(west_, 1, 0);
    grid->addWidget(star_, 1, 1, Qt::AlignCenter);
    grid->addWidget(east_, 1, 2);
    grid->addWidget(south_, 2, 1);
    connect(star_, &DirectionStar::Clicked, this, &TFmailer::ClickStar);
    // Without the filter installed here a double-click on west or east never reaches ClickStar(),
    // so other editions have the star alone.
    if (IsRegionEdition(edition)) {
        // The regions are chosen on the maps that a double-click on west or east opens.
        const QString hint = QStringLiteral("RegionHint");
        for (QLabel* part : {west_, east_}) {
            texts_.Hint(part, texts_.Keyed().Text(hint, Language::English),
                        texts_.Keyed().Text(hint, Language::German));
            part->installEventFilter(this);
        }
    }
    if (edition == Edition::LITORA) {
        north_->setEnabled(false);
        south_->setEnabled(false);
    }
    return box;
}

QRadioButton* TFmailer::PackageButton(int tag) const
{
    // A lookup with [] would insert a null button for an unknown tag, and ShowPackage() would then
    // dereference it.
    const auto found = packageButtons_.find(tag);
    return found == packageButtons_.end() ? nullptr : found->second;
}

// Turns a double-click on west or east into the matching star click and consumes it. The release
// on the charts button is passed on after the menu is scheduled, because the button still has to
// complete its own click.
bool TFmailer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && (watched == west_ || watched == east_)) {
        ClickStar(watched == west_ ? StarPart::Left : StarPart::Right);
        return true;
    }
    // VELIRA: releasing the mouse on the checked charts button asks for the hemisphere.
    QRadioButton* charts = PackageButton(kCharts);
    // The filter sees the release before the button does. A first click finds the button still
    // unchecked and merely selects it; a further click opens the menu.
    if (event->type() == QEvent::MouseButtonRelease && watched == charts && hemisphereMenu_ &&
        charts->isChecked()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The event no longer exists when the timer fires, so its position is copied now. The
        // delay lets the button finish handling the release before the menu takes the mouse.
        QTimer::singleShot(0, this, [this, at = mouse->globalPosition().toPoint()] {
            hemisphereMenu_->popup(at);
        });
    }
    return QDialog::eventFilter(watched, event);
}

// The selection is set up here and not in the constructor because one window object serves many
// showings.
void TFmailer::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Activate();
}

void TFmailer::Activate()
{
    const Language language = CurrentLanguage();
    // The selection comes first: the file name and everything displayed below are derived from it.
    selection_ = SelectionOnActivation(started_.state.edition, started_.settings, language);
    packageFileName_ = BuildPackageName(selection_, language);
    endForUpdate_ = false;
    // No button has tag 0, so this makes ShowPackage() write the memo anew even if the same
    // package is chosen as last time.
    memoPackage_ = 0;
    ShowPackage();
    // VELIRA greets with the text of the region packages; its whole-package button's own text
    // comes with a click on it.
    if (selection_.edition == Edition::VELIRA)
        memo_->setPlainText(texts_(QStringLiteral("STR49")));
    MarkLabels();
    ShowSelection();
    // The zero timer puts the message off until control is back in the event loop, so a modal box
    // does not open in the middle of the show event.
    if (IsRegionEdition(selection_.edition) && selection_.Paketname.isEmpty())
        QTimer::singleShot(0, this, [this] { messages_.Information(texts_("STR42")); });
}

void TFmailer::PackageClicked(int tag)
{
    ChoosePackage(selection_, tag, CurrentLanguage());
    packageFileName_ = BuildPackageName(selection_, CurrentLanguage());
    memoPackage_ = 0;  // a click shows the package's text even when it was chosen already
    ShowPackage();
    MarkLabels();
    ShowSelection();
}

// Brings buttons and memo in line with the selection without changing it. Captions are set each
// time because the charts caption depends on the hemisphere and all of them on the language.
void TFmailer::ShowPackage()
{
    const Language language = CurrentLanguage();
    for (const auto& [tag, button] : packageButtons_) {
        button->setText(
            PackageCaption(tag, selection_.edition, language, selection_.southernCharts));
        button->setChecked(tag == selection_.checkedPackage);
    }
    // The memo follows the package chosen; a star click that leaves it unchanged keeps it.
    if (selection_.checkedPackage != memoPackage_) {
        memo_->setPlainText(ContentText(selection_.checkedPackage, selection_.edition, language));
        memoPackage_ = selection_.checkedPackage;
    }
    // Puts the keyboard on Start after each choice, so the next key press can begin the fetch.
    start_->setFocus();
}

// Takes one click on the star from the question to the redrawn window. The question comes before
// any change, so cancelling it leaves selection and forecast extent as they were.
void TFmailer::ClickStar(StarPart part)
{
    const Language language = CurrentLanguage();
    if (const std::optional<QString> question = StarQuestionKey(selection_.edition, part))
        if (!messages_.WarningOrCancel(texts_(*question)))
            return;
    // A reference into the shared state: the two latitudes are adjusted in place.
    GeoExtent& extent = started_.state.ForecastExtent;
    AdjustForecastExtent(part, extent.latMin, extent.latMax);
    // The leading :: is needed, since the plain name would find this member function instead of
    // the free one that changes the selection.
    const StarEffect effect = ::ClickStar(selection_, part);
    if (effect.regionWindow) {
        const int number = OpenRegionWindow(selection_);
        const RegionWindowResult pick =
            pickRegion_(*effect.regionWindow, number, selection_.Paketname);
        // The chart area is dropped just when the closing of the region window reports true;
        // otherwise the bounds the user had remain.
        if (RegionWindowClosed(selection_, pick.PackageNumber, pick.Paketname, language))
            ForgetChartArea();
    }
    // Runs after the region window so that it works on the region picked there. The file name has
    // to wait for it too, being built from the finished selection.
    FinishStarClick(selection_, language);
    packageFileName_ = BuildPackageName(selection_, language);
    if (effect.eastWestChanged)
        ForgetChartArea();
    ShowPackage();
    MarkLabels();
    ShowSelection();
}

void TFmailer::ForgetChartArea()
{
    // An area of zero height is no area: the chart computes its bounds anew when it opens.
    started_.settings.Nord = 0.0;
    started_.settings.Sued = 0.0;
}

// Neither region nor east-west part changes here, so the labels need no new marks. The checked
// package stays the same too, and with it the memo.
void TFmailer::ChooseChartsHemisphere(bool south)
{
    selection_.southernCharts = south;
    packageFileName_ = BuildPackageName(selection_, CurrentLanguage());
    ShowPackage();
    ShowSelection();
}

void TFmailer::MarkLabels()
{
    // LITORA passes an empty region letter, so north and south are marked without regard to the
    // region; their labels are disabled in that edition as well.
    const LabelMarks northSouth = NorthSouthMarks(
        selection_.edition == Edition::LITORA ? QString() : selection_.RegionLetter);
    north_->setStyleSheet(MarkStyle(northSouth.first));
    south_->setStyleSheet(MarkStyle(northSouth.second));
    const LabelMarks westEast = WestEastMarks(selection_.edition, selection_.EastWestPart);
    west_->setStyleSheet(MarkStyle(westEast.first));
    east_->setStyleSheet(MarkStyle(westEast.second));
}

// Refreshes the status panels and the window title. Since the title comes from the selection, it
// replaces the general caption set in the constructor.
void TFmailer::ShowSelection()
{
    const Language language = CurrentLanguage();
    const Settings& settings = started_.settings;
    areaPanel_->setText(AreaText(selection_, language));
    devicePanel_->setText(DeviceText(settings.Device, settings.FtpAutomatisch, language));
    connectionPanel_->setText(ConnectionKindText(settings.Devicenr, language));
    setWindowTitle(WindowCaption(selection_, language));
}

// Whatever way the dialog was left, the window is refreshed, since the settings are shared and may
// have changed. Area and package chosen here are kept.
void TFmailer::OpenSettings()
{
    settingsDialog_->exec();
    texts_.Apply(LanguageOf(started_.settings.Language));
    // The selection holds its own copy of the login name, so it must be updated before the file
    // name is rebuilt.
    selection_.LoginName = started_.settings.LoginName;
    packageFileName_ = BuildPackageName(selection_, CurrentLanguage());
    memoPackage_ = 0;  // in the language now chosen
    ShowPackage();
    ShowSelection();
}

void TFmailer::ShowGauge(const QString& label)
{
    gaugeLabel_->setText(label);
    // Reset while the bar may still be hidden, so the end value of an earlier run does not show
    // up.
    gauge_->setValue(0);
    gaugeLabel_->show();
    gauge_->show();
}

void TFmailer::HideGauge()
{
    gaugeLabel_->hide();
    gauge_->hide();
}

// The default transfer runner. The transfer window lives for this one call, so each fetch starts
// with a fresh one; the log file must be set before exec(), which does not return until the window
// closes.
bool TFmailer::RunTransfer(const TransferRequest& request)
{
    TIFtpDfue transfer(started_.settings, started_.state.edition, request, messages_, dialer_,
                       this);
    // Packed into its cabinet when this window closes.
    if (started_.state.ProxyLogOn)
        transfer.Session().SetProxyLogFile(
            QDir(started_.settings.ProgramDir).filePath(QString::fromLatin1(kProxyLogName)));
    // 1 is the value of QDialog::Accepted; any other result, such as cancelling, counts as not
    // transferred, and Start() then skips the unpacking.
    return transfer.exec() == 1;
}
