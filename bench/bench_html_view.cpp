// Loading a 2 MB Windows-1251 page into the page view, beside a bare QTextBrowser
// given the same page as already decoded text:
//   HtmlView          TSkHtml::LoadPage: the lookup, decoding, layout, scroll bars
//                     (waiting for the page parsed in the background)
//   BareTextBrowser   QTextBrowser::setHtml of the decoded text and its layout
// Both widgets are shown (offscreen) at the same size and lay the whole page out.
//
// The window while a big page arrives, each a fresh view or browser shown at the
// same size, the event loop running with a 1 ms timer:
//   HtmlViewFirstPaint     LoadPage of the 2 MB page until the new page is first
//                          painted; the counter stall_ms is the longest gap
//                          between the timer's ticks (the window frozen)
//   BareFirstPaint         setHtml of the decoded text until the first paint,
//                          with the same stall counter
//   HtmlViewStepBackKept   a history step back to the big page kept from before,
//                          until it is painted with its bars in place
//   WebViewFirstPaint      the same page in the web renderer (its engine warmed
//                          up by a small page before, as the viewer warms it once
//                          the first screen shows), until the engine paints it
//   WebViewFirstContent    the same, from LoadPage to the moment the engine painted
//                          the new page's first text (the page's own
//                          first-contentful-paint entry, on the clock of the
//                          epoch, so the time is that of the paint, not of the
//                          busy page answering the question later): what the
//                          reader sees first, before the whole page is loaded;
//                          the counter engine_fcp_ms is the engine's own time of
//                          that paint from the start of its navigation
//   WebViewStepBackFirstContent  a history step back to the big page in the web
//                          renderer when it was not kept (loaded again), until the
//                          engine painted its first text (as WebViewFirstContent)
//   WebViewStepBack        a history step back to the big page in the web
//                          renderer, which keeps it, until it is painted

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <QWebEngineView>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include "core/base/cp1251.h"
#include "core/files/archive.h"
#include "core/files/paths.h"
#include "flash/chromium_sanitizer_options.h"
#include "flash/flash_player_setup.h"
#include "objects/html_display.h"
#include "objects/sk_html.h"
#include "platform/qt_text.h"
#include "web/web_page_view.h"
#include "web/web_renderer.h"

namespace {

constexpr std::size_t kPageBytes = 2 * 1024 * 1024;

struct Fixture {
  std::string folder;
  std::string page;  // Windows-1251

  Fixture() {
    char buffer[] = "/tmp/folio-bench-html-XXXXXX";
    if (mkdtemp(buffer) == nullptr) std::abort();
    folder = buffer;
    page = folio::Utf8ToCp1251("<html><head><title>Большая глава</title></head><body>");
    const std::string paragraph = folio::Utf8ToCp1251(
        "<p>Снимите крышку блока и проверьте <b>напряжение</b> на контактах разъёма. "
        "<a href=\"part2.htm#x\">См. раздел 2</a>.</p>"
        "<table border=1><tr><td>Контакт</td><td>12 В</td></tr></table>");
    for (int i = 0; page.size() < kPageBytes; ++i)
      page += "<a name=\"s" + std::to_string(i) + "\"></a>" + paragraph;
    page += "</body></html>";
    std::ofstream(folder + "/big.htm", std::ios::binary)
        .write(page.data(), static_cast<std::streamsize>(page.size()));
    std::ofstream(folder + "/small.htm", std::ios::binary) << "<html><body><p>small</p></body></html>";
    folio::SetProgramFolder(folder);
    folio::OpenArchive(folder + "/interface.dat");  // none there: the lookup reads the disk
  }
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

void HtmlView(benchmark::State& state) {
  Fixture& data = Data();
  for (auto _ : state) {
    // A fresh view each time: a view keeps the big pages it has shown.
    state.PauseTiming();
    auto view = std::make_unique<folio::TSkHtml>(nullptr);
    view->resize(800, 600);
    view->show();
    state.ResumeTiming();
    view->LoadPage("big.htm");
    benchmark::DoNotOptimize(view->Display().VertScroll().maximum);
    state.PauseTiming();
    view.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.page.size()));
}
BENCHMARK(HtmlView)->Unit(benchmark::kMillisecond);

void BareTextBrowser(benchmark::State& state) {
  Fixture& data = Data();
  const QString text = folio::ToQString(data.page);
  QTextBrowser browser;
  browser.resize(800, 600);
  browser.show();
  for (auto _ : state) {
    browser.setHtml(text);
    benchmark::DoNotOptimize(browser.document()->documentLayout()->documentSize());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.page.size()));
}
BENCHMARK(BareTextBrowser)->Unit(benchmark::kMillisecond);

