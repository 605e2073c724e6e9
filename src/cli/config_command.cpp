#include "cli/commands.h"

#include <cstdio>

int RunConfigCommand(const QStringList&)
{
    std::fputs("config: not available yet\n", stderr);
    return 2;
}
