#include "settings/ini_document.h"
#include "settings/settings_file.h"

#include <cstddef>
#include <cstdint>

// Reads arbitrary bytes as a configuration file, applies them to the settings and writes
// them back into the document, as a start and an end of the program would.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > static_cast<size_t>(IniDocument::kMaxFileBytes))
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    IniDocument document = IniDocument::Parse(bytes);

    SettingsContext context;
    context.edition = Edition::SUPPLA;  // reads every key
    context.programFileDir = QStringLiteral("/opt/mareva/");
    Settings settings;
    ApplySettingsDocument(document, settings, context);

    AddTrailingSeparators(settings);
    for (const SettingsEntry& entry : SettingsEntries(settings, context.edition))
        document.SetValue(entry.section, entry.key,
                          entry.password ? ScramblePassword(entry.value) : entry.value);
    const IniDocument reread = IniDocument::Parse(document.ToBytes());
    Settings again;
    ApplySettingsDocument(reread, again, context);
    return 0;
}
