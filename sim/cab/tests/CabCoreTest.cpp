// Reading device INFs into a CAB's plan, and the plan's description.
#include "CabDescription.h"
#include "CabPlan.h"
#include "InfFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An INF of the shape the studio's build fills in, with LF line ends.
const char kStudioInf[] =
    "[Version]\n"
    "Signature   = \"$Windows NT$\"\n"
    "Provider    = \"Marivant\"\n"
    "CESignature = \"$Windows CE$\"\n"
    "\n"
    "[CEStrings]\n"
    "AppName     = \"Marivant\"\n"
    "InstallDir  = %CE1%\\%AppName%   ; the client's folder\n"
    "\n"
    "[SourceDisksNames]\n"
    "1 = ,\"Programs\",,bin\n"
    "2 = ,\"Settings\",,.\n"
    "3 = ,\"Icons\",,customicons\n"
    "\n"
    "[SourceDisksFiles]\n"
    "MarivantClient.exe = 1\n"
    "instgate.dll = 1\n"
    "wddevice.cfg = 2\n"
    "kd_bkimagefile=2\n"
    "mail.ico=3\n"
    "\n"
    "[DestinationDirs]\n"
    "Files.Client  = 0, %InstallDir%\n"
    "Files.Windows = 0, %CE2%\n"
    "Files.Icons   = 0, %InstallDir%\\customicons\n"
    "\n"
    "[DefaultInstall]\n"
    "CopyFiles       = Files.Client, Files.Windows, Files.Icons\n"
    "AddReg          = RegKeys\n"
    "CESetupDLL      = instgate.dll\n"
    "RunAfterInstall = \"%InstallDir%\\MarivantClient.exe\", \"-afterinstall\"\n"
    "\n"
    "[Files.Client]\n"
    "MarivantClient.exe\n"
    "\n"
    "[Files.Windows]\n"
    "wddevice.cfg\n"
    "kd_bkimagefile\n"
    "\n"
    "[Files.Icons]\n"
    "mail.ico\n"
    "\n"
    "[RegKeys]\n"
    "HKLM,Software\\Marivant,Version,0x00010001,3\n"
    "HKLM,Software\\Marivant,Folder,0x00000000,\"%InstallDir%\"\n"
    "HKCU,Software\\Marivant\\Empty,,0x00000010\n"
    "HKLM,Software\\Marivant,Blob,0x00000001,01,ff,a\n"
    "HKLM,Software\\Marivant,List,0x00010000,one,\"two, three\"\n"
    "HKLM,Software\\Marivant,Kept,0x00020002,%%TEMP%%\n";

std::string WithLineEnds(const std::string &text, const std::string &end, bool finalEnd)
{
    std::string out;
    for (char c : text)
        out += c == '\n' ? end : std::string(1, c);
    if (!finalEnd)
        out.erase(out.size() - end.size());
    return out;
}

cab::CabPlan Plan(const std::string &inf, const std::string &cpu = "")
{
    cab::CabPlan plan;
    std::string error;
    EXPECT_TRUE(cab::PlanCab(cab::InfFile::Parse(inf), cpu, &plan, &error)) << error;
    return plan;
}

std::string PlanError(const std::string &inf)
{
    cab::CabPlan plan;
    std::string error;
    EXPECT_FALSE(cab::PlanCab(cab::InfFile::Parse(inf), "", &plan, &error)) << inf;
    return error;
}

}  // namespace

