#pragma once

#include <QDialog>

// The small window that stays on top while the weather sequence makes its pictures, which
// takes a while on a slow machine.
class TFWarten : public QDialog {
    Q_OBJECT

public:
    explicit TFWarten(QWidget* parent = nullptr);

    // Shows the window centred on the screen and has it painted before the work begins.
    void ShowNow();
};
