#include <classlib/FileArchive.h>

bool CFile::Open(const char* path, unsigned flags)
{
    Close();
    m_file = fopen(path, (flags & modeCreate) ? "wb" : "rb");
    return m_file != nullptr;
}

size_t CFile::Read(void* buffer, size_t count)
{
    return m_file ? fread(buffer, 1, count, m_file) : 0;
}

bool CFile::Write(const void* data, size_t count)
{
    return m_file && fwrite(data, 1, count, m_file) == count;
}

bool CFile::Close()
{
    if (!m_file)
        return true;
    const bool closed = fclose(m_file) == 0;
    m_file = nullptr;
    return closed;
}
