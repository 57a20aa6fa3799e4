#include "web/web_renderer.h"

#include <QCoreApplication>
#include <QUrl>

#include "engine/engine_environment.h"
#include "web/web_page_context.h"
#include "web/web_page_view.h"

namespace folio {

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

void WarmUpWebEngine() {
  // The page lives with the application; loading it starts the engine's processes.
  auto* page = new WebPage(QCoreApplication::instance());
  page->AllowNextNavigation();
  page->load(QUrl(QStringLiteral("about:blank")));
}

}  // namespace folio
