// What the engine tells a checker while it builds: the keys no object took, and
// where the build stands when a message is shown.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/sk_pop_menu.h"
#include "engine_fixture.h"

namespace folio::test {
namespace {

using ::testing::ElementsAre;

// Menus are the engine's own kind: they read their keys themselves.
class BuildReportTest : public EngineTest {
 protected:
  BuildReportTest() { RegisterPopMenuKind(kinds_); }
};

TEST_F(BuildReportTest, KeysNoObjectTakesAreReportedWithTheirSection) {
  WriteScreen("s.txt",
              "[f]\ntype=form\ncaption=T\ncolour=#FF0000\ncolor=#00FF00\nenabled=1\n"
              "[keys]\ntype=hot_key\nanything=Ctrl+A*nil\n"
              "[m]\ntype=pop_menu\ncaption=A;B\naction=nil;nil\nlast_caption=C\nglob_action=nil\ncaptoin=x\n"
              "[b]\ntype=button\nCaption=OK\nleft=1\nalign=top\nactoin=nil\ntop=2\n"
              "[n]\ntype=none\nwhatever=1\n"
              "[odd]\ntype=buton\nkey=1\n");
  TfrmFORM window(environment_);
  TSkStract engine(window, "s.txt");
  std::vector<std::string> notTaken;
  engine.Report().SetKeyNotTakenListener([&](std::size_t section, const std::string& key) {
    notTaken.push_back(engine.Ini().SectionNames().at(section) + "." + key);
  });
  engine.Build();
  // Hot keys take any name, "none" and unknown types make nothing to take keys.
  EXPECT_THAT(notTaken, ElementsAre("f.colour", "m.captoin", "b.actoin"));
}

TEST_F(BuildReportTest, MessagesKnowWhereTheBuildStands) {
  struct Shown {
    std::string text;
    std::optional<std::size_t> section;
    std::string key;
  };
  std::vector<Shown> shown;
  TfrmFORM window(environment_);
  TSkStract* building = nullptr;
  platform_.Recorded().onMessage = [&](const RecordingMessageSink::Message& message) {
    const BuildReport::Place& place = building->Report().CurrentPlace();
    shown.push_back({Cp1251ToUtf8(message.text), place.section, place.key});
  };

  WriteScreen("a.txt",
              "[f]\ntype=form\naction=test*start\n[m]\ntype=pop_menu\nlength=2\n[lost]\ntype=button\nmaster="
              "nobody\n");
  {
    TSkStract engine(window, "a.txt");
    building = &engine;
    engine.Build();
    EXPECT_FALSE(engine.Report().CurrentPlace().section);  // nothing once the build is over
  }
  WriteScreen("b.txt", "[f]\ntype=form\n[b]\ntype=button\nleft=1\nwidth=wide\n");
  {
    TSkStract engine(window, "b.txt");
    building = &engine;
    engine.Build();
  }
  ASSERT_EQ(shown.size(), 4u);
  // The menu without items, at its section; the object without its master, at
  // "master"; the start action, at the form's "action"; a bad number, at its key.
  EXPECT_THAT(shown[0].text, ::testing::StartsWith("Для меню m"));
  EXPECT_EQ(shown[0].section, 1u);
  EXPECT_EQ(shown[0].key, "");
  EXPECT_EQ(shown[1].section, 2u);
  EXPECT_EQ(shown[1].key, "master");
  EXPECT_EQ(shown[2].text, "start*");
  EXPECT_EQ(shown[2].section, 0u);
  EXPECT_EQ(shown[2].key, "action");
  EXPECT_EQ(shown[3].section, 1u);
  EXPECT_EQ(shown[3].key, "width");
  platform_.Recorded().onMessage = nullptr;
}

TEST_F(BuildReportTest, NilIsACommandThatDoesNothing) {
  BuildScreen("s.txt", "[f]\ntype=form\n[b]\ntype=button\n");
  engines_.at(0)->RunAction("nil*x//go_on");
  EXPECT_THAT(handedOver_, ElementsAre("go_on"));
  EXPECT_NE(commands_.Find("nil"), nullptr);
}

}  // namespace
}  // namespace folio::test
