/*
 * Shows help pages in a text browser with Back, Contents and Close buttons. ShowPage sets the
 * captions' language, keeps the address and loads it; Contents later builds its target from that
 * kept address. The window filters its owner's events and closes, which also deletes it, when the
 * program hides the owner.
 */
#include "widgets/help_window.h"

#include "base/help_topics.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

const TextTable& HelpWindowTexts()
{
    // Empty because the captions are given as word pairs, not by key; static because WindowTexts
    // keeps a reference to it.
    static const TextTable table{};
    return table;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window), texts_(HelpWindowTexts())
{
    setObjectName(QStringLiteral("HelpWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Help left open does not keep the program running once its last window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    // Addresses outside the help are the desktop's business, and there may be no browser.
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(false);

    auto* back = new QPushButton(this);
    back->setObjectName(QStringLiteral("BackBtn"));
    texts_.Caption(back, QStringLiteral("Back"), QStringLiteral("Zurück"));
    // Stays disabled until the browser reports through backwardAvailable that there is a page to
    // go back to.
    back->setEnabled(false);
    auto* contents = new QPushButton(this);
    contents->setObjectName(QStringLiteral("ContentsBtn"));
    texts_.Caption(contents, QStringLiteral("Contents"), QStringLiteral("Inhalt"));
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("CloseBtn"));
    texts_.Caption(close, QStringLiteral("Close"), QStringLiteral("Schließen"));
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(contents, &QPushButton::clicked, this, [this] {
        // Works on a copy with only the fragment changed, so Contents stays in the same help file
        // even after links were followed.
        QUrl contentsPage = page_;
        contentsPage.setFragment(HelpAnchor(HelpTopic::Contents));
        browser_->setSource(contentsPage);
    });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The title comes from the document on each change of page, so it needs no entry in texts_.
    connect(browser_, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(browser_->documentTitle()); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(contents);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    resize(760, 640);
    // The owner is also the parent, which is why eventFilter can recognise it by parent().
    owner->installEventFilter(this);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A spontaneous hide is the window being minimised, not closed.
    if (watched == parent() && event->type() == QEvent::Hide && !event->spontaneous())
        close();
    // The event is only observed; the owner still gets it.
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::ShowPage(const QUrl& page, Language language)
{
    // Applied at each request, as a reused window may have been opened in the other language.
    texts_.Apply(language);
    page_ = page;
    show();
    raise();
    activateWindow();
    browser_->setSource(page);
}
