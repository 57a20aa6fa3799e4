// Reading interface description files: names without regard to case, values
// with blanks and quotes removed, the value length limit, the name-list buffer,
// duplicates and the different line ends.

#include "core/files/ini_file.h"

#include <cstdio>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "test_support.h"

namespace folio {
namespace {

using test::Cp;
using test::TempDir;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr std::string_view kMissing = "<missing>";

// One file that holds every kind of line a description file may hold.
std::string DescriptionFile() {
  return Cp(
      "; comment before the first section\r\n"
      "orphan=never read\r\n"
      "[Main]\r\n"
      "Type = form\r\n"
      "Caption =  \"  Привет  \"  \r\n"
      "single='x'\r\n"
      "mixed=\"x'\r\n"
      "lone=\"\r\n"
      "empty=\r\n"
      "emptyquotes=\"\"\r\n"
      "nested=\"'x'\"\r\n"
      "semicolon=;not a comment\r\n"
      "equals=a=b\r\n"
      "   ;commented=1\r\n"
      "no equals sign\r\n"
      "=nameless\r\n"
      "\t type\t=second\r\n"
      "[ Кнопка1 ]\r\n"
      "Тип=button\r\n"
      "[tabbed]\ttext after the bracket=x\r\n"
      "\tk\t=\tv\t\r\n");
}

TEST(IniFileTest, ReadsValuesByNameWithoutRegardToCase) {
  const IniFile ini = IniFile::Parse(DescriptionFile());
  struct Case {
    std::string section;
    std::string key;
    std::optional<std::string> value;  // nullopt: the key is not there
  };
  const std::vector<Case> cases = {
      {"main", "type", "form"},  // the first of two "type" keys
      {"MAIN", "TYPE", "form"},
      {"  Main ", " type  ", "form"},    // spaces around a requested name are ignored
      {"\tMain", "type", std::nullopt},  // tabs are not
      {"main", "caption", Cp("  Привет  ")},
      {"main", "single", "x"},
      {"main", "mixed", "\"x'"},
      {"main", "lone", "\""},
      {"main", "empty", ""},
      {"main", "emptyquotes", ""},
      {"main", "nested", "'x'"},  // only the outer pair goes
      {"main", "semicolon", ";not a comment"},
      {"main", "equals", "a=b"},
      {"main", ";commented", std::nullopt},
      {"main", "no equals sign", std::nullopt},
      {"main", "", std::nullopt},
      {Cp("кнопка1"), Cp("ТИП"), "button"},  // Cyrillic letters fold as well
      {"tabbed", "k", "v"},
      {"tabbed", "text after the bracket", std::nullopt},
      {"", "orphan", std::nullopt},
      {"missing", "type", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("[" + c.section + "] " + c.key);
    EXPECT_EQ(ini.ReadString(c.section, c.key, kMissing), c.value.value_or(std::string(kMissing)));
    EXPECT_EQ(ini.HasKey(c.section, c.key), c.value.has_value());
  }
  EXPECT_EQ(ini.ReadString("main", "missing"), "");
}

TEST(IniFileTest, ListsSectionsAndKeysInFileOrder) {
  const IniFile ini = IniFile::Parse(DescriptionFile());
  EXPECT_THAT(ini.SectionNames(), ElementsAre("Main", Cp("Кнопка1"), "tabbed"));
  // Comments, lines without "=" and the empty name are not keys; a repeated key is listed twice.
  EXPECT_THAT(ini.KeyNames("MAIN"), ElementsAre("Type", "Caption", "single", "mixed", "lone", "empty",
                                                "emptyquotes", "nested", "semicolon", "equals", "type"));
  EXPECT_THAT(ini.KeyNames(Cp("КНОПКА1")), ElementsAre(Cp("Тип")));
  EXPECT_THAT(ini.KeyNames("missing"), IsEmpty());
}

TEST(IniFileTest, RepeatedSectionIsListedAgainButOnlyTheFirstIsRead) {
  const IniFile ini = IniFile::Parse("[a]\nx=1\n[b]\ny=2\n[A]\nx=3\nz=4\n");
  EXPECT_THAT(ini.SectionNames(), ElementsAre("a", "b", "A"));
  EXPECT_EQ(ini.ReadString("a", "x"), "1");
  EXPECT_FALSE(ini.HasKey("a", "z"));
  EXPECT_THAT(ini.KeyNames("A"), ElementsAre("x"));
}

TEST(IniFileTest, ListedSectionsReadOnTheirOwn) {
  // "[]" is not listed, so the listed positions skip it.
  const IniFile ini = IniFile::Parse("[]\nq=0\n[a]\nx=1\n[b]\ny=2\n[A]\nx=3\nz=4\n");
  ASSERT_THAT(ini.SectionNames(), ElementsAre("a", "b", "A"));
  EXPECT_EQ(ini.ReadStringAt(0, "X"), "1");
  EXPECT_EQ(ini.ReadStringAt(2, "x"), "3");
  EXPECT_THAT(ini.KeyNamesAt(2), ElementsAre("x", "z"));
  EXPECT_TRUE(ini.HasKeyAt(2, "Z"));
  EXPECT_FALSE(ini.HasKeyAt(0, "z"));
  EXPECT_EQ(ini.ReadStringAt(3, "x", "none"), "none");
  EXPECT_THAT(ini.KeyNamesAt(3), IsEmpty());
}

TEST(IniFileTest, SectionsAndKeysKnowTheirLines) {
  // Blank, comment and ignored lines count; every line-end style ends one line;
  // a byte-order mark is no line; the repeated key's line is that of the first.
  const IniFile ini =
      IniFile::Parse("\xEF\xBB\xBF; comment\r\n\r\n[a]\r\nx=1\nno equals\rx=2\n[b]\n  Y = 3\n[A]\nz=4");
  ASSERT_THAT(ini.SectionNames(), ElementsAre("a", "b", "A"));
  EXPECT_EQ(ini.SectionLineAt(0), 3u);
  EXPECT_EQ(ini.KeyLineAt(0, "X"), 4u);
  EXPECT_THAT(ini.KeyLinesAt(0), ElementsAre(4u, 6u));
  EXPECT_EQ(ini.SectionLineAt(1), 7u);
  EXPECT_EQ(ini.KeyLineAt(1, "y"), 8u);
  EXPECT_EQ(ini.SectionLineAt(2), 9u);
  EXPECT_EQ(ini.KeyLineAt(2, "z"), 10u);
  EXPECT_EQ(ini.KeyLineAt(2, "x"), 0u);
  EXPECT_EQ(ini.SectionLineAt(3), 0u);
}

TEST(IniFileTest, EveryLineEndStyleReadsTheSame) {
  const std::vector<std::string> lines = {"[form]", "type=form", "", "[label1]", "caption= a b "};
  for (const std::string lineEnd : {"\r\n", "\n", "\r"}) {
    std::string text;
    for (const auto& line : lines) text += line + lineEnd;
    for (const bool finalLineEnd : {true, false}) {
      SCOPED_TRACE("line end " + std::to_string(lineEnd.size()) + " characters, final line end " +
                   std::to_string(finalLineEnd));
      const std::string bytes = finalLineEnd ? text : text.substr(0, text.size() - lineEnd.size());
      const IniFile ini = IniFile::Parse(bytes);
      EXPECT_THAT(ini.SectionNames(), ElementsAre("form", "label1"));
      EXPECT_THAT(ini.KeyNames("form"), ElementsAre("type"));
      EXPECT_EQ(ini.ReadString("label1", "caption"), "a b");
    }
  }
  const IniFile mixed = IniFile::Parse("[s]\r\na=1\nb=2\rc=3");
  EXPECT_THAT(mixed.KeyNames("s"), ElementsAre("a", "b", "c"));
  EXPECT_EQ(mixed.ReadString("s", "c"), "3");
}

TEST(IniFileTest, FilesWithoutSectionsHaveNothingToRead) {
  for (const std::string text :
       {"", "\r\n\r\n", "; comment only\n", "key=value\n", "\xEF\xBB\xBF", "form]\ntype=form\n"}) {
    SCOPED_TRACE("text '" + text + "'");
    const IniFile ini = IniFile::Parse(text);
    EXPECT_THAT(ini.SectionNames(), IsEmpty());
    EXPECT_FALSE(ini.HasSection(""));
    EXPECT_FALSE(ini.HasSection("form"));
    EXPECT_EQ(ini.ReadString("", "key", "d"), "d");
  }
}

TEST(IniFileTest, SectionHeaderForms) {
  struct Case {
    std::string text;
    std::string section;  // the name the key is read under
    std::vector<std::string> listed;
  };
  const std::vector<Case> cases = {
      {"[open   \nk=v\n", "open", {"open"}},  // no closing bracket
      {"  [ \tspaced\t ]  \nk=v\n", "spaced", {"spaced"}},
      {"[a]b]\nk=v\n", "a", {"a"}},  // the name ends at the first "]"
      {"[;not a comment]\nk=v\n", ";not a comment", {";not a comment"}},
      {"[]\nk=v\n", "", {}},                            // readable, never listed
      {"\xEF\xBB\xBF[form]\nk=v\n", "form", {"form"}},  // a UTF-8 mark at the start is skipped
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text '" + c.text + "'");
    const IniFile ini = IniFile::Parse(c.text);
    EXPECT_TRUE(ini.HasSection(c.section));
    EXPECT_EQ(ini.ReadString(c.section, "k"), "v");
    EXPECT_THAT(ini.SectionNames(), ElementsAreArray(c.listed));
  }
  // A key on the header line itself is not read.
  EXPECT_FALSE(IniFile::Parse("[s]k=v\n").HasKey("s", "k"));
  // The mark counts only at the very start.
  EXPECT_THAT(IniFile::Parse("[a]\n\xEF\xBB\xBF[b]\n").SectionNames(), ElementsAre("a"));
}

TEST(IniFileTest, LongValuesAreCutAfterQuotesAreRemoved) {
  struct Case {
    std::size_t length;
    bool quoted;
    std::size_t readLength;
  };
  const std::vector<Case> cases = {
      {2046, false, 2046}, {2047, false, 2047}, {2048, false, 2047},
      {5000, false, 2047}, {2047, true, 2047},  {2048, true, 2047},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("length " + std::to_string(c.length) + (c.quoted ? ", quoted" : ""));
    std::string value;
    for (std::size_t i = 0; i < c.length; ++i) value += static_cast<char>('a' + i % 26);
    const std::string written = c.quoted ? "\"" + value + "\"" : value;
    const IniFile ini = IniFile::Parse("[s]\nk=" + written + "\n");
    EXPECT_EQ(ini.ReadString("s", "k"), value.substr(0, c.readLength));
  }
}

// Name lists are read through a 16384-character buffer in which each name is
// followed by a zero and the list by one more zero.
struct NameListCase {
  std::vector<std::size_t> nameLengths;
  std::vector<std::size_t> listedLengths;  // each listed name is the head of its name
};

const std::vector<NameListCase>& NameListCases() {
  static const std::vector<NameListCase> cases = {
      {{16382}, {16382}},        // name, zero, closing zero: exactly full
      {{16383}, {16382}},        // one character too long: cut
      {{16382, 1}, {16382}},     // nothing of the next name fits
      {{16380, 1}, {16380, 1}},  // both fit exactly
      {{16380, 2}, {16380, 1}},  // the second is cut to one character
      {{16381, 5, 1}, {16381}},  // no room left: the rest is lost
      {{100, 16300, 3}, {100, 16281}},
  };
  return cases;
}

// Name i: its letter repeated.
std::string LongName(std::size_t i, std::size_t length) {
  return std::string(length, static_cast<char>('a' + i));
}

// "letter:length" for each name made by LongName, so a failure stays readable.
std::vector<std::string> Summaries(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const auto& name : names) {
    const bool uniform = !name.empty() && name == std::string(name.size(), name.front());
    out.push_back(uniform ? name.substr(0, 1) + ":" + std::to_string(name.size()) : "other name");
  }
  return out;
}

std::vector<std::string> ExpectedSummaries(const std::vector<std::size_t>& lengths) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < lengths.size(); ++i) names.push_back(LongName(i, lengths[i]));
  return Summaries(names);
}

