/*
 * Exercises dialling through nmcli: first the parsing of its terse listing on fixed texts, then a
 * dialer run against a small shell script that takes nmcli's place in a temporary directory. The
 * script logs its arguments and picks its answer by the whole argument line, so a test sees both
 * the dialer's reactions and the commands it sent. Dialling is asynchronous: a recording listener
 * collects the events while qWaitFor runs the event loop, and the test then compares their order.
 */
#include "transfer/nm_dialer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(NmcliOutputTest, DialUpKindsAreThePhoneBook)
{
    // Recorded from `nmcli -t -f NAME,TYPE connection show` of a machine with a modem stick,
    // a DSL line and a phone paired over Bluetooth.
    const QString recorded = QStringLiteral(
        "Wired connection 1:802-3-ethernet\n"
        "Hafen-WLAN:802-11-wireless\n"
        "T-Mobile Internet:gsm\n"
        "DSL Anschluss:pppoe\n"
        "Verizon 1x:cdma\n"
        "Handy Bluetooth:bluetooth\n"
        "lo:loopback\n"
        "Boot\\: Modem\\\\2:gsm\n"
        "Büro VPN:vpn\n");
    // In terse output a colon separates the fields, and a backslash protects a colon or backslash
    // inside a name. The raw line Boot\: Modem\\2:gsm therefore has one separating colon, the
    // last, and gives the name Boot: Modem\2. Comparing the whole list also pins the order of the
    // input.
    EXPECT_EQ(DialUpConnectionsFromNmcli(recorded),
              (QStringList{"T-Mobile Internet", "DSL Anschluss", "Verizon 1x", "Handy Bluetooth",
                           "Boot: Modem\\2"}));

    // Only the repeated modem yields a name, and yields it once, though one of its lines ends in a
    // carriage return. Type names are matched with case, an empty name is no entry, and a third
    // field rules the line out.
    const struct {
        const char* text;
        QStringList names;
    } cases[] = {
        {"", {}},
        {"Error: NetworkManager is not running.\n", {}},
        {"Modem:gsm\r\nModem:gsm\n", {"Modem"}},
        {":gsm\n", {}},
        {"A:gsm:extra\n", {}},
        {"Modem:GSM\n", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DialUpConnectionsFromNmcli(c.text), c.names) << c.text;
}

// A stand-in for nmcli that records its arguments, one per line, and answers as a machine
// with one modem connection whose dialling fails when the entry is "Kaputt".
class NmDialerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        program_ = dir_.filePath("nmcli");
        QFile script(program_);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // A line with -- closes each logged call, so that Calls() shows where a command ends. A
        // command without a pattern of its own, such as dialling Seefunk, matches nothing in the
        // case, and the script then exits with 0: a successful dial.
        script.write(
            "#!/bin/sh\n"
            "for a in \"$@\"; do echo \"$a\"; done >> \"$(dirname \"$0\")/calls\"\n"
            "echo -- >> \"$(dirname \"$0\")/calls\"\n"
            "case \"$*\" in\n"
            "  '-t -f RUNNING general') echo running ;;\n"
            "  '-t -f NAME,TYPE connection show') printf 'LAN:802-3-ethernet\\nSeefunk; rm -rf "
            "x:gsm\\nKaputt:pppoe\\n' ;;\n"
            "  '-t -f NAME,TYPE connection show --active') echo 'LAN:802-3-ethernet' ;;\n"
            "  'connection up id Kaputt') echo 'Error: no modem found.' >&2; exit 4 ;;\n"
            "esac\n");
        // Closing flushes the text, and Linux refuses to execute a file that is still open for
        // writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QStringList Calls()
    {
        QFile calls(dir_.filePath("calls"));
        if (!calls.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(calls.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir dir_;
    QString program_;
};

struct RecordingListener : DialListener {
    QStringList events;
    void DialState(int state, const QString&) override { events << QString::number(state); }
    void DialConnected() override { events << "connected"; }
    void DialError(const QString& text) override { events << "error " + text; }
    void DialDisconnected() override { events << "disconnected"; }
};

TEST_F(NmDialerTest, ListsChoosesAndDialsWithFixedArguments)
{
    NmDialer dialer(program_);
    EXPECT_TRUE(dialer.Available());
    EXPECT_FALSE(dialer.LineUp());
    EXPECT_EQ(dialer.Entries(), (QStringList{"Seefunk; rm -rf x", "Kaputt"}));
    EXPECT_FALSE(dialer.ChooseEntry("LAN"));
    ASSERT_TRUE(dialer.ChooseEntry("Seefunk; rm -rf x"));
    EXPECT_EQ(dialer.ChosenEntry(), "Seefunk; rm -rf x");

    RecordingListener listener;
    ASSERT_TRUE(dialer.Dial({dialer.ChosenEntry(), "mareva", "pw", "0800"}, &listener));
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener.events.contains("connected"); }, 10000));
    EXPECT_EQ(listener.events, (QStringList{"2", "3", "connected"}));
    dialer.SetHangUpOnDestruction(false);
    dialer.HangUp();
    EXPECT_EQ(listener.events.last(), "disconnected");

    // The entry's name is one argument, whatever it holds.
    const QStringList calls = Calls();
    const QString all = calls.join(u'|');
    EXPECT_TRUE(all.contains("connection|up|id|Seefunk; rm -rf x|--")) << all.toStdString();
    EXPECT_TRUE(all.contains("connection|down|id|Seefunk; rm -rf x|--")) << all.toStdString();
    EXPECT_FALSE(QFile::exists(dir_.filePath("x")));
}

TEST_F(NmDialerTest, AFailedDialReportsNmclisText)
{
    NmDialer dialer(program_);
    ASSERT_TRUE(dialer.ChooseEntry("Kaputt"));
    RecordingListener listener;
    ASSERT_TRUE(dialer.Dial({"Kaputt", "", "", ""}, &listener));
    // Waits for a count, as this dial never reports a connection: state 2 comes first, then the
    // stderr text of the script, which exits with 4. State 3 must not appear.
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener.events.size() >= 2; }, 10000));
    EXPECT_EQ(listener.events, (QStringList{"2", "error Error: no modem found."}));
}

TEST_F(NmDialerTest, WithoutNmcliNothingIsAvailable)
{
    NmDialer dialer(dir_.filePath("missing-nmcli"));
    EXPECT_FALSE(dialer.Available());
    EXPECT_TRUE(dialer.Entries().isEmpty());
    RecordingListener listener;
    EXPECT_FALSE(dialer.Dial({"", "", "", ""}, &listener)) << "no entry chosen";
}

}  // namespace
