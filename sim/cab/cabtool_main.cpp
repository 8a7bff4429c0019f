// The CAB tool of the build: turns a device INF and the files it lists into
// a cabinet that the device installer takes, with a description of where
// each file and registry line goes.
//
//   cabtool INF [/dest FOLDER] [/cpu NAME]
//
// The cabinet is FOLDER\<INF name>.<cpu>.cab (FOLDER defaults to the INF's
// folder; without /cpu the name has no cpu part). Source folders of
// [SourceDisksNames] are relative to the INF's folder. Exit code 0 when the
// cabinet was written, 1 when the INF or a file is wrong (no cabinet then),
// 2 for a wrong command line.
#include "CabDescription.h"
#include "Cabinet.h"
#include "Utf8.h"

#include <windows.h>

#include <stdio.h>

#include <fstream>
#include <sstream>

namespace {

struct Options {
    std::wstring inf;
    std::wstring dest;
    std::wstring cpu;
};

bool ParseOptions(int argc, wchar_t **argv, Options *options)
{
    for (int i = 1; i < argc; i++) {
        std::wstring arg = argv[i];
        bool dest = lstrcmpiW(argv[i], L"/dest") == 0;
        if ((dest || lstrcmpiW(argv[i], L"/cpu") == 0) && i + 1 < argc) {
            (dest ? options->dest : options->cpu) = argv[i + 1];
            i++;
        } else if (options->inf.empty() && arg[0] != L'/') {
            options->inf = arg;
        } else {
            return false;
        }
    }
    return !options->inf.empty();
}

bool ReadFileBytes(const std::wstring &path, std::string *bytes)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    if (!in)
        return false;
    std::ostringstream all;
    all << in.rdbuf();
    *bytes = all.str();
    return true;
}

// An INF in UTF-16 or UTF-8 says so with a byte-order mark; without one it
// is in the ANSI code page, as an INF written in text mode is.
std::string InfText(const std::string &bytes)
{
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        return bytes.substr(3);
    if (bytes.compare(0, 2, "\xFF\xFE") == 0) {
        std::wstring wide(reinterpret_cast<const wchar_t *>(bytes.data() + 2),
                          (bytes.size() - 2) / sizeof(wchar_t));
        return cab::Narrow(wide);
    }
    return cab::AnsiToUtf8(bytes);
}

std::wstring FullPath(const std::wstring &path)
{
    wchar_t full[MAX_PATH];
    DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
    return length == 0 || length >= MAX_PATH ? path : std::wstring(full);
}

std::wstring FolderOf(const std::wstring &path)
{
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L"." : path.substr(0, slash);
}

std::wstring CabinetPath(const Options &options, const std::wstring &inf)
{
    std::wstring folder = options.dest.empty() ? FolderOf(inf) : FullPath(options.dest);
    std::wstring name = inf.substr(inf.find_last_of(L"\\/") + 1);
    size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos)
        name.erase(dot);
    if (!options.cpu.empty())
        name += L"." + options.cpu;
    return folder + L"\\" + name + L".cab";
}

bool WriteText(const std::wstring &path, const std::string &text)
{
    std::ofstream out(path.c_str(), std::ios::binary);
    out << text;
    return static_cast<bool>(out.flush());
}

// The members in the order the device unpacks them: the description first.
bool Members(const cab::CabPlan &plan, const std::wstring &infFolder,
             const std::wstring &description, std::vector<cab::CabinetMember> *members,
             std::string *error)
{
    members->push_back({description, cab::kDescriptionMember});
    std::vector<cab::CabFile> files = plan.files;
    if (!plan.setupLibrary.member.empty())
        files.insert(files.begin(), plan.setupLibrary);
    for (const cab::CabFile &f : files) {
        std::wstring source = infFolder + L"\\" + cab::Widen(f.source);
        if (GetFileAttributesW(source.c_str()) & FILE_ATTRIBUTE_DIRECTORY) {
            *error = "cannot find \"" + cab::Narrow(source) + "\"";
            return false;
        }
        members->push_back({source, f.member});
    }
    return true;
}

bool BuildCabinet(const Options &options, std::wstring *cabPath, std::string *error)
{
    std::wstring inf = FullPath(options.inf);
    std::string bytes;
    if (!ReadFileBytes(inf, &bytes)) {
        *error = "cannot read the INF";
        return false;
    }
    cab::CabPlan plan;
    if (!cab::PlanCab(cab::InfFile::Parse(InfText(bytes)), cab::Narrow(options.cpu), &plan,
                      error))
        return false;
    *cabPath = CabinetPath(options, inf);
    std::wstring description = *cabPath + L".desc";
    std::wstring partial = *cabPath + L".part";
    std::vector<cab::CabinetMember> members;
    bool ok = WriteText(description, cab::WriteDescription(plan)) &&
              Members(plan, FolderOf(inf), description, &members, error) &&
              cab::WriteCabinet(partial, members, error);
    DeleteFileW(description.c_str());
    if (ok && !MoveFileExW(partial.c_str(), cabPath->c_str(), MOVEFILE_REPLACE_EXISTING)) {
        *error = "cannot write \"" + cab::Narrow(*cabPath) + "\"";
        DeleteFileW(partial.c_str());
        ok = false;
    }
    if (!ok && error->empty())
        *error = "cannot write \"" + cab::Narrow(description) + "\"";
    return ok;
}

}  // namespace

int wmain(int argc, wchar_t **argv)
{
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        fputs("usage: cabtool INF [/dest FOLDER] [/cpu NAME]\n", stderr);
        return 2;
    }
    std::wstring cabPath;
    std::string error;
    if (!BuildCabinet(options, &cabPath, &error)) {
        fprintf(stderr, "cabtool: %s: %s\n", cab::Narrow(options.inf).c_str(), error.c_str());
        return 1;
    }
    printf("%s\n", cab::Narrow(cabPath).c_str());
    return 0;
}
