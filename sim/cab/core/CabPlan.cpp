#include "CabPlan.h"

#include <ce/devicepath.h>

#include <ctype.h>
#include <stdlib.h>

namespace cab {

const char kDescriptionMember[] = "_cabdesc.txt";

namespace {

// Registry line flags of the INF.
const unsigned long kRegBinary = 0x00000001;
const unsigned long kRegNoClobber = 0x00000002;
const unsigned long kRegKeyOnly = 0x00000010;
const unsigned long kRegMultiText = 0x00010000;
const unsigned long kRegDword = 0x00010001;
const unsigned long kRegExpandText = 0x00020000;
const unsigned long kRegTypeMask = 0xFFFF0001;

struct Planner {
    const InfFile &inf;
    std::string cpu;
    CabPlan *plan;
    std::string *error;

    bool Fail(int line, const std::string &message)
    {
        *error = (line > 0 ? "line " + std::to_string(line) + ": " : std::string()) + message;
        return false;
    }

    std::string Field(const InfLine &line, size_t index) const
    {
        return index < line.fields.size() ? inf.Substitute(line.fields[index]) : "";
    }

    // The line of `key` in a section and its ".<cpu>" form.
    const InfLine *FindEntry(const std::string &section, const std::string &key) const
    {
        std::vector<std::string> names = {section};
        if (!cpu.empty())
            names.insert(names.begin(), section + "." + cpu);
        for (const std::string &name : names) {
            const InfSection *s = inf.Find(name);
            if (!s)
                continue;
            for (const InfLine &line : s->lines) {
                if (line.hasKey && SameText(inf.Substitute(line.key), key))
                    return &line;
            }
        }
        return nullptr;
    }

    bool SourcePath(const std::string &name, int lineNumber, std::string *path)
    {
        const InfLine *file = FindEntry("SourceDisksFiles", name);
        if (!file)
            return Fail(lineNumber, "\"" + name + "\" is not listed in [SourceDisksFiles]");
        std::string disk = Field(*file, 0);
        const InfLine *diskLine = FindEntry("SourceDisksNames", disk);
        if (!diskLine)
            return Fail(file->number, "disk " + disk + " is not listed in [SourceDisksNames]");
        path->clear();
        for (const std::string &part : {Field(*diskLine, 3), Field(*file, 1)}) {
            if (!part.empty() && part != ".")
                *path += part + "\\";
        }
        *path += name;
        return true;
    }

    bool Taken(const std::string &member) const
    {
        if (SameText(member, kDescriptionMember) || SameText(member, plan->setupLibrary.member))
            return true;
        for (const CabFile &f : plan->files) {
            if (SameText(f.member, member))
                return true;
        }
        return false;
    }

    // The file's own name, or with ".1", ".2", ... when another member has it.
    std::string UniqueMember(const std::string &name) const
    {
        std::string member = name;
        for (int n = 1; Taken(member); n++)
            member = name + "." + std::to_string(n);
        return member;
    }

    bool AddFileList(const std::string &section, int lineNumber)
    {
        const InfSection *list = inf.Find(section);
        if (!list)
            return Fail(lineNumber, "no section [" + section + "]");
        const InfLine *dir = FindEntry("DestinationDirs", section);
        if (!dir)
            dir = FindEntry("DestinationDirs", "DefaultDestDir");
        if (!dir)
            return Fail(lineNumber, "no destination for [" + section + "] in [DestinationDirs]");
        if (Field(*dir, 0) != "0")
            return Fail(dir->number, "a destination is 0 and a device folder");
        std::string folder = Field(*dir, 1);
        for (const InfLine &line : list->lines) {
            if (line.hasKey)
                return Fail(line.number, "a file name with \"=\" is written in double quotes");
            CabFile file;
            file.folder = folder;
            file.name = Field(line, 0);
            std::string sourceName = Field(line, 1);
            if (sourceName.empty())
                sourceName = file.name;
            if (!IsPlainFileName(file.name) || !IsPlainFileName(sourceName))
                return Fail(line.number, "\"" + file.name + "\" is not a file name");
            if (!SourcePath(sourceName, line.number, &file.source))
                return false;
            file.member = UniqueMember(file.name);
            plan->files.push_back(file);
        }
        return true;
    }

    bool AddRegistryLine(const InfLine &line)
    {
        if (line.hasKey || line.fields.size() < 2)
            return Fail(line.number, "a registry line is root, key, value name, flags, data");
        CabRegistry reg;
        reg.root = Field(line, 0);
        for (const char *root : {"HKLM", "HKCU", "HKCR", "HKU"}) {
            if (SameText(reg.root, root))
                reg.root = root;
        }
        if (reg.root != "HKLM" && reg.root != "HKCU" && reg.root != "HKCR" && reg.root != "HKU")
            return Fail(line.number, "unknown registry root \"" + reg.root + "\"");
        reg.subkey = Field(line, 1);
        reg.valueName = Field(line, 2);
        unsigned long flags = 0;
        std::string flagText = Field(line, 3);
        if (!flagText.empty() && !ParseDword(flagText, &flags))
            return Fail(line.number, "bad registry flags \"" + flagText + "\"");
        reg.noClobber = (flags & kRegNoClobber) != 0;
        for (size_t i = 4; i < line.fields.size(); i++)
            reg.data.push_back(Field(line, i));
        unsigned long type = flags & kRegTypeMask;
        if (flags & kRegKeyOnly)
            reg.kind = RegKind::KeyOnly;
        else if (type == kRegDword)
            reg.kind = RegKind::Dword;
        else if (type == kRegMultiText)
            reg.kind = RegKind::MultiText;
        else if (type == kRegExpandText)
            reg.kind = RegKind::ExpandText;
        else if (type == kRegBinary)
            reg.kind = RegKind::Binary;
        else if (type == 0)
            reg.kind = RegKind::Text;
        else
            return Fail(line.number, "unknown registry type " + flagText);
        if (!CheckRegistryData(reg))
            return Fail(line.number, "registry data does not fit its type");
        plan->registry.push_back(reg);
        return true;
    }

