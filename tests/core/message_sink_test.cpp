// Groups of messages: what one box shows when several messages are given inside a
// group, and what stays a box of its own.

#include "core/base/message_sink.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace folio {
namespace {

using Box = RecordingMessageSink::Message;
using ::testing::ElementsAre;

TEST(MessageGroups, MessagesOfOneOuterGroupMakeOneBoxOfTheMostSeriousKind) {
  RecordingMessageSink sink;
  sink.ShowMessage(MessageKind::Plain, "before");
  {
    MessageGroup outer(sink);
    sink.ShowMessage(MessageKind::Plain, "a");
    sink.ShowMessage(MessageKind::Note, "a note");  // no box: stands alone, the box goes on
    {
      MessageGroup inner(sink);  // nested: still the outer group's box
      sink.ShowMessage(MessageKind::Info, "b");
    }
    sink.ShowMessage(MessageKind::Error, "c");
    sink.ShowMessage(MessageKind::Info, "d");
  }
  {
    MessageGroup next(sink);
    sink.ShowMessage(MessageKind::Info, "alone");
    next.End();
    next.End();  // ending twice ends it once
    sink.ShowMessage(MessageKind::Plain, "after");
  }
  {
    MessageGroup silent(sink);  // a group with nothing in it makes no box
  }
  EXPECT_EQ(sink.Messages().size(), 8U);  // each message is still recorded as given
  EXPECT_THAT(sink.Boxes(), ElementsAre(Box{MessageKind::Plain, "before"},
                                        Box{MessageKind::Error, "a\r\n\r\nb\r\n\r\nc\r\n\r\nd"},
                                        Box{MessageKind::Note, "a note"}, Box{MessageKind::Info, "alone"},
                                        Box{MessageKind::Plain, "after"}));
}

TEST(MessageGroups, AnInformationOutranksAPlainMessageButNotAnError) {
  const struct {
    std::vector<MessageKind> kinds;
    MessageKind box;
  } cases[] = {
      {{MessageKind::Plain, MessageKind::Info}, MessageKind::Info},
      {{MessageKind::Info, MessageKind::Plain}, MessageKind::Info},
      {{MessageKind::Error, MessageKind::Info, MessageKind::Plain}, MessageKind::Error},
      {{MessageKind::Plain, MessageKind::Plain}, MessageKind::Plain},
  };
  for (const auto& c : cases) {
    RecordingMessageSink sink;
    {
      MessageGroup group(sink);
      for (const MessageKind kind : c.kinds) sink.ShowMessage(kind, "x");
    }
    ASSERT_EQ(sink.Boxes().size(), 1U);
    EXPECT_EQ(sink.Boxes()[0].kind, c.box) << c.kinds.size();
  }
}

}  // namespace
}  // namespace folio
