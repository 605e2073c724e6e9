/*
 * Builds a zip archive with libarchive, which writes straight into the descriptor of a QSaveFile.
 * WriteZip fixes the format settings, then gives each member a header, its data if it is a regular
 * file, and a closing call. Closing the archive adds the central directory, and the commit then
 * puts the file in place under its real name. Pipes need a second pass over the committed file,
 * because their type is patched into directory records that exist only once the archive is closed.
 */
#include "transfer/zip_writer.h"

#include <QFile>
#include <QSaveFile>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace {

// Deleter for the writer handle. On an early return from WriteZip it frees an archive that may
// still be open.
struct ArchiveCloser {
    void operator()(archive* a) const { archive_write_free(a); }
};
struct EntryFreer {
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};

// The result is false whatever the arguments, so that a caller can set the text and leave in one
// statement. `error` may be null, and the text is then dropped.
bool Fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

QString ArchiveError(archive* a)
{
    // libarchive returns null when it has recorded no message, hence the fallback text.
    const char* text = archive_error_string(a);
    return text ? QString::fromUtf8(text) : QStringLiteral("unknown archive error");
}

// Writes all data of a regular member; false on a write or read error.
bool WriteData(archive* a, const ZipMember& member, QString* error)
{
    // archive_write_data may take fewer bytes than offered, so the rest is offered again from
    // where it stopped. A result of 0 counts as an error too, since the loop would otherwise never
    // end.
    auto put = [&](const char* data, qint64 size) {
        while (size > 0) {
            const la_ssize_t written = archive_write_data(a, data, static_cast<size_t>(size));
            if (written <= 0)
                return Fail(error, ArchiveError(a));
            data += written;
            size -= written;
        }
        return true;
    };
    if (member.zeroBytes > 0) {
        const QByteArray zeros(1 << 20, '\0');
        // One block of zeros serves for all pieces. For 2,500,000 zeros the pieces are 1,048,576,
        // 1,048,576 and 402,848 bytes; `left` then drops below zero and ends the loop.
        for (qint64 left = member.zeroBytes; left > 0; left -= zeros.size()) {
            if (!put(zeros.constData(), std::min<qint64>(left, zeros.size())))
                return false;
        }
        return true;
    }
    if (!member.sourceFile.isEmpty()) {
        QFile in(member.sourceFile);
        if (!in.open(QIODevice::ReadOnly))
            return Fail(error, member.sourceFile + QStringLiteral(": ") + in.errorString());
        QByteArray buffer(1 << 20, Qt::Uninitialized);
        for (;;) {
            // read() gives a negative number on an error and 0 at the end of the file, so the two
            // must be told apart before anything is written.
            const qint64 got = in.read(buffer.data(), buffer.size());
            if (got < 0)
                return Fail(error, member.sourceFile + QStringLiteral(": ") + in.errorString());
            if (got == 0)
                return true;
            if (!put(buffer.constData(), got))
                return false;
        }
    }
    return put(member.bytes.constData(), member.bytes.size());
}

// The size goes into the member's header before any data is written. The sources must therefore be
// tested in the same order as in WriteData: zeros first, then the file, then the bytes. A missing
// file counts as 0 here, and its error is reported when WriteData opens it.
qint64 MemberSize(const ZipMember& member)
{
    if (member.zeroBytes > 0)
        return member.zeroBytes;
    if (!member.sourceFile.isEmpty())
        return QFile(member.sourceFile).size();
    return member.bytes.size();
}

// Sets the Unix mode kept in the central directory record of `name` to a named pipe.
bool MarkAsFifo(const QString& path, const QString& name)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    const QByteArray wanted = name.toUtf8();
    // Looks for the signature of a directory record. The fixed part of a record is 46 bytes long
    // and the name follows it, so a hit closer to the end than that cannot be one.
    for (qsizetype at = bytes.indexOf("PK\x01\x02"); at >= 0 && at + 46 <= bytes.size();
         at = bytes.indexOf("PK\x01\x02", at + 4)) {
        // Reads a little-endian number: the bytes 05 01 give 5 + 256 = 261. Without the casts to
        // unsigned char, a byte from 0x80 up could be sign-extended and spoil the upper bits.
        auto u16 = [&](qsizetype o) {
            return static_cast<unsigned>(static_cast<unsigned char>(bytes[at + o])) |
                   static_cast<unsigned>(static_cast<unsigned char>(bytes[at + o + 1])) << 8;
        };
        const qsizetype nameLength = u16(28);
        // Passes over hits that carry another name. mid() stops at the end of the data, so a
        // length reaching too far gives a shorter text and no access outside it.
        if (bytes.mid(at + 46, nameLength) != wanted)
            continue;
        // The Unix mode sits in the upper half of the external attributes. Octal 0010644 is a pipe
        // with permissions 0644, or 0x11A4, so the four bytes stored from offset 38 are 00 00 A4
        // 11.
        const quint32 attributes = quint32(0010644) << 16;
        for (int i = 0; i < 4; ++i)
            bytes[at + 38 + i] = static_cast<char>((attributes >> (8 * i)) & 0xff);
        bytes[at + 5] = 3;  // made by Unix, so that readers take the mode
        // readAll() left the position at the end. The patch keeps the length, so writing from the
        // start replaces the whole content.
        file.seek(0);
        return file.write(bytes) == bytes.size();
    }
    return false;
}

}  // namespace

