#pragma once

#include "data/station.h"

#include <QString>
#include <QStringList>

#include <vector>

// The stations chosen on the chart for the meteograms and the weather sequence: at most 39,
// each with a whole number kept beside it (the leg distance in route planning, the zoom value
// when picked on the chart) and a tick in the list shown beside the chart.
struct ChosenStation {
    int index = 0;  // in the loaded list
    int value = 0;
    bool checked = true;
};

constexpr int kMaxChosenStations = 39;

class StationChoice {
public:
    const std::vector<ChosenStation>& Entries() const { return entries_; }
    // The stations' indexes in list order.
    std::vector<int> Indexes() const;
    bool Contains(int index) const;
    void Clear() { entries_.clear(); }

    // Adds the station unless it is listed; when the list is full the new station replaces
    // the last entry.
    void Add(int index, int value);
    // Adds a station that is not listed and removes one that is. Returns true when it was added.
    bool Toggle(int index, int value);
    void SetChecked(int position, bool checked);

    // Adds, for every line of the file's text (up to 12 characters are read per line), the
    // first station whose name contains it.
    void ReadNames(const QString& text, const TobsList& list);
    // The names of the listed stations, one per line.
    QStringList Names(const TobsList& list) const;

private:
    std::vector<ChosenStation> entries_;
};

// The selection file of the data set kind: "aktselect.txt" when the program was started with
// an argument, else "Auswahl2.txt" for the outlook and "Auswahl.txt" for forecasts.
QString SelectionFileName(bool startedWithArgument, bool outlook);

// The selection file in the directory under any case of its name: the stations chosen in
// display mode are one list, which the chart writes as "aktselect.txt" and the settings
// dialog and the meteogram pictures know as "Aktselect.txt" (one file where names ignore
// case). The name as given when the directory holds neither.
QString SelectionFilePathIn(const QString& directory, const QString& fileName);

// Reads the names of the selection file into the choice (a missing file adds nothing).
void ReadSelectionFile(StationChoice& choice, const QString& path, const TobsList& list);
// Writes the names, one per line; an empty choice deletes the file. False when it could not
// be written.
bool WriteSelectionFile(const StationChoice& choice, const QString& path, const TobsList& list);
