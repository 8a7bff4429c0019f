#include <classlib/FileArchive.h>

#include <string.h>

CArchive::CArchive(CFile* file, Mode mode, size_t bufferSize)
    : m_file(file), m_mode(mode), m_buffer(bufferSize < 4 ? 4 : bufferSize)
{
}

CArchive& CArchive::operator<<(int32_t value)
{
    if (m_failed || m_mode != store)
        return *this;
    if (m_buffer.size() - m_used < 4 && !Flush())
        return *this;
    const uint32_t bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        m_buffer[m_used++] = static_cast<unsigned char>(bits >> shift);
    return *this;
}

CArchive& CArchive::operator>>(int32_t& value)
{
    unsigned char bytes[4];
    if (m_failed || m_mode != load || !Take(bytes, sizeof bytes))
        return *this;
    uint32_t bits = 0;
    for (int i = 3; i >= 0; --i)
        bits = bits << 8 | bytes[i];
    value = static_cast<int32_t>(bits);
    return *this;
}

bool CArchive::Close()
{
    if (m_mode == store && !m_failed)
        Flush();
    return !m_failed;
}

bool CArchive::Flush()
{
    if (m_used && !m_file->Write(m_buffer.data(), m_used))
        m_failed = true;
    m_used = 0;
    return !m_failed;
}

bool CArchive::Take(unsigned char* bytes, size_t count)
{
    if (m_filled - m_used < count) {
        // Keep the unread rest and fill the buffer behind it.
        memmove(m_buffer.data(), m_buffer.data() + m_used, m_filled - m_used);
        m_filled -= m_used;
        m_used = 0;
        m_filled += m_file->Read(m_buffer.data() + m_filled, m_buffer.size() - m_filled);
        if (m_filled < count) {
            m_failed = true;
            return false;
        }
    }
    memcpy(bytes, m_buffer.data() + m_used, count);
    m_used += count;
    return true;
}
