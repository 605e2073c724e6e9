/*
 * Shows the weather pictures of the data directory in a modal dialog with a tab bar, as an image,
 * a PDF or a film of fading frames. ClickTab and Activate pick a tab, OpenTabFile finds its newest
 * usable file, and the result goes either into pictureBox_ or into a PDF viewer made on demand.
 * LoadPicture leaves the image in lastLoaded_ and its size class in tallPicture_, which showing,
 * resizing and printing then share. The film runs as a chain: PlayFade starts one fade, and
 * OnFadeFinished starts the next until filmRunning_ or singleStep_ stops it. While filmRunning_ is
 * set, the dialog refuses to close.
 */
#include "viewers/pictures_window.h"

#include "printing/print_bitmap.h"
#include "widgets/captioned_button.h"
#include "widgets/help_file.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The key of the picture texts that names why a document could not be loaded.
const char* PdfErrorKey(QPdfDocument::Error error)
{
    switch (error) {
        case QPdfDocument::Error::DataNotYetAvailable:
            return "PdfNotYetAvailable";
        case QPdfDocument::Error::FileNotFound:
            return "PdfFileNotFound";
        case QPdfDocument::Error::InvalidFileFormat:
            return "PdfInvalidFormat";
        case QPdfDocument::Error::IncorrectPassword:
            return "PdfPassword";
        case QPdfDocument::Error::UnsupportedSecurityScheme:
            return "PdfSecurity";
        // None and Unknown are listed instead of a default label, so that a compiler that checks
        // switches can point out an enumerator added later. Both end at the general text below.
        case QPdfDocument::Error::None:
        case QPdfDocument::Error::Unknown:
            break;
    }
    return "PdfUnknown";
}

// Pixels per point of a PDF page rendered for printing: 150 dots to the inch.
constexpr double kPdfPrintScale = 150.0 / 72.0;

// The picture inside the picture box: fitted to the box, or at its own size where the left
// mouse button drags it about.
class PictureCanvas : public QWidget {
public:
    // The canvas keeps the scroll area itself because dragging works through its scroll bars;
    // setWidget later makes the viewport the canvas's parent, so parentWidget() would not lead to
    // the area directly.
    explicit PictureCanvas(QScrollArea* box) : QWidget(box), box_(box) {}

    // The optional point is both the mode and the position: without a value the picture is fitted
    // to the canvas, with one it is drawn unscaled with its top left corner there. The open hand
    // cursor appears just in the mode that can be dragged.
    void SetPicture(const QImage& picture, std::optional<QPoint> actualSizeAt)
    {
        picture_ = picture;
        actualSizeAt_ = actualSizeAt;
        setCursor(actualSizeAt ? Qt::OpenHandCursor : Qt::ArrowCursor);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // PictureBox starts out with a null image, which has no size to fit, so nothing is drawn
        // for it.
        if (picture_.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (actualSizeAt_)
            painter.drawImage(*actualSizeAt_, picture_);
        else
            painter.drawImage(FittedRect(picture_.size(), size()), picture_);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (!actualSizeAt_ || event->button() != Qt::LeftButton)
            return;
        // Positions are taken in global coordinates because scrolling moves the canvas under the
        // mouse; local ones would shift along with it and make the drag jump.
        pressedAt_ = event->globalPosition().toPoint();
        scrolledAt_ = {box_->horizontalScrollBar()->value(), box_->verticalScrollBar()->value()};
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!actualSizeAt_ || !(event->buttons() & Qt::LeftButton))
            return;
        // Each move is measured from the press, not from the last move, so rounding or a bar held
        // at its end adds up to no drift. Pressed at x 500 with the bar at 100 and now at 470,
        // moved is -30 and the bar goes to 130: the picture follows the hand to the left.
        const QPoint moved = event->globalPosition().toPoint() - pressedAt_;
        box_->horizontalScrollBar()->setValue(scrolledAt_.x() - moved.x());
        box_->verticalScrollBar()->setValue(scrolledAt_.y() - moved.y());
    }

private:
    QScrollArea* box_;
    QImage picture_;
    std::optional<QPoint> actualSizeAt_;
    QPoint pressedAt_;
    QPoint scrolledAt_;
};

}  // namespace

// Shows one picture, either fitted into the visible area without scrolling or at its own
// size with the margin around it to scroll over.
class PictureBox : public QScrollArea {
public:
    explicit PictureBox(QWidget* parent) : QScrollArea(parent), canvas_(new PictureCanvas(this))
    {
        setObjectName(QStringLiteral("PictureBox"));
        setFrameShape(QFrame::NoFrame);
        // The scroll area takes ownership of the canvas here, so canvas_ is not deleted by hand.
        setWidget(canvas_);
        ShowFitted(QImage());
    }

