#pragma once

#include <QString>

#include <vector>

// The kinds of value a table field holds.
enum class FieldType { String, Integer, Float };

// One field of a table: its name, its kind and, for strings, the most characters it keeps.
struct FieldDef {
    QString Name;
    FieldType Type = FieldType::String;
    int Size = 0;  // characters kept by a string field; 0 for numbers
};

// A table as the program defines it: the only source of table and field names that ever
// reach SQL text, so nothing a user types can change a statement.
struct TableDef {
    QString Name;
    std::vector<FieldDef> Fields;

    // Index of the field named name, compared without regard to case; -1 when there is none.
    int FieldIndex(const QString& name) const;
};

// An SQL identifier in double quotes, inner quotes doubled.
QString QuoteIdentifier(const QString& name);

// The hidden column that keeps the records in the order they were added (or inserted).
inline const QString kRecordOrderColumn = QStringLiteral("RecordOrder");
