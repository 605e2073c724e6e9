#pragma once

#include "base/edition.h"

#include <QString>
#include <QUrl>

#include <optional>
#include <span>

// The pages of the help file that windows open directly. Each is an anchor in both the German
// and the English help file.
enum class HelpTopic {
    Contents,
    MainMenu,
    Chart,
    ChartKeys,
    Meteogram,
    PointTable,
    RouteView,
    Pictures,
    Settings,
    SettingsServer,
    SettingsGeneral,
    SettingsPlot,
    SettingsProxy,
    SettingsShip,
    SettingsSequence,
    DataFiles,
    CommandLine,
    Editions,
    NewData,
    Texts,
};

// Every topic, in the order of the enumeration.
std::span<const HelpTopic> AllHelpTopics();

// The anchor of the topic in the help files ("inhalt" for the contents, "chart", ...).
QString HelpAnchor(HelpTopic topic);

// The topic of the settings dialog's page at that index (server, general, plot, proxy, ship,
// sequence); the settings overview for any other index.
HelpTopic SettingsPageTopic(int pageIndex);

// The help file of the language setting: the English one for "44", else the German one.
QString HelpFileFor(Edition edition, const QString& languageSetting);

// The address that opens the edition's help file of the language setting at the topic
// (file://<programDir>/mareva49.html#chart); none when the file is not in the program
// directory, so that the help then shows nothing.
std::optional<QUrl> HelpUrl(Edition edition, const QString& languageSetting,
                            const QString& programDir, HelpTopic topic);