TEST(InfPlan, StudioShapeGivesFilesRegistrySetupAndCommand)
{
    cab::CabPlan plan = Plan(kStudioInf);
    EXPECT_EQ("Marivant", plan.appName);
    EXPECT_EQ("Marivant", plan.provider);
    EXPECT_EQ("\\Program Files\\Marivant", plan.installDir);
    EXPECT_EQ("instgate.dll", plan.setupLibrary.member);
    EXPECT_EQ("bin\\instgate.dll", plan.setupLibrary.source);
    EXPECT_EQ("\\Program Files\\Marivant\\MarivantClient.exe", plan.runProgram);
    EXPECT_EQ("-afterinstall", plan.runParameters);

    struct {
        const char *source, *member, *folder, *name;
    } files[] = {
        {"bin\\MarivantClient.exe", "MarivantClient.exe", "\\Program Files\\Marivant", "MarivantClient.exe"},
        {"wddevice.cfg", "wddevice.cfg", "\\Windows", "wddevice.cfg"},
        {"kd_bkimagefile", "kd_bkimagefile", "\\Windows", "kd_bkimagefile"},
        {"customicons\\mail.ico", "mail.ico", "\\Program Files\\Marivant\\customicons", "mail.ico"},
    };
    ASSERT_EQ(sizeof files / sizeof files[0], plan.files.size());
    for (size_t i = 0; i < plan.files.size(); i++) {
        const cab::CabFile &f = plan.files[i];
        EXPECT_EQ(files[i].source, f.source) << "file " << i;
        EXPECT_EQ(files[i].member, f.member) << "file " << i;
        EXPECT_EQ(files[i].folder, f.folder) << "file " << i;
        EXPECT_EQ(files[i].name, f.name) << "file " << i;
    }

    struct {
        const char *root, *subkey, *name;
        cab::RegKind kind;
        bool noClobber;
        std::vector<std::string> data;
    } regs[] = {
        {"HKLM", "Software\\Marivant", "Version", cab::RegKind::Dword, false, {"3"}},
        {"HKLM", "Software\\Marivant", "Folder", cab::RegKind::Text, false, {"\\Program Files\\Marivant"}},
        {"HKCU", "Software\\Marivant\\Empty", "", cab::RegKind::KeyOnly, false, {}},
        {"HKLM", "Software\\Marivant", "Blob", cab::RegKind::Binary, false, {"01", "ff", "a"}},
        {"HKLM", "Software\\Marivant", "List", cab::RegKind::MultiText, false, {"one", "two, three"}},
        {"HKLM", "Software\\Marivant", "Kept", cab::RegKind::ExpandText, true, {"%TEMP%"}},
    };
    ASSERT_EQ(sizeof regs / sizeof regs[0], plan.registry.size());
    for (size_t i = 0; i < plan.registry.size(); i++) {
        const cab::CabRegistry &r = plan.registry[i];
        EXPECT_EQ(regs[i].root, r.root) << "registry line " << i;
        EXPECT_EQ(regs[i].subkey, r.subkey) << "registry line " << i;
        EXPECT_EQ(regs[i].name, r.valueName) << "registry line " << i;
        EXPECT_EQ(regs[i].kind, r.kind) << "registry line " << i;
        EXPECT_EQ(regs[i].noClobber, r.noClobber) << "registry line " << i;
        EXPECT_EQ(regs[i].data, r.data) << "registry line " << i;
    }
}

TEST(InfPlan, EveryLineEndGivesTheSamePlan)
{
    std::string expected = cab::WriteDescription(Plan(kStudioInf));
    struct {
        const char *name, *end;
        bool finalEnd;
    } cases[] = {
        {"CR LF", "\r\n", true},       {"CR CR LF", "\r\r\n", true}, {"LF", "\n", true},
        {"CR", "\r", true},            {"CR LF, no final end", "\r\n", false},
        {"CR CR LF, no final end", "\r\r\n", false}, {"LF, no final end", "\n", false},
    };
    for (const auto &c : cases) {
        std::string inf = WithLineEnds(kStudioInf, c.end, c.finalEnd);
        EXPECT_EQ(expected, cab::WriteDescription(Plan(inf))) << c.name;
    }
    std::string error = PlanError(WithLineEnds("[DefaultInstall]\nCopyFiles=Missing\n", "\r\r\n", true));
    EXPECT_EQ("line 2: no section [Missing]", error) << "line numbers count CR CR LF as one end";
}

