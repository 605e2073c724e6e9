#include "cli/commands.h"

int RunDumpCommand(const QStringList&)
{
    return 2;
}
