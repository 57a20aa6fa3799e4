/*
 * Holds the shared, non-virtual parts of the page-view facade. It builds the not-found error,
 * copies or clears the event handlers through one list of event members, picks a renderer from a
 * name and the environment, and finishes pending loads across a widget tree.
 */
#include "objects/page_view.h"

#include <QByteArray>
#include <QList>
#include <QWidget>

#include "core/files/paths.h"

namespace folio {
namespace {

const std::string kNotFound = "\xCD\xE5 \xED\xE0\xE9\xE4\xE5\xED \xF4\xE0\xE9\xEB: ";  // "Не найден файл: "

// Calls `apply` with a pointer to each event member of a page view.
template <class Apply>
void EachEvent(Apply apply) {
  // This is the one list of event members: HandEventsTo and ClearEvents both walk it, so an event
  // left out here is neither handed over nor cleared.
  apply(&PageView::onLinkClick);
  apply(&PageView::onLinkHover);
  apply(&PageView::onHistoryChange);
  apply(&PageView::onMouseDown);
  apply(&PageView::onMouseMove);
  apply(&PageView::onMouseUp);
  apply(&PageView::onKeyDown);
  apply(&PageView::onKeyUp);
  apply(&PageView::onWheel);
  apply(&PageView::onPageShown);
  apply(&PageView::onScroll);
  apply(&PageView::onScrollRangeChange);
  apply(&PageView::onRendererLost);
}

}  // namespace

HtmlLoadError HtmlLoadError::NotFound(std::string_view name) {
  // The message carries the name as ShownFileName gives it.
  return HtmlLoadError(kNotFound + ShownFileName(name));
}

PageView::~PageView() = default;

void PageView::HandEventsTo(PageView& other) const {
  // The handlers are copied, so this view still keeps its own and can raise them until ClearEvents
  // is called.
  EachEvent([&](auto member) { other.*member = this->*member; });
}

void PageView::ClearEvents() {
  EachEvent([this](auto member) { this->*member = {}; });
}

PageRenderer RendererNamed(std::string_view name) {
  // Names are trimmed and compared in lower case: " Web " gives Web, and anything else, ""
  // included, gives Light.
  return QByteArray(name.data(), static_cast<qsizetype>(name.size())).trimmed().toLower() == "web"
             ? PageRenderer::Web
             : PageRenderer::Light;
}

PageRenderer RendererFor(PageRenderer described) {
  const QByteArray chosen = qgetenv("FOLIO_RENDERER").trimmed().toLower();
  // An unset or unrecognised FOLIO_RENDERER leaves the described renderer.
  if (chosen == "web") return PageRenderer::Web;
  if (chosen == "light") return PageRenderer::Light;
  return described;
}

void FinishPendingPageLoads(QWidget& root) {
  // findChildren searches all descendants, and root is put first. Only widgets whose class is also
  // a PageView pass the dynamic_cast.
  QList<QWidget*> widgets = root.findChildren<QWidget*>();
  widgets.prepend(&root);
  for (QWidget* widget : widgets) {
    if (auto* view = dynamic_cast<PageView*>(widget)) view->FinishPendingLoad();
  }
}

}  // namespace folio
