/*
 * Parses a command line against a CommandSyntax and answers questions about its options. The
 * constructor declares the options to Qt's parser; Parse then decodes the raw bytes, runs the
 * parser and checks the number of arguments. When Parse returns false, help or an error has been
 * printed and exitStatus_ holds the status to end with. IsSet, Value and Values read the parser's
 * result, so they are of use only after Parse.
 */
#include "cli/command_line.h"

#include "data/file_system_path.h"

#include <algorithm>
#include <cstdio>

namespace {

const QString kHelp = QStringLiteral("help");

QString Decoded(const QByteArray& arg, bool path)
{
    return path ? PathFromFileSystem(arg) : QString::fromLocal8Bit(arg);
}

// "--name VALUE" as the help shows it.
QString OptionText(const CommandOption& option)
{
    QString text = QStringLiteral("--") + option.name;
    if (!option.valueName.isEmpty())
        text += u' ' + option.valueName;
    return text;
}

}  // namespace

CommandLine::CommandLine(CommandSyntax syntax) : syntax_(std::move(syntax))
{
    // An option with an empty valueName becomes a plain switch that takes no value; Decode relies
    // on the same distinction.
    for (const CommandOption& option : syntax_.options)
        parser_.addOption(QCommandLineOption(option.name, option.description, option.valueName));
    parser_.addOption(
        QCommandLineOption({QStringLiteral("h"), kHelp}, QStringLiteral("this help")));
    // The first plain argument ends this parser's options, so what follows a subcommand's name is
    // left for the subcommand. Decode has to stop at the same place.
    if (syntax_.subcommand)
        parser_.setOptionsAfterPositionalArgumentsMode(
            QCommandLineParser::ParseAsPositionalArguments);
}

bool CommandLine::Parse(const QByteArrayList& args)
{
    // QCommandLineParser takes the first argument for the program's name.
    const bool parsed = parser_.parse(QStringList{QStringLiteral("mareva-cli")} + Decode(args));
    // Help is given whatever else is wrong, as the user asked for it.
    if (parser_.isSet(kHelp)) {
        const QByteArray help = Help().toLocal8Bit();
        std::fwrite(help.constData(), 1, size_t(help.size()), stdout);
        exitStatus_ = 0;
        return false;
    }
    if (!parsed) {
        exitStatus_ = Refuse(parser_.errorText());
        return false;
    }
    const QStringList arguments = parser_.positionalArguments();
    // A negative maxArguments sets no limit, and a subcommand's arguments are not counted here.
    // With a limit of 1 and three arguments, the message names the second, the first one too many.
    if (!syntax_.subcommand && syntax_.maxArguments >= 0 &&
        arguments.size() > syntax_.maxArguments) {
        exitStatus_ =
            Refuse(QStringLiteral("unexpected argument ") + arguments.value(syntax_.maxArguments));
        return false;
    }
    return true;
}

bool CommandLine::IsSet(const QString& name) const
{
    // Find comes first because Qt's parser prints a warning when asked about an option it was
    // never given.
    return Find(name) != nullptr && parser_.isSet(name);
}

QString CommandLine::Value(const QString& name, const QString& fallback) const
{
    const QStringList values = Values(name);
    // When an option is repeated, the last value wins: "--size 1 --size 2" gives 2.
    return values.isEmpty() ? fallback : values.last();
}

QStringList CommandLine::Values(const QString& name) const
{
    return Find(name) != nullptr ? parser_.values(name) : QStringList();
}

int CommandLine::Refuse(const QString& problem) const
{
    const QString name = syntax_.name.isEmpty() ? QStringLiteral("mareva-cli") : syntax_.name;
    const QByteArray text = (syntax_.usage + name + QStringLiteral(": ") + problem).toLocal8Bit();
    std::fprintf(stderr, "%s\n", text.constData());
    return kBadOptionsStatus;
}

const CommandOption* CommandLine::Find(QStringView name) const
{
    // The pointer refers into syntax_.options and holds only as long as that list is unchanged.
    for (const CommandOption& option : syntax_.options)
        if (option.name == name)
            return &option;
    return nullptr;
}

// Values and arguments that name files are taken from their bytes as the file system has them
// (see PathFromFileSystem); the rest is text of the locale. A subcommand's arguments are its
// own to take.
QStringList CommandLine::Decode(const QByteArrayList& args) const
{
    QStringList decoded;
    bool optionsEnded = false;
    const CommandOption* awaitingValue = nullptr;
    for (const QByteArray& arg : args) {
        // The argument after an option that wants a value is taken as that value even if it begins
        // with a dash, so this test must precede the others.
        if (awaitingValue != nullptr) {
            decoded << Decoded(arg, awaitingValue->path);
            awaitingValue = nullptr;
        } else if (optionsEnded || !arg.startsWith('-') || arg == "-") {
            // A lone "-" is an ordinary argument, not an option.
            decoded << Decoded(arg, syntax_.argumentsArePaths);
            optionsEnded = optionsEnded || syntax_.subcommand;
        } else if (arg == "--") {
            // The marker is passed on, as Qt's parser must see it too in order to stop reading
            // options.
            decoded << QString::fromLatin1(arg);
            optionsEnded = true;
        } else {
            const qsizetype equals = arg.indexOf('=');
            // For "--out=a.txt" the sign is at index 5, and 5 - 2 gives the three letters of
            // "out". An argument with a single dash gets an empty name.
            const QByteArray name =
                arg.startsWith("--") ? arg.mid(2, equals < 0 ? -1 : equals - 2) : QByteArray();
            const CommandOption* option = Find(QString::fromLocal8Bit(name));
            // Switches and unknown options pass through as text; Qt's parser reports the unknown
            // ones.
            if (option == nullptr || option->valueName.isEmpty()) {
                decoded << QString::fromLocal8Bit(arg);
            } else if (equals < 0) {
                decoded << QString::fromLocal8Bit(arg);
                awaitingValue = option;
            } else {
                // The split is at the first equals sign, so "--out=a=b" has the value "a=b". Only
                // the value may be a path; the name is always decoded as text.
                decoded << QString::fromLocal8Bit(arg.left(equals + 1)) +
                               Decoded(arg.mid(equals + 1), option->path);
            }
        }
    }
    return decoded;
}

QString CommandLine::Help() const
{
    std::vector<CommandOption> shown = syntax_.options;
    // Help is added to a copy, so it is listed without becoming an option that Find knows.
    shown.push_back({kHelp, {}, QStringLiteral("this help (also -h)")});
    qsizetype width = 0;
    for (const CommandOption& option : shown)
        width = std::max(width, OptionText(option).size());
    QString help = syntax_.usage + QStringLiteral("\nOptions:\n");
    // Padding to the longest option plus 2 lines up the descriptions: if "--out FILE" with 10
    // characters is the longest, each option text fills 12.
    for (const CommandOption& option : shown)
        help += QStringLiteral("  ") + OptionText(option).leftJustified(width + 2) +
                option.description + u'\n';
    if (!syntax_.about.isEmpty())
        help += u'\n' + syntax_.about;
    return help;
}
