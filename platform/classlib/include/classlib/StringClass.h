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
    // Removes white space (blanks, tabs, line ends) at both ends, or at one.
    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Positions count from 0; -1 when the text is not found or start lies
    // outside the string.
    int Find(char c, int start = 0) const;
    int Find(const char* text, int start = 0) const;
    int ReverseFind(char c) const;
    // Parts of the string, cut to what it holds: a count beyond the end
    // takes the rest, a negative first or count is taken as 0.
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    // Replaces every occurrence, left to right; the number replaced (0 for
    // an empty old text).
    int Replace(char old, char replacement);
    int Replace(const char* old, const char* replacement);
    // <0, 0 or >0 as the string sorts before, with or after text, letters
    // compared without regard to case.
    int CompareNoCase(const char* text) const;
    // The next token from start: delimiters skipped, then the run up to the
    // next delimiter; start moves behind it. At the end: an empty string
    // and start -1. Without delimiters the rest is one token.
    CString Tokenize(const char* delimiters, int& start) const;

private:
    explicit CString(std::string text) : m_text(std::move(text)) {}

    std::string m_text;
};

CString operator+(const CString& left, const char* right);
bool operator==(const CString& left, const char* right);
inline bool operator!=(const CString& left, const char* right) { return !(left == right); }
