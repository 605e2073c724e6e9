/*
 * Builds the ship form: line edits bound to the ship record, a group of warning thresholds, a
 * route selector, two harbour labels and the timetable button. AddField creates and binds the
 * edits, so their values travel through the shared bindings. The selector, the labels and the
 * button are not bound; the owner reaches them through the accessors and ShowHarbours, and
 * supplies the routes and the reactions to choices and clicks.
 */
#include "voyage/ship_editor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ShipEditorPanel::ShipEditorPanel(RecordEditor& editor, MessageSink& messages, WindowTexts& texts,
                                 std::function<void()> changed, QWidget* parent)
    : QWidget(parent),
      fields_(editor, messages, texts, std::move(changed)),
      routeBox_(new QComboBox(this)),
      from_(new QLabel(this)),
      to_(new QLabel(this)),
      timetable_(new QPushButton(this))
{
    setObjectName(QStringLiteral("ShipEditor"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    texts.Caption(title, QStringLiteral("Ships"), QStringLiteral("Schiffe"));
    layout->addWidget(title);

    auto* form = new QFormLayout;
    layout->addLayout(form);
    // Takes a finished widget, not a field name, because the route selector is no line edit and
    // some edits get a hint first.
    const auto addRow = [&](QWidget* field, const QString& english, const QString& german) {
        auto* label = new QLabel(this);
        texts.Caption(label, english, german);
        form->addRow(label, field);
    };
    QLineEdit* name = AddField("Name", FieldKind::Text);
    texts.Hint(name, QStringLiteral("name of the ship"), QStringLiteral("Name der Fähre"));
    addRow(name, QStringLiteral("Name"), QStringLiteral("Name"));
    // No routes are added here, so the box stays empty until the owner fills it through
    // RouteBox().
    routeBox_->setObjectName(QStringLiteral("RouteBox"));
    texts.Hint(routeBox_, QStringLiteral("Selection of a route"),
               QStringLiteral("Auswahl der Strecken"));
    addRow(routeBox_, QStringLiteral("Route"), QStringLiteral("Strecke"));
    addRow(AddField("Call_sgn", FieldKind::Text), QStringLiteral("Callsign"),
           QStringLiteral("Rufzeichen"));
    addRow(AddField("FaxNr", FieldKind::Text), QStringLiteral("Faxnumber"),
           QStringLiteral("Faxnummer"));
    // CheckFieldText takes whole knots for this kind: "18" is stored, "18,5" is refused with
    // BadNumber.
    QLineEdit* speed = AddField("Speed", FieldKind::Integer);
    texts.Hint(speed, QStringLiteral("mean cruise speed in knots"),
               QStringLiteral("mittlere Reisegeschwindigkeit in Knoten"));
    addRow(speed, QStringLiteral("Cruise speed [kn]"), QStringLiteral("Reisegeschwindigkeit [kn]"));

    auto* thresholds = new QGroupBox(this);
    texts.Caption(thresholds, QStringLiteral("Threshold for warnings"),
                  QStringLiteral("Schwellwerte für Warnhinweise"));
    auto* grid = new QFormLayout(thresholds);
    const auto addThreshold = [&](const char* field, const QString& english,
                                  const QString& german) {
        auto* label = new QLabel(thresholds);
        texts.Caption(label, english, german);
        // AddField makes the edit a child of the panel; adding it to this layout moves it into the
        // group box. Float takes a comma or a point, so "2,5" is stored as "2.5".
        grid->addRow(label, AddField(field, FieldKind::Float));
    };
    addThreshold("Waves_h", QStringLiteral("Waveheight [m]"), QStringLiteral("Wellenhöhe [m]"));
    addThreshold("Waves_dir", QStringLiteral("-direction"), QStringLiteral("-richtung"));
    addThreshold("Wind_ff", QStringLiteral("Windspeed [Bft]"), QStringLiteral("Windstärke [Bft]"));
    addThreshold("Wind_dir", QStringLiteral("-direction"), QStringLiteral("-richtung"));
    layout->addWidget(thresholds);

    auto* harbours = new QFormLayout;
    layout->addLayout(harbours);
    // The harbours are plain labels outside the bindings, so loading the record's fields does not
    // refresh them.
    from_->setObjectName(QStringLiteral("FromHarbour"));
    to_->setObjectName(QStringLiteral("ToHarbour"));
    auto* fromLabel = new QLabel(this);
    texts.Caption(fromLabel, QStringLiteral("Harbour of departure"),
                  QStringLiteral("Abfahrthafen"));
    harbours->addRow(fromLabel, from_);
    auto* toLabel = new QLabel(this);
    texts.Caption(toLabel, QStringLiteral("Harbour of destination"), QStringLiteral("Zielhafen"));
    harbours->addRow(toLabel, to_);

    timetable_->setObjectName(QStringLiteral("TimetableButton"));
    texts.Caption(timetable_, QStringLiteral("time table"), QStringLiteral("Fahrplan"));
    texts.Hint(timetable_, QStringLiteral("enter time table"),
               QStringLiteral("Eingabe des Fahrplans"));
    layout->addWidget(timetable_);
    layout->addStretch(1);
}

// The name must be the table's field name in Latin-1; it becomes the object name as well. The edit
// is returned without a place in a layout, which the caller has to give it.
QLineEdit* ShipEditorPanel::AddField(const char* field, FieldKind kind)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(field));
    fields_.Bind(edit, QString::fromLatin1(field), kind);
    return edit;
}

// Changes the display only and writes nothing to the record. The panel does not call it itself, so
// the owner has to when the record or its route changes.
void ShipEditorPanel::ShowHarbours(const QString& from, const QString& to)
{
    from_->setText(from);
    to_->setText(to);
}
