#include "web/web_renderer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUrl>

#include "engine/engine_environment.h"
#include "web/web_page_context.h"
#include "web/web_page_view.h"

namespace folio {
namespace {

// How long the engine is given to paint a page it has loaded.
constexpr int kPaintSettleMs = 1000;

}  // namespace

void PrepareWebPages() { RegisterPageScheme(); }

void InstallWebRenderer(EngineEnvironment& environment) {
  environment.makeWebPageView = [](QWidget* parent) -> std::unique_ptr<PageView> {
    return std::make_unique<WebPageView>(parent);
  };
}

bool HoldsWebPageView(QWidget& root) {
  if (dynamic_cast<WebPageView*>(&root) != nullptr) return true;
  return !root.findChildren<WebPageView*>().isEmpty();
}

void LetWebPagesPaint(QWidget& root) {
  if (!HoldsWebPageView(root)) return;
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < kPaintSettleMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void WarmUpWebEngine() {
  // The page lives with the application; loading it starts the engine's processes.
  auto* page = new WebPage(QCoreApplication::instance());
  page->AllowNextNavigation();
  page->load(QUrl(QStringLiteral("about:blank")));
}

}  // namespace folio
