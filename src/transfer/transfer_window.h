#pragma once

#include "transfer/ftp_session.h"
#include "widgets/window_texts.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;

// The transfer window: shows one fetch of the session and offers its menu commands. Opened
// modally; exec() returns the session's result, 1 success and 2 failure. In phone-book mode
// (for the settings dialog) it only lists the dial-up entries and stores the one chosen.
class TIFtpDfue : public QDialog {
    Q_OBJECT
public:
    TIFtpDfue(const Settings& settings, Edition edition, TransferRequest request,
              MessageSink& messages, Dialer* dialer, QWidget* parent = nullptr);

    // Before exec: the window lists the phone book instead of fetching.
    void SetPhoneBookMode(bool on) { phoneBookMode_ = on; }
    // The entry chosen in phone-book mode ("DFÜ Eintrag"); empty when none was.
    QString ChosenEntry() const { return chosenEntry_; }

    FtpSession& Session() { return session_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Activate();
    void ListEntries(const QString& selected);
    void FitLines();

    WindowTexts texts_;
    const Settings& settings_;
    Dialer* dialer_;
    FtpSession session_;
    bool phoneBookMode_ = false;
    bool activated_ = false;
    QString chosenEntry_;

    QLabel* entryLabel_ = nullptr;       // "Label4"
    QComboBox* entries_ = nullptr;       // "Entryselect"
    QLabel* connection_ = nullptr;       // "Label1"
    QLabel* operation_ = nullptr;        // "Label2"
    QProgressBar* meter_ = nullptr;      // "OvcMeter1"
    QProgressBar* animation_ = nullptr;  // "Animate1": runs while a copy is under way
    QLabel* status_ = nullptr;           // "StatusLine"
    QMenu* callMenu_ = nullptr;
    QMenu* ftpMenu_ = nullptr;
    QMenu* phoneBookMenu_ = nullptr;
    QAction* cancel_ = nullptr;
    QAction* close_ = nullptr;
};
