// The HTML tokenizer over a large generated manual, beside a plain memchr scan
// of the same bytes: the ratio of the two throughputs is the figure to watch.
// BM_FoldPage folds one 4 MB page as the full-text search does, its lines ended
// by CR LF (0), LF (1) or CR alone (2): the three should take about as long.
// BM_MatchAmpersands runs the search's pre-filter over pages of "&" alone.
//
// The corpus imitates the manuals' pages: a declaration, a head with a script,
// tables and paragraphs with attributes, Windows-1251 Russian text, entities
// and comments; about 40 MB with CR LF line ends.

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/cp1251.h"
#include "core/html/html_tokenizer.h"
#include "core/search/page_text.h"
#include "core/search/search_scan.h"
#include "synthetic_manual.h"

namespace {

constexpr std::size_t kCorpusBytes = 40u << 20;

using folio::bench::Random;  // the synthetic manual's generator, same seed

std::vector<std::string> Words() {
  const char* const utf8[] = {
      "двигатель", "карбюратор", "снять",   "болт", "гайку",   "затянуть", "момент",    "Н·м",
      "проверить", "зазор",      "клапана", "рис.", "головка", "блока",    "цилиндров", "масло",
      "фильтр",    "заменить",   "engine",  "bolt", "torque",  "см.",      "таблицу",   "ремонт",
  };
  std::vector<std::string> words;
  for (const char* w : utf8) words.push_back(folio::Utf8ToCp1251(w));
  words.push_back("&nbsp;");
  words.push_back("&amp;");
  words.push_back("&#169;");
  words.push_back("&laquo;");
  return words;
}

// One sentence of the tokenizer corpus: blanks only, no line breaks.
void AppendCorpusSentence(std::string& out, Random& rnd, const std::vector<std::string>& words) {
  const std::size_t n = 4 + rnd.Below(14);
  for (std::size_t i = 0; i < n; ++i) {
    if (i != 0) out += ' ';
    out += words[rnd.Below(words.size())];
  }
  out += rnd.Below(4) == 0 ? ";" : ".";
}

void AppendPage(std::string& out, Random& rnd, const std::vector<std::string>& words, int page) {
  out += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n";
  out +=
      "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
      "charset=windows-1251\">\r\n";
  out += "<title>";
  AppendCorpusSentence(out, rnd, words);
  out += "</title>\r\n<script language=\"JavaScript\">\r\n";
  out += "function show(n) { if (n < 10 && n > 0) { window.open('pic' + n + '.htm'); } }\r\n";
  out += "</script>\r\n</head>\r\n<body bgcolor=#FFFFFF leftmargin=10 topmargin=5>\r\n";
  out += "<!-- page " + std::to_string(page) + " -- generated -->\r\n";
  const std::size_t blocks = 10 + rnd.Below(20);
  for (std::size_t b = 0; b < blocks; ++b) {
    switch (rnd.Below(4)) {
      case 0: {
        out += "<table border=1 cellpadding=\"2\" width='100%'>\r\n";
        const std::size_t rows = 2 + rnd.Below(6);
        for (std::size_t r = 0; r < rows; ++r) {
          out += "<tr><td nowrap align=center>" + std::to_string(r + 1) + "</td><td>";
          AppendCorpusSentence(out, rnd, words);
          out += "</td><td class=\"val\">" + std::to_string(rnd.Below(500)) + "</td></tr>\r\n";
        }
        out += "</table>\r\n";
        break;
      }
      case 1:
        out += "<p align=justify><img src=\"images/fig" + std::to_string(rnd.Below(900)) +
               ".gif\" width=320 height=240 alt=\"";
        AppendCorpusSentence(out, rnd, words);
        out += "\"><br>\r\n";
        AppendCorpusSentence(out, rnd, words);
        out += "</p>\r\n";
        break;
      default:
        out += "<p class=\"txt\"><font face=\"Arial\" size=2>";
        for (std::size_t s = 1 + rnd.Below(4); s > 0; --s) {
          AppendCorpusSentence(out, rnd, words);
          out += rnd.Below(3) == 0 ? "\r\n" : " ";
        }
        out += "<a href=\"page" + std::to_string(rnd.Below(2000)) + ".htm\"><b>";
        AppendCorpusSentence(out, rnd, words);
        out += "</b></a></font></p>\r\n";
        break;
    }
  }
  out += "</body>\r\n</html>\r\n";
}

// The corpus as the tokenizer sees it: lines each ending in CR LF.
const std::string& Corpus() {
  static const std::string corpus = [] {
    Random rnd;
    const std::vector<std::string> words = Words();
    std::string out;
    out.reserve(kCorpusBytes + (1u << 16));
    for (int page = 0; out.size() < kCorpusBytes; ++page) AppendPage(out, rnd, words, page);
    return out;
  }();
  return corpus;
}

// Baseline: find every "<" with memchr, the least any tokenizer must do.
void BM_MemchrBaseline(benchmark::State& state) {
  const std::string& text = Corpus();
  for (auto _ : state) {
    std::size_t count = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    while ((p = static_cast<const char*>(std::memchr(p, '<', static_cast<std::size_t>(end - p))))) {
      ++count;
      ++p;
    }
    benchmark::DoNotOptimize(count);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Tokenizing with OnTag and OnText assigned, entities decoded.
void BM_Tokenize(benchmark::State& state) {
  const std::string& text = Corpus();
  folio::TLegHtmlParser parser;
  parser.LoadContent(text);
  std::size_t tags = 0;
  std::size_t textBytes = 0;
  parser.OnTag = [&](folio::TLegHtmlParser&, std::string_view name,
                     const std::vector<std::string>& attributes) {
    tags += 1 + attributes.size() + name.size();
  };
  parser.OnText = [&](folio::TLegHtmlParser&, std::string_view t) { textBytes += t.size(); };
  parser.Parse();  // joins the lines once; later parses reuse the held text
  for (auto _ : state) {
    parser.Parse();
    benchmark::DoNotOptimize(tags);
    benchmark::DoNotOptimize(textBytes);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["tags"] = static_cast<double>(tags) / static_cast<double>(state.iterations() + 1);
}

// As the full-text search runs it: OnText only.
void BM_TokenizeTextOnly(benchmark::State& state) {
  const std::string& text = Corpus();
  folio::TLegHtmlParser parser;
  parser.LoadContent(text);
  std::size_t textBytes = 0;
  parser.OnText = [&](folio::TLegHtmlParser&, std::string_view t) { textBytes += t.size(); };
  parser.Parse();
  for (auto _ : state) {
    parser.Parse();
    benchmark::DoNotOptimize(textBytes);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// One page of 4 MB folded as the search folds it, with its line ends as given.
void BM_FoldPage(benchmark::State& state) {
  static const char* const kEnds[] = {"\r\n", "\n", "\r"};
  const std::string_view corpus = std::string_view(Corpus()).substr(0, 4u << 20);
  std::string page;
  for (std::size_t i = 0; i < corpus.size();) {
    const std::size_t end = std::min(corpus.find("\r\n", i), corpus.size());
    page.append(corpus.substr(i, end - i));
    page += kEnds[state.range(0)];
    i = end + 2;
  }
  folio::PageTextFolder folder;
  std::string folded;
  for (auto _ : state) {
    folded.clear();
    folder.Append(page, folded);
    benchmark::DoNotOptimize(folded.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}

// The search's pre-filter over a page of N "&" with no ";" (every "&" is a
// candidate, since a reference may stand for any letter): the time should grow
// with N, not N squared (each candidate used to search to the page's end).
void BM_MatchAmpersands(benchmark::State& state) {
  const std::string page = "<p>" + std::string(static_cast<std::size_t>(state.range(0)), '&') + "</p>";
  folio::PageMatcher matcher("zz");
  for (auto _ : state) benchmark::DoNotOptimize(matcher.Contains(page));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}

BENCHMARK(BM_MemchrBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchAmpersands)->Arg(1 << 16)->Arg(1 << 18)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FoldPage)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tokenize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokenizeTextOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
