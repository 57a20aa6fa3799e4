#include "web/web_renderer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUrl>
#include <QtGlobal>

#include "engine/engine_environment.h"
#include "web/web_page_context.h"
#include "web/web_page_view.h"

namespace folio {
namespace {

// How long the engine is given to paint a page it has loaded.
constexpr int kPaintSettleMs = 1000;

// Asks the engine's script engine to favour memory over speed: the manual's
// pages run little script, and this takes about 38 MB off the engine's
// processes over a long session (bench_long_session). Other switches measured
// (one renderer process, no spare renderer, no site isolation) changed nothing
// beyond the noise. A reader's own --js-flags wins.
void FavourMemoryInScripts() {
  const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  if (flags.contains("--js-flags")) return;
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --js-flags=--optimize-for-size").trimmed());
}

}  // namespace

void PrepareWebPages() {
  RegisterPageScheme();
  FavourMemoryInScripts();
}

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
