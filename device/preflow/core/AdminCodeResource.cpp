#include "AdminCodeResource.h"

#include <string.h>

int ReadAdminCode(const void *resource, size_t size, wchar16 *code, size_t capacity)
{
    if (capacity == 0)
        return -1;
    code[0] = 0;
    const unsigned char *bytes = static_cast<const unsigned char *>(resource);
    size_t units = size / 2;
    size_t length = 0;
    for (; length < units; length++) {
        unsigned char low = bytes[2 * length], high = bytes[2 * length + 1];
        wchar16 unit = static_cast<wchar16>(low | (high << 8));
        if (unit == 0)
            break;
        if (length + 1 >= capacity) {
            code[0] = 0;
            return -1;
        }
        code[length] = unit;
    }
    code[length] = 0;
    return static_cast<int>(length);
}
