/*
 * Tests a window that shows text files as items in folders, using files in a temporary directory
 * and simulated mouse and key input. A typical test calls Start for edition, language and region,
 * then Write for the files it needs, then Open. That order matters, because Write takes its
 * directory from the settings and Open builds the window on the state that Start filled. The test
 * then clicks items, switches language or region, or prints, and compares title line, captions,
 * text or PDF content. The last two tests deal with modal windows, which a timer set beforehand
 * has to close.
 */
#include "viewers/texts_window.h"
#include "app/main_menu_window.h"
#include "support/qt_printers.h"
#include "support/recording_messages.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBox>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class TextsWindowTest : public ::testing::Test {
protected:
    // Runs while the window still exists, since the fixture's members are destroyed only
    // afterwards.
    void TearDown() override { WindowTexts::SelectEverywhere(Language::English); }

    // The language is given as a code: "49" selects German, "44" English. The region is set to
    // "n", which is why the tests write files ending in .xxn unless they switch region or use
    // names without it.
    void Start(Edition edition, const char* language)
    {
        // Comes first because the settings changed below belong to the state it initialises. The
        // edition name in the path keeps two editions started in one test apart.
        InitGlobalState(started, edition, {dir.filePath(EditionName(edition)), false}, nullptr);
        started.settings.Language = QString::fromLatin1(language);
        started.settings.RegionLetter = QStringLiteral("n");
        WindowTexts::SelectEverywhere(LanguageOf(started.settings.Language));
    }

    // Writes the bytes unchanged, so a test can supply DOS characters and line ends. The file is
    // closed on return, before a window reads it. A failed ASSERT leaves only this helper; the
    // test itself goes on.
    void Write(const char* name, const QByteArray& bytes)
    {
        QFile file(QDir(started.settings.DataDir).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
        file.write(bytes);
    }

    // A second call replaces the window, so a reference returned by an earlier call must not be
    // used any more.
    TFtexte& Open(bool reportsEntry)
    {
        window = std::make_unique<TFtexte>(started);
        window->Show(reportsEntry);
        // Clicks and hovering work with item positions, so the window has to be on screen and laid
        // out first.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }

    // A click with the mouse on the item of the open folder.
    void ClickItem(int folder, int index)
    {
        QListWidget* items = window->FolderItems(folder);
        ASSERT_NE(items, nullptr);
        // Items of a folder that is not open are hidden and cannot be clicked; a test must change
        // the folder first.
        ASSERT_EQ(window->Folders()->currentIndex(), folder);
        const QRect at = items->visualItemRect(items->item(index));
        ASSERT_FALSE(at.isEmpty());
        // Item rectangles are in viewport coordinates, and the viewport is the widget that
        // receives the mouse in a Qt item view.
        QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, at.center());
    }

    // Keeps the order of the list, so comparing the result checks number and sequence as well as
    // wording.
    QStringList Captions(int folder) const
    {
        QStringList captions;
        QListWidget* items = window->FolderItems(folder);
        for (int i = 0; i < items->count(); ++i)
            captions << items->item(i)->text();
        return captions;
    }

    QString Text() const { return window->TextBox()->toPlainText(); }

    // The mouse moved over the widget without a button pressed.
    static void MoveMouse(QWidget* widget, QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        // Delivered directly and handled before the call returns, without moving the real pointer
        // or waiting for the event loop.
        QApplication::sendEvent(widget, &move);
    }

    // Members are destroyed in reverse order: the window first, then the state it was built on,
    // and the directory with the files last.
    QTemporaryDir dir;
    StartedState started;
    std::unique_ptr<TFtexte> window;
};

}  // namespace

// The literal with the umlaut is split after \x81 because the following "b" and "e" are hex digits
// and would be read as part of the escape.
TEST_F(TextsWindowTest, ReportsEntryShowsTheSituationInGerman)
{
    Start(Edition::MAREVA, "49");
    // Written by a DOS program: code page 437 umlauts.
    Write("lage.xxn",
          "Wetterlage:\r\nTief \x81"
          "ber der Nordsee zieht ostw\x84rts.\r\n");
    // The English variant lies beside the German file to show that it is not picked in German.
    Write("lagee.xxn", "Synoptic situation:\r\nLow over the North Sea.\r\n");
    TFtexte& w = Open(true);
    EXPECT_EQ(w.windowTitle(), "Informationen als Text");
    EXPECT_EQ(w.Folders()->currentIndex(), kReportsFolder);
    EXPECT_EQ(w.Folders()->itemText(0), "Aktuelle Meldungen");
    EXPECT_EQ(w.Folders()->itemText(1), "Vorhersagen");
    EXPECT_EQ(Captions(0), QStringList({"Wetterlage", "Warnungen", "Wettermeldungen"}));
    EXPECT_EQ(w.TitleLine()->text(), "Nordeuropa Wetterlage");
    // DOS bytes appear as umlauts, CR LF as a single line break, and the line end after the last
    // line is gone.
    EXPECT_EQ(Text(), "Wetterlage:\nTief über der Nordsee zieht ostwärts.");
    EXPECT_TRUE(w.TextBox()->isReadOnly());
    EXPECT_EQ(w.PrintTitle(), "KLD FX NV MAREVA / Nordeuropa Wetterlage");
}

