// The entry of a program built on the class library: its application
// object exists already; its start-up is the program.
#include <classlib/Application.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    CWinApp* app = AfxGetApp();
    if (app)
        app->InitInstance();
    return 0;
}
