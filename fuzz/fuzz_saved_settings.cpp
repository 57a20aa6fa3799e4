// Reads arbitrary bytes as the values the settings store gives back, which a
// person may have edited: a stored window position, placed on screens made from
// the same bytes, and stored favourites, added to a list as the engine adds them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/values.h"
#include "core/describe/favorites.h"
#include "core/describe/window_position.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  try {
    if (const std::optional<folio::SavedPosition> position = folio::ReadSavedPosition(bytes)) {
      const folio::Rect bounds{position->left, position->top, position->width, position->height};
      const std::vector<folio::Rect> screens = {
          {0, 0, 1920, 1080}, {position->top, position->left, position->height, position->width}};
      const folio::Rect fitted = folio::FitOnScreens(bounds, screens);
      if (fitted.width < 1 || fitted.height < 1) __builtin_trap();
      const std::optional<folio::SavedPosition> again =
          folio::ReadSavedPosition(folio::FormatSavedPosition(*position));
      if (!again || *again != *position) __builtin_trap();
    }
  } catch (const folio::ConversionError&) {
    // A value that is not a number is reported, never more.
  }

  // Each line a stored favourite.
  folio::FavoritesList list;
  std::size_t start = 0;
  while (start <= bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    list.Add(bytes.substr(start, end - start));
    if (list.Count() > folio::kMaxFavorites) __builtin_trap();
    start = end + 1;
  }
  const folio::FavoritesWrite write =
      folio::PlanFavoritesWrite(list.Entries(), {"favorite_0", "favorite_20"});
  if (write.values.size() != list.Count()) __builtin_trap();
  if (!list.Entries().empty())
    (void)list.RemoveContaining(folio::SplitFavorite(list.Entries().back()).target);
  return 0;
}
