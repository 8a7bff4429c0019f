#include <classlib/StringClass.h>

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

namespace {

const char kWhiteSpace[] = " \t\r\n\v\f";

int Found(size_t position)
{
    return position == std::string::npos ? -1 : static_cast<int>(position);
}

int LowerAscii(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

} // namespace

CString::CString(const char* text) : m_text(text ? text : "") {}

CString& CString::operator=(const char* text)
{
    m_text = text ? text : "";
    return *this;
}

CString& CString::operator+=(const char* text)
{
    if (text)
        m_text += text;
    return *this;
}

CString& CString::Trim()
{
    return TrimRight().TrimLeft();
}

CString& CString::TrimLeft()
{
    const size_t first = m_text.find_first_not_of(kWhiteSpace);
    m_text.erase(0, first == std::string::npos ? m_text.size() : first);
    return *this;
}

CString& CString::TrimRight()
{
    const size_t last = m_text.find_last_not_of(kWhiteSpace);
    m_text.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

int CString::Find(char c, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    return Found(m_text.find(c, static_cast<size_t>(start)));
}

int CString::Find(const char* text, int start) const
{
    if (start < 0 || start > GetLength())
        return -1;
    return Found(m_text.find(text ? text : "", static_cast<size_t>(start)));
}

int CString::ReverseFind(char c) const
{
    return Found(m_text.rfind(c));
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    first = first < 0 ? 0 : first;
    count = count < 0 ? 0 : count;
    if (first >= GetLength())
        return CString();
    return CString(m_text.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int count) const
{
    return Mid(0, count);
}

CString CString::Right(int count) const
{
    count = count < 0 ? 0 : count > GetLength() ? GetLength() : count;
    return Mid(GetLength() - count);
}

int CString::Replace(char old, char replacement)
{
    int replaced = 0;
    for (char& c : m_text) {
        if (c == old) {
            c = replacement;
            ++replaced;
        }
    }
    return replaced;
}

int CString::Replace(const char* old, const char* replacement)
{
    const size_t oldLength = old ? strlen(old) : 0;
    if (!oldLength)
        return 0;
    const std::string with = replacement ? replacement : "";
    int replaced = 0;
    for (size_t at = m_text.find(old); at != std::string::npos;
         at = m_text.find(old, at + with.size())) {
        m_text.replace(at, oldLength, with);
        ++replaced;
    }
    return replaced;
}

int CString::CompareNoCase(const char* text) const
{
    const unsigned char* left = reinterpret_cast<const unsigned char*>(m_text.c_str());
    const unsigned char* right = reinterpret_cast<const unsigned char*>(text ? text : "");
    for (;; ++left, ++right) {
        const int difference = LowerAscii(*left) - LowerAscii(*right);
        if (difference || !*left)
            return difference;
    }
}

CString CString::Tokenize(const char* delimiters, int& start) const
{
    if (start < 0 || start >= GetLength()) {
        start = -1;
        return CString();
    }
    const char* set = delimiters ? delimiters : "";
    const size_t first = m_text.find_first_not_of(set, static_cast<size_t>(start));
    if (first == std::string::npos) {
        start = -1;
        return CString();
    }
    size_t end = *set ? m_text.find_first_of(set, first) : std::string::npos;
    if (end == std::string::npos)
        end = m_text.size();
    start = static_cast<int>(end) + 1;
    return CString(m_text.substr(first, end - first));
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    const int length = vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length < 0) {
        m_text.clear();
    } else {
        m_text.assign(static_cast<size_t>(length) + 1, '\0');
        vsnprintf(&m_text[0], m_text.size(), format, args);
        m_text.resize(static_cast<size_t>(length));
    }
    va_end(args);
}

CString operator+(const CString& left, const char* right)
{
    CString joined = left;
    joined += right;
    return joined;
}

bool operator==(const CString& left, const char* right)
{
    return strcmp(left, right ? right : "") == 0;
}
