/*
 * Turns a scheme number and the accounts into the two login lines, and an engine's error text into
 * a warning for the user. Nothing here talks to a server: the caller sends the lines and passes
 * back the text of a failure. The warning is chosen by the reply code found in that text.
 */
#include "transfer/proxy_login.h"

#include "transfer/ftp_texts.h"

#include <QStringList>

bool ProxySchemeNeedsAccount(int scheme)
{
    return scheme >= 2 && scheme <= kProxySchemeCount;
}

bool ProxySchemeLogsInToProxy(int scheme)
{
    return scheme == 6;
}

std::optional<ProxyLoginLines> ProxyLogin(int scheme, const ProxyAccount& account)
{
    const QString remoteUser = QStringLiteral("nv") + account.ftpName;
    const QString at = QStringLiteral("@");
    const QString user = QStringLiteral("USER ");
    const QString pass = QStringLiteral("PASS ");
    switch (scheme) {
        case 1:
        // Both schemes send the same lines; under 6 the proxy login has to come before them. With
        // ftpName "abc" and server "host:21" the first line is "USER nvabc@host:21".
        case 6:
            return ProxyLoginLines{user + remoteUser + at + account.server,
                                   pass + account.ftpPassword};
        case 2:
            return ProxyLoginLines{user + account.proxyUser + at + account.server,
                                   pass + account.ftpPassword};
        case 3:
            return ProxyLoginLines{
                user + remoteUser + at + account.server + u' ' + account.proxyUser,
                pass + account.ftpPassword};
        case 4:
            // The passwords stand in the same order as the users: proxy first here, data server
            // first in scheme 5.
            return ProxyLoginLines{user + account.proxyUser + at + remoteUser + at + account.server,
                                   pass + account.proxyPassword + at + account.ftpPassword};
        case 5:
            return ProxyLoginLines{user + remoteUser + at + account.proxyUser + at + account.server,
                                   pass + account.ftpPassword + at + account.proxyPassword};
        default:
            return std::nullopt;
    }
}

int ProxyReplyCode(const QString& engineText)
{
    int code = 0;
    for (const QString& word : engineText.split(u' ', Qt::SkipEmptyParts)) {
        if (!word.startsWith(u'4') && !word.startsWith(u'5'))
            continue;
        bool number = false;
        const int value = word.toInt(&number);
        if (!number)
            continue;
        code = value;
        // A small number does not end the search: in "try 4 failed 530 denied" the 4 is read, then
        // 530 replaces it and stops the loop.
        if (code > 300)
            break;
    }
    return code;
}

QString ProxyErrorMessage(const QString& engineText, Language language)
{
    const auto text = [language](const char* key) {
        return TransferTexts().Text(QString::fromLatin1(key), language);
    };
    switch (ProxyReplyCode(engineText)) {
        case 421:
            return text("ProxyServiceNotAvailable");
        case 425:
            return text("STR35");
        case 426:
            return text("ProxyTransferAborted");
        case 450:
        case 505:
        case 550:
            return text("STR16");
        case 522:
            return text("STR12");
        case 530:
            return text("STR36");
        // Codes without a text of their own, and texts without a code, show the engine's words
        // after a lead-in, so the reason is not lost.
        default:
            return engineText.trimmed().isEmpty() ? text("UnknownProxyError")
                                                  : text("ProxyProblem") + engineText.trimmed();
    }
}
