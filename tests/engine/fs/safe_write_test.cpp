// Replacing files whole: the new bytes arrive complete or the old file stays as it was,
// whatever stops the write (a folder that can't be written, a full disk, a killed process).
#include "engine/fs/safe_write.h"

#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/fs/byte_stream.h"
#include "engine/fs/data_manager.h"
#include "fixture_files.h"
#include "support/log_capture.h"
#include "support/test_paths.h"

using namespace kiln;
using namespace kiln_test;

namespace
{

// Starts from a new temporary folder that holds one file with known old bytes. After a write, the
// tests look at that file's bytes and at the names in the folder, where an extra name would be a
// temporary file left behind.
class SafeWriteTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        root = MakeTempFolder();
        target = root + "/settings.lua";
        WriteBytes(target, oldBytes);
    }

    // The names come in the order of readdir, which is unspecified, so comparing with a fixed list
    // is reliable only while a single name is expected.
    std::vector<std::string> FolderNames() const
    {
        std::vector<std::string> names;
        if (DIR* dir = opendir(root.c_str())) {
            while (dirent* e = readdir(dir))
                if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                    names.push_back(e->d_name);
            closedir(dir);
        }
        return names;
    }

    // Runs `body` in a child process and returns its exit status (or the signal as -n).
    static int InChild(const std::function<int()>& body)
    {
        // User rights and resource limits changed by the body end with the child and cannot reach
        // later tests.
        const pid_t pid = fork();
        if (pid == 0)
            _exit(body());
        int status = 0;
        waitpid(pid, &status, 0);
        // Exit codes are zero or more and signals negative, so a crash is not mistaken for a
        // result: a child ended by SIGKILL gives -9. Only the low eight bits of an exit code
        // arrive, so a body has to return 0 to 255.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

    std::string root, target;
    const Bytes oldBytes = TextBytes("runWindowed=true\nsoundVolume=0.300000\n");
};

TEST_F(SafeWriteTest, ReplacesTheFileWithMode0644AndLeavesNoTemporaryFile)
{
    const std::string text = "runWindowed=false\n";
    ASSERT_EQ(SafeWriteFile(PathRecord(target), text.data(), text.size()), SAFE_WRITE_OK);
    EXPECT_EQ(ReadBytes(target), TextBytes(text));
    struct stat st {
    };
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    // The mask drops the file-type bits that stat also puts into st_mode.
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"settings.lua"});

    // An empty file and a file that did not exist before.
    ASSERT_EQ(SafeWriteFile(PathRecord(root + "/new.dat"), nullptr, 0), SAFE_WRITE_OK);
    // A null buffer is accepted when the size is zero and gives an empty file.
    EXPECT_TRUE(ReadBytes(root + "/new.dat").empty());
}

TEST_F(SafeWriteTest, TheDataManagerWritesThroughIt)
{
    ByteStream stream;
    stream.WriteInt(7);
    ASSERT_EQ(cDataManager::WriteBinaryFile(&stream, PathRecord(target)), DATA_OK);
    // The integer is stored as four bytes, lowest first, with nothing before or after it.
    EXPECT_EQ(ReadBytes(target), (Bytes{7, 0, 0, 0}));
    ASSERT_EQ(cDataManager::WriteTextFile("x=1\n", PathRecord(target)), DATA_OK);
    EXPECT_EQ(ReadBytes(target), TextBytes("x=1\n"));
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"settings.lua"});
}

TEST_F(SafeWriteTest, AMissingFolderOrAnArchivePathIsLoggedWithTheFileName)
{
    LogCapture log;
    EXPECT_EQ(SafeWriteFile(PathRecord(root + "/no/such/info.dat"), "x", 1), SAFE_WRITE_CANT_OPEN);
    EXPECT_TRUE(log.Contains("info.dat", "File"));
    // A path into an archive and an empty path both count as having no file to write, which is a
    // different result from a folder that is missing.
    EXPECT_EQ(SafeWriteFile(PathRecord(root + "/pack.zip/a.lvl"), "x", 1), SAFE_WRITE_NO_PATH);
    EXPECT_EQ(SafeWriteFile(PathRecord(""), "x", 1), SAFE_WRITE_NO_PATH);
    EXPECT_EQ(cDataManager::WriteTextFile("x", PathRecord(root + "/no/such/x.lua")), DATA_CANT_OPEN);
}

