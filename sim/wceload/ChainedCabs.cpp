#include <ce/ce.h>

#include "Utf8.h"
#include "wceload.h"

#include <SameFile.h>

#include <algorithm>
#include <utility>

namespace {

const char kChainKey[] = "Software\\ChainedCabs\\";
// The CABs of the chain an installer runs in, handed down to the installers
// it starts for the members: full paths, each followed by '|'.
const wchar_t kChainVariable[] = L"MvWceloadChain";

bool IsChainLine(const cab::CabRegistry &reg)
{
    return reg.root == "HKCU" && reg.kind == cab::RegKind::MultiText && !reg.data.empty() &&
           reg.subkey.size() > sizeof kChainKey - 1 &&
           cab::SameText(reg.subkey.substr(0, sizeof kChainKey - 1), kChainKey);
}

std::wstring FullPath(const std::wstring &path)
{
    wchar_t full[MAX_PATH];
    DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
    return length == 0 || length >= MAX_PATH ? path : std::wstring(full);
}

std::wstring ChainSoFar()
{
    DWORD size = GetEnvironmentVariableW(kChainVariable, nullptr, 0);
    if (size == 0)
        return L"";
    std::wstring chain(size, L'\0');
    chain.resize(GetEnvironmentVariableW(kChainVariable, &chain[0], size));
    return chain;
}

// Adds the CAB to the chain; false when the chain held it already: under
// its full path in any letter case, or under another path that leads to the
// same file (a short name, say) while it is there.
bool AddToChain(std::wstring *chain, const std::wstring &cab)
{
    const std::wstring path = FullPath(cab);
    for (size_t start = 0; start < chain->size();) {
        size_t end = chain->find(L'|', start);
        if (end == std::wstring::npos)
            end = chain->size();
        const std::wstring member = chain->substr(start, end - start);
        if (CompareStringOrdinal(member.c_str(), -1, path.c_str(), -1, TRUE) == CSTR_EQUAL ||
            SameFile(member.c_str(), path.c_str()))
            return false;
        start = end + 1;
    }
    *chain += path + L"|";
    return true;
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

bool InstallChainedCabs(const std::vector<std::wstring> &cabs, const InstallerOptions &options,
                        std::string *error)
{
    if (cabs.empty())
        return true;
    wchar_t self[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        *error = "the installer cannot start itself for the chained CABs";
        return false;
    }
    // The whole chain is known to every member's installer before the first
    // starts, so that none installs a CAB another one installs.
    std::wstring chain = ChainSoFar();
    AddToChain(&chain, options.cab);
    std::vector<std::wstring> members;
    for (const std::wstring &cab : cabs) {
        if (AddToChain(&chain, cab))
            members.push_back(cab);
    }
    SetEnvironmentVariableW(kChainVariable, chain.c_str());
    std::wstring flags = std::wstring(options.noDelete ? L" /nodelete" : L"") +
                         (options.noUi ? L" /noui" : L"") + (options.silent ? L" /silent" : L"");
    for (const std::wstring &cab : members) {
        std::wstring parameters = L"\"" + cab + L"\"" + flags;
        PROCESS_INFORMATION info = {};
        DWORD exitCode = 1;
        if (CreateProcess(self, &parameters[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          nullptr, &info)) {
            // One after the other, as the chain's order says.
            WaitForSingleObject(info.hProcess, INFINITE);
            GetExitCodeProcess(info.hProcess, &exitCode);
            CloseHandle(info.hThread);
            CloseHandle(info.hProcess);
        }
        if (exitCode != 0) {
            *error = "the chained CAB \"" + cab::Narrow(cab) + "\" was not installed";
            return false;
        }
    }
    return true;
}
