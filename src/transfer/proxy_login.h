#pragma once

#include "base/text_table.h"

#include <QString>

#include <optional>

// The accounts a login through an FTP proxy is built from.
struct ProxyAccount {
    QString ftpName;  // the data server's account, without the "nv" the server expects
    QString ftpPassword;
    QString server;  // the data server as the proxy is told it: host or host:port
    QString proxyUser;
    QString proxyPassword;
};

// The USER and PASS lines that carry the login through the proxy, by login scheme 1 to 6.
struct ProxyLoginLines {
    QString user;
    QString pass;
};

inline constexpr int kProxySchemeCount = 6;

// Schemes 2 to 6 name the proxy's own account; 1 passes the proxy untouched.
bool ProxySchemeNeedsAccount(int scheme);
// Scheme 6 logs in to the proxy first and then names the data server.
bool ProxySchemeLogsInToProxy(int scheme);
// Nothing for a scheme outside 1 to 6.
std::optional<ProxyLoginLines> ProxyLogin(int scheme, const ProxyAccount& account);

// The reply code in an engine's error text: the first blank-separated word that begins with 4
// or 5 and is a number above 300; 0 when there is none.
int ProxyReplyCode(const QString& engineText);

// The warning for a failure on the proxy path, from the engine's error text.
QString ProxyErrorMessage(const QString& engineText, Language language);
