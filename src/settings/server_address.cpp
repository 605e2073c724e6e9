/*
 * Converts the data server's address between its text form and a host with a port.
 * ParseServerAddress checks and splits the text, ServerAddressText puts it together, and
 * ServerAddressFrom sends separately entered parts through both, so that they meet the same checks
 * as a whole address. Host names are not looked up.
 */
#include "settings/server_address.h"

#include <QHostAddress>

std::optional<ServerAddress> ParseServerAddress(const QString& text)
{
    if (text.isEmpty() || text.size() > 255)
        return std::nullopt;
    for (const QChar c : text)
        if (c.isSpace() || c.unicode() < 0x20 || c == u'/' || c == u'@')
            return std::nullopt;
    ServerAddress address;
    QString portText;
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        // Below 2 means no closing bracket (-1) or nothing between the brackets (1). For
        // "[::1]:2121" close is 4, the host "::1" and the rest ":2121".
        if (close < 2)
            return std::nullopt;
        address.host = text.mid(1, close - 1);
        const QString rest = text.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(u':'))
                return std::nullopt;
            portText = rest.mid(1);
            if (portText.isEmpty())
                return std::nullopt;
        }
    } else {
        const qsizetype colon = text.indexOf(u':');
        // Without a colon both searches give -1, so a plain host passes.
        if (colon != text.lastIndexOf(u':'))
            return std::nullopt;  // a bare IPv6 address is ambiguous
        address.host = colon < 0 ? text : text.left(colon);
        if (colon >= 0) {
            portText = text.mid(colon + 1);
            if (portText.isEmpty())
                return std::nullopt;
        }
    }
    if (address.host.isEmpty())
        return std::nullopt;
    if (!portText.isEmpty()) {
        // toUInt alone would also take a sign, as in "+21"; a number too large for it clears ok
        // below.
        for (const QChar c : portText)
            if (c < u'0' || c > u'9')
                return std::nullopt;
        bool ok = false;
        const uint port = portText.toUInt(&ok);
        if (!ok || port < 1 || port > 65535)
            return std::nullopt;
        address.port = quint16(port);
    }
    return address;
}

QString ServerAddressText(const ServerAddress& address)
{
    const QString host = address.host.contains(u':') ? u'[' + address.host + u']' : address.host;
    return address.port == 21 ? host : host + u':' + QString::number(address.port);
}

std::optional<ServerAddress> ServerAddressFrom(const QString& host, int port)
{
    QString name = host.trimmed();
    // Brackets come off here because ServerAddressText puts them back around a host with a colon.
    if (name.size() > 2 && name.startsWith(u'[') && name.endsWith(u']'))
        name = name.mid(1, name.size() - 2);
    // Only an IPv6 address has colons; "host:port" typed into the host field is none.
    if (name.contains(u':') && QHostAddress(name).protocol() != QAbstractSocket::IPv6Protocol)
        return std::nullopt;
    if (port < 1 || port > 65535)
        return std::nullopt;
    return ParseServerAddress(ServerAddressText({name, quint16(port)}));
}
