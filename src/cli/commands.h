#pragma once

#include <QByteArrayList>
#include <QDateTime>
#include <QString>

// The companion's commands. Each takes the arguments after its name as the system gave them
// and returns the process exit status.
int RunDumpCommand(const QByteArrayList& args);
int RunConfigCommand(const QByteArrayList& args);
int RunRenderCommand(const QByteArrayList& args);
// `render voyage`: the voyage forecast page of a ferry or of a route through points.
int RenderVoyage(const QByteArrayList& args);
int RunDemoCommand(const QByteArrayList& args);
int RunRouteCommand(const QByteArrayList& args);
int RunVoyageCommand(const QByteArrayList& args);
int RunFetchCommand(const QByteArrayList& args);
int RunImportGribCommand(const QByteArrayList& args);
int RunTextCommand(const QByteArrayList& args);
int RunSunCommand(const QByteArrayList& args);
int RunGpsCommand(const QByteArrayList& args);

// `demo --grib OUT`: the demo forecast at the time as a GRIB 2 file. The sea mask comes from
// the program directory when it has one.
int WriteDemoGribFile(const QString& out, const QString& programDir, const QDateTime& time);
