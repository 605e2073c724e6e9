// The maker's signer of program updates: signs each archive with the key of a key file (made
// there, readable by its owner only, when missing) and prints the public key the program checks
// them with. It never ships; the program only verifies.

#include "update_signing.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

// Goes to stdout when help is asked for and to stderr before an error message.
const char* const kUsage = "Usage: sign_update --key FILE ARCHIVE...\n";

// Returns the exit status for bad options, so main can pass it straight on.
int BadOptions(const QString& problem)
{
    std::fprintf(stderr, "%ssign_update: %s\n", kUsage, problem.toLocal8Bit().constData());
    return 2;
}

}  // namespace

// Checks the whole command line before touching the key file, so a mistyped call does not create a
// key.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption keyOption(QStringLiteral("key"),
                                       QStringLiteral("the key file, base64 of an Ed25519 seed"),
                                       QStringLiteral("FILE"));
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("this help"));
    parser.addOption(keyOption);
    parser.addOption(helpOption);
    parser.addPositionalArgument(
        QStringLiteral("ARCHIVE"),
        QStringLiteral("an update archive; ARCHIVE.sig is written beside"));
    // Unlike process(), parse() does not end the program on an error, which leaves the message and
    // the exit status to the code below.
    const bool parsed = parser.parse(QCoreApplication::arguments());
    // Looked at before the result of the parsing, so help also comes when another option is wrong.
    if (parser.isSet(helpOption)) {
        std::fputs(kUsage, stdout);
        std::fputs(
            "Writes the detached signature ARCHIVE.sig (base64) beside each archive and\n"
            "prints \"update key: KEY\", the public key for the setting UpdateKey. A key\n"
            "file that does not exist is made, readable by its owner only.\n"
            "Exit status: 0 signed, 1 no key or an archive not signed, 2 bad options.\n",
            stdout);
        return 0;
    }
    if (!parsed)
        return BadOptions(parser.errorText());
    const QString keyFile = parser.value(keyOption);
    const QStringList archives = parser.positionalArguments();
    if (keyFile.isEmpty() || archives.isEmpty())
        return BadOptions(QStringLiteral("--key and at least one ARCHIVE are needed"));

    QString error;
    const std::optional<UpdateSigningKey> key = LoadOrCreateSigningKey(keyFile, &error);
    if (!key) {
        std::fprintf(stderr, "sign_update: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    // Printed before the signing, so the public key is known even when an archive then fails.
    std::printf("update key: %s\n", key->publicKeyBase64.toLatin1().constData());
    for (const QString& archive : archives) {
        // The first failure ends the run: signatures already written stay, and the archives after
        // it are not tried.
        if (!SignUpdateArchive(archive, *key)) {
            std::fprintf(stderr, "sign_update: cannot sign %s\n",
                         archive.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