    void ShowFitted(const QImage& picture)
    {
        picture_ = picture;
        // Cleared before the scroll bar policies change, because these can resize the viewport,
        // and resizeEvent would then call Place and set the bars for actual size again.
        actualSize_ = false;
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The canvas now follows the viewport's size. The fitted rectangle is worked out anew at
        // each paint, so a resize needs no further step in this mode.
        setWidgetResizable(true);
        canvas_->SetPicture(picture, std::nullopt);
    }

    // A picture taller than the visible area is scrolled to its bottom.
    void ShowAtActualSize(const QImage& picture, bool boxTakesPictureSize)
    {
        picture_ = picture;
        actualSize_ = true;
        takesPictureSize_ = boxTakesPictureSize;
        // Otherwise the scroll area would stretch the canvas to the viewport and undo the size
        // that Place gives it.
        setWidgetResizable(false);
        // Place comes before the scroll positions, since the bars get their ranges from the canvas
        // size set there; vertical->maximum() would still belong to the previous picture.
        Place();
        horizontalScrollBar()->setValue(0);
        QScrollBar* vertical = verticalScrollBar();
        // The margin is left out of this comparison: a picture that fits by itself but not with
        // its margin starts at the top.
        vertical->setValue(picture.height() > viewport()->height() ? vertical->maximum() : 0);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QScrollArea::resizeEvent(event);
        // Just the placement is redone. The jump to the bottom belongs to ShowAtActualSize, so
        // resizing the window does not force the reader back there.
        if (actualSize_)
            Place();
    }

private:
    // The scroll bars are fixed here rather than left to appear as needed, so that the area is
    // final at once and the picture can be placed and scrolled in it.
    void Place()
    {
        // The margin counts twice in each direction, once for each side of the picture.
        const QSize withMargin = picture_.size() + QSize(2 * kPictureMargin, 2 * kPictureMargin);
        const int barWidth = verticalScrollBar()->sizeHint().width();
        const int barHeight = horizontalScrollBar()->sizeHint().height();
        const QSize room = maximumViewportSize();
        const ScrollBarsNeeded bars = ScrollBarsFor(withMargin, room, barWidth, barHeight);
        setHorizontalScrollBarPolicy(bars.horizontal ? Qt::ScrollBarAlwaysOn
                                                     : Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(bars.vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        const QSize area =
            room - QSize(bars.vertical ? barWidth : 0, bars.horizontal ? barHeight : 0);
        const ActualSizePlacement placed =
            PlaceAtActualSize(picture_.size(), area, takesPictureSize_);
        // The canvas gets its new size before the picture and its corner are handed over, because
        // both results of PlaceAtActualSize refer to the same content area.
        canvas_->resize(placed.content);
        canvas_->SetPicture(picture_, placed.topLeft);
    }

    PictureCanvas* canvas_;
    QImage picture_;
    bool actualSize_ = false;
    bool takesPictureSize_ = false;
};

TFPics::TFPics(StartedState& started, MessageSink& messages, QWidget* parent)
    : QDialog(parent),
      started_(started),
      messages_(messages),
      texts_(PictureTexts()),
      toolBar_(new QToolBar(this)),
      tabs_(new QTabBar(this)),
      content_(new QVBoxLayout),
      pictureBox_(new PictureBox(this)),
      player_(new FadePlayer(this))
{
    setObjectName(QStringLiteral("TFPics"));
    setWindowModality(Qt::ApplicationModal);
    const QString captionKey = PicturesCaptionKey(started_.state.edition);
    texts_.Caption(this, PictureTexts().Text(captionKey, Language::English),
                   PictureTexts().Text(captionKey, Language::German));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar_);
    tabs_->setObjectName(QStringLiteral("OvcBH1"));
    tabs_->setFocusPolicy(Qt::NoFocus);
    tabs_->setExpanding(true);
    // The tabs are added before currentChanged is connected below: adding the first one makes it
    // current and emits that signal, while tabSetup_ is still unfilled. The blank texts are
    // replaced in SetTabCaptions.
    for (int i = 0; i < kPictureTabCount; ++i)
        tabs_->addTab(QStringLiteral(" "));
    layout->addWidget(tabs_);
    layout->addLayout(content_, 1);
    content_->setContentsMargins(0, 0, 0, 0);
    content_->addWidget(pictureBox_);
    content_->addWidget(player_);
    // The film is shown a little inside the window, on a dark ground.
    player_->setContentsMargins(10, 10, 10, 10);
    player_->setAutoFillBackground(true);
    QPalette dark = player_->palette();
    dark.setColor(QPalette::Window, Qt::black);
    player_->setPalette(dark);
    player_->hide();
    connect(player_, &FadePlayer::FadeFinished, this, &TFPics::OnFadeFinished);

    // Wheel and mouse change the current tab; a click on the current one shows it anew.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) {
        // QTabBar emits tabBarClicked before it changes the current tab. A click on another tab is
        // therefore ignored by the second handler and served by this one, and a click on the
        // current tab the other way round, so ClickTab runs once per click.
        if (tab != currentTab_)
            ClickTab(tab);
    });
    connect(tabs_, &QTabBar::tabBarClicked, this, [this](int tab) {
        if (tab == currentTab_)
            ClickTab(tab);
    });

    // The buttons have to exist before SetFilmButtons, which looks them up by object name.
    BuildToolBar();
    SetFilmButtons(false, false, false);
    resize(started_.state.ScreenWidth, started_.state.ScreenHeight);
}

