/*
 * Turns QtKeychain's asynchronous jobs into plain calls that return once the keyring has answered.
 * Read, Write and Remove first ask Available, which probes the service once and keeps the answer
 * for the life of the object, so a later change is not noticed. Each then runs a job of its own
 * and reduces the outcome to a value or a success flag.
 */
#include "settings/password_store.h"

#include <QEventLoop>

#include <qt6keychain/keychain.h>

namespace {

// Runs a keychain job to its end; the job reports through the event loop.
void RunToEnd(QKeychain::Job& job)
{
    QEventLoop loop;
    // A job may finish inside start(), before the loop runs; quit() would then have no effect and
    // exec() would wait for a signal already gone.
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    // The jobs live on the callers' stacks, so they must not delete themselves when done.
    job.setAutoDelete(false);
    job.start();
    if (!finished)
        loop.exec();
}

}  // namespace

KeychainPasswordStore::KeychainPasswordStore(QString service) : service_(std::move(service)) {}

bool KeychainPasswordStore::Available()
{
    if (!available_) {
        // A key that is never written: "not found" proves that a secret service answered.
        QKeychain::ReadPasswordJob probe(service_);
        probe.setKey(QStringLiteral("availability probe"));
        RunToEnd(probe);
        available_ =
            probe.error() == QKeychain::NoError || probe.error() == QKeychain::EntryNotFound;
    }
    return *available_;
}

std::optional<QString> KeychainPasswordStore::Read(const QString& key)
{
    if (!Available())
        return std::nullopt;
    QKeychain::ReadPasswordJob job(service_);
    job.setKey(key);
    RunToEnd(job);
    if (job.error() != QKeychain::NoError)
        return std::nullopt;
    return job.textData();
}

bool KeychainPasswordStore::Write(const QString& key, const QString& secret)
{
    if (!Available())
        return false;
    QKeychain::WritePasswordJob job(service_);
    job.setKey(key);
    job.setTextData(secret);
    RunToEnd(job);
    return job.error() == QKeychain::NoError;
}

bool KeychainPasswordStore::Remove(const QString& key)
{
    if (!Available())
        return false;
    QKeychain::DeletePasswordJob job(service_);
    job.setKey(key);
    RunToEnd(job);
    return job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
}
