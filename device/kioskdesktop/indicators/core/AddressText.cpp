#include "AddressText.h"

#include "BoundedText.h"

void AppendAddressLine(wchar16* text, size_t cap, const char* dotted)
{
    if (cap == 0)
        return;
    if (text[0] != 0)
        AppendAnsi(text, cap, "\n");
    AppendAnsi(text, cap, dotted);
}
