#pragma once

#include <QString>

// The proxy engine's log "ProxyFtp.log" in the program directory is packed into the cabinet
// archive "Proxylog.log" (MSZIP) there when the data-access window closes, and then deleted.
// The log is deleted only once the cabinet is written whole; an earlier cabinet is replaced.
// Returns an empty text when there was nothing to pack or it was packed, else why it failed.
QString PackProxyLog(const QString& programDir);

inline constexpr const char* kProxyLogName = "ProxyFtp.log";
inline constexpr const char* kProxyLogCabinetName = "Proxylog.log";
