// Started on the device over the link: ends every process of the named
// program, then writes the file the PC waits for.
//
//   EndOnDevice PROGRAM.exe DONEFILE
#include "ClientSession.h"

#include <stdio.h>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3)
        return 2;
    EndPrograms(argv[1]);
    FILE* done = _wfopen(argv[2], L"w");
    if (done)
        fclose(done);
    return 0;
}
