#include "DeviceProbe.h"

#include "LinkSession.h"
#include "ModalScript.h"
#include "TestFiles.h"

namespace {

const wchar_t kProbe[] = L"\\windows\\remote_probe.exe";

}  // namespace

bool PutProbeOnDevice(const char* builtPath)
{
    std::string probe, onDevice;
    if (!ReadLocalFile(BuiltFile(builtPath), probe))
        return false;
    const std::wstring target = DeviceRootPath(kProbe);
    return (ReadLocalFile(target, onDevice) && onDevice == probe) || WriteFileBytes(target, probe);
}

std::string Probe(const std::wstring& arguments, const wchar_t* report, unsigned long ms)
{
    DeleteFileW(DeviceRootPath(report).c_str());
    if (!CeCreateProcess(kProbe, arguments.c_str(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                         nullptr, nullptr))
        return "probe not started";
    std::string text;
    ServeUntil([&] { return ReadLocalFile(DeviceRootPath(report), text); }, ms);
    DeleteFileW(DeviceRootPath(report).c_str());
    return text;
}
