/*
 * Puts a dialog around one FtpSession: the menu commands trigger the session's slots, and the
 * session's signals come back as label texts, meter, animation and cursor until Finished closes
 * the dialog with its result. The constructor builds and connects all this without starting
 * anything. The first showEvent queues Activate, which either fills the entry list for phone-book
 * mode or starts the session, so the mode must be set before the window is shown. An entry counts
 * as chosen once the dialer has accepted it.
 */
#include "transfer/transfer_window.h"

#include "settings/settings.h"
#include "transfer/ftp_texts.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

// The settings are kept by reference and the dialer by pointer, so both must outlive the window.
// The dialer may be null here: the entry list then stays empty and a choice in it has no effect.
TIFtpDfue::TIFtpDfue(const Settings& settings, Edition edition, TransferRequest request,
                     MessageSink& messages, Dialer* dialer, QWidget* parent)
    : QDialog(parent),
      texts_(TransferTexts()),
      settings_(settings),
      dialer_(dialer),
      session_(settings, edition, std::move(request), messages, dialer)
{
    texts_.Caption(this, QStringLiteral("FTPServer KLD"), QStringLiteral("FTPServer KLD"));
    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);

    callMenu_ = menuBar->addMenu(QString());
    texts_.Text([this](const QString& t) { callMenu_->setTitle(t); }, "Call", "Anruf");
    QAction* dial = callMenu_->addAction(QString());
    texts_.Caption(dial, "Dial (95/98)", "Wählen");
    QAction* hangUp = callMenu_->addAction(QString());
    texts_.Caption(hangUp, "Hangup", "Auflegen");

    ftpMenu_ = menuBar->addMenu(QString());
    texts_.Text([this](const QString& t) { ftpMenu_->setTitle(t); }, "FTP", "FTP");
    QAction* connectAction = ftpMenu_->addAction(QString());
    texts_.Caption(connectAction, "Connect", "Verbinden");
    QAction* download = ftpMenu_->addAction(QString());
    texts_.Caption(download, "Download", "Herunterladen");
    QAction* disconnectAction = ftpMenu_->addAction(QString());
    texts_.Caption(disconnectAction, "Disconnect", "Trennen");

    cancel_ = menuBar->addAction(QString());
    texts_.Caption(cancel_, "cancel", "Abbruch");

    // Creating, editing and deleting entries belong to NetworkManager's own tools.
    phoneBookMenu_ = menuBar->addMenu(QString());
    texts_.Text([this](const QString& t) { phoneBookMenu_->setTitle(t); }, "Phonebook",
                "DFÜ Eintrag");
    phoneBookMenu_->setEnabled(false);

    close_ = menuBar->addAction(QString());
    texts_.Caption(close_, "Close", "Schliessen");
    // While fetching, the dialog ends through Finished with the session's result; Activate enables
    // this command for phone-book mode, where no session runs.
    close_->setEnabled(false);

    entryLabel_ = new QLabel(this);
    texts_.Caption(entryLabel_, "Phonebook entry", "Telefonbucheintrag");
    entries_ = new QComboBox(this);
    // The lines wrap: a message naming the server or the German text of a missing archive is
    // longer than the window is wide, and a cut line would hide what went wrong.
    const auto line = [this](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setWordWrap(true);
        return label;
    };
    connection_ = line("Label1");
    operation_ = line("Label2");
    meter_ = new QProgressBar(this);
    meter_->setRange(0, 100);
    meter_->setValue(0);
    animation_ = new QProgressBar(this);
    // A range from 0 to 0 makes Qt draw a moving bar without a percentage, fit for a copy whose
    // length is not known.
    animation_->setRange(0, 0);
    animation_->setTextVisible(false);
    animation_->setVisible(false);
    status_ = line("StatusLine");
    status_->setFrameShape(QFrame::StyledPanel);
    // Wide enough for a message of two or three lines.
    setMinimumWidth(fontMetrics().averageCharWidth() * 60);
    for (QWidget* w : std::initializer_list<QWidget*>{entryLabel_, entries_, connection_,
                                                      operation_, meter_, animation_, status_})
        layout->addWidget(w);

    connect(dial, &QAction::triggered, &session_, &FtpSession::Dial);
    connect(hangUp, &QAction::triggered, &session_, &FtpSession::HangUp);
    connect(connectAction, &QAction::triggered, &session_, &FtpSession::Connect);
    connect(download, &QAction::triggered, &session_, &FtpSession::Download);
    connect(disconnectAction, &QAction::triggered, &session_, &FtpSession::Disconnect);
    connect(cancel_, &QAction::triggered, &session_, &FtpSession::Cancel);
    connect(close_, &QAction::triggered, this, [this] { done(1); });
    // The signal comes from a choice by the user and not from setCurrentIndex, which is why
    // ListEntries tells the dialer of the preselected entry itself. A choice the dialer turns down
    // leaves chosenEntry_ as it was.
    connect(entries_, &QComboBox::activated, this, [this](int index) {
        const QString entry = entries_->itemText(index);
        if (dialer_ && dialer_->ChooseEntry(entry))
            chosenEntry_ = entry;
    });

    for (const auto& [signal, label] : {std::pair{&FtpSession::StatusText, status_},
                                        std::pair{&FtpSession::ConnectionText, connection_},
                                        std::pair{&FtpSession::OperationText, operation_}}) {
        // The init capture is needed because C++17 lambdas cannot capture a structured binding by
        // name. Each new text may wrap onto more lines, so the window is fitted at once.
        connect(&session_, signal, label, [this, label = label](const QString& text) {
            label->setText(text);
            FitLines();
        });
    }
    // QProgressBar ignores a value outside its range and would stay at the old one; clamped, 130
    // shows as 100 and -5 as 0.
    connect(&session_, &FtpSession::Progress, meter_,
            [this](int percent) { meter_->setValue(std::clamp(percent, 0, 100)); });
    connect(&session_, &FtpSession::AnimationRunning, animation_, &QWidget::setVisible);
    connect(&session_, &FtpSession::CancelEnabled, cancel_, &QAction::setEnabled);
    // Override cursors form a stack for the whole application: each true must be followed by one
    // false, or the busy cursor outlasts this window.
    connect(&session_, &FtpSession::Busy, this, [](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::BusyCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    connect(&session_, &FtpSession::Finished, this, [this](int result) { done(result); });
}

void TIFtpDfue::FitLines()
{
    // The layout's minimum size knows nothing of wrapped lines: the window grows to hold them.
    const int needed = layout()->totalHeightForWidth(width());
    // Grows but does not shrink: at a height of 200 a need of 240 resizes to 240, while a later
    // need of 180 changes nothing, so the window does not jump with each message.
    if (needed > height())
        resize(width(), needed);
}

void TIFtpDfue::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can get several show events, for instance when shown again after hiding; without
    // this flag each would start another fetch.
    if (activated_)
        return;
    activated_ = true;
    // After the window is on screen, so that the first messages have it as their parent.
    QTimer::singleShot(0, this, &TIFtpDfue::Activate);
}

