#pragma once

#include "base/text_table.h"

#include <QString>

#include <optional>

// The keyed texts of the transfer window and its session, in both languages.
const TextTable& TransferTexts();

// The message shown for an error reply of the FTP client, in the language given and naming
// the data server ("host:port"): the code's fixed text, else "FTP Problem: " with the reply's
// text and code. Nothing for 213 and 226, which are no failures but a size and a completed
// transfer.
std::optional<QString> ErrorReplyMessage(int code, const QString& replyText, Language language,
                                         const QString& server);

// A message about the data server followed by its name: "... (data server host:port)".
QString ServerMessage(const QString& message, const QString& server, Language language);
