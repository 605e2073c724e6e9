/*
 * Checks how an edition, a language code and a help topic become the URL of a local help page,
 * with the topic's anchor as its fragment. The tests of HelpUrl() work on stub files in a
 * temporary directory, where just the name and presence of a file count. The HelpFiles tests read
 * the real pages, from the source tree and from the built program directory, for their ids and
 * their language mark. Together they tie the topics in the code to the anchors in both languages'
 * pages.
 */
#include "base/help_topics.h"
#include "state/startup.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The last test loops over this list, so the built help files of an edition left out here go
// unchecked.
constexpr Edition kEditions[] = {Edition::MAREVA, Edition::NAVIRO, Edition::SUPPLA,
                                 Edition::LITORA, Edition::VELIRA, Edition::ZONARIS,
                                 Edition::EXPLORA};

// The stub holds no ids and no language mark, so it serves only where a file's presence counts. A
// failed ASSERT leaves just this function; the calling test goes on.
void Touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html></html>");
}

// The ids of the elements of an HTML file, each as often as it occurs.
QStringList IdsIn(const QString& path)
{
    QFile f(path);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
    // compile in a function with a result. A file that cannot be opened yields an empty list.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString html = QString::fromUtf8(f.readAll());
    QStringList ids;
    // Takes double-quoted values only, with or without blanks around the equals sign. Being
    // static, the pattern is built once for all calls.
    static const QRegularExpression id(QStringLiteral(R"re(\bid\s*=\s*"([^"]+)")re"));
    for (const QRegularExpressionMatch& m : id.globalMatch(html))
        ids << m.captured(1);
    return ids;
}

}  // namespace

TEST(HelpUrl, OpensTheEditionsFileOfTheLanguageAtTheTopic)
{
    QTemporaryDir dir;
    // Just the files that the cases below expect are created, so a lookup that arrives at another
    // name finds nothing and its case fails.
    for (const char* file : {"mareva49.html", "mareva44.html", "Naviro49.html", "Naviro44.html",
                             "litora49.html", "velira44.html", "explora49.html"})
        Touch(dir.filePath(file));
    const QString programDir = dir.path() + "/";
    const struct {
        Edition edition;
        const char* language;
        HelpTopic topic;
        const char* file;
        const char* anchor;
    } cases[] = {
        {Edition::MAREVA, "49", HelpTopic::Chart, "mareva49.html", "chart"},
        {Edition::MAREVA, "44", HelpTopic::Contents, "mareva44.html", "inhalt"},
        // Only "44" selects the English file; an English interface ("1") keeps the German one.
        {Edition::MAREVA, "1", HelpTopic::Meteogram, "mareva49.html", "meteogram"},
        {Edition::MAREVA, "", HelpTopic::Pictures, "mareva49.html", "pictures"},
        {Edition::NAVIRO, "44", HelpTopic::SettingsProxy, "Naviro44.html", "settings-proxy"},
        // SUPPLA shares NAVIRO's help.
        {Edition::SUPPLA, "49", HelpTopic::MainMenu, "Naviro49.html", "main-menu"},
        {Edition::SUPPLA, "44", HelpTopic::Chart, "Naviro44.html", "chart"},
        // LITORA has one file for both languages.
        {Edition::LITORA, "44", HelpTopic::SettingsServer, "litora49.html", "settings-server"},
        {Edition::LITORA, "49", HelpTopic::Contents, "litora49.html", "inhalt"},
        {Edition::VELIRA, "44", HelpTopic::CommandLine, "velira44.html", "command-line"},
        {Edition::EXPLORA, "49", HelpTopic::DataFiles, "explora49.html", "data-files"},
    };
    for (const auto& c : cases) {
        const std::optional<QUrl> url = HelpUrl(c.edition, c.language, programDir, c.topic);
        ASSERT_TRUE(url.has_value()) << c.file;
        EXPECT_TRUE(url->isLocalFile()) << c.file;
        EXPECT_EQ(url->toLocalFile(), QDir(dir.path()).absoluteFilePath(c.file)) << c.file;
        EXPECT_EQ(url->fragment(), c.anchor) << c.file;
        // The absolute path brings its own leading slash on Unix, so the text has three slashes
        // after the scheme and, in the first case, ends in mareva49.html#chart.
        EXPECT_EQ(url->toString(),
                  "file://" + QDir(dir.path()).absoluteFilePath(c.file) + "#" + c.anchor);
    }
}

TEST(HelpUrl, AMissingFileOpensNothing)
{
    QTemporaryDir dir;
    Touch(dir.filePath("mareva49.html"));
    QDir(dir.path()).mkdir("zonaris49.html");  // a directory of that name is no help file
    const QString programDir = dir.path() + "/";
    EXPECT_TRUE(HelpUrl(Edition::MAREVA, "49", programDir, HelpTopic::Chart).has_value());
    // The English file is not there, and the German one is not taken in its place.
    EXPECT_FALSE(HelpUrl(Edition::MAREVA, "44", programDir, HelpTopic::Chart).has_value());
    EXPECT_FALSE(HelpUrl(Edition::ZONARIS, "49", programDir, HelpTopic::Chart).has_value());
    EXPECT_FALSE(HelpUrl(Edition::NAVIRO, "49", programDir, HelpTopic::Contents).has_value());
    // Here even the directory is missing, which gives an empty result like a missing file.
    EXPECT_FALSE(HelpUrl(Edition::MAREVA, "49", dir.filePath("nowhere") + "/", HelpTopic::Chart)
                     .has_value());
}

TEST(HelpUrl, EachSettingsPageHasItsOwnTopic)
{
    // Pages 0 to 5 have a topic each; the numbers just outside that range, -1 and 6, fall back to
    // the general settings anchor.
    const struct {
        int page;
        const char* anchor;
    } cases[] = {
        {0, "settings-server"}, {1, "settings-general"}, {2, "settings-plot"},
        {3, "settings-proxy"},  {4, "settings-ship"},    {5, "settings-sequence"},
        {-1, "settings"},       {6, "settings"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HelpAnchor(SettingsPageTopic(c.page)), c.anchor) << c.page;
}

TEST(HelpFiles, EveryTopicIsAnAnchorOfBothLanguagesOnce)
{
    QSet<QString> anchors;
    for (HelpTopic topic : AllHelpTopics())
        anchors.insert(HelpAnchor(topic));
    // A set drops repeats, so two topics with the same anchor would leave it smaller than the list
    // of topics.
    EXPECT_EQ(anchors.size(), static_cast<qsizetype>(AllHelpTopics().size()))
        << "two topics share an anchor";
    EXPECT_EQ(HelpAnchor(HelpTopic::Contents), "inhalt");

    // Index 0 takes the German ids and 1 the English ones, in the order of the loop. Ids that no
    // topic uses go in as well, so an id added to one language alone fails the final comparison.
    QSet<QString> idsOf[2];
    int i = 0;
    for (const char* language : {"de", "en"}) {
        const QString path = QStringLiteral(MAREVA_SOURCE_DIR "/help/help_%1.html").arg(language);
        // The list keeps repeated ids, so the count below finds an anchor used twice as well as a
        // missing one. The set made from it afterwards could not show the repeat.
        const QStringList ids = IdsIn(path);
        for (const QString& anchor : anchors)
            EXPECT_EQ(ids.count(anchor), 1) << language << ": " << anchor.toStdString();
        idsOf[i++] = QSet<QString>(ids.begin(), ids.end());
    }
    // Both languages say the same: the same pages under the same anchors.
    EXPECT_EQ(idsOf[0], idsOf[1]);
}

TEST(HelpFiles, EveryEditionFindsItsFilesInTheBuiltProgramDirectory)
{
    for (Edition edition : kEditions) {
        for (const char* language : {"49", "44"}) {
            const QString file = QStringLiteral(MAREVA_PROGRAM_DIR "/") +
                                 HelpFileFor(edition, QString::fromLatin1(language));
            ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
            // German (49) and English (44) files come from the page of their language.
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // Only the first 400 bytes are searched, so the lang attribute has to stand near the
            // top of the page.
            const QByteArray head = f.read(400);
            // Taken from the file name and not from the language asked for: LITORA answers 44 with
            // litora49.html, which is a German page.
            const bool english = file.endsWith("44.html");
            EXPECT_TRUE(head.contains(english ? "lang=\"en\"" : "lang=\"de\""))
                << file.toStdString();
        }
    }
}
