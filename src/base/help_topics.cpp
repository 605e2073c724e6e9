/*
 * Translates help topics into anchors and builds the URL that opens an edition's help file at one
 * of them. HelpUrl ties the steps together: HelpFileFor picks the file name by language from the
 * edition's row, the program directory completes the path, and HelpAnchor supplies the fragment. A
 * missing file ends in nullopt, whereas an unknown topic or page index falls back to a general
 * page.
 */
#include "base/help_topics.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <cstddef>

namespace {

struct TopicAnchor {
    HelpTopic topic;
    const char* anchor;
};

// Contents must stay first, as HelpAnchor falls back to the front row. With fewer rows than the
// given size the table would still compile and end in a Contents entry with a null anchor.
constexpr std::array<TopicAnchor, 20> kAnchors{{
    {HelpTopic::Contents, "inhalt"},
    {HelpTopic::MainMenu, "main-menu"},
    {HelpTopic::Chart, "chart"},
    {HelpTopic::ChartKeys, "chart-keys"},
    {HelpTopic::Meteogram, "meteogram"},
    {HelpTopic::PointTable, "point-table"},
    {HelpTopic::RouteView, "route-view"},
    {HelpTopic::Pictures, "pictures"},
    {HelpTopic::Texts, "texts"},
    {HelpTopic::Settings, "settings"},
    {HelpTopic::SettingsServer, "settings-server"},
    {HelpTopic::SettingsGeneral, "settings-general"},
    {HelpTopic::SettingsPlot, "settings-plot"},
    {HelpTopic::SettingsProxy, "settings-proxy"},
    {HelpTopic::SettingsShip, "settings-ship"},
    {HelpTopic::SettingsSequence, "settings-sequence"},
    {HelpTopic::DataFiles, "data-files"},
    {HelpTopic::CommandLine, "command-line"},
    {HelpTopic::Editions, "editions"},
    {HelpTopic::NewData, "new-data"},
}};

// Copies the topics at compile time in row order, so AllHelpTopics follows the table without a
// second list to maintain.
constexpr std::array<HelpTopic, kAnchors.size()> TopicsOf()
{
    std::array<HelpTopic, kAnchors.size()> topics{};
    for (std::size_t i = 0; i < kAnchors.size(); ++i)
        topics[i] = kAnchors[i].topic;
    return topics;
}

constexpr std::array<HelpTopic, kAnchors.size()> kTopics = TopicsOf();

// In the order of the settings dialog's pages.
constexpr std::array<HelpTopic, 6> kSettingsPages{
    HelpTopic::SettingsServer, HelpTopic::SettingsGeneral, HelpTopic::SettingsPlot,
    HelpTopic::SettingsProxy,  HelpTopic::SettingsShip,    HelpTopic::SettingsSequence,
};

}  // namespace

QString HelpFileFor(Edition edition, const QString& languageSetting)
{
    const EditionInfo& info = InfoOf(edition);
    return QString::fromLatin1(languageSetting == u"44" ? info.helpEnglish : info.helpGerman);
}

std::span<const HelpTopic> AllHelpTopics()
{
    return kTopics;
}

QString HelpAnchor(HelpTopic topic)
{
    for (const TopicAnchor& entry : kAnchors) {
        if (entry.topic == topic)
            return QString::fromLatin1(entry.anchor);
    }
    return QString::fromLatin1(kAnchors.front().anchor);
}

HelpTopic SettingsPageTopic(int pageIndex)
{
    // The test comes before the cast, which would turn -1 into a huge index; -1 and 6 both give
    // Settings.
    if (pageIndex < 0 || pageIndex >= static_cast<int>(kSettingsPages.size()))
        return HelpTopic::Settings;
    return kSettingsPages[static_cast<std::size_t>(pageIndex)];
}

std::optional<QUrl> HelpUrl(Edition edition, const QString& languageSetting,
                            const QString& programDir, HelpTopic topic)
{
    const QString file = QDir(programDir).filePath(HelpFileFor(edition, languageSetting));
    if (!QFileInfo(file).isFile())
        return std::nullopt;
    // The path is made absolute because programDir may be relative. The fragment is set
    // separately, as a '#' within a local path is escaped as part of the path.
    QUrl url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    url.setFragment(HelpAnchor(topic));
    return url;
}
