#pragma once
// The "flash" kind as it stands on paper: what its keys and commands say, checked
// as the player checks them, with no player. The manual checker builds screens
// with it, so checking a manual never starts the web engine (a browser process
// per screen, which a container with a small /dev/shm cannot even start).
//
// OpenFlashClip is the one reading of a clip file: the player (flash/sk_flash.h)
// plays what it returns, TSkFlashOnPaper only reports its problems.

#include <optional>
#include <string>

#include "core/kinds/swf_header.h"
#include "engine/command_table.h"
#include "engine/kind_registry.h"
#include "objects/placeholder_object.h"

namespace folio {

// "Flash: не удалось прочитать ролик " (followed by the file and the reason)
inline constexpr char kFlashCannotRead[] =
    "Flash: \xED\xE5 \xF3\xE4\xE0\xEB\xEE\xF1\xFC \xEF\xF0\xEE\xF7\xE8\xF2\xE0\xF2\xFC \xF0\xEE\xEB\xE8\xEA ";

struct FlashClipFile {
  std::string bytes;
  SwfHeader header;
};

// Reads FILE (archive first, then the disk) and its header. On failure returns
// nothing and sets `problem` to the message the viewer shows: "Не найден файл
// FILE", or "Flash: не удалось прочитать ролик FILE" with the reason.
std::optional<FlashClipFile> OpenFlashClip(const std::string& file, std::string& problem);

// Takes the keys the player takes ("anchor", "hint", "track_bar", "loop",
// "load"), looks up the linked track bar and reads the clip as the player does,
// so the same messages come out; it docks its children and plays nothing.
class TSkFlashOnPaper : public TSkPlaceholder {
  Q_OBJECT
 public:
  explicit TSkFlashOnPaper(QWidget* parent);

  bool ApplyKey(KeyContext& context, std::string_view key, const std::string& value) override;
  void Describe(QJsonObject& out) const override;

  // "flash_load": reads the clip as the player would, reporting what it would.
  void LoadClip(TSkStract& engine, const std::string& file);

 private:
  std::string fileName_;
  int frames_ = 0;
  bool loop_ = false;
};

// Registers TSkFlashOnPaper for "flash" and the player's commands ("flash_load"
// reads the clip; "flash_play", "flash_pause", "flash_stop" do nothing), the
// names RegisterFlashCommands gives the player.
void RegisterFlashOnPaper(KindRegistry& kinds, CommandTable& commands);

}  // namespace folio
