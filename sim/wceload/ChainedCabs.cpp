#include <ce/ce.h>

#include "Utf8.h"
#include "wceload.h"

#include <algorithm>
#include <utility>

namespace {

const char kChainKey[] = "Software\\ChainedCabs\\";

bool IsChainLine(const cab::CabRegistry &reg)
{
    return reg.root == "HKCU" && reg.kind == cab::RegKind::MultiText && !reg.data.empty() &&
           reg.subkey.size() > sizeof kChainKey - 1 &&
           cab::SameText(reg.subkey.substr(0, sizeof kChainKey - 1), kChainKey);
}

}  // namespace

std::vector<std::wstring> ChainedCabs(const cab::CabPlan &plan)
{
    std::vector<std::pair<unsigned long, std::wstring>> chain;
    for (const cab::CabRegistry &reg : plan.registry) {
        unsigned long order = 0;
        if (IsChainLine(reg) && cab::ParseDword(reg.valueName, &order))
            chain.push_back({order, cab::Widen(reg.data[0])});
    }
    std::stable_sort(chain.begin(), chain.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<std::wstring> cabs;
    for (const auto &link : chain)
        cabs.push_back(link.second);
    return cabs;
}

void InstallChainedCabs(const std::vector<std::wstring> &cabs, const InstallerOptions &options)
{
    wchar_t self[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    std::wstring flags = std::wstring(options.noDelete ? L" /nodelete" : L"") +
                         (options.noUi ? L" /noui" : L"") + (options.silent ? L" /silent" : L"");
    for (const std::wstring &cab : cabs) {
        std::wstring parameters = L"\"" + cab + L"\"" + flags;
        PROCESS_INFORMATION info = {};
        if (!CreateProcess(self, &parameters[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                           nullptr, &info))
            continue;
        // One after the other, as the chain's order says.
        WaitForSingleObject(info.hProcess, INFINITE);
        CloseHandle(info.hThread);
        CloseHandle(info.hProcess);
    }
}
