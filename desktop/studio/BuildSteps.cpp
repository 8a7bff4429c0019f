#include "BuildSteps.h"

#include "SystemErrorText.h"

#include <SameFile.h>
#include <classlib/ClassLib.h>

bool IsFile(const char* path)
{
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFolder(const char* path)
{
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DeleteLeftover(const char* path)
{
    SetFileAttributesA(path, FILE_ATTRIBUTE_NORMAL);
    return DeleteFileA(path) || !IsFile(path);
}

namespace {

// The full paths of the folder's files, without its sub-folders.
std::vector<std::string> FilesOf(const char* folder)
{
    std::vector<std::string> files;
    if (!IsFolder(folder))
        return files;
    CFileFind finder;
    for (BOOL more = finder.FindFile(CString(folder) + "\\*.*"); more;) {
        more = finder.FindNextFile();
        if (!finder.IsDirectory())
            files.push_back(static_cast<const char*>(finder.GetFilePath()));
    }
    return files;
}

} // namespace

void EmptyFolder(const char* folder)
{
    for (const std::string& file : FilesOf(folder))
        DeleteLeftover(file.c_str());
}

PathPair FirstSameFile(const std::vector<std::string>& paths)
{
    return FirstPairOf(paths, [](const std::string& first, const std::string& second) {
        return CString(first.c_str()).CompareNoCase(second.c_str()) == 0
            || SameFile(first.c_str(), second.c_str());
    });
}

CString InputThatWouldBeLost(const std::vector<std::string>& inputs,
                             const std::vector<std::string>& written, const char* emptied,
                             const char* command)
{
    const std::vector<std::string> deleted = emptied ? FilesOf(emptied) : std::vector<std::string>();
    CString why;
    for (const std::string& input : inputs) {
        for (const std::string& file : written) {
            if (SameFile(input.c_str(), file.c_str())) {
                why.Format("%s, which the %s reads, would be replaced: the %s writes %s anew.",
                           input.c_str(), command, command, file.c_str());
                return why;
            }
        }
        for (const std::string& file : deleted) {
            if (SameFile(input.c_str(), file.c_str())) {
                why.Format("%s, which the %s reads, would be deleted: the %s empties the folder "
                           "%s first.",
                           input.c_str(), command, command, emptied);
                return why;
            }
        }
    }
    return why;
}

bool CopyToFreshFile(const char* from, const char* to, CString* failure)
{
    if (CopyFileA(from, to, TRUE))
        return true;
    const DWORD error = GetLastError();
    failure->Format("%s cannot be copied to %s.\n\n%s", from, to,
                    static_cast<const char*>(SystemErrorText(error)));
    return false;
}

bool ReadTemplate(const char* name, std::string* text)
{
    // Opened, never created: a missing template would give an empty file.
    HANDLE file = CreateFileA(name, GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        char folder[MAX_PATH] = {};
        GetCurrentDirectoryA(sizeof folder, folder);
        CString message;
        message.Format("The template %s was not found in %s.\n\nPlease install Marivant Studio "
                       "again, then try again.",
                       name, folder);
        AfxMessageBox(message, MB_ICONERROR);
        return false;
    }
    const DWORD size = GetFileSize(file, nullptr);
    if (size == INVALID_FILE_SIZE) {
        AfxMessageBox("Internal Error. (Code 31)");
        CloseHandle(file);
        return false;
    }
    std::string bytes(size, '\0');
    DWORD read = 0;
    const bool whole = size == 0 || (ReadFile(file, &bytes[0], size, &read, nullptr) && read == size);
    CloseHandle(file);
    if (!whole) {
        AfxMessageBox("Unexpected Error.");
        return false;
    }
    *text = std::string(bytes.c_str());
    return true;
}

bool WriteWholeFile(const char* path, const std::string& bytes)
{
    DeleteFileA(path);
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = bytes.empty() || (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()),
                                                &written, nullptr) &&
                                      written == bytes.size());
    if (!CloseHandle(file) || !ok) {
        DeleteFileA(path);
        return false;
    }
    return true;
}

bool RunBatchAndWait(const char* name, WORD show)
{
    std::string commandLine = name;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = show;
    PROCESS_INFORMATION info = {};
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info))
        return false;
    WaitForSingleObject(info.hProcess, INFINITE);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    return true;
}
