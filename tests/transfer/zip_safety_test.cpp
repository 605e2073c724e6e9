/*
 * Feeds ExtractZipSafely and ReadZipDirectory with good, hostile and damaged archives and checks
 * that an archive is unpacked whole or changes nothing. The fixture sets up a target folder with
 * two known files; a test builds an archive beside it or alters its bytes, extracts it, and
 * compares the status and a snapshot taken beforehand. Two small helpers write and read the
 * little-endian numbers of the zip format, so that single fields can be falsified. The last test
 * lowers a limit of the whole process and has to restore it before it checks anything.
 */
#include "transfer/safe_extract.h"
#include "transfer/zip_directory.h"
#include "transfer/zip_writer.h"

#include "transfer_fixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

namespace {

using Kind = ZipMember::Kind;
using Status = ExtractResult::Status;

// The target is a subfolder of the temporary folder, not the folder itself, so that files escaping
// one level up land where the tests can see them.
class ZipSafetyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        data_ = root_.filePath("Daten");
        // WriteBytes creates the folder on the way. The tests' archives for this target leave
        // 26121500.vhn out, so it must survive each extraction, while good.txt is the file that a
        // successful one replaces.
        ASSERT_TRUE(WriteBytes(data_ + "/26121500.vhn", "forecast kept"));
        ASSERT_TRUE(WriteBytes(data_ + "/good.txt", "old text"));
    }
    // Writes to the same path each time, so a second call replaces the first archive; a test that
    // needs several reads the bytes of each before making the next. EXPECT_TRUE is used because
    // ASSERT_TRUE cannot stand in a function that returns a value.
    QString Archive(const std::vector<ZipMember>& members,
                    ZipCompression compression = ZipCompression::Default)
    {
        const QString path = root_.filePath("archive.zip");
        QString error;
        EXPECT_TRUE(WriteZip(path, members, compression, &error)) << error.toStdString();
        return path;
    }
    QTemporaryDir root_;
    QString data_;
};

TEST_F(ZipSafetyTest, APlainArchiveReplacesFilesAndKeepsFoldersAndTimes)
{
    const QByteArray big(3 << 20, 'x');  // spans several blocks of the reader
    ZipMember dated = File("sub/dir/deep.bin", big);
    const QString archive =
        Archive({File("good.txt", "new text"), dated,
                 ZipMember{"empty/", {}, {}, 0, Kind::Directory, {}}, File("./dot.txt", "dot")});
    // Progress may repeat a value but must not fall, and it has to end at exactly 100.
    std::vector<int> percents;
    const ExtractResult result =
        ExtractZipSafely(archive, data_, [&](int p) { percents.push_back(p); });
    ASSERT_TRUE(result.Ok()) << result.detail.toStdString();
    // Only files are reported, in archive order: the folder empty/ is missing from the list, and
    // ./dot.txt comes back without its leading dot and slash.
    EXPECT_EQ(result.files, QStringList({"good.txt", "sub/dir/deep.bin", "dot.txt"}));
    EXPECT_EQ(ReadBytes(data_ + "/good.txt"), "new text");
    EXPECT_EQ(ReadBytes(data_ + "/sub/dir/deep.bin"), big);
    EXPECT_EQ(ReadBytes(data_ + "/dot.txt"), "dot");
    EXPECT_EQ(ReadBytes(data_ + "/26121500.vhn"), "forecast kept");
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.back(), 100);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    // Nothing of the temporary folder remains beside or inside the target.
    QStringList besideTarget =
        QDir(root_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // This sort goes by character code, where the capital D comes before the small a, hence Daten
    // first.
    besideTarget.sort();
    EXPECT_EQ(besideTarget, QStringList({"Daten", "archive.zip"}));
    EXPECT_FALSE(QDir(data_)
                     .entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot)
                     .join(' ')
                     .contains("unpack"));
}