    static bool CheckRegistryData(CabRegistry &reg)
    {
        unsigned long dword;
        unsigned char byte;
        switch (reg.kind) {
        case RegKind::KeyOnly:
            reg.data.clear();
            return true;
        case RegKind::Dword:
            return reg.data.size() == 1 && ParseDword(reg.data[0], &dword);
        case RegKind::Binary:
            for (const std::string &b : reg.data) {
                if (!ParseHexByte(b, &byte))
                    return false;
            }
            return true;
        case RegKind::Text:
        case RegKind::ExpandText:
            if (reg.data.empty())
                reg.data.push_back("");
            return reg.data.size() == 1;
        case RegKind::MultiText:
            return true;
        }
        return false;
    }

    bool AddRegistry(const std::string &section, int lineNumber)
    {
        const InfSection *s = inf.Find(section);
        if (!s)
            return Fail(lineNumber, "no section [" + section + "]");
        for (const InfLine &line : s->lines) {
            if (!AddRegistryLine(line))
                return false;
        }
        return true;
    }

    bool AddInstallLine(const InfLine &line)
    {
        std::string key = inf.Substitute(line.key);
        if (SameText(key, "CopyFiles") || SameText(key, "AddReg")) {
            for (size_t i = 0; i < line.fields.size(); i++) {
                std::string section = Field(line, i);
                if (section.empty())
                    continue;
                bool ok = SameText(key, "CopyFiles") ? AddFileList(section, line.number)
                                                     : AddRegistry(section, line.number);
                if (!ok)
                    return false;
            }
        } else if (SameText(key, "CESetupDLL")) {
            CabFile &setup = plan->setupLibrary;
            setup.name = Field(line, 0);
            if (!IsPlainFileName(setup.name))
                return Fail(line.number, "\"" + setup.name + "\" is not a file name");
            if (!SourcePath(setup.name, line.number, &setup.source))
                return false;
            setup.member.clear();
            setup.member = UniqueMember(setup.name);
        } else if (SameText(key, "RunAfterInstall")) {
            if (line.fields.size() > 2)
                return Fail(line.number, "RunAfterInstall is a program and its parameters");
            plan->runProgram = Field(line, 0);
            plan->runParameters = Field(line, 1);
        }
        return true;
    }
};

}  // namespace

bool ParseDword(const std::string &text, unsigned long *value)
{
    if (text.empty())
        return false;
    bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char *digits = text.c_str() + (hex ? 2 : 0);
    if (!isxdigit(static_cast<unsigned char>(*digits)))
        return false;
    char *end = nullptr;
    unsigned long long parsed = strtoull(digits, &end, hex ? 16 : 10);
    if (*end != 0 || parsed > 0xFFFFFFFFull)
        return false;
    *value = static_cast<unsigned long>(parsed);
    return true;
}

bool ParseHexByte(const std::string &text, unsigned char *value)
{
    if (text.empty() || text.size() > 2)
        return false;
    unsigned v = 0;
    for (char c : text) {
        if (!isxdigit(static_cast<unsigned char>(c)))
            return false;
        v = v * 16 + static_cast<unsigned>(isdigit(static_cast<unsigned char>(c))
                                               ? c - '0'
                                               : tolower(static_cast<unsigned char>(c)) - 'a' + 10);
    }
    *value = static_cast<unsigned char>(v);
    return true;
}

bool IsPlainFileName(const std::string &name)
{
    if (name.empty() || name == "." || name == ".." || ce::IsDeviceName(name.data(), name.size()))
        return false;
    for (char c : name) {
        if (c == '\\' || c == '/' || c == ':' || static_cast<unsigned char>(c) < 0x20)
            return false;
    }
    return true;
}

bool PlanCab(const InfFile &inf, const std::string &cpu, CabPlan *plan, std::string *error)
{
    *plan = CabPlan();
    plan->appName = inf.Value("CEStrings", "AppName");
    plan->provider = inf.Value("Version", "Provider");
    plan->installDir = inf.Value("CEStrings", "InstallDir");
    const InfSection *install = inf.Find("DefaultInstall");
    Planner planner{inf, cpu, plan, error};
    if (!install)
        return planner.Fail(0, "no [DefaultInstall] section");
    for (const InfLine &line : install->lines) {
        if (line.hasKey && !planner.AddInstallLine(line))
            return false;
    }
    return true;
}

}  // namespace cab
