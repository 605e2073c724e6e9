/*
 * Keeps secrets in a map that tests can fill and inspect directly, and checks the switches at call
 * time, so a test can flip them midway.
 */
#pragma once

#include "settings/password_store.h"

#include <map>

// An in-memory keyring that can be switched off or made to refuse writes.
class FakePasswordStore : public PasswordStore {
public:
    bool available = true;
    bool refuseWrites = false;
    std::map<QString, QString> secrets;

    bool Available() override { return available; }

    // Switched off reads like a missing key, but the entries stay for later.
    std::optional<QString> Read(const QString& key) override
    {
        const auto found = secrets.find(key);
        if (!available || found == secrets.end())
            return std::nullopt;
        return found->second;
    }

    bool Write(const QString& key, const QString& secret) override
    {
        if (!available || refuseWrites)
            return false;
        secrets[key] = secret;
        return true;
    }

    // Succeeds for an absent key too, and ignores refuseWrites.
    bool Remove(const QString& key) override
    {
        if (!available)
            return false;
        secrets.erase(key);
        return true;
    }
};