// Counts paint events of a widget and measures the longest stall of the event
// loop while it runs.
class Watch : public QObject {
 public:
  explicit Watch(QWidget& painted) {
    painted.installEventFilter(this);
    connect(&tick_, &QTimer::timeout, this, [this] { longest_ = std::max(longest_, sinceTick_.restart()); });
  }
  // Watches another widget's paints too (the web renderer shows a kept page in
  // a canvas of its own).
  void Also(QWidget& painted) { painted.installEventFilter(this); }
  void Start() {
    longest_ = 0;
    sinceTick_.start();
    tick_.start(1);
  }
  // Runs the event loop until a paint comes while `ready` holds.
  template <typename Ready>
  void RunUntilPainted(Ready ready) {
    ready_ = ready;
    painted_ = false;
    // The engine may have painted its last frame before its load was reported
    // finished: a minute without a paint ends the wait instead of hanging the run.
    QElapsedTimer limit;
    limit.start();
    while (!painted_ && limit.elapsed() < 60000)
      QApplication::processEvents(QEventLoop::WaitForMoreEvents);  // the 1 ms tick wakes it
    ready_ = nullptr;
    tick_.stop();
    longest_ = std::max(longest_, sinceTick_.elapsed());
  }
  qint64 Longest() const { return longest_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && ready_ && ready_()) painted_ = true;
    return false;
  }

 private:
  QTimer tick_;
  QElapsedTimer sinceTick_;
  qint64 longest_ = 0;
  std::function<bool()> ready_;
  bool painted_ = false;
};

