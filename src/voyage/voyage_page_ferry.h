#pragma once

#include "ferry/ferry_ship.h"
#include "ferry/voyage.h"
#include "voyage/voyage_page_body.h"

// The voyage page of a ferry voyage (NAVIRO): the ship's voyage between its two harbours, the
// points in between as rows with the weather of the nearest chosen forecast point, in local
// time.
struct FerrySheetVoyage {
    // The route as stored (its From harbour first), the direction, the fields and the zone of
    // local time.
    VoyageRequest request;
    FerryShip ship;
};

// The voyage computation's messages stop the page (STR17, STR22, STR24) or move the departure
// (STR25); a point beyond the forecast (STR23) or without a forecast point near it ends the
// table and the page. The warnings against the ship's limits cover the voyage's steps; the
// trend covers the forecast days.
VoyageSheet FerryVoyageSheet(const FerrySheetVoyage& voyage, const SheetContext& context);
