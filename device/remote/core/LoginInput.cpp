#include "LoginInput.h"

bool LoginCodeFromInput(const uint8_t* input, uint32_t size,
                        wchar16 (&code)[kMaxAdminCodeLength + 1])
{
    code[0] = 0;
    uint32_t units = size / 2;
    uint32_t length = 0;
    for (; length < units; ++length) {
        wchar16 unit = static_cast<wchar16>(input[2 * length] | input[2 * length + 1] << 8);
        if (unit == 0)
            break;
        if (length == kMaxAdminCodeLength) {
            code[0] = 0;
            return false;
        }
        code[length] = unit;
    }
    code[length] = 0;
    return true;
}
