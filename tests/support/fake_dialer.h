#pragma once

#include "base/dialer.h"

#include <QTimer>

#include <functional>
#include <vector>

// A phone book whose entries the test sets.
class FakeDialer : public Dialer {
public:
    QStringList entries;
    QString chosen;
    bool available = true;
    bool lineUp = false;
    bool hangUpOnDestruction = false;
    int dials = 0;
    int hangUps = 0;
    DialAccount lastAccount;

    QStringList Entries() override { return entries; }

    bool ChooseEntry(const QString& name) override
    {
        if (!entries.contains(name))
            return false;
        chosen = name;
        return true;
    }

    QString ChosenEntry() const override { return chosen; }
    bool Available() override { return available; }
    bool LineUp() override { return lineUp; }

    bool Dial(const DialAccount& account, DialListener* listener) override
    {
        ++dials;
        lastAccount = account;
        listener_ = listener;
        return true;
    }

    void HangUp() override
    {
        ++hangUps;
        lineUp = false;
    }

    void SetHangUpOnDestruction(bool hangUp) override { hangUpOnDestruction = hangUp; }

protected:
    DialListener* listener_ = nullptr;
};

// One event of a dial as the line reports it.
struct DialEvent {
    enum Kind { State, Connected, Error, Disconnected } kind;
    int state = 0;
    QString text;
};

// A dialer that plays a script of events to its listener, each from the event loop as a real
// line would, so that the session under test sees them arrive one by one.
class ScriptedDialer : public FakeDialer {
public:
    std::vector<DialEvent> script;
    // Events played after HangUp (a line that drops reports "disconnected").
    bool reportHangUp = true;

    bool Dial(const DialAccount& account, DialListener* listener) override
    {
        FakeDialer::Dial(account, listener);
        for (const DialEvent& event : script)
            QTimer::singleShot(0, &context_, [this, event] { Play(event); });
        return true;
    }

    void HangUp() override
    {
        const bool wasUp = lineUp;
        FakeDialer::HangUp();
        if (wasUp && reportHangUp && listener_)
            QTimer::singleShot(0, &context_, [this] { listener_->DialDisconnected(); });
    }

private:
    // Events still queued when the dialer goes are dropped with it.
    QObject context_;

    void Play(const DialEvent& event)
    {
        switch (event.kind) {
            case DialEvent::State:
                listener_->DialState(event.state, event.text);
                break;
            case DialEvent::Connected:
                lineUp = true;
                listener_->DialConnected();
                break;
            case DialEvent::Error:
                listener_->DialError(event.text);
                break;
            case DialEvent::Disconnected:
                lineUp = false;
                listener_->DialDisconnected();
                break;
        }
    }
};
