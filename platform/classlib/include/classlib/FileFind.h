// Finding files: the files and folders that match a name with wild cards,
// one after the other.
#pragma once

#include <classlib/StringClass.h>

#include <windows.h>

#include <stdint.h>

// FindFile finds the first match; each FindNextFile makes the next match
// the current one and answers whether another follows it:
//     CFileFind finder;
//     for (BOOL more = finder.FindFile(pattern); more;) {
//         more = finder.FindNextFile();
//         ... finder.GetFilePath() ...
//     }
class CFileFind {
public:
    CFileFind() = default;
    CFileFind(const CFileFind&) = delete;
    CFileFind& operator=(const CFileFind&) = delete;
    ~CFileFind() { Close(); }

    // pattern: a path whose last part may hold * and ?; "*.*" in the
    // current folder when none is given. False when nothing matches.
    BOOL FindFile(const char* pattern = nullptr);
    BOOL FindNextFile();
    void Close();

    // Of the current match.
    CString GetFileName() const { return CString(m_current.cFileName); }
    // The folder of the pattern, made absolute, and the name.
    CString GetFilePath() const;
    uint64_t GetLength() const;
    BOOL IsDirectory() const { return (m_current.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }
    // "." and "..", which every folder but a root lists.
    BOOL IsDots() const;

private:
    HANDLE m_find = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAA m_current = {};
    WIN32_FIND_DATAA m_next = {};
    bool m_hasNext = false;
    CString m_folder; // with its trailing backslash
};
