// The file and registry work of an installation.
#include "Utf8.h"
#include "wceload.h"

namespace {

// Creates every folder of the chain; false when one cannot be made.
bool CreateFolderChain(const std::wstring &folder)
{
    for (size_t i = 1; i <= folder.size(); i++) {
        if (i < folder.size() && folder[i] != L'\\')
            continue;
        std::wstring part = folder.substr(0, i);
        if (part.empty() || part.back() == L':')
            continue;
        DWORD attributes = GetFileAttributesW(part.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        if (!CreateDirectoryW(part.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    return true;
}

HKEY RootKey(const std::string &root)
{
    if (root == "HKCU")
        return HKEY_CURRENT_USER;
    if (root == "HKCR")
        return HKEY_CLASSES_ROOT;
    if (root == "HKU")
        return HKEY_USERS;
    return HKEY_LOCAL_MACHINE;
}

void AppendText(std::vector<BYTE> *bytes, const std::string &text)
{
    std::wstring wide = cab::Widen(text);
    const BYTE *begin = reinterpret_cast<const BYTE *>(wide.c_str());
    bytes->insert(bytes->end(), begin, begin + (wide.size() + 1) * sizeof(wchar_t));
}

// The value's type and bytes; the CAB tool checked the data already.
DWORD ValueBytes(const cab::CabRegistry &reg, std::vector<BYTE> *bytes)
{
    switch (reg.kind) {
    case cab::RegKind::Dword: {
        unsigned long value = 0;
        cab::ParseDword(reg.data[0], &value);
        DWORD dword = value;
        bytes->assign(reinterpret_cast<BYTE *>(&dword), reinterpret_cast<BYTE *>(&dword) + 4);
        return REG_DWORD;
    }
    case cab::RegKind::Binary:
        for (const std::string &b : reg.data) {
            unsigned char byte = 0;
            cab::ParseHexByte(b, &byte);
            bytes->push_back(byte);
        }
        return REG_BINARY;
    case cab::RegKind::MultiText:
        for (const std::string &t : reg.data)
            AppendText(bytes, t);
        bytes->push_back(0);
        bytes->push_back(0);
        return REG_MULTI_SZ;
    case cab::RegKind::ExpandText:
        AppendText(bytes, reg.data.empty() ? "" : reg.data[0]);
        return REG_EXPAND_SZ;
    default:
        AppendText(bytes, reg.data.empty() ? "" : reg.data[0]);
        return REG_SZ;
    }
}

void WriteRegistryLine(const cab::CabRegistry &reg, InstallCounts *counts)
{
    HKEY key;
    if (RegCreateKeyExW(RootKey(reg.root), cab::Widen(reg.subkey).c_str(), 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        counts->failedRegKeys++;
        return;
    }
    std::wstring name = cab::Widen(reg.valueName);
    bool keep = reg.kind == cab::RegKind::KeyOnly ||
                (reg.noClobber &&
                 RegQueryValueExW(key, name.c_str(), nullptr, nullptr, nullptr, nullptr) ==
                     ERROR_SUCCESS);
    if (!keep) {
        std::vector<BYTE> bytes;
        DWORD type = ValueBytes(reg, &bytes);
        if (RegSetValueExW(key, name.c_str(), 0, type, bytes.data(),
                           static_cast<DWORD>(bytes.size())) != ERROR_SUCCESS)
            counts->failedRegValues++;
    }
    RegCloseKey(key);
}

}  // namespace

void CopyCabFiles(const cab::CabPlan &plan, const std::wstring &unpacked,
                  std::vector<std::wstring> *installed, InstallCounts *counts)
{
    for (const cab::CabFile &file : plan.files) {
        std::wstring folder = cab::Widen(file.folder);
        while (!folder.empty() && folder.back() == L'\\')
            folder.pop_back();
        if (!CreateFolderChain(folder)) {
            counts->failedDirs++;
            counts->failedFiles++;
            continue;
        }
        std::wstring target = folder + L"\\" + cab::Widen(file.name);
        std::wstring source = unpacked + L"\\" + cab::Widen(file.member);
        SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (CopyFileW(source.c_str(), target.c_str(), FALSE))
            installed->push_back(target);
        else
            counts->failedFiles++;
    }
}

void WriteCabRegistry(const cab::CabPlan &plan, InstallCounts *counts)
{
    for (const cab::CabRegistry &reg : plan.registry)
        WriteRegistryLine(reg, counts);
}
