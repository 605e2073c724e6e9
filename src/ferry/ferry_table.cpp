/*
 * Lists, finds and creates ships by way of the table handle's current record. That record is
 * shared with the caller, so where a function leaves it matters as much as what it returns.
 */
#include "ferry/ferry_table.h"

#include "ferry/table_handle.h"

namespace {

const QString kName = QStringLiteral("Name");
const QString kRouteName = QStringLiteral("RouteName");

}  // namespace

std::vector<FerryEntry> ListFerries(TTable& TblShip)
{
    std::vector<FerryEntry> ferries;
    if (!TblShip.Open())
        return ferries;
    for (TblShip.First(); !TblShip.Eof(); TblShip.Next()) {
        const QString name = TblShip.AsString(kName);
        ferries.push_back({name, name + QStringLiteral(" in ") + TblShip.AsString(kRouteName)});
    }
    // The loop ends behind the last record; without this the handle would be left there.
    TblShip.First();
    return ferries;
}

bool FindFerry(TTable& TblShip, const QString& name, CurrentRoute& route)
{
    if (!TblShip.Open() || !TblShip.Locate(kName, name))
        return false;
    route.RouteName = TblShip.AsString(kRouteName);
    return true;
}

bool EnsureFerry(TTable& TblShip, const QString& loginName, const QString& currentRouteName)
{
    // A failed Open does not end the function: OpenWritable below still gets its try.
    if (TblShip.Open() && TblShip.RecordCount() > 0)
        return false;
    if (!OpenWritable(TblShip) || !TblShip.Insert())
        return false;
    TblShip.SetString(kName, loginName);
    TblShip.SetString(QStringLiteral("Call_sgn"), loginName.left(3));
    TblShip.SetString(QStringLiteral("FaxNr"), QStringLiteral("12345"));
    TblShip.SetString(kRouteName, currentRouteName);
    TblShip.SetInteger(QStringLiteral("Speed"), kDefaultFerrySpeed);
    // These four figures repeat the defaults of FerryShip; change both together.
    TblShip.SetFloat(QStringLiteral("Waves_h"), 4.0);
    TblShip.SetFloat(QStringLiteral("Waves_dir"), 270.0);
    TblShip.SetFloat(QStringLiteral("Wind_ff"), 7.0);
    TblShip.SetFloat(QStringLiteral("Wind_dir"), 270.0);
    if (TblShip.Post())
        return true;
    // Drops the refused record, so the handle is not left in the middle of an insert.
    TblShip.Cancel();
    return false;
}
