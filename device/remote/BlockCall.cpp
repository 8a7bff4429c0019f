#include "Farctl.h"

HRESULT EndBlockCall(BYTE *input)
{
    if (input)
        LocalFree(input);
    return S_OK;
}

void SetOutputBlock(BYTE *block, DWORD size, DWORD *outputSize, BYTE **output)
{
    if (!block) {
        *outputSize = 0;
        return;
    }
    *output = block;
    *outputSize = size;
}