QToolButton* TFPics::AddButton(const char* name, const char* english, const char* german)
{
    return AddCaptionedButton(toolBar_, texts_, name, english, german);
}

void TFPics::BuildToolBar()
{
    toolBar_->setMovable(false);
    connect(AddButton("HilfeButton", "help", "Hilfe"), &QToolButton::clicked, this,
            [this] { ShowHelp(this, started_, HelpTopic::Pictures); });
    connect(AddButton("DruckButton", "print", "Drucken"), &QToolButton::clicked, this,
            &TFPics::Print);
    connect(AddButton("ZurueckButton", "return", "zurück"), &QToolButton::clicked, this, [this] {
        // The film is stopped first because accept() ends in done(), which returns without closing
        // while filmRunning_ is set.
        StopFilm();
        accept();
    });
    toolBar_->addSeparator();
    connect(AddButton("AnimationButton", "animation", "Animation"), &QToolButton::clicked, this,
            &TFPics::StartFilm);
    connect(AddButton("StopButton", "stop", "Stop"), &QToolButton::clicked, this, [this] {
        // StopFilm leaves the buttons alone, so that each caller can set the combination that fits
        // its own case.
        StopFilm();
        SetFilmButtons(true, false, true);
    });
    connect(AddButton("EinzelbildButton", "single image", "Einzelbild"), &QToolButton::clicked,
            this, &TFPics::SingleImage);
    toolBar_->addSeparator();
    connect(AddButton("GroesseButton", "changes size", "ändert Größe"), &QToolButton::clicked, this,
            &TFPics::ToggleActualSize);
    Button(QStringLiteral("GroesseButton"))->setEnabled(false);
}

QToolButton* TFPics::Button(const QString& objectName) const
{
    // Callers use the result without a check, so the name has to be one of those given to
    // AddButton in BuildToolBar; an unknown name yields null.
    return toolBar_->findChild<QToolButton*>(objectName);
}

// Returned as the base class, since the header merely declares PictureBox and its users could not
// convert the pointer themselves.
QScrollArea* TFPics::PictureArea() const
{
    return pictureBox_;
}

QString TFPics::DataPath(const QString& name) const
{
    return QDir(started_.settings.DataDir).filePath(name);
}

void TFPics::Open(bool analysisEntry)
{
    // The window is shown and filled before exec() starts the event loop that waits for its
    // closing.
    Show(analysisEntry);
    exec();
}

void TFPics::Show(bool analysisEntry)
{
    analysisEntry_ = analysisEntry;
    show();
    // The picture is placed by the size of its area, so the layout comes first.
    layout()->activate();
    Activate();
}

void TFPics::Activate()
{
    if (returningFromPrint_)
        return;
    SetTabCaptions();
    // The film is stopped and its player hidden before a tab is opened, so that no fade goes on
    // behind the picture.
    StopFilm();
    player_->hide();

    const int tab = analysisEntry_ ? 0 : 1;
    SelectTab(tab);
    const std::optional<PictureKind> kind = OpenTabFile(tab);
    // A PDF is already on screen when OpenTabFile returns, whereas an image has just been loaded
    // and still has to be shown here.
    if (kind && *kind != PictureKind::Pdf) {
        // Opening at actual size is reserved for the analysis entry; the forecast entry starts
        // with its chart fitted.
        const bool actual =
            analysisEntry_ && (started_.state.edition == Edition::VELIRA || tallPicture_);
        ShowLoadedPicture(actual);
    } else if (!kind && analysisEntry_) {
        WarnMissing(QStringLiteral("STR1"));
    }
    EnablePrinting(kind);
    Button(QStringLiteral("GroesseButton"))->setEnabled(tallPicture_);
    actualSize_ = true;
}

