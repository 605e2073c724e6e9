#include "app/message_box.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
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

void MessageBoxSink::Information(const QString& text)
{
    QMessageBox::information(Over(parent_), QApplication::applicationDisplayName(), text);
}

MessageSink::Answer MessageBoxSink::QuestionOrCancel(const QString& text)
{
    switch (QMessageBox::question(Over(parent_), QApplication::applicationDisplayName(), text,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}

std::optional<QString> MessageBoxSink::TextInput(const QString& caption, const QString& prompt,
                                                 const QString& value, int maxLength)
{
    QInputDialog dialog(Over(parent_));
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(value.left(maxLength));
    // The box takes no more than is kept, so what the user sees is what is stored.
    if (auto* field = dialog.findChild<QLineEdit*>())
        field->setMaxLength(maxLength);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}
