/*
 * Tests saving a file whole or not at all: the target either gets the new bytes or keeps its old
 * ones, and no temporary file is left in the folder. Each test works in a fresh folder of its own
 * and lists the folder's entries afterwards to find leftovers. Failures are forced by a file size
 * limit, a writer that returns false, unwritable targets and folders, and a full device. The tests
 * also check that a replaced file keeps its mode bits, and that saving through a symbolic link
 * writes the file it points to while the link stays a link.
 */
#include "foundation/atomic_save.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/file_size_limit.h"
#include "support/test_files.h"

namespace {

// A fresh empty folder of its own for each test, so leftovers can be seen.
struct t_folder {
    std::string path;
    // Any folder of the same name left from an earlier run is removed before the new one is made,
    // so entries start empty.
    explicit t_folder(const char* name) : path(temp_path(name))
    {
        std::string command = "rm -rf '" + path + "'";
        (void)system(command.c_str());
        mkdir(path.c_str(), 0755);
    }
    ~t_folder()
    {
        // Write access is restored before removal, because a test may leave the folder at mode
        // 0555.
        chmod(path.c_str(), 0755);
        std::string command = "rm -rf '" + path + "'";
        (void)system(command.c_str());
    }
    std::string file(const char* name) const { return path + "/" + name; }
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        DIR* dir = opendir(path.c_str());
        // If opendir fails, dir is null, the loop ends at once and the list is empty.
        while (dirent* entry = dir ? readdir(dir) : nullptr) {
            std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        if (dir)
            closedir(dir);
        return names;
    }
};

// Every 81st character, starting at index 80, is a newline, so the text is made of lines of 80
// fill characters.
std::string big_text(size_t size, char fill)
{
    std::string text(size, fill);
    for (size_t i = 80; i < size; i += 81)
        text[i] = '\n';
    return text;
}

}  // namespace

TEST(AtomicSave, WritesNewFileAndReplacesOldOne)
{
    t_folder folder("atomic_new");
    const std::string target = folder.file("parts.xml");
    ASSERT_TRUE(atomic_save_bytes(target.c_str(), "first", 5));
    EXPECT_EQ(file_bytes(target), "first");
    ASSERT_TRUE(atomic_save(target.c_str(), [](std::FILE* file) { return std::fputs("second, longer", file) >= 0; }));
    EXPECT_EQ(file_bytes(target), "second, longer");
    // A null buffer with size zero saves an empty file.
    ASSERT_TRUE(atomic_save_bytes(target.c_str(), nullptr, 0));
    EXPECT_EQ(file_bytes(target), "");
    // Only the target is left, so none of the three saves left a temporary behind.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"parts.xml"});
}

TEST(AtomicSave, FailureUnderFileSizeLimitKeepsOldBytesAndLeavesNoTemporary)
{
    t_folder folder("atomic_limit");
    const std::string target = folder.file("project.xml");
    // The old content is 6000 bytes and the new content 9000. The test expects the larger save to
    // fail under the limit (0) and the small one to succeed (1).
    const std::string old = big_text(6000, 'o');
    write_file(target, old);
    const std::string fresh = big_text(9000, 'n');

    EXPECT_EQ(save_under_file_size_limit([&] { return atomic_save_bytes(target.c_str(), fresh.data(), fresh.size()); }),
              0);
    EXPECT_EQ(file_bytes(target), old);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"project.xml"});

    // Written through a stream of many small writes as well.
    EXPECT_EQ(save_under_file_size_limit([&] {
                  // Here the limit is hit inside the writer. The writer still returns true because
                  // it ignores fputc's result, but the save must fail all the same.
                  return atomic_save(target.c_str(), [&](std::FILE* file) {
                      for (char c : fresh)
                          std::fputc(c, file);
                      return true;
                  });
              }),
              0);
    EXPECT_EQ(file_bytes(target), old);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"project.xml"});

    // Small content fits under the limit and is saved.
    EXPECT_EQ(save_under_file_size_limit([&] { return atomic_save_bytes(target.c_str(), "small", 5); }), 1);
    EXPECT_EQ(file_bytes(target), "small");
}

TEST(AtomicSave, WriterThatFailsAbortsTheSave)
{
    t_folder folder("atomic_abort");
    const std::string target = folder.file("stock.xml");
    write_file(target, "kept");
    // The writer has already written bytes before it returns false, and the target must still keep
    // its old bytes.
    EXPECT_FALSE(atomic_save(target.c_str(), [](std::FILE* file) {
        std::fputs("half", file);
        return false;
    }));
    EXPECT_EQ(file_bytes(target), "kept");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"stock.xml"});
}

TEST(AtomicSave, KeepsPermissionsAndFollowsLinks)
{
    t_folder folder("atomic_mode");
    const std::string target = folder.file("settings.xml");
    write_file(target, "old");
    chmod(target.c_str(), 0640);
    ASSERT_TRUE(atomic_save_bytes(target.c_str(), "new", 3));
    struct stat info;
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    // Only the permission bits are compared with the 0640 set before the save.
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    const std::string link = folder.file("link.xml");
    // The link is relative, within the same folder. After the save through it, lstat still shows a
    // link, and the file it points to holds the new bytes.
    ASSERT_EQ(symlink("settings.xml", link.c_str()), 0);
    ASSERT_TRUE(atomic_save_bytes(link.c_str(), "via link", 8));
    struct stat link_info;
    ASSERT_EQ(lstat(link.c_str(), &link_info), 0);
    EXPECT_TRUE(S_ISLNK(link_info.st_mode));
    EXPECT_EQ(file_bytes(target), "via link");
}

TEST(AtomicSave, RefusesWhatCannotBeWritten)
{
    t_folder folder("atomic_refuse");
    EXPECT_FALSE(atomic_save_bytes(nullptr, "x", 1));
    EXPECT_FALSE(atomic_save_bytes("", "x", 1));
    EXPECT_FALSE(atomic_save_bytes(folder.file("missing/x.xml").c_str(), "x", 1));
    EXPECT_FALSE(atomic_save_bytes(folder.path.c_str(), "x", 1));  // a folder
    // /dev/full is used only where it is writable. Writes to it fail for lack of space, so the
    // save must report failure.
    if (access("/dev/full", W_OK) == 0) {
        EXPECT_FALSE(atomic_save_bytes("/dev/full", "x", 1));
    }

    // Read-only target and read-only folder (root may write anyway).
    if (geteuid() != 0) {
        const std::string target = folder.file("locked.xml");
        write_file(target, "locked");
        chmod(target.c_str(), 0444);
        EXPECT_FALSE(atomic_save_bytes(target.c_str(), "new", 3));
        EXPECT_EQ(file_bytes(target), "locked");
        // A folder at mode 0555 refuses new files, so saving a new target fails too. The mode is
        // then restored so the folder can be removed.
        chmod(folder.path.c_str(), 0555);
        EXPECT_FALSE(atomic_save_bytes(folder.file("other.xml").c_str(), "new", 3));
        chmod(folder.path.c_str(), 0755);
    }
}
