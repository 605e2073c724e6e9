#pragma once

#include "widgets/window_texts.h"

class QToolBar;
class QToolButton;

// A tool bar button whose caption and hint are the same words in the selected language; tests
// and the window find it again by its object name.
QToolButton* AddCaptionedButton(QToolBar* toolBar, WindowTexts& texts, const char* name,
                                const char* english, const char* german);