TEST(IniFileTest, SectionNamesBeyondTheListBufferAreLost) {
  for (const auto& c : NameListCases()) {
    SCOPED_TRACE("first section length " + std::to_string(c.nameLengths.front()));
    std::string text;
    for (std::size_t i = 0; i < c.nameLengths.size(); ++i) {
      text += "[" + LongName(i, c.nameLengths[i]) + "]\nk=" + std::to_string(i) + "\n";
    }
    const IniFile ini = IniFile::Parse(text);
    EXPECT_THAT(Summaries(ini.SectionNames()), ElementsAreArray(ExpectedSummaries(c.listedLengths)));
    // Only the list is limited: every section can still be read by its full name.
    const std::size_t last = c.nameLengths.size() - 1;
    EXPECT_EQ(ini.ReadString(LongName(last, c.nameLengths[last]), "k"), std::to_string(last));
  }
}

TEST(IniFileTest, KeyNamesBeyondTheListBufferAreLost) {
  for (const auto& c : NameListCases()) {
    SCOPED_TRACE("first key length " + std::to_string(c.nameLengths.front()));
    std::string text = "[s]\n";
    for (std::size_t i = 0; i < c.nameLengths.size(); ++i) {
      text += LongName(i, c.nameLengths[i]) + "=" + std::to_string(i) + "\n";
    }
    const IniFile ini = IniFile::Parse(text);
    EXPECT_THAT(Summaries(ini.KeyNames("s")), ElementsAreArray(ExpectedSummaries(c.listedLengths)));
    const std::size_t last = c.nameLengths.size() - 1;
    EXPECT_EQ(ini.ReadString("s", LongName(last, c.nameLengths[last])), std::to_string(last));
  }
}

