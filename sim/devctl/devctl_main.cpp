// devctl: does to the simulated device what the world does to a real one
// (it wakes up, its clock is set, a PC connects, its battery and signal
// change, it runs another OS version) and reports what the device was asked
// to do. Exit codes: 0 done, 1 the device's state could not be changed,
// 2 bad input (nothing changed).
#include "DevCommand.h"
#include "DevRun.h"

#include <fcntl.h>
#include <io.h>
#include <stdio.h>

int main(int argc, char** argv)
{
    // Read on Linux: lines end in "\n" alone.
    _setmode(_fileno(stdout), _O_BINARY);
    DevCommand command;
    char error[128];
    if (!ParseDevCommand(argc - 1, argv + 1, &command, error, sizeof error)) {
        fprintf(stderr, "devctl: %s\n%s", error, kDevUsage);
        return 2;
    }
    if (!RunDevCommand(command)) {
        fprintf(stderr, "devctl: the device's state could not be changed\n");
        return 1;
    }
    return 0;
}
