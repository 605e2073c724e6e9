/*
 * Dials and ends NetworkManager connections by running nmcli as a child process and reading its
 * terse output. Queries and the hang-up go through a blocking run with a time limit, and a failed
 * query counts as an empty list. Dialling runs in the background: dialling_ owns the process until
 * it ends, and the process's signals carry the outcome to the listener, so the thread needs a
 * running event loop.
 */
#include "transfer/nm_dialer.h"

#include <QProcess>

#include <optional>

namespace {

constexpr int kNmcliWaitMs = 5000;

// Splits one terse line into its fields, undoing the escapes of ':' and '\'.
QStringList TerseFields(const QString& line)
{
    // One empty field exists from the start, so last() is valid from the first character on. The
    // line `Work\:1:gsm` gives "Work:1" and "gsm"; a lone backslash at the end is kept.
    QStringList fields{QString()};
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u'\\' && i + 1 < line.size()) {
            fields.last() += line[++i];
        } else if (c == u':') {
            fields.append(QString());
        } else {
            fields.last() += c;
        }
    }
    return fields;
}

bool IsDialUpType(const QString& type)
{
    return type == QStringLiteral("gsm") || type == QStringLiteral("cdma") ||
           type == QStringLiteral("pppoe") || type == QStringLiteral("bluetooth");
}

}  // namespace

QStringList DialUpConnectionsFromNmcli(const QString& terseOutput)
{
    QStringList names;
    for (const QString& line : terseOutput.split(u'\n', Qt::SkipEmptyParts)) {
        QString trimmed = line;
        if (trimmed.endsWith(u'\r'))
            trimmed.chop(1);
        const QStringList fields = TerseFields(trimmed);
        // Lines without exactly two fields are dropped, and a name listed twice is returned once,
        // at its first place.
        if (fields.size() == 2 && !fields[0].isEmpty() && IsDialUpType(fields[1]) &&
            !names.contains(fields[0]))
            names.append(fields[0]);
    }
    return names;
}

NmDialer::NmDialer(QString program) : program_(std::move(program)) {}

NmDialer::~NmDialer()
{
    if (dialling_) {
        // Disconnect before the kill: otherwise the finished handler could run during the wait,
        // release dialling_ and call the listener.
        dialling_->disconnect();
        dialling_->kill();
        dialling_->waitForFinished(1000);
    }
    if (hangUpOnDestruction_ && connected_ && !dialled_.isEmpty())
        QProcess::startDetached(program_, {QStringLiteral("connection"), QStringLiteral("down"),
                                           QStringLiteral("id"), dialled_});
}

std::optional<QString> NmDialer::Run(const QStringList& arguments) const
{
    QProcess process;
    process.start(program_, arguments);
    // This is false also when the program could not be started, so that case and a run past 5
    // seconds both end as nullopt.
    if (!process.waitForFinished(kNmcliWaitMs)) {
        process.kill();
        process.waitForFinished(1000);
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList NmDialer::Entries()
{
    return DialUpConnectionsFromNmcli(
        Run({QStringLiteral("-t"), QStringLiteral("-f"), QStringLiteral("NAME,TYPE"),
             QStringLiteral("connection"), QStringLiteral("show")})
            .value_or(QString()));
}

bool NmDialer::ChooseEntry(const QString& name)
{
    if (!Entries().contains(name))
        return false;
    chosen_ = name;
    return true;
}

bool NmDialer::Available()
{
    const std::optional<QString> running =
        Run({QStringLiteral("-t"), QStringLiteral("-f"), QStringLiteral("RUNNING"),
             QStringLiteral("general")});
    return running && running->trimmed() == QStringLiteral("running");
}

bool NmDialer::LineUp()
{
    // Counts any active dial-up connection, not only one brought up by Dial.
    return !DialUpConnectionsFromNmcli(
                Run({QStringLiteral("-t"), QStringLiteral("-f"), QStringLiteral("NAME,TYPE"),
                     QStringLiteral("connection"), QStringLiteral("show"),
                     QStringLiteral("--active")})
                    .value_or(QString()))
                .isEmpty();
}

bool NmDialer::Dial(const DialAccount& account, DialListener* listener)
{
    // The account's own entry wins over the chosen one. A second attempt is refused while
    // dialling_ still holds a process.
    const QString entry = account.entry.isEmpty() ? chosen_ : account.entry;
    if (entry.isEmpty() || dialling_ || !listener)
        return false;
    listener_ = listener;
    dialled_ = entry;
    dialling_ = std::make_unique<QProcess>();
    QProcess* process = dialling_.get();
    QObject::connect(
        process, &QProcess::finished, process,
        [this, process](int exitCode, QProcess::ExitStatus status) {
            const QString why = QString::fromUtf8(process->readAllStandardError()).trimmed();
            // The process is emitting this very signal, so its deletion must wait. Clearing
            // dialling_ before the listener is called also lets the listener dial again from its
            // callback.
            dialling_.release()->deleteLater();
            if (status == QProcess::NormalExit && exitCode == 0) {
                connected_ = true;
                listener_->DialState(3, QString());
                listener_->DialConnected();
            } else {
                listener_->DialError(
                    why.isEmpty() ? QStringLiteral("nmcli: exit code %1").arg(exitCode) : why);
            }
        });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [this, process](QProcess::ProcessError error) {
                         // Only a failed start is handled here, because no finished signal follows
                         // it; after a crash finished comes too and reports it.
                         if (error != QProcess::FailedToStart)
                             return;
                         const QString why = process->errorString();
                         dialling_.release()->deleteLater();
                         listener_->DialError(why);
                     });
    // Reported before the start, so state 2 precedes every outcome.
    listener_->DialState(2, QString());
    process->start(program_, {QStringLiteral("connection"), QStringLiteral("up"),
                              QStringLiteral("id"), entry});
    return true;
}

void NmDialer::HangUp()
{
    if (dialled_.isEmpty())
        return;
    Run({QStringLiteral("connection"), QStringLiteral("down"), QStringLiteral("id"), dialled_});
    const bool wasConnected = connected_;
    // Cleared whatever nmcli answered, so a repeated hang-up tells the listener nothing.
    connected_ = false;
    if (wasConnected && listener_)
        listener_->DialDisconnected();
}

bool DialUpAvailable()
{
    NmDialer dialer;
    return dialer.Available();
}
