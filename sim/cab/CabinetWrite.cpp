// Writing a cabinet with the cabinet library's FCI calls.
#include "Cabinet.h"

#include "CabinetIo.h"
#include "Utf8.h"

#include <windows.h>
#include <fci.h>
#include <fcntl.h>

#include <atomic>

namespace cab {

namespace {

FNFCIALLOC(Alloc) { return IoAlloc(cb); }
FNFCIFREE(Free) { IoFree(memory); }

FNFCIOPEN(Open)
{
    INT_PTR file = IoOpen(pszFile, oflag, pmode);
    if (file == -1)
        *err = errno;
    return file;
}

FNFCIREAD(Read) { return IoRead(hf, memory, cb); }
FNFCIWRITE(Write) { return IoWrite(hf, memory, cb); }
FNFCICLOSE(Close) { return IoClose(hf); }
FNFCISEEK(Seek) { return IoSeek(hf, dist, seektype); }
FNFCIDELETE(Delete) { return DeleteFileW(Widen(pszFile).c_str()) ? 0 : -1; }

FNFCIFILEPLACED(Placed) { return 0; }
FNFCIGETNEXTCABINET(NextCabinet) { return FALSE; }
FNFCISTATUS(Status) { return 0; }

// A name no file has yet: the library creates its scratch files itself.
FNFCIGETTEMPFILE(TempFile)
{
    static std::atomic<unsigned> counter{0};
    wchar_t folder[MAX_PATH];
    DWORD length = GetTempPathW(MAX_PATH, folder);
    if (length == 0 || length >= MAX_PATH)
        return FALSE;
    for (int attempt = 0; attempt < 100; attempt++) {
        std::wstring name = std::wstring(folder) + L"mvcab" +
                            std::to_wstring(GetCurrentProcessId()) + L"_" +
                            std::to_wstring(++counter) + L".tmp";
        if (GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES)
            continue;
        std::string utf8 = Narrow(name);
        if (utf8.size() + 1 > static_cast<size_t>(cbTempName))
            return FALSE;
        lstrcpynA(pszTempName, utf8.c_str(), cbTempName);
        return TRUE;
    }
    return FALSE;
}

// What the open-info callback needs to know of the member being added.
struct AddContext {
    bool utf8Name = false;
};

bool IsAscii(const std::string &text)
{
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// Opens a member's source; its time and attributes go into the cabinet.
FNFCIGETOPENINFO(OpenInfo)
{
    std::wstring path = Widen(pszName);
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
        *err = ENOENT;
        return -1;
    }
    FILETIME local;
    FileTimeToLocalFileTime(&data.ftLastWriteTime, &local);
    FileTimeToDosDateTime(&local, pdate, ptime);
    *pattribs = static_cast<USHORT>(data.dwFileAttributes &
                                    (_A_RDONLY | _A_HIDDEN | _A_SYSTEM | _A_ARCH));
    if (static_cast<AddContext *>(pv)->utf8Name)
        *pattribs |= _A_NAME_IS_UTF;
    return Open(pszName, _O_RDONLY, 0, err, pv);
}

// The cabinet's path split as the library wants it: folder and name.
bool SetCabinetPath(const std::wstring &cabPath, CCAB *ccab)
{
    std::string path = Narrow(cabPath);
    size_t slash = path.find_last_of("\\/");
    std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (folder.size() >= sizeof ccab->szCabPath || name.size() >= sizeof ccab->szCab)
        return false;
    lstrcpynA(ccab->szCabPath, folder.c_str(), sizeof ccab->szCabPath);
    lstrcpynA(ccab->szCab, name.c_str(), sizeof ccab->szCab);
    return true;
}

}  // namespace

bool WriteCabinet(const std::wstring &cabPath, const std::vector<CabinetMember> &members,
                  std::string *error)
{
    CCAB ccab = {};
    ccab.cb = 0x7FFFFFFF;  // one cabinet, never split
    ccab.cbFolderThresh = 0x7FFFFFFF;
    if (!SetCabinetPath(cabPath, &ccab)) {
        *error = "the cabinet's path is too long";
        return false;
    }
    ERF erf = {};
    AddContext context;
    HFCI fci = FCICreate(&erf, Placed, Alloc, Free, Open, Read, Write, Close, Seek, Delete,
                         TempFile, &ccab, &context);
    if (!fci) {
        *error = "the cabinet library cannot start (error " + std::to_string(erf.erfOper) + ")";
        return false;
    }
    bool ok = true;
    for (const CabinetMember &m : members) {
        std::string source = Narrow(m.source);
        std::string name = m.name;
        context.utf8Name = !IsAscii(name);
        if (!FCIAddFile(fci, &source[0], &name[0], FALSE, NextCabinet, Status, OpenInfo,
                        tcompTYPE_MSZIP)) {
            *error = "cannot pack \"" + source + "\" as \"" + name + "\"";
            ok = false;
            break;
        }
    }
    if (ok && !FCIFlushCabinet(fci, FALSE, NextCabinet, Status)) {
        *error = "cannot write the cabinet";
        ok = false;
    }
    FCIDestroy(fci);
    if (!ok)
        DeleteFileW(cabPath.c_str());
    return ok;
}

}  // namespace cab
