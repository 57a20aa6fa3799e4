#include "flash/sk_flash.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QResizeEvent>

#include "core/base/values.h"
#include "core/files/archive.h"
#include "core/files/paths.h"
#include "core/kinds/flash_clock.h"
#include "core/kinds/swf_header.h"
#include "engine/dock.h"
#include "engine/key_values.h"
#include "engine/named_object_command.h"
#include "engine/sk_form.h"
#include "engine/sk_stract.h"
#include "flash/flash_player_setup.h"
#include "flash/flash_web_context.h"
#include "objects/control_setup.h"
#include "objects/flash_on_paper.h"
#include "objects/track_bar_grab.h"
#include "platform/platform.h"
#include "platform/qt_text.h"

namespace folio {
namespace {

// "Flash: нет проигрывателя Ruffle в " (followed by the folder searched)
constexpr char kNoPlayer[] =
    "Flash: \xED\xE5\xF2 \xEF\xF0\xEE\xE8\xE3\xF0\xFB\xE2\xE0\xF2\xE5\xEB\xFF Ruffle \xE2 ";

QString JsString(const QString& text) {
  return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

}  // namespace

TSkFlash::TSkFlash(QWidget* parent) : QWidget(parent), TSkObject(this, ObjectKind::Flash) {
  TakeInitialBounds(*this);
  view_ = new QWebEngineView(this);
  view_->setObjectName(QStringLiteral("folio_flash_view"));
  view_->setContextMenuPolicy(Qt::NoContextMenu);  // the player's own menu stays off too
  page_ = new FlashPage(view_);
  view_->setPage(page_);
  view_->setGeometry(rect());
  view_->lower();
  connect(page_, &FlashPage::playerEvent, this, &TSkFlash::OnPlayerEvent);
  page_->load(FlashWebContext::PageUrl());

  positionTimer_.setInterval(kPositionInterval);
  connect(&positionTimer_, &QTimer::timeout, this, &TSkFlash::OnPositionTimer);
}

TSkFlash::~TSkFlash() {
  if (!clipUrl_.isEmpty()) FlashWebContext::Instance().Forget(clipUrl_);
}

void TSkFlash::BindEngine(TSkStract& engine) {
  if (engine_ == &engine) return;
  engine_ = &engine;
  platform_ = &engine.Host().Environment().platform;
  OnAction = [&engine](const RHelpAction& action) { engine.Dispatcher().Dispatch(action); };
}

bool TSkFlash::ApplyKey(KeyContext& context, std::string_view key, const std::string& value) {
  BindEngine(context.engine);
  if (ApplySharedKey(*this, kAnchorKey | kHintKey, key, value)) return true;
  if (key == "track_bar") {
    if (TSkObject* bar = context.engine.GetComponent(value, ObjectKind::TrackBar)) {
      LinkTrackBar(dynamic_cast<QSlider*>(bar->Widget()));
    }
  } else if (key == "loop") {
    SetLoop(BoolFromText(value, false));
  } else if (key == "load") {
    LoadClip(ProgramPath(value));
    Play();
  } else {
    return TSkObject::ApplyKey(context, key, value);
  }
  return true;
}

void TSkFlash::AfterKeys(KeyContext& context) { BindEngine(context.engine); }

void TSkFlash::Describe(QJsonObject& out) const {
  out["hint"] = toolTip();
  out["file"] = ToQString(fileName_);
  out["playing"] = playing_;
  out["frame"] = CurrentFrame();
  out["frames"] = frames_;
  out["frame_rate"] = rate_;
  out["loop"] = loop_;
  out["player_loaded"] = loaded_;
  QJsonArray received;
  for (const std::string& command : received_) received.append(ToQString(command));
  out["received"] = received;
}

void TSkFlash::ReportError(const std::string& text) {
  if (platform_ != nullptr) platform_->Messages().ShowMessage(MessageKind::Error, text);
}

void TSkFlash::RunScript(const QString& script) {
  if (pageReady_) {
    page_->runJavaScript(script);
  } else {
    pendingScripts_.append(script);
  }
}

void TSkFlash::LoadClip(const std::string& file) {
  if (file.empty()) return;
  std::string problem;
  std::optional<FlashClipFile> clip = OpenFlashClip(file, problem);
  if (!clip) {
    ReportError(problem);
    return;
  }
  fileName_ = file;
  frames_ = clip->header.frameCount;
  rate_ = clip->header.frameRate;
  clipBytes_ = std::move(clip->bytes);
  ReloadClip();
  if (trackBar_) {
    trackBar_->setMaximum(std::max(frames_ - 1, 0));
    positionTimer_.start();
  }
}

void TSkFlash::ReloadClip() {
  rewound_ = false;
  heldMs_ = 0;
  running_.invalidate();
  loaded_ = false;
  if (clipBytes_.empty()) return;
  // The player always loops, so a clip that must not loop gets a stop action on
  // its last frame; one that cannot take it is played as it is.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(clipBytes_.data());
  std::optional<std::string> stopping;
  if (!loop_) stopping = SwfStoppingAtLastFrame(std::span<const std::uint8_t>(bytes, clipBytes_.size()));
  const std::string& served = stopping ? *stopping : clipBytes_;
  if (!clipUrl_.isEmpty()) FlashWebContext::Instance().Forget(clipUrl_);
  clipUrl_ =
      FlashWebContext::Instance().Serve(QByteArray(served.data(), static_cast<qsizetype>(served.size())));
  RunScript(QStringLiteral("folioLoad(%1)").arg(JsString(clipUrl_.toString())));
}

void TSkFlash::Play() {
  if (clipUrl_.isEmpty()) return;
  // A clip that stopped on its last frame starts again from its first, also
  // when it stopped there by itself (it still counts as playing then).
  if (rewound_ || (!loop_ && loaded_ && CurrentFrame() >= frames_ - 1 && frames_ > 1)) ReloadClip();
  playing_ = true;
  RunScript(QStringLiteral("folioPlay()"));
  StartClock();
}

void TSkFlash::Stop() {
  if (clipUrl_.isEmpty()) return;
  HoldClock();
  playing_ = false;
  RunScript(QStringLiteral("folioPause()"));
}

void TSkFlash::TogglePause() {
  if (playing_) {
    Stop();
  } else {
    Play();
  }
}

void TSkFlash::Rewind() {
  Stop();
  // Back at frame 0 for the clock and the bar; the area keeps the frame it shows.
  // A player loaded afresh and held at once shows nothing until it has drawn, and
  // when that is cannot be known here, so the clip is loaded again when it plays.
  heldMs_ = 0;
  running_.invalidate();
  rewound_ = true;
}

void TSkFlash::GotoFrame(int frame) {
  if (frame <= 0) ReloadClip();
}

void TSkFlash::SetLoop(bool loop) { loop_ = loop; }

void TSkFlash::StartClock() {
  if (!playing_ || !loaded_ || running_.isValid()) return;
  running_.start();
}

void TSkFlash::HoldClock() {
  if (!running_.isValid()) return;
  heldMs_ += static_cast<double>(running_.elapsed());
  running_.invalidate();
}

double TSkFlash::PlayedMs() const {
  return heldMs_ + (running_.isValid() ? static_cast<double>(running_.elapsed()) : 0.0);
}

int TSkFlash::CurrentFrame() const { return FlashFrameAt(PlayedMs(), rate_, frames_, loop_); }

void TSkFlash::LinkTrackBar(QSlider* bar) {
  if (grab_) delete grab_.data();
  trackBar_ = bar;
  if (bar == nullptr) return;
  grab_ = new TrackBarGrab(
      *bar,
      [this] {
        wasPlaying_ = playing_;
        positionTimer_.stop();
        Stop();
      },
      [this] {
        if (trackBar_) GotoFrame(trackBar_->value());
        positionTimer_.start();
        if (wasPlaying_) Play();
      },
      this);
}

void TSkFlash::OnPositionTimer() {
  if (!trackBar_) return;
  trackBar_->setValue(CurrentFrame());
  if (trackBar_->value() == trackBar_->maximum() && OnAction) OnAction(RHelpAction{"end_run_flash", 0, 0, 0});
}

void TSkFlash::OnPlayerEvent(const QJsonObject& event) {
  const QString kind = event.value("event").toString();
  if (kind == "ready") {
    if (!event.value("ruffle").toBool()) ReportError(kNoPlayer + FromQString(RufflePlayerFolder()));
    pageReady_ = true;
    for (const QString& script : std::exchange(pendingScripts_, {})) page_->runJavaScript(script);
  } else if (kind == "loaded") {
    loaded_ = true;
    StartClock();
  } else if (kind == "fscommand") {
    std::string action =
        FromQString(event.value("command").toString()) + "*" + FromQString(event.value("args").toString());
    received_.push_back(action);
    if (OnAction) OnAction(RHelpAction{std::move(action), 0, 0, 0});
  } else if (kind == "error") {
    ReportError(kFlashCannotRead + fileName_ + "\r\n" + FromQString(event.value("text").toString()));
  }
  emit playerEventHandled(kind);
}

void TSkFlash::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  view_->setGeometry(rect());
  DockChildren(this);
}

void RegisterFlashKind(KindRegistry& registry) {
  registry.Register(ObjectKind::Flash, [](QWidget* parent) -> TSkObject* { return new TSkFlash(parent); });
}

namespace {

constexpr OnNamedObject<TSkFlash, ObjectKind::Flash> OnFlash{};

}  // namespace

void RegisterFlashCommands(CommandTable& table) {
  table.Register("flash_load", [](CommandCall& call) {
    OnFlash(call, [](TSkFlash& flash, CommandCall& c) {
      flash.LoadClip(c.a1);
      flash.Play();
    });
  });
  table.Register("flash_play",
                 [](CommandCall& call) { OnFlash(call, [](TSkFlash& f, CommandCall&) { f.Play(); }); });
  table.Register("flash_pause", [](CommandCall& call) {
    OnFlash(call, [](TSkFlash& f, CommandCall&) { f.TogglePause(); });
  });
  table.Register("flash_stop",
                 [](CommandCall& call) { OnFlash(call, [](TSkFlash& f, CommandCall&) { f.Rewind(); }); });
}

}  // namespace folio