// The folder's owner may write; another user may not (root ignores the folder's mode, so
// the child gives up root first).
TEST_F(SafeWriteTest, AFolderThatCannotBeWrittenLeavesTheOldFileWhole)
{
    const std::string text = "runWindowed=false\n";
    const int code = InChild([&] {
        if (getuid() == 0) {
            // The group has to change first, because after setuid the process no longer has the
            // right to change it. The codes 100 and 101 tell which set-up step failed.
            if (setgid(65534) != 0 || setuid(65534) != 0)
                return 100;
        } else if (chmod(root.c_str(), 0555) != 0) {
            return 101;
        }
        return SafeWriteFile(PathRecord(target), text.data(), text.size());
    });
    // Unlike the user id, the folder's mode outlives the child, so the parent puts it back.
    chmod(root.c_str(), 0755);
    EXPECT_EQ(code, SAFE_WRITE_CANT_OPEN);
    EXPECT_EQ(ReadBytes(target), oldBytes);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"settings.lua"});
}

TEST_F(SafeWriteTest, AFullDiskLeavesTheOldFileWholeAndRemovesTheTemporaryFile)
{
    const std::vector<char> big(1 << 20, 'v');
    const int code = InChild([&] {
        // At the size limit the kernel sends SIGXFSZ, which would end the child. With the signal
        // ignored, the write call fails with an error instead and SafeWriteFile can report it.
        signal(SIGXFSZ, SIG_IGN);
        // The 1 MiB buffer is far above 4096 bytes, so the write breaks off part of the way, as on
        // a full disk.
        rlimit limit{4096, 4096};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 100;
        return SafeWriteFile(PathRecord(target), big.data(), big.size());
    });
    EXPECT_EQ(code, SAFE_WRITE_FAILED);
    EXPECT_EQ(ReadBytes(target), oldBytes);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"settings.lua"});
}

// Killed at any moment, the file holds either all the old bytes or all the new ones.
TEST_F(SafeWriteTest, AKillDuringTheWriteLeavesTheOldFileWhole)
{
    // 16 MiB makes the write long enough for the four delays to fall at different stages. Which
    // stage each one hits depends on the machine, so both outcomes are accepted below.
    const Bytes big(16 << 20, 'n');
    for (int delayMicroseconds : {0, 200, 2000, 20000}) {
        // An earlier round may have finished its write, so the old bytes are put back.
        WriteBytes(target, oldBytes);
        // The pipe holds the parent back until the child is running, so the delay counts from just
        // before the write and not from the fork.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(ready[0]);
            const char c = 1;
            if (write(ready[1], &c, 1) != 1)
                _exit(100);
            _exit(SafeWriteFile(PathRecord(target), big.data(), big.size()));
        }
        // With the parent's copy of the write end closed, read returns 0 if the child dies early,
        // where it would otherwise block forever.
        close(ready[1]);
        char c = 0;
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        close(ready[0]);
        usleep(static_cast<useconds_t>(delayMicroseconds));
        kill(pid, SIGKILL);
        // Once the child has been waited for, it can no longer be writing when the file is read.
        waitpid(pid, nullptr, 0);
        const Bytes now = ReadBytes(target);
        EXPECT_TRUE(now == oldBytes || now == big) << delayMicroseconds << " us: " << now.size() << " bytes";
        // A killed process cannot tidy up, so a leftover temporary file is allowed here and
        // removed before the next round.
        for (const auto& name : FolderNames())
            if (name != "settings.lua")
                unlink((root + "/" + name).c_str());
    }
}

} // namespace