void TIFtpDfue::ListEntries(const QString& selected)
{
    entries_->clear();
    if (!dialer_)
        return;
    entries_->addItems(dialer_->Entries());
    const int index = entries_->findText(selected);
    // An entry missing from the dialer's list falls back to the first one; with an empty list the
    // box stays without a selection.
    entries_->setCurrentIndex(index >= 0 ? index : 0);
    // The preselected entry is passed on as if the user had picked it, so ChosenEntry can return
    // it even when the list was never touched.
    if (entries_->count() > 0 && dialer_->ChooseEntry(entries_->currentText()))
        chosenEntry_ = entries_->currentText();
}

void TIFtpDfue::Activate()
{
    const bool dialUp = settings_.Devicenr == 1;
    entryLabel_->setVisible(dialUp || phoneBookMode_);
    entries_->setVisible(dialUp || phoneBookMode_);
    // Phone-book mode returns before session_.Start, so no transfer begins. The commands that act
    // on the session are disabled and Close becomes the menu's way out.
    if (phoneBookMode_) {
        ListEntries(settings_.DfueEintrag);
        callMenu_->setEnabled(false);
        ftpMenu_->setEnabled(false);
        cancel_->setEnabled(false);
        close_->setEnabled(true);
        connection_->setVisible(false);
        meter_->setVisible(false);
        status_->setText(texts_(QStringLiteral("Str22")));
        return;
    }
    // In automatic mode the user gets neither menu; otherwise FTP is open for every device and the
    // call menu just for dial-up.
    callMenu_->setEnabled(!settings_.FtpAutomatisch && dialUp);
    ftpMenu_->setEnabled(!settings_.FtpAutomatisch);
    // Comes before Start, so that the dialer already knows its entry when the session begins.
    if (dialUp)
        ListEntries(settings_.DfueEintrag);
    session_.Start();
}
