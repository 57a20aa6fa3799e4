#pragma once
// TSkMedia: the "media" kind, a sound or video player driven by commands.
//
// The object itself is an invisible widget. Its master is the display: a video is
// drawn over the master's whole area (a video widget made inside the master and
// kept at its size), shown while a file with pictures is open.
//
// Keys: "load" (LoadMedia of the program folder directly followed by the value)
// and "track_bar" (LinkTrackBar). Commands (registered by RegisterMediaCommands):
// "media_load" NAME FILE, "media_play", "media_pause", "media_stop".
//
// Playing is asynchronous: a load returns at once and the player opens the file
// in the background; the linked track bar's maximum becomes the length (in
// milliseconds) when the player knows it. Failures are error messages through the
// engine's platform: a file that is not there, a format or device the player
// cannot handle, and play, pause or stop while no file is open.

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPointer>
#include <QSlider>
#include <QTimer>
#include <QVideoWidget>
#include <QWidget>
#include <string>

#include "core/base/reader_texts.h"
#include "engine/command_table.h"
#include "engine/sk_object.h"

namespace folio {

class Platform;
class TrackBarGrab;

class TSkMedia : public QWidget, public TSkObject {
  Q_OBJECT
 public:
  explicit TSkMedia(QWidget* parent);
  ~TSkMedia() override;

  bool ApplyKey(KeyContext& context, std::string_view key, const std::string& value) override;
  void Describe(QJsonObject& out) const override;

  // Where errors are reported; set from the engine when keys are applied.
  void SetPlatform(Platform* platform) { platform_ = platform; }

  // Closes what was open and opens FILE (ProgramPath of it, found on the disk
  // without regard to case), then plays. An empty FILE does nothing.
  void LoadMedia(const std::string& file);
  // "media_play": position timer on, then play.
  void Play();
  // "media_pause": a playing clip pauses, a paused one resumes; position timer off.
  void Pause();
  // "media_stop": position timer off, stop, back to the start.
  void Stop();
  // Takes over the bar's range, position and mouse press and release.
  void LinkTrackBar(QSlider* bar);

  const std::string& FileName() const { return fileName_; }
  bool IsOpen() const { return open_; }
  bool IsPlaying() const { return player_.playbackState() == QMediaPlayer::PlayingState; }
  qint64 Position() const { return player_.position(); }
  qint64 Length() const { return player_.duration(); }
  QSlider* TrackBar() const { return trackBar_; }
  const QTimer& PositionTimer() const { return positionTimer_; }
  QVideoWidget* VideoWidget() const { return video_; }
  QMediaPlayer& Player() { return player_; }

  // How often the track bar follows the player while the timer runs.
  static constexpr int kPositionInterval = 2500;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Reports the player's error for a command given while no file is open; true
  // when that was the case.
  bool ReportNotOpen();
  void ReportError(const std::string& text);
  void Close();
  void OnPlayerError(QMediaPlayer::Error error, const QString& text);
  void UpdateTrackBar();
  void FitVideo();

  QMediaPlayer player_;
  QAudioOutput audio_;
  QPointer<QVideoWidget> video_;
  QTimer positionTimer_;
  QPointer<QSlider> trackBar_;
  QPointer<TrackBarGrab> grab_;
  std::string fileName_;
  bool open_ = false;
  Platform* platform_ = nullptr;
  ReaderLanguage language_ = ReaderLanguage::Russian;  // of the manual whose screen holds it
};

// "media_load", "media_play", "media_pause" and "media_stop".
void RegisterMediaCommands(CommandTable& table);

}  // namespace folio
