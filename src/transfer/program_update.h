#pragma once

#include <QString>

// A program update is installed only when the archive carries a valid detached Ed25519
// signature made with the maker's key. The signature lies beside the archive under the
// archive's name + ".sig" and holds the 64-byte signature of the whole archive file in base64;
// the public key is the setting [Server] "UpdateKey", base64 of the 32-byte key.
QString SignatureFileOf(const QString& archivePath);

enum class SignatureCheck { Valid, NoKey, BadKey, NoSignature, Invalid };

// Checks the archive's signature against the public key (base64 text).
SignatureCheck VerifyUpdateSignature(const QString& archivePath, const QString& publicKeyBase64);

// The user's text for a failed check ("49" German, else English); empty for Valid.
QString SignatureCheckText(SignatureCheck check, const QString& language);

// STR41, asked before the program ends for the update.
QString UpdateQuestionText(const QString& language);

// The shell script that installs the update once the program has ended. Its content is fixed;
// every path reaches it as an argument:
//   $1 program directory, $2 update directory, $3 program file name, $4 the program's PID.
// It replaces the earlier ".old" copy with the current program file, waits until the process
// has ended, copies the new program file and the update's texts, PDF and help pages into the
// program directory, and deletes itself. When the update holds no program file it leaves
// everything as it was. It starts nothing.
QString UpdateScriptText();

struct UpdateInstallation {
    QString programDir;       // where the program file lies
    QString updateDir;        // where the update was unpacked
    QString programFile;      // the program file's name, e.g. "mareva"
    QString archivePath;      // the update archive, checked again before anything is written
    QString publicKeyBase64;  // the setting "UpdateKey"
    qint64 pid = 0;           // the running program, waited for
    QString tempDir;          // where the script is written; empty: the system's
};

struct UpdateStart {
    bool started = false;
    QString message;     // why not, for the user
    QString scriptPath;  // the script written
};

// Checks the signature, writes the script under a unique name beginning with "$" in the
// temporary folder and starts it detached with /bin/sh. The caller asks UpdateQuestionText
// first and ends the program at once after a successful start.
UpdateStart InstallUpdate(const UpdateInstallation& installation, const QString& language);
