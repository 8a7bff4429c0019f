// The log while another program holds it open so that it cannot be
// replaced (a viewer, a fetch of the log): no line waits for it.
#include "DeviceLog.h"
#include "OpenAsReader.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

// A line that would take the log past its bound cannot cut it back while
// the reader stays: it is added uncut at once, and dropped once the log
// would pass what it may grow to meanwhile. With the reader gone, the next
// line cuts the log back to its newest lines.
TEST(DeviceLogHeld, ALineNeverWaitsForAReader)
{
    const std::string line = "[01:01:2012 09:05:03:450] " + std::string(100, 'n') + "\n";
    const struct { const char* name; size_t before; bool added; } rows[] = {
        {"past its bound", kLogFileLimit - 10, true},
        {"at what it may grow to", kLogFileHeldLimit - 10, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        const std::string path = dir.File("marilog.txt");
        const std::string old = std::string(row.before - 1, 'o') + "\n";
        ASSERT_TRUE(WriteFileBytes(path, old));
        HANDLE reader = OpenAsReader(path);
        ASSERT_NE(INVALID_HANDLE_VALUE, reader);
        DWORD start = GetTickCount();
        AppendLogLine(path.c_str(), line);
        EXPECT_LT(GetTickCount() - start, 1000u) << "ms: it waited for the reader";
        EXPECT_EQ(row.added ? old + line : old, ReadFileBytes(path));
        EXPECT_EQ(std::vector<std::string>{"marilog.txt"}, dir.Names());
        CloseHandle(reader);

        AppendLogLine(path.c_str(), line);
        std::string cut = ReadFileBytes(path);
        EXPECT_LE(cut.size(), kLogFileKept);
        EXPECT_EQ(row.added ? line + line : line, cut);
    }
}
