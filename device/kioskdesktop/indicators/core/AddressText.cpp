#include "AddressText.h"

#include "BoundedText.h"

void AppendAddressLine(char16_t* text, size_t cap, const char* dotted)
{
    if (cap == 0)
        return;
    if (text[0] != 0)
        AppendAscii(text, cap, "\n");
    AppendAscii(text, cap, dotted);
}
