#include "objects/page_view.h"

#include "core/files/paths.h"

namespace folio {
namespace {

const std::string kNotFound = "\xCD\xE5 \xED\xE0\xE9\xE4\xE5\xED \xF4\xE0\xE9\xEB: ";  // "Не найден файл: "

}  // namespace

HtmlLoadError HtmlLoadError::NotFound(std::string_view name) {
  return HtmlLoadError(kNotFound + ShownFileName(name));
}

PageView::~PageView() = default;

}  // namespace folio
