#pragma once

#include <QString>
#include <QStringList>

// What a dial-up line reports while it is being made and while it is up. Calls arrive on the
// thread of the user interface.
class DialListener {
public:
    virtual ~DialListener() = default;
    // A step of the connection: 0 opening the port, 1 port open, 2 connecting the device,
    // 3 devices connected, 5 authenticating, 14 authenticated; others with the dialer's text.
    virtual void DialState(int state, const QString& text) = 0;
    virtual void DialConnected() = 0;
    virtual void DialError(const QString& text) = 0;
    virtual void DialDisconnected() = 0;
};

// The account a dial-up connection logs in with.
struct DialAccount {
    QString entry;        // the phone-book entry dialled
    QString user;         // "Gruppen Name"
    QString password;     // "Gruppen Pw"
    QString phoneNumber;  // "DFÜ"
};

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

    // True when the computer can dial at all.
    virtual bool Available() = 0;

    // True while a dial-up connection is up, made by us or not.
    virtual bool LineUp() = 0;

    // Starts dialling the account's entry; the outcome arrives at the listener. False when
    // dialling cannot start.
    virtual bool Dial(const DialAccount& account, DialListener* listener) = 0;

    // Ends the connection dialled last.
    virtual void HangUp() = 0;

    // Whether the connection is ended when the dialer goes away.
    virtual void SetHangUpOnDestruction(bool hangUp) = 0;
};
