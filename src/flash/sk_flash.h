#pragma once
// TSkFlash: the "flash" kind, a Flash clip played by the Ruffle player inside a
// web view that fills the object. It is a container: objects placed in it are
// docked over the clip.
//
// Keys: "anchor", "hint", "track_bar" (LinkTrackBar), "loop" (boolean, default
// false), "load" (ProgramPath of the value, LoadClip, then Play). Commands
// (RegisterFlashCommands): "flash_load" NAME FILE, "flash_play", "flash_pause",
// "flash_stop".
//
// The clip's frame count and frame rate come from its header. The player always
// loops, so a clip that must not loop ("loop" off) is served with a stop action
// added to its last frame (core/swf_header.h). The player does not
// tell which frame it shows, nor seek: the current frame is counted from play time
// and frame rate (core/flash_clock.h), going to frame 0 reloads the clip, and
// other frames cannot be reached (a track bar released elsewhere lets the clip go
// on where it is). Frames count from 0, so the linked bar's maximum is the last
// frame and the bar reaches it when the clip ends.
//
// The clip's script commands (fscommand) reach the engine as COMMAND*ARGUMENTS;
// every one is also kept in Received() in order.

#include <QElapsedTimer>
#include <QPointer>
#include <QSlider>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QWebEngineView>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "engine/command_table.h"
#include "engine/kind_registry.h"
#include "engine/rhelp_action.h"
#include "engine/sk_object.h"

namespace folio {

class FlashPage;
class Platform;
class TrackBarGrab;

class TSkFlash : public QWidget, public TSkObject {
  Q_OBJECT
 public:
  explicit TSkFlash(QWidget* parent);
  ~TSkFlash() override;

  bool ApplyKey(KeyContext& context, std::string_view key, const std::string& value) override;
  void AfterKeys(KeyContext& context) override;
  void Describe(QJsonObject& out) const override;

  // Binds the object to its engine: script commands and "end_run_flash" go to the
  // engine's dispatcher, errors to its platform.
  void BindEngine(TSkStract& engine);
  std::function<void(const RHelpAction&)> OnAction;
  void SetPlatform(Platform* platform) { platform_ = platform; }

  // Loads FILE when it exists (the previous clip stays otherwise, with the message
  // "Не найден файл FILE"); a header that cannot be read is reported and the
  // previous clip stays too. An empty FILE does nothing.
  void LoadClip(const std::string& file);
  void Play();
  void Stop();
  // "flash_pause": playing stops, stopped plays.
  void TogglePause();
  // "flash_stop": Stop, then back to frame 0.
  void Rewind();
  // Frame 0 reloads the clip; any other frame cannot be reached (see above).
  void GotoFrame(int frame);
  void LinkTrackBar(QSlider* bar);
  void SetLoop(bool loop);

  int CurrentFrame() const;
  int TotalFrames() const { return frames_; }
  double FrameRate() const { return rate_; }
  bool Playing() const { return playing_; }
  bool Loop() const { return loop_; }
  const std::string& FileName() const { return fileName_; }
  // Whether the player has the current clip open (its first frames are showing).
  bool PlayerLoaded() const { return loaded_; }
  const std::vector<std::string>& Received() const { return received_; }
  QSlider* TrackBar() const { return trackBar_; }
  const QTimer& PositionTimer() const { return positionTimer_; }
  QWebEngineView* View() const { return view_; }

  static constexpr int kPositionInterval = 500;

 signals:
  // A player event arrived ("ready", "loaded", "fscommand", "error").
  void playerEventHandled(const QString& event);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void OnPlayerEvent(const QJsonObject& event);
  void RunScript(const QString& script);
  void ReloadClip();
  void StartClock();
  void HoldClock();
  double PlayedMs() const;
  void OnPositionTimer();
  void ReportError(const std::string& text);

  QWebEngineView* view_ = nullptr;
  FlashPage* page_ = nullptr;
  bool pageReady_ = false;
  QStringList pendingScripts_;

  std::string fileName_;
  std::string clipBytes_;  // as read; served with a stop added when it must not loop
  QUrl clipUrl_;
  int frames_ = 0;
  double rate_ = 0;
  bool loop_ = false;
  bool playing_ = false;
  bool loaded_ = false;
  bool rewound_ = false;  // stopped back at frame 0: the clip loads afresh on play
  double heldMs_ = 0;     // play time before the running stretch
  QElapsedTimer running_;

  QPointer<QSlider> trackBar_;
  QPointer<TrackBarGrab> grab_;
  QTimer positionTimer_;
  bool wasPlaying_ = false;

  std::vector<std::string> received_;
  Platform* platform_ = nullptr;
  TSkStract* engine_ = nullptr;
};

// Registers TSkFlash for "flash" (over the placeholder).
void RegisterFlashKind(KindRegistry& registry);
// "flash_load", "flash_play", "flash_pause" and "flash_stop".
void RegisterFlashCommands(CommandTable& table);

}  // namespace folio
