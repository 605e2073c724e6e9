#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// One reply of an FTP server: its three-digit code and its text without the code. The lines
// of a multi-line reply are joined with "\n"; the code and its separator are taken off the
// first and the last line only, as the lines between carry the payload (a STAT listing).
struct FtpReply {
    int code = 0;  // 100..599; 0 when the server sent a line that opens no reply
    QString text;
    bool operator==(const FtpReply&) const = default;
};

// Cuts the bytes of a control connection into replies. Bytes arrive in any split (a reply
// across packets, several replies in one); Feed returns the replies completed by these bytes.
// Bounded, so a hostile server cannot grow memory without end: a line longer than any FTP
// reply is refused (the parser takes nothing more until Reset), an overlong multi-line reply
// is closed early.
class FtpReplyParser {
public:
    static constexpr int kMaxLineBytes = 8 * 1024;
    static constexpr int kMaxReplyLines = 2000;

    std::vector<FtpReply> Feed(const QByteArray& bytes);
    // True while a multi-line reply has been opened and not yet closed.
    bool InsideReply() const { return openCode_ != 0; }
    // True once a line grew beyond kMaxLineBytes: the server is broken or hostile.
    bool Overlong() const { return overlong_; }
    void Reset();

private:
    void TakeLine(QByteArray line, std::vector<FtpReply>& out);

    QByteArray line_;
    bool overlong_ = false;
    int openCode_ = 0;  // code of the open multi-line reply
    QString text_;
    int lines_ = 0;
};

// The size of a file from the text of the server's reply to "STAT name": the fifth
// blank-separated word of the line after the first line feed (the size column of a Unix
// listing), every non-digit in it read as 0. -1 when there is no such line or word, or the
// number does not fit.
qint64 StatReplySize(const QString& replyText);
