/*
 * Makes Ed25519 signing keys with libsodium and signs update archives with them. A key pair
 * follows entirely from its seed, so the key file stores just the seed, and loading it again
 * rebuilds the same pair. Get a key first: both functions that return one start libsodium, which
 * SignUpdateArchive does not do itself.
 */
#include "update_signing.h"

#include "transfer/program_update.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sodium.h>

namespace {

// The seed must hold crypto_sign_SEEDBYTES bytes, because libsodium reads that many without
// knowing the array's size.
UpdateSigningKey KeyFromSeed(QByteArray seed)
{
    UpdateSigningKey key;
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    key.secretKey.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_seed_keypair(publicKey, reinterpret_cast<unsigned char*>(key.secretKey.data()),
                             reinterpret_cast<const unsigned char*>(seed.constData()));
    sodium_memzero(seed.data(), size_t(seed.size()));
    key.publicKeyBase64 = QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(publicKey), sizeof publicKey).toBase64());
    return key;
}

QByteArray RandomSeed()
{
    QByteArray seed(crypto_sign_SEEDBYTES, Qt::Uninitialized);
    randombytes_buf(seed.data(), size_t(seed.size()));
    return seed;
}

}  // namespace

UpdateSigningKey NewSigningKey()
{
    // A repeated call is harmless: sodium_init returns 1 when already started and is negative only
    // on failure.
    if (sodium_init() < 0)
        qFatal("libsodium cannot start");
    return KeyFromSeed(RandomSeed());
}

// Sets `error`, which must not be null, only on failure. An existing file without a usable seed is
// reported and left as it is.
std::optional<UpdateSigningKey> LoadOrCreateSigningKey(const QString& path, QString* error)
{
    if (sodium_init() < 0) {
        *error = QStringLiteral("libsodium cannot start");
        return std::nullopt;
    }
    QByteArray seed;
    if (QFileInfo::exists(path)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.size() < 1024)
            seed = QByteArray::fromBase64(file.readAll().trimmed());
        // Also catches files that could not be opened or have 1024 bytes or more, as the seed is
        // then still empty.
        if (seed.size() != crypto_sign_SEEDBYTES) {
            *error = path + QStringLiteral(" holds no signing key");
            return std::nullopt;
        }
    } else {
        seed = RandomSeed();
        // The permissions are narrowed before the seed is written, and without a commit QSaveFile
        // leaves nothing at `path`.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
            file.write(seed.toBase64() + '\n') < 0 || !file.commit()) {
            *error = QStringLiteral("cannot write ") + path;
            return std::nullopt;
        }
    }
    return KeyFromSeed(seed);
}

bool SignUpdateArchive(const QString& archivePath, const UpdateSigningKey& key)
{
    QFile archive(archivePath);
    if (!archive.open(QIODevice::ReadOnly) || key.secretKey.size() != crypto_sign_SECRETKEYBYTES)
        return false;
    // The whole archive is held in memory, since the detached signature is computed in one call.
    const QByteArray bytes = archive.readAll();
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(
        signature, nullptr, reinterpret_cast<const unsigned char*>(bytes.constData()),
        size_t(bytes.size()), reinterpret_cast<const unsigned char*>(key.secretKey.constData()));
    QSaveFile out(SignatureFileOf(archivePath));
    return out.open(QIODevice::WriteOnly) &&
           out.write(
               QByteArray(reinterpret_cast<const char*>(signature), sizeof signature).toBase64()) >
               0 &&
           out.commit();
}
