/*
 * Runs the ship, route and timetable editing of the ferry window. The record bar's buttons drive
 * the shared RecordEditor, which edits one table at a time, and the panel currently shown decides
 * whether a step concerns a ship or a route. After a step the handlers reload the fields and then
 * the button states, in that order. The current route's name in the started state links the two
 * tables: moving to another ship or choosing a route changes it, and LoadCurrentRoute follows.
 * Editing a timetable suspends the record buttons until StoreTimetable resumes them and stores the
 * ship.
 */
#include "voyage/ferries_window.h"

#include "ferry/route_schema.h"
#include "ferry/route_table.h"
#include "ferry/table_handle.h"
#include "voyage/ferries_window_texts.h"
#include "voyage/record_editor_bar.h"
#include "voyage/route_editor.h"
#include "voyage/ship_editor.h"
#include "voyage/timetable_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>

namespace {

const QString kRouteName = QStringLiteral("RouteName");

// True while the table holds a changed or new record that is not yet posted, the states in which
// fields are written here.
bool Editing(const TTable& table)
{
    return table.CurrentState() == TTable::State::Edit ||
           table.CurrentState() == TTable::State::Insert;
}

}  // namespace

void TFerries::BuildEditors()
{
    // The panels call this after typing, so Save and Restore follow the editor's state at once.
    const auto changed = [this] { ShowEditorState(); };
    shipEditor_ = new ShipEditorPanel(editor_, messages_, texts_, changed, this);
    routeEditor_ = new RouteEditorPanel(editor_, messages_, texts_, changed, this);
    panels_->addWidget(shipEditor_);
    panels_->addWidget(routeEditor_);
    editorBar_ = new RecordEditorBar(texts_, this);

    connect(editorBar_->First(), &QPushButton::clicked, this, &TFerries::GoFirst);
    connect(editorBar_->Back(), &QPushButton::clicked, this, &TFerries::GoBack);
    connect(editorBar_->Next(), &QPushButton::clicked, this, &TFerries::GoNext);
    connect(editorBar_->Last(), &QPushButton::clicked, this, &TFerries::GoLast);
    connect(editorBar_->Add(), &QPushButton::clicked, this, &TFerries::NewRecord);
    connect(editorBar_->Save(), &QPushButton::clicked, this, &TFerries::StoreRecord);
    connect(editorBar_->Restore(), &QPushButton::clicked, this, &TFerries::RestoreRecord);
    connect(editorBar_->Remove(), &QPushButton::clicked, this, &TFerries::DeleteRecord);
    connect(editorBar_->WriteProtection(), &QCheckBox::toggled, this,
            &TFerries::SetWriteProtection);
    connect(shipEditor_->RouteBox(), &QComboBox::textActivated, this, &TFerries::ChooseRouteInBox);
    connect(shipEditor_->TimetableButton(), &QPushButton::clicked, this,
            &TFerries::OpenTimetableEditor);
    // A ship of a new name needs its timetable.
    connect(shipEditor_->Fields().Field(QStringLiteral("Name")), &QLineEdit::textEdited, this,
            [this] { shipEditor_->TimetableButton()->setEnabled(!editor_.WriteProtected()); });
    connect(&routeEditor_->Fields(), &FieldBindings::Committed, this,
            &TFerries::RouteFieldCommitted);
    connect(timetable_->StoreButton(), &QPushButton::clicked, this, &TFerries::StoreTimetable);
    // An edited time goes straight into the ship table. Slots count from 1 while the kept
    // timetable counts from 0, hence slot - 1.
    connect(timetable_, &TimetablePanel::CellEdited, this, [this](int column, int row) {
        QLineEdit* cell = timetable_->Cell(column, row);
        const int slot = TimetablePanel::SlotOfRow(row, outbound_);
        QString& kept = ship_.Timetable[column][slot - 1];
        const FieldCheck check = CheckFieldText(FieldKind::TimeOfDay, cell->text());
        TTable& ships = started_.DModulef.TblShip;
        // The order matters: the text is checked first, so a bad time does not put the record into
        // edit state. If a step fails, the cell goes back to the kept text, and a valid time that
        // the table refused is reported as BadTime because it has no refusal key.
        if (!check.value || (!Editing(ships) && !ships.Edit()) ||
            !ships.SetString(TimetableField(column, slot), *check.value)) {
            cell->setText(kept);
            messages_.Warning(
                texts_(check.refusalKey.isEmpty() ? QStringLiteral("BadTime") : check.refusalKey));
            return;
        }
        kept = *check.value;
        cell->setText(kept);
    });
}

