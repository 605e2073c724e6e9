/*
 * Clicks the help buttons of the program's windows and reads back which chapter the resulting
 * HelpWindow shows. The fixture writes a small German help page into a temporary directory, with a
 * chapter for each help topic, and its tests build their windows on the shared state. ShownChapter
 * finds the help window among the asking window's children and returns its top line, which names
 * the chapter's anchor. A desktop URL handler records addresses meanwhile, and TearDown requires
 * that there were none. The last test does without the fixture and walks through the shipped
 * pages.
 */
#include "chart/chart_window.h"
#include "chart/point_table_window.h"
#include "chart/route_view_window.h"
#include "forecast/meteogram_window.h"
#include "settings_dialog/settings_dialog.h"
#include "state/startup.h"
#include "support/recording_messages.h"
#include "transfer/data_access_window.h"
#include "viewers/pictures_window.h"
#include "viewers/texts_window.h"
#include "widgets/help_file.h"
#include "widgets/help_window.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Catches any address handed to the desktop: the help must not depend on a web browser.
class DesktopUrls : public QObject {
    Q_OBJECT

public:
    // Qt calls the handler by the slot's name, given as a string, so renaming Open without
    // changing "Open" here still compiles but no address is recorded.
    DesktopUrls()
    {
        for (const char* scheme : {"file", "http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    // The handlers are registered for the whole process, so they have to be withdrawn before this
    // object goes.
    ~DesktopUrls() override
    {
        for (const char* scheme : {"file", "http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    QList<QUrl> urls;

public Q_SLOTS:
    void Open(const QUrl& url) { urls << url; }
};

// A help page as the program ships it: headings with ids, each followed by enough text that
// showing a later one means scrolling.
QByteArray HelpPage(const QStringList& anchors)
{
    QByteArray page =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
        "<title>MAREVA – Hilfe</title></head><body>\n";
    for (const QString& anchor : anchors) {
        // The heading repeats its anchor, so the top line "Kapitel chart" proves that the jump
        // went to the id chart.
        page += "<h2 id=\"" + anchor.toUtf8() + "\">Kapitel " + anchor.toUtf8() + "</h2>\n";
        for (int i = 0; i < 40; ++i)
            page += "<p>Text zu " + anchor.toUtf8() + ".</p>\n";
    }
    return page + "</body></html>\n";
}

// The text of the first line the help window shows at its top.
QString TopLine(HelpWindow* window)
{
    // The position is in viewport coordinates, a few pixels inside the top left corner. The whole
    // block is returned, so a heading that wraps still compares as one text.
    QTextBrowser* browser = window->Browser();
    return browser->cursorForPosition(QPoint(4, 4)).block().text();
}

// A MAREVA program directory holding the German help file only.
class HelpButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitGlobalState(started, Edition::MAREVA, {dir.filePath("mareva"), false}, nullptr);
        started.settings.Language = "49";
        QStringList anchors;
        for (HelpTopic topic : AllHelpTopics())
            anchors << HelpAnchor(topic);
        QFile help(dir.filePath("mareva49.html"));
        // A fatal failure in SetUp keeps the test body from running. The file is flushed and
        // closed when help leaves scope, before a window reads it.
        ASSERT_TRUE(help.open(QIODevice::WriteOnly));
        help.write(HelpPage(anchors));
    }

    void TearDown() override { EXPECT_TRUE(desktop.urls.isEmpty()); }

    // The chapter the asking window's help shows at its top, in the German help file.
    std::string ShownChapter(QWidget* asker)
    {
        const QList<HelpWindow*> windows = asker->findChildren<HelpWindow*>();
        // The count is returned as text so that the caller's comparison fails with a readable
        // message such as "0 help windows". A second window for the same asker fails in the same
        // way.
        if (windows.size() != 1)
            return std::to_string(windows.size()) + " help windows";
        HelpWindow* window = windows.first();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), "MAREVA – Hilfe");
        EXPECT_EQ(window->Browser()->source().toLocalFile(),
                  QDir(dir.path()).absoluteFilePath("mareva49.html"));
        return TopLine(window).toStdString();
    }

    QTemporaryDir dir;
    StartedState started;
    RecordingMessages messages;
    DesktopUrls desktop;
};

}  // namespace

TEST_F(HelpButtonTest, EachWindowShowsItsOwnChapterInAHelpWindowOfItsOwn)
{
    TFKarte chart(started, messages);
    chart.findChild<QToolButton*>("HilfeButton")->click();
    EXPECT_EQ(ShownChapter(&chart), "Kapitel chart");

    TFMeteogr meteogram(started, messages);
    auto* meteogramHelp = meteogram.findChild<QToolButton*>("HilfeButton");
    meteogramHelp->click();
    EXPECT_EQ(ShownChapter(&meteogram), "Kapitel meteogram");
    // Asked again, the same window turns to the contents.
    Q_EMIT meteogramHelp->customContextMenuRequested(QPoint(1, 1));
    // ShownChapter accepts exactly one help window, so this also proves that the second request
    // reused the first one's window.
    EXPECT_EQ(ShownChapter(&meteogram), "Kapitel inhalt");

    TFPics pictures(started, messages);
    pictures.findChild<QToolButton*>("HilfeButton")->click();
    EXPECT_EQ(ShownChapter(&pictures), "Kapitel pictures");

    TFmailer dataAccess(started, messages, nullptr, nullptr);
    // findChild matches type and name together: this button is a QPushButton called HelpBtn, while
    // the other windows in this test have a QToolButton called HilfeButton. A mismatch gives null
    // and the click would crash.
    dataAccess.findChild<QPushButton*>("HelpBtn")->click();
    EXPECT_EQ(ShownChapter(&dataAccess), "Kapitel new-data");

    TFtexte texts(started);
    texts.findChild<QToolButton*>("HilfeButton")->click();
    EXPECT_EQ(ShownChapter(&texts), "Kapitel texts");

    Tfrmpkttxt table(started);
    table.findChild<QToolButton*>("HilfeButton")->click();
    EXPECT_EQ(ShownChapter(&table), "Kapitel point-table");

    TRoutenform routeView(started, messages);
    routeView.findChild<QToolButton*>("HilfeButton")->click();
    EXPECT_EQ(ShownChapter(&routeView), "Kapitel route-view");
}

TEST_F(HelpButtonTest, TheSettingsDialogShowsThePageOfItsCurrentTab)
{
    TFEinstel dialog(started, messages, nullptr);
    auto* pages = dialog.findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    const char* chapters[] = {"settings-server", "settings-general", "settings-plot",
                              "settings-proxy",  "settings-ship",    "settings-sequence"};
    // Fatal, because a seventh tab would make the loop read past the end of chapters.
    ASSERT_EQ(pages->count(), 6);
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        // The dialog keeps one help window across the six clicks; ShownChapter would otherwise
        // report the number it found.
        dialog.findChild<QPushButton*>("HelpBtn")->click();
        EXPECT_EQ(ShownChapter(&dialog), std::string("Kapitel ") + chapters[page]) << page;
    }
}

