// Picking pages of a PDF and drawing over them must take any bytes: the PDF
// comes from the web engine, but the reader makes no assumption about it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/print/pdf_page_overlay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view pdf(reinterpret_cast<const char*>(data), size);
  const std::optional<int> count = folio::PdfPageCount(pdf);
  if (count && *count > 0) {
    folio::KeepPagesWithOverlays(pdf, {{*count - 1, "BT ET"}, {0, ""}});
  } else {
    folio::KeepPagesWithOverlays(pdf, {{0, ""}});
  }
  return 0;
}
