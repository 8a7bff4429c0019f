// The texts of the CAB build, the merge and the pre-update module; INF lines
// are read back with the CAB tool's own reader.
#include "BuildTexts.h"
#include "InfFile.h"
#include "MultiCabConfig.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string FillInstallInf(const std::string& templateText, bool hasBackgroundImage,
                           const std::vector<std::string>& iconFileNames)
{
    std::string text = InstallInfText(templateText, hasBackgroundImage);
    FillIconPlaceholders(text, iconFileNames);
    return text;
}

const char kInstallTemplate[] =
    "[SourceDisksFiles]\n"
    "wddevice.cfg=2\n"
    "kd_bkimagefile=2\n"
    "%CUSTOMICONFILES_SRCDISKFILES%"
    "[Files.Icons]\n"
    "%CUSTOMICONFILES%"
    "[Files.Windows]\n"
    "wddevice.cfg\n"
    "kd_bkimagefile\n"
    " \t\r\n\r\n";

TEST(InstallInf, IconLinesBackgroundLinesAndTheEnd)
{
    const std::string withImage = FillInstallInf(kInstallTemplate, true, {"x.ico", "x.ico"});
    EXPECT_EQ("[SourceDisksFiles]\nwddevice.cfg=2\nkd_bkimagefile=2\nx.ico=3\nx.ico=3\n"
              "[Files.Icons]\nx.ico\nx.ico\n[Files.Windows]\nwddevice.cfg\nkd_bkimagefile",
              withImage);

    const std::string plain = FillInstallInf(kInstallTemplate, false, {});
    EXPECT_EQ("[SourceDisksFiles]\nwddevice.cfg=2\n\n[Files.Icons]\n[Files.Windows]\n"
              "wddevice.cfg\n",
              plain);
    EXPECT_EQ(std::string::npos, plain.find("kd_bkimagefile"));
    EXPECT_EQ(std::string::npos, plain.find("%CUSTOMICON"));
}

TEST(InstallInf, IconNamesReachTheCabToolIntact)
{
    const std::vector<std::string> names = {"a,b.ico", "semi;colon.ico", "50%.ico", "x=y.ico",
                                            " lead.ico", "plain.ico"};
    const cab::InfFile inf = cab::InfFile::Parse(FillInstallInf(kInstallTemplate, true, names));
    const cab::InfSection* disks = inf.Find("SourceDisksFiles");
    const cab::InfSection* icons = inf.Find("Files.Icons");
    ASSERT_TRUE(disks && icons);
    ASSERT_EQ(2 + names.size(), disks->lines.size());
    ASSERT_EQ(names.size(), icons->lines.size());
    for (size_t i = 0; i < names.size(); ++i) {
        const cab::InfLine& disk = disks->lines[2 + i];
        EXPECT_TRUE(disk.hasKey) << names[i];
        EXPECT_EQ(names[i], inf.Substitute(disk.key)) << names[i];
        ASSERT_EQ(1u, disk.fields.size()) << names[i];
        EXPECT_EQ("3", disk.fields[0]) << names[i];
        const cab::InfLine& file = icons->lines[i];
        EXPECT_FALSE(file.hasKey) << names[i];
        ASSERT_EQ(1u, file.fields.size()) << names[i];
        EXPECT_EQ(names[i], inf.Substitute(file.fields[0])) << names[i];
    }
}

TEST(MultiCabInf, LinesInMergeOrderEndingInCrCrLfOnceWritten)
{
    const std::string text = FillMultiCabInf(
        "[SourceDisksFiles]\n#SOURCEDISK_CAB_FILES#[Files]\n#CAB_FILES#[Reg]\n#MULTICAB_REG_PATH#\n\n",
        {"A.cab", "B.cab"});
    EXPECT_EQ("[SourceDisksFiles]\r\nA.cab=1\r\r\nB.cab=1\r\r\n[Files]\r\nA.cab\r\r\nB.cab\r\r\n"
              "[Reg]\r\n"
              "HKCU,Software\\ChainedCabs\\MultiCab,1,0x00010000,\\MultiCab\\A.cab\r\r\n"
              "HKCU,Software\\ChainedCabs\\MultiCab,2,0x00010000,\\MultiCab\\B.cab\r\r\n",
              TextModeBytes(text));

    // The device's registry line keeps a name with a comma in one field.
    const cab::InfFile inf = cab::InfFile::Parse(
        FillMultiCabInf("[Reg]\n#MULTICAB_REG_PATH#", {"a,b.cab"}));
    const cab::InfSection* reg = inf.Find("Reg");
    ASSERT_TRUE(reg);
    ASSERT_EQ(1u, reg->lines.size());
    ASSERT_EQ(5u, reg->lines[0].fields.size());
    EXPECT_EQ("\\MultiCab\\a,b.cab", reg->lines[0].fields[4]);
}

TEST(AppInstallIni, FirstKilobyteWithTheProjectNameWrittenAsItIs)
{
    EXPECT_EQ("[Marivant]\r\nCabFiles = results\\Plant.north.cab\r\n",
              FillAppInstallIni("[Marivant]\r\nCabFiles = results\\%PROJECT_CAB_NAME%.cab\r\n",
                                "Plant.north"));
    const std::string longer = std::string(1020, 'x') + "%PROJECT_CAB_NAME%";
    EXPECT_EQ(std::string(1020, 'x') + "%PRO", FillAppInstallIni(longer, "P"));
    EXPECT_EQ("ab", FillAppInstallIni(std::string("ab\0cd", 5), "P"));
}