TEST_F(TextsWindowTest, EnglishShowsTheEnglishVariantAndClickedItems)
{
    Start(Edition::MAREVA, "44");
    Write("lage.xxn", "Wetterlage\n");
    Write("lagee.xxn", "Synoptic situation:\nLow over the North Sea.\n");
    Write("warn.xxn", "Gale warning German Bight\n");
    TFtexte& w = Open(true);
    EXPECT_EQ(w.windowTitle(), "Information as text");
    EXPECT_EQ(w.Folders()->itemText(0), "actual observations");
    EXPECT_EQ(Text(), "Synoptic situation:\nLow over the North Sea.");
    EXPECT_EQ(w.TitleLine()->text(), "northeurope synoptic situation");

    // Warnings are read from warn.xxn even in English, whereas the situation came from the variant
    // with an added "e".
    ClickItem(0, 1);
    EXPECT_EQ(w.ShownFile(), "warn.xxn");
    EXPECT_EQ(w.TitleLine()->text(), "northeurope warnings");
    EXPECT_EQ(Text(), "Gale warning German Bight");

    // No meld.xxn was written, so the window keeps the item's title and file name and shows a
    // notice in place of the text.
    ClickItem(0, 2);
    EXPECT_EQ(w.ShownFile(), "meld.xxn");
    EXPECT_EQ(w.TitleLine()->text(), "northeurope synoptic observations");
    EXPECT_EQ(Text(), "file not found or no information available");

    // The language switched while the window is open.
    WindowTexts::SelectEverywhere(Language::German);
    // No click happens in between: title, notice and folder captions must all change with the
    // switch itself.
    EXPECT_EQ(w.TitleLine()->text(), "Nordeuropa Wettermeldungen");
    EXPECT_EQ(Text(), "Datei nicht gefunden oder keine Information vorhanden");
    EXPECT_EQ(w.Folders()->itemText(0), "Aktuelle Meldungen");
}

TEST_F(TextsWindowTest, ForecastsEntryOpensTheMediumRangeFolder)
{
    Start(Edition::MAREVA, "49");
    Write("mifrin.xxn", "Mittelfrist West: Sonntag NW 5.\n");
    Write("Kueste.xxn", "Helgoland  SW 4  1012 hPa\n");
    // With false the window starts on the forecasts, and their first item is shown without a
    // click.
    TFtexte& w = Open(false);
    EXPECT_EQ(w.Folders()->currentIndex(), kForecastsFolder);
    EXPECT_FALSE(w.ReportsEntry());
    EXPECT_EQ(w.TitleLine()->text(), "Nordeuropa Mittelfrist Westteil");
    EXPECT_EQ(Text(), "Mittelfrist West: Sonntag NW 5.");
    ClickItem(1, 3);
    EXPECT_EQ(w.TitleLine()->text(), "Nordeuropa Küstenstationen");
    EXPECT_EQ(Text(), "Helgoland  SW 4  1012 hPa");

    // Back to the reports: the window now counts as opened on them.
    w.Folders()->setCurrentIndex(kReportsFolder);
    EXPECT_TRUE(w.ReportsEntry());
}

