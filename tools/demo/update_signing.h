#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The demo's maker key for program updates. The key file holds base64 of the 32-byte Ed25519
// seed; it is readable by its owner only and is never served. The program checks updates
// against the public half (the setting "UpdateKey").
struct UpdateSigningKey {
    QByteArray secretKey;  // libsodium's 64-byte secret key
    QString publicKeyBase64;
};

// A new key held in memory only.
UpdateSigningKey NewSigningKey();

// Reads the key file, or makes a new key there when the file does not exist. Nothing when the
// file exists but holds no key, or cannot be written; `error` then says why.
std::optional<UpdateSigningKey> LoadOrCreateSigningKey(const QString& path, QString* error);

// Writes the detached signature of the whole archive beside it (archive + ".sig", base64).
bool SignUpdateArchive(const QString& archivePath, const UpdateSigningKey& key);
