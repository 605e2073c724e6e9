#pragma once

#include "settings/settings.h"

#include <QString>

#include <vector>

// The order of the weather sequence: which charts and generated pictures it fades through in
// one round, in which order, for how long and under which captions. No window is needed; the
// sequence window plays what this gives.

// The caption while the generated pictures run (and their title). German only: the sequence
// runs on display screens ashore.
QString SequenceRunningCaption();
// The caption and the message when the sequence has ended.
QString SequenceEndCaption();
// The caption while the generated pictures are being made.
QString SequencePreparationCaption();

// The marker an outside process leaves when new data have arrived; the case of its name does
// not matter.
inline constexpr char kNewDataMarker[] = "aFTPok";

// A chart of the data directory that the sequence shows.
struct SequenceChart {
    QString file;  // path of the picture
    QString title;
};

// The charts switched on in the settings, in their fixed order (analysis, 24, 48 and 72 hours,
// satellite picture), of those that exist in the data directory under any case of their name:
// a missing one is left out without a word.
std::vector<SequenceChart> SequenceCharts(const Settings& settings, const QString& dataDir);

// Whether the sequence runs at all: a chart is switched on, stations are chosen for the
// meteograms, or the field pictures are.
bool SequenceRuns(const Settings& settings, bool stationsChosen);

// Whether field pictures or meteograms are made for the sequence.
bool SequenceMakesPictures(const Settings& settings);

// The generated pictures in their folder: the field pictures are numbered 0 to fieldCount - 1,
// the meteograms on from fieldCount to pictureCount - 1.
struct GeneratedPictures {
    QString folder;
    int fieldCount = 0;
    int pictureCount = 0;
};

// The file of the folder with that name under any case of it; the name as given when there is
// none. Files that come from Windows programs keep no fixed case.
QString PathAnyCase(const QString& folder, const QString& name);

// The generated picture number n of the folder, under any case of "Pic<n>.bmp" (the field
// pictures are written in small letters, the meteograms with a capital).
QString GeneratedPicturePath(const QString& folder, int n);

// One fade: the first picture is shown under its title for the display time, then faded into
// the second, whose title follows.
struct SequenceTransition {
    QString fromFile;
    QString fromTitle;
    QString toFile;
    QString toTitle;
    int displayMilliseconds = 0;

    bool operator==(const SequenceTransition&) const = default;
};

// The fades of one round: the charts one into the next, then the generated pictures, the field
// pictures shown for "Bild Intervall" tenths of a second and everything else for "Karten
// Intervall" seconds. Without generated pictures the last chart fades back into the first (a
// single chart into itself); with them the last chart fades into the first picture and the
// last picture into the first chart.
std::vector<SequenceTransition> SequenceRound(const Settings& settings,
                                              const std::vector<SequenceChart>& charts,
                                              const GeneratedPictures& pictures);

// Whether the marker of new data lies in the folder.
bool NewDataMarked(const QString& folder);
// Deletes the marker under any case of its name.
void DeleteNewDataMarker(const QString& folder);
// Deletes the pictures numbered 0 to 99 of an earlier run, under any case of their names.
void DeleteGeneratedPictures(const QString& folder);
