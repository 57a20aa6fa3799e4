// Path helpers and the disk boundary.

#include "core/files/paths.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/files/disk_files.h"
#include "test_support.h"

namespace folio {
namespace {

using test::Cp;
using test::TempDir;

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetProgramFolder("/opt/manual/"); }
  void TearDown() override { SetProgramFolder(saved_); }

 private:
  std::string saved_ = ProgramFolder();
};

TEST_F(PathsTest, ResolveDataPathClimbsAndJoins) {
  const struct {
    std::string name, base, expected;
  } cases[] = {
      {"img/a.gif", "/M/pages/", "/M/pages/img\\a.gif"},
      {"..\\..\\a.htm", "/M/p/q/", "/M/a.htm"},
      {"a\\..\\b.htm", "/M/p/", "/M/b.htm"},      // text before the last "..\" is dropped
      {"../x.htm", "/M/p", "/M/x.htm"},           // a base without its separator gets one
      {"..\\..\\..\\x.htm", "/M/", "/x.htm"},     // climbing stops at the root
      {"..\\..\\x.htm", "C:\\M\\", "C:\\x.htm"},  // ... and at a drive root
      {"p\\..\\", "/M/", "/M/p\\..\\"},           // a trailing "..\" does not climb
      {"page.htm", "", "/opt/manual/page.htm"},   // no base: the program folder
      {"/abs/page.htm", "/M/", "/abs/page.htm"},  // full paths stay as they are
      {"C:\\abs\\page.htm", "/M/", "C:\\abs\\page.htm"},
      {"", "/M/", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResolveDataPath(c.name, c.base), c.expected) << c.name << " under " << c.base;
  }
}

TEST_F(PathsTest, ProgramFolderRelativeNames) {
  EXPECT_EQ(ProgramPath("\\interface.dat"), "/opt/manual/interface.dat");
  EXPECT_EQ(ProgramPath("pics\\a.jpg"), "/opt/manual/pics\\a.jpg");
  EXPECT_EQ(ProgramPath("/etc/x"), "/etc/x");
  EXPECT_EQ(ProgramPath(""), "");

  EXPECT_EQ(StripProgramFolder("/opt/manual/pages/a.htm"), "pages\\a.htm");
  EXPECT_EQ(StripProgramFolder("/OPT/Manual/pages\\a.htm"), "pages\\a.htm");
  EXPECT_EQ(StripProgramFolder("/elsewhere/pages/a.htm"), "/elsewhere/pages/a.htm");  // not under it: kept
  EXPECT_EQ(StripProgramFolder("/opt/x"), "/opt/x");  // shorter than the folder: kept
  EXPECT_EQ(StripProgramFolder("pages\\a.htm"), "pages\\a.htm");
}

TEST_F(PathsTest, TrailingSeparators) {
  const struct {
    std::string text, with, without;
  } cases[] = {
      {"", "", ""},
      {"a", "a\\", "a"},
      {"a\\", "a\\", "a"},
      {"/tmp/", "/tmp/", "/tmp"},
      {"a\\\\", "a\\\\", "a\\"},  // only one separator is removed
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithTrailingBackslash(c.text), c.with) << c.text;
    EXPECT_EQ(WithoutTrailingBackslash(c.text), c.without) << c.text;
  }
}

TEST(DiskFilesTest, ComponentsAreFoundWithoutRegardToCase) {
  TempDir dir;
  dir.Write(Cp1251ToUtf8(Cp("Руководство/Рисунки/Схема.JPG")), "jpeg");
  const std::string folder = dir.Folder();

  const std::optional<std::string> found = FindDiskFile(folder + Cp("руководство\\рисунки\\схема.jpg"));
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, dir.Native() + "/Руководство/Рисунки/Схема.JPG");
  EXPECT_EQ(ReadDiskFile(folder + Cp("РУКОВОДСТВО/рисунки/СХЕМА.jpg")).value_or(""), "jpeg");

  EXPECT_FALSE(FindDiskFile(folder + Cp("руководство\\рисунки")));  // a folder is not a file
  EXPECT_FALSE(FindDiskFile(folder + Cp("руководство\\нет.jpg")));
  EXPECT_FALSE(FindDiskFile("C:\\" + Cp("руководство\\рисунки\\схема.jpg")));
  EXPECT_FALSE(FindDiskFile(""));

  // The long name spells found components as the disk does and keeps the rest.
  EXPECT_EQ(LongPathName(folder + Cp("РУКОВОДСТВО\\рисунки\\нет\\")), folder + Cp("Руководство/Рисунки/нет"));
}

TEST(DiskFilesTest, TempFileNameCreatesDistinctPrefixedFiles) {
  TempDir dir;
  const std::string a = TempFileName(dir.Folder(), "QPKX");
  const std::string b = TempFileName(dir.Folder(), "QPKX");
  ASSERT_FALSE(a.empty());
  EXPECT_NE(a, b);
  for (const std::string& path : {a, b}) {
    const std::filesystem::path file(path);
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
    EXPECT_EQ(file.filename().string().substr(0, 3), "QPK");
    EXPECT_EQ(file.filename().string().find("QPKX"), std::string::npos);  // three characters of the prefix
    EXPECT_EQ(file.filename().string().substr(3, std::to_string(getpid()).size() + 1),
              std::to_string(getpid()) + "-");
  }
  EXPECT_EQ(TempFileName(dir.Folder() + "missing/", "QPK"), "");
}

TEST(DiskFilesTest, StaleTempFilesOfProcessesThatEndedAreRemovedAndNoOthers) {
  TempDir dir;
  // A process that has ended: a child that exits at once and is reaped.
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  ASSERT_GT(ended, 0);
  waitpid(ended, nullptr, 0);
  const std::string gone = std::to_string(ended);
  const std::string alive = std::to_string(getppid());  // runs as long as this test
  const struct {
    std::string name;
    bool removed;
  } files[] = {
      {"QPK" + gone + "-abc123.tmp", true},
      {"QPK" + gone + "-abc12.tmp", false},                       // not a name the viewer makes
      {"QPK" + alive + "-abc123.tmp", false},                     // its process still runs
      {"QPK" + std::to_string(getpid()) + "-abc123.tmp", false},  // this process's own
      {"QPKabcdef.tmp", false},                                   // older names carry no process id
      {"QPK" + gone + "-abc123.txt", false},
      {"XYZ" + gone + "-abc123.tmp", false},
  };
  for (const auto& file : files) dir.Write(file.name, "x");
  std::filesystem::create_directory(std::filesystem::path(dir.Folder()) / ("QPK" + gone + "-folder.tmp"));

  EXPECT_EQ(RemoveStaleTempFiles(dir.Folder(), "QPK"), 1);
  for (const auto& file : files) {
    EXPECT_EQ(!std::filesystem::exists(std::filesystem::path(dir.Folder()) / file.name), file.removed)
        << file.name;
  }
  EXPECT_TRUE(
      std::filesystem::is_directory(std::filesystem::path(dir.Folder()) / ("QPK" + gone + "-folder.tmp")));
  EXPECT_EQ(RemoveStaleTempFiles(dir.Folder() + "missing/", "QPK"), 0);
}

}  // namespace
}  // namespace folio
