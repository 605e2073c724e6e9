#include "app/message_box.h"

#include <QApplication>
#include <QMessageBox>

void MessageBoxSink::Warning(const QString& text)
{
    QMessageBox::warning(parent_, QApplication::applicationDisplayName(), text);
}

bool MessageBoxSink::WarningOrCancel(const QString& text)
{
    return QMessageBox::warning(parent_, QApplication::applicationDisplayName(), text,
                                QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

bool MessageBoxSink::Question(const QString& text)
{
    return QMessageBox::question(parent_, QApplication::applicationDisplayName(), text,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}
