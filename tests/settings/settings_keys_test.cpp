/*
 * Tests the table of settings keys against the code that reads and writes settings with it. One
 * test looks for duplicates in the table itself, one writes every key away from its default and
 * reads it back, and one feeds values at and just beyond the ends of each range. The tests walk
 * the table, so a new key is covered without a new test, but a key with a range must also be
 * entered in the list of the last test.
 */
#include "settings/settings_keys.h"

#include "settings/ini_document.h"
#include "settings/settings_file.h"
#include "support/fake_password_store.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using K = SettingsKind;

QString NameOf(const SettingsKey& key)
{
    return key.section.toString() + u'/' + key.key.toString();
}

// The kinds whose values are held to limits. A new kind with limits has to be added here, or the
// completeness check in the range test would not notice its keys.
bool HasRange(const SettingsKey& key)
{
    return key.kind == K::Number || key.kind == K::Choice || key.kind == K::OneOf ||
           key.kind == K::Edge || key.kind == K::Decimal;
}

// A value of the key's own form away from its default; numbers at the top of their range
// (or the bottom when the default is there), so that the range's ends are written and read.
void SetAwayFromDefault(const SettingsKey& key, int index, const QString& programDir, Settings& s)
{
    const Settings defaults;
    const QString tag = QString::number(index);
    // std::get throws when the member is not a QString, so a key whose kind does not fit the type
    // of its member ends the test with an error. The helpers for numbers work the same way.
    const auto text = [&](const QString& value) {
        s.*std::get<QString Settings::*>(key.member) = value;
    };
    const auto integer = [&](int high, int low) {
        const auto member = std::get<int Settings::*>(key.member);
        // With a range of 0 to 3 the member becomes 3, or 0 if 3 is already the default.
        s.*member = defaults.*member == high ? low : high;
    };
    switch (key.kind) {
        case K::Text:
            // The index makes each text different, so two keys that mix up their members are
            // noticed. The characters after it have a meaning in an ini file and must come back as
            // plain text.
            text("Wert " + tag + " äÜ=;[x]");
            break;
        case K::TrimmedText:
            text("c29tZSBrZXk" + tag);
            break;
        case K::Letter:
            text("e");
            break;
        case K::ServerAddress:
            text("[::1]:" + QString::number(2000 + index));
            break;
        case K::Password:
            text(" geheim=" + tag + "; ");  // blanks at both ends must survive
            break;
        case K::ProgramDirectory:
            text(programDir);
            break;
        case K::DataDirectory:
            text(programDir + "wetter" + tag + "/");
            break;
        case K::FixedDirectory:
            text(programDir + key.below.toString());
            break;
        case K::Flag: {
            const auto member = std::get<bool Settings::*>(key.member);
            s.*member = !(defaults.*member);
            break;
        }
        case K::Number:
        case K::Choice:
            integer(key.high, key.low);
            break;
        case K::OneOf:
            integer(key.values.back(), key.values.front());
            break;
        case K::Package:
            integer(7, 8);
            break;
        case K::Edge: {  // the range in tenths
            const auto member = std::get<double Settings::*>(key.member);
            // The table holds tenths and the member whole units: a high of 850 gives 85.0.
            s.*member = defaults.*member == key.high / 10.0 ? key.low / 10.0 : key.high / 10.0;
            break;
        }
        case K::Decimal: {  // a fraction that the written form must keep
            const auto member = std::get<double Settings::*>(key.member);
            // With a high of 60 this gives 59.75; quarters are exact in binary, so the value can
            // be compared with == after reading.
            s.*member = defaults.*member == key.high - 0.25 ? key.low + 0.25 : key.high - 0.25;
            break;
        }
    }
}

bool SameMemberValue(const SettingsKey& key, const Settings& a, const Settings& b)
{
    // The member is a variant of pointers to members, and visit compares whichever type it holds.
    // Doubles are compared exactly, so the written form may lose nothing.
    return std::visit([&](auto member) { return a.*member == b.*member; }, key.member);
}

class SettingsKeysTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    SettingsContext Context(PasswordStore* passwords = nullptr) const
    {
        SettingsContext context;
        context.filePath = dir_.filePath("suppla.ini");
        // With this edition the number of entries equals the number of keys, which the round trip
        // test relies on.
        context.edition = Edition::SUPPLA;  // the edition that has every key
        context.programFileDir = dir_.path() + u'/';
        context.passwords = passwords;
        context.createDirectories = false;
        return context;
    }

    QTemporaryDir dir_;
};

}  // namespace

TEST(SettingsKeys, EachKeyAndEachMemberIsDescribedOnce)
{
    QSet<QString> names;
    for (const SettingsKey& key : SettingsKeys()) {
        // The file finds sections and keys without regard to case.
        EXPECT_FALSE(names.contains(NameOf(key).toLower())) << NameOf(key).toStdString();
        names.insert(NameOf(key).toLower());
    }
    const std::span<const SettingsKey> keys = SettingsKeys();
    for (size_t i = 0; i < keys.size(); ++i) {
        // Pointers to members can be compared for equality but have no order or hash, so every
        // pair is checked instead of using a set.
        for (size_t j = i + 1; j < keys.size(); ++j)
            EXPECT_FALSE(keys[i].member == keys[j].member)
                << NameOf(keys[i]).toStdString() << " " << NameOf(keys[j]).toStdString();
    }
}

