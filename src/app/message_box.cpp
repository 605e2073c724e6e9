#include "app/message_box.h"

#include <QApplication>
#include <QMessageBox>

void MessageBoxSink::Warning(const QString& text)
{
    QMessageBox::warning(parent_, QApplication::applicationDisplayName(), text);
}
