// The search as typed: answers are the scan's hits, sorted; only the latest
// request is answered; and a page that changes on disk after an answer is read
// again in the pause that follows, the latest request answered again, without
// the reader typing anything more, wherever the page stands in a big manual.

#include "app/typed_search.h"

#include <QCoreApplication>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

#include "core/base/cp1251.h"
#include "core/files/archive.h"
#include "core/files/paths.h"
#include "core/search/search_index.h"
#include "core/search/search_scan.h"
#include "core/test_support.h"
#include "core/loose_manual_test.h"

namespace folio {
namespace {

using test::Cp;

class TypedSearchTest : public test::LooseManualTest {
 protected:
  void TearDown() override {
    search_.reset();  // its thread reads pages: stopped before the archive is reset
    LooseManualTest::TearDown();
  }

  // A manual of `pages` pages, each holding "ohm" and its own number.
  std::vector<std::string> WriteManual(int pages) {
    std::vector<std::string> lines;
    for (int i = 0; i < pages; ++i) {
      dir_.Write("p" + std::to_string(i) + ".htm", "<p>ohm " + std::to_string(1000 + i) + "</p>");
      lines.push_back("p" + std::to_string(i) + ".htm#:#Page " + std::to_string(i));
    }
    return lines;
  }

  std::vector<SearchHit> Scan(const std::vector<std::string>& lines, std::string_view text) {
    std::vector<SearchHit> hits = ScanPages(lines, text);
    SortSearchHits(hits);
    return hits;
  }

  // Runs the event loop until the answers reach `count` (false after 10 s).
  bool WaitForAnswers(std::size_t count) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (answers_.size() < count) {
      if (std::chrono::steady_clock::now() > end) return false;
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  void Request(std::string_view text) {
    search_->Request(std::string(text),
                     [this](std::vector<SearchHit> hits) { answers_.push_back(std::move(hits)); });
  }

  std::unique_ptr<TypedSearch> search_ = std::make_unique<TypedSearch>();
  std::vector<std::vector<SearchHit>> answers_;
};

TEST_F(TypedSearchTest, AnswersTheLatestRequestWithTheScansHitsSorted) {
  const std::vector<std::string> lines = WriteManual(40);
  search_->Prepare(lines);
  // Both asked before the text is built: only the second is answered.
  Request("1007");
  Request("OHM 101");
  ASSERT_TRUE(WaitForAnswers(1));
  EXPECT_TRUE(search_->Ready());
  EXPECT_EQ(answers_.front(), Scan(lines, "OHM 101"));
  EXPECT_EQ(answers_.front().size(), 10u);
  QCoreApplication::processEvents();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  QCoreApplication::processEvents();
  EXPECT_EQ(answers_.size(), 1u)
      << "no answer for the replaced request, nor a second one with nothing changed";
  EXPECT_GT(search_->MemoryBytes(), 0u);
  EXPECT_TRUE(messages_.Messages().empty());
}

TEST_F(TypedSearchTest, APageChangedAfterAnAnswerIsReadAgainAndTheAnswerGivenAgain) {
  // More pages than one slice of the check between requests; the changes are
  // at the start, the middle and the very end.
  const std::vector<std::string> lines = WriteManual(700);
  search_->Prepare(lines);
  Request(Cp("ксилофон"));
  ASSERT_TRUE(WaitForAnswers(1));
  EXPECT_TRUE(answers_.front().empty());

  for (const int page : {0, 350, 699}) {
    dir_.Write("p" + std::to_string(page) + ".htm", Cp("<p>Ксилофон и еще немного текста</p>"));
  }
  // Written after the answer: the look that follows it may have passed some
  // of them already, so the next request sees at least those it had not.
  Request(Cp("ксилофон"));
  const auto expected = Scan(lines, Cp("ксилофон"));
  ASSERT_EQ(expected.size(), 3u);
  ASSERT_TRUE(WaitForAnswers(2));
  if (answers_.back() != expected) {
    ASSERT_TRUE(WaitForAnswers(3)) << "the changed pages were read again and the request answered again";
  }
  EXPECT_EQ(answers_.back(), expected);
}

}  // namespace
}  // namespace folio
