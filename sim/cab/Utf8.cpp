#include "Utf8.h"

#include <windows.h>

namespace cab {

namespace {

std::wstring ToWide(UINT codePage, const std::string &text)
{
    if (text.empty())
        return std::wstring();
    int n = MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), &out[0], n);
    return out;
}

}  // namespace

std::wstring Widen(const std::string &utf8) { return ToWide(CP_UTF8, utf8); }

std::string Narrow(const std::wstring &text)
{
    if (text.empty())
        return std::string();
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], n,
                        nullptr, nullptr);
    return out;
}

std::string AnsiToUtf8(const std::string &ansi) { return Narrow(ToWide(CP_ACP, ansi)); }

}  // namespace cab
