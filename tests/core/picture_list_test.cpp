// The picture strip's list file and the strip page built from it.

#include "core/kinds/picture_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/files/paths.h"
#include "test_support.h"

namespace folio {
namespace {

using test::Cp;
using ::testing::ElementsAre;

// A line splits into thumbnail, picture and hint at its first "=" and the first ";" after that.
// Later "=" and ";" stay in the picture and the hint.
TEST(PictureListTest, LinesCutAtTheFirstEqualsThenTheFirstSemicolon) {
  const struct {
    const char* line;
    PictureListLine parsed;
  } cases[] = {
      {"t1.jpg=p1.jpg;Power board", {"t1.jpg", "p1.jpg", "Power board"}},
      {"t.jpg=a=b.jpg;x;y", {"t.jpg", "a=b.jpg", "x;y"}},  // further "=" and ";" stay
      {"t.jpg=p.jpg", {"t.jpg", "p.jpg", ""}},
      {"t.jpg", {"t.jpg", "", ""}},  // no "=": a bare thumbnail
      {"=p.jpg;h", {"", "p.jpg", "h"}},
      {"", {"", "", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParsePictureListLine(c.line), c.parsed) << c.line;
}

// Both "\r\n" and "\n" end a line. "a=b\r\n\r\nc=d\r\n" gives 3 entries: the blank middle line
// counts, but the final break adds none.
TEST(PictureListTest, BlankLinesAreEntriesButAFinalBreakIsNot) {
  EXPECT_EQ(ParsePictureList("a=b\r\n\r\nc=d\r\n").size(), 3u);
  EXPECT_EQ(ParsePictureList("a=b\nc=d").size(), 2u);
  EXPECT_TRUE(ParsePictureList("").empty());
}

class PictureStripTest : public ::testing::Test {
 protected:
  void SetUp() override { SetProgramFolder("/m/"); }
  void TearDown() override { SetProgramFolder(saved_); }

  // Parses UTF-8 list text, converted with Cp, into a list whose names are resolved under "/m/".
  static PictureList List(std::string_view utf8) { return PictureList(ParsePictureList(Cp(utf8)), "/m/"); }

 private:
  std::string saved_ = ProgramFolder();
};

// Names come out lower-cased with "/m/" in front, in the order picture, thumbnail, hint. The hint
// keeps its case. A bare line has an empty picture, and its one name becomes the thumbnail.
TEST_F(PictureStripTest, NormalisingMakesFullLowerCaseNames) {
  const PictureList list = List("Thumbs\\A.JPG=Pics\\A.JPG;Плата\nbare.jpg\n");
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Entries()[0], (StripEntry{"/m/pics\\a.jpg", "/m/thumbs\\a.jpg", Cp("Плата")}));
  EXPECT_EQ(list.Entries()[1], (StripEntry{"", "/m/bare.jpg", ""}));
}

// IndexOfPicture gives the last entry with that exact name, and -1 if the case differs.
// ThumbnailOf and HintOf take the first such entry, so p.jpg gives "/m/t1" and "first". A name not
// in the list gives an empty hint.
TEST_F(PictureStripTest, EqualNamesFindTheLastIndexAndTheFirstThumbnail) {
  const PictureList list = List("t1=p.jpg;first\nt2=q.jpg\nt3=p.jpg;second\n");
  EXPECT_EQ(list.IndexOfPicture("/m/p.jpg"), 2);
  EXPECT_EQ(list.IndexOfPicture("/m/q.jpg"), 1);
  EXPECT_EQ(list.IndexOfPicture("/m/P.jpg"), -1);  // exact comparison
  EXPECT_EQ(list.ThumbnailOf("/m/p.jpg"), "/m/t1");
  EXPECT_EQ(list.HintOf("/m/p.jpg"), "first");
  EXPECT_EQ(list.HintOf("$next"), "");
}

// The current entry, index 1, gets the red frame and no link. Other entries get a white frame
// linking to their picture. The bare entry has no picture and gets only its image, with no frame.
// Index 1 is not the last, so "$next" stays a link even though a disabled next picture is set.
TEST_F(PictureStripTest, PageOfASmallList) {
  const PictureList list = List("a_t.jpg=a.jpg;A\nb_t.jpg=b.jpg\nbare.jpg\n");
  StripPageSettings settings;
  settings.currentName = "/m/b.jpg";
  settings.currentIndex = 1;
  settings.prevPicture = "prev.gif";
  settings.nextPicture = "next.gif";
  settings.nextDisabledPicture = "next_off.gif";
  EXPECT_THAT(
      StripPageLines(list, settings),
      ElementsAre("<html>", "<head></head>", "<body Link=FFFFFF leftMargin=0 topMargin=1 rigthMargin=0>",
                  "<table border=\"0\"><tr>", "<td><a href=\"$prev\"><img src=\"prev.gif\" Active></a></td>",
                  "<td>",
                  "<table width=\"52\" height=\"52\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\"  "
                  "bordercolor=\"#FFFFFF\">"
                  "<tr><td><a href=\"/m/a.jpg\"><img src=\"/m/a_t.jpg\"></a></td></tr></table>",
                  "</td>", "<td>",
                  "<table width=\"52\" height=\"52\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\" "
                  "bordercolor=\"#FF0000\">"
                  "<tr><td><img src=\"/m/b_t.jpg\"></td></tr></table>",
                  "</td>", "<td>", "<img src=\"/m/bare.jpg\">", "</td>",
                  "<td><a href=\"$next\"><img src=\"next.gif\" Active></a></td>", "</tr></table>", "</body>",
                  "</html>"));
}

// Lines[4] is the previous-arrow cell, and the next-arrow cell comes 4 lines from the end, before
// "</tr></table>", "</body>" and "</html>". An arrow becomes a plain image only at its end of the
// list and only when a disabled picture is set.
TEST_F(PictureStripTest, ArrowsAtTheEnds) {
  const PictureList list = List("a_t=a.jpg\nb_t=b.jpg\n");
  const std::string prevLink = "<td><a href=\"$prev\"><img src=\"p.gif\" Active></a></td>";
  const std::string prevOff = "<td><img src=\"p_off.gif\"></td>";
  const std::string nextLink = "<td><a href=\"$next\"><img src=\"n.gif\" Active></a></td>";
  const std::string nextOff = "<td><img src=\"n_off.gif\"></td>";
  const struct {
    int index;
    bool disabledPictures;
    std::string prev, next;
  } cases[] = {
      {0, true, prevOff, nextLink},    // right after loading: index 0
      {1, true, prevLink, nextOff},    // the last picture
      {0, false, prevLink, nextLink},  // without disabled pictures the arrows stay links
      {1, false, prevLink, nextLink},
  };
  for (const auto& c : cases) {
    StripPageSettings settings;
    settings.currentIndex = c.index;
    settings.prevPicture = "p.gif";
    settings.nextPicture = "n.gif";
    if (c.disabledPictures) {
      settings.prevDisabledPicture = "p_off.gif";
      settings.nextDisabledPicture = "n_off.gif";
    }
    const std::vector<std::string> lines = StripPageLines(list, settings);
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[4], c.prev) << c.index << c.disabledPictures;
    EXPECT_EQ(lines[lines.size() - 4], c.next) << c.index << c.disabledPictures;
  }
}

// No arrow pictures are set here, and the 15 expected lines leave no room for arrow cells. So the
// two picture cells are at 6 and 9, between <center> at 3 and </center> at 12. The margins go into
// the body tag as given.
TEST_F(PictureStripTest, CentringMarginsAndEqualNames) {
  const PictureList list = List("t1=p.jpg\nt2=p.jpg\n");
  StripPageSettings settings;
  settings.centre = true;
  settings.leftMargin = 4;
  settings.topMargin = 7;
  settings.rightMargin = 2;
  settings.currentName = "/m/p.jpg";
  const std::vector<std::string> lines = StripPageLines(list, settings);
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[2], "<body Link=FFFFFF leftMargin=4 topMargin=7 rigthMargin=2>");
  EXPECT_EQ(lines[3], "<center>");
  EXPECT_EQ(lines[12], "</center>");
  // Both cells carry the red frame and the first line's thumbnail.
  EXPECT_EQ(lines[6], lines[9]);
  EXPECT_NE(lines[6].find("#FF0000"), std::string::npos);
  EXPECT_NE(lines[6].find("/m/t1"), std::string::npos);
}

// An empty list gives no lines at all, not even the <html> frame.
TEST_F(PictureStripTest, AnEmptyListMakesNoPage) { EXPECT_TRUE(StripPageLines(PictureList(), {}).empty()); }

}  // namespace
}  // namespace folio
