#pragma once

#include <QString>

#include <optional>

// The data server as the setting "Host" of section "Server" names it: "host" or "host:port",
// an IPv6 address in brackets ("[::1]:2121").
struct ServerAddress {
    QString host;
    quint16 port = 21;
    bool operator==(const ServerAddress&) const = default;
};

// Nothing when the text is no such address (empty, blanks or control characters, a port
// outside 1..65535).
std::optional<ServerAddress> ParseServerAddress(const QString& text);

// The address of a host and a port entered apart, as the settings dialog takes them: the host
// name or IP address, an IPv6 address with or without its brackets; none when that is no
// address (blanks inside, a port written into the host, a port outside 1..65535).
std::optional<ServerAddress> ServerAddressFrom(const QString& host, int port);

// The address as the setting holds it: "host" for port 21, else "host:port"; a host with a
// colon (IPv6) in brackets.
QString ServerAddressText(const ServerAddress& address);
