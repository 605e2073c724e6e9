#pragma once

#include "app/messages.h"
#include "app/startup.h"

#include <QLabel>
#include <QMainWindow>

// The program's start page. It carries the edition's caption, title and start picture and
// follows the screen's size.
class MainMenuWindow : public QMainWindow {
    Q_OBJECT

public:
    MainMenuWindow(StartedState& started, MessageSink& messages, QWidget* parent = nullptr);

    StartedState& Started() { return started_; }
    QLabel* StartPicture() { return picture_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    StartedState& started_;
    MessageSink& messages_;
    QLabel* picture_;
};

// Fixes the window's caption, title, picture, size and language from the edition and the
// settings, and the region letter of the data files.
void ApplyEditionToMainWindow(MainMenuWindow& window);

// The caption of the edition in the language of the settings, followed by the version text.
QString EditionCaption(Edition edition, const QString& languageSetting);