void TFerries::ShowEditorState()
{
    editorBar_->setEnabled(true);
    editorBar_->Show(editor_);
    // Without an edited table nothing is writable, even if the protection box is off.
    const bool writable = editor_.Table() && !editor_.WriteProtected();
    shipEditor_->Fields().SetWritable(writable);
    routeEditor_->Fields().SetWritable(writable);
    shipEditor_->RouteBox()->setEnabled(writable);
    shipEditor_->TimetableButton()->setEnabled(writable);
}

void TFerries::ShowEditedRecord()
{
    if (panels_->currentWidget() == routeEditor_) {
        routeEditor_->Fields().Load();
        return;
    }
    shipEditor_->Fields().Load();
    // Filling the box from the record must not look like a change of its text to anyone listening.
    const QSignalBlocker quiet(shipEditor_->RouteBox());
    shipEditor_->RouteBox()->setCurrentText(started_.DModulef.TblShip.AsString(kRouteName));
    const CurrentRoute& route = started_.state.Route;
    shipEditor_->ShowHarbours(route.FromName, route.ToName);
}

void TFerries::FillRouteBox()
{
    // Listing moves the route table to its first record, which the route editor may be on.
    TTable& routes = started_.DModulef.TblStrecke;
    // Listing needs the table's records but must leave no trace: the open state and the current
    // record are noted here and put back below.
    const bool wasOpen = routes.IsOpen();
    const TTable::Bookmark mark = routes.GetBookmark();
    const QStringList names = ListRouteNames(routes);
    // A zero bookmark stands for no position to return to.
    if (mark != 0)
        routes.GotoBookmark(mark);
    routes.FreeBookmark(mark);
    if (!wasOpen)
        routes.Close();
    QComboBox* box = shipEditor_->RouteBox();
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(names);
    box->setCurrentText(started_.state.Route.RouteName);
}

void TFerries::OpenRouteEditor()
{
    editor_.Open(started_.DModulef.TblStrecke, true);
    ShowPanel(routeEditor_);
    ShowEditedRecord();
    ShowEditorState();
}

void TFerries::OpenShipEditor()
{
    // A ship is stored with the name of its route, so the ship editor needs a current route.
    if (started_.state.Route.RouteName.isEmpty()) {
        messages_.Warning(texts_(QStringLiteral("STR20")));
        return;
    }
    editor_.Open(started_.DModulef.TblShip, true);
    // The panel must be shown before EditorMoved, which looks at the current panel to decide
    // whether to read the ship and its route.
    ShowPanel(shipEditor_);
    EditorMoved();
}

void TFerries::EditorMoved()
{
    if (panels_->currentWidget() == shipEditor_) {
        TTable& ships = started_.DModulef.TblShip;
        // The new ship's route becomes the current one before LoadCurrentRoute runs, so that
        // harbours and legs belong to the ship on display.
        started_.state.Route.RouteName = ships.AsString(kRouteName);
        ReadCurrentShip();
        LoadCurrentRoute();
    }
    if (panels_->currentWidget() == timetable_)
        ComputeLegs();
    ShowEditedRecord();
    ShowEditorState();
}

void TFerries::GoFirst()
{
    editor_.First();
    EditorMoved();
}

void TFerries::GoNext()
{
    editor_.Next();
    EditorMoved();
}

void TFerries::GoBack()
{
    editor_.Prior();
    EditorMoved();
}

void TFerries::GoLast()
{
    editor_.Last();
    EditorMoved();
}

void TFerries::SetWriteProtection(bool on)
{
    // Changing the protection closes and reopens the table, so the fields are loaded again from
    // the record it then stands on.
    editor_.ApplyWriteProtection(on);
    ShowEditedRecord();
    ShowEditorState();
}

void TFerries::NewRecord()
{
    if (!editor_.NewRecord())
        return;
    ShowEditedRecord();
    ShowEditorState();
}

void TFerries::RestoreRecord()
{
    editor_.Restore();
    ShowEditedRecord();
    ShowEditorState();
}

void TFerries::ChooseRouteInBox(const QString& routeName)
{
    if (editor_.WriteProtected() || !editor_.Table())
        return;
    CurrentRoute& route = started_.state.Route;
    route.RouteName = routeName;
    TTable& ships = started_.DModulef.TblShip;
    // An existing ship gets the route's name at once. A record being inserted is left alone here;
    // StoreShipParts writes the name when the ship is new to the timetable list.
    if (ships.CurrentState() != TTable::State::Insert && editor_.BeginEditing())
        ships.SetString(kRouteName, routeName);
    LoadCurrentRoute();
    shipEditor_->ShowHarbours(route.FromName, route.ToName);
    ShowEditorState();
}

