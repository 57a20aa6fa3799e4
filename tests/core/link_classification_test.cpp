// Link classification of the page view and the display's own following rule.

#include "core/html/link_classification.h"

#include <gtest/gtest.h>

#include "core/files/paths.h"
#include "test_support.h"

namespace folio {
namespace {

using test::Cp;

TEST(FileNamePartsTest, ExtensionAndFolderStopAtSeparatorsAndColons) {
  const struct {
    const char* name;
    const char* extension;
    const char* folder;
  } cases[] = {
      {"Chapter2.HTM", ".HTM", ""},
      {"pics\\a.b\\photo.jpeg", ".jpeg", "pics\\a.b\\"},
      {"dir.v2\\readme", "", "dir.v2\\"},  // the only dot stands before the last separator
      {"/m/pages/x.tar.gz", ".gz", "/m/pages/"},
      {"c:name", "", "c:"},
      {"a.b:c", "", "a.b:"},  // a dot before the last ':' does not count
      {"noext", "", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FileExtension(c.name), c.extension) << c.name;
    EXPECT_EQ(FolderOfFile(c.name), c.folder) << c.name;
  }
}

class LinkClassificationTest : public ::testing::Test {
 protected:
  void SetUp() override { SetProgramFolder("/opt/manual/"); }
  void TearDown() override { SetProgramFolder(saved_); }

 private:
  std::string saved_ = ProgramFolder();
};

TEST_F(LinkClassificationTest, ClassifiesByTable) {
  constexpr auto kShell = LinkAction::OpenInShell;
  constexpr auto kCommand = LinkAction::RunCommand;
  constexpr auto kPicture = LinkAction::ShowEnlargedPicture;
  constexpr auto kTree = LinkAction::SelectTreeNode;
  const struct {
    std::string target, prefix, folder;
    bool picturesOpenWindow;
    LinkDecision expected;
  } cases[] = {
      // "$" links become commands, after the action prefix when there is one.
      {"$next", "img_load*pic1", "/m/", true, {kCommand, "img_load*pic1*next", false}},
      {"$next", "", "/m/", true, {kCommand, "next", false}},
      {"$go.htm", "", "/m/", true, {kCommand, "go.htm", false}},  // "$" wins over the extension
      // Pages select their tree entry (lower-cased, anchor cut off); the display follows them.
      {"Chapter2.HTM#part", "", "/m/", true, {kTree, "chapter2.htm", false}},
      {"Pages\\Intro.html", "x", "/m/", true, {kTree, "pages\\intro.html", false}},
      // Web links anywhere in the target, in any case, go to the desktop and are handled.
      {"page.htm?go=http://example.com", "", "/m/", true, {kShell, "page.htm?go=http://example.com", true}},
      {"HTTP://Example.com/A.htm", "", "/m/", true, {kShell, "HTTP://Example.com/A.htm", true}},
      {"$ftp:x", "p", "/m/", true, {kShell, "$ftp:x", true}},
      // Other files go to the desktop and stay unhandled.
      {"Manual.PDF", "p", "/m/", true, {kShell, "Manual.PDF", false}},
      {"photo.JPEG", "", "/m/", true, {kShell, "photo.JPEG", false}},  // ".jpeg" is not a picture here
      {"dir.v2\\readme", "", "/m/", true, {kShell, "dir.v2\\readme", false}},
      // Pictures open the picture window, or become commands; either way handled.
      {"Pics\\Big.JPG", "img_load*pic1", "/m/", true, {kPicture, "Pics\\Big.JPG", true}},
      {"Pics\\Big.JPG#x", "img_load*pic1", "/m/", false, {kCommand, "img_load*pic1*Pics\\Big.JPG#x", true}},
      {"a.png", "", "/m/", false, {kCommand, "a.png", true}},
      // Flash clips: "swf*" and the target resolved against the page's folder, no prefix.
      {"Clip.SWF", "img_load*pic1", "/m/pages/", true, {kCommand, "swf*/m/pages/Clip.SWF", false}},
      {"../clips/a.swf", "", "/m/pages/", true, {kCommand, "swf*/m/clips\\a.swf", false}},
      {"a.swf", "", "", true, {kCommand, "swf*/opt/manual/a.swf", false}},  // no page: the program folder
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClassifyLink(c.target, c.prefix, c.folder, c.picturesOpenWindow), c.expected)
        << c.target << " prefix " << c.prefix << " pictures open window " << c.picturesOpenWindow;
  }
}

TEST_F(LinkClassificationTest, CyrillicTargetsAreLowerCasedForTheTree) {
  const LinkDecision decision = ClassifyLink(Cp("Глава\\Раздел.HTM#1"), "", "/m/", true);
  EXPECT_EQ(decision, (LinkDecision{LinkAction::SelectTreeNode, Cp("глава\\раздел.htm"), false}));
}

TEST(FollowClassificationTest, FollowsAnchorsPagesAndPictures) {
  const std::pair<const char*, FollowAction> cases[] = {
      {"#part", FollowAction::MoveToAnchor},
      {"Chapter2.HTM#part", FollowAction::LoadPage},
      {"a.html", FollowAction::LoadPage},
      {"photo.JPEG", FollowAction::ShowPicturePage},  // the display knows ".jpeg"
      {"pics\\a.bmp#x", FollowAction::ShowPicturePage},
      {"pics\\a.png", FollowAction::ShowPicturePage},
      {"Manual.pdf", FollowAction::Ignore},
      {"a.htm.bak", FollowAction::Ignore},
      {"", FollowAction::Ignore},
  };
  for (const auto& [target, expected] : cases) EXPECT_EQ(ClassifyFollow(target), expected) << target;
}

}  // namespace
}  // namespace folio
