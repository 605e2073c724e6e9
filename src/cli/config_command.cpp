#include "base/edition.h"
#include "settings/password_store.h"
#include "settings/settings_file.h"
#include "cli/commands.h"

#include <QDir>

#include <cstdio>

namespace {

const char* const kConfigUsage = "Usage: mareva-cli config --program-dir DIR [--edition NAME]\n";

int Usage()
{
    std::fputs(kConfigUsage, stderr);
    return 2;
}

}  // namespace

// Prints the settings a program in DIR would start with, as Section/Key=value lines in the
// order and form they are written; passwords only show whether they are set. Looking
// creates and writes nothing.
int RunConfigCommand(const QStringList& args)
{
    QString programDir;
    Edition edition = Edition::MAREVA;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& option = args[i];
        if (i + 1 >= args.size())
            return Usage();
        const QString& value = args[++i];
        if (option == QLatin1String("--program-dir")) {
            programDir = value;
        } else if (option == QLatin1String("--edition")) {
            const std::optional<Edition> named = EditionFromName(value);
            if (!named)
                return Usage();
            edition = *named;
        } else {
            return Usage();
        }
    }
    if (programDir.isEmpty())
        return Usage();

    const QString dir = QDir(programDir).absolutePath() + u'/';
    KeychainPasswordStore keyring;
    SettingsContext context;
    // The program directory holds the file whatever the edition: as if started with an
    // argument.
    context.filePath = SettingsFilePath(dir + EditionName(edition), edition, true);
    context.edition = edition;
    context.programFileDir = dir;
    context.passwords = &keyring;
    context.createDirectories = false;

    Settings settings;
    if (!ReadSettings(settings, context))
        ApplyFirstRunDefaults(settings, edition, dir, ReadInstallationDefaults(dir));
    AddTrailingSeparators(settings);

    QByteArray out;
    for (const SettingsEntry& entry : SettingsEntries(settings, edition)) {
        const QString value =
            entry.password && !entry.value.isEmpty() ? QStringLiteral("***") : entry.value;
        out += (entry.section + u'/' + entry.key + u'=' + value).toUtf8() + '\n';
    }
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
    return 0;
}
