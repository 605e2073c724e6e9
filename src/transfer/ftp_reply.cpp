#include "transfer/ftp_reply.h"

#include <QStringList>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The code of a line that opens or closes a reply ("230 ..." or "230-..."), else 0.
int LineCode(const QByteArray& line, char separator)
{
    if (line.size() < 3 || !IsDigit(line[0]) || !IsDigit(line[1]) || !IsDigit(line[2]))
        return 0;
    if (line.size() > 3 && line[3] != separator)
        return 0;
    if (line.size() == 3 && separator != ' ')
        return 0;
    const int code = (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
    return code >= 100 && code <= 599 ? code : 0;
}

QString AfterCode(const QByteArray& line)
{
    return QString::fromUtf8(line.mid(4));
}

}  // namespace

void FtpReplyParser::Reset()
{
    line_.clear();
    overlong_ = false;
    openCode_ = 0;
    text_.clear();
    lines_ = 0;
}

std::vector<FtpReply> FtpReplyParser::Feed(const QByteArray& bytes)
{
    std::vector<FtpReply> out;
    qsizetype start = 0;
    while (start < bytes.size() && !overlong_) {
        const qsizetype end = bytes.indexOf('\n', start);
        const qsizetype stop = end < 0 ? bytes.size() : end;
        if (line_.size() + (stop - start) > kMaxLineBytes) {
            overlong_ = true;
            line_.clear();
            break;
        }
        line_.append(bytes.constData() + start, stop - start);
        if (end < 0)
            break;
        QByteArray line = std::move(line_);
        line_.clear();
        if (line.endsWith('\r'))
            line.chop(1);
        TakeLine(std::move(line), out);
        start = end + 1;
    }
    return out;
}

void FtpReplyParser::TakeLine(QByteArray line, std::vector<FtpReply>& out)
{
    if (openCode_ == 0) {
        if (const int code = LineCode(line, '-')) {
            openCode_ = code;
            text_ = AfterCode(line);
            lines_ = 1;
            return;
        }
        const int code = LineCode(line, ' ');
        // A line that opens no reply is passed on as it is, so that the session can report
        // the server as broken rather than wait for a reply that never comes.
        out.push_back(code ? FtpReply{code, AfterCode(line)}
                           : FtpReply{0, QString::fromUtf8(line)});
        return;
    }
    // Inside a multi-line reply only "code " with the opening code closes it (RFC 959).
    const bool closes = LineCode(line, ' ') == openCode_;
    text_ += u'\n';
    text_ += closes ? AfterCode(line) : QString::fromUtf8(line);
    ++lines_;
    if (closes || lines_ >= kMaxReplyLines) {
        out.push_back({openCode_, std::move(text_)});
        text_.clear();
        openCode_ = 0;
        lines_ = 0;
    }
}

qint64 StatReplySize(const QString& replyText)
{
    const qsizetype feed = replyText.indexOf(u'\n');
    if (feed < 0)
        return -1;
    const QString rest = replyText.mid(feed + 1);
    const QString line = rest.section(u'\n', 0, 0);
    const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
    if (words.size() < 5)
        return -1;
    QString digits = words[4];
    for (QChar& c : digits)
        if (!c.isDigit() || c.unicode() > 0x7F)
            c = u'0';
    bool ok = false;
    const qint64 size = digits.toLongLong(&ok);
    return ok ? size : -1;
}
