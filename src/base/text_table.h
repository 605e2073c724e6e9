#pragma once

#include <QString>

#include <initializer_list>
#include <vector>

enum class Language { English, German };

// The language setting "49" selects German, any other value English.
Language LanguageOf(const QString& languageSetting);

struct KeyedText {
    QString key;
    QString english;
    QString german;
};

// A window's table of keyed texts in both languages. Keys are looked up without regard
// to case, as the texts are referred to as "STR9", "Str9" or "str9" alike.
class TextTable {
public:
    TextTable(std::initializer_list<KeyedText> entries);

    // The text of the key in the language; empty when the key is unknown.
    QString Text(const QString& key, Language language) const;
    bool Contains(const QString& key) const;
    const std::vector<KeyedText>& Entries() const { return entries_; }

private:
    const KeyedText* Find(const QString& key) const;
    std::vector<KeyedText> entries_;
};