void HtmlViewFirstPaint(benchmark::State& state) {
  Data();
  qint64 longest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto view = std::make_unique<folio::TSkHtml>(nullptr);
    view->resize(800, 600);
    view->show();
    QApplication::processEvents();
    Watch watch(*folio::LightDisplay(view->Display()).viewport());
    state.ResumeTiming();
    watch.Start();
    view->LoadPage("big.htm");
    watch.RunUntilPainted([&] { return !view->Display().LoadPending(); });
    state.PauseTiming();
    longest = std::max(longest, watch.Longest());
    view.reset();
    state.ResumeTiming();
  }
  state.counters["stall_ms"] = static_cast<double>(longest);
}
BENCHMARK(HtmlViewFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BareFirstPaint(benchmark::State& state) {
  const QString text = folio::ToQString(Data().page);
  qint64 longest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto browser = std::make_unique<QTextBrowser>();
    browser->resize(800, 600);
    browser->show();
    QApplication::processEvents();
    Watch watch(*browser->viewport());
    state.ResumeTiming();
    watch.Start();
    browser->setHtml(text);
    watch.RunUntilPainted([] { return true; });
    state.PauseTiming();
    longest = std::max(longest, watch.Longest());
    browser.reset();
    state.ResumeTiming();
  }
  state.counters["stall_ms"] = static_cast<double>(longest);
}
BENCHMARK(BareFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void HtmlViewStepBackKept(benchmark::State& state) {
  Data();
  folio::TSkHtml view(nullptr);
  view.resize(800, 600);
  view.show();
  folio::HtmlDisplay& display = folio::LightDisplay(view.Display());
  view.LoadPage("big.htm");
  display.FinishPendingLoad();
  display.SetVertPosition(display.VertScroll().maximum / 2);
  view.LoadPage("small.htm");
  QApplication::processEvents();
  Watch watch(*display.viewport());
  qint64 longest = 0;
  for (auto _ : state) {
    watch.Start();
    display.SetHistoryIndex(display.History().Index() + 1);
    watch.RunUntilPainted([&] { return !display.LoadPending(); });
    state.PauseTiming();
    longest = std::max(longest, watch.Longest());
    display.SetHistoryIndex(display.History().Index() - 1);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["stall_ms"] = static_cast<double>(longest);
  state.counters["parses"] = display.BackgroundParseCount();
}
BENCHMARK(HtmlViewStepBackKept)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// A web page view shown at the benchmark's size, its engine started and warm.
std::unique_ptr<folio::TSkHtml> WarmWebView() {
  auto view = std::make_unique<folio::TSkHtml>(nullptr);
  view->resize(800, 600);
  view->ReplaceDisplay(std::make_unique<folio::WebPageView>(view.get()));
  view->show();
  view->LoadPage("small.htm");
  view->Display().FinishPendingLoad();
  return view;
}

QWidget& EngineCanvas(folio::PageView& display) {
  return *folio::WebDisplay(display)->EngineView()->focusProxy();
}

void WebViewFirstPaint(benchmark::State& state) {
  Data();
  qint64 longest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<folio::TSkHtml> view = WarmWebView();
    Watch watch(EngineCanvas(view->Display()));
    state.ResumeTiming();
    watch.Start();
    view->LoadPage("big.htm");
    watch.RunUntilPainted([&] { return !view->Display().LoadPending(); });
    state.PauseTiming();
    longest = std::max(longest, watch.Longest());
    view.reset();
    state.ResumeTiming();
  }
  state.counters["stall_ms"] = static_cast<double>(longest);
}
BENCHMARK(WebViewFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// When the engine painted the first text of the page shown, once that page is
// `name`: the time of the paint from the navigation's start (`since`) and on the
// epoch's clock in milliseconds (`at`).
bool FirstContentPainted(QWebEnginePage& page, const QString& name, double& since, double& at) {
  bool answered = false;
  QVariantList painted;
  page.runJavaScript(
      QStringLiteral("(function () {"
                     "  if (!location.pathname.endsWith('%1')) return [];"
                     "  var e = performance.getEntriesByName('first-contentful-paint');"
                     "  return e.length ? [e[0].startTime, performance.timeOrigin + e[0].startTime]"
                     "                  : []; })()")
          .arg(name),
      [&](const QVariant& value) {
        painted = value.toList();
        answered = true;
      });
  QElapsedTimer waited;
  waited.start();
  while (!answered && waited.elapsed() < 30000) QApplication::processEvents(QEventLoop::AllEvents, 2);
  if (painted.size() != 2) return false;
  since = painted[0].toDouble();
  at = painted[1].toDouble();
  return true;
}

// Waits until the engine painted the first text of the page `name`: the seconds
// from `asked` (epoch milliseconds) to that paint, and the engine's own time of it
// from its navigation's start (`since`).
double SecondsToFirstContent(QWebEnginePage& page, const QString& name, double asked, double& since) {
  double at = asked;
  QElapsedTimer waited;
  waited.start();
  while (!FirstContentPainted(page, name, since, at) && waited.elapsed() < 30000)
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  return std::max(0.0, at - asked) / 1000.0;
}

void WebViewFirstContent(benchmark::State& state) {
  Data();
  double engineMs = 0;
  for (auto _ : state) {
    std::unique_ptr<folio::TSkHtml> view = WarmWebView();
    QWebEnginePage& page = *folio::WebDisplay(view->Display())->EngineView()->page();
    const double asked = static_cast<double>(QDateTime::currentMSecsSinceEpoch());
    view->LoadPage("big.htm");
    double since = 0;
    state.SetIterationTime(SecondsToFirstContent(page, QStringLiteral("big.htm"), asked, since));
    engineMs = std::max(engineMs, since);
    view->Display().FinishPendingLoad();
    view.reset();
  }
  state.counters["engine_fcp_ms"] = engineMs;
}
BENCHMARK(WebViewFirstContent)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

void WebViewLoaded(benchmark::State& state) {
  Data();
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<folio::TSkHtml> view = WarmWebView();
    state.ResumeTiming();
    view->LoadPage("big.htm");
    view->Display().FinishPendingLoad();
    state.PauseTiming();
    view.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(WebViewLoaded)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BareWebViewLoaded(benchmark::State& state) {
  Fixture& data = Data();
  for (auto _ : state) {
    state.PauseTiming();
    auto view = std::make_unique<QWebEngineView>();
    view->resize(800, 600);
    view->show();
    {
      QEventLoop loop;
      QObject::connect(view.get(), &QWebEngineView::loadFinished, &loop, &QEventLoop::quit);
      view->setHtml("<p>small</p>");
      loop.exec();
    }
    state.ResumeTiming();
    QEventLoop loop;
    QObject::connect(view.get(), &QWebEngineView::loadFinished, &loop, &QEventLoop::quit);
    view->load(QUrl::fromLocalFile(QString::fromStdString(data.folder + "/big.htm")));
    loop.exec();
    state.PauseTiming();
    view.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BareWebViewLoaded)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void WebViewStepBackFirstContent(benchmark::State& state) {
  Data();
  std::unique_ptr<folio::TSkHtml> view = WarmWebView();
  folio::PageView& display = view->Display();
  folio::WebDisplay(display)->SetKeptPageHeight(1e12);  // loaded again, as a page too short to keep
  QWebEnginePage& page = *folio::WebDisplay(display)->EngineView()->page();
  view->LoadPage("big.htm");
  display.FinishPendingLoad();
  view->LoadPage("small.htm");
  display.FinishPendingLoad();
  for (auto _ : state) {
    const double asked = static_cast<double>(QDateTime::currentMSecsSinceEpoch());
    display.SetHistoryIndex(display.History().Index() + 1);
    double since = 0;
    state.SetIterationTime(SecondsToFirstContent(page, QStringLiteral("big.htm"), asked, since));
    display.FinishPendingLoad();
    display.SetHistoryIndex(display.History().Index() - 1);
    display.FinishPendingLoad();
  }
}
BENCHMARK(WebViewStepBackFirstContent)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

void WebViewStepBack(benchmark::State& state) {
  Data();
  std::unique_ptr<folio::TSkHtml> view = WarmWebView();
  folio::PageView& display = view->Display();
  view->LoadPage("big.htm");
  display.FinishPendingLoad();
  view->LoadPage("small.htm");
  display.FinishPendingLoad();
  Watch watch(EngineCanvas(display));
  qint64 longest = 0;
  for (auto _ : state) {
    watch.Start();
    display.SetHistoryIndex(display.History().Index() + 1);
    watch.Also(EngineCanvas(display));
    watch.RunUntilPainted([&] { return !display.LoadPending(); });
    state.PauseTiming();
    longest = std::max(longest, watch.Longest());
    display.SetHistoryIndex(display.History().Index() - 1);
    display.FinishPendingLoad();
    state.ResumeTiming();
  }
  state.counters["stall_ms"] = static_cast<double>(longest);
}
BENCHMARK(WebViewStepBack)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  folio::PrepareFlashPlayer();
  folio::PrepareWebPages();
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
