#pragma once

#include "base/text_table.h"
#include "widgets/window_texts.h"

#include <QUrl>
#include <QWidget>

class QTextBrowser;

// The program's own help window: the edition's HTML help shown by the program itself, so that
// help works on a computer without a web browser. It belongs to the window that asked for help
// (a window of its own, not blocked while that window is modal) and closes when that window is
// closed or hidden, as the program's windows are mostly hidden rather than destroyed.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* owner);

    // Shows the help page (a local HTML file, the topic's anchor as its fragment) with the
    // window's own captions in the language.
    void ShowPage(const QUrl& page, Language language);

    QTextBrowser* Browser() const { return browser_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowTexts texts_;
    QTextBrowser* browser_ = nullptr;
    QUrl page_;
};
