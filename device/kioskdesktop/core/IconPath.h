// Texts of the icon list: the file-name part of a path, and the
// "#library,index" form of an application's icon path. Templates over the
// character type: 16-bit WCHAR on the device, char16_t in host tests.
#ifndef ICON_PATH_H
#define ICON_PATH_H

#include <cstddef>

// The text after the last backslash; the whole text when there is none.
template <typename Ch>
const Ch *FileNamePart(const Ch *path)
{
    const Ch *name = path;
    for (const Ch *p = path; *p; ++p) {
        if (*p == Ch('\\'))
            name = p + 1;
    }
    return name;
}

// Decimal value as atoi reads it (blanks, sign, digits up to the first
// other character), held within the range of an int instead of overflowing.
template <typename Ch>
int ParseIconIndex(const Ch *text)
{
    while (*text == Ch(' ') || *text == Ch('\t'))
        ++text;
    bool negative = *text == Ch('-');
    if (*text == Ch('-') || *text == Ch('+'))
        ++text;
    long long value = 0;
    for (; *text >= Ch('0') && *text <= Ch('9'); ++text) {
        value = value * 10 + (*text - Ch('0'));
        if (value > 2147483648LL)
            value = 2147483648LL;
    }
    if (negative)
        return value >= 2147483648LL ? -2147483647 - 1 : int(-value);
    return value > 2147483647LL ? 2147483647 : int(value);
}

template <typename Ch>
bool IsLibraryIconPath(const Ch *iconPath)
{
    return iconPath[0] == Ch('#');
}

// Splits "#file,index" into the file (cut to fileSize - 1 characters) and
// the index. Without a comma the whole rest is the file and the index is 0.
template <typename Ch>
void SplitLibraryIconPath(const Ch *iconPath, Ch *file, size_t fileSize, int *index)
{
    const Ch *p = iconPath + 1;
    size_t n = 0;
    for (; *p && *p != Ch(','); ++p) {
        if (n + 1 < fileSize)
            file[n++] = *p;
    }
    if (fileSize > 0)
        file[n] = 0;
    *index = *p == Ch(',') ? ParseIconIndex(p + 1) : 0;
}

#endif
