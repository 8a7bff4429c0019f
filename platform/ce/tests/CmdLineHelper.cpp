// A helper program of WinMain's form: writes the command line that WinMain
// receives, as one text, to the file MV_HELPER_OUT. Device programs read
// their command line this way ("-afterinstall" compared as a whole).
#include "HelperIo.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int)
{
    return WriteOut(commandLine) ? 0 : 1;
}