bool WriteZip(const QString& path, const std::vector<ZipMember>& members,
              ZipCompression compression, QString* error)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return Fail(error, path + QStringLiteral(": ") + out.errorString());

    // Declared after `out` and so destroyed before it: on an early return the archive is freed
    // while the descriptor is still open, and the uncommitted file is then discarded.
    std::unique_ptr<archive, ArchiveCloser> a(archive_write_new());
    archive_write_set_format_zip(a.get());
    // libarchive accepts format options only before the archive is opened, so this must stay ahead
    // of archive_write_open_fd.
    switch (compression) {
        case ZipCompression::Store:
            archive_write_zip_set_compression_store(a.get());
            break;
        case ZipCompression::Fastest:
            archive_write_zip_set_compression_deflate(a.get());
            archive_write_set_format_option(a.get(), "zip", "compression-level", "1");
            break;
        case ZipCompression::Default:
            archive_write_zip_set_compression_deflate(a.get());
            break;
    }
    // Blocks of one byte at the end mean no padding, so the file ends with the zip end record, as
    // ReadZipDirectory demands.
    archive_write_set_bytes_in_last_block(a.get(), 1);
    if (archive_write_open_fd(a.get(), static_cast<int>(out.handle())) != ARCHIVE_OK)
        return Fail(error, ArchiveError(a.get()));

    for (const ZipMember& member : members) {
        std::unique_ptr<archive_entry, EntryFreer> entry(archive_entry_new());
        archive_entry_set_pathname_utf8(entry.get(), member.name.toUtf8().constData());
        // The time of writing, also for members read from a file, so two archives of the same
        // members can differ.
        archive_entry_set_mtime(entry.get(), time(nullptr), 0);
        switch (member.kind) {
            case ZipMember::Kind::File:
                archive_entry_set_filetype(entry.get(), AE_IFREG);
                archive_entry_set_perm(entry.get(), 0644);
                archive_entry_set_size(entry.get(), MemberSize(member));
                break;
            case ZipMember::Kind::Directory:
                archive_entry_set_filetype(entry.get(), AE_IFDIR);
                archive_entry_set_perm(entry.get(), 0755);
                break;
            case ZipMember::Kind::Symlink:
                archive_entry_set_filetype(entry.get(), AE_IFLNK);
                archive_entry_set_perm(entry.get(), 0777);
                archive_entry_set_symlink_utf8(entry.get(), member.linkTarget.toUtf8().constData());
                break;
            case ZipMember::Kind::Fifo:
                // The zip writer refuses pipes: written as an empty file, its type set afterwards.
                archive_entry_set_filetype(entry.get(), AE_IFREG);
                archive_entry_set_perm(entry.get(), 0644);
                archive_entry_set_size(entry.get(), 0);
                break;
        }
        // Statuses get lower as they get worse, so a mere warning passes here and anything graver
        // ends the writing.
        if (archive_write_header(a.get(), entry.get()) < ARCHIVE_WARN)
            return Fail(error, ArchiveError(a.get()));
        if (member.kind == ZipMember::Kind::File && !WriteData(a.get(), member, error))
            return false;
        if (archive_write_finish_entry(a.get()) < ARCHIVE_WARN)
            return Fail(error, ArchiveError(a.get()));
    }
    // Closing writes the central directory. Here even a warning counts as a failure, and the
    // commit is not reached.
    if (archive_write_close(a.get()) != ARCHIVE_OK)
        return Fail(error, ArchiveError(a.get()));
    a.reset();
    if (!out.commit())
        return Fail(error, path + QStringLiteral(": ") + out.errorString());
    for (const ZipMember& member : members) {
        if (member.kind == ZipMember::Kind::Fifo && !MarkAsFifo(path, member.name))
            return Fail(error, path + QStringLiteral(": cannot mark ") + member.name);
    }
    return true;
}