TEST_F(HelpButtonTest, TheHelpWindowGoesBackAndToTheContentsAndClosesWithItsWindow)
{
    auto chart = std::make_unique<TFKarte>(started, messages);
    chart->findChild<QToolButton*>("HilfeButton")->click();
    HelpWindow* window = chart->findChild<HelpWindow*>();
    ASSERT_NE(window, nullptr);
    auto* back = window->findChild<QPushButton*>("BackBtn");
    auto* contents = window->findChild<QPushButton*>("ContentsBtn");
    EXPECT_EQ(contents->text(), "Inhalt");
    // Opening at a chapter counts as the starting point, so there is nothing to go back to until
    // the contents button is clicked.
    EXPECT_FALSE(back->isEnabled());
    contents->click();
    EXPECT_EQ(TopLine(window), "Kapitel inhalt");
    EXPECT_TRUE(back->isEnabled());
    back->click();
    EXPECT_EQ(TopLine(window), "Kapitel chart");

    // The QPointer turns null when the help window is deleted, while the plain pointer would
    // dangle after the reset.
    const QPointer<HelpWindow> alive(window);
    chart.reset();
    EXPECT_TRUE(alive.isNull());
}

TEST_F(HelpButtonTest, TheHelpWindowClosesWhenItsWindowIsClosed)
{
    // The program's windows live for the whole run and are only hidden when closed.
    TFmailer dataAccess(started, messages, nullptr, nullptr);
    dataAccess.show();
    dataAccess.findChild<QPushButton*>("HelpBtn")->click();
    const QPointer<HelpWindow> window(dataAccess.findChild<HelpWindow*>());
    ASSERT_FALSE(window.isNull());
    ASSERT_TRUE(window->isVisible());
    // accept ends the dialog but leaves the object alive, so the help window is not removed by its
    // parent's destructor here.
    dataAccess.accept();
    // Deleted or hidden both count as closed; the null test has to come first.
    EXPECT_TRUE(window.isNull() || !window->isVisible());
}

