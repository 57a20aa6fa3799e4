// The commands that work on media players.

#include "engine/command_table.h"
#include "engine/named_object_command.h"
#include "engine/sk_stract.h"
#include "objects/sk_media.h"

namespace folio {
namespace {

// Each command below hands its call and a lambda on TSkMedia to OnMedia, so all four share one way
// of reaching the named media object.
constexpr OnNamedObject<TSkMedia, ObjectKind::Media> OnMedia{};

}  // namespace

void RegisterMediaCommands(CommandTable& table) {
  table.Register("media_load", [](CommandCall& call) {
    // Only media_load passes anything from the call, namely c.a1. The other three call a TSkMedia
    // member with no argument.
    OnMedia(call, [](TSkMedia& media, CommandCall& c) { media.LoadMedia(c.a1); });
  });
  table.Register("media_play", [](CommandCall& call) {
    OnMedia(call, [](TSkMedia& media, CommandCall&) { media.Play(); });
  });
  table.Register("media_pause", [](CommandCall& call) {
    OnMedia(call, [](TSkMedia& media, CommandCall&) { media.Pause(); });
  });
  table.Register("media_stop", [](CommandCall& call) {
    OnMedia(call, [](TSkMedia& media, CommandCall&) { media.Stop(); });
  });
}

}  // namespace folio
