// The reader language a manual's start screen names, read before its windows
// are built.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "app/manual_start.h"
#include "core/files/archive.h"
#include "core/files/paths.h"

namespace folio {
namespace {

namespace fs = std::filesystem;

TEST(ReaderLanguageTest, TheStartScreensLanguageKeyChoosesIt) {
  const struct {
    const char* startScreen;  // nullptr: no start screen at all
    ReaderLanguage language;
  } cases[] = {
      {"[main]\r\ntype=form\r\nlanguage=en\r\n", ReaderLanguage::English},
      {"[main]\r\ntype=form\r\nlanguage=ru\r\n", ReaderLanguage::Russian},
      {"[main]\r\ntype=form\r\n", ReaderLanguage::Russian},
      {"[other]\r\nlanguage=en\r\n", ReaderLanguage::Russian},
      {nullptr, ReaderLanguage::Russian},
  };
  char pattern[] = "/tmp/folio-reader-language-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path folder = pattern;
  SetProgramFolder(folder.string() + "/");
  for (const auto& c : cases) {
    fs::remove(folder / "struct_main.txt");
    if (c.startScreen != nullptr)
      std::ofstream(folder / "struct_main.txt", std::ios::binary) << c.startScreen;
    OpenArchive(ProgramPath("interface.dat"));  // none: the loose file is read
    EXPECT_EQ(ManualReaderLanguage(), c.language) << (c.startScreen ? c.startScreen : "(none)");
    CloseArchive();
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace folio
