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
