// The chart window and the mouse: naming what lies under it, marking stations, zooming.
#include "chart/chart_window.h"

#include "chart/chart_texts.h"
#include "chart/station_hit.h"
#include "chart/value_panel.h"
#include "data/navigation.h"

#include <cmath>

namespace {

// Pixels around the cursor within which a harbour is named.
constexpr int kHarbourHitRadius = 4;

}  // namespace

// Index counts into LoadedList(). The method writes the station's name in red in the third status
// panel and its values in the panel beside it. It does not take down an earlier mark itself, so
// OnMousePressed and SearchStation call UnmarkStation first.
void TFKarte::MarkStation(int index)
{
    const AppState& state = started_.state;
    const TobsList& list = LoadedList();
    // An index outside the list changes nothing, so an earlier mark and its panel stay as they
    // are.
    if (index < 0 || index >= list.Count())
        return;
    marked_ = index;
    const TStation& station = *list.Get(index);
    status_[2]->setStyleSheet(QStringLiteral("color: red;"));
    status_[2]->setText(station.Name);
    const QStringList lines = ValuePanelLines(station, time_.CurrentStep, started_.settings.FFUnit,
                                              ChartTexts(), CurrentLanguage());
    // The placing rule takes the widest line in characters, not pixels: lines of 5, 12 and 9
    // characters give 12.
    int longest = 0;
    for (const QString& line : lines)
        longest = std::max(longest, int(line.size()));
    const QFontMetrics metrics(valuePanel_->font());
    const QPoint at(Projection().LonToX(station.Lon), Projection().LatToY(station.Lat));
    valuePanel_->setText(lines.join(u'\n'));
    // The panel stands where the rule places it; its ground covers only the text.
    valuePanel_->move(ValuePanelRect(at, int(lines.size()), longest, metrics.height(),
                                     valuePanel_->font().pixelSize(), canvas_->height())
                          .topLeft());
    valuePanel_->adjustSize();
    valuePanel_->setVisible(!lines.isEmpty());
    // The button is usable for every kind of data but observations; the LITORA edition has it for
    // those too.
    Button(QStringLiteral("Bildbutton"))
        ->setEnabled(time_.kind != DataKind::Observations || state.edition == Edition::LITORA);
    Redraw();
}

// With nothing marked it returns at once, so a click on empty chart costs no redraw here.
void TFKarte::UnmarkStation()
{
    if (marked_ < 0)
        return;
    marked_ = -1;
    valuePanel_->hide();
    ShowCount();
    Redraw();
}

// The first taker wins: route planning, then a zoom drag, then the plain chart with position, sea
// areas, stations and harbours. A route handler that returns false lets the hints below go on
// working.
void TFKarte::OnMouseMoved(QPoint at)
{
    if (route_->MouseMoved(at))
        return;
    if (zoomDragging_) {
        // The cursor stays on the map while the zoom rectangle is dragged.
        const QPoint inside(std::clamp(at.x(), 0, canvas_->width() - 1),
                            std::clamp(at.y(), 0, canvas_->height() - 1));
        // The pointer is set back only if it left the canvas: on a canvas 800 wide, x = 805
        // becomes 799.
        if (inside != at)
            QCursor::setPos(canvas_->mapToGlobal(inside));
        canvas_->MoveRubberBand(inside);
        return;
    }
    const MapProjection& p = Projection();
    // With KLon at zero no position is worked out, and status text and hint stay untouched.
    if (p.KLon == 0.0)
        return;
    const bool minutes = started_.settings.GradMin;
    status_[0]->setText(PositionText(0, p.YToLat(at.y()), minutes).left(10) +
                        QStringLiteral("   ") +
                        PositionText(1, p.XToLon(at.x()), minutes).left(10));
    // Hidden first and shown again only on a hit, so the paths that find nothing need not hide it
    // themselves.
    hint_->hide();
    const AppState& state = started_.state;
    // While a sea area menu is on, this branch returns in either case, and neither stations nor
    // harbours are named.
    if (seaAreas_ != SeaAreaMenu::Off) {
        const int area = SeaAreaAt(state.SeaAreas, p, at);
        if (area >= 0) {
            hint_->setStyleSheet(QStringLiteral("color: black; background: yellow; padding: 2px;"));
            hint_->setText(SeaAreaHintText(state.SeaAreas, area, UntilTomorrowNoon(seaAreas_)));
            hint_->adjustSize();
            hint_->move(SeaAreaEllipse(state.SeaAreas, area, p).topLeft());
            hint_->show();
        }
        return;
    }
    const TobsList& list = LoadedList();
    const int zoom = CurrentZoomFactor();
    QString name;
    QString colour = QStringLiteral("black");
    // A station goes before a harbour: harbours are searched only if no station was hit and the
    // Staedte setting is on.
    const int station = FindStationAt(list, p, at.x(), at.y(), zoom);
    if (station >= 0) {
        name = list.Get(station)->Name;
    } else if (started_.settings.Staedte) {
        const TStadt* harbour = FindPlace(state.HarbourList, [&](const TStadt& h) {
            const QPoint pixel(p.LonToX(h.Lon), p.LatToY(h.Lat));
            // The hit zone is a square, not a circle: a harbour at x = 100 answers from 96 to 104,
            // and likewise in y.
            return std::abs(pixel.x() - at.x()) <= kHarbourHitRadius &&
                   std::abs(pixel.y() - at.y()) <= kHarbourHitRadius;
        });
        if (harbour != nullptr) {
            name = harbour->Name.trimmed();
            colour = QStringLiteral("red");
        }
    }
    // Also reached when a harbour's name is blank after trimming; the pointing hand is then taken
    // back.
    if (name.isEmpty()) {
        canvas_->unsetCursor();
        return;
    }
    hint_->setStyleSheet(
        QStringLiteral("color: %1; background: #ffffe1; padding: 1px;").arg(colour));
    hint_->setText(name);
    hint_->adjustSize();
    hint_->move(at + QPoint(10, 10));
    hint_->show();
    canvas_->setCursor(Qt::PointingHandCursor);
}

