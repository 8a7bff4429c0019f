#include "RemoteWindowReport.h"

#include "ForegroundWindowInfo.h"
#include "text16.h"

#include <string.h>

namespace {

// A field whose terminator may be missing: never read past its end.
template <size_t N>
void FieldToAnsi(char (&out)[256], const wchar16 (&field)[N])
{
    wchar16 text[N + 1];
    memcpy(text, field, sizeof field);
    text[N] = 0;
    Text16ToAnsi(out, text);
}

} // namespace

bool ReadWindowReport(const uint8_t* block, size_t size, RemoteWindowTexts& texts)
{
    texts = RemoteWindowTexts();
    if (!block || size < sizeof(ForegroundWindowInfo))
        return false;
    ForegroundWindowInfo info;
    memcpy(&info, block, sizeof info);
    FieldToAnsi(texts.Title, info.Title);
    FieldToAnsi(texts.ClassName, info.ClassName);
    FieldToAnsi(texts.ExePath, info.ExePath);
    return true;
}