TEST_F(ZipSafetyTest, ArchivesOfCommonMakersAreRead)
{
    // Made by Info-ZIP's zip 3.0 (deflated, stored with a folder, with Zip64 end records, with a
    // comment), bsdtar and Python's zipfile from the same two files.
    QByteArray picture;
    // 1024 bytes that run through each byte value four times, zero included, so text conversion or
    // stopping at a zero byte would be noticed.
    for (int i = 0; i < 4 * 256; ++i)
        picture += static_cast<char>(i % 256);
    const QMap<QString, QByteArray> contents{
        {"26121500.vhn", "DWD  26121500\r\n 54.17  7.89 270 15\r\n"},
        {"texte/nordsee.txt", "Seewetterbericht Nordsee: SW 5-6, spaeter 7.\r\n"},
        {"akt.jpg", picture}};
    struct Case {
        const char* archive;
        QStringList files;
    };
    // The files are listed in the order in which each archive holds them, which differs between
    // makers. An archive without members is valid and yields an empty list, not an error.
    const std::vector<Case> cases{
        {"infozip_deflated.zip", {"26121500.vhn", "texte/nordsee.txt"}},
        {"infozip_stored_folder.zip", {"texte/nordsee.txt", "26121500.vhn"}},
        {"infozip_zip64.zip", {"26121500.vhn", "texte/nordsee.txt"}},
        {"infozip_comment.zip", {"26121500.vhn"}},
        {"bsdtar_folder.zip", {"texte/nordsee.txt", "26121500.vhn"}},
        {"python_deflated.zip", {"26121500.vhn", "akt.jpg"}},
        {"empty.zip", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        // A new folder for each archive, because the same names occur in several of them and an
        // earlier copy could hide a failure.
        QTemporaryDir target;
        const ExtractResult result = ExtractZipSafely(
            QStringLiteral(MAREVA_SOURCE_DIR "/tests/transfer/archives/") + c.archive,
            target.path());
        ASSERT_TRUE(result.Ok()) << result.detail.toStdString();
        EXPECT_EQ(result.files, c.files);
        for (const QString& file : result.files)
            EXPECT_EQ(ReadBytes(target.filePath(file)), contents.value(file)) << file.toStdString();
    }
}

TEST_F(ZipSafetyTest, HostileArchivesAreRefusedAndChangeNothing)
{
    // Both large members are refused with the same status but for different reasons: one for its
    // unpacked size, the other, 104,857,600 bytes, for how tightly it is packed.
    ZipMember bomb;
    bomb.name = "zeros.bin";
    bomb.zeroBytes = qint64(1) << 30;  // 1 GiB of zeros, about 1 MB packed
    ZipMember dense;
    dense.name = "dense.bin";
    dense.zeroBytes = qint64(100) << 20;  // within the total, but packed a thousandfold
    struct Case {
        const char* what;
        ZipMember member;
        Status status;
    };
    // In "sub/../../x" one step down and two up end above the target, although the name starts
    // harmlessly. A backslash is an ordinary character in Linux file names but separates folders
    // on Windows, and is refused as such. The link to good.txt is refused like the one to the
    // root, so pointing inside the target does not help.
    const std::vector<Case> cases{
        {"parent", File("../x", "escaped"), Status::Unsafe},
        {"parent deeper", File("sub/../../x", "escaped"), Status::Unsafe},
        {"absolute", File("/etc/x", "escaped"), Status::Unsafe},
        {"backslash parent", File("..\\x", "escaped"), Status::Unsafe},
        {"drive", File("C:/x", "escaped"), Status::Unsafe},
        {"symlink to root", ZipMember{"root", {}, {}, 0, Kind::Symlink, "/"}, Status::Unsafe},
        {"symlink inside", ZipMember{"near", {}, {}, 0, Kind::Symlink, "good.txt"}, Status::Unsafe},
        {"fifo", ZipMember{"pipe", {}, {}, 0, Kind::Fifo, {}}, Status::Unsafe},
        {"zip bomb", bomb, Status::TooLarge},
        {"packed too densely", dense, Status::TooLarge},
    };
    const auto before = Snapshot(root_.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A good member first: it must not arrive either.
        const QString archive =
            Archive({File("good.txt", "new text"), c.member, File("after.txt", "after")});
        // Covers the whole temporary folder, archive included, so that a file dropped beside the
        // target or a forgotten working folder is found too.
        const auto withArchive = Snapshot(root_.path());
        const ExtractResult result = ExtractZipSafely(archive, data_);
        EXPECT_EQ(result.status, c.status) << result.detail.toStdString();
        EXPECT_EQ(Snapshot(root_.path()), withArchive);
        QFile::remove(archive);
    }
    EXPECT_EQ(Snapshot(root_.path()), before);
    // This is where "../x" and "sub/../../x" would arrive if they were followed from the data
    // folder.
    EXPECT_FALSE(QFileInfo::exists(root_.filePath("x")));
}

TEST_F(ZipSafetyTest, AFolderOfTheTargetThatIsALinkIsNotFollowed)
{
    QTemporaryDir elsewhere;
    // Here the archive is harmless and the target is not: sub/x is a plain name, but writing it
    // through this link would leave the data folder.
    ASSERT_TRUE(QFile::link(elsewhere.path(), data_ + "/sub"));
    const QString archive = Archive({File("sub/x", "escaped")});
    const auto before = Snapshot(root_.path());
    EXPECT_EQ(ExtractZipSafely(archive, data_).status, Status::Unsafe);
    EXPECT_EQ(Snapshot(root_.path()), before);
    // The snapshot records the link as "<link>" and does not look behind it, so the folder it
    // points to needs a check of its own.
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

TEST_F(ZipSafetyTest, DamagedArchivesAreRefusedAndChangeNothing)
{
    const QByteArray text = QByteArray("Seewetterbericht fuer Nord- und Ostsee. ").repeated(4000);
    const QString archive = Archive({File("good.txt", "new text"), File("bericht.txt", text)});
    const QByteArray whole = ReadBytes(archive);
    QByteArray flipped = whole;
    // The first match is the name in the local header, since the directory follows the members;
    // 200 bytes on lies packed data. The exclusive or flips four bits, so the byte is certain to
    // change.
    flipped[whole.indexOf("bericht.txt") + 200] ^= 0x55;  // inside the packed text
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const std::vector<Case> cases{
        {"cut in half", whole.left(whole.size() / 2)},
        {"a byte changed", flipped},
        {"not a zip", "PK no archive at all"},
        {"empty", ""},
    };
    const auto before = Snapshot(data_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteBytes(archive, c.bytes));
        const ExtractResult result = ExtractZipSafely(archive, data_);
        // Only failure is required, not a particular status, because such damage can come to light
        // at different stages of reading.
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(Snapshot(data_), before);
    }
    // A file that does not exist has its own status, so a caller can tell it from a damaged
    // archive.
    EXPECT_EQ(ExtractZipSafely(root_.filePath("missing.zip"), data_).status, Status::CannotOpen);
}

// Writes `value` little-endian into `bytes` at `at`, as the zip format keeps its numbers.
void PutLe(QByteArray& bytes, qsizetype at, quint64 value, int size)
{
    // Lowest byte first: the value 300, 0x012C, in two bytes becomes 2C 01. The bytes from at to
    // at + size - 1 must already exist; nothing is appended.
    for (int i = 0; i < size; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

quint64 Le32(const QByteArray& bytes, qsizetype at)
{
    quint64 value = 0;
    // Goes from the highest byte down, so 2C 01 00 00 gives 0, 0, 1 and then 1 * 256 + 44 = 300.
    // Without the cast a byte above 0x7F could be negative and would set all the higher bits.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

TEST_F(ZipSafetyTest, ArchivesWhoseDirectoryDisagreesWithTheMembersAreRefused)
{
    const QByteArray text = QByteArray("Sturmwarnung Deutsche Bucht. ").repeated(300);
    const QByteArray whole = ReadBytes(Archive(
        {File("good.txt", "new text"), File("bericht.txt", text), File("after.txt", "after")}));
    // The signatures locate the parts: the first directory record, the next one found by starting
    // behind the first signature, and the end record, searched from the back.
    const qsizetype directory = whole.indexOf("PK\x01\x02");
    const qsizetype secondRecord = whole.indexOf("PK\x01\x02", directory + 4);
    const qsizetype end = whole.lastIndexOf("PK\x05\x06");
    // A signature that is not found gives -1, so these three checks also make sure that the
    // offsets used below point into the archive.
    ASSERT_GT(directory, 0);
    ASSERT_GT(secondRecord, directory);
    ASSERT_GT(end, secondRecord);
    // Alters a copy, so each case carries its own fault and the sound archive remains for the last
    // check.
    const auto changed = [&](qsizetype at, quint64 value, int size) {
        QByteArray bytes = whole;
        PutLe(bytes, at, value, size);
        return bytes;
    };
    // The end record holds the count twice, two bytes each. Both go from 3 to 2, so they still
    // agree with each other and only the listed records contradict them.
    QByteArray fewerCounted = changed(end + 8, 2, 2);  // on this disk and in all
    PutLe(fewerCounted, end + 10, 2, 2);
    QByteArray otherLocalName = whole;
    // The new name is just as long, so every offset stays right and only the two names of the
    // first member differ.
    otherLocalName.replace(whole.indexOf("good.txt"), 8, "evil.txt");  // the local header's
    const auto archiveOf = [&](const QString& name) {
        return ReadBytes(Archive({File("good.txt", "new text"), File(name, "x")}));
    };
    struct Case {
        const char* what;
        QByteArray bytes;
        Status status;
    };
    // Counted from the end record, 12 holds the directory's size and 16 its offset; in a directory
    // record, 20 is the packed size and 42 the offset of the local header. Writing 0 there points
    // the second member at the first one's header. The 64 bytes added to the first member's packed
    // size reach into the next member, as its text has only 8.
    const std::vector<Case> cases{
        {"directory cut", whole.left(directory + 40), Status::Damaged},
        {"end record cut off", whole.left(end), Status::Damaged},
        {"bytes after the end record", whole + "PK\x03\x04", Status::Damaged},
        {"directory past the end", changed(end + 16, whole.size() + 100, 4), Status::Damaged},
        {"directory larger than the file", changed(end + 12, whole.size(), 4), Status::Damaged},
        {"fewer members counted than listed", fewerCounted, Status::Damaged},
        {"local header of another name", otherLocalName, Status::Damaged},
        {"second member on the first one's header", changed(secondRecord + 42, 0, 4),
         Status::Damaged},
        {"packed size running into the next member",
         changed(directory + 20, Le32(whole, directory + 20) + 64, 4), Status::Damaged},
        {"control character", archiveOf("bad\x01name.txt"), Status::Unsafe},
        {"line break", archiveOf("line\nbreak.txt"), Status::Unsafe},
        {"delete character", archiveOf("del\x7f.txt"), Status::Unsafe},
        // Plain names in both headers, and a line break in the name of Info-ZIP's field for
        // names in Unicode, which libarchive takes instead.
        {"line break in the Unicode name",
         ReadBytes(MAREVA_SOURCE_DIR "/tests/transfer/archives/unicode_name_with_line_break.zip"),
         Status::Unsafe},
    };
    const QString archive = root_.filePath("archive.zip");
    const auto before = Snapshot(data_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteBytes(archive, c.bytes));
        const ExtractResult result = ExtractZipSafely(archive, data_);
        EXPECT_EQ(result.status, c.status) << result.detail.toStdString();
        EXPECT_EQ(Snapshot(data_), before);
    }

    // A comment after the end record belongs to the archive.
    QByteArray commented = changed(end + 20, 7, 2) + "Ausgabe";
    ASSERT_TRUE(WriteBytes(archive, commented));
    const ExtractResult result = ExtractZipSafely(archive, data_);
    ASSERT_TRUE(result.Ok()) << result.detail.toStdString();
    EXPECT_EQ(result.files, QStringList({"good.txt", "bericht.txt", "after.txt"}));
    EXPECT_EQ(ReadBytes(data_ + "/bericht.txt"), text);
}

TEST_F(ZipSafetyTest, TheDirectoryListsEveryMemberUpToTheLimit)
{
    const QString archive =
        Archive({File("26121500.vhn", "forecast"), File("texte/nordsee.txt", "report"),
                 ZipMember{"texte/", {}, {}, 0, Kind::Directory, {}}});
    // The limit equals the number of members, and the folder texte/ counts as one: exactly 3 is
    // allowed.
    const ZipDirectory directory = ReadZipDirectory(archive, 3);
    ASSERT_TRUE(directory.Ok()) << directory.detail.toStdString();
    std::vector<QByteArray> names;
    for (const ZipDirectoryEntry& entry : directory.entries)
        names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<QByteArray>{"26121500.vhn", "texte/nordsee.txt", "texte/"}));
    EXPECT_EQ(directory.entries[0].localHeaderOffset, 0u);
    EXPECT_GT(directory.entries[1].localHeaderOffset, directory.entries[0].localHeaderOffset);

    // One below the number of members gives no shortened list but a fault and no entries at all.
    const ZipDirectory overLimit = ReadZipDirectory(archive, 2);
    EXPECT_EQ(overLimit.fault, ZipDirectory::Fault::TooManyMembers);
    EXPECT_TRUE(overLimit.entries.empty());
}

TEST_F(ZipSafetyTest, AFileThatCannotBeWrittenWhollyIsReportedAndChangesNothing)
{
    // Members that fail in the middle of their data and in its last piece, under a limit on
    // the size of the files this process writes.
    constexpr rlim_t kLimit = 1 << 20;
    // Against the limit of 1,048,576 bytes, the first member has 3,145,728 and the second
    // 1,572,864. The good.txt before them would fit and still must not arrive.
    const struct {
        const char* name;
        qsizetype bytes;
    } cases[] = {{"large.bin", 3 << 20}, {"last.bin", (1 << 20) + (1 << 19)}};
    const auto before = Snapshot(data_);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built before the limit is set, since the stored archive is itself larger than 1 MiB and
        // could not be written under it.
        const QString archive =
            Archive({File("good.txt", "new text"), File(c.name, QByteArray(c.bytes, 'x'))},
                    ZipCompression::Store);
        rlimit previous{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
        rlimit limited = previous;
        // Only the soft limit is lowered. The hard one stays, so the process may raise its limit
        // again without special rights.
        limited.rlim_cur = kLimit;
        // A write past the limit then fails with EFBIG instead of ending the process.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        const ExtractResult result = ExtractZipSafely(archive, data_);
        ::setrlimit(RLIMIT_FSIZE, &previous);
        // Limit and handler apply to the whole process, so both are put back before the checks and
        // before the next round writes its archive.
        std::signal(SIGXFSZ, previousHandler);

        EXPECT_EQ(result.status, Status::CannotWrite);
        EXPECT_TRUE(result.detail.contains(QLatin1String(c.name))) << result.detail.toStdString();
        EXPECT_EQ(Snapshot(data_), before);
    }
}

}  // namespace
