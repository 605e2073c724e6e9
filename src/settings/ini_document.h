#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// An ini file kept line by line, so that writing it back changes only the values that were
// set and leaves everything else (unknown sections and keys, comments, odd lines) as it was.
// Sections and keys are found without regard to case; the first occurrence wins.
class IniDocument {
public:
    // Larger files are not read: a configuration file is a few kilobytes.
    static constexpr qint64 kMaxFileBytes = 1024 * 1024;

    // Never fails: lines that are neither a section header nor key=value are kept as they are.
    static IniDocument Parse(const QByteArray& bytes);

    // The whole document as UTF-8, one line per entry.
    QByteArray ToBytes() const;

    // The value of key in section, blanks around it removed; none when either is absent.
    std::optional<QString> Value(const QString& section, const QString& key) const;

    // Replaces the value in place, or appends the key at the end of its section; a missing
    // section is appended at the end of the document. Line breaks in the value become blanks,
    // so a value can never start a line of its own.
    void SetValue(const QString& section, const QString& key, const QString& value);

private:
    struct Line {
        QString text;  // as read; rebuilt when the value is set
        QString key;   // empty for lines that are not key=value
        QString value;
    };
    struct Section {
        QString name;    // empty for the lines before the first header
        QString header;  // the header line as read; empty for the leading block
        std::vector<Line> lines;
    };

    Section* FindSection(const QString& name);
    const Section* FindSection(const QString& name) const;

    std::vector<Section> sections_{Section{}};  // the leading block is always there
};

// Reads an ini file of at most IniDocument::kMaxFileBytes; none when it is missing,
// unreadable or too large.
std::optional<IniDocument> ReadIniFile(const QString& path);
