/*
 * Adds a tool button and registers its pair of words twice with the window's texts, as caption and
 * as hint, so both follow a language switch; the tool bar is the button's parent.
 */
#include "widgets/captioned_button.h"

#include <QToolBar>
#include <QToolButton>

QToolButton* AddCaptionedButton(QToolBar* toolBar, WindowTexts& texts, const char* name,
                                const char* english, const char* german)
{
    auto* button = new QToolButton(toolBar);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    texts.Caption(button, QString::fromUtf8(english), QString::fromUtf8(german));
    texts.Hint(button, QString::fromUtf8(english), QString::fromUtf8(german));
    toolBar->addWidget(button);
    return button;
}
