#pragma once

#include "transfer/dialer.h"

// A phone book whose entries the test sets.
class FakeDialer : public Dialer {
public:
    QStringList entries;
    QString chosen;

    QStringList Entries() override { return entries; }

    bool ChooseEntry(const QString& name) override
    {
        if (!entries.contains(name))
            return false;
        chosen = name;
        return true;
    }

    QString ChosenEntry() const override { return chosen; }
};