void TFPics::EnablePrinting(std::optional<PictureKind> shown)
{
    // OpenTabFile reports a PDF as opened even when loading it failed, so the document itself is
    // asked whether it has pages to print.
    const bool documentReady = pdfDocument_ != nullptr &&
                               pdfDocument_->status() == QPdfDocument::Status::Ready &&
                               pdfDocument_->pageCount() > 0;
    Button(QStringLiteral("DruckButton"))
        ->setEnabled(shown && (*shown != PictureKind::Pdf || documentReady));
}

void TFPics::SetTabCaptions()
{
    tabSetup_ = PictureTabsFor(started_.state.edition, started_.settings.DataDir);
    for (int i = 0; i < kPictureTabCount; ++i) {
        const PictureTab& tab = tabSetup_[i];
        tabs_->setTabEnabled(i, tab.shown);
        if (!tab.shown) {
            // The tab stays in the bar as a disabled blank, which keeps the tab index equal to the
            // index in tabSetup_.
            tabs_->setTabText(i, QStringLiteral(" "));
        } else if (tab.captionKey.isEmpty()) {
            tabs_->setTabText(i, tab.caption);
        } else {
            // A caption with a key is handed over as a setter with its text in both languages. The
            // index is captured by value because the loop variable is gone when the setter is
            // called after the loop.
            texts_.Text([this, i](const QString& text) { tabs_->setTabText(i, text); },
                        PictureTexts().Text(tab.captionKey, Language::English),
                        PictureTexts().Text(tab.captionKey, Language::German));
        }
    }
}

void TFPics::SelectTab(int tab)
{
    // currentTab_ is set and the signals are blocked before the bar changes; otherwise
    // currentChanged would lead back into ClickTab and open the tab a second time.
    currentTab_ = tab;
    const QSignalBlocker quiet(tabs_);
    tabs_->setCurrentIndex(tab);
}

void TFPics::ClickTab(int tab)
{
    // The wheel or the mouse may already have moved the bar, so a refused tab needs SelectTab to
    // put the old one back. The range check comes first because it guards the array access after
    // it.
    if (tab < 0 || tab >= kPictureTabCount || !tabSetup_[tab].shown) {
        SelectTab(currentTab_);  // a blank tab does nothing
        return;
    }
    SelectTab(tab);

    SetFilmButtons(false, false, false);
    StopFilm();
    player_->hide();
    pictureBox_->show();
    DestroyPdfViewer();
    // LoadPicture sets this just on success, so without the reset a PDF or a missing file would
    // keep the value of the tab before and leave the size button enabled.
    tallPicture_ = false;

    const Edition edition = started_.state.edition;
    // In the other editions this tab goes through the file search below like a document or picture
    // tab, and finding nothing there raises no warning.
    if (tab == kFilmTab && edition == Edition::MAREVA) {
        StartFilm();
        Button(QStringLiteral("GroesseButton"))->setEnabled(false);
        return;
    }
    const std::optional<PictureKind> kind = OpenTabFile(tab);
    const bool picture = kind && *kind != PictureKind::Pdf;
    switch (tab) {
        case 0:
            if (picture)
                ShowLoadedPicture(tallPicture_ && actualSize_);
            break;
        case 4:
            if (!kind) {
                // The box was made visible above and still holds the earlier picture, which would
                // pass for the missing chart.
                pictureBox_->hide();
            } else if (picture) {
                // Ice charts are large: they may always be shown at their own size.
                if (*kind != PictureKind::Jpeg)
                    tallPicture_ = true;
                // tallPicture_ has to be final by now, because ShowLoadedPicture passes it on when
                // it decides whether the box takes the picture's size.
                ShowLoadedPicture(actualSize_);
            }
            break;
        default:
            if (picture)
                ShowLoadedPicture(false);
    }
    if (!kind && tab != kFilmTab)
        WarnMissing(tabSetup_[tab].captionKey);
    EnablePrinting(kind);
    Button(QStringLiteral("GroesseButton"))->setEnabled(tallPicture_);
}

