/*
 * Drives the window of charts, satellite pictures and film with files on disk and simulated
 * clicks, and judges it by the pixels it shows, its buttons and the recorded warnings. A test
 * starts an edition, writes files into its data directory and then opens the window, because the
 * paths come from the started state and opening already loads a picture. Plain colours stand for
 * the files, so the colour at the centre tells which one was picked. Tabs go by number: 0
 * analysis, 1 to 3 forecast days, 4 ice chart, 5 satellite image, kFilmTab film or document.
 */
#include "viewers/pictures_window.h"
#include "app/main_menu_window.h"
#include "data/sea_mask.h"
#include "demo_pictures.h"
#include "support/qt_printers.h"
#include "support/recording_messages.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPdfWriter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Any two of these differ by at least 180 in two channels, far beyond the tolerance of 40 in Near,
// so one cannot pass for another.
const QColor kRed(220, 0, 0);
const QColor kGreen(0, 180, 0);
const QColor kBlue(0, 0, 220);

// Within the rounding of JPEG and of scaling.
bool Near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 40 && std::abs(a.green() - b.green()) <= 40 &&
           std::abs(a.blue() - b.blue()) <= 40;
}

std::string Describe(const QColor& c)
{
    return c.name().toStdString();
}

QImage Solid(QSize size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A chart 2000 pixels high and wider than the window: red with a green strip of 100 rows at
// its bottom.
QImage TallChart()
{
    QImage image = Solid({1200, 2000}, kRed);
    // The painter is a temporary and ends with this statement, so the image is finished before it
    // is returned. The strip covers rows 1900 to 1999.
    QPainter(&image).fillRect(0, 1900, 1200, 100, kGreen);
    return image;
}

QImage Seen(QWidget* widget)
{
    return widget->grab().toImage();
}

QColor CentreOf(QWidget* widget)
{
    const QImage seen = Seen(widget);
    return seen.pixelColor(seen.width() / 2, seen.height() / 2);
}

class PicturesWindowTest : public ::testing::Test {
protected:
    // The language is shared by the whole program and outlasts a test, so each one begins by
    // putting it back to English.
    void SetUp() override { WindowTexts::SelectEverywhere(Language::English); }

    // Has to run before a file is saved, because Data builds its paths from the settings filled
    // here.
    void Start(Edition edition, bool displayMode = false)
    {
        InitGlobalState(started, edition, {dir.filePath(EditionName(edition)), displayMode},
                        nullptr);
        started.settings.Language = "44";
    }

    QString Data(const QString& name) const
    {
        return QDir(started.settings.DataDir).filePath(name);
    }

    void Save(const QImage& image, const QString& name)
    {
        // The format follows from the ending of the name. An ASSERT in a helper leaves only the
        // helper; the test that called it goes on.
        ASSERT_TRUE(image.save(Data(name))) << name.toStdString();
    }

    // The ending need not match the content, which is how broken files are made. Writing to an
    // existing name replaces the old content, since WriteOnly truncates.
    void WriteBytes(const QString& name, const QByteArray& bytes)
    {
        QFile file(Data(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The file comes an hour later than the others of the test.
    void MakeNewer(const QString& name)
    {
        // setFileTime needs an open file, and ReadWrite keeps the content that WriteOnly would
        // empty. Files saved one right after the other may carry nearly the same time, so the hour
        // makes their order certain.
        QFile file(Data(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(3600),
                                     QFileDevice::FileModificationTime));
    }

    // A one-page chart document in one colour.
    void WritePdf(const QString& name, const QColor& colour)
    {
        // The painter is declared after the writer and so destroyed first, which ends the page
        // while the writer still exists. The file is complete when the function returns.
        QPdfWriter writer(Data(name));
        QPainter painter(&writer);
        painter.fillRect(painter.viewport(), colour);
    }

    // Assigning the new window destroys the one before, so a reference from an earlier call is
    // dead afterwards. The wait for exposure lets the window come up before a test clicks or grabs
    // it. Passing true opens the analysis, false the first forecast day.
    TFPics& Open(bool analysisEntry)
    {
        window = std::make_unique<TFPics>(started, messages);
        window->Show(analysisEntry);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }

    void ClickTab(int tab)
    {
        QTabBar* tabs = window->Tabs();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    }

    void ClickButton(const char* name)
    {
        QTest::mouseClick(window->Button(QString::fromLatin1(name)), Qt::LeftButton);
    }

    bool Enabled(const char* name)
    {
        return window->Button(QString::fromLatin1(name))->isEnabled();
    }

    QStringList TabTexts() const
    {
        QStringList texts;
        for (int i = 0; i < window->Tabs()->count(); ++i)
            texts << window->Tabs()->tabText(i);
        return texts;
    }

    // Members are destroyed from the last to the first, so the window goes before the state and
    // messages it was built on, and the directory goes last.
    QTemporaryDir dir;
    StartedState started;
    RecordingMessages messages;
    std::unique_ptr<TFPics> window;
};

}  // namespace

TEST_F(PicturesWindowTest, AnalysisEntryShowsTheNewestChartFitted)
{
    Start(Edition::MAREVA);
    Save(Solid({400, 300}, kRed), "nk00.bmp");
    Save(Solid({400, 300}, kBlue), "nk02.png");
    MakeNewer("nk02.png");

    TFPics& w = Open(true);
    EXPECT_EQ(w.CurrentTab(), 0);
    EXPECT_EQ(w.Tabs()->currentIndex(), 0);
    EXPECT_EQ(w.windowTitle(), "maps and satellite images");
    EXPECT_FALSE(w.TallPicture());
    EXPECT_TRUE(w.ActualSize());
    EXPECT_FALSE(Enabled("GroesseButton"));
    EXPECT_FALSE(Enabled("AnimationButton") || Enabled("StopButton") ||
                 Enabled("EinzelbildButton"));

    // Fitted: blue inside the 40-pixel margin, nothing to scroll.
    QWidget* viewport = w.PictureArea()->viewport();
    const QRect fitted = FittedRect({400, 300}, viewport->size());
    const QImage seen = Seen(viewport);
    const int middle = fitted.center().y();
    EXPECT_TRUE(Near(seen.pixelColor(fitted.center()), kBlue))
        << Describe(seen.pixelColor(fitted.center()));
    // Three pixels inside and three outside the left edge pin its place while leaving room for the
    // smoothing of a scaled edge; (20, 20) lies in the margin.
    EXPECT_TRUE(Near(seen.pixelColor(fitted.left() + 3, middle), kBlue));
    EXPECT_FALSE(Near(seen.pixelColor(fitted.left() - 3, middle), kBlue));
    EXPECT_FALSE(Near(seen.pixelColor(20, 20), kBlue));
    EXPECT_EQ(w.PictureArea()->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(w.PictureToPrint().size(), QSize(400, 300));
    EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join("|").toStdString();
}

TEST_F(PicturesWindowTest, ForecastEntryShowsTheFirstDay)
{
    Start(Edition::MAREVA);
    Save(Solid({400, 300}, kRed), "nk00.png");
    // The forecast is a JPEG, whose colours come back slightly changed. The red analysis beside it
    // would give the wrong colour away if this entry opened the wrong tab.
    Save(Solid({640, 480}, kGreen), "nk05.jpg");
    TFPics& w = Open(false);
    EXPECT_EQ(w.CurrentTab(), 1);
    EXPECT_TRUE(Near(CentreOf(w.PictureArea()->viewport()), kGreen));
    EXPECT_TRUE(messages.warnings.isEmpty());
}

TEST_F(PicturesWindowTest, ATallChartOpensAtActualSizeScrolledToItsBottom)
{
    Start(Edition::MAREVA);
    ASSERT_EQ(started.state.ScreenHeight, 768);
    Save(TallChart(), "nk01.png");
    TFPics& w = Open(true);
    EXPECT_TRUE(w.TallPicture());
    EXPECT_TRUE(w.ActualSize());
    EXPECT_TRUE(Enabled("GroesseButton"));

    QScrollArea* area = w.PictureArea();
    QScrollBar* vertical = area->verticalScrollBar();
    // Heights are read from the viewport because scroll bars and style take their share of the
    // window. With 600 rows in view, for example, 2080 - 600 leaves 1480 to scroll.
    const int height = area->viewport()->height();
    // The picture and 40 pixels around it, scrolled to the end.
    EXPECT_EQ(vertical->maximum(), 2080 - height);
    EXPECT_EQ(vertical->value(), vertical->maximum());
    EXPECT_EQ(area->horizontalScrollBar()->value(), 0);
    QImage seen = Seen(area->viewport());
    // At the lower end the last 40 rows are margin and the 100 above them the strip, so the green
    // runs from height - 140 to height - 41: 60 up is green, 160 up is red.
    EXPECT_TRUE(Near(seen.pixelColor(100, height - 60), kGreen))
        << Describe(seen.pixelColor(100, height - 60));
    EXPECT_TRUE(Near(seen.pixelColor(100, height - 160), kRed));
    EXPECT_FALSE(Near(seen.pixelColor(100, height - 20), kGreen));  // the margin below
    EXPECT_EQ(area->widget()->cursor().shape(), Qt::OpenHandCursor);

    // Dragging with the left button pulls the picture along.
    QWidget* canvas = area->widget();
    // The canvas lies scrolled within the viewport, so the visible point has to be converted to
    // its coordinates. Moving 150 down uncovers what is above, and the scroll value falls by 150.
    const QPoint from = canvas->mapFromParent(QPoint(200, height / 2));
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    QTest::mouseMove(canvas, from + QPoint(0, 150));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, from + QPoint(0, 150));
    EXPECT_EQ(vertical->value(), vertical->maximum() - 150);

    // "changes size" fits it: red above green, all of it in view.
    ClickButton("GroesseButton");
    EXPECT_FALSE(w.ActualSize());
    EXPECT_EQ(vertical->maximum(), 0);
    EXPECT_EQ(area->widget()->cursor().shape(), Qt::ArrowCursor);
    const QRect fitted = FittedRect({1200, 2000}, area->viewport()->size());
    EXPECT_EQ(fitted.top(), 40);
    seen = Seen(area->viewport());
    EXPECT_TRUE(Near(seen.pixelColor(fitted.center().x(), fitted.top() + 5), kRed));
    // The strip is a twentieth of the height, 26 rows in a picture fitted to 520, so five rows up
    // from the edge is still green.
    EXPECT_TRUE(Near(seen.pixelColor(fitted.center().x(), fitted.bottom() - 5), kGreen));

    ClickButton("GroesseButton");
    EXPECT_TRUE(w.ActualSize());
    // The viewport is measured again, as scroll bars that come and go change its height.
    EXPECT_EQ(vertical->value(), 2080 - area->viewport()->height());
}

TEST_F(PicturesWindowTest, TheFilmPlaysInTimeOrderAndMustBeStoppedBeforeClosing)
{
    Start(Edition::MAREVA);
    Save(Solid({400, 300}, kRed), "nk00.png");
    // The three dated pictures are saved out of order and akt.jpg is no frame of the film, so the
    // list below proves both the sorting and the choice by name.
    Save(Solid({160, 120}, kBlue), "24121506.jpg");
    Save(Solid({160, 120}, kRed), "24121500.jpg");
    Save(Solid({160, 120}, kGreen), "24121503.jpg");
    Save(Solid({160, 120}, kGreen), "akt.jpg");
    TFPics& w = Open(true);
    FadePlayer* player = w.Player();

    ClickTab(kFilmTab);
    EXPECT_EQ(w.Tabs()->tabText(kFilmTab), "satellite film");
    EXPECT_TRUE(w.FilmRunning());
    EXPECT_EQ(w.FilmFrameNames(), QStringList({"24121500.jpg", "24121503.jpg", "24121506.jpg"}));
    // The index counts from 1 and names the picture the running fade starts from: 1 is red, 2
    // green, 3 blue.
    EXPECT_EQ(w.FilmIndex(), 1);
    EXPECT_TRUE(player->isVisible());
    EXPECT_TRUE(player->Playing());
    EXPECT_FALSE(w.PictureArea()->isVisible());
    EXPECT_FALSE(Enabled("AnimationButton"));
    EXPECT_TRUE(Enabled("StopButton"));
    EXPECT_TRUE(Enabled("EinzelbildButton"));
    EXPECT_FALSE(Enabled("DruckButton"));
    EXPECT_TRUE(Near(CentreOf(player), kRed)) << Describe(CentreOf(player));

    // Closing is refused while the film runs, by Esc as by the window's close.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());

    // One fade over, the next begins from the second picture in time order.
    QSignalSpy faded(player, &FadePlayer::FadeFinished);
    // wait returns true as soon as the signal comes, or false after ten seconds. The running film
    // goes straight on to its next fade, so the player is still playing.
    ASSERT_TRUE(faded.wait(10000));
    EXPECT_EQ(w.FilmIndex(), 2);
    EXPECT_TRUE(player->Playing());
    EXPECT_TRUE(Near(CentreOf(player), kGreen)) << Describe(CentreOf(player));

    ClickButton("StopButton");
    EXPECT_FALSE(w.FilmRunning());
    EXPECT_FALSE(player->Playing());
    EXPECT_TRUE(Enabled("AnimationButton"));
    EXPECT_FALSE(Enabled("StopButton"));

    // The first single image completes the fade the stop cut short, to the third picture;
    // no picture is skipped.
    ClickButton("EinzelbildButton");
    EXPECT_TRUE(w.SingleStep());
    // The stop fell into the fade from 2 to 3, so this step leaves the index at 2 and ends on
    // blue. The next runs from 3 back to 1 and ends on red, and the one after that starts at 1
    // again.
    EXPECT_EQ(w.FilmIndex(), 2);
    ASSERT_TRUE(faded.wait(10000));
    EXPECT_TRUE(Near(CentreOf(player), kBlue)) << Describe(CentreOf(player));
    // Then single images step on, past the last picture round to the first, one fade each.
    ClickButton("EinzelbildButton");
    EXPECT_EQ(w.FilmIndex(), 3);
    ASSERT_TRUE(faded.wait(10000));
    // The index does not move when a single step ends, only when the next one begins; the frame at
    // kFrameCount marks the finished fade.
    EXPECT_EQ(w.FilmIndex(), 3);
    EXPECT_FALSE(player->Playing());
    EXPECT_EQ(player->Frame(), FadePlayer::kFrameCount);
    EXPECT_TRUE(Near(CentreOf(player), kRed)) << Describe(CentreOf(player));
    ClickButton("EinzelbildButton");
    EXPECT_EQ(w.FilmIndex(), 1);

    ClickButton("StopButton");
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join("|").toStdString();
}

TEST_F(PicturesWindowTest, AnotherTabStopsTheFilm)
{
    Start(Edition::MAREVA);
    Save(Solid({160, 120}, kBlue), "24121506.jpg");
    Save(Solid({160, 120}, kGreen), "akt.jpg");
    TFPics& w = Open(true);
    // Opening warned of the missing analysis; that is cleared so that the last check covers only
    // the change of tabs.
    messages.warnings.clear();
    ClickTab(kFilmTab);
    ASSERT_TRUE(w.FilmRunning());
    ClickTab(5);
    EXPECT_FALSE(w.FilmRunning());
    EXPECT_FALSE(w.Player()->isVisible());
    EXPECT_FALSE(w.Player()->Playing());
    EXPECT_FALSE(Enabled("AnimationButton") || Enabled("StopButton") ||
                 Enabled("EinzelbildButton"));
    EXPECT_TRUE(Enabled("DruckButton"));
    EXPECT_TRUE(Near(CentreOf(w.PictureArea()->viewport()), kGreen));
    EXPECT_TRUE(messages.warnings.isEmpty());
}

TEST_F(PicturesWindowTest, AFilmWithoutPicturesInformsEvenInDisplayMode)
{
    Start(Edition::MAREVA, true);
    TFPics& w = Open(true);
    EXPECT_TRUE(messages.warnings.isEmpty());  // the missing analysis is not told
    ClickTab(kFilmTab);
    EXPECT_FALSE(w.FilmRunning());
    // Display mode keeps the missing analysis quiet, while the missing film is still told, and
    // just once. With no film running, Esc closes the window without a stop before it.
    EXPECT_EQ(messages.warnings, QStringList({"satellite film not available at the moment"}));
    EXPECT_FALSE(Enabled("StopButton"));
    EXPECT_FALSE(Enabled("EinzelbildButton"));
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(PicturesWindowTest, APdfChartIsShownInTheViewerUntilABitmapTabIsClicked)
{
    Start(Edition::MAREVA);
    Save(Solid({400, 300}, kRed), "nk04.png");
    WritePdf("nk12.pdf", kBlue);
    TFPics& w = Open(false);
    EXPECT_EQ(w.PdfViewer(), nullptr);

    ClickTab(3);
    QPdfView* viewer = w.PdfViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->objectName(), "PDF1");
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_FALSE(w.PictureArea()->isVisible());
    EXPECT_EQ(viewer->document()->status(), QPdfDocument::Status::Ready);
    EXPECT_EQ(viewer->document()->pageCount(), 1);
    EXPECT_EQ(viewer->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(viewer->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // QPdfView renders in the background, so the page may not be painted yet and the colour is
    // polled.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Near(CentreOf(viewer->viewport()), kBlue); }))
        << Describe(CentreOf(viewer->viewport()));
    // Printing takes the page.
    const QImage page = w.PictureToPrint();
    EXPECT_GT(page.height(), page.width());
    EXPECT_TRUE(Near(page.pixelColor(page.width() / 2, page.height() / 2), kBlue));

    // A QPointer turns null when its object is deleted, so this tells a destroyed viewer from a
    // hidden one; viewer itself must not be used after the click.
    QPointer<QPdfView> gone(viewer);
    ClickTab(1);
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(w.PdfViewer(), nullptr);
    EXPECT_TRUE(w.PictureArea()->isVisible());
    EXPECT_TRUE(Near(CentreOf(w.PictureArea()->viewport()), kRed));
    EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join("|").toStdString();
}

TEST_F(PicturesWindowTest, BrokenFilesGiveMessagesAndNoCrash)
{
    Start(Edition::MAREVA);
    WriteBytes("nk00.gif", "GIF89a");                 // no picture kind of ours
    WriteBytes("nk08.png", "this is no picture");     // not decodable
    WriteBytes("nk12.pdf", "%PDF-1.4\nno document");  // a broken document
    Save(Solid({400, 300}, kRed), "nk04.png");
    TFPics& w = Open(true);
    EXPECT_FALSE(Enabled("DruckButton"));  // nothing printable is shown
    ClickTab(1);
    EXPECT_TRUE(Enabled("DruckButton"));
    ClickTab(2);
    EXPECT_FALSE(Enabled("DruckButton"));
    ClickTab(3);
    EXPECT_FALSE(Enabled("DruckButton"));
    // The unsupported and the undecodable picture are told as not available, the broken document
    // with a reason. Opening gives the first warning, tab 2 the second and tab 3 the third, while
    // the good chart on tab 1 adds none. The count is asserted because the entries are indexed
    // next.
    ASSERT_EQ(messages.warnings.size(), 3) << messages.warnings.join("|").toStdString();
    EXPECT_EQ(messages.warnings[0], "surface analysis not available at the moment");
    EXPECT_EQ(messages.warnings[1], "prog chart 2nd day not available at the moment");
    EXPECT_TRUE(messages.warnings[2].startsWith("Error while loading file: "))
        << messages.warnings[2].toStdString();
    EXPECT_GT(messages.warnings[2].size(), QString("Error while loading file: ").size());
    EXPECT_TRUE(w.PictureToPrint().isNull());  // nothing shown to print
    ClickTab(1);
    EXPECT_TRUE(Near(CentreOf(w.PictureArea()->viewport()), kRed));

    WriteBytes("nk12.pdf", "");  // an empty document
    ClickTab(3);
    // Clicking the tab again tries the replaced file anew, and its failure is told as a further
    // warning instead of being passed over as already known.
    ASSERT_EQ(messages.warnings.size(), 4);
    EXPECT_TRUE(messages.warnings[3].startsWith("Error while loading file: "));
}

TEST_F(PicturesWindowTest, ABrokenDocumentIsToldInTheLanguageShown)
{
    WindowTexts::SelectEverywhere(Language::German);
    Start(Edition::MAREVA);
    started.settings.Language = "49";
    Save(Solid({400, 300}, kRed), "nk00.png");
    WriteBytes("nk12.pdf", "%PDF-1.4\nno document");
    Open(true);
    ClickTab(3);
    ASSERT_EQ(messages.warnings.size(), 1) << messages.warnings.join("|").toStdString();
    EXPECT_TRUE(messages.warnings[0].startsWith("Fehler beim Laden der Datei: "))
        << messages.warnings[0].toStdString();
    EXPECT_GT(messages.warnings[0].size(), QString("Fehler beim Laden der Datei: ").size());
    // A failed ASSERT above would skip this line; the SetUp of the next test in this class selects
    // English again in any case.
    WindowTexts::SelectEverywhere(Language::English);
}

TEST_F(PicturesWindowTest, ADamagedNewestPictureDoesNotHideTheGoodOlderOne)
{
    Start(Edition::MAREVA);
    Save(Solid({400, 300}, kRed), "nk00.png");
    WriteBytes("nk01.png", "random bytes, no picture");
    MakeNewer("nk01.png");

    TFPics& w = Open(true);
    EXPECT_TRUE(Near(CentreOf(w.PictureArea()->viewport()), kRed));
    // Told once: which picture could not be read and which is shown instead.
    ASSERT_EQ(messages.warnings.size(), 1) << messages.warnings.join("|").toStdString();
    EXPECT_EQ(messages.warnings[0],
              "These pictures cannot be read: nk01.png\nShown instead: nk00.png");
}

TEST_F(PicturesWindowTest, MissingProductsWarnUnlessInDisplayMode)
{
    // A list with one entry also says that nothing else was told. In the case with tab 3 the
    // window opens on the missing first day without a word and warns only for the day that was
    // clicked.
    const struct {
        Edition edition;
        bool displayMode;
        Language language;
        bool analysisEntry;
        int tab;  // clicked after opening, -1 for none
        QStringList warnings;
    } cases[] = {
        {Edition::MAREVA,
         false,
         Language::English,
         true,
         -1,
         {"surface analysis not available at the moment"}},
        {Edition::MAREVA,
         false,
         Language::German,
         true,
         -1,
         {"Bodenanalyse zur Zeit nicht vorhanden"}},
        {Edition::MAREVA, true, Language::English, true, -1, {}},
        {Edition::MAREVA, false, Language::English, false, -1, {}},
        {Edition::MAREVA,
         false,
         Language::English,
         false,
         3,
         {"prog chart 3rd day not available at the moment"}},
        {Edition::MAREVA,
         false,
         Language::German,
         false,
         5,
         {"Satellitenbild zur Zeit nicht vorhanden"}},
        {Edition::NAVIRO,
         false,
         Language::English,
         false,
         4,
         {"Ice /hurrican chart not available at the moment"}},
        {Edition::NAVIRO, true, Language::English, false, 4, {}},
    };
    for (const auto& c : cases) {
        // A new empty directory for each case means that no product exists. Warnings are cleared
        // before Open, since opening can already add one.
        QTemporaryDir own;
        InitGlobalState(started, c.edition, {own.filePath("program"), c.displayMode}, nullptr);
        messages.warnings.clear();
        WindowTexts::SelectEverywhere(c.language);
        TFPics& w = Open(c.analysisEntry);
        if (c.tab >= 0)
            ClickTab(c.tab);
        EXPECT_EQ(messages.warnings, c.warnings)
            << EditionName(c.edition).toStdString() << " " << c.tab << " " << c.displayMode;
        if (c.tab == 4) {
            EXPECT_FALSE(w.PictureArea()->isVisible());
        }
    }
}

TEST_F(PicturesWindowTest, CaptionsAndTabsFollowTheEdition)
{
    // An unused tab keeps its place with a blank caption, so a tab's number stays the same across
    // the editions.
    const struct {
        Edition edition;
        Language language;
        const char* title;
        QStringList tabs;
    } cases[] = {
        {Edition::MAREVA,
         Language::English,
         "maps and satellite images",
         {"surface analysis", "prog chart 1st day", "prog chart 2nd day", "prog chart 3rd day", " ",
          "satellite image", "satellite film"}},
        {Edition::MAREVA,
         Language::German,
         "Karten und Satellitenbilder",
         {"Bodenanalyse", "Vorhersage 1ter Tag", "Vorhersage 2ter Tag", "Vorhersage 3ter Tag", " ",
          "Satellitenbild", "Satellitenfilm"}},
        {Edition::NAVIRO,
         Language::English,
         "weather maps /ice map",
         {"surface analysis", "prog chart 1st day", "prog chart 2nd day", "prog chart 3rd day",
          "Ice /hurrican chart", " ", "Seegang"}},
        {Edition::SUPPLA,
         Language::German,
         "Karten und Satellitenbilder",
         {"Bodenanalyse", "Vorhersage 1ter Tag", "Vorhersage 2ter Tag", "Vorhersage 3ter Tag",
          "Eis-/Hurrikankarte", "Satellitenbild", "Seegang"}},
        {Edition::ZONARIS,
         Language::English,
         "weather maps",
         {"surface analysis", "prog chart 1st day", " ", " ", " ", " ", " "}},
        {Edition::LITORA,
         Language::German,
         "Wetterkarten",
         {"Bodenanalyse", "Vorhersage 1ter Tag", "Vorhersage 2ter Tag", "Vorhersage 3ter Tag", " ",
          " ", " "}},
    };
    for (const auto& c : cases) {
        QTemporaryDir own;
        InitGlobalState(started, c.edition, {own.filePath("program"), false}, nullptr);
        Save(Solid({400, 300}, kRed), "nk00.png");
        // The caption of the document tab comes from the file name: nk_Seegang.pdf gives
        // "Seegang", in English as well. MAREVA has its film on that tab, so the file leaves its
        // captions unchanged.
        WritePdf("nk_Seegang.pdf", kBlue);
        WindowTexts::SelectEverywhere(c.language);
        Open(true);
        EXPECT_EQ(window->windowTitle(), c.title);
        EXPECT_EQ(TabTexts(), c.tabs) << EditionName(c.edition).toStdString();
    }
}

TEST_F(PicturesWindowTest, BlankTabsDoNothing)
{
    Start(Edition::ZONARIS);
    Save(Solid({400, 300}, kRed), "nk00.png");
    TFPics& w = Open(true);
    for (int tab : {2, 3, 4, 5, kFilmTab}) {
        EXPECT_FALSE(w.Tabs()->isTabEnabled(tab));
        ClickTab(tab);
        // The tab bar swallows clicks on a disabled tab, so the window's own method is called
        // directly as well to test its guard.
        w.ClickTab(tab);
        EXPECT_EQ(w.CurrentTab(), 0);
        EXPECT_EQ(w.Tabs()->currentIndex(), 0);
    }
    EXPECT_FALSE(w.FilmRunning());
    EXPECT_TRUE(Near(CentreOf(w.PictureArea()->viewport()), kRed));
    EXPECT_TRUE(messages.warnings.isEmpty());
}

TEST_F(PicturesWindowTest, TheDocumentTabShowsTheNkFile)
{
    Start(Edition::NAVIRO);
    WritePdf("nk_Seegang.pdf", kBlue);
    Save(Solid({400, 300}, kGreen), "Icechart.png");
    TFPics& w = Open(true);
    messages.warnings.clear();
    ClickTab(kFilmTab);
    ASSERT_NE(w.PdfViewer(), nullptr);
    EXPECT_EQ(w.PdfViewer()->document()->pageCount(), 1);
    EXPECT_FALSE(w.FilmRunning());

    // The ice chart may always be shown at its own size; NAVIRO's picture box takes its size.
    ClickTab(4);
    EXPECT_EQ(w.PdfViewer(), nullptr);
    // True although the picture is only 300 high, so it tells that the actual size may be chosen,
    // not a measured height.
    EXPECT_TRUE(w.TallPicture());
    EXPECT_TRUE(Enabled("GroesseButton"));
    EXPECT_TRUE(w.ActualSize());
    const QImage seen = Seen(w.PictureArea()->viewport());
    // At its own size the 400-pixel picture begins at 40 and ends at 439, so 45 is inside, 35 in
    // the margin and 445 past its right edge.
    EXPECT_TRUE(Near(seen.pixelColor(45, 45), kGreen));
    EXPECT_FALSE(Near(seen.pixelColor(35, 35), kGreen));
    EXPECT_FALSE(Near(seen.pixelColor(445, 45), kGreen));
    EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join("|").toStdString();
}

TEST_F(PicturesWindowTest, ReturnClosesTheWindowAndStopsTheFilm)
{
    Start(Edition::MAREVA);
    Save(Solid({160, 120}, kBlue), "24121506.jpg");
    TFPics& w = Open(true);
    ClickTab(kFilmTab);
    ASSERT_TRUE(w.FilmRunning());
    // The return button, unlike Esc, closes the window while the film runs and stops it.
    ClickButton("ZurueckButton");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(w.Player()->Playing());
}

TEST_F(PicturesWindowTest, TheMainMenuOpensTheAnalysisAndTheForecastCharts)
{
    Start(Edition::MAREVA);
    Save(Solid({400, 300}, kRed), "nk00.png");
    Save(Solid({400, 300}, kGreen), "nk04.png");
    MainMenuWindow menu(started, messages);
    ApplyEditionToMainWindow(menu);
    menu.show();
    menu.Activate();
    const struct {
        int mainEntry;
        int subEntry;
        int tab;
        QColor colour;
    } cases[] = {{1, 6, 0, kRed}, {2, 10, 1, kGreen}};
    for (const auto& c : cases) {
        // -1 stays if the window never comes up, so the comparison below fails then. The timer is
        // set before the click because mouseClick returns only after the modal window has closed.
        int shownTab = -1;
        QColor shown;
        // The window is modal: look at it and close it from within its own loop.
        QTimer::singleShot(0, &menu, [&] {
            auto* pictures = menu.findChild<TFPics*>();
            ASSERT_NE(pictures, nullptr);
            shownTab = pictures->CurrentTab();
            shown = CentreOf(pictures->PictureArea()->viewport());
            pictures->close();
        });
        // The pointer has to enter the main entry before its sub-entry is clicked; the event is
        // sent by hand, as no real pointer moves here.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(menu.Entry(c.mainEntry), &enter);
        QTest::mouseClick(menu.Entry(c.subEntry), Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_EQ(shownTab, c.tab);
        EXPECT_TRUE(Near(shown, c.colour)) << Describe(shown);
        EXPECT_EQ(menu.findChild<TFPics*>(), nullptr);  // released after closing
    }
    EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join("|").toStdString();
}

TEST_F(PicturesWindowTest, EveryEditionShowsEveryTabOfTheDemoPictures)
{
    const std::optional<SeaMask> mask =
        SeaMask::Load(QStringLiteral(MAREVA_SOURCE_DIR "/resources/seamask.pbm"));
    ASSERT_TRUE(mask.has_value());
    // A fixed time makes the names of the film pictures predictable: 15 December 2026, 12 UTC,
    // gives 26121512.jpg as the latest. The pictures are made once and written anew for each
    // edition.
    const Situation situation(QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC));
    const std::vector<DemoPicture> pictures =
        MakeDemoPictures(situation, *mask, QStringLiteral(MAREVA_SOURCE_DIR "/resources"));

    for (Edition edition : {Edition::MAREVA, Edition::NAVIRO, Edition::SUPPLA, Edition::LITORA,
                            Edition::VELIRA, Edition::ZONARIS, Edition::EXPLORA}) {
        SCOPED_TRACE(EditionName(edition).toStdString());
        QTemporaryDir own;
        InitGlobalState(started, edition, {own.filePath("program"), false}, nullptr);
        QString failed;
        WriteDemoPictures(pictures, started.settings.DataDir, &failed);
        ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();

        TFPics& w = Open(true);
        for (int tab = 0; tab < w.Tabs()->count(); ++tab) {
            if (!w.Tabs()->isTabEnabled(tab))
                continue;
            SCOPED_TRACE(w.Tabs()->tabText(tab).toStdString());
            ClickTab(tab);
            ASSERT_EQ(w.CurrentTab(), tab);
            // What the window shows decides the check, not the number of the tab, since the last
            // tab is a film in one edition and a document in another.
            if (w.FilmRunning()) {
                EXPECT_EQ(w.FilmFrameNames().size(), 10);
                EXPECT_EQ(w.FilmFrameNames().back(), "26121512.jpg");  // the latest
                ClickButton("StopButton");
                EXPECT_FALSE(w.FilmRunning());
            } else if (w.PdfViewer() != nullptr) {
                EXPECT_EQ(w.PdfViewer()->document()->pageCount(), 1);
            } else {
                // A chart or picture, not a blank area.
                const QImage seen = Seen(w.PictureArea()->viewport());
                QSet<QRgb> colours;
                // One pixel in seven each way is enough: a view of 700 by 490 pixels gives 100 x
                // 70 = 7000 probes. A blank area would yield few colours, a drawn chart more than
                // eight.
                for (int y = 0; y < seen.height(); y += 7)
                    for (int x = 0; x < seen.width(); x += 7)
                        colours.insert(seen.pixel(x, y));
                EXPECT_GT(colours.size(), 8);
            }
        }
        EXPECT_TRUE(messages.warnings.isEmpty()) << messages.warnings.join("|").toStdString();
        // Closed before the edition's directory is removed at the end of the pass; the object
        // itself lives until the next Open or the end of the test.
        window->close();
    }
}
