// Client-side image maps of pages: parsing and hit testing must take any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/html/image_map.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view page(reinterpret_cast<const char*>(data), size);
  const folio::PageImageMaps maps = folio::ParseImageMaps(page);
  for (const folio::MappedPicture& picture : maps.pictures) {
    if (const folio::ImageMap* map = folio::FindImageMap(maps, picture.mapName)) {
      for (double y = -5; y < 300; y += 37) {
        for (double x = -5; x < 300; x += 29) folio::AreaAt(*map, x, y, 0.75, 1.5);
      }
    }
  }
  return 0;
}
