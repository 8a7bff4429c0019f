// The RAPI link's throughput: a file copied from the PC to the device and
// back over the link, beside the same copy made by the file system directly
// (the PC prefix writing and reading the device's C: as its own Z: path).
// Run in the PC prefix, connected to a running device; prints the time of
// each, their throughput and the ratio.
#include "LinkSession.h"

#include <stdio.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

const size_t kFileSize = 16 << 20;
const wchar_t kDevicePath[] = L"\\rapi_link_bench.bin";
// What the link should carry at least: a device's screenshot (600 KB) or
// the remote library (a few hundred KB) in a fraction of a second.
const double kGoalMBps = 20;

double Seconds(const std::function<bool()> &copy, bool &ok)
{
    auto start = std::chrono::steady_clock::now();
    ok = copy() && ok;
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    return spent.count();
}

bool CopyDirectly(const std::wstring &path, const std::string &bytes, std::string &back)
{
    FILE *file = _wfopen(path.c_str(), L"wb");
    if (!file)
        return false;
    bool written = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    fclose(file);
    return written && ReadLocalFile(path, back);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main()
{
    std::string bytes(kFileSize, '\0');
    std::mt19937 random(7);
    for (char &byte : bytes)
        byte = static_cast<char>(random());
    if (ConnectToDevice() != S_OK) {
        fprintf(stderr, "rapi_link_bench: no device answers on the link\n");
        return 1;
    }
    const std::wstring direct = DeviceRootPath(L"\\rapi_link_bench_direct.bin");

    // Rounds of the two alternate, so that a busy machine weighs on both alike.
    const int kRounds = 5;
    std::vector<double> linkTimes, directTimes, ratios;
    bool ok = true;
    for (int round = 0; round < kRounds && ok; ++round) {
        std::string back;
        linkTimes.push_back(Seconds(
            [&] { return WriteDeviceFile(kDevicePath, bytes) && ReadDeviceFile(kDevicePath, back); },
            ok));
        ok = ok && back == bytes;
        directTimes.push_back(Seconds([&] { return CopyDirectly(direct, bytes, back); }, ok));
        ok = ok && back == bytes;
        ratios.push_back(linkTimes.back() / directTimes.back());
    }
    CeDeleteFile(kDevicePath);
    DeleteFileW(direct.c_str());
    CeRapiUninit();
    if (!ok) {
        fprintf(stderr, "rapi_link_bench: a copy failed or came back different\n");
        return 1;
    }

    const double megabytes = 2.0 * kFileSize / 1e6; // there and back
    double link = Median(linkTimes), fileSystem = Median(directTimes), ratio = Median(ratios);
    printf("RAPI link, %zu MiB to the device (writes of 64 KiB) and back (one read)\n",
           kFileSize >> 20);
    printf("  over the link        %8.3f s   %8.1f MB/s   goal at least %.0f MB/s: %s\n", link,
           megabytes / link, kGoalMBps, megabytes / link >= kGoalMBps ? "met" : "MISSED");
    printf("  file system directly %8.3f s   %8.1f MB/s\n", fileSystem, megabytes / fileSystem);
    printf("  ratio link / direct  %8.1f (the link takes that many times as long)\n", ratio);
    return 0;
}
