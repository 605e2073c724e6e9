/*
 * Checks an update archive's signature and hands the installation to a shell script that outlives
 * the program. InstallUpdate runs the steps in order: signature, presence of the new program file,
 * writing the script, detached start. The first step that fails ends it with a message for the
 * user, before any process is started. The script waits for the given PID, so the new program is
 * put in place only after the caller has exited.
 */
#include "transfer/program_update.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

#include <sodium.h>

namespace {

bool German(const QString& language)
{
    return language == QLatin1String("49");
}

// Trimming lets a key or signature end in a line break. Any other stray character aborts the
// decoding and gives an empty array, which the callers' length checks then reject.
QByteArray DecodeBase64(const QByteArray& text)
{
    const auto decoded = QByteArray::fromBase64Encoding(
        text.trimmed(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

}  // namespace

QString SignatureFileOf(const QString& archivePath)
{
    return archivePath + QStringLiteral(".sig");
}

// The key is judged before any file is opened, so a wrong setting is reported as such even when
// the signature is missing too. A missing or overlong signature file gives NoSignature; one that
// does not decode to 64 bytes gives Invalid.
SignatureCheck VerifyUpdateSignature(const QString& archivePath, const QString& publicKeyBase64)
{
    if (publicKeyBase64.trimmed().isEmpty())
        return SignatureCheck::NoKey;
    const QByteArray key = DecodeBase64(publicKeyBase64.toLatin1());
    if (key.size() != crypto_sign_PUBLICKEYBYTES)
        return SignatureCheck::BadKey;
    QFile signatureFile(SignatureFileOf(archivePath));
    // A signature file is a line of base64; anything much longer is no signature.
    if (!signatureFile.open(QIODevice::ReadOnly) || signatureFile.size() > 1024)
        return SignatureCheck::NoSignature;
    const QByteArray signature = DecodeBase64(signatureFile.readAll());
    if (signature.size() != crypto_sign_BYTES)
        return SignatureCheck::Invalid;
    QFile archive(archivePath);
    if (!archive.open(QIODevice::ReadOnly))
        return SignatureCheck::Invalid;
    // The one-shot verification takes the message as a single block, so the whole archive is held
    // in memory.
    const QByteArray bytes = archive.readAll();
    // sodium_init returns 1 when the library is already initialised, so only a negative result is
    // a failure and repeated checks are fine.
    if (sodium_init() < 0)
        return SignatureCheck::Invalid;
    const int r =
        crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                    reinterpret_cast<const unsigned char*>(bytes.constData()),
                                    static_cast<unsigned long long>(bytes.size()),
                                    reinterpret_cast<const unsigned char*>(key.constData()));
    return r == 0 ? SignatureCheck::Valid : SignatureCheck::Invalid;
}

QString SignatureCheckText(SignatureCheck check, const QString& language)
{
    const bool de = German(language);
    switch (check) {
        case SignatureCheck::Valid:
            return {};
        case SignatureCheck::NoKey:
            return de ? QStringLiteral(
                            "Kein Schlüssel für Updates eingetragen (Server/UpdateKey): "
                            "das Update wird nicht installiert.")
                      : QStringLiteral(
                            "No update key is set (Server/UpdateKey): the update is not "
                            "installed.");
        case SignatureCheck::BadKey:
            return de ? QStringLiteral(
                            "Der Schlüssel für Updates (Server/UpdateKey) ist ungültig: "
                            "das Update wird nicht installiert.")
                      : QStringLiteral(
                            "The update key (Server/UpdateKey) is not valid: the update "
                            "is not installed.");
        case SignatureCheck::NoSignature:
            return de ? QStringLiteral("Das Update ist nicht signiert: es wird nicht installiert.")
                      : QStringLiteral("The update is not signed: it is not installed.");
        case SignatureCheck::Invalid:
            return de ? QStringLiteral(
                            "Die Signatur des Updates ist ungültig: es wird nicht "
                            "installiert.")
                      : QStringLiteral("The update's signature is not valid: it is not installed.");
    }
    return {};
}

QString UpdateQuestionText(const QString& language)
{
    return German(language) ? QStringLiteral("Um das update zu laden, wird das Programm beendet.")
                            : QStringLiteral("To load update,  programm will terminate");
}

QString UpdateScriptText()
{
    // A running program can be renamed because its process keeps the open file. kill -0 sends no
    // signal and only tests whether the PID still exists. The new program is copied to ".new" in
    // its final directory and then renamed, so a copy that breaks off never stands under the real
    // name. A pattern that matches no file stays as literal text, which the -f test skips. The
    // documents are copied only after the program itself was replaced.
    return QStringLiteral(R"(#!/bin/sh
# Installs a program update once the running program has ended.
# $1 program directory, $2 update directory, $3 program file name, $4 PID of the program.
program_dir=$1
update_dir=$2
program=$3
pid=$4

# Without a new program file there is nothing to install; the old one stays.
if [ ! -f "$update_dir/$program" ]; then
    rm -f -- "$0"
    exit 1
fi

# The program in use survives as .old until the next update.
rm -f -- "$program_dir/$program.old"
mv -f -- "$program_dir/$program" "$program_dir/$program.old"

# Copy only after the program has ended.
while kill -0 "$pid" 2>/dev/null; do
    sleep 1
done

if cp -- "$update_dir/$program" "$program_dir/$program.new" &&
    chmod 755 -- "$program_dir/$program.new" &&
    mv -f -- "$program_dir/$program.new" "$program_dir/$program"; then
    for file in "$update_dir"/*.txt "$update_dir"/*.pdf "$update_dir"/*.html; do
        if [ -f "$file" ]; then
            cp -- "$file" "$program_dir/"
        fi
    done
else
    # A failed copy gives the old program back.
    rm -f -- "$program_dir/$program.new"
    mv -f -- "$program_dir/$program.old" "$program_dir/$program"
fi
rm -f -- "$0"
)");
}

UpdateStart InstallUpdate(const UpdateInstallation& installation, const QString& language)
{
    UpdateStart result;
    const SignatureCheck check =
        VerifyUpdateSignature(installation.archivePath, installation.publicKeyBase64);
    if (check != SignatureCheck::Valid) {
        result.message = SignatureCheckText(check, language);
        return result;
    }
    // The script makes the same test, but by then the program is ending; here the user can still
    // be told.
    if (!QFileInfo(installation.updateDir + u'/' + installation.programFile).isFile()) {
        result.message = (German(language) ? QStringLiteral("Das Update enthält kein Programm: ")
                                           : QStringLiteral("The update holds no program: ")) +
                         installation.programFile;
        return result;
    }
    const QString tempDir =
        installation.tempDir.isEmpty() ? QDir::tempPath() : installation.tempDir;
    QTemporaryFile script(tempDir + QStringLiteral("/$mareva-update-XXXXXX.sh"));
    // The file must outlive this object and the program; the script removes itself through $0.
    script.setAutoRemove(false);
    // The write is buffered, so the flush is what brings a full disk to light before the shell is
    // started.
    if (!script.open() || script.write(UpdateScriptText().toUtf8()) < 0 || !script.flush()) {
        result.message = script.errorString();
        return result;
    }
    result.scriptPath = script.fileName();
    script.close();
    // Absolute paths keep the script independent of the working directory. A true result means
    // only that the shell was started, not that the update was installed.
    result.started = QProcess::startDetached(
        QStringLiteral("/bin/sh"), {result.scriptPath, QDir(installation.programDir).absolutePath(),
                                    QDir(installation.updateDir).absolutePath(),
                                    installation.programFile, QString::number(installation.pid)});
    if (!result.started)
        result.message = QStringLiteral("/bin/sh: cannot start ") + result.scriptPath;
    return result;
}
