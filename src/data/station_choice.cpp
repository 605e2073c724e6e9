/*
 * Keeps the short list of chosen stations and carries it to and from a text file. In memory an
 * entry refers to its station by index, but the file holds names, so ReadNames and Names need the
 * station list those indexes belong to. Reading goes through Add, which applies the limit and
 * refuses duplicates; it adds to the choice and does not clear it first.
 */
#include "data/station_choice.h"

#include "data/regular_file.h"

#include "data/text_codec.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>

std::vector<int> StationChoice::Indexes() const
{
    std::vector<int> indexes;
    indexes.reserve(entries_.size());
    for (const ChosenStation& entry : entries_)
        indexes.push_back(entry.index);
    return indexes;
}

bool StationChoice::Contains(int index) const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [index](const ChosenStation& e) { return e.index == index; });
}

void StationChoice::Add(int index, int value)
{
    if (Contains(index))
        return;
    // The size stays at the limit: with 39 entries, a new station takes over the 39th and the
    // first 38 stay.
    if (int(entries_.size()) >= kMaxChosenStations)
        entries_.back() = {index, value, true};
    else
        entries_.push_back({index, value, true});
}

bool StationChoice::Toggle(int index, int value)
{
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [index](const ChosenStation& e) { return e.index == index; });
    if (found != entries_.end()) {
        entries_.erase(found);
        return false;
    }
    Add(index, value);
    return true;
}

void StationChoice::SetChecked(int position, bool checked)
{
    if (position >= 0 && position < int(entries_.size()))
        entries_[position].checked = checked;
}

void StationChoice::ReadNames(const QString& text, const TobsList& list)
{
    for (const QString& line : text.split(u'\n')) {
        const QString key = line.trimmed().left(12);
        // An empty key is contained in every name and would choose the first station of the list.
        if (key.isEmpty())
            continue;
        const TStation* found =
            FindFirstMatch(list, [&key](const TStation& s) { return s.Name.contains(key); });
        if (found == nullptr)
            continue;
        // The search yields a pointer, while entries hold indexes, so the record's position is
        // looked up by address.
        for (int i = 0; i < list.Count(); ++i) {
            if (list.Get(i) == found)
                Add(i, 0);
        }
    }
}

QStringList StationChoice::Names(const TobsList& list) const
{
    QStringList names;
    for (const ChosenStation& e : entries_) {
        // An index outside the given list is skipped, so fewer names than entries may come back.
        if (e.index >= 0 && e.index < list.Count())
            names << list.Get(e.index)->Name.trimmed();
    }
    return names;
}

QString SelectionFileName(bool startedWithArgument, bool outlook)
{
    if (startedWithArgument)
        return QStringLiteral("aktselect.txt");
    return outlook ? QStringLiteral("Auswahl2.txt") : QStringLiteral("Auswahl.txt");
}

QString SelectionFilePathIn(const QString& directory, const QString& fileName)
{
    const QDir dir(directory);
    // The exact spelling wins where several files differ only in case.
    if (QFile::exists(dir.filePath(fileName)))
        return dir.filePath(fileName);
    const QStringList found = dir.entryList({fileName}, QDir::Files);  // without regard to case
    return dir.filePath(found.isEmpty() ? fileName : found.first());
}

void ReadSelectionFile(StationChoice& choice, const QString& path, const TobsList& list)
{
    QFile file(path);
    if (!OpenRegularFile(file))
        return;
    // At most the first 64 KiB are read; names beyond that are ignored.
    choice.ReadNames(DecodeTextBytes(file.read(64 * 1024)), list);
}

bool WriteSelectionFile(const StationChoice& choice, const QString& path, const TobsList& list)
{
    if (choice.Entries().empty())
        return !QFile::exists(path) || QFile::remove(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write((choice.Names(list).join(u'\n') + u'\n').toUtf8());
    // The text goes to a temporary file that replaces the old one only here, so a failed write
    // leaves the previous selection in place and returns false.
    return file.commit();
}
