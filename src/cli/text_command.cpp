/*
 * Lists a program directory's text products or prints one of them. RunTextCommand checks the
 * options before it starts the program, then lets the command line override the language and
 * region of the loaded settings. From these it builds one context, which both the listing and the
 * lookup of a single text use. FOLDER and ITEM are the zero-based numbers that the listing prints,
 * so both ways must take their folders for the same edition and region.
 */
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/program_setup.h"
#include "viewers/text_products.h"

#include <QDir>

#include <cstdio>
#include <optional>

namespace {

// Writes UTF-8 whatever the locale is. The length is that of the encoded bytes, which exceeds the
// character count once a text has umlauts.
void Print(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

// Every folder and item as the text window offers them, with the file each opens.
QString Listing(const TextProductContext& context, Language language)
{
    QString out;
    // The numbers f and i printed below are positions in this list, and a user types them back as
    // FOLDER and ITEM.
    const std::vector<TextFolder> folders = TextFolders(context.edition, context.regionLetter);
    for (int f = 0; f < int(folders.size()); ++f) {
        const TextFolder& folder = folders[f];
        // The first arg fills %1; the second call then fills %2 and %3 together, so a per cent
        // sign within a caption is not taken for a placeholder. Folder 2, if disabled, gives "2
        // CAPTION (disabled)".
        out += QStringLiteral("%1 %2%3\n")
                   .arg(f)
                   .arg(CaptionOf(folder, language),
                        folder.enabled ? QString() : QStringLiteral(" (disabled)"));
        // A disabled folder keeps its line and its number but shows no items, so the folders after
        // it are not renumbered.
        if (!folder.enabled)
            continue;
        for (int i = 0; i < int(folder.items.size()); ++i) {
            const std::optional<QString> product = TextProductName(context, f, i);
            // The dash stays when the item has no product in this context; otherwise the file name
            // replaces it, marked when the data directory holds no regular file of that name.
            QString file = QStringLiteral("-");
            if (product) {
                file = TextFileName(context, *product);
                if (!QFileInfo(QDir(context.dataDir).filePath(file)).isFile())
                    file += QStringLiteral(" (missing)");
            }
            out += QStringLiteral("  %1 %2 %3: %4\n")
                       .arg(f)
                       .arg(i)
                       .arg(CaptionOf(folder.items[i], language), file);
        }
    }
    return out;
}

// Reads a zero-based position below `count`; none for text that is not a whole number or lies
// outside. With a count of 3, "0" to "2" pass and "3" does not; a count of 0 lets nothing pass.
std::optional<int> Index(const QString& text, int count)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0 || value >= count)
        return std::nullopt;
    return value;
}

}  // namespace

// Lists the text products of a program directory as the text window offers them, or prints
// one of them in UTF-8, decoded as the window decodes it.
int RunTextCommand(const QByteArrayList& args)
{
    CommandLine line({
        .name = QStringLiteral("text"),
        .usage = QStringLiteral("Usage: mareva-cli text --program-dir DIR [--edition NAME] "
                                "[--language de|en] [--region n|s] [FOLDER ITEM]\n"),
        .about = QStringLiteral(
            "Without FOLDER and ITEM lists the folders and items of the text window, each with\n"
            "the file of the data directory it opens. With them prints that text in UTF-8.\n"
            "Exit status: 0 shown, 1 the file is missing, unreadable or empty, 2 bad options.\n"),
        .options = {{QStringLiteral("program-dir"), QStringLiteral("DIR"),
                     QStringLiteral("the program directory"), true},
                    {QStringLiteral("edition"), QStringLiteral("NAME"),
                     QStringLiteral("the edition (default mareva)")},
                    {QStringLiteral("language"), QStringLiteral("de|en"),
                     QStringLiteral("the language (default that of the settings)")},
                    {QStringLiteral("region"), QStringLiteral("n|s"),
                     QStringLiteral("north or south (default that of the settings)")}},
        .maxArguments = 2,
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
    const QString languageArg = line.Value(QStringLiteral("language"));
    // An empty value means the option was not given and leaves the choice to the settings, which
    // are not loaded yet.
    if (!languageArg.isEmpty() && languageArg != u"de" && languageArg != u"en")
        return line.Refuse(QStringLiteral("the language is de or en"));
    const QString regionArg = line.Value(QStringLiteral("region"));
    if (!regionArg.isEmpty() && regionArg != u"n" && regionArg != u"s")
        return line.Refuse(QStringLiteral("the region is n or s"));
    const QStringList arguments = line.Arguments();
    // Either no argument (the listing) or two (one text) make sense; past this check, a list that
    // is not empty has its arguments[1].
    if (arguments.size() == 1)
        return line.Refuse(QStringLiteral("FOLDER needs an ITEM"));

    StartedState started;
    // Must come before the settings are used below: the language, region, package number and data
    // directory are read from `started` after this call.
    StartProgram(started, QDir(programDir).absolutePath(), *edition, QSize(1024, 768));
    const Settings& settings = started.settings;
    // The option wins over the settings; with the value already checked, anything other than "de"
    // here is "en".
    const Language language = languageArg.isEmpty()  ? LanguageOf(settings.Language)
                              : languageArg == u"de" ? Language::German
                                                     : Language::English;
    // A region letter in the settings other than "s" counts as north, so `region` is "n" or "s"
    // from here on.
    const QString region = !regionArg.isEmpty()            ? regionArg
                           : settings.RegionLetter == u"s" ? QStringLiteral("s")
                                                           : QStringLiteral("n");
    const TextProductContext context{*edition, region, settings.PackageNumber,
                                     language == Language::English, settings.DataDir};
    if (arguments.isEmpty()) {
        Print(stdout, Listing(context, language));
        return 0;
    }

    // The same edition and region as in Listing, so that the typed numbers mean the lines shown
    // there.
    const std::vector<TextFolder> folders = TextFolders(*edition, region);
    const std::optional<int> folder = Index(arguments[0], int(folders.size()));
    // The order matters: the index is checked before it is used on `folders`. A disabled folder is
    // refused like an unknown one, in keeping with the listing, which shows none of its items.
    if (!folder || !folders[*folder].enabled)
        return line.Refuse(QStringLiteral("no folder ") + arguments[0]);
    const std::optional<int> item = Index(arguments[1], int(folders[*folder].items.size()));
    if (!item)
        return line.Refuse(QStringLiteral("no item ") + arguments[1]);
    const std::optional<QString> product = TextProductName(context, *folder, *item);
    // An item without a product leaves the file name empty and reads nothing, so it ends in the
    // same message and status 1 as a file that could not be read.
    const QString file = product ? TextFileName(context, *product) : QString();
    const std::optional<QStringList> lines =
        product ? ReadTextProduct(QDir(settings.DataDir).filePath(file)) : std::nullopt;
    if (!lines) {
        Print(stderr, QStringLiteral("text: %1: %2\n")
                          .arg(file, TextProductTexts().Text(QStringLiteral("STR20"), language)));
        return 1;
    }
    // The join puts line ends between the lines only; the last line gets its own here.
    Print(stdout, lines->join(u'\n') + u'\n');
    return 0;
}