// Tries the tab's files from the newest on and stops at the first usable one. If the newest of
// three images cannot be read and the second can, the second is shown and the warning names both.
// If none is usable the result is empty, and the skipped names are not reported here.
std::optional<PictureKind> TFPics::OpenTabFile(int tab)
{
    // A newer picture that cannot be read must not hide a good older one of the same tab.
    QStringList skipped;
    std::optional<PictureKind> opened;
    for (const QString& name :
         TabFilesNewestFirst(started_.settings.DataDir, tabSetup_[tab].masks)) {
        const PictureKind kind = KindOfPicture(name);
        if (kind == PictureKind::Pdf) {
            // A PDF ends the search without a test; ShowPdf reports a failed load itself, and no
            // older file is tried.
            ShowPdf(DataPath(name));
            opened = kind;
        } else if (kind != PictureKind::None && LoadPicture(DataPath(name))) {
            opened = kind;
        } else {
            skipped << name;
            continue;
        }
        if (!skipped.isEmpty() && !started_.state.StartedWithArgument)
            messages_.Warning(texts_(QStringLiteral("Unreadable")) +
                              skipped.join(QStringLiteral(", ")) + u'\n' +
                              texts_(QStringLiteral("ShownInstead")) + name);
        break;
    }
    return opened;
}

bool TFPics::LoadPicture(const QString& path)
{
    const QImage picture(path);
    // A failed read leaves lastLoaded_ and tallPicture_ untouched, so OpenTabFile can go on with
    // an older file.
    if (picture.isNull())
        return false;
    lastLoaded_ = picture;
    // The measure is the screen height of the started state, not the present viewport: with 768, a
    // picture 769 high is tall and one 768 high is not.
    tallPicture_ = picture.height() > started_.state.ScreenHeight;
    return true;
}

void TFPics::ShowLoadedPicture(bool atActualSize)
{
    if (atActualSize)
        pictureBox_->ShowAtActualSize(
            lastLoaded_, PictureBoxTakesPictureSize(started_.state.edition, tallPicture_));
    else
        pictureBox_->ShowFitted(lastLoaded_);
    pictureBox_->show();
}

void TFPics::ToggleActualSize()
{
    actualSize_ = !actualSize_;
    // The picture comes from lastLoaded_, so switching the size does not read the file again.
    ShowLoadedPicture(actualSize_);
}

void TFPics::ShowPdf(const QString& path)
{
    // Viewer and document are created together here and deleted together in DestroyPdfViewer, so a
    // viewer that is not null implies a document. PictureToPrint relies on this.
    if (pdfViewer_ == nullptr) {
        pdfViewer_ = new QPdfView(this);
        pdfViewer_->setObjectName(QStringLiteral("PDF1"));
        // Not the viewer's child: a document destroyed inside the viewer's destructor still
        // signals to the half-destroyed viewer.
        pdfDocument_ = new QPdfDocument(this);
        pdfViewer_->setDocument(pdfDocument_);
        pdfViewer_->setPageMode(QPdfView::PageMode::MultiPage);
        pdfViewer_->setZoomMode(QPdfView::ZoomMode::FitInView);
        pdfViewer_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pdfViewer_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        content_->addWidget(pdfViewer_);
    }
    pictureBox_->hide();
    pdfViewer_->show();
    const QPdfDocument::Error error = pdfDocument_->load(path);
    if (error != QPdfDocument::Error::None)
        messages_.Warning(texts_(QStringLiteral("PdfError"))
                              .arg(texts_(QString::fromLatin1(PdfErrorKey(error)))));
}

void TFPics::DestroyPdfViewer()
{
    // The viewer goes first because it still refers to the document. Deleting null does nothing,
    // so the method may be called with no PDF open, and the cleared pointers let ShowPdf build a
    // new pair.
    delete pdfViewer_;
    pdfViewer_ = nullptr;
    delete pdfDocument_;
    pdfDocument_ = nullptr;
}

