/*
 * Checks that the proxy log is packed into a cabinet and removed, and that it stays when packing
 * fails. The result is not judged by the packing code itself: libgcab opens the cabinet, names its
 * compression and unpacks it into a second directory, where the bytes are compared with the log.
 * PackProxyLog answers with an empty string on success and with a text on failure.
 */
#include "transfer/proxy_log.h"

#include "transfer_fixtures.h"
#include "transfer_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <libgcab.h>

namespace {

// Unpacks the cabinet with libgcab into `into`; false when it cannot be read.
bool ExtractCabinet(const QString& cabinetPath, const QString& into,
                    GCabCompression* compression = nullptr)
{
    // One GError serves all calls below. GLib forbids passing on an error that is already set, so
    // each later call is guarded by ok and is skipped after the first failure.
    GError* error = nullptr;
    GFile* file = g_file_new_for_path(QFile::encodeName(cabinetPath).constData());
    GFileInputStream* in = g_file_read(file, nullptr, &error);
    GCabCabinet* cabinet = gcab_cabinet_new();
    bool ok = in != nullptr && gcab_cabinet_load(cabinet, G_INPUT_STREAM(in), nullptr, &error);
    if (ok && compression != nullptr) {
        GPtrArray* folders = gcab_cabinet_get_folders(cabinet);
        // The compression type belongs to a folder of the cabinet, not to the whole, so exactly
        // one folder is demanded before the type is taken from it.
        ok = folders->len == 1;
        if (ok)
            *compression = GCabCompression(
                gcab_folder_get_comptype(GCAB_FOLDER(g_ptr_array_index(folders, 0))));
    }
    GFile* target = g_file_new_for_path(QFile::encodeName(into).constData());
    ok = ok && gcab_cabinet_extract_simple(cabinet, target, nullptr, nullptr, nullptr, &error);
    g_clear_error(&error);
    g_object_unref(target);
    g_object_unref(cabinet);
    // The stream is null when the file could not be opened, and g_object_unref does not accept
    // null.
    if (in != nullptr)
        g_object_unref(in);
    g_object_unref(file);
    return ok;
}

class ProxyLogTest : public ::testing::Test {
protected:
    QString In(const char* name) const { return QDir(program.path()).filePath(name); }
    QTemporaryDir program;
    QTemporaryDir unpacked;
};

}  // namespace

TEST_F(ProxyLogTest, TheLogIsPackedAsAnMsZipCabinetAndThenDeleted)
{
    QByteArray log;
    // Each line has 29 fixed characters, a number and two line-end characters. With 6890 digits in
    // all that makes 68890 bytes, so the cabinet must stay below 17222, which stored, uncompressed
    // data could not.
    for (int line = 0; line < 2000; ++line)
        log += "230 User logged in, proceed. " + QByteArray::number(line) + "\r\n";
    ASSERT_TRUE(WriteBytes(In(kProxyLogName), log));
    ASSERT_TRUE(WriteBytes(In(kProxyLogCabinetName), "an older cabinet"));

    EXPECT_EQ(PackProxyLog(program.path()), QString());

    EXPECT_FALSE(QFile::exists(In(kProxyLogName)));
    EXPECT_LT(QFileInfo(In(kProxyLogCabinetName)).size(), log.size() / 4);  // compressed
    GCabCompression compression = GCAB_COMPRESSION_NONE;
    ASSERT_TRUE(ExtractCabinet(In(kProxyLogCabinetName), unpacked.path(), &compression));
    EXPECT_EQ(compression, GCAB_COMPRESSION_MSZIP);
    EXPECT_EQ(ReadBytes(QDir(unpacked.path()).filePath(kProxyLogName)), log);
    // Also shows that no partly written file is left beside the cabinet.
    EXPECT_EQ(AllEntries(program.path()), QStringList{kProxyLogCabinetName});
}

TEST_F(ProxyLogTest, WithoutALogNothingIsWritten)
{
    EXPECT_EQ(PackProxyLog(program.path()), QString());
    EXPECT_TRUE(AllEntries(program.path()).isEmpty());
}

TEST_F(ProxyLogTest, ALogThatCannotBePackedIsKept)
{
    // A directory where the cabinet should go: it cannot be replaced by a file.
    ASSERT_TRUE(WriteBytes(In(kProxyLogName), "220 ready\r\n"));
    // The blocked name is the cabinet's with .part added. The inner x keeps that directory from
    // being empty, so it can neither be opened as a file nor be removed by a plain rmdir.
    ASSERT_TRUE(QDir(program.path()).mkpath(QString(kProxyLogCabinetName) + ".part/x"));

    EXPECT_NE(PackProxyLog(program.path()), QString());
    EXPECT_EQ(ReadBytes(In(kProxyLogName)), "220 ready\r\n");
}
