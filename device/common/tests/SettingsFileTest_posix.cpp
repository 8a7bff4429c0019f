// A write that fails half-way, made real with a file size limit.
#include "SettingsFile.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

namespace {

// Lowers the process's file size limit for one scope; writes past it fail
// with EFBIG once the signal that would end the process is ignored.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previous_);
    }

private:
    struct rlimit saved_;
    void (*previous_)(int);
};

} // namespace

TEST(SettingsFile, WriteFailingHalfWayKeepsTheOldFile)
{
    TempDir dir;
    const std::string path = dir.File("wddevice.cfg");
    DeviceSettings old;
    old.Log.EnableLogging = 1;
    ASSERT_EQ(0, SaveSettingsXml(old, path.c_str()));
    const std::string oldBytes = ReadFileBytes(path);

    DeviceSettings large;
    for (int i = 0; i < 100; ++i)
        large.Main.AddApplication(W16("Application"), W16("\\app.exe"), W16(""), W16(""), 0, 0, 0,
                                  0, 0, {}, 0);
    large.State = 1;
    {
        FileSizeLimit limit(4096);
        EXPECT_EQ(-1, SaveSettingsXml(large, path.c_str()));
    }
    EXPECT_EQ(1, large.State);
    EXPECT_EQ(oldBytes, ReadFileBytes(path));
    EXPECT_EQ(std::vector<std::string>{"wddevice.cfg"}, dir.Names());
}
