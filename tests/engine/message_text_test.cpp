// The text of message boxes: long names get places to wrap, nothing else changes.

#include <QString>
#include <gtest/gtest.h>

#include "platform/message_boxes.h"

namespace folio {
namespace {

QString WithoutBreaks(QString text) { return text.remove(QChar(0x200B)); }

// The longest run of characters the box could not break inside.
int LongestUnbreakableRun(const QString& text) {
  int longest = 0;
  int run = 0;
  for (const QChar c : text) {
    run = (c == QChar(0x200B) || c.isSpace()) ? 0 : run + 1;
    longest = std::max(longest, run);
  }
  return longest;
}

TEST(MessageTextTest, LongNamesGetBreakOpportunitiesAndKeepTheirCharacters) {
  const QString cases[] = {
      QStringLiteral(
          "Не найден файл \n/home/user/manuals/gradient-ip3010/pages/circuit/regulator_with_a_long_name.htm"),
      QStringLiteral("Не найден файл \n") + QString(300, u'a'),
      QStringLiteral("short message"),
      QStringLiteral("C:\\Program Files\\Manual\\pictures\\board.jpg"),
  };
  for (const QString& text : cases) {
    const QString shown = BreakableMessageText(text);
    EXPECT_EQ(WithoutBreaks(shown), text);
    EXPECT_LE(LongestUnbreakableRun(shown), 40) << text.toStdString();
  }
  EXPECT_EQ(BreakableMessageText(QStringLiteral("short message")), QStringLiteral("short message"));
}

}  // namespace
}  // namespace folio
