#pragma once

#include <QString>
#include <QStringList>

// The computer's dial-up connections, as entries of a phone book. The settings dialog lists
// them and chooses the one the transfer dials.
class Dialer {
public:
    virtual ~Dialer() = default;

    // The names of the phone book's entries; empty when the computer has none.
    virtual QStringList Entries() = 0;

    // Makes the named entry the one dialled. False when the phone book holds no such entry.
    virtual bool ChooseEntry(const QString& name) = 0;

    // The entry chosen last; empty before any choice.
    virtual QString ChosenEntry() const = 0;
};
