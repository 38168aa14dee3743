/*
 * Runs writeFileReplacing on real files in a folder made for each test, and checks both its
 * answer, nullopt on success or the reason as text, and what is left on disk. The fixture creates
 * the folder before a test and deletes it after, and its helpers read back names and contents. The
 * cases cover a replaced file, a write cut short and targets that cannot hold a file.
 */
#include "runtime/core/FileWrite.h"
#include "tests/support/HostileConditions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace rt {
namespace {

namespace fs = std::filesystem;

class FileWrite : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs going on at the same time out of each
        // other's folder.
        dir_ = fs::path(::testing::TempDir()) /
               ("fennimar-write-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The owner needs full rights on the folder again before its entries can be deleted.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }
    std::vector<std::string> filesInDir() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        return names;
    }
    static std::string contentOf(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir_;
};

TEST_F(FileWrite, ReplacesTheFileWholeAndThroughALink) {
    const auto file = dir_ / "shot.png";
    std::ofstream(file) << "old";
    ASSERT_EQ(writeFileReplacing(file, std::string(100000, 'x')), std::nullopt);
    EXPECT_EQ(contentOf(file), std::string(100000, 'x'));
    // The link's target is relative to the link's own folder. Had the write replaced the link
    // itself, it would no longer be a symlink and shot.png would still hold the x's.
    fs::create_symlink("shot.png", dir_ / "link.png");
    ASSERT_EQ(writeFileReplacing(dir_ / "link.png", "new"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.png"));
    EXPECT_EQ(contentOf(file), "new");
    EXPECT_EQ(filesInDir().size(), 2u);  // no temporary file is left
}

// A disk that fills while the file is written: the writes fail part way (here
// past a file size limit, as on a full disk), the old file stays as it was
// and no part of the new one is left.
TEST_F(FileWrite, AFailedWriteLeavesTheOldFileAndNoPartOfTheNewOne) {
    const auto file = dir_ / "shot.png";
    std::ofstream(file) << "old";
    std::optional<std::string> why;
    {
        testing::FileSizeLimit full(4096);
        why = writeFileReplacing(file, std::string(100000, 'x'));
    }
    EXPECT_EQ(why, "file too large");
    EXPECT_EQ(contentOf(file), "old");
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"shot.png"});
}

TEST_F(FileWrite, WhatCannotHoldAFileIsRefusedForItsReason) {
    fs::create_directories(dir_ / "folder.png");
    fs::create_directories(dir_ / "locked");
    // The outer folder is open to everyone, so the missing write permission on "locked" is what
    // refuses that case.
    fs::permissions(dir_, fs::perms::all);
    fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
    struct Case {
        fs::path file;
        std::string reason;
    };
    const Case cases[] = {
        {"/dev/full", "a character device, not a regular file"},
        {"/dev/null", "a character device, not a regular file"},
        {dir_ / "folder.png", "a folder, not a regular file"},
        {dir_ / "no" / "such" / "x.png", "its folder does not exist"},
        {dir_ / "locked" / "x.png", "permission denied"},
    };
    for (const auto& c : cases) {
        // Root ignores permission bits, so the locked case needs an unprivileged user. A write
        // that succeeds yields "written", which matches none of the reasons.
        const std::string why = testing::asUnprivilegedUser([&] { return writeFileReplacing(c.file, "png").value_or("written"); });
        EXPECT_EQ(why, c.reason) << c.file;
    }
    EXPECT_TRUE(fs::is_empty(dir_ / "locked"));
    EXPECT_TRUE(fs::is_empty(dir_ / "folder.png"));
    for (const auto& e : fs::directory_iterator("/dev")) EXPECT_NE(e.path().filename().string().rfind(".full", 0), 0u);
}

}  // namespace
}  // namespace rt
