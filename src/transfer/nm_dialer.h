#pragma once

#include "base/dialer.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QProcess;

// The dial-up connections of NetworkManager as read from `nmcli -t -f NAME,TYPE connection
// show`: the names of the modem and PPP kinds (gsm, cdma, pppoe, bluetooth), in the order
// listed. Terse output escapes ':' and '\' in names with a backslash.
QStringList DialUpConnectionsFromNmcli(const QString& terseOutput);

// The phone book and dialling of a Linux machine, through NetworkManager's nmcli. Every call
// runs nmcli with a fixed argument list (never through a shell), so no entry name can become
// a command. The connection's own settings hold its modem, number and account; NetworkManager
// asks its secret agent for what is missing.
class NmDialer : public Dialer {
public:
    // program: the nmcli to run (tests give a recorded stand-in).
    explicit NmDialer(QString program = QStringLiteral("nmcli"));
    ~NmDialer() override;

    QStringList Entries() override;
    bool ChooseEntry(const QString& name) override;
    QString ChosenEntry() const override { return chosen_; }
    // True when nmcli answers and NetworkManager runs.
    bool Available() override;
    bool LineUp() override;
    bool Dial(const DialAccount& account, DialListener* listener) override;
    void HangUp() override;
    void SetHangUpOnDestruction(bool hangUp) override { hangUpOnDestruction_ = hangUp; }

private:
    // Runs nmcli to its end (a few seconds at most); nothing when it fails to run or exits
    // with an error.
    std::optional<QString> Run(const QStringList& arguments) const;

    QString program_;
    QString chosen_;
    QString dialled_;  // the entry brought up by us
    bool connected_ = false;
    bool hangUpOnDestruction_ = true;
    DialListener* listener_ = nullptr;
    std::unique_ptr<QProcess> dialling_;
};

// True when nmcli answers on this machine: the dial-up path can be offered.
bool DialUpAvailable();
