/*
 * Finds a field's position in a table definition and quotes names for SQL, so that a"b becomes
 * "a""b"; among equal names the first wins.
 */
#include "ferry/table_def.h"

int TableDef::FieldIndex(const QString& name) const
{
    for (size_t i = 0; i < Fields.size(); ++i) {
        if (Fields[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

QString QuoteIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
