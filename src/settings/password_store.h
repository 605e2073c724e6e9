#pragma once

#include <QString>

#include <optional>

// A place for secrets outside the configuration file, such as the desktop's keyring.
// Keys are chosen by the caller; values are never logged.
class PasswordStore {
public:
    virtual ~PasswordStore() = default;

    // Whether secrets can be stored and read at all on this machine.
    virtual bool Available() = 0;
    // The stored secret; none when there is none or it cannot be read.
    virtual std::optional<QString> Read(const QString& key) = 0;
    virtual bool Write(const QString& key, const QString& secret) = 0;
    // True also when there was nothing to remove.
    virtual bool Remove(const QString& key) = 0;
};

// The desktop's secret service (through QtKeychain). Each call waits for its answer, so it
// may only be used on a thread with an event loop, as the user-interface thread.
class KeychainPasswordStore : public PasswordStore {
public:
    explicit KeychainPasswordStore(QString service = QStringLiteral("mareva"));

    bool Available() override;
    std::optional<QString> Read(const QString& key) override;
    bool Write(const QString& key, const QString& secret) override;
    bool Remove(const QString& key) override;

private:
    QString service_;
    std::optional<bool> available_;  // asked once, on first use
};
