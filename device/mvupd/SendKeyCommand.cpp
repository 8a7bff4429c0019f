#include "Mvupd.h"

#include "KeyArgument.h"

// A key press (silent: without the click) or release of a virtual key given
// in decimal; the settings are not touched.
void SendKeyCommand(const WCHAR *direction, const WCHAR *keyText)
{
    if (!IsAllDigits(keyText))
        return;
    BYTE key = LowByteOfDecimal(keyText);
    if (_wcsicmp(direction, L"down") == 0)
        keybd_event(key, 0, KEYEVENTF_SILENT, 0);
    else if (_wcsicmp(direction, L"up") == 0)
        keybd_event(key, 0, KEYEVENTF_KEYUP, 0);
}
