// The class library's string: narrow text in the ANSI code page, the form
// in which the studio holds every text.
#pragma once

#include <string>

class CString {
public:
    CString() = default;
    CString(const char* text);
    CString& operator=(const char* text);

    operator const char*() const { return m_text.c_str(); }
    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }

    CString& operator+=(const char* text);
    // Removes white space (blanks, tabs, line ends) at both ends.
    CString& Trim();
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    std::string m_text;
};

CString operator+(const CString& left, const char* right);
bool operator==(const CString& left, const char* right);
inline bool operator!=(const CString& left, const char* right) { return !(left == right); }
