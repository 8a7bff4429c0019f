#include "DeviceProbe.h"

#include "LinkSession.h"
#include "ModalScript.h"
#include "TestFiles.h"

namespace {

const wchar_t kProbe[] = L"\\windows\\remote_probe.exe";
const wchar_t kFrontReport[] = L"\\windows\\temp\\front_probe.txt";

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
        return "probe not started (error " + std::to_string(CeGetLastError()) + ")";
    std::string text;
    ServeUntil([&] { return ReadLocalFile(DeviceRootPath(report), text); }, ms);
    DeleteFileW(DeviceRootPath(report).c_str());
    return text;
}

std::string WaitForInstallationEnd(unsigned long ms)
{
    std::string front;
    ServeUntil([&] {
        front = Probe(std::wstring(L"front-title ") + kFrontReport, kFrontReport, 20000);
        return front == "Marivant Installation" || front == "Installation";
    }, ms);
    return front;
}
