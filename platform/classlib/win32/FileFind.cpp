#include <classlib/FileFind.h>

#include <string.h>

BOOL CFileFind::FindFile(const char* pattern)
{
    Close();
    if (!pattern)
        pattern = "*.*";
    char full[MAX_PATH] = {};
    const DWORD length = GetFullPathNameA(pattern, sizeof full, full, nullptr);
    if (!length || length >= sizeof full)
        return FALSE;
    const CString path(full);
    m_folder = path.Left(path.ReverseFind('\\') + 1);
    m_find = FindFirstFileA(full, &m_next);
    m_hasNext = m_find != INVALID_HANDLE_VALUE;
    return m_hasNext;
}

BOOL CFileFind::FindNextFile()
{
    if (!m_hasNext)
        return FALSE;
    m_current = m_next;
    m_hasNext = ::FindNextFileA(m_find, &m_next) != FALSE;
    return m_hasNext;
}

void CFileFind::Close()
{
    if (m_find != INVALID_HANDLE_VALUE)
        FindClose(m_find);
    m_find = INVALID_HANDLE_VALUE;
    m_hasNext = false;
    m_current = {};
}

CString CFileFind::GetFilePath() const
{
    return m_folder + m_current.cFileName;
}

uint64_t CFileFind::GetLength() const
{
    return static_cast<uint64_t>(m_current.nFileSizeHigh) << 32 | m_current.nFileSizeLow;
}

BOOL CFileFind::IsDots() const
{
    return IsDirectory()
           && (strcmp(m_current.cFileName, ".") == 0 || strcmp(m_current.cFileName, "..") == 0);
}
