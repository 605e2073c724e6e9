/*
 * Builds the route form and binds each of its line edits to a field of the current record.
 * AddField creates and binds an edit, and the constructor places it: names in a form layout,
 * coordinates in a grid below. Checking and storing typed values is left to the bindings, which
 * the owner reaches through Fields().
 */
#include "voyage/route_editor.h"

#include "data/current_route.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

RouteEditorPanel::RouteEditorPanel(RecordEditor& editor, MessageSink& messages, WindowTexts& texts,
                                   std::function<void()> changed, QWidget* parent)
    : QWidget(parent), fields_(editor, messages, texts, std::move(changed))
{
    setObjectName(QStringLiteral("RouteEditor"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    texts.Caption(title, QStringLiteral("Route/waypoints"), QStringLiteral("Strecke/Wegpunkte"));
    layout->addWidget(title);

    auto* form = new QFormLayout;
    layout->addLayout(form);
    const auto addRow = [&](const char* field, const QString& english, const QString& german) {
        auto* label = new QLabel(this);
        texts.Caption(label, english, german);
        // The names are bound as Text, so CheckFieldText refuses nothing typed there.
        form->addRow(label, AddField(QString::fromLatin1(field), FieldKind::Text));
    };
    addRow("RouteName", QStringLiteral("Name of route"), QStringLiteral("Name der Strecke"));
    addRow("From", QStringLiteral("Harbour 1"), QStringLiteral("Hafen 1"));
    addRow("To", QStringLiteral("Harbour 2"), QStringLiteral("Hafen 2"));

    auto* points = new QGridLayout;
    layout->addLayout(points);
    // The empty fourth column takes the spare width and keeps the coordinates beside their labels.
    points->setColumnStretch(3, 1);
    auto* latHeading = new QLabel(this);
    texts.Caption(latHeading, QStringLiteral("Latitude"), QStringLiteral("Breite"));
    points->addWidget(latHeading, 0, 1);
    auto* lonHeading = new QLabel(this);
    texts.Caption(lonHeading, QStringLiteral("Longitude [1/10 deg]"), QStringLiteral("Länge"));
    points->addWidget(lonHeading, 0, 2);
    // Row 0 holds the headings, so point k sits in row k, and k is also the suffix of its fields:
    // row 3 edits Lat_3 and Lon_3.
    for (int k = 1; k <= kMaxRouteWaypoints; ++k) {
        auto* label = new QLabel(this);
        // Plain numbers read the same in both languages and need no caption pair.
        if (k == 1)
            texts.Caption(label, QStringLiteral("1st harbour"), QStringLiteral("1ter Hafen"));
        else
            label->setText(QString::number(k));
        points->addWidget(label, k, 0);
        points->addWidget(AddField(QStringLiteral("Lat_%1").arg(k), FieldKind::Latitude), k, 1);
        points->addWidget(AddField(QStringLiteral("Lon_%1").arg(k), FieldKind::Longitude), k, 2);
    }
    layout->addStretch(1);
}

QLineEdit* RouteEditorPanel::AddField(const QString& field, FieldKind kind)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(field);
    // The table's field name also serves as the object name, so both must change together.
    fields_.Bind(edit, field, kind);
    return edit;
}
