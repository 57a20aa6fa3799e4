#pragma once
// Reading folio-import's "progress DONE TOTAL" lines out of what it printed on stderr.

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace folio::test {

using ProgressStep = std::pair<long long, long long>;  // done, total

inline std::vector<ProgressStep> ProgressSteps(const QString& errors) {
  std::vector<ProgressStep> steps;
  for (const QString& line : errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QStringList words = line.split(QLatin1Char(' '));
    if (words.size() == 3 && words[0] == QLatin1String("progress"))
      steps.emplace_back(words[1].toLongLong(), words[2].toLongLong());
  }
  return steps;
}

// The count never goes down, never passes its total, and ends on it.
inline void ExpectProgressUpToTotal(const std::vector<ProgressStep>& steps) {
  ASSERT_FALSE(steps.empty());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_LE(steps[i].first, steps[i].second) << "line " << i;
    if (i > 0) {
      EXPECT_GE(steps[i].first, steps[i - 1].first) << "line " << i;
    }
  }
  EXPECT_EQ(steps.back().first, steps.back().second);
}

}  // namespace folio::test
