#pragma once

// What the pages of the settings dialog share: field styles, layouts and the captioned
// controls. Only the dialog's own files include this.

#include "base/dialer.h"
#include "data/units.h"
#include "settings_dialog/settings_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <initializer_list>

namespace settings_page {

// Fields for a few digits.
constexpr int kNumberWidth = 80;

inline QString SpeedText(double knots)
{
    return QString::number(knots, 'g', 4);
}

inline void AddRow(QGridLayout* grid, QWidget* label, QWidget* field, QWidget* extra = nullptr)
{
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    if (extra)
        grid->addWidget(extra, row, 2);
}

// A page of the given groups one below the other, kept together at the top.
inline QWidget* ColumnPage(std::initializer_list<QWidget*> groups)
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    for (QWidget* group : groups)
        column->addWidget(group);
    column->addStretch();
    return page;
}

}  // namespace settings_page

template <typename Control>
Control* TFEinstel::Captioned(const char* name, const char* english, const char* german)
{
    auto* control = new Control;
    control->setObjectName(QString::fromLatin1(name));
    texts_.Caption(control, QString::fromUtf8(english), QString::fromUtf8(german));
    return control;
}