// A press goes to route planning first, then a right one may toggle a station in selection mode,
// and a left one starts an armed zoom or marks a station.
void TFKarte::OnMousePressed(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // With the Shift key a left press counts as a right one (a one-button mouse).
    if (button == Qt::LeftButton && (modifiers & Qt::ShiftModifier) && route_->RoutePlanning())
        button = Qt::RightButton;
    // An armed zoom keeps the press from the route handler, so a rectangle can be started during
    // planning as well.
    if (!zoomArmed_ && route_->MousePressed(at, button))
        return;
    if (button == Qt::RightButton && selectionMode_) {
        const int zoom = CurrentZoomFactor();
        const int station = FindStationAt(LoadedList(), Projection(), at.x(), at.y(), zoom);
        if (station < 0)
            return;
        // Exactly one of the two happens per click: the station leaves removedChoices_ or is
        // appended to it, as Toggle's answer says.
        if (choice_.Toggle(station, zoom))
            std::erase(removedChoices_, station);
        else
            removedChoices_.push_back(station);
        FillChoiceList();
        Redraw();
        return;
    }
    if (button != Qt::LeftButton)
        return;
    if (zoomArmed_) {
        zoomStart_ = ClampZoomStart(at, Projection(), 0);
        // From here OnMouseMoved stretches the rectangle and OnMouseReleased evaluates it; both go
        // by this flag.
        zoomDragging_ = true;
        canvas_->StartRubberBand(zoomStart_);
        return;
    }
    // The old mark goes before the search, so a click beside all stations simply clears it.
    UnmarkStation();
    const TobsList& list = LoadedList();
    const int zoom = CurrentZoomFactor();
    const int station = FindStationAt(list, Projection(), at.x(), at.y(), zoom);
    if (station >= 0)
        MarkStation(station);
}

void TFKarte::OnMouseReleased(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // With the Ctrl key a left release counts as a right one: it finishes a route.
    if (button == Qt::LeftButton && (modifiers & Qt::ControlModifier) && route_->RoutePlanning())
        button = Qt::RightButton;
    // During a zoom drag the route is not asked, matching the press that began the drag.
    if (!zoomDragging_ && route_->MouseReleased(at, button))
        return;
    if (button != Qt::LeftButton || !zoomDragging_)
        return;
    // Both flags fall before the rectangle is judged, so one that yields no area also ends the
    // zoom, and it must be armed again.
    zoomDragging_ = false;
    zoomArmed_ = false;
    canvas_->EndRubberBand();
    canvas_->unsetCursor();
    const QPoint end(std::clamp(at.x(), 0, canvas_->width() - 1),
                     std::clamp(at.y(), 0, canvas_->height() - 1));
    if (const std::optional<GeoArea> area = ZoomRectangleArea(zoomStart_, end, Projection())) {
        // The new area has to be set first, since the stations, the drawing and the route that
        // follow depend on it.
        SetChartArea(started_.settings, *area);
        background_.MarkStale();
        SelectStations();
        Redraw();
        route_->RouteFollowsArea();
    }
}

// Marks the first station in list order whose name contains the text, ignoring case. Only the
// first 12 characters count and at least 4 are needed: "ham" does nothing, "hamb" searches.
void TFKarte::SearchStation(const QString& key)
{
    const QString text = key.left(12);
    if (text.size() <= 3)
        return;
    const TobsList& list = LoadedList();
    for (int i = 0; i < list.Count(); ++i) {
        const TStation& s = *list.Get(i);
        if (!s.Name.contains(text, Qt::CaseInsensitive))
            continue;
        // The first match decides: the search returns after it even when this test keeps it from
        // being marked.
        if (Projection().LonToX(s.Lon) > 0 && Projection().LatToY(s.Lat) > 0) {
            UnmarkStation();
            MarkStation(i);
        }
        return;
    }
}
