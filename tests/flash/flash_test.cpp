// The Flash kind with the real player: the sample clip's script commands reach
// the engine in order, its end is reported, the play controls and the track bar
// drive it, and missing or damaged clips are reported.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <filesystem>
#include <gmock/gmock.h>

#include "../objects/objects_fixture.h"
#include "flash/sk_flash.h"
#include "support/wait_for.h"

namespace folio::test {
namespace {

// The player's first start compiles its WebAssembly, which takes seconds on a
// busy machine.
constexpr int kPlayerStartMs = 90000;

using ::testing::Contains;
using ::testing::ElementsAre;

void Pump(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class FlashTest : public ObjectsTest {
 protected:
  FlashTest() {
    RegisterFlashKind(kinds_);
    RegisterEngineCommands(commands_);
    RegisterFlashCommands(commands_);
    std::filesystem::create_directories(std::filesystem::path(dir_.Native()) / "media");
    std::filesystem::copy_file(std::filesystem::path(FOLIO_SAMPLE_MANUAL) / "media" / "clip.swf",
                               std::filesystem::path(dir_.Native()) / "media" / "clip.swf");
  }

  // The sample clip with a bar and the label its commands hide and show.
  TSkFlash& Build(const std::string& keys = "track_bar=bar\nload=media\\clip.swf\n") {
    TSkStract& engine = BuildScreen(
        "[main]\ntype=form\n[bar]\ntype=track_bar\n[flash_done]\ntype=label\n"
        "[clip]\ntype=flash\nwidth=320\nheight=240\n" +
        keys);
    engine.Dispatcher().SetHostHook([this](const RHelpAction& action) { host_.push_back(action.Action); });
    QuietLookups quiet(engine);
    return *dynamic_cast<TSkFlash*>(engine.GetComponent("clip", ObjectKind::Flash));
  }
  QWidget& Widget(const char* name) {
    QuietLookups quiet(*built_);
    return *built_->GetControl(name)->Widget();
  }
  QSlider& Bar() { return static_cast<QSlider&>(Widget("bar")); }
  void Run(const std::string& action) { built_->RunAction(Cp(action)); }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& m : platform_.Recorded().Messages()) texts.push_back(Cp1251ToUtf8(m.text));
    return texts;
  }
  void Mouse(QEvent::Type type) {
    QMouseEvent event(type, QPointF(2, 2), Bar().mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Bar(), &event);
  }

  std::vector<std::string> host_;
};

TEST_F(FlashTest, SampleClipRunsItsCommandsReportsItsEndAndObeysTheControls) {
  window_.show();
  TSkFlash& flash = Build();
  EXPECT_EQ(flash.TotalFrames(), 36);
  EXPECT_DOUBLE_EQ(flash.FrameRate(), 12);
  EXPECT_EQ(Bar().maximum(), 35);
  EXPECT_TRUE(flash.Playing());

  // Frame 0 hides the label, the last frame shows it again; the bar reaches its
  // end and "end_run_flash" goes on to the host, again on every tick.
  ASSERT_TRUE(WaitFor([&] { return flash.Received().size() >= 2; }, kPlayerStartMs))
      << testing::PrintToString(Messages());
  EXPECT_THAT(flash.Received(), ElementsAre("visible*flash_done*0", "visible*flash_done*1"));
  EXPECT_TRUE(Widget("flash_done").isVisible());
  ASSERT_TRUE(WaitFor([&] { return host_.size() >= 2; }, 5000));
  EXPECT_THAT(host_, Contains("end_run_flash"));
  EXPECT_EQ(Bar().value(), 35);
  EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());

  // Play at the end starts the clip again from its first frame, although it
  // stopped there by itself and never counted as stopped.
  Run("flash_play*clip");
  EXPECT_TRUE(flash.Playing());
  EXPECT_EQ(flash.CurrentFrame(), 0);
  ASSERT_TRUE(WaitFor([&] { return flash.Received().size() >= 3; }, 30000));
  EXPECT_EQ(flash.Received()[2], "visible*flash_done*0");

