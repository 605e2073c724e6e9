#include "transfer/program_update.h"
#include "update_signing.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();  // the temporary directory is gone or full: no run is of use then
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

}  // namespace

// Checks an update archive against a signature file, both from the input: its first two bytes
// tell how many of the following bytes are the signature file's text, the rest is the archive.
// Only the maker's own signature of exactly these bytes may be taken for valid, and the
// signature the maker's key makes for them must be.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QTemporaryDir dir;
    static const QString archive = dir.filePath(QStringLiteral("NVupdat.zip"));
    static const UpdateSigningKey key = NewSigningKey();
    if (size < 2)
        return 0;
    const size_t textSize = std::min<size_t>(size - 2, data[0] | (data[1] & 0x07) << 8);
    const QByteArray text(reinterpret_cast<const char*>(data + 2),
                          static_cast<qsizetype>(textSize));
    const QByteArray bytes(reinterpret_cast<const char*>(data + 2 + textSize),
                           static_cast<qsizetype>(size - 2 - textSize));
    Write(archive, bytes);

    if (!SignUpdateArchive(archive, key) ||
        VerifyUpdateSignature(archive, key.publicKeyBase64) != SignatureCheck::Valid)
        std::abort();
    const QByteArray genuine = QByteArray::fromBase64(Read(SignatureFileOf(archive)).trimmed());

    Write(SignatureFileOf(archive), text);
    const SignatureCheck check = VerifyUpdateSignature(archive, key.publicKeyBase64);
    if (check == SignatureCheck::Valid ? QByteArray::fromBase64(text.trimmed()) != genuine
                                       : SignatureCheckText(check, QStringLiteral("49")).isEmpty())
        std::abort();
    return 0;
}
