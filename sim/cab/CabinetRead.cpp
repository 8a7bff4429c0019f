// Reading a cabinet with the cabinet library's FDI calls.
#include "Cabinet.h"

#include "CabPlan.h"
#include "CabinetIo.h"
#include "Utf8.h"

#include <windows.h>
#include <fcntl.h>
#include <fdi.h>

namespace cab {

namespace {

FNALLOC(Alloc) { return IoAlloc(cb); }
FNFREE(Free) { IoFree(pv); }
FNOPEN(Open) { return IoOpen(pszFile, oflag, pmode); }
FNREAD(Read) { return IoRead(hf, pv, cb); }
FNWRITE(Write) { return IoWrite(hf, pv, cb); }
FNCLOSE(Close) { return IoClose(hf); }
FNSEEK(Seek) { return IoSeek(hf, dist, seektype); }

struct ExtractContext {
    std::wstring folder;
    std::vector<std::string> *names;
    std::string error;
};

// A member's name: UTF-8 when its attribute says so, else the ANSI code page.
std::string MemberName(const FDINOTIFICATION *note)
{
    return (note->attribs & _A_NAME_IS_UTF) ? std::string(note->psz1) : AnsiToUtf8(note->psz1);
}

INT_PTR CopyMember(ExtractContext *context, const FDINOTIFICATION *note)
{
    std::string name = MemberName(note);
    if (!IsPlainFileName(name)) {
        context->error = "the cabinet holds a member named \"" + name + "\", not a file name";
        return -1;
    }
    std::string path = Narrow(context->folder) + "\\" + name;
    INT_PTR file = IoOpen(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC, 0);
    if (file == -1) {
        context->error = "cannot write \"" + path + "\"";
        return -1;
    }
    context->names->push_back(name);
    return file;
}

FNFDINOTIFY(Notify)
{
    auto *context = static_cast<ExtractContext *>(pfdin->pv);
    switch (fdint) {
    case fdintCOPY_FILE:
        return CopyMember(context, pfdin);
    case fdintCLOSE_FILE_INFO:
        return IoClose(pfdin->hf) == 0 ? TRUE : FALSE;
    case fdintNEXT_CABINET:
        context->error = "the cabinet continues in another cabinet";
        return -1;
    default:
        return 0;
    }
}

}  // namespace

bool ExtractCabinet(const std::wstring &cabPath, const std::wstring &folder,
                    std::vector<std::string> *names, std::string *error)
{
    names->clear();
    ERF erf = {};
    HFDI fdi = FDICreate(Alloc, Free, Open, Read, Write, Close, Seek, cpuUNKNOWN, &erf);
    if (!fdi) {
        *error = "the cabinet library cannot start";
        return false;
    }
    std::string path = Narrow(cabPath);
    size_t slash = path.find_last_of("\\/");
    std::string cabFolder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string cabName = slash == std::string::npos ? path : path.substr(slash + 1);
    ExtractContext context{folder, names, ""};
    BOOL ok = FDICopy(fdi, &cabName[0], &cabFolder[0], 0, Notify, nullptr, &context);
    FDIDestroy(fdi);
    if (!ok) {
        *error = context.error.empty() ? "\"" + path + "\" is not a cabinet that can be read"
                                       : context.error;
        return false;
    }
    return true;
}

}  // namespace cab