TEST_F(TextsWindowTest, TheRegionMenuSwitchesTheLayoutAndBack)
{
    Start(Edition::MAREVA, "49");
    Write("meld.xxs", "Palma 18 Grad\n");
    TFtexte& w = Open(true);
    ASSERT_TRUE(w.Button("RegionButton")->isEnabled());
    QMenu* menu = w.Button("RegionButton")->menu();
    ASSERT_NE(menu, nullptr);
    QAction* south = menu->findChild<QAction*>("South");
    ASSERT_NE(south, nullptr);
    EXPECT_EQ(south->text(), "&Südeuropa");

    // The trigger runs the action's handler before it returns, so the new layout can be checked
    // right away.
    south->trigger();
    EXPECT_EQ(w.RegionLetter(), "s");
    EXPECT_EQ(Captions(0), QStringList({"Wetterlage", "Wettermeldungen"}));
    EXPECT_EQ(Captions(1), QStringList({"Mittelfrist Westteil", "Mittelfrist Ostteil"}));
    // The south has no warnings, so observations are item 1 here, while in the north they are item
    // 2. The file ending changes with the region too, to .xxs.
    ClickItem(0, 1);
    EXPECT_EQ(w.TitleLine()->text(), "Südeuropa Wettermeldungen");
    EXPECT_EQ(Text(), "Palma 18 Grad");

    menu->findChild<QAction*>("North")->trigger();
    EXPECT_EQ(Captions(0), QStringList({"Wetterlage", "Warnungen", "Wettermeldungen"}));
    EXPECT_EQ(Captions(1), QStringList({"Mittelfrist Westteil", "Mittelfrist Ostteil",
                                        "Wetterentwicklung", "Küstenstationen"}));
    // The region of the settings is the data access's; the window keeps its own.
    EXPECT_EQ(started.settings.RegionLetter, "n");
}

TEST_F(TextsWindowTest, EditionsHaveTheirOwnFolders)
{
    Start(Edition::NAVIRO, "49");
    Write("ZusatzF.txt", "Hinweis zur Route\n");
    TFtexte& naviro = Open(true);
    EXPECT_FALSE(naviro.Button("RegionButton")->isEnabled());
    EXPECT_FALSE(naviro.Folders()->isItemEnabled(kForecastsFolder));
    EXPECT_EQ(Captions(0), QStringList({"Wetterlage", "Warnungen", "Zusatzinformationen"}));
    // This file has no region letter in its name, unlike the .xxn files.
    ClickItem(0, 2);
    EXPECT_EQ(Text(), "Hinweis zur Route");

    // Starts a second edition in the same test, with its own data path. Opening its window ends
    // the one that naviro refers to.
    Start(Edition::LITORA, "49");
    Write("hyd_wvd0.xxk", "Wasserstandsvorhersage\n");
    Write("hyd_wvd3.xxk", "Jade: 0,5 m h\x94her\n");
    TFtexte& litora = Open(true);
    // An ASSERT, because the lines below use the third folder.
    ASSERT_EQ(litora.Folders()->count(), 3);
    EXPECT_EQ(litora.Folders()->itemText(2), "Wasserstand");
    // Opening the folder selects its first item, whose title carries no region name, unlike that
    // of the item clicked next.
    litora.Folders()->setCurrentIndex(kWaterLevelFolder);
    EXPECT_EQ(litora.TitleLine()->text(), "Allgemeiner Hinweis");
    EXPECT_EQ(Text(), "Wasserstandsvorhersage");
    // Position and file number differ: item 2 shows hyd_wvd3.xxk. The byte \x94 in it is an "ö" in
    // code page 437.
    ClickItem(2, 2);
    EXPECT_EQ(litora.TitleLine()->text(), "Nordeuropa Jaderevier");
    EXPECT_EQ(Text(), "Jade: 0,5 m höher");
}

TEST_F(TextsWindowTest, HoveringAnItemShowsItsDescription)
{
    Start(Edition::MAREVA, "49");
    TFtexte& w = Open(true);
    QListWidget* items = w.FolderItems(0);
    MoveMouse(items->viewport(), items->visualItemRect(items->item(1)).center());
    EXPECT_TRUE(w.DescriptionBox()->isVisible());
    EXPECT_EQ(w.DescriptionBox()->text(), "Warnhinweise");
    // No leave event is sent to the list; the move over another widget alone must hide the
    // description.
    MoveMouse(w.TitleLine(), w.TitleLine()->rect().center());
    EXPECT_FALSE(w.DescriptionBox()->isVisible());
}

