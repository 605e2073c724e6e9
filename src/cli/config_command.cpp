#include "base/edition.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "settings/password_store.h"
#include "settings/settings_assignment.h"
#include "settings/settings_file.h"

#include <QDir>

#include <cstdio>
#include <optional>
#include <vector>

namespace {

// The lines of the entries, as Section/Key=value; passwords only show whether they are set.
QByteArray Listing(const std::vector<SettingsEntry>& entries)
{
    QByteArray out;
    for (const SettingsEntry& entry : entries) {
        const QString value =
            entry.password && !entry.value.isEmpty() ? QStringLiteral("***") : entry.value;
        out += (entry.section + u'/' + entry.key + u'=' + value).toUtf8() + '\n';
    }
    return out;
}

void PrintError(const QString& text)
{
    std::fprintf(stderr, "config: %s\n", text.toLocal8Bit().constData());
}

}  // namespace

// Prints the settings a program in DIR would start with, as Section/Key=value lines in the
// order and form they are written; passwords only show whether they are set. Looking
// creates and writes nothing. With --set it writes the values given instead, so that a
// machine without a display is set up as the settings dialog would set it.
int RunConfigCommand(const QByteArrayList& args)
{
    CommandLine line({
        .name = QStringLiteral("config"),
        .usage = QStringLiteral("Usage: mareva-cli config --program-dir DIR [--edition NAME] "
                                "[--set SECTION/KEY=VALUE]...\n"),
        .about = QStringLiteral(
            "Prints the settings the edition in DIR starts with, as Section/Key=value lines.\n"
            "--set writes the values into the settings file instead (passwords as the program\n"
            "keeps them) and prints the keys set; one that names no setting of the edition or\n"
            "has a value the setting does not take writes nothing and exits 1.\n"),
        .options = {{QStringLiteral("program-dir"), QStringLiteral("DIR"),
                     QStringLiteral("the program directory"), true},
                    {QStringLiteral("edition"), QStringLiteral("NAME"),
                     QStringLiteral("the edition (default mareva)")},
                    {QStringLiteral("set"), QStringLiteral("SECTION/KEY=VALUE"),
                     QStringLiteral("set a value (may be repeated)")}},
    });
    if (!line.Parse(args))
        return line.ExitStatus();
    const QString programDir = line.Value(QStringLiteral("program-dir"));
    if (programDir.isEmpty())
        return line.Refuse(QStringLiteral("--program-dir is needed"));
    const std::optional<Edition> edition =
        EditionFromName(line.Value(QStringLiteral("edition"), QStringLiteral("mareva")));
    if (!edition)
        return line.Refuse(QStringLiteral("unknown edition"));

    // Every value is checked before anything is written.
    std::vector<SettingsAssignment> assignments;
    for (const QString& text : line.Values(QStringLiteral("set"))) {
        SettingsAssignment assignment = ParseSettingsAssignment(text, *edition);
        if (!assignment.key) {
            PrintError(u'"' + text + QStringLiteral("\" ") + assignment.problem);
            return 1;
        }
        assignments.push_back(std::move(assignment));
    }

    const QString dir = QDir(programDir).absolutePath() + u'/';
    KeychainPasswordStore keyring;
    SettingsContext context;
    // The program directory holds the file whatever the edition: as if started with an
    // argument.
    context.filePath = SettingsFilePath(dir + EditionName(*edition), *edition, true);
    context.edition = *edition;
    context.programFileDir = dir;
    context.passwords = &keyring;
    context.createDirectories = false;

    Settings settings;
    if (!ReadSettings(settings, context))
        ApplyFirstRunDefaults(settings, *edition, dir, ReadInstallationDefaults(dir));
    AddTrailingSeparators(settings);
    if (assignments.empty()) {
        const QByteArray out = Listing(SettingsEntries(settings, *edition));
        std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
        return 0;
    }

    Settings before = settings;
    for (const SettingsAssignment& assignment : assignments)
        ApplySettingsAssignment(assignment, dir, settings);
    // Asked for in so many words: written even where "Iniwrite" keeps the program from it.
    settings.IniwriteAtRead = false;
    if (!WriteChangedSettings(settings, before, context)) {
        PrintError(QStringLiteral("the settings could not be written to ") + context.filePath);
        return 1;
    }
    std::vector<SettingsEntry> set;
    for (const SettingsEntry& entry : SettingsEntries(settings, *edition)) {
        for (const SettingsAssignment& assignment : assignments)
            if (entry.section == assignment.key->section && entry.key == assignment.key->key) {
                set.push_back(entry);
                break;
            }
    }
    const QByteArray out = Listing(set);
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
    return 0;
}