TEST_F(SettingsKeysTest, EveryKeyReadsBackWhatItWrote)
{
    // Differs from the program directory in the context, so a reader that simply took the
    // context's directory would fail.
    const QString programDir = dir_.path() + "/programm/";
    Settings written;
    int index = 0;
    for (const SettingsKey& key : SettingsKeys())
        SetAwayFromDefault(key, index++, programDir, written);

    // Each key is written away from its default, so that reading it cannot pass by default.
    const std::vector<SettingsEntry> changed = SettingsEntries(written, Edition::SUPPLA);
    const std::vector<SettingsEntry> defaults = SettingsEntries(Settings{}, Edition::SUPPLA);
    ASSERT_EQ(changed.size(), SettingsKeys().size());
    for (size_t i = 0; i < changed.size(); ++i) {
        // Entries are matched by section and key and not by index, since a key may have no entry
        // among the defaults; that also counts as different.
        const auto same = std::find_if(defaults.begin(), defaults.end(), [&](const auto& entry) {
            return entry.section == changed[i].section && entry.key == changed[i].key;
        });
        EXPECT_TRUE(same == defaults.end() || same->value != changed[i].value)
            << changed[i].key.toStdString();
    }

    FakePasswordStore keyring;
    // One round without a password store and one with it; both must return the same settings. The
    // casts give the list a single element type.
    for (PasswordStore* store :
         {static_cast<PasswordStore*>(nullptr), static_cast<PasswordStore*>(&keyring)}) {
        // The second round must not find values left in the file by the first.
        QFile::remove(Context().filePath);
        Settings toWrite = written;
        ASSERT_TRUE(WriteSettings(toWrite, Context(store)));
        Settings read;
        ASSERT_TRUE(ReadSettings(read, Context(store)));
        for (const SettingsKey& key : SettingsKeys())
            EXPECT_TRUE(SameMemberValue(key, read, written)) << NameOf(key).toStdString();
    }
}

TEST_F(SettingsKeysTest, NumbersOutsideTheirRangeAreHeldToItOrTakeTheDefault)
{
    // Every key with a range: its ends, and what a value just beyond each end reads as.
    const struct {
        const char* key;  // Section/Key
        // 64 bits, because one more than 2147483647 is tested too and would overflow an int.
        qint64 low;
        qint64 high;
        // Two outcomes occur: LoeschTag 31 is held to 30, while Daten Export 3 falls back to 0,
        // although its upper end is 2.
        const char* belowReads;
        const char* aboveReads;
    } cases[] = {
        {"Allgemeines/LoeschTag", 2, 30, "2", "30"},
        {"Allgemeines/Info", 0, 2147483647, "0", "0"},  // beyond int: not a number
        {"Allgemeines/Daten Export", 0, 2, "0", "0"},
        {"Allgemeines/Grid", 0, 150, "0", "0"},
        {"Allgemeines/Farbe Kueste", 0, 0xFFFFFF, "0", "16777215"},
        {"Allgemeines/Breite Kueste", 0, 3, "0", "3"},
        {"Allgemeines/FF Unit", 0, 2, "0", "0"},
        {"Region/Nord", -850, 850, "-850", "850"},
        {"Region/Sued", -850, 850, "-850", "850"},
        {"Region/West", -3600, 3600, "-3600", "3600"},
        {"Region/Ost", -3600, 3600, "-3600", "3600"},
        {"Schiffsdaten/Class", 0, 60, "0", "60"},
        {"Schiffsdaten/Motor", 0, 60, "0", "60"},
        {"Schiffsdaten/Limitsea", 0, 99, "0", "99"},
        {"Schiffsdaten/Limitff", 0, 300, "0", "300"},
        {"Modem/ISDN/Devicenr", 0, 2, "0", "0"},
        {"Server/FTP Timeout", 1, 3600, "1", "3600"},
        {"Plotoptions/Dichte", 0, 10, "0", "10"},
        {"Plotoptions/Rain style", 0, 3, "0", "0"},
        {"Drucker/Font Size", 4, 72, "4", "72"},
        {"Abfolge/Karten Intervall", 0, 180, "0", "180"},
        {"Abfolge/Bild Intervall", 0, 1200, "0", "1200"},
        {"Abfolge/Legende", 0, 3, "0", "0"},
        {"Proxy/GPS/Port", 0, 65535, "0", "65535"},
        {"Proxy/GPS/Protocol", 0, 6, "0", "0"},
        {"Proxy/GPS/GPS Port", 0, 15, "0", "15"},
    };
    QStringList ranged;
    for (const SettingsKey& key : SettingsKeys()) {
        if (HasRange(key))
            ranged.append(NameOf(key));
    }
    QStringList listed;
    for (const auto& c : cases)
        listed.append(c.key);
    // Compares order as well as content, so the list above must follow the order of the table.
    EXPECT_EQ(listed, ranged);

    for (const auto& c : cases) {
        const QString name = c.key;
        // Sections may contain slashes themselves: Modem/ISDN/Devicenr is the key Devicenr in the
        // section Modem/ISDN.
        const qsizetype slash = name.lastIndexOf(u'/');
        const struct {
            qint64 value;
            QString reads;
        } values[] = {{c.low - 1, c.belowReads},
                      {c.low, QString::number(c.low)},
                      {c.high, QString::number(c.high)},
                      {c.high + 1, c.aboveReads}};
        for (const auto& v : values) {
            IniDocument document;
            document.SetValue(name.left(slash), name.mid(slash + 1), QString::number(v.value));
            Settings read;
            // The document holds this one key and the rest keeps its defaults. The result is read
            // through the entries, which gives the written form, so it can be compared as text.
            ApplySettingsDocument(document, read, Context());
            QString got = "<absent>";
            for (const SettingsEntry& entry : SettingsEntries(read, Edition::SUPPLA)) {
                if (entry.section + u'/' + entry.key == name)
                    got = entry.value;
            }
            EXPECT_EQ(got, v.reads) << c.key << "=" << v.value;
        }
    }
}
