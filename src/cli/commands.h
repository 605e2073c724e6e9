#pragma once

#include <QStringList>

// The companion's commands. Each takes the arguments after its name and returns the
// process exit status.
int RunDumpCommand(const QStringList& args);
int RunConfigCommand(const QStringList& args);
int RunRenderCommand(const QStringList& args);
int RunDemoCommand(const QStringList& args);
int RunRouteCommand(const QStringList& args);
int RunFetchCommand(const QStringList& args);
int RunImportGribCommand(const QStringList& args);
// `demo --grib OUT`: the demo forecast as a GRIB 2 file.
int RunDemoGribCommand(const QStringList& args);
