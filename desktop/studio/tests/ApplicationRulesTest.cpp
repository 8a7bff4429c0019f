// The application list's and the application dialog's rules, apart from
// their windows: the browser companion, moving entries, the check on OK,
// the column widths and the standard programs.
#include "ApplicationEntry.h"
#include "ApplicationList.h"
#include "StandardApps.h"

#include <text16.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CAppObject App(const char* name, const char* path)
{
    CAppObject app;
    CopyAnsi(app.Name, sizeof app.Name, name);
    CopyAnsi(app.Path, sizeof app.Path, path);
    return app;
}

std::vector<std::string> Names(const std::vector<CAppObject>& list)
{
    std::vector<std::string> names;
    for (const CAppObject& app : list)
        names.push_back(app.Name);
    return names;
}

TEST(ApplicationList, FileNameIsTheLastNonEmptyComponent)
{
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"\\Program Files\\Tolvane\\Tolvane.exe", "Tolvane.exe"},
        {"Tolvane.exe", "Tolvane.exe"},
        {"\\Windows\\Tools\\", "Tools"},
        {"\\\\a\\\\b\\\\", "b"},
        {"\\", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.name, DevicePathFileName(c.path)) << "'" << c.path << "'";
}

TEST(ApplicationList, CompanionIsAskedForTheKioskBrowserWithoutInternetExplorer)
{
    const struct {
        const char* added;
        const char* other; // a path already in the list, or null
        bool asks;
    } cases[] = {
        {"\\Program Files\\Tolvane\\Tolvane.exe", nullptr, true},
        {"\\Program Files\\Kiosk\\Bin\\TOLVANE.EXE", nullptr, true},
        {"tolvane.exe", "\\Windows\\pword.exe", true},
        {"\\Program Files\\Tolvane\\Tolvane.exe\\", nullptr, true},
        {"\\Program Files\\Tolvane\\Tolvane.exe", "\\Windows\\IExplore.EXE", false},
        {"\\Program Files\\Tolvane\\Tolvane.exe", "\\windows\\iexplore.exe", false},
        // Only the whole path counts as Internet Explorer's.
        {"\\Program Files\\Tolvane\\Tolvane.exe", "\\Program Files\\iexplore.exe", true},
        {"\\Program Files\\Tolvane\\Tolvane.exe.bak", nullptr, false},
        {"\\Program Files\\Tolvane", nullptr, false},
        {"\\Windows\\iexplore.exe", nullptr, false},
    };
    for (const auto& c : cases) {
        std::vector<CAppObject> list;
        if (c.other)
            list.push_back(App("Other", c.other));
        list.push_back(App("Browser", c.added));
        EXPECT_EQ(c.asks, NeedsBrowserCompanion(list, list.back()))
            << c.added << " with " << (c.other ? c.other : "nothing");
    }

    CAppObject expected = App("Internet Explorer", "\\windows\\iexplore.exe");
    expected.HideIcon = 1;
    EXPECT_EQ(expected, BrowserCompanion());
}

TEST(ApplicationList, EntriesMoveOnePlaceWithinTheList)
{
    const struct {
        int index, step, moved;
        std::vector<std::string> after;
    } cases[] = {
        {1, -1, 0, {"b", "a", "c"}},
        {1, 1, 2, {"a", "c", "b"}},
        {0, -1, -1, {"a", "b", "c"}},
        {2, 1, -1, {"a", "b", "c"}},
        {-1, 1, -1, {"a", "b", "c"}},
        {3, -1, -1, {"a", "b", "c"}},
    };
    for (const auto& c : cases) {
        std::vector<CAppObject> list = {App("a", "\\a"), App("b", "\\b"), App("c", "\\c")};
        EXPECT_EQ(c.moved, MoveApplication(list, c.index, c.step)) << c.index << " by " << c.step;
        EXPECT_EQ(c.after, Names(list)) << c.index << " by " << c.step;
    }
    std::vector<CAppObject> empty;
    EXPECT_EQ(-1, MoveApplication(empty, 0, 1));
}