QImage TFPics::PictureToPrint() const
{
    if (pdfViewer_ != nullptr) {
        if (pdfDocument_->status() != QPdfDocument::Status::Ready || pdfDocument_->pageCount() == 0)
            return {};
        const int page = pdfViewer_->pageNavigator()->currentPage();
        // Page sizes are in points, 72 to the inch. An A4 page of 595 by 842 points becomes 1240
        // by 1754 pixels.
        const QSize size = (pdfDocument_->pagePointSize(page) * kPdfPrintScale).toSize();
        const QImage rendered = pdfDocument_->render(page, size);
        // Pages are rendered on a transparent ground; paper is white.
        QImage onPaper(rendered.size(), QImage::Format_RGB32);
        onPaper.fill(Qt::white);
        // The painter is a temporary that ends with this statement, so it no longer holds the
        // image when that is returned.
        QPainter(&onPaper).drawImage(0, 0, rendered);
        return onPaper;
    }
    // lastLoaded_ survives while the film or an empty tab is on screen, so it counts as printable
    // just while the picture box is the one shown.
    if (player_->isVisible() || pictureBox_->isHidden())
        return {};
    return lastLoaded_;
}

void TFPics::Print()
{
    const QImage picture = PictureToPrint();
    if (picture.isNull())
        return;
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    returningFromPrint_ = true;
    // Input is blocked while printing. Buttons that were disabled one by one stay disabled when
    // the window is enabled again.
    setEnabled(false);
    PrintBitmap(picture, QString(), this, messages_, &printer);
    setEnabled(true);
    QApplication::restoreOverrideCursor();
}

void TFPics::StartFilm()
{
    pictureBox_->hide();
    DestroyPdfViewer();
    player_->show();
    SetFilmButtons(false, true, true);
    Button(QStringLiteral("DruckButton"))->setEnabled(false);
    filmRunning_ = true;
    singleStep_ = false;

    filmFrames_ = FilmFramesIn(started_.settings.DataDir);
    if (filmFrames_.isEmpty()) {
        // Clears filmRunning_, which was set above; otherwise done() would refuse to close a
        // window that plays nothing.
        StopFilm();
        SetFilmButtons(true, false, false);
        messages_.Warning(texts_(QStringLiteral("STR6")) + texts_(QStringLiteral("STR7")));
        return;
    }
    // The index counts from 1, and PlayFade subtracts 1 for the list.
    filmIndex_ = 1;
    PlayFade();
}

void TFPics::StopFilm()
{
    // Cleared before the abort, so that a FadeFinished arriving from here on does not start the
    // next fade.
    filmRunning_ = false;
    player_->Abort();
}

void TFPics::SingleImage()
{
    if (filmFrames_.isEmpty())
        return;
    singleStep_ = true;
    SetFilmButtons(true, true, true);
    // A fade stopped half way has not yet shown the picture it led to: that one comes first.
    const bool fadeCompleted = player_->Frame() >= FadePlayer::kFrameCount;
    // The frame count was read before this call, so it describes the fade that was on screen. With
    // filmIndex_ 3, a finished fade from 3 to 4 moves on to 4 and plays 4 to 5; a broken one plays
    // 3 to 4 again.
    player_->Abort();
    if (fadeCompleted)
        filmIndex_ = NextFilmIndex(filmIndex_);
    PlayFade();
}

int TFPics::NextFilmIndex(int index) const
{
    // Fewer than ten pictures: the film goes round over those there are.
    return index % int(filmFrames_.size()) + 1;
}

void TFPics::PlayFade()
{
    const QImage from(DataPath(filmFrames_[filmIndex_ - 1]));
    const QImage to(DataPath(filmFrames_[NextFilmIndex(filmIndex_) - 1]));
    player_->SetPictures(from, to);
    player_->Play();
}

void TFPics::OnFadeFinished()
{
    // In single steps filmRunning_ may still be set, so singleStep_ is what holds the film after
    // one fade.
    if (!filmRunning_ || singleStep_)
        return;
    filmIndex_ = NextFilmIndex(filmIndex_);
    PlayFade();
}

void TFPics::SetFilmButtons(bool animation, bool stop, bool singleImage)
{
    Button(QStringLiteral("AnimationButton"))->setEnabled(animation);
    Button(QStringLiteral("StopButton"))->setEnabled(stop);
    Button(QStringLiteral("EinzelbildButton"))->setEnabled(singleImage);
}

void TFPics::WarnMissing(const QString& key)
{
    if (!started_.state.StartedWithArgument)
        messages_.Warning(texts_(key) + texts_(QStringLiteral("STR7")));
}

// QDialog brings accept, reject and the window's close button here, so this one check covers the
// ways of closing.
void TFPics::done(int result)
{
    if (filmRunning_)
        return;  // the film is stopped first
    // A single-step fade can still be playing after the film was stopped, when filmRunning_ is
    // already false.
    player_->Abort();
    SetFilmButtons(false, false, false);
    DestroyPdfViewer();
    lastLoaded_ = QImage();
    QDialog::done(result);
}
