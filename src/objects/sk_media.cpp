#include "objects/sk_media.h"

#include <QEvent>
#include <QSlider>
#include <QUrl>
#include <QVideoWidget>

#include "core/files/disk_files.h"
#include "core/files/paths.h"
#include "engine/sk_form.h"
#include "engine/sk_stract.h"
#include "objects/track_bar_grab.h"
#include "platform/platform.h"
#include "platform/qt_text.h"
#include "core/base/reader_texts.h"

namespace folio {
namespace {

// "Не найден файл "
constexpr char kFileNotFound[] = "\xCD\xE5 \xED\xE0\xE9\xE4\xE5\xED \xF4\xE0\xE9\xEB ";
// "Медиаплеер: файл не открыт" (a command while no file is open)
constexpr char kNotOpen[] =
    "\xCC\xE5\xE4\xE8\xE0\xEF\xEB\xE5\xE5\xF0: \xF4\xE0\xE9\xEB \xED\xE5 \xEE\xF2\xEA\xF0\xFB\xF2";
// "Медиаплеер: не удалось воспроизвести " (followed by the file and the player's reason)
constexpr char kCannotPlay[] =
    "\xCC\xE5\xE4\xE8\xE0\xEF\xEB\xE5\xE5\xF0: \xED\xE5 \xF3\xE4\xE0\xEB\xEE\xF1\xFC "
    "\xE2\xEE\xF1\xEF\xF0\xEE\xE8\xE7\xE2\xE5\xF1\xF2\xE8 ";

}  // namespace

TSkMedia::TSkMedia(QWidget* parent) : QWidget(parent), TSkObject(this, ObjectKind::Media) {
  // The object never shows itself (its master is the display): no size, no mouse.
  hide();
  setAttribute(Qt::WA_TransparentForMouseEvents);
  resize(0, 0);
  // Without a sound device Qt's output falls back to a silent sink that keeps
  // time, so sounds still play (silently) and positions still advance.
  player_.setAudioOutput(&audio_);
  positionTimer_.setInterval(kPositionInterval);
  connect(&positionTimer_, &QTimer::timeout, this, &TSkMedia::UpdateTrackBar);
  connect(&player_, &QMediaPlayer::errorOccurred, this, &TSkMedia::OnPlayerError);
  connect(&player_, &QMediaPlayer::durationChanged, this, [this](qint64 length) {
    if (trackBar_ && length > 0) trackBar_->setMaximum(static_cast<int>(std::min<qint64>(length, INT_MAX)));
  });
  connect(&player_, &QMediaPlayer::hasVideoChanged, this, [this](bool hasVideo) {
    if (!video_) return;
    video_->setVisible(hasVideo);
    if (hasVideo) {
      FitVideo();
      video_->raise();
    }
  });
  if (parent != nullptr) {
    video_ = new QVideoWidget(parent);
    video_->setObjectName(QStringLiteral("folio_media_video"));
    video_->hide();
    player_.setVideoOutput(video_.data());
    parent->installEventFilter(this);
  }
}

TSkMedia::~TSkMedia() {
  positionTimer_.stop();
  player_.stop();
  if (QWidget* display = parentWidget()) display->removeEventFilter(this);
  player_.setVideoOutput(nullptr);
  delete video_.data();  // made in the master for this player only
}

bool TSkMedia::ApplyKey(KeyContext& context, std::string_view key, const std::string& value) {
  SetPlatform(&context.engine.Host().Environment().platform);
  language_ = context.engine.Host().Environment().readerLanguage;
  if (key == "load") {
    LoadMedia(ProgramFolder() + value);
  } else if (key == "track_bar") {
    if (TSkObject* bar = context.engine.GetComponent(value, ObjectKind::TrackBar)) {
      LinkTrackBar(dynamic_cast<QSlider*>(bar->Widget()));
    }
  } else {
    return TSkObject::ApplyKey(context, key, value);
  }
  return true;
}

void TSkMedia::Describe(QJsonObject& out) const {
  out["file"] = ToQString(fileName_);
  out["open"] = open_;
  out["playing"] = IsPlaying();
  out["paused"] = player_.playbackState() == QMediaPlayer::PausedState;
  out["position"] = Position();
  out["length"] = Length();
  out["video"] = video_ != nullptr && !video_->isHidden();
  out["timer"] = positionTimer_.isActive();
}

void TSkMedia::ReportError(const std::string& text) {
  if (platform_ != nullptr) platform_->Messages().ShowMessage(MessageKind::Error, text);
}

bool TSkMedia::ReportNotOpen() {
  if (open_) return false;
  ReportError(ReaderText(language_, kNotOpen));
  return true;
}

void TSkMedia::Close() {
  positionTimer_.stop();
  player_.stop();
  player_.setSource(QUrl());
  open_ = false;
  if (video_) video_->hide();
}

void TSkMedia::LoadMedia(const std::string& file) {
  if (file.empty()) return;
  fileName_ = file;
  Close();
  const std::string path = ProgramPath(file);
  const std::optional<std::string> native = FindDiskFile(path);
  if (!native) {
    ReportError(ReaderText(language_, kFileNotFound) + path);
    return;
  }
  player_.setSource(QUrl::fromLocalFile(QString::fromStdString(*native)));
  open_ = true;
  if (trackBar_) {
    if (Length() > 0) trackBar_->setMaximum(static_cast<int>(std::min<qint64>(Length(), INT_MAX)));
    positionTimer_.start();
  }
  player_.play();
}

void TSkMedia::Play() {
  if (ReportNotOpen()) return;
  positionTimer_.start();
  player_.play();
}

void TSkMedia::Pause() {
  if (ReportNotOpen()) return;
  switch (player_.playbackState()) {
    case QMediaPlayer::PlayingState:
      player_.pause();
      break;
    case QMediaPlayer::PausedState:
      player_.play();
      break;
    case QMediaPlayer::StoppedState:
      break;  // nothing plays, nothing to pause or resume
  }
  positionTimer_.stop();
}

void TSkMedia::Stop() {
  if (ReportNotOpen()) return;
  positionTimer_.stop();
  player_.stop();
  player_.setPosition(0);
  if (trackBar_) trackBar_->setValue(0);
}

void TSkMedia::LinkTrackBar(QSlider* bar) {
  if (grab_) delete grab_.data();
  trackBar_ = bar;
  if (bar == nullptr) return;
  grab_ = new TrackBarGrab(
      *bar,
      [this] {
        positionTimer_.stop();
        // Holding still where it is (the player's own stop would rewind).
        if (open_ && IsPlaying()) player_.pause();
      },
      [this] {
        if (!open_ || !trackBar_) return;
        player_.setPosition(trackBar_->value());
        positionTimer_.start();
        player_.play();
      },
      this);
}

void TSkMedia::UpdateTrackBar() {
  if (trackBar_) trackBar_->setValue(static_cast<int>(std::min<qint64>(Position(), INT_MAX)));
}

void TSkMedia::OnPlayerError(QMediaPlayer::Error error, const QString& text) {
  if (error == QMediaPlayer::NoError) return;
  const std::string file = fileName_;
  Close();
  ReportError(ReaderText(language_, kCannotPlay) + file + "\r\n" + FromQString(text));
}

void TSkMedia::FitVideo() {
  if (video_ && parentWidget()) video_->setGeometry(parentWidget()->rect());
}

bool TSkMedia::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) FitVideo();
  return QWidget::eventFilter(watched, event);
}

}  // namespace folio