TEST_F(HelpButtonTest, WithoutTheFileOfTheLanguageNothingShows)
{
    started.settings.Language = "44";  // English: mareva44.html is not there
    TFKarte chart(started, messages);
    chart.findChild<QToolButton*>("HilfeButton")->click();
    TFPics pictures(started, messages);
    pictures.findChild<QToolButton*>("HilfeButton")->click();
    EXPECT_EQ(chart.findChild<HelpWindow*>(), nullptr);
    EXPECT_EQ(pictures.findChild<HelpWindow*>(), nullptr);
    EXPECT_TRUE(messages.warnings.isEmpty());
}

// The help the program ships, in both languages: every topic a window asks for is a heading
// that the help window finds and shows at its top.
TEST(ShippedHelp, EveryTopicIsShownAtItsHeading)
{
    for (const char* file : {"mareva49.html", "mareva44.html"}) {
        SCOPED_TRACE(file);
        StartedState started;
        started.state.edition = Edition::MAREVA;
        started.settings.ProgramDir = QStringLiteral(MAREVA_PROGRAM_DIR "/");
        started.settings.Language = QString::fromLatin1(file).contains("49") ? "49" : "44";
        // A new asker for each language starts with a new help window; within one language the
        // topics share it.
        QWidget asker;
        for (HelpTopic topic : AllHelpTopics()) {
            ShowHelp(&asker, started, topic);
            auto* window = asker.findChild<HelpWindow*>();
            ASSERT_NE(window, nullptr);
            QTextBrowser* browser = window->Browser();
            // The heading of the topic: the block whose format carries its anchor.
            const QString anchor = HelpAnchor(topic);
            QTextBlock heading;
            // Searches the loaded document for the heading, independently of where the window has
            // scrolled. Qt stores an element's id as an anchor name in a character format, so the
            // format ranges of each block are looked through.
            for (QTextBlock block = browser->document()->begin(); block.isValid();
                 block = block.next()) {
                for (const QTextLayout::FormatRange& range : block.textFormats())
                    if (range.format.anchorNames().contains(anchor))
                        heading = block;
                if (heading.isValid())
                    break;
            }
            ASSERT_TRUE(heading.isValid()) << anchor.toStdString();
            // A chapter near the end may be too short to scroll its heading to the top. The scroll
            // bar then stands at its maximum, which is accepted as well.
            const bool atTop =
                TopLine(window) == heading.text() ||
                browser->verticalScrollBar()->value() == browser->verticalScrollBar()->maximum();
            EXPECT_TRUE(atTop) << anchor.toStdString() << ": " << TopLine(window).toStdString();
        }
    }
}

#include "help_buttons_test.moc"
