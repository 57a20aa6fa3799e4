/*
 * Reads a clip file and its SWF header, and stands in for the player's object on paper. Keys set
 * the loop flag, look up the linked track bar and load the clip, and Describe reports the file,
 * the frame count and the loop flag. OpenFlashClip fills `problem` and returns nothing on failure;
 * LoadClip shows that problem as an error message. RegisterFlashOnPaper registers the kind and the
 * player's command names.
 */
#include "objects/flash_on_paper.h"

#include <QJsonObject>
#include <span>

#include "core/base/values.h"
#include "core/files/archive.h"
#include "core/files/paths.h"
#include "engine/engine_environment.h"
#include "engine/key_values.h"
#include "engine/named_object_command.h"
#include "engine/sk_form.h"
#include "engine/sk_stract.h"
#include "objects/control_setup.h"
#include "platform/platform.h"
#include "platform/qt_text.h"

namespace folio {
namespace {

// "Не найден файл "
constexpr char kFileNotFound[] = "\xCD\xE5 \xED\xE0\xE9\xE4\xE5\xED \xF4\xE0\xE9\xEB ";

}  // namespace

std::optional<FlashClipFile> OpenFlashClip(const std::string& file, std::string& problem) {
  FlashClipFile clip;
  // A file that is unavailable or fails to load gives the not-found message, and the header is
  // never read.
  if (!FileAvailable(file) || !LoadPackedFile(clip.bytes, file)) {
    problem = kFileNotFound + file;
    return std::nullopt;
  }
  const SwfHeaderResult header = ReadSwfHeader(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t*>(clip.bytes.data()), clip.bytes.size()));
  // The reader's own error text follows the file name after a line break.
  if (!header.header) {
    problem = kFlashCannotRead + file + "\r\n" + header.error;
    return std::nullopt;
  }
  clip.header = *header.header;
  return clip;
}

TSkFlashOnPaper::TSkFlashOnPaper(QWidget* parent) : TSkPlaceholder(parent, ObjectKind::Flash) {}

bool TSkFlashOnPaper::ApplyKey(KeyContext& context, std::string_view key, const std::string& value) {
  // Shared anchor and hint keys are tried first; unknown keys fall through to TSkObject.
  if (ApplySharedKey(*this, kAnchorKey | kHintKey, key, value)) return true;
  if (key == "track_bar") {
    // The found component is not kept; only the lookup runs.
    context.engine.GetComponent(value, ObjectKind::TrackBar);
  } else if (key == "loop") {
    loop_ = BoolFromText(value, false);
  } else if (key == "load") {
    LoadClip(context.engine, ProgramPath(value));
  } else {
    return TSkObject::ApplyKey(context, key, value);
  }
  return true;
}

void TSkFlashOnPaper::LoadClip(TSkStract& engine, const std::string& file) {
  // An empty name is ignored with no message.
  if (file.empty()) return;
  std::string problem;
  const std::optional<FlashClipFile> clip = OpenFlashClip(file, problem);
  if (!clip) {
    engine.Host().Environment().platform.Messages().ShowMessage(MessageKind::Error, problem);
    return;
  }
  fileName_ = file;
  // On failure fileName_ and frames_ keep their earlier values.
  frames_ = clip->header.frameCount;
}

void TSkFlashOnPaper::Describe(QJsonObject& out) const {
  TSkPlaceholder::Describe(out);
  out["file"] = ToQString(fileName_);
  out["frames"] = frames_;
  out["loop"] = loop_;
}

void RegisterFlashOnPaper(KindRegistry& kinds, CommandTable& commands) {
  kinds.Register(ObjectKind::Flash,
                 [](QWidget* parent) -> TSkObject* { return new TSkFlashOnPaper(parent); });
  static constexpr OnNamedObject<TSkFlashOnPaper, ObjectKind::Flash> OnFlash{};
  commands.Register("flash_load", [](CommandCall& call) {
    OnFlash(call, [](TSkFlashOnPaper& flash, CommandCall& c) { flash.LoadClip(c.engine, c.a1); });
  });
  // The playing commands get empty handlers, so their names are accepted and do nothing.
  for (const char* name : {"flash_play", "flash_pause", "flash_stop"})
    commands.Register(name, [](CommandCall&) {});
}

}  // namespace folio
