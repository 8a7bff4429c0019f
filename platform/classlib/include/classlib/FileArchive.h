// Files and archives: a file opened for reading or created for writing, and
// an archive that stores 32-bit integers into it little-endian, through a
// buffer, in the order in which they are written and read.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include <vector>

class CFile {
public:
    enum OpenFlags : unsigned {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeCreate = 0x1000,
        // Line ends as the PC's text files hold them: a line feed written
        // reaches the file as carriage return and line feed, and a carriage
        // return before a line feed is dropped on reading.
        typeText = 0x4000,
    };
    enum SeekPosition { begin, current, end };

    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    ~CFile() { Close(); }

    // modeRead opens an existing file; modeWrite alone opens an existing
    // file for writing from its start; modeCreate | modeWrite creates one,
    // emptying a file that exists. False when the file does not open.
    bool Open(const char* path, unsigned flags);
    // The number of bytes read: fewer than asked at the end of the file.
    size_t Read(void* buffer, size_t count);
    bool Write(const void* data, size_t count);
    // The file's size in bytes as it lies on the disk; -1 when it is not
    // open or cannot be measured. The position is kept.
    int64_t GetLength();
    // The new position from the file's start, -1 when the move failed.
    int64_t Seek(int64_t offset, SeekPosition from);
    void SeekToBegin() { Seek(0, begin); }
    int64_t SeekToEnd() { return Seek(0, end); }
    int64_t GetPosition() const;
    // False when data written could not be flushed.
    bool Close();

private:
    size_t ReadText(char* buffer, size_t count);
    bool WriteText(const char* data, size_t count);

    FILE* m_file = nullptr;
    bool m_text = false;
};

// A failed read or write (a short file, a full disk) ends the archive's work
// instead of raising: every later operation does nothing, and a value that
// could not be read keeps what it held.
class CArchive {
public:
    enum Mode { load, store };

    CArchive(CFile* file, Mode mode, size_t bufferSize = 4096);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    ~CArchive() { Close(); }

    bool IsStoring() const { return m_mode == store; }
    bool Failed() const { return m_failed; }

    CArchive& operator<<(int32_t value);
    CArchive& operator>>(int32_t& value);

    // Writes what is still buffered; false when the archive failed.
    bool Close();

private:
    bool Flush();
    bool Take(unsigned char* bytes, size_t count);

    CFile* m_file;
    Mode m_mode;
    std::vector<unsigned char> m_buffer;
    size_t m_used = 0;   // bytes buffered (store) or consumed (load)
    size_t m_filled = 0; // bytes in the buffer (load)
    bool m_failed = false;
};
