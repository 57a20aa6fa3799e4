#include "objects/page_view.h"

#include <QByteArray>
#include <QList>
#include <QWidget>

#include "core/files/paths.h"

namespace folio {
namespace {

const std::string kNotFound = "\xCD\xE5 \xED\xE0\xE9\xE4\xE5\xED \xF4\xE0\xE9\xEB: ";  // "Не найден файл: "

}  // namespace

HtmlLoadError HtmlLoadError::NotFound(std::string_view name) {
  return HtmlLoadError(kNotFound + ShownFileName(name));
}

PageView::~PageView() = default;

void PageView::HandEventsTo(PageView& other) const {
  other.onLinkClick = onLinkClick;
  other.onLinkHover = onLinkHover;
  other.onHistoryChange = onHistoryChange;
  other.onMouseDown = onMouseDown;
  other.onMouseMove = onMouseMove;
  other.onMouseUp = onMouseUp;
  other.onKeyDown = onKeyDown;
  other.onKeyUp = onKeyUp;
  other.onWheel = onWheel;
  other.onPageShown = onPageShown;
  other.onScroll = onScroll;
  other.onScrollRangeChange = onScrollRangeChange;
  other.onRendererLost = onRendererLost;
}

PageRenderer RendererNamed(std::string_view name) {
  return QByteArray(name.data(), static_cast<qsizetype>(name.size())).trimmed().toLower() == "web"
             ? PageRenderer::Web
             : PageRenderer::Light;
}

PageRenderer RendererFor(PageRenderer described) {
  const QByteArray chosen = qgetenv("FOLIO_RENDERER").trimmed().toLower();
  if (chosen == "web") return PageRenderer::Web;
  if (chosen == "light") return PageRenderer::Light;
  return described;
}

void FinishPendingPageLoads(QWidget& root) {
  QList<QWidget*> widgets = root.findChildren<QWidget*>();
  widgets.prepend(&root);
  for (QWidget* widget : widgets) {
    if (auto* view = dynamic_cast<PageView*>(widget)) view->FinishPendingLoad();
  }
}

}  // namespace folio
