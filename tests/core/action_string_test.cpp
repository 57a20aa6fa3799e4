// Splitting action strings into commands, rebuilding them for hand-over, and
// the open-file arguments.

#include "core/describe/action_string.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdexcept>

#include "test_support.h"

namespace folio {
namespace {

using test::Cp;
using ::testing::ElementsAreArray;
using ::testing::FieldsAre;
using ::testing::Matcher;

struct ExpectedCommand {
  std::string name;
  std::string params;
  std::vector<std::string> args;
  std::string rest;
};

std::vector<Matcher<const RCommand&>> Matching(const std::vector<ExpectedCommand>& expected) {
  std::vector<Matcher<const RCommand&>> matchers;
  for (const auto& e : expected) {
    matchers.push_back(FieldsAre(e.name, e.params, ElementsAreArray(e.args), e.rest));
  }
  return matchers;
}

TEST(TSkCommandTest, SplitsActionStringsIntoCommands) {
  struct Case {
    std::string action;
    std::vector<ExpectedCommand> commands;
  };
  const std::vector<Case> cases = {
      {"HTML_Load*Main*Page.htm", {{"html_load", "Main*Page.htm", {"Main", "Page.htm"}, ""}}},
      {"form_close", {{"form_close", "", {}, ""}}},
      {"//form_close//", {{"form_close", "", {}, ""}}},
      // Empty arguments are dropped; Params keeps them.
      {"a*x**y", {{"a", "x**y", {"x", "y"}, ""}}},
      {"a***", {{"a", "**", {}, ""}}},
      {"a*", {{"a", "", {}, ""}}},
      {"tree_go*t1*5//html_go_top*h1",
       {{"tree_go", "t1*5", {"t1", "5"}, "html_go_top*h1"}, {"html_go_top", "h1", {"h1"}, ""}}},
      // No escaping: "//" inside an argument starts a new command.
      {"html_load*h1*a//b.htm", {{"html_load", "h1*a", {"h1", "a"}, "b.htm"}, {"b.htm", "", {}, ""}}},
      // Rest is the unparsed remainder, skipped empty commands included.
      {"a////b", {{"a", "", {}, "//b"}, {"b", "", {}, ""}}},
      {"x///y", {{"x", "", {}, "/y"}, {"/y", "", {}, ""}}},
      {"a*b//", {{"a", "b", {"b"}, ""}}},
      {"a/b*c/d", {{"a/b", "c/d", {"c/d"}, ""}}},
      // A leading "*" gives an empty name: the command is skipped.
      {"*x//go", {{"go", "", {}, ""}}},
      // Blanks are not trimmed.
      {" Go * x ", {{" go ", " x ", {" x "}, ""}}},
      // Names are lower-cased by the code page, Cyrillic included; arguments keep their case.
      {Cp("ОТКРЫТЬ*Файл.HTM"), {{Cp("открыть"), Cp("Файл.HTM"), {Cp("Файл.HTM")}, ""}}},
      {"", {}},
      {"//", {}},
      {"*only*args", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("action '" + c.action + "'");
    const TSkCommand parsed(c.action);
    EXPECT_EQ(parsed.Count(), c.commands.size());
    EXPECT_THAT(parsed.Commands(), ElementsAreArray(Matching(c.commands)));
  }
}

TEST(TSkCommandTest, RebuildsCommandTextAndHandOverText) {
  struct Case {
    std::string action;
    std::size_t index;
    std::string commandText;
    std::string handOver;
  };
  const std::vector<Case> cases = {
      {"a*x**y", 0, "a*x*y", "a*x*y"},
      {"tree_go*t1*5//html_go_top*h1", 0, "tree_go*t1*5", "tree_go*t1*5//html_go_top*h1"},
      {"tree_go*t1*5//html_go_top*h1", 1, "html_go_top*h1", "html_go_top*h1"},
      // The name comes back lower-cased; the rest is handed over as written.
      {"Go_Main**A//X**y//z", 0, "go_main*A", "go_main*A//X**y//z"},
      {"//find_slovo*" + Cp("Текст") + "//", 0, "find_slovo*" + Cp("Текст"), "find_slovo*" + Cp("Текст")},
      {"about*", 0, "about", "about"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("action '" + c.action + "', command " + std::to_string(c.index));
    const TSkCommand parsed(c.action);
    EXPECT_EQ(parsed.CommandText(c.index), c.commandText);
    EXPECT_EQ(parsed.HandOverText(c.index), c.handOver);
  }
}

TEST(TSkCommandTest, ArgumentsCountAmongNonEmptyOnesAndAreEmptyPastTheEnd) {
  const TSkCommand parsed("a*x**y//img_load*pic1*open_file(.bmp)");
  struct Case {
    std::size_t command;
    std::size_t argument;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {0, 0, "x"},
      {0, 1, "y"},
      {0, 2, ""},
      // The open-file request is a plain argument until someone reads it for a dialog.
      {1, 1, "open_file(.bmp)"},
      {2, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("command " + std::to_string(c.command) + ", argument " + std::to_string(c.argument));
    EXPECT_EQ(parsed.ArgumentAt(c.command, c.argument), c.expected);
  }
}

TEST(TSkCommandTest, CommandPastTheEndThrows) {
  const TSkCommand parsed("form_close");
  EXPECT_THROW(parsed.Command(1), std::out_of_range);
  EXPECT_THROW(parsed.CommandText(1), std::out_of_range);
  EXPECT_THROW(parsed.HandOverText(1), std::out_of_range);
}

TEST(OpenFileFilterTest, GivesTheDialogFilterOnlyForOpenFileArguments) {
  struct Case {
    std::string argument;
    std::optional<std::string> filter;
  };
  const std::vector<Case> cases = {
      {"open_file(.htm)", "*.htm"},
      {"OPEN_FILE(.BMP)", "*.bmp"},
      {"Open_File(" + Cp("ФАЙЛ") + ".htm)", "*" + Cp("файл") + ".htm"},
      {"open_file", "*"},
      {"open_file()", "*"},
      {"open_file(.txt", "*.txt"},       // no ")": up to the end
      {"open_file(.jpg)tail", "*.jpg"},  // text after ")" is not part of the filter
      {"open_files(.htm)", std::nullopt},
      {" open_file(.htm)", std::nullopt},
      {"pic1", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("argument '" + c.argument + "'");
    EXPECT_EQ(OpenFileFilter(c.argument), c.filter);
  }
}

}  // namespace
}  // namespace folio
