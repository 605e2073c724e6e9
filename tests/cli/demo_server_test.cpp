#include "transfer/program_update.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// scripts/demo-server --demo makes the packages with mareva-cli, has the maker's signer sign
// their updates and tells the key they verify under on its second line.

namespace {

QString ReadLine(QProcess& process)
{
    while (!process.canReadLine() && process.state() == QProcess::Running)
        process.waitForReadyRead(600000);
    return QString::fromUtf8(process.readLine()).trimmed();
}

// "update key: KEY" as sign_update prints it for a scratch archive signed with the key file.
QString KeyLineOf(const QString& keyFile, const QTemporaryDir& dir)
{
    const QString archive = dir.filePath("nvupdat.zip");
    QFile file(archive);
    if (!file.open(QIODevice::WriteOnly) || file.write("update") != 6)
        return {};
    file.close();
    QProcess signer;
    signer.start(QStringLiteral(SIGN_UPDATE), {"--key", keyFile, archive});
    signer.waitForFinished(60000);
    const QString line = QString::fromUtf8(signer.readLine()).trimmed();
    return VerifyUpdateSignature(archive, line.section(u' ', 2)) == SignatureCheck::Valid
               ? line
               : QString();
}

}  // namespace

TEST(DemoServer, TellsTheKeyOfTheUpdatesItSigns)
{
    QTemporaryDir dir;
    const QString key = dir.filePath("update.key");
    QProcess server;
    server.setProcessChannelMode(QProcess::SeparateChannels);
    server.start(QFile::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3",
                 {MAREVA_SOURCE_DIR "/scripts/demo-server", "--demo", "--port", "0", "--cli",
                  MAREVA_PROGRAM_DIR "/mareva-cli", "--signer", SIGN_UPDATE, "--signing-key", key});
    ASSERT_TRUE(server.waitForStarted(10000));
    const QString address = ReadLine(server);
    const QString keyLine = ReadLine(server);
    server.terminate();
    server.waitForFinished(10000);
    EXPECT_TRUE(address.startsWith("ftp://127.0.0.1:"))
        << server.readAllStandardError().toStdString();
    EXPECT_TRUE(QRegularExpression("^update key: \\S+$").match(keyLine).hasMatch())
        << keyLine.toStdString();
    // The key stays in the file it was asked to go into, readable by its owner only, and the
    // same file signs under the key told.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther;
    ASSERT_TRUE(QFile::exists(key));
    EXPECT_FALSE(QFile::permissions(key) & others);
    EXPECT_EQ(KeyLineOf(key, dir), keyLine);
}
