#include <classlib/FileArchive.h>

#include <string.h>

namespace {

// 64-bit positions on both builds.
int64_t Tell(FILE* file)
{
#ifdef _WIN32
    return _ftelli64(file);
#else
    return ftello(file);
#endif
}

bool SeekTo(FILE* file, int64_t offset, int origin)
{
#ifdef _WIN32
    return _fseeki64(file, offset, origin) == 0;
#else
    return fseeko(file, static_cast<off_t>(offset), origin) == 0;
#endif
}

const char* ModeText(unsigned flags)
{
    if (flags & CFile::modeCreate)
        return "wb";
    return (flags & CFile::modeWrite) ? "r+b" : "rb";
}

} // namespace

bool CFile::Open(const char* path, unsigned flags)
{
    Close();
    m_file = fopen(path, ModeText(flags));
    m_text = (flags & typeText) != 0;
    return m_file != nullptr;
}

size_t CFile::Read(void* buffer, size_t count)
{
    if (!m_file)
        return 0;
    if (m_text)
        return ReadText(static_cast<char*>(buffer), count);
    return fread(buffer, 1, count, m_file);
}

bool CFile::Write(const void* data, size_t count)
{
    if (!m_file)
        return false;
    if (m_text)
        return WriteText(static_cast<const char*>(data), count);
    return fwrite(data, 1, count, m_file) == count;
}

size_t CFile::ReadText(char* buffer, size_t count)
{
    size_t read = 0;
    while (read < count) {
        int c = getc(m_file);
        if (c == EOF)
            break;
        if (c == '\r') {
            const int next = getc(m_file);
            if (next == '\n')
                c = '\n';
            else if (next != EOF)
                ungetc(next, m_file);
        }
        buffer[read++] = static_cast<char>(c);
    }
    return read;
}

bool CFile::WriteText(const char* data, size_t count)
{
    const char* end = data + count;
    while (data < end) {
        const char* feed = static_cast<const char*>(memchr(data, '\n', static_cast<size_t>(end - data)));
        const size_t run = static_cast<size_t>((feed ? feed : end) - data);
        if (fwrite(data, 1, run, m_file) != run)
            return false;
        if (!feed)
            break;
        if (fwrite("\r\n", 1, 2, m_file) != 2)
            return false;
        data = feed + 1;
    }
    return true;
}

int64_t CFile::GetLength()
{
    const int64_t position = GetPosition();
    if (position < 0)
        return -1;
    const int64_t length = Seek(0, end);
    SeekTo(m_file, position, SEEK_SET);
    return length;
}

int64_t CFile::Seek(int64_t offset, SeekPosition from)
{
    const int origin = from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END;
    if (!m_file || !SeekTo(m_file, offset, origin))
        return -1;
    return Tell(m_file);
}

int64_t CFile::GetPosition() const
{
    return m_file ? Tell(m_file) : -1;
}

bool CFile::Close()
{
    if (!m_file)
        return true;
    const bool closed = fclose(m_file) == 0;
    m_file = nullptr;
    return closed;
}
