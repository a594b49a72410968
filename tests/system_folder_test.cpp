// The folder calls by which a new set of books is built beside its name and renamed into place.
#include "system/system_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A private folder under the system's temporary folder, removed with its files at the end.
struct scratch_folder {
    scratch_folder()
    {
        EXPECT_TRUE(ledger::make_private_folder(path.data()));
    }
    ~scratch_folder() { ledger::remove_folder_and_files(path.c_str()); }
    std::string in(const char* name) const { return path + "/" + name; }

    std::string path = (std::filesystem::temp_directory_path() / "books-folder-test-XXXXXX").string();
};

void make_file(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("Kasse\n", file);
    std::fclose(file);
}

TEST(MakePrivateFolder, MakesANewFolderOnlyTheUserCanEnter)
{
    scratch_folder one;
    scratch_folder two;
    EXPECT_NE(one.path, two.path);
    EXPECT_EQ(one.path.find("XXXXXX"), std::string::npos);
    struct stat status;
    ASSERT_EQ(::stat(one.path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST(NameExists, SeesFilesFoldersAndLinksThatPointNowhere)
{
    scratch_folder scratch;
    make_file(scratch.in("Kasse.hb"));
    ASSERT_EQ(::symlink("nirgends", scratch.in("link").c_str()), 0);
    EXPECT_TRUE(ledger::name_exists(scratch.in("Kasse.hb").c_str()));
    EXPECT_TRUE(ledger::name_exists(scratch.path.c_str()));
    EXPECT_TRUE(ledger::name_exists(scratch.in("link").c_str()));
    EXPECT_FALSE(ledger::name_exists(scratch.in("neu").c_str()));
    EXPECT_FALSE(ledger::name_exists(scratch.in("fehlt/neu").c_str()));
}

// A plain rename would put the new folder in the place of an empty folder, or of a link's name.
TEST(RenameWithoutReplacing, NeverReplacesWhatHasTheName)
{
    scratch_folder scratch;
    std::string from = scratch.in("bau");
    ASSERT_EQ(::mkdir(from.c_str(), 0700), 0);
    make_file(from + "/Kasse.hb");
    ASSERT_EQ(::mkdir(scratch.in("leer").c_str(), 0700), 0);
    make_file(scratch.in("datei"));
    ASSERT_EQ(::symlink("nirgends", scratch.in("link").c_str()), 0);
    for (const char* taken : {"leer", "datei", "link"}) {
        SCOPED_TRACE(taken);
        EXPECT_EQ(ledger::rename_without_replacing(from.c_str(), scratch.in(taken).c_str()),
                  ledger::rename_outcome::name_taken);
        EXPECT_TRUE(ledger::name_exists((from + "/Kasse.hb").c_str()));
    }
    EXPECT_EQ(ledger::rename_without_replacing(from.c_str(), scratch.in("neu").c_str()),
              ledger::rename_outcome::renamed);
    EXPECT_TRUE(ledger::name_exists(scratch.in("neu/Kasse.hb").c_str()));
    EXPECT_FALSE(ledger::name_exists(from.c_str()));
    EXPECT_TRUE(ledger::remove_folder_and_files(scratch.in("neu").c_str()));
    EXPECT_TRUE(ledger::remove_folder_and_files(scratch.in("leer").c_str()));
}

// A file made without a name is there only once it is named, never over a file, a folder or a link of
// that name (a dangling one too), and a file that is never named leaves nothing.
TEST(UnnamedFile, IsNamedOnlyWhereTheNameIsFree)
{
    scratch_folder scratch;
    std::string text = "Kasse\r\n";
    ledger::file_descriptor file = ledger::create_unnamed(scratch.path.c_str(), "Kasse.hb");
    if (file == ledger::no_file)
        GTEST_SKIP() << "this file system makes no files without a name";
    ASSERT_TRUE(ledger::write_all(file, text.data(), text.size()));
    make_file(scratch.in("datei"));
    ASSERT_EQ(::mkdir(scratch.in("leer").c_str(), 0700), 0);
    ASSERT_EQ(::symlink("nirgends", scratch.in("link").c_str()), 0);
    for (const char* taken : {"datei", "leer", "link"}) {
        SCOPED_TRACE(taken);
        EXPECT_EQ(ledger::name_unnamed_file(file, scratch.in(taken).c_str()), ledger::rename_outcome::name_taken);
    }
    EXPECT_FALSE(ledger::name_exists(scratch.in("nirgends").c_str()));
    EXPECT_EQ(ledger::name_unnamed_file(file, scratch.in("Kasse.hb").c_str()), ledger::rename_outcome::renamed);
    EXPECT_TRUE(ledger::close_file(file));
    std::FILE* named = std::fopen(scratch.in("Kasse.hb").c_str(), "rb");
    ASSERT_NE(named, nullptr);
    char read[16] = {};
    EXPECT_EQ(std::fread(read, 1, sizeof read, named), text.size());
    std::fclose(named);
    EXPECT_EQ(std::string(read), text);

    ledger::file_descriptor never_named = ledger::create_unnamed(scratch.path.c_str(), "Bank.hb");
    ASSERT_NE(never_named, ledger::no_file);
    EXPECT_TRUE(ledger::close_file(never_named));
    std::size_t names = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(scratch.path))
        ++names;
    EXPECT_EQ(names, 4u);  // datei, leer, link, Kasse.hb
    EXPECT_TRUE(ledger::remove_folder_and_files(scratch.in("leer").c_str()));
}

TEST(RemoveFolderAndFiles, RemovesTheFilesAndTheFolderButNoSubfolder)
{
    scratch_folder scratch;
    std::string books = scratch.in("bau");
    ASSERT_EQ(::mkdir(books.c_str(), 0700), 0);
    make_file(books + "/Kasse.hb");
    ASSERT_EQ(::symlink(scratch.in("datei").c_str(), (books + "/link").c_str()), 0);
    make_file(scratch.in("datei"));
    EXPECT_TRUE(ledger::remove_folder_and_files(books.c_str()));
    EXPECT_FALSE(ledger::name_exists(books.c_str()));
    EXPECT_TRUE(ledger::name_exists(scratch.in("datei").c_str()));  // a link is removed, not followed

    ASSERT_EQ(::mkdir(books.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((books + "/unter").c_str(), 0700), 0);
    EXPECT_FALSE(ledger::remove_folder_and_files(books.c_str()));
    EXPECT_TRUE(ledger::name_exists((books + "/unter").c_str()));
    ASSERT_EQ(::rmdir((books + "/unter").c_str()), 0);
}

// Large blocks: aligned whole large pages, writable to their last byte; a size that cannot be rounded up
// to whole pages gets nothing rather than too little.
TEST(LargeBlock, IsAlignedAndWholeOrNothing)
{
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, ledger::large_block_alignment,
                             ledger::large_block_alignment + 1}) {
        auto* block = static_cast<unsigned char*>(ledger::allocate_large_block(size));
        ASSERT_NE(block, nullptr) << size;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % ledger::large_block_alignment, 0u) << size;
        if (size > 0) {
            block[0] = 1;
            block[size - 1] = 2;
        }
        ledger::free_large_block(block);
    }
    EXPECT_EQ(ledger::allocate_large_block(~std::size_t{0}), nullptr);
    EXPECT_EQ(ledger::allocate_large_block(~std::size_t{0} - ledger::large_block_alignment + 2), nullptr);
}

}  // namespace
