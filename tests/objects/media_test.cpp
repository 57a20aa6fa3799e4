// The media player: loading, play, pause, stop, the linked track bar, the video
// display and the player's errors, with the sample manual's sound and video.

#include <QCoreApplication>
#include <QMouseEvent>
#include <QSlider>
#include <filesystem>
#include <gmock/gmock.h>

#include "objects/sk_media.h"
#include "objects_fixture.h"
#include "support/wait_for.h"

namespace folio::test {
namespace {

// How long a player may take to start, seek or report.
constexpr int kPlayerWaitMs = 5000;

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A display panel with the player "player" in it and the track bar "bar".
constexpr const char* kScreen =
    "[main]\ntype=form\n"
    "[bar]\ntype=track_bar\nleft=10\ntop=160\nwidth=192\nheight=24\n"
    "[display]\ntype=panel\nleft=10\ntop=10\nwidth=192\nheight=144\n"
    "[player]\ntype=media\nmaster=display\ntrack_bar=bar\n";

// Registers the standard commands and copies the sample manual's sound and video into a "media"
// folder under the test folder, so actions can name them as media\tone.ogg and media\video.ogv.
class MediaTest : public ObjectsTest {
 protected:
  MediaTest() {
    RegisterStandardCommands(commands_);
    for (const char* name : {"tone.ogg", "video.ogv"}) {
      std::filesystem::create_directories(std::filesystem::path(dir_.Native()) / "media");
      std::filesystem::copy_file(std::filesystem::path(FOLIO_SAMPLE_MANUAL) / "media" / name,
                                 std::filesystem::path(dir_.Native()) / "media" / name);
    }
  }

  // The cast is dereferenced unchecked, so "player" in the screen must be a media object; Bar and
  // Run work through built_, not through the engine built here.
  TSkMedia& Build(const std::string& screen = kScreen) {
    TSkStract& engine = BuildScreen(screen);
    QuietLookups quiet(engine);
    return *dynamic_cast<TSkMedia*>(engine.GetComponent("player", ObjectKind::Media));
  }
  QSlider& Bar() {
    QuietLookups quiet(*built_);
    return *dynamic_cast<QSlider*>(built_->GetComponent("bar", ObjectKind::TrackBar)->Widget());
  }
  void Run(const std::string& action) { built_->RunAction(Cp(action)); }
  // Recorded texts are converted from CP1251 to UTF-8 so they can be compared with this file's
  // UTF-8 literals.
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& m : platform_.Recorded().Messages()) texts.push_back(Cp1251ToUtf8(m.text));
    return texts;
  }
  void Mouse(QSlider& bar, QEvent::Type type) {
    // A press reports the left button as held; a release reports no buttons, because the button is
    // already up by then.
    QMouseEvent event(type, QPointF(2, 2), bar.mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&bar, &event);
  }
};

TEST_F(MediaTest, LoadsPlaysPausesResumesAndStops) {
  TSkMedia& media = Build();
  Run("media_load*player*media\\tone.ogg");
  // The player starts asynchronously, so this waits until it plays, knows the length and has
  // moved, up to kPlayerWaitMs. On failure it prints any messages.
  ASSERT_TRUE(
      WaitFor([&] { return media.IsPlaying() && media.Length() > 0 && media.Position() > 0; }, kPlayerWaitMs))
      << testing::PrintToString(Messages());
  EXPECT_EQ(media.FileName(), "media\\tone.ogg");
  // The sample tone lasts about two seconds, so the length in milliseconds is 2000 give or take
  // 100.
  EXPECT_NEAR(media.Length(), 2000, 100);
  EXPECT_EQ(Bar().maximum(), media.Length());
  EXPECT_TRUE(media.PositionTimer().isActive());

  Run("media_pause*player");
  EXPECT_EQ(media.Player().playbackState(), QMediaPlayer::PausedState);
  EXPECT_FALSE(media.PositionTimer().isActive());
  Run("media_pause*player");  // resumes, but the bar no longer follows
  EXPECT_TRUE(media.IsPlaying());
  EXPECT_FALSE(media.PositionTimer().isActive());
  Run("media_play*player");
  EXPECT_TRUE(media.PositionTimer().isActive());

  Bar().setValue(700);
  Run("media_stop*player");
  EXPECT_EQ(media.Player().playbackState(), QMediaPlayer::StoppedState);
  EXPECT_EQ(media.Position(), 0);
  EXPECT_EQ(Bar().value(), 0);
  EXPECT_FALSE(media.PositionTimer().isActive());
  Run("media_play*player");
  EXPECT_TRUE(WaitFor([&] { return media.Position() > 0; }, kPlayerWaitMs));
  EXPECT_TRUE(Messages().empty()) << testing::PrintToString(Messages());
}