  // Stop goes back to frame 0 (the area keeps the frame shown; the clip is
  // loaded afresh when it plays again).
  Run("flash_stop*clip");
  EXPECT_FALSE(flash.Playing());
  EXPECT_EQ(flash.CurrentFrame(), 0);
  ASSERT_TRUE(WaitFor([&] { return flash.PlayerLoaded(); }, kPlayerStartMs));
  Pump(400);
  EXPECT_EQ(flash.CurrentFrame(), 0);

  // Play runs on from frame 0; pause holds the frame, a second pause plays on.
  Run("flash_play*clip");
  EXPECT_TRUE(flash.Playing());
  ASSERT_TRUE(WaitFor([&] { return flash.CurrentFrame() >= 3; }, 5000));
  Run("flash_pause*clip");
  EXPECT_FALSE(flash.Playing());
  const int held = flash.CurrentFrame();
  Pump(300);
  EXPECT_EQ(flash.CurrentFrame(), held);
  Run("flash_pause*clip");
  EXPECT_TRUE(flash.Playing());
  ASSERT_TRUE(WaitFor([&] { return flash.CurrentFrame() > held; }, 5000));

  // Grabbing the bar stops the clip; releasing it at the start restarts it from
  // frame 0 and, as it was playing, plays on.
  Mouse(QEvent::MouseButtonPress);
  EXPECT_FALSE(flash.Playing());
  EXPECT_FALSE(flash.PositionTimer().isActive());
  Bar().setValue(0);
  Mouse(QEvent::MouseButtonRelease);
  EXPECT_TRUE(flash.Playing());
  EXPECT_TRUE(flash.PositionTimer().isActive());
  EXPECT_EQ(flash.CurrentFrame(), 0);
}

TEST_F(FlashTest, ReportsMissingAndDamagedClipsAndKeepsThePreviousOne) {
  dir_.Write("media/damaged.swf", std::string("CWS\x08\x40\x00\x00\x00not zlib at all", 19));
  dir_.Write("media/picture.swf", "GIF89a, not a clip");
  const std::string folder = Cp1251ToUtf8(dir_.Folder());
  TSkFlash& flash = Build("track_bar=bar\n");
  Run("flash_play*clip");  // no clip yet: nothing happens
  EXPECT_FALSE(flash.Playing());
  Run("flash_load*clip*" + folder + "media\\clip.swf");
  EXPECT_EQ(flash.TotalFrames(), 36);
  platform_.Recorded().Clear();

  const struct {
    std::string file;
    std::string message;
  } cases[] = {
      {folder + "media\\missing.swf", "Не найден файл " + folder + "media\\missing.swf"},
      {folder + "media\\damaged.swf",
       "Flash: не удалось прочитать ролик " + folder +
           "media\\damaged.swf\r\ndamaged Flash clip: the header is cut short or does not decompress"},
      {folder + "media\\picture.swf",
       "Flash: не удалось прочитать ролик " + folder +
           "media\\picture.swf\r\nnot a Flash clip: the signature is not FWS, CWS or ZWS"},
  };
  for (const auto& c : cases) {
    platform_.Recorded().Clear();
    Run("flash_load*clip*" + c.file);
    EXPECT_THAT(Messages(), ElementsAre(c.message));
    EXPECT_EQ(Cp1251ToUtf8(flash.FileName()), folder + "media\\clip.swf");
    EXPECT_EQ(flash.TotalFrames(), 36);
    EXPECT_TRUE(flash.Playing());  // the following Play acts on the previous clip
  }
  platform_.Recorded().Clear();
  Run("flash_stop*nobody");
  EXPECT_THAT(Messages(), ElementsAre("screen.txt\r\nGetComponent. Не найден контрол: nobody"));
}

}  // namespace
}  // namespace folio::test
