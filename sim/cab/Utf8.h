// UTF-8 and UTF-16 conversions of the CAB tools: descriptions and member
// names are UTF-8, the file system calls take UTF-16.
#ifndef CAB_UTF8_H
#define CAB_UTF8_H

#include <string>

namespace cab {

std::wstring Widen(const std::string &utf8);
std::string Narrow(const std::wstring &text);
// Bytes of the ANSI code page, as an INF written in text mode holds them.
std::string AnsiToUtf8(const std::string &ansi);

}  // namespace cab

#endif