TEST(IniFileTest, ThousandsOfSectionsFillTheListInOrder) {
  // Nine-character names take ten characters each: 1638 fit whole, the 1639th
  // keeps the two characters left before the closing zeros.
  std::string text;
  char name[16];
  for (int i = 0; i < 3000; ++i) {
    std::snprintf(name, sizeof name, "s%08d", i);
    text += "[" + std::string(name) + "]\ntype=panel\nmaster=s" + std::to_string(i / 2) + "\n";
  }
  const IniFile ini = IniFile::Parse(text);
  const auto& names = ini.SectionNames();
  ASSERT_EQ(names.size(), 1639u);
  EXPECT_EQ(names[0], "s00000000");
  EXPECT_EQ(names[1637], "s00001637");
  EXPECT_EQ(names[1638], "s0");
  EXPECT_EQ(ini.ReadString("S00002999", "MASTER"), "s1499");
}

TEST(IniFileTest, LoadsFilesFromDisk) {
  const TempDir dir;
  const std::string path = dir.Write("struct_main.txt", Cp("[Форма]\r\ntype=form\r\n"));
  const std::optional<IniFile> ini = IniFile::Load(path);
  ASSERT_TRUE(ini.has_value());
  EXPECT_EQ(ini->ReadString(Cp("форма"), "type"), "form");

  EXPECT_FALSE(IniFile::Load(dir.Native() + "/missing.txt").has_value());
  EXPECT_FALSE(IniFile::Load(dir.Native()).has_value());
}

}  // namespace
}  // namespace folio