TEST(InfPlan, FileNamesWithSeparatorsSurviveInQuotes)
{
    struct {
        const char *inf;  // the name as the INF writes it
        const char *name;
    } cases[] = {
        {"\"a b.txt\"", "a b.txt"},
        {"\"a,b.txt\"", "a,b.txt"},
        {"\"a;b.txt\"", "a;b.txt"},
        {"\"a=b.txt\"", "a=b.txt"},
        {"50%.txt", "50%.txt"},
        {"\"100%%.txt\"", "100%.txt"},
        {"\"say \"\"hi\"\".txt\"", "say \"hi\".txt"},
        {"\"  padded  \"", "  padded  "},
    };
    for (const auto &c : cases) {
        std::string inf = std::string("[SourceDisksNames]\n1=,\"d\",,src\n[SourceDisksFiles]\n") +
                          c.inf + " = 1\n[DestinationDirs]\nDefaultDestDir=0,\\Dest ; comment\n"
                          "[DefaultInstall]\nCopyFiles=List\n[List]\n" + c.inf + "\n";
        cab::CabPlan plan = Plan(inf);
        ASSERT_EQ(1u, plan.files.size()) << c.inf;
        EXPECT_EQ(c.name, plan.files[0].name) << c.inf;
        EXPECT_EQ(c.name, plan.files[0].member) << c.inf;
        EXPECT_EQ(std::string("src\\") + c.name, plan.files[0].source) << c.inf;
        EXPECT_EQ("\\Dest", plan.files[0].folder) << c.inf;
    }
}

TEST(InfPlan, MemberNamesAreUniqueAndSourcesMayBeRenamed)
{
    cab::CabPlan plan = Plan(
        "[SourceDisksNames]\n1=,,,a\n2=,,,b\n[SourceDisksFiles]\nx.ico=1\nX2.ICO=2\n_cabdesc.txt=1\n"
        "[SourceDisksFiles.arm]\nx.ico=2,sub\n"
        "[DestinationDirs]\nOne=0,\\One\nTwo=0,\\Two\n"
        "[DefaultInstall]\nCopyFiles=One,Two\n"
        "[One]\nx.ico\n_cabdesc.txt\n[Two]\nx.ico\nX.ICO,X2.ICO\n",
        "arm");
    const char *members[] = {"x.ico", "_cabdesc.txt.1", "x.ico.1", "X.ICO.2"};
    const char *sources[] = {"b\\sub\\x.ico", "a\\_cabdesc.txt", "b\\sub\\x.ico", "b\\X2.ICO"};
    ASSERT_EQ(4u, plan.files.size());
    for (size_t i = 0; i < 4; i++) {
        EXPECT_EQ(members[i], plan.files[i].member) << "file " << i;
        EXPECT_EQ(sources[i], plan.files[i].source) << "file " << i;
    }
    EXPECT_EQ("X.ICO", plan.files[3].name);
}

