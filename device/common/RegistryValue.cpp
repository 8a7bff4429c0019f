#include "Helper.h"

LONG SetRegistryDword(HKEY root, const WCHAR *subkey, const WCHAR *valueName, DWORD value)
{
    HKEY key;
    LONG result = RegOpenKeyExW(root, subkey, 0, KEY_SET_VALUE, &key);
    if (result != ERROR_SUCCESS)
        return result;
    result = RegSetValueExW(key, valueName, 0, REG_DWORD, reinterpret_cast<const BYTE *>(&value),
                            sizeof value);
    RegCloseKey(key);
    return result;
}

LONG GetRegistryValue(HKEY root, const WCHAR *subkey, const WCHAR *valueName, BYTE out[4])
{
    HKEY key;
    LONG result = RegOpenKeyExW(root, subkey, 0, KEY_QUERY_VALUE, &key);
    if (result != ERROR_SUCCESS)
        return result;
    DWORD size = 4;
    result = RegQueryValueExW(key, valueName, nullptr, nullptr, out, &size);
    RegCloseKey(key);
    return result;
}