TEST(ProjectName, FileNameCutAtItsLastDot)
{
    const struct {
        const char* path;
        const char* name;
    } rows[] = {
        {"C:\\work\\Plant.north.mpj", "Plant.north"},
        {"C:\\work\\Shop.mpj", "Shop"},
        {"Shop.mpj", "Shop"},
        {"C:\\a.b\\Shop", "Shop"},
        {"", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.name, ProjectName(row.path)) << row.path;
    EXPECT_EQ("x.ico", FileNameOf("D:\\b\\x.ico"));
    EXPECT_EQ("x.ico", FileNameOf("x.ico"));
    EXPECT_TRUE(IsCustomIcon("C:\\a\\x.ico"));
    EXPECT_FALSE(IsCustomIcon("#ctlpnl.exe,-1"));
    EXPECT_FALSE(IsCustomIcon(""));
}

// Files copied into one folder by their names: which two would be one file.
TEST(FirstSameFileName, TheFirstTwoPathsOfOneFileNameInAnyCase)
{
    const struct {
        std::vector<std::string> paths;
        int first, second;
    } rows[] = {
        {{"C:\\a\\app.cab", "C:\\b\\app.cab"}, 0, 1},
        {{"C:\\a\\App.CAB", "D:\\other.cab", "C:\\b\\app.cab"}, 0, 2},
        {{"x.cab", "C:\\b\\X.cab"}, 0, 1},
        {{"C:\\a\\one.cab", "C:\\b\\two.cab", "C:\\c\\TWO.cab", "C:\\d\\one.cab"}, 1, 2},
        {{"C:\\same\\app.cab", "C:\\same\\app.cab"}, 0, 1},
        {{"C:\\a\\app.cab", "C:\\app.cab\\b.cab"}, -1, -1},
        {{"C:\\a\\app.cab"}, -1, -1},
        {{}, -1, -1},
    };
    for (const auto& row : rows) {
        const PathPair pair = FirstSameFileName(row.paths);
        EXPECT_EQ(row.first, pair.first) << testing::PrintToString(row.paths);
        EXPECT_EQ(row.second, pair.second) << testing::PrintToString(row.paths);
    }
}

// The device's logon keypad has the digits 0 to 9 and takes 32 of them:
// the Administrator page refuses any other code typed there, and the build
// any other code and the empty one.
TEST(AdminCodes, OnlyWhatTheKeypadTypesIsTakenAndBuilt)
{
    const struct {
        std::string code;
        bool typeable;
    } rows[] = {
        {"", true},
        {"2468", true},
        {"0", true},
        {std::string(32, '9'), true},
        {std::string(33, '9'), false},
        {"2468 13a", false},
        {"12a4", false},
        {"-1234", false},
        {"12.5", false},
        {" 1234", false},
        {"\xb2\xb3", false}, // superscript two and three in the ANSI code page
        {std::string(40, 'x'), false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.typeable, AdminCodeKeypadProblem(row.code).empty()) << row.code;
        const bool built = row.typeable && !row.code.empty();
        EXPECT_EQ(built, BuildAdminCodeProblem(row.code).empty()) << row.code;
    }
    EXPECT_NE(std::string::npos, BuildAdminCodeProblem("12a4").find("Administrator page"));
}

TEST(AdminCodes, PreflowResourceIsUtf16WithItsTerminator)
{
    EXPECT_EQ(std::string("1\0002\0003\0004\0\0\0", 10), PreflowCodeResource("1234"));
    EXPECT_EQ(128u, PreflowCodeResource(std::string(63, '7')).size());
    EXPECT_EQ("", PreflowCodeResource(std::string(64, '7')));
    EXPECT_EQ("", PreflowCodeResource(""));
}

TEST(MultiCabConfigFile, SavedAndLoadedInOrder)
{
    TempDir dir;
    const std::string path = dir.File("multicab.cfg");
    MultiCabConfig config;
    config.cabPaths = {"C:\\cabs\\B.cab", "C:\\cabs\\A & <a>.cab"};
    config.outputPath = "C:\\out\\merged.cab";
    ASSERT_TRUE(SaveMultiCabConfig(path.c_str(), config));
    const std::string bytes = ReadFileBytes(path);
    EXPECT_EQ(0u, bytes.find("<?xml version=\"1.0\" ?>")) << bytes;
    EXPECT_NE(std::string::npos, bytes.find("<CAB>C:\\cabs\\B.cab</CAB>")) << bytes;

    const MultiCabConfig back = LoadMultiCabConfig(path.c_str());
    EXPECT_EQ(config.cabPaths, back.cabPaths);
    EXPECT_EQ(config.outputPath, back.outputPath);

    WriteFileBytes(path, "<CABGroup><CAB/><CAB>x.cab</CAB></CABGroup><MultiCabOutputFilePath/>");
    const MultiCabConfig sparse = LoadMultiCabConfig(path.c_str());
    EXPECT_EQ(std::vector<std::string>{"x.cab"}, sparse.cabPaths);
    EXPECT_EQ("", sparse.outputPath);

    const MultiCabConfig none = LoadMultiCabConfig(dir.File("missing.cfg").c_str());
    EXPECT_TRUE(none.cabPaths.empty());
    EXPECT_EQ("", none.outputPath);
}

} // namespace