TEST_F(TextsWindowTest, EscapeClosesTheWindow)
{
    Start(Edition::MAREVA, "49");
    TFtexte& w = Open(true);
    w.TextBox()->setFocus();
    // The key goes to the focused text box, not to the window, so the test fails if the box keeps
    // Escape to itself.
    QTest::keyClick(w.TextBox(), Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(TextsWindowTest, AllPagesAndTheReportPrintEveryLine)
{
    Start(Edition::MAREVA, "49");
    QByteArray text;
    for (int i = 1; i <= 150; ++i)
        text += "Zeile " + QByteArray::number(i) + "\r\n";
    Write("lage.xxn", text);
    TFtexte& w = Open(true);

    const QString allPages = dir.filePath("all.pdf");
    {
        // The printer lives only in this block, so the PDF is finished before it is loaded below.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(allPages);
        printer.setPageSize(QPageSize(QPageSize::A4));
        // Size and margins are fixed because the number of lines on a page depends on them.
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        w.PrintAllPages(printer);
    }
    QPdfDocument all;
    ASSERT_EQ(all.load(allPages), QPdfDocument::Error::None);
    // 51 lines on each of two A4 pages, 48 on the third.
    EXPECT_EQ(all.pageCount(), 3);
    EXPECT_TRUE(all.getAllText(0).text().contains("Seite 1"));
    EXPECT_TRUE(all.getAllText(0).text().contains("Zeile 51"));
    EXPECT_FALSE(all.getAllText(0).text().contains("Zeile 52"));
    EXPECT_TRUE(all.getAllText(2).text().contains("Zeile 150"));

    const QString report = dir.filePath("report.pdf");
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(report);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(12.7, 12.7, 12.7, 12.7), QPageLayout::Millimeter);
        w.PaintReport(&printer);
    }
    QPdfDocument pages;
    ASSERT_EQ(pages.load(report), QPdfDocument::Error::None);
    // Two full pages take 116 lines, so the last one holds the remaining 34.
    EXPECT_EQ(pages.pageCount(), 3);  // 58 lines a page
    const QString first = pages.getAllText(0).text();
    EXPECT_TRUE(first.contains("KLD FX NV MAREVA / Nordeuropa Wetterlage"));
    // The first line is there, not only those beginning with it.
    EXPECT_TRUE(first.contains(QRegularExpression("Zeile 1(?!\\d)"))) << first.toStdString();
    EXPECT_TRUE(pages.getAllText(2).text().contains("Zeile 150"));
}

TEST_F(TextsWindowTest, SelectedPagesOpenThePagePreview)
{
    Start(Edition::MAREVA, "49");
    Write("lage.xxn", "Wetterlage\n");
    TFtexte& w = Open(true);
    QString previewTitle;
    // Set before the trigger, because the preview is modal and the trigger returns only once it is
    // closed. The timer fires inside the preview's own event loop. If no preview is active then,
    // the title stays empty and the comparison fails.
    QTimer::singleShot(0, [&] {
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
            previewTitle = preview->windowTitle();
            preview->reject();
        }
    });
    w.Button("DruckButton")->menu()->findChild<QAction*>("SelectedPages")->trigger();
    EXPECT_EQ(previewTitle, "KLD FX NV Text Preview");
}

TEST_F(TextsWindowTest, TheMainMenuOpensTheWindowOnEitherFolder)
{
    Start(Edition::MAREVA, "49");
    Write("lage.xxn", "Lage\n");
    Write("mifrin.xxn", "Mittelfrist\n");
    RecordingMessages messages;
    MainMenuWindow menu(started, messages);
    ApplyEditionToMainWindow(menu);
    menu.show();
    // The two entries sit in submenus: 7 is reached through entry 1 and 13 through entry 2.
    for (const int entry : {7, 13}) {
        // New for each pass, so a window that fails to open cannot pass with the text of the
        // previous one.
        QString seen;
        // Fires once, so it must still be pending when the second click opens the modal window.
        // Rejecting that window lets the click return.
        QTimer::singleShot(0, [&] {
            if (auto* texts = qobject_cast<TFtexte*>(QApplication::activeModalWidget())) {
                seen = texts->TitleLine()->text() + u'|' + texts->TextBox()->toPlainText();
                texts->reject();
            }
        });
        QTest::mouseClick(menu.Entry(entry == 7 ? 1 : 2), Qt::LeftButton);
        // The first click must have revealed the entry; otherwise the test stops here and does not
        // click a hidden widget.
        ASSERT_TRUE(menu.Entry(entry)->isVisible()) << entry;
        QTest::mouseClick(menu.Entry(entry), Qt::LeftButton);
        EXPECT_EQ(seen, entry == 7 ? "Nordeuropa Wetterlage|Lage"
                                   : "Nordeuropa Mittelfrist Westteil|Mittelfrist")
            << entry;
    }
    EXPECT_TRUE(messages.warnings.isEmpty());
}
