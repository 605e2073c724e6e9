#pragma once

#include "base/text_table.h"
#include "transfer/download_selection.h"

#include <QString>
#include <QStringList>

// What the data-access window shows: its keyed texts, the package buttons' captions and
// contents, the marks of the area labels, the status panels and the caption.

// The window's keyed texts in both languages (captions, package names, content texts and the
// messages of the start sequence).
const TextTable& DataAccessTexts();

// The caption of a package button; LITORA's actual-data button reads "Letzte 24 Obse".
// VELIRA's charts button carries " Nord" or " Süd" after the hemisphere was chosen on it.
QString PackageCaption(int tag, Edition edition, Language language, bool southernCharts = false);
// The caption's hemisphere as the name is built from it: an upper-case "S" means the south.
bool CaptionChoosesSouthernCharts(const QString& chartsCaption);

// The content text shown in the memo when the package is chosen.
QString ContentText(int tag, Edition edition, Language language);

enum class LabelMark { Red, Navy, Grey };
struct LabelMarks {
    LabelMark first;   // LBNord or LbWest
    LabelMark second;  // LbSued or LbOst
};
LabelMarks NorthSouthMarks(const QString& regionLetter);
// Both stay unmarked (navy) for an empty part in VELIRA and ZONARIS, which have no whole area.
LabelMarks WestEastMarks(Edition edition, const QString& eastWestPart);

// Status panel 0: the area ("Nordeuropa/Westteil"), or the region name in VELIRA and ZONARIS.
QString AreaText(const DownloadSelection& selection, Language language);
// Status panel 1: the device (" ? " when none is set), a blank and the transfer choice of the
// settings ("automatic" with FTP Automatisch on, "manual download" otherwise).
QString DeviceText(const QString& device, bool automaticTransfer, Language language);
// Status panel 2: the connection kind (0 provider "WWW", 1 dial-up, 2 "LAN/DSL").
QString ConnectionKindText(int connectionKind, Language language);
// The window caption: the base caption and the area, or "No region selected".
QString WindowCaption(const DownloadSelection& selection, Language language);

// The texts of keys joined by blanks, as the start sequence's messages are made.
QString MessageText(const QStringList& keys, Language language);
