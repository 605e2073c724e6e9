/*
 * Checks the user's choice of stations and the file that stores it. A choice holds indices into a
 * station list, while the file holds names, so reading and writing both need the list to translate
 * between the two. The tests cover this translation, the limit on the number of entries, and how
 * the file is named, found and deleted.
 */
#include "data/station_choice.h"
#include "support/qt_printers.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Only the names are set; a station's position in the arguments is the index the tests expect.
TobsList Named(std::initializer_list<const char*> names)
{
    TobsList list;
    for (const char* name : names) {
        auto s = std::make_unique<TStation>();
        s->Name = QString::fromLatin1(name);
        list.Add(std::move(s));
    }
    return list;
}

}  // namespace

TEST(StationChoice, NamesFindTheFirstStationHoldingThem)
{
    const TobsList list = Named({"Helgoland", " Kiel Bight", "Kiel Lt", "Skagen"});
    StationChoice choice;
    // A line matches a station whose name contains it, and the first such station wins: "Kiel"
    // finds index 1, not "Kiel Lt" at 2. Blank lines and unknown names add nothing.
    choice.ReadNames("Kiel\nnowhere\n\nSkagen\nKiel Bight\n", list);
    ASSERT_EQ(choice.Entries().size(), 2u);  // "Kiel Bight" is listed already through "Kiel"
    EXPECT_EQ(choice.Entries()[0].index, 1);
    EXPECT_EQ(choice.Entries()[1].index, 3);
    EXPECT_EQ(choice.Names(list), QStringList({"Kiel Bight", "Skagen"}));
}

TEST(StationChoice, ToggleAddsAndRemovesAndTheFortiethReplacesTheLast)
{
    StationChoice choice;
    // The result tells whether the station is chosen after the call.
    EXPECT_TRUE(choice.Toggle(5, 1));
    EXPECT_TRUE(choice.Contains(5));
    EXPECT_FALSE(choice.Toggle(5, 1));
    EXPECT_FALSE(choice.Contains(5));
    for (int i = 0; i < kMaxChosenStations; ++i)
        choice.Add(i, 0);
    // The choice is full, so this entry takes the place of the last one and the size stays the
    // same.
    choice.Add(100, 7);
    ASSERT_EQ(int(choice.Entries().size()), kMaxChosenStations);
    EXPECT_EQ(choice.Entries().back().index, 100);
    EXPECT_FALSE(choice.Contains(kMaxChosenStations - 1));
}

TEST(StationChoice, SelectionFileIsWrittenOrDeleted)
{
    QTemporaryDir dir;
    const TobsList list = Named({"Helgoland", "Kiel Bight"});
    const QString path = dir.filePath(SelectionFileName(true, false));
    EXPECT_TRUE(path.endsWith("aktselect.txt"));
    EXPECT_EQ(SelectionFileName(false, true), "Auswahl2.txt");
    EXPECT_EQ(SelectionFileName(false, false), "Auswahl.txt");

    StationChoice choice;
    choice.Add(1, 0);
    ASSERT_TRUE(WriteSelectionFile(choice, path, list));
    StationChoice back;
    ReadSelectionFile(back, path, list);
    ASSERT_EQ(back.Entries().size(), 1u);
    EXPECT_EQ(back.Entries()[0].index, 1);

    // An empty choice removes the file, so no earlier selection can be read back.
    ASSERT_TRUE(WriteSelectionFile(StationChoice(), path, list));
    EXPECT_FALSE(QFile::exists(path));
}

// The chart writes "aktselect.txt", the settings dialog reads "Aktselect.txt": one list, found
// under whichever case of its name the directory holds.
TEST(StationChoice, TheSelectionFileIsFoundWhateverTheCaseOfItsName)
{
    const struct {
        const char* held;  // nothing when empty
        const char* asked;
        const char* found;
    } cases[] = {
        {"aktselect.txt", "Aktselect.txt", "aktselect.txt"},
        {"Aktselect.txt", "aktselect.txt", "Aktselect.txt"},
        {"Auswahl.txt", "Auswahl.txt", "Auswahl.txt"},
        {"", "aktselect.txt", "aktselect.txt"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        // With no file present, the name asked for comes back unchanged. Otherwise an empty file
        // is enough, as only its name matters.
        if (*c.held != '\0') {
            QFile file(dir.filePath(QString::fromLatin1(c.held)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(SelectionFilePathIn(dir.path(), QString::fromLatin1(c.asked)),
                  dir.filePath(QString::fromLatin1(c.found)))
            << c.held << " " << c.asked;
    }
}
