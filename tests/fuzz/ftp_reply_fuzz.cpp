#include "transfer/ftp_reply.h"

#include <cstddef>
#include <cstdint>

// Reads arbitrary bytes as a server's control stream, cut into two packets at a place the
// first byte chooses. Besides not crashing, the cut must not change the replies, every code
// must be 0 or one of 100..599, and the size read from any reply must be -1 or more.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1),
                                                     static_cast<qsizetype>(size - 1));
    FtpReplyParser whole;
    const std::vector<FtpReply> expected = whole.Feed(bytes);

    const qsizetype cut = bytes.isEmpty() ? 0 : data[0] % (bytes.size() + 1);
    FtpReplyParser split;
    std::vector<FtpReply> got = split.Feed(bytes.left(cut));
    const std::vector<FtpReply> rest = split.Feed(bytes.mid(cut));
    got.insert(got.end(), rest.begin(), rest.end());
    if (got != expected || split.InsideReply() != whole.InsideReply())
        __builtin_trap();
    for (const FtpReply& reply : got) {
        if (reply.code != 0 && (reply.code < 100 || reply.code > 599))
            __builtin_trap();
        if (StatReplySize(reply.text) < -1)
            __builtin_trap();
    }
    return 0;
}
