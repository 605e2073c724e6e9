/*
 * Checks the station record, its short identifier and the searches over a station list. The
 * searches take a function that scores or accepts a station, and they return a pointer into the
 * list, or null if nothing fits. Most lists here are built from identifiers alone, which is enough
 * to tell the stations apart.
 */
#include "data/station.h"

#include <gtest/gtest.h>

namespace {

// Builds records that keep their default values except for the identifier; list order follows the
// arguments.
TobsList ListOfIds(std::initializer_list<const char*> ids)
{
    TobsList list;
    for (const char* id : ids) {
        auto record = std::make_unique<TStation>();
        record->Id = QString::fromLatin1(id);
        list.Add(std::move(record));
    }
    return list;
}

}  // namespace

TEST(StationRecord, NewRecordHoldsMissingMarkersInEverySlot)
{
    const TStation s;
    // Slots are counted from 1 up to and including kSlotCount, so the arrays need one element more
    // than that.
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        EXPECT_FALSE(s.Time[slot].isValid());
        EXPECT_EQ(s.WindDir[slot], kMissingReal);
        EXPECT_EQ(s.Pressure[slot], kMissingReal);
        EXPECT_EQ(s.CurrentDir[slot], kMissingReal);
        EXPECT_EQ(s.Visibility[slot], kMissingInt);
        EXPECT_EQ(s.PlotValueX[slot], kMissingInt);
        EXPECT_EQ(s.SwellLength[slot], kMissingInt);
    }
}

TEST(StationRecord, MarinePointsAreMarkedByTheFirstLetterOfTheId)
{
    // Only a capital D, E, S or W in first place counts, and one letter is enough. An empty
    // identifier must be handled without reading a first character.
    const struct {
        const char* id;
        bool marine;
    } cases[] = {{"D1234", true},  {"E1", true},    {"S", true}, {"W99", true},
                 {"10147", false}, {"d123", false}, {"", false}, {"KIEL", false}};
    for (const auto& c : cases) {
        TStation s;
        s.Id = QString::fromLatin1(c.id);
        EXPECT_EQ(s.IsMarinePoint(), c.marine) << c.id;
    }
}

TEST(StationRecord, IdKeepsAtMostSixLatin1Characters)
{
    // Characters are stored as Latin-1, one byte each. The Greek letter has no Latin-1 code and
    // becomes a question mark, while the o with a stroke is kept.
    const struct {
        QString text;
        QString kept;
    } cases[] = {{"", ""},
                 {"D00417", "D00417"},
                 {"Helgoland", "Helgol"},
                 {QString::fromUtf8("Bø"), QString::fromUtf8("Bø")},
                 {QString::fromUtf8("Ω1"), "?1"}};
    for (const auto& c : cases) {
        const StationId id(c.text);
        EXPECT_EQ(id.ToString(), c.kept) << c.text.toStdString();
        EXPECT_EQ(id.IsEmpty(), c.kept.isEmpty());
        EXPECT_EQ(id, StationId(c.kept));
    }
    // The literal has six characters and a closing zero. A length of 200 must be cut to six, or
    // the copy would run past the array; a negative length counts as nothing. The trailing blank
    // is kept.
    const unsigned char bytes[] = "10147 ";
    EXPECT_EQ(StationId(bytes, 5), "10147");
    EXPECT_EQ(StationId(bytes, 200), "10147 ");  // a length beyond the six bytes
    EXPECT_EQ(StationId(bytes, -1), "");
    EXPECT_NE(StationId("D1"), StationId("D12"));
    EXPECT_NE(StationId("D1"), StationId("E1"));
}

TEST(StationList, FindBestTakesSmallestNonNegativeScoreFirstOnTies)
{
    TobsList list = ListOfIds({"A", "B", "C"});
    // B and C tie at 3, the smallest score, and B wins because it comes first.
    const QHash<QString, double> scores{{"A", 5}, {"B", 3}, {"C", 3}};
    TStation* best = FindBest(list, [&](const TStation& s) { return scores[s.Id.ToString()]; });
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->Id, "B");
}

TEST(StationList, FindBestIgnoresNegativeScoresAndEmptyLists)
{
    TobsList list = ListOfIds({"A", "B"});
    // A negative score excludes a station, whereas 0 is a valid score and the best possible one.
    EXPECT_EQ(FindBest(list, [](const TStation&) { return -1.0; }), nullptr);
    TStation* zero = FindBest(list, [](const TStation& s) { return s.Id == "B" ? 0.0 : -2.0; });
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->Id, "B");
    EXPECT_EQ(FindBest(TobsList(), [](const TStation&) { return 1.0; }), nullptr);
}

TEST(StationList, FindNextMatchVisitsEveryMatchOnceInOrder)
{
    TobsList list = ListOfIds({"D1", "K1", "D2", "K2", "D3"});
    auto marine = [](const TStation& s) { return s.IsMarinePoint(); };
    QStringList visited;
    // The position is both input and output: the search starts there and leaves it just past the
    // match, so the loop needs no counter. When nothing is left it ends at the list's size, here
    // 5.
    int position = 0;
    while (TStation* s = FindNextMatch(list, marine, position))
        visited << s->Id.ToString();
    EXPECT_EQ(visited, QStringList({"D1", "D2", "D3"}));
    EXPECT_EQ(position, 5);

    // The station at the starting position is itself examined: K1 at index 1 is found, and the
    // position moves to 2. Searching on from there finds no second K1.
    position = 1;
    EXPECT_EQ(FindNextMatch(
                  list, [](const TStation& s) { return s.Id == "K1"; }, position)
                  ->Id,
              "K1");
    EXPECT_EQ(position, 2);
    EXPECT_EQ(FindNextMatch(
                  list, [](const TStation& s) { return s.Id == "K1"; }, position),
              nullptr);
    EXPECT_EQ(position, 5);
}

TEST(StationList, FindFirstMatchAndClear)
{
    TobsList list = ListOfIds({"K1", "D2"});
    EXPECT_EQ(FindFirstMatch(list, [](const TStation& s) { return s.IsMarinePoint(); })->Id, "D2");
    EXPECT_EQ(FindFirstMatch(list, [](const TStation&) { return false; }), nullptr);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(FindFirstMatch(list, [](const TStation&) { return true; }), nullptr);
}
