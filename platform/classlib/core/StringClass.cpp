#include <classlib/StringClass.h>

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

namespace {

const char kWhiteSpace[] = " \t\r\n\v\f";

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
    const size_t first = m_text.find_first_not_of(kWhiteSpace);
    if (first == std::string::npos) {
        m_text.clear();
        return *this;
    }
    m_text.erase(m_text.find_last_not_of(kWhiteSpace) + 1);
    m_text.erase(0, first);
    return *this;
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
