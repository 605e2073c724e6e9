#pragma once

#include "base/messages.h"

#include <QDialog>
#include <QImage>
#include <QString>

class QLabel;
class QPrinter;
class QPushButton;

// The small dialog of a running print: how far it has come, and a Cancel button. Closing it
// counts as cancelling.
class PrintProgressDialog : public QDialog {
    Q_OBJECT

public:
    explicit PrintProgressDialog(QWidget* owner);

    void ShowProgress(int percent);
    bool Cancelled() const { return cancelled_; }
    QString Text() const;
    QPushButton* CancelButton() const { return cancel_; }

    void reject() override;

Q_SIGNALS:
    void ProgressShown(int percent);

private:
    QLabel* text_;
    QPushButton* cancel_;
    bool cancelled_ = false;
};

// Prints the bitmap on one page, as large as the page allows without distortion and centred,
// with the title at the top left; the calling window owns the progress dialog. Every outcome
// is told through the messages. Without a printer it prints on the system's default printer;
// callers that let the user choose one in a print dialog pass it.
void PrintBitmap(const QImage& bitmap, const QString& title, QWidget* owner, MessageSink& messages,
                 QPrinter* printer = nullptr);
