#include "StateStore.h"

#include <algorithm>
#include <wchar.h>

namespace simstate {

namespace {
const wchar_t kStateKey[] = L"Software\\SimDevice";
const wchar_t kStateMutex[] = L"SimDeviceStateLock";
}  // namespace

StateLock::StateLock() : mutex_(CreateMutexW(nullptr, FALSE, kStateMutex))
{
    // Without the mutex the state is still usable, only unguarded.
    if (mutex_)
        WaitForSingleObject(mutex_, INFINITE);
}

StateLock::~StateLock()
{
    if (mutex_) {
        ReleaseMutex(mutex_);
        CloseHandle(mutex_);
    }
}

StateKey::StateKey(const std::wstring &subkey)
{
    std::wstring path = kStateKey;
    if (!subkey.empty())
        path += L"\\" + subkey;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &key_, nullptr) != ERROR_SUCCESS)
        key_ = nullptr;
}

StateKey::~StateKey()
{
    if (key_)
        RegCloseKey(key_);
}

uint32_t StateKey::ReadDword(const wchar_t *name, uint32_t fallback) const
{
    DWORD value = 0, size = sizeof value, type = 0;
    if (!key_ || RegQueryValueExW(key_, name, nullptr, &type, reinterpret_cast<BYTE *>(&value),
                                  &size) != ERROR_SUCCESS || type != REG_DWORD)
        return fallback;
    return value;
}

bool StateKey::WriteDword(const wchar_t *name, uint32_t value) const
{
    DWORD v = value;
    return key_ && RegSetValueExW(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE *>(&v),
                                  sizeof v) == ERROR_SUCCESS;
}

std::wstring StateKey::ReadString(const wchar_t *name) const
{
    DWORD size = 0, type = 0;
    if (!key_ || RegQueryValueExW(key_, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return std::wstring();
    std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key_, name, nullptr, nullptr, reinterpret_cast<BYTE *>(&value[0]),
                         &size) != ERROR_SUCCESS)
        return std::wstring();
    value.resize(wcsnlen(value.c_str(), value.size()));
    return value;
}

bool StateKey::WriteString(const wchar_t *name, const std::wstring &value) const
{
    DWORD bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    return key_ && RegSetValueExW(key_, name, 0, REG_SZ,
                                  reinterpret_cast<const BYTE *>(value.c_str()),
                                  bytes) == ERROR_SUCCESS;
}

std::vector<uint32_t> StateKey::NumberedSubkeys() const
{
    std::vector<uint32_t> numbers;
    wchar_t name[64];
    for (DWORD i = 0; key_; i++) {
        DWORD length = sizeof name / sizeof name[0];
        if (RegEnumKeyExW(key_, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        wchar_t *end = nullptr;
        unsigned long number = wcstoul(name, &end, 10);
        if (end != name && *end == 0)
            numbers.push_back(static_cast<uint32_t>(number));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

bool StateKey::DeleteSubkey(const std::wstring &name) const
{
    return key_ && RegDeleteKeyW(key_, name.c_str()) == ERROR_SUCCESS;
}

uint32_t StateKey::NextNumber(const wchar_t *name) const
{
    uint32_t number = ReadDword(name, 0) + 1;
    return WriteDword(name, number) ? number : 0;
}

std::wstring Numbered(const std::wstring &parent, uint32_t number)
{
    return parent + L"\\" + std::to_wstring(number);
}

}  // namespace simstate
