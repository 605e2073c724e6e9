/*
 * Carries a route between a CurrentRoute and one record of the table, and finds, lists and deletes
 * records by route name. A store takes two calls on the same handle: FindRouteForStore opens it
 * for writing and leaves it on a match, then StoreRoute overwrites that record or appends one.
 * Loading, storing and deleting close the handle, while finding and listing leave it open for the
 * caller. Point k, counted from 1, sits in array element k - 1.
 */
#include "ferry/route_table.h"

#include "ferry/table_handle.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kRouteName = QStringLiteral("RouteName");
constexpr int kMaxPoints = 12;

QString LonField(int k)
{
    return QStringLiteral("Lon_%1").arg(k);
}

QString LatField(int k)
{
    return QStringLiteral("Lat_%1").arg(k);
}

}  // namespace

bool LoadRoute(TTable& TblStrecke, CurrentRoute& route)
{
    if (!TblStrecke.Open() || TblStrecke.RecordCount() == 0) {
        TblStrecke.Close();
        return false;
    }
    if (!TblStrecke.Locate(kRouteName, route.RouteName)) {
        TblStrecke.First();
        route.RouteName = TblStrecke.AsString(kRouteName);
    }
    route.FromName = TblStrecke.AsString(QStringLiteral("From"));
    route.ToName = TblStrecke.AsString(QStringLiteral("To"));
    // A damaged count must not lead anyone past the twelve points.
    route.PointCount = std::clamp(TblStrecke.AsInteger(QStringLiteral("Anzahl")), 0, kMaxPoints);
    // Points may have gaps: with points 1, 2 and 4 filled this ends at 4, and point 3 counts too,
    // with its zeros. When no point is filled, the clamped Anzahl stands.
    int highestUsed = 0;
    for (int k = 1; k <= kMaxPoints; ++k) {
        route.RouteLon[k - 1] = TblStrecke.AsFloat(LonField(k));
        route.RouteLat[k - 1] = TblStrecke.AsFloat(LatField(k));
        if (route.RouteLat[k - 1] != 0.0 && route.RouteLon[k - 1] != 0.0)
            highestUsed = k;
    }
    if (highestUsed > 0)
        route.PointCount = highestUsed;
    TblStrecke.Close();
    return true;
}

bool StoreRoute(TTable& TblStrecke, const CurrentRoute& route, StoreMode mode)
{
    // Edit takes whatever record is current, so an overwrite relies on the position that
    // FindRouteForStore left.
    const bool editing = mode == StoreMode::Overwrite ? TblStrecke.Edit() : TblStrecke.Append();
    bool stored = false;
    if (editing) {
        const int count = std::clamp(route.PointCount, 0, kMaxPoints);
        TblStrecke.SetString(QStringLiteral("From"), route.FromName);
        TblStrecke.SetString(QStringLiteral("To"), route.ToName);
        TblStrecke.SetString(kRouteName, route.RouteName);
        TblStrecke.SetInteger(QStringLiteral("Anzahl"), count);
        for (int k = 1; k <= kMaxPoints; ++k) {
            const bool used = k <= count;
            TblStrecke.SetFloat(LonField(k), used ? RoundToHundredths(route.RouteLon[k - 1]) : 0.0);
            TblStrecke.SetFloat(LatField(k), used ? RoundToHundredths(route.RouteLat[k - 1]) : 0.0);
        }
        stored = TblStrecke.Post();
    }
    TblStrecke.Close();
    return stored;
}

bool FindRouteForStore(TTable& TblStrecke, const QString& routeName)
{
    return OpenWritable(TblStrecke) && TblStrecke.Locate(kRouteName, routeName);
}

QString DefaultNewRouteName(const QString& enteredName)
{
    // The "1" must survive the store, or the copy would carry the name it was to differ from.
    return enteredName.left(kRouteNameLength - 1) + QLatin1Char('1');
}

QStringList ListRouteNames(TTable& TblStrecke)
{
    QStringList names;
    if (!TblStrecke.Open())
        return names;
    for (TblStrecke.First(); !TblStrecke.Eof(); TblStrecke.Next())
        names << TblStrecke.AsString(kRouteName);
    // The loop ends on the last record, so the handle is moved back.
    TblStrecke.First();
    return names;
}

bool DeleteRoute(TTable& TblStrecke, const QString& routeName)
{
    const bool deleted =
        OpenWritable(TblStrecke) && TblStrecke.Locate(kRouteName, routeName) && TblStrecke.Delete();
    TblStrecke.Close();
    return deleted;
}

double RoundToHundredths(double value)
{
    // In the default rounding mode 0.125 goes through 12.5 and 12 to 0.12, and 0.375 through 37.5
    // and 38 to 0.38.
    return std::nearbyint(value * 100.0) / 100.0;
}
