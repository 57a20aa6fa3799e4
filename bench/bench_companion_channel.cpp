// The viewer's event loop while companion clients abuse its channel: the longest
// gap between ticks of a 1 ms timer in the thread that serves the channel, with
// nobody connecting (the baseline) and with clients in another thread sending, at
// once and over and over, good requests, unknown ones, oversized ones (100 KB),
// cut-short ones, unfinished ones and nothing at all, 100 connections a round.
//
//   build/bench/bench_companion_channel
// Counters: max_stall_ms (longest gap), answered (good requests answered).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/instance_channel.h"

namespace {

QCoreApplication& Application() {
  static int argc = 1;
  static char name[] = "bench_companion_channel";
  static char* argv[] = {name, nullptr};
  static auto* application = new QCoreApplication(argc, argv);
  return *application;
}

// One round of abuse: 100 connections of every kind, then waits for the good ones'
// answers. Returns the number answered.
int AbuseRound(const QString& name) {
  const std::string good = folio::EncodeCompanionRequest(folio::kCompanionShowPage, "page.htm");
  const std::string kinds[] = {good,
                               folio::EncodeCompanionRequest(77, "x"),
                               std::string(100000, 'x'),
                               good.substr(0, 100),
                               good.substr(0, 10),
                               std::string()};
  std::vector<std::unique_ptr<QLocalSocket>> clients;
  for (int i = 0; i < 100; ++i) {
    auto client = std::make_unique<QLocalSocket>();
    client->connectToServer(name);
    if (!client->waitForConnected(2000)) continue;
    const std::string& bytes = kinds[static_cast<std::size_t>(i) % std::size(kinds)];
    client->write(bytes.data(), static_cast<qint64>(bytes.size()));
    client->flush();
    if (i % std::size(kinds) == 3) client->disconnectFromServer();  // cut short
    clients.push_back(std::move(client));
  }
  int answered = 0;
  for (std::size_t i = 0; i < clients.size(); i += std::size(kinds)) {
    QLocalSocket& client = *clients[i];
    if (client.bytesAvailable() >= 8 || client.waitForReadyRead(2000)) ++answered;
  }
  return answered;
}

void Measure(benchmark::State& state, bool abuse) {
  Application();
  qputenv("QT_LOGGING_RULES", "*.warning=false");
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  QTemporaryDir folder;
  const QString name = folder.filePath(QStringLiteral("viewer"));
  folio::InstanceServer server(name);
  if (server.Claim() != folio::ClaimResult::Serving) {
    state.SkipWithError("cannot listen");
    return;
  }
  server.SetRequestTimeout(200);
  server.SetRequestHandler([](const folio::CompanionRequest&) { return true; });
  double longest = 0;
  int answered = 0;
  for (auto _ : state) {
    std::atomic<bool> done{!abuse};
    std::atomic<int> answeredNow{0};
    std::unique_ptr<QThread> clients;
    if (abuse) {
      clients.reset(QThread::create([&]() {
        for (int round = 0; round < 3; ++round) answeredNow += AbuseRound(name);
        done = true;
      }));
      clients->start();
    }
    QElapsedTimer run;
    run.start();
    QElapsedTimer sinceTick;
    sinceTick.start();
    qint64 gap = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&]() {
      gap = std::max(gap, sinceTick.nsecsElapsed());
      sinceTick.restart();
    });
    tick.start(1);
    // The baseline runs as long as abuse typically does.
    while (!done.load() || run.elapsed() < 1500) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      if (run.elapsed() > 60000) break;
    }
    tick.stop();
    if (clients) clients->wait();
    longest = std::max(longest, static_cast<double>(gap) / 1e6);
    answered += answeredNow.load();
  }
  state.counters["max_stall_ms"] = longest;
  state.counters["answered"] = answered;
}

void BM_ChannelIdle(benchmark::State& state) { Measure(state, false); }
void BM_ChannelAbused(benchmark::State& state) { Measure(state, true); }

BENCHMARK(BM_ChannelIdle)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChannelAbused)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
