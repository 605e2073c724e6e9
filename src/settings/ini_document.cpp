/*
 * Reads ini text into sections of lines, looks values up and changes them, and writes the text
 * back. Each line keeps its original text beside the key and value parsed from it, so comments,
 * blank lines and spacing survive a change elsewhere. The first entry of sections_ is a nameless
 * block for lines before any header; it has to exist before parsing starts, because lines are
 * always added to the last section. Names compare without regard to case.
 */
#include "settings/ini_document.h"

#include "data/regular_file.h"

#include "data/text_codec.h"

#include <QFile>

namespace {

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Only blanks and tabs, as around the equals sign of an ini line; other white space may be
// part of a value.
QString TrimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin).toString();
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A line break inside a value would be read back as the start of another line, so it becomes a
// blank.
QString WithoutLineBreaks(QString value)
{
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

}  // namespace

IniDocument IniDocument::Parse(const QByteArray& bytes)
{
    IniDocument document;
    const QString text = DecodeTextBytes(bytes);
    QStringView rest(text);
    while (!rest.isEmpty()) {
        const qsizetype newline = rest.indexOf(u'\n');
        QStringView line = newline < 0 ? rest : rest.first(newline);
        rest = newline < 0 ? QStringView() : rest.sliced(newline + 1);
        if (line.endsWith(u'\r'))
            line.chop(1);

        const QString trimmed = TrimBlanks(line);
        // Text after the bracket does not count towards the name but stays in the header: "[Main]
        // ; note" is section "Main". A line with "[" and no "]" is treated as an ordinary line.
        const qsizetype close = trimmed.indexOf(u']');
        if (trimmed.startsWith(u'[') && close > 0) {
            document.sections_.push_back(Section{
                TrimBlanks(QStringView(trimmed).sliced(1, close - 1)), line.toString(), {}});
            continue;
        }
        // Lines that hold no setting are kept too, with an empty key that the lookups pass over.
        Line entry{line.toString(), {}, {}};
        const qsizetype equals = line.indexOf(u'=');
        // The first equals sign divides the line, so "a = b=c" has key "a" and value "b=c". A line
        // beginning with the sign has no key.
        if (equals > 0 && !trimmed.startsWith(u';')) {
            entry.key = TrimBlanks(line.first(equals));
            if (!entry.key.isEmpty())
                entry.value = TrimBlanks(line.sliced(equals + 1));
        }
        document.sections_.back().lines.push_back(std::move(entry));
    }
    return document;
}

// Line ends come out as a single newline and the encoding as UTF-8, whatever was read; a last line
// without a newline gains one.
QByteArray IniDocument::ToBytes() const
{
    QString text;
    for (const Section& section : sections_) {
        if (!section.header.isEmpty())
            text += section.header + u'\n';
        for (const Line& line : section.lines)
            text += line.text + u'\n';
    }
    return text.toUtf8();
}

// Of several sections with the same name only the first is found, for reading and for changing
// alike.
const IniDocument::Section* IniDocument::FindSection(const QString& name) const
{
    // The leading block holds no section, so its lines are never found by a lookup.
    for (size_t i = 1; i < sections_.size(); ++i) {
        if (SameName(sections_[i].name, name))
            return &sections_[i];
    }
    return nullptr;
}

IniDocument::Section* IniDocument::FindSection(const QString& name)
{
    return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

// A key with nothing after its equals sign gives an empty string, while nullopt means that the
// section or key is absent. The first of repeated keys counts.
std::optional<QString> IniDocument::Value(const QString& section, const QString& key) const
{
    const Section* found = FindSection(section);
    if (!found)
        return std::nullopt;
    for (const Line& line : found->lines) {
        if (!line.key.isEmpty() && SameName(line.key, key))
            return line.value;
    }
    return std::nullopt;
}

void IniDocument::SetValue(const QString& section, const QString& key, const QString& value)
{
    const QString clean = TrimBlanks(WithoutLineBreaks(value));
    Section* target = FindSection(section);
    if (!target) {
        // A blank line between sections keeps the file readable for a person.
        Section& last = sections_.back();
        // A document with no content yet gets its first section without a blank line above it.
        const bool empty = sections_.size() == 1 && last.lines.empty();
        if (!empty && (last.lines.empty() || !TrimBlanks(last.lines.back().text).isEmpty()))
            last.lines.push_back(Line{});
        sections_.push_back(Section{section, u'[' + section + u']', {}});
        // Taken only after push_back, which may move the sections in memory; `last` is no longer
        // valid here.
        target = &sections_.back();
    }
    for (Line& line : target->lines) {
        if (!line.key.isEmpty() && SameName(line.key, key)) {
            // An equal value leaves the line untouched, spacing included. Otherwise the line is
            // rebuilt with the key as the file spells it: "Size = 12" set to 14 becomes "Size=14".
            if (line.value != clean) {
                line.value = clean;
                line.text = line.key + u'=' + clean;
            }
            return;
        }
    }
    // After the section's last line that is not blank, so the blank line before the next
    // section stays where it is.
    auto insertAt = target->lines.end();
    while (insertAt != target->lines.begin() && TrimBlanks((insertAt - 1)->text).isEmpty())
        --insertAt;
    target->lines.insert(insertAt, Line{key + u'=' + clean, key, clean});
}

std::optional<IniDocument> ReadIniFile(const QString& path)
{
    QFile file(path);
    if (!OpenRegularFile(file))
        return std::nullopt;
    // Asking for one byte more than allowed reveals a file that is too large without reading all
    // of it; one of exactly the limit is accepted.
    const QByteArray bytes = file.read(IniDocument::kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > IniDocument::kMaxFileBytes)
        return std::nullopt;
    return IniDocument::Parse(bytes);
}
