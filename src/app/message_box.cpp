#include "app/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// A box without a window of its own is centred over the window the user works in: the
// modal window on top, else the active one.
QWidget* Over(QWidget* parent)
{
    if (parent != nullptr)
        return parent;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

}  // namespace

void MessageBoxSink::Warning(const QString& text)
{
    QMessageBox::warning(Over(parent_), QApplication::applicationDisplayName(), text);
}

bool MessageBoxSink::WarningOrCancel(const QString& text)
{
    return QMessageBox::warning(Over(parent_), QApplication::applicationDisplayName(), text,
                                QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

bool MessageBoxSink::Question(const QString& text)
{
    return QMessageBox::question(Over(parent_), QApplication::applicationDisplayName(), text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
