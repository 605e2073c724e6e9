#include "chart/chart_window.h"
#include "forecast/meteogram_window.h"
#include "settings_dialog/settings_dialog.h"
#include "state/startup.h"
#include "support/recording_messages.h"
#include "viewers/pictures_window.h"
#include "viewers/texts_window.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Takes the addresses the windows ask the desktop to open, so no browser starts.
class OpenedUrls : public QObject {
    Q_OBJECT

public:
    OpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QList<QUrl> urls;

public Q_SLOTS:
    void Open(const QUrl& url) { urls << url; }
};

// A MAREVA program directory holding the German help file only.
class HelpButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitGlobalState(started, Edition::MAREVA, {dir.filePath("mareva"), false}, nullptr);
        started.settings.Language = "49";
        QFile help(dir.filePath("mareva49.html"));
        ASSERT_TRUE(help.open(QIODevice::WriteOnly));
        help.write("<html></html>");
    }

    // The anchor of the one address opened, in the German help file.
    std::string OpenedAnchor()
    {
        if (opened.urls.size() != 1)
            return "opened " + std::to_string(opened.urls.size()) + " addresses";
        const QUrl url = opened.urls.takeFirst();
        EXPECT_EQ(url.toLocalFile(), QDir(dir.path()).absoluteFilePath("mareva49.html"));
        return url.fragment().toStdString();
    }

    QTemporaryDir dir;
    StartedState started;
    RecordingMessages messages;
    OpenedUrls opened;
};

}  // namespace

TEST_F(HelpButtonTest, EachWindowOpensItsOwnPage)
{
    TFKarte chart(started, messages);
    chart.findChild<QToolButton*>("HilfeButton")->click();
    EXPECT_EQ(OpenedAnchor(), "chart");

    TFMeteogr meteogram(started, messages);
    auto* meteogramHelp = meteogram.findChild<QToolButton*>("HilfeButton");
    meteogramHelp->click();
    EXPECT_EQ(OpenedAnchor(), "meteogram");
    Q_EMIT meteogramHelp->customContextMenuRequested(QPoint(1, 1));
    EXPECT_EQ(OpenedAnchor(), "inhalt");

    TFPics pictures(started, messages);
    pictures.findChild<QToolButton*>("HilfeButton")->click();
    EXPECT_EQ(OpenedAnchor(), "pictures");

    TFtexte texts(started);
    texts.findChild<QToolButton*>("HilfeButton")->click();
    EXPECT_EQ(OpenedAnchor(), "texts");
}

TEST_F(HelpButtonTest, TheSettingsDialogOpensThePageOfItsCurrentTab)
{
    TFEinstel dialog(started, messages, nullptr);
    auto* pages = dialog.findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    const char* anchors[] = {"settings-server", "settings-general", "settings-plot",
                             "settings-proxy",  "settings-ship",    "settings-sequence"};
    ASSERT_EQ(pages->count(), 6);
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        dialog.findChild<QPushButton*>("HelpBtn")->click();
        EXPECT_EQ(OpenedAnchor(), anchors[page]) << page;
    }
}

TEST_F(HelpButtonTest, WithoutTheFileOfTheLanguageNothingOpens)
{
    started.settings.Language = "44";  // English: mareva44.html is not there
    TFKarte chart(started, messages);
    chart.findChild<QToolButton*>("HilfeButton")->click();
    TFPics pictures(started, messages);
    pictures.findChild<QToolButton*>("HilfeButton")->click();
    EXPECT_TRUE(opened.urls.isEmpty());
    EXPECT_TRUE(messages.warnings.isEmpty());
}

#include "help_buttons_test.moc"