TEST(ApplicationEntryCheck, TrimsAndRefusesInOrder)
{
    const struct {
        const char *name, *path, *parameters;
        int action, titles;
        EntryField field;
        const char* refusalStart; // null: accepted
        const char *nameAfter, *pathAfter, *parametersAfter;
    } cases[] = {
        {"  Word \t", " \\Windows\\pword.exe ", "  -new  ", 0, 0, EntryField::None, nullptr,
         "Word", "\\Windows\\pword.exe", "-new"},
        {"   ", " \\p ", " x ", 0, 0, EntryField::Name, "Please enter name of application",
         "", " \\p ", " x "},
        {" Word ", " \t ", " x ", 0, 0, EntryField::Path, "Please enter path of the target",
         "Word", "", " x "},
        {"Word", "\\p", "", 1, 0, EntryField::None, "You have selected *Block Windows*",
         "Word", "\\p", ""},
        {"Word", "\\p", "", 2, 0, EntryField::None, "You have selected *Allow Windows*",
         "Word", "\\p", ""},
        {"Word", "\\p", "", 1, 1, EntryField::None, nullptr, "Word", "\\p", ""},
        {"Word", "\\p", "", 2, 3, EntryField::None, nullptr, "Word", "\\p", ""},
        // No radio button chosen: no title rule, nothing to refuse.
        {"Word", "\\p", "", -1, 0, EntryField::None, nullptr, "Word", "\\p", ""},
    };
    for (const auto& c : cases) {
        CString name = c.name, path = c.path, parameters = c.parameters;
        const EntryRefusal refusal = CheckApplicationEntry(name, path, parameters, c.action, c.titles);
        const std::string label = std::string("'") + c.name + "' '" + c.path + "' action "
            + std::to_string(c.action);
        EXPECT_EQ(c.field, refusal.field) << label;
        if (c.refusalStart) {
            ASSERT_NE(nullptr, refusal.message) << label;
            EXPECT_EQ(0, std::string(refusal.message).rfind(c.refusalStart, 0)) << label;
        } else {
            EXPECT_EQ(nullptr, refusal.message) << label;
        }
        EXPECT_STREQ(c.nameAfter, name) << label;
        EXPECT_STREQ(c.pathAfter, path) << label;
        EXPECT_STREQ(c.parametersAfter, parameters) << label;
    }
}

TEST(ApplicationList, ColumnsShareTheListWidth)
{
    const ApplicationColumns general = ApplicationColumnWidths(617, 2);
    EXPECT_EQ(154, general.name);
    EXPECT_EQ(215, general.path);
    EXPECT_EQ(244, general.parameters);
    // Shares that are whole numbers stay whole, where a binary fraction
    // would fall just short of them.
    const ApplicationColumns standard = ApplicationColumnWidths(100, 5);
    EXPECT_EQ(25, standard.name);
    EXPECT_EQ(35, standard.path);
    EXPECT_EQ(35, standard.parameters);
}

TEST(StandardApps, TableIsRebuiltNotAppended)
{
    std::vector<CAppObject> table = {App("left over", "\\x")};
    BuildStandardAppTable(table);
    BuildStandardAppTable(table);
    ASSERT_EQ(16u, table.size());
    EXPECT_EQ("Calendar", Names(table).front());
    EXPECT_EQ("Wceload", Names(table).back());
    EXPECT_STREQ("calendar", table[0].Parameters);
    EXPECT_STREQ("#outres.dll,-10002", table[0].IconPath);
    EXPECT_STREQ("\\Windows\\Start Menu\\Programs\\Tasks.lnk", table[2].Path);
    EXPECT_STREQ("-camerakey", table[6].Parameters);
    for (const CAppObject& app : table) {
        CAppObject flagsOnly = app;
        flagsOnly.Name[0] = flagsOnly.Path[0] = flagsOnly.Parameters[0] = flagsOnly.IconPath[0] = 0;
        EXPECT_EQ(CAppObject(), flagsOnly) << app.Name << " has a flag, a title or a rule";
    }
}

} // namespace
