// Which names can be a new folder, and where its building folder goes.
#include "system/new_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The parent keeps its slash, so the building folder is the parent with .vortragen-XXXXXX behind
// it; a bare name has the parent . but no ./ in the building path.
TEST(CheckNewFolder, KeepsTheUsersPathAndPutsTheBuildingFolderBesideIt)
{
    struct row {
        std::string name;
        ledger::new_folder_check check;
        const char* target;
        const char* parent;
        const char* building;
    };
    std::string existing = std::filesystem::temp_directory_path().string();
    // The system may give the path with a slash at its end, but the target is expected without
    // one; the size test keeps a lone / whole.
    while (existing.size() > 1 && existing.back() == '/')
        existing.pop_back();
    std::string longest;
    // Each turn adds 2 characters, so the 4 of 2027 fill the path exactly only while
    // max_new_folder_path is even.
    while (longest.size() < ledger::max_new_folder_path - 4)
        longest += "a/";
    longest += "2027";  // exactly the longest path taken
    const row rows[] = {
        {"neu", ledger::new_folder_check::usable, "neu", ".", ".vortragen-XXXXXX"},
        {"neu//", ledger::new_folder_check::usable, "neu", ".", ".vortragen-XXXXXX"},
        {"../2027", ledger::new_folder_check::usable, "../2027", "../", "../.vortragen-XXXXXX"},
        {"/gibt/es/nicht/2027/", ledger::new_folder_check::usable, "/gibt/es/nicht/2027", "/gibt/es/nicht/",
         "/gibt/es/nicht/.vortragen-XXXXXX"},
        {"", ledger::new_folder_check::no_folder_name, "", "", ""},
        {"/", ledger::new_folder_check::no_folder_name, "", "", ""},
        {".", ledger::new_folder_check::no_folder_name, "", "", ""},
        {"./", ledger::new_folder_check::no_folder_name, "", "", ""},
        {"neu/..", ledger::new_folder_check::no_folder_name, "", "", ""},
        {existing, ledger::new_folder_check::exists, existing.c_str(), "", ""},
        {longest, ledger::new_folder_check::usable, longest.c_str(), "", ""},
        {longest + "x", ledger::new_folder_check::too_long, "", "", ""},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        ledger::new_folder folder;
        ASSERT_EQ(ledger::check_new_folder(r.name, folder), r.check);
        EXPECT_EQ(folder.target.view(), r.target);
        // An empty parent in a usable row means not compared, as with the longest path; refused
        // names are compared in their target only, which is filled for an existing folder and
        // empty for the others.
        if (r.check == ledger::new_folder_check::usable && *r.parent != '\0') {
            EXPECT_EQ(folder.parent.view(), r.parent);
            EXPECT_EQ(folder.building.view(), r.building);
        }
    }
}

TEST(PathInNewFolder, NamesTheFileInTheBuildingFolder)
{
    ledger::new_folder folder;
    ASSERT_EQ(ledger::check_new_folder("../2027/", folder), ledger::new_folder_check::usable);
    ledger::folder_path path;
    // No folder has been made here, so the XXXXXX of the template still stands in the path.
    ledger::path_in_new_folder(folder, "Forderun.hb", path);
    EXPECT_EQ(path.view(), "../.vortragen-XXXXXX/Forderun.hb");
    EXPECT_EQ(std::string(path.c_str()), "../.vortragen-XXXXXX/Forderun.hb");
}

}  // namespace
