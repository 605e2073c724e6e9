#pragma once

#include <QByteArrayList>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <vector>

// Bad options end every command with this status.
inline constexpr int kBadOptionsStatus = 2;

// One option of a command: "--name VALUE", or a flag when it has no value name.
struct CommandOption {
    QString name;         // without the dashes: "program-dir"
    QString valueName;    // "DIR"; empty for a flag
    QString description;  // its line in the help
    bool path = false;    // the value names a file, taken as the file system has it
};

// What a command takes.
struct CommandSyntax {
    QString name = {};   // as typed after mareva-cli: "render chart"; empty for mareva-cli itself
    QString usage = {};  // "Usage: mareva-cli ..." lines, each ended by a newline
    QString about = {};  // what --help tells after the options; may be empty
    std::vector<CommandOption> options = {};
    // How many arguments that are no options it takes; -1 for any number.
    int maxArguments = 0;
    bool argumentsArePaths = false;
    // The first argument names a subcommand; everything after it belongs to the subcommand.
    bool subcommand = false;
};

// The arguments after a command's name, read by QCommandLineParser. `--help` or `-h` prints the
// usage and the options on standard output (status 0). A bad option (unknown, a value missing
// or given to a flag, an argument too many) prints the usage and then "NAME: problem" on
// standard error (status kBadOptionsStatus); values the command cannot use are told the same
// way through Refuse.
class CommandLine {
public:
    explicit CommandLine(CommandSyntax syntax);

    // False when the command ends here; ExitStatus() then says how.
    bool Parse(const QByteArrayList& args);
    int ExitStatus() const { return exitStatus_; }

    // Options the command does not take count as not given, so that readers of options several
    // commands share may ask for them.
    bool IsSet(const QString& name) const;
    // The last value given, or the fallback when the option is not given.
    QString Value(const QString& name, const QString& fallback = {}) const;
    // Every value given, in their order, for an option that may be repeated.
    QStringList Values(const QString& name) const;
    QStringList Arguments() const { return parser_.positionalArguments(); }

    // Tells a problem with the options as a bad option is told; returns kBadOptionsStatus.
    int Refuse(const QString& problem) const;

private:
    const CommandOption* Find(QStringView name) const;
    QStringList Decode(const QByteArrayList& args) const;
    QString Help() const;

    CommandSyntax syntax_;
    QCommandLineParser parser_;
    int exitStatus_ = 0;
};
