// "flash" on paper, as the manual checker builds it: the player's keys and
// commands are taken and its clip is read with the player's own messages, but no
// player (web view) is made, so this test program does not even link the web
// engine.

#include "objects/flash_on_paper.h"

#include <QCoreApplication>
#include <filesystem>
#include <gmock/gmock.h>

#include "core/base/cp1251.h"
#include "objects_fixture.h"

namespace folio::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FlashOnPaperTest : public ObjectsTest {
 protected:
  FlashOnPaperTest() {
    RegisterEngineCommands(commands_);
    RegisterFlashOnPaper(kinds_, commands_);
    namespace fs = std::filesystem;
    fs::create_directories(fs::path(dir_.Native()) / "media");
    fs::copy_file(fs::path(FOLIO_SAMPLE_MANUAL) / "media" / "clip.swf",
                  fs::path(dir_.Native()) / "media" / "clip.swf");
    dir_.Write("media/damaged.swf", std::string("CWS\x08\x40\x00\x00\x00not zlib at all", 19));
  }

  TSkFlashOnPaper& Build(const std::string& keys) {
    TSkStract& engine = BuildScreen(
        "[main]\ntype=form\n[bar]\ntype=track_bar\n"
        "[clip]\ntype=flash\nwidth=320\nheight=240\n" +
        keys + "[over]\ntype=label\nmaster=clip\nalign=client\n");
    return *dynamic_cast<TSkFlashOnPaper*>(engine.GetComponent("clip", ObjectKind::Flash));
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& m : platform_.Recorded().Messages()) texts.push_back(Cp1251ToUtf8(m.text));
    return texts;
  }
};

TEST_F(FlashOnPaperTest, TakesThePlayersKeysReadsTheClipAndDocksItsChildrenWithoutAPlayer) {
  TSkFlashOnPaper& flash = Build("track_bar=bar\nloop=1\nhint=Ролик\nload=media\\clip.swf\n");
  EXPECT_THAT(Messages(), IsEmpty());
  QJsonObject described;
  flash.Describe(described);
  EXPECT_TRUE(described["file"].toString().endsWith("media\\clip.swf"));
  EXPECT_EQ(described["frames"].toInt(), 36);
  EXPECT_TRUE(described["loop"].toBool());
  EXPECT_EQ(flash.toolTip(), QStringLiteral("Ролик"));
  // Objects placed in it are docked over it, as over the player.
  QWidget* over = built_->GetControl("over")->Widget();
  EXPECT_EQ(over->parentWidget(), &flash);
  EXPECT_EQ(over->geometry(), flash.rect());
  // No web view or any other child stands for a player.
  EXPECT_EQ(flash.findChildren<QWidget*>().size(), 1);
}

TEST_F(FlashOnPaperTest, ReportsWhatThePlayerReportsForMissingAndDamagedClips) {
  const std::string folder = Cp1251ToUtf8(dir_.Folder());
  const struct {
    std::string keys;
    std::string action;
    std::string message;
  } cases[] = {
      {"load=media\\missing.swf\n", "", "Не найден файл " + folder + "media\\missing.swf"},
      {"", "flash_load*clip*" + folder + "media\\missing.swf",
       "Не найден файл " + folder + "media\\missing.swf"},
      {"load=media\\damaged.swf\n", "",
       "Flash: не удалось прочитать ролик " + folder +
           "media\\damaged.swf\r\ndamaged Flash clip: the header is cut short or does not decompress"},
      {"track_bar=nobody\n", "", "screen.txt\r\nGetComponent. Не найден контрол: nobody"},
  };
  for (const auto& c : cases) {
    platform_.Recorded().Clear();
    Build(c.keys);
    if (!c.action.empty()) built_->RunAction(Cp(c.action));
    EXPECT_THAT(Messages(), ElementsAre(c.message)) << c.keys << c.action;
  }
  // The play controls are known commands that do nothing on paper.
  platform_.Recorded().Clear();
  for (const char* action : {"flash_play*clip", "flash_pause*clip", "flash_stop*clip"})
    built_->RunAction(action);
  EXPECT_THAT(Messages(), IsEmpty());
}

}  // namespace
}  // namespace folio::test
