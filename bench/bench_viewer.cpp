// Start-up of the viewer beside Qt's own in the same run (offscreen):
//   BM_StartSampleManual     main window on the sample manual (archive, both screens)
//                            up to its first painted frame
//   BM_StartSampleManualOnWebRenderer  the same with every page view on the web
//                            renderer (FOLIO_RENDERER=web): its engine must not
//                            start on the way to the first screen
//   BM_Baseline_EmptyWindow  a plain empty window up to its first painted frame

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>

#include "app/main_window.h"
#include "app/viewer_setup.h"
#include "core/files/archive.h"
#include "core/files/paths.h"
#include "flash/flash_player_setup.h"
#include "objects/sk_html.h"
#include "platform/platform.h"
#include "web/web_page_view.h"
#include "web/web_renderer.h"

namespace {

struct Viewer {
  folio::RecordingPlatform platform;
  folio::ViewerTables tables = folio::MakeViewerTables();
  folio::EngineEnvironment environment{platform, tables.kinds, tables.commands};
  Viewer() { folio::InstallWebRenderer(environment); }
};

Viewer& Shared() {
  static Viewer viewer;
  return viewer;
}

void BM_StartSampleManual(benchmark::State& state) {
  Viewer& viewer = Shared();
  folio::SetProgramFolder(FOLIO_SAMPLE_MANUAL);
  QDir::setCurrent(FOLIO_SAMPLE_MANUAL);
  folio::SetArchiveMessageSink(&viewer.platform.Messages());
  for (auto _ : state) {
    folio::TfrmMain window(viewer.environment);
    window.show();
    benchmark::DoNotOptimize(window.grab());
    folio::CloseArchive();
  }
}
BENCHMARK(BM_StartSampleManual)->Unit(benchmark::kMillisecond);

void BM_StartSampleManualOnWebRenderer(benchmark::State& state) {
  Viewer& viewer = Shared();
  folio::SetProgramFolder(FOLIO_SAMPLE_MANUAL);
  QDir::setCurrent(FOLIO_SAMPLE_MANUAL);
  folio::SetArchiveMessageSink(&viewer.platform.Messages());
  qputenv("FOLIO_RENDERER", "web");
  for (auto _ : state) {
    folio::TfrmMain window(viewer.environment);
    window.show();
    benchmark::DoNotOptimize(window.grab());
    state.PauseTiming();
    auto* view = window.ShowEngine().Find<folio::TSkHtml>("html_see", folio::ObjectKind::Html);
    if (view == nullptr || !view->OnWebRenderer())
      state.SkipWithError("the page screen's view is not on the web renderer");
    else if (folio::WebDisplay(view->Display())->EngineView() != nullptr)
      state.SkipWithError("the web engine started on the way to the first screen");
    state.ResumeTiming();
    folio::CloseArchive();
  }
  qunsetenv("FOLIO_RENDERER");
}
BENCHMARK(BM_StartSampleManualOnWebRenderer)->Unit(benchmark::kMillisecond);

void BM_Baseline_EmptyWindow(benchmark::State& state) {
  for (auto _ : state) {
    QWidget window;
    window.resize(775, 513);
    window.show();
    benchmark::DoNotOptimize(window.grab());
  }
}
BENCHMARK(BM_Baseline_EmptyWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  folio::PrepareFlashPlayer();  // the web engine's set-up, as the viewer makes it
  folio::PrepareWebPages();
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