TEST(InfPlan, StringsAndFolderMacrosAreSubstituted)
{
    cab::InfFile inf = cab::InfFile::Parse(
        "[Strings]\nCompany=\"Acme\"\nLoop=%Loop%\n[CEStrings]\nAppName=Kiosk\n"
        "InstallDir=%CE1%\\%Company%\\%AppName%\n");
    struct {
        const char *text, *expected;
    } cases[] = {
        {"%InstallDir%", "\\Program Files\\Acme\\Kiosk"},
        {"%ce2%\\x", "\\Windows\\x"},
        {"%CE17%", "\\Windows\\Start Menu"},
        {"100%%", "100%"},
        {"%Unknown%", "%Unknown%"},
        {"50% off", "50% off"},
        {"%", "%"},
        {"%Loop%", "%Loop%"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.expected, inf.Substitute(c.text)) << c.text;
}

TEST(InfPlan, WrongInfsAreRefusedWithTheirLine)
{
    const char kBase[] = "[SourceDisksNames]\n1=,,,.\n[SourceDisksFiles]\na.txt=1\nb.txt=9\n"
                         "[DestinationDirs]\nList=0,\\X\n";
    struct {
        const char *name, *tail, *error;
    } cases[] = {
        {"no install section", "", "no [DefaultInstall] section"},
        {"file not on a disk", "[DefaultInstall]\nCopyFiles=List\n[List]\nc.txt\n",
         "line 11: \"c.txt\" is not listed in [SourceDisksFiles]"},
        {"unknown disk", "[DefaultInstall]\nCopyFiles=List\n[List]\nb.txt\n",
         "line 5: disk 9 is not listed in [SourceDisksNames]"},
        {"no destination", "[DefaultInstall]\nCopyFiles=Other\n[Other]\na.txt\n",
         "line 9: no destination for [Other] in [DestinationDirs]"},
        {"unquoted equals", "[DefaultInstall]\nCopyFiles=List\n[List]\na=b.txt\n",
         "line 11: a file name with \"=\" is written in double quotes"},
        {"path as name", "[DefaultInstall]\nCopyFiles=List\n[List]\n..\\a.txt\n",
         "line 11: \"..\\a.txt\" is not a file name"},
        {"device as name", "[DefaultInstall]\nCopyFiles=List\n[List]\ncom1.txt\n",
         "line 11: \"com1.txt\" is not a file name"},
        {"bad root", "[DefaultInstall]\nAddReg=R\n[R]\nHKXX,Software,V,0,x\n",
         "line 11: unknown registry root \"HKXX\""},
        {"bad dword", "[DefaultInstall]\nAddReg=R\n[R]\nHKLM,Software,V,0x00010001,12a\n",
         "line 11: registry data does not fit its type"},
        {"dword too big", "[DefaultInstall]\nAddReg=R\n[R]\nHKLM,Software,V,0x00010001,0x100000000\n",
         "line 11: registry data does not fit its type"},
        {"bad byte", "[DefaultInstall]\nAddReg=R\n[R]\nHKLM,Software,V,1,1ff\n",
         "line 11: registry data does not fit its type"},
        {"bad flags", "[DefaultInstall]\nAddReg=R\n[R]\nHKLM,Software,V,zz,1\n",
         "line 11: bad registry flags \"zz\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.error, PlanError(std::string(kBase) + c.tail)) << c.name;
}

// A name that a CAB gives a file or a member names one file of one folder:
// never a path, nor a device of the platform in any folder.
TEST(InfPlan, PlainFileNamesAreNoPathsNorDevices)
{
    struct {
        const char *name;
        bool plain;
    } cases[] = {
        {"a.txt", true},           {"console.txt", true},  {"com10", true},
        {"lpt0.txt", true},        {"nul2", true},         {"con_.txt", true},
        {"CON", false},            {"con.txt", false},     {"Nul", false},
        {"aux.log.txt", false},    {"PRN ", false},        {"com1", false},
        {"COM9.cab", false},       {"lpt1 .x", false},     {"LPT9", false},
        {"conout$", false},        {"CONIN$.txt", false},  {"..", false},
        {"a\\b", false},           {"c:x", false},         {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.plain, cab::IsPlainFileName(c.name)) << "case \"" << c.name << "\"";
}

TEST(CabDescription, RoundTripsEveryField)
{
    cab::CabPlan plan = Plan(kStudioInf);
    plan.files.push_back({"", "odd\tname", "\\Folder\\with\\back\\slashes", "line\nbreak\\"});
    plan.runParameters = "\"quoted path\" -x";
    std::string text = cab::WriteDescription(plan);
    cab::CabPlan read;
    std::string error;
    ASSERT_TRUE(cab::ReadDescription(text, &read, &error)) << error;
    EXPECT_EQ(text, cab::WriteDescription(read));
    EXPECT_EQ("line\nbreak\\", read.files.back().name);
    EXPECT_EQ("", read.files[0].source) << "source paths stay with the tool";
}

TEST(CabDescription, RefusesWhatItCannotRead)
{
    struct {
        const char *name, *text;
    } cases[] = {
        {"empty", ""},
        {"other format", "XCAB\t1\n"},
        {"other version", "MVCAB\t2\n"},
        {"unknown record", "MVCAB\t1\nbogus\tx\n"},
        {"short file record", "MVCAB\t1\nfile\ta\tb\n"},
        {"bad escape", "MVCAB\t1\napp\tx\\q\n"},
        {"trailing backslash", "MVCAB\t1\napp\tx\\\n"},
        {"bad registry kind", "MVCAB\t1\nreg\tHKLM\tk\tv\tqword\t0\t1\n"},
    };
    for (const auto &c : cases) {
        cab::CabPlan plan;
        std::string error;
        EXPECT_FALSE(cab::ReadDescription(c.text, &plan, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}
