#include "base/edition.h"
#include "cli/command_line.h"
#include "cli/commands.h"
#include "settings/password_store.h"
#include "settings/settings_file.h"

#include <QDir>

#include <cstdio>
#include <optional>

// Prints the settings a program in DIR would start with, as Section/Key=value lines in the
// order and form they are written; passwords only show whether they are set. Looking
// creates and writes nothing.
int RunConfigCommand(const QByteArrayList& args)
{
    CommandLine line({
        .name = QStringLiteral("config"),
        .usage = QStringLiteral("Usage: mareva-cli config --program-dir DIR [--edition NAME]\n"),
        .about = QStringLiteral("Prints the settings the edition in DIR starts with, as "
                                "Section/Key=value lines.\n"),
        .options = {{QStringLiteral("program-dir"), QStringLiteral("DIR"),
                     QStringLiteral("the program directory"), true},
                    {QStringLiteral("edition"), QStringLiteral("NAME"),
                     QStringLiteral("the edition (default mareva)")}},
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

    QByteArray out;
    for (const SettingsEntry& entry : SettingsEntries(settings, *edition)) {
        const QString value =
            entry.password && !entry.value.isEmpty() ? QStringLiteral("***") : entry.value;
        out += (entry.section + u'/' + entry.key + u'=' + value).toUtf8() + '\n';
    }
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
    return 0;
}
