/*
 * A notice that is sized, centred and painted in one call.
 */
#include "viewers/waiting_window.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

TFWarten::TFWarten(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TFWarten"));
    setWindowTitle(QStringLiteral("Laden der Daten"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 20, 30, 20);
    layout->addWidget(new QLabel(QStringLiteral("Bitte warten Bilder werden geladen"), this));
}

void TFWarten::ShowNow()
{
    // The size must be final before rect().center() is used.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    // Handles pending events now; work that blocks the event loop afterwards would leave the
    // window unpainted.
    QApplication::processEvents();
}