// Completes a ship's record before it is posted: an empty speed is filled, and a ship new to the
// timetable folder gets its route and a list item.
void TFerries::StoreShipParts()
{
    TTable& ships = started_.DModulef.TblShip;
    FillEmptySpeed(ships);
    const QString name = ships.AsString(QStringLiteral("Name"));
    QListWidget* items = FolderItems(kTimetableFolder);
    // The comparison ignores case, so a ship already listed as "Alpha" gets no second item when
    // stored as "ALPHA".
    if (!items->findItems(name, Qt::MatchFixedString).isEmpty())
        return;
    const QString routeName = started_.state.Route.RouteName;
    ships.SetString(kRouteName, routeName);
    auto* item = new QListWidgetItem(name, items);
    // The item's data joins ship and route: ship "A" on route "B" gives "A in B".
    item->setData(Qt::UserRole, name + QStringLiteral(" in ") + routeName);
}

void TFerries::StoreRecord()
{
    TTable* table = editor_.Table();
    const bool ships = panels_->currentWidget() != routeEditor_;
    FieldBindings& fields = ships ? shipEditor_->Fields() : routeEditor_->Fields();
    // The fields are written to the record first; one refused value stops the storing and leaves
    // the record in edit state.
    if (!table || !fields.CommitAll())
        return;
    if (ships)
        StoreShipParts();
    // Read before Store, which closes and reopens the table.
    const QString routeName = table->AsString(kRouteName);
    editor_.Store();
    CurrentRoute& route = started_.state.Route;
    if (!ships)
        route.RouteName = routeName;
    // With the record stored, the route, the ship and the legs computed from them are brought up
    // to date before the chart redraws the route.
    LoadCurrentRoute();
    ReadCurrentShip();
    ComputeLegs();
    if (chart_.reprojectRoute)
        chart_.reprojectRoute();
    // The stored route may be new or renamed, so the ship editor's list of routes is built again.
    FillRouteBox();
    ShowEditedRecord();
    ShowEditorState();
}

void TFerries::DeleteRecord()
{
    TTable* table = editor_.Table();
    if (!table)
        return;
    const bool ships = panels_->currentWidget() == shipEditor_;
    if (messages_.Question(texts_(QStringLiteral("STR18")))) {
        if (ships) {
            QListWidget* items = FolderItems(kTimetableFolder);
            // Deleting a list item also takes it out of its list widget. This happens before the
            // record goes, while its name can still be read.
            for (QListWidgetItem* item :
                 items->findItems(table->AsString(QStringLiteral("Name")), Qt::MatchFixedString))
                delete item;
            editor_.DeleteCurrent();
        } else if (RouteSailedByShip(started_.DModulef.TblShip, table->AsString(kRouteName))) {
            messages_.Warning(texts_(QStringLiteral("STR19")));
        } else {
            editor_.DeleteCurrent();
            // The table now stands on another record, whose route becomes the current one.
            started_.state.Route.RouteName = table->AsString(kRouteName);
            FillRouteBox();
        }
    }
    // Protection is switched on again whatever the answer was, so a further deletion needs the box
    // to be cleared first.
    editor_.ApplyWriteProtection(true);
    ShowEditedRecord();
    ShowEditorState();
}

void TFerries::RouteFieldCommitted(const QString& field)
{
    // The last longitude entered marks the route's last point.
    if (!field.startsWith(QStringLiteral("Lon_"), Qt::CaseInsensitive))
        return;
    // The digits after "Lon_" give the point: "Lon_7" sets Anzahl to 7. Points 1 and 2 leave it as
    // it is, and a suffix that is no number reads as 0 and is ignored too.
    const int point = field.mid(4).toInt();
    TTable& routes = started_.DModulef.TblStrecke;
    if (point >= 3 && Editing(routes))
        routes.SetInteger(QStringLiteral("Anzahl"), point);
}

void TFerries::OpenTimetableEditor()
{
    if (editor_.WriteProtected()) {
        messages_.Warning(texts_(QStringLiteral("STR21")));
        return;
    }
    // Typed fields must reach the record first, as the ship and its name are read from there
    // below.
    if (!shipEditor_->Fields().CommitAll())
        return;
    // The way back stays closed until StoreTimetable opens it again.
    return_->setEnabled(false);
    ReadCurrentShip();
    TTable& ships = started_.DModulef.TblShip;
    ship_.Name = ships.AsString(QStringLiteral("Name"));
    ShowTimetable();
    timetable_->SetEditable(true);
    timetable_->StoreButton()->setEnabled(true);
    // The record buttons rest while times are typed, so no one can move to another ship in the
    // middle of a timetable.
    editor_.Suspend();
    ShowEditorState();
}

void TFerries::StoreTimetable()
{
    timetable_->SetEditable(false);
    timetable_->StoreButton()->setEnabled(false);
    return_->setEnabled(true);
    editor_.Resume();
    // StoreRecord picks the table's fields by the current panel, so the ship panel is shown first.
    // Resume likewise precedes BeginEditing, because it would set the state back to browsing.
    ShowPanel(shipEditor_);
    editor_.BeginEditing();
    StoreRecord();
}
