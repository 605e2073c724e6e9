/*
 * Finds keyed texts by a linear search in which the first matching row wins; Text turns an unknown
 * key into an empty string, which Contains can tell from a text that is empty.
 */
#include "base/text_table.h"

Language LanguageOf(const QString& languageSetting)
{
    return languageSetting == QLatin1String("49") ? Language::German : Language::English;
}

TextTable::TextTable(std::initializer_list<KeyedText> entries) : entries_(entries) {}

// The pointer leads into entries_ and is valid only as long as the table.
const KeyedText* TextTable::Find(const QString& key) const
{
    for (const KeyedText& entry : entries_) {
        if (entry.key.compare(key, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

QString TextTable::Text(const QString& key, Language language) const
{
    const KeyedText* entry = Find(key);
    if (entry == nullptr)
        return {};
    return language == Language::German ? entry->german : entry->english;
}

bool TextTable::Contains(const QString& key) const
{
    return Find(key) != nullptr;
}
