#include "SystemErrorText.h"

CString SystemErrorText(DWORD error)
{
    char text[512] = {};
    CString words;
    if (FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
                       0, text, sizeof text, nullptr))
        words = text;
    words.TrimRight();
    if (words.IsEmpty())
        words.Format("Error %lu.", static_cast<unsigned long>(error));
    return words;
}
