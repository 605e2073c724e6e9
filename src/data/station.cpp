/*
 * Searches station lists in list order by a caller's score or test. The pointers returned still
 * belong to the list.
 */
#include "data/station.h"

bool TStation::IsMarinePoint() const
{
    const char first = Id.First();
    return first == 'D' || first == 'E' || first == 'S' || first == 'W';
}

TStation* TobsList::Add(std::unique_ptr<TStation> record)
{
    records_.push_back(std::move(record));
    return records_.back().get();
}

TStation* FindBest(const TobsList& list, const StationScore& score)
{
    TStation* best = nullptr;
    double bestScore = 0.0;
    for (int i = 0; i < list.Count(); ++i) {
        TStation* record = list.Get(i);
        const double s = score(*record);
        // A negative score rules a record out, and the strict comparison keeps the earlier of
        // equals: scores -1, 4, 2, 2 pick the third record.
        if (s >= 0.0 && (best == nullptr || s < bestScore)) {
            best = record;
            bestScore = s;
        }
    }
    return best;
}

TStation* FindFirstMatch(const TobsList& list, const StationTest& test)
{
    int position = 0;
    return FindNextMatch(list, test, position);
}

TStation* FindNextMatch(const TobsList& list, const StationTest& test, int& position)
{
    if (position < 0)
        position = 0;
    while (position < list.Count()) {
        TStation* record = list.Get(position);
        // Moved on before the test, so that calling again with the same position continues behind
        // the match.
        ++position;
        if (test(*record))
            return record;
    }
    return nullptr;
}
