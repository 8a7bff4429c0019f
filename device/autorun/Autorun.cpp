// The stub that replaces the device's autorun handlers while the kiosk
// holds them: a memory card inserted then starts nothing.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int) { return 0; }