TEST_F(MediaTest, TrackBarPressHoldsAndReleaseSeeksAndPlays) {
  TSkMedia& media = Build(
      "[main]\ntype=form\n[bar]\ntype=track_bar\n[display]\ntype=panel\n"
      "[player]\ntype=media\nmaster=display\ntrack_bar=bar\nload=media\\video.ogv\n");
  // A length over 2000 ms is needed so the later seek to 2000 lands inside the video.
  ASSERT_TRUE(WaitFor([&] { return media.IsPlaying() && Bar().maximum() > 2000; }, kPlayerWaitMs));
  // Pressing the bar pauses the player and stops the timer, so the bar no longer follows while it
  // is held.
  Mouse(Bar(), QEvent::MouseButtonPress);
  EXPECT_FALSE(media.IsPlaying());
  EXPECT_FALSE(media.PositionTimer().isActive());
  const qint64 held = media.Position();
  Bar().setValue(2000);
  Mouse(Bar(), QEvent::MouseButtonRelease);
  EXPECT_TRUE(media.PositionTimer().isActive());
  EXPECT_TRUE(WaitFor([&] { return media.IsPlaying() && media.Position() >= 2000; }, kPlayerWaitMs));
  EXPECT_GT(media.Position(), held);
  // The timer's tick puts the player's position on the bar.
  Bar().setValue(0);
  // The timeout signal is raised directly as one tick. The bar was set to 0 just before, so a
  // value of 2000 or more can only come from the player's position.
  QMetaObject::invokeMethod(const_cast<QTimer*>(&media.PositionTimer()), "timeout");
  EXPECT_GE(Bar().value(), 2000);
}

TEST_F(MediaTest, VideoFillsItsMasterAndFollowsItsSize) {
  window_.show();  // a hidden window holds resize events back
  TSkMedia& media = Build();
  QWidget& display = *media.parentWidget();
  // Until a video is loaded the picture widget stays hidden inside its master panel.
  EXPECT_FALSE(media.VideoWidget()->isVisibleTo(&display));
  Run("media_load*player*media\\video.ogv");
  ASSERT_TRUE(WaitFor([&] { return !media.VideoWidget()->isHidden(); }, kPlayerWaitMs));
  EXPECT_EQ(media.VideoWidget()->geometry(), display.rect());
  display.resize(300, 200);
  // The shown window lets the resize arrive at once, and the video at once takes the panel's new
  // rect.
  EXPECT_EQ(media.VideoWidget()->geometry(), QRect(0, 0, 300, 200));
  Run("media_load*player*media\\tone.ogg");  // a sound hides the picture
  EXPECT_TRUE(media.VideoWidget()->isHidden());
}

// Each case builds a fresh screen and clears old messages. It expects exactly one message, with
// the player left neither open nor playing. Play, pause or stop with no file each report that no
// file is open. A missing file is reported with the test folder joined to its name. An unknown
// player name is reported by the component lookup.
TEST_F(MediaTest, ReportsErrorsInsteadOfPlaying) {
  dir_.Write("media/broken.ogg", "this is not a sound file at all, only text");
  // The folder is converted to UTF-8 because Messages returns UTF-8 texts.
  const std::string folder = Cp1251ToUtf8(dir_.Folder());
  const struct {
    const char* action;
    std::string message;
  } cases[] = {
      {"media_play*player", "Медиаплеер: файл не открыт"},
      {"media_pause*player", "Медиаплеер: файл не открыт"},
      {"media_stop*player", "Медиаплеер: файл не открыт"},
      {"media_load*player*media\\missing.ogg", "Не найден файл " + folder + "media\\missing.ogg"},
      {"media_load*nobody*media\\tone.ogg", "GetComponent. Не найден контрол: nobody"},
  };
  for (const auto& c : cases) {
    TSkMedia& media = Build();
    platform_.Recorded().Clear();
    Run(c.action);
    ASSERT_EQ(Messages().size(), 1u) << c.action;
    EXPECT_THAT(Messages()[0], HasSubstr(c.message)) << c.action;
    EXPECT_FALSE(media.IsOpen());
    EXPECT_FALSE(media.IsPlaying());
  }

  TSkMedia& media = Build();
  platform_.Recorded().Clear();
  Run("media_load*player*media\\broken.ogg");
  // A file that cannot be decoded fails only once the player tries it, so its message is waited
  // for rather than read at once.
  ASSERT_TRUE(WaitFor([&] { return !Messages().empty(); }, kPlayerWaitMs));
  EXPECT_THAT(Messages()[0], HasSubstr("Медиаплеер: не удалось воспроизвести media\\broken.ogg\r\n"));
  EXPECT_FALSE(media.IsOpen());
  EXPECT_FALSE(media.PositionTimer().isActive());
  Run("media_play*player");  // the failed file is not open
  EXPECT_THAT(Messages().back(), HasSubstr("Медиаплеер: файл не открыт"));
}

}  // namespace
}  // namespace folio::test
