// The language of an imported manual's screens and the words a set's book
// titles share.

#include "import/import_language.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "../core/test_support.h"
#include "core/base/cp1251.h"
#include "import/embedded_files.h"
#include "import/import_contents.h"

namespace folio::test {
namespace {

// A lang or xml:lang attribute, or a Content-Language meta, gives the language, reduced to its
// first part in lower case ("en-US" gives "en"). Without one, the letters of the text outside tags
// decide, and a page with no letters gives none.
TEST(ImportLanguageTest, APageTellsItsLanguageByDeclarationElseByItsLetters) {
  struct Case {
    std::string page;
    std::string language;
  };
  const std::vector<Case> cases = {
      {"<html lang=\"en-US\"><body>" + Cp("Текст по-русски") + "</body>", "en"},  // the declaration wins
      {"<html xmlns=\"x\" xml:lang='RU'><p>text</p>", "ru"},
      {"<meta http-equiv=\"Content-Language\" content=\"de\"><p>Text</p>", "de"},
      {"<html><p>" + Cp("Руководство по aptitude, версия 0.8") + "</p>", "ru"},
      {"<html><p>The <b>" + Cp("ё") + "</b> letter and a long English sentence</p>", "en"},
      {"<p class=\"" + Cp("ЖЖЖЖЖЖЖЖЖЖЖЖ") + "\">plain English</p>",
       "en"},  // letters inside tags do not count
      {"<p>12345</p>", ""},
      {"<a href=\"slang=ru\">x</a>", "en"},  // not an attribute
  };
  for (const Case& c : cases) EXPECT_EQ(PageLanguage(c.page), c.language) << c.page;

  // With no votes at all the winner is "ru".
  LanguageVote vote;
  EXPECT_EQ(vote.Winner(), "ru");
  for (const char* language : {"en", "ru", "de", ""}) vote.Add(language);
  EXPECT_EQ(vote.Winner(), "en");  // Russian 1, others 2
  // A second Russian vote brings Russian back as the winner.
  vote.Add("ru");
  EXPECT_EQ(vote.Winner(), "ru");
}

// Each table line pairs a Russian text and its English one around a tab. A line without a tab is
// ignored, and both CRLF and LF endings are read.
TEST(ImportLanguageTest, TranslatesTheValuesTheTableListsOnly) {
  const std::string table =
      Cp("Поиск\tSearch\r\nЗакрыть окно (Esc)\tClose the window (Esc)\nбез табуляции\n");
  const std::string text =
      Cp("[find]\r\ncaption=Поиск\r\nhint=Закрыть окно (Esc)\r\naction=Поиск\r\n; caption=Поиск\r\n"
         "caption=Поиск и ещё\nname=x");
  // Only a whole value after "=" that matches a table entry changes, under any key. A line
  // starting with ";", and a value holding more than a listed text, stay as written.
  EXPECT_EQ(
      TranslateTemplate(text, table),
      Cp("[find]\r\ncaption=Search\r\nhint=Close the window (Esc)\r\naction=Search\r\n; caption=Поиск\r\n"
         "caption=Поиск и ещё\nname=x"));
}

// Every Russian caption and hint of the template has an English translation,
// so an English manual shows no Russian on its screens.
TEST(ImportLanguageTest, TheEnglishTableCoversEveryRussianTextOfTheTemplate) {
  std::string table;
  for (const EmbeddedFile& file : ImportLanguageFiles()) {
    if (file.name == "en.txt") table = std::string(file.bytes);
  }
  ASSERT_FALSE(table.empty());
  for (const EmbeddedFile& file : ImportTemplateFiles()) {
    if (!std::string_view(file.name).ends_with(".txt")) continue;
    const std::string translated = TranslateTemplate(file.bytes, table);
    std::size_t at = 0;
    while (at < translated.size()) {
      // find gives npos for a last line without a newline, and the min turns that into the text's
      // end.
      const std::size_t end = std::min(translated.find('\n', at), translated.size());
      const std::string line = translated.substr(at, end - at);
      at = end + 1;
      // Only captions and hints are words a reader sees on screen.
      const bool words =
          line.starts_with("caption=") || line.starts_with("hint=") || line.starts_with("last_caption=");
      if (!words) continue;
      for (const char c : line) {
        // Bytes from 0xC0 up are the Cyrillic letters of Windows-1251. The line is printed in
        // UTF-8 so that it can be read.
        EXPECT_LT(static_cast<unsigned char>(c), 0xC0) << file.name << ": " << Cp1251ToUtf8(line);
        // One failure is enough for a line.
        if (static_cast<unsigned char>(c) >= 0xC0) break;
      }
    }
  }
}

// Shared words are found at the start or the end, compared without regard to case (Cyrillic
// included) and returned as the first title spells them. Separators such as " - " or ":" next to
// them are dropped. A shared part with no letter, or a single title, gives none.
TEST(ImportLanguageTest, BookTitlesShareWordsAtTheirStartOrEnd) {
  struct Case {
    std::vector<std::string> titles;
    std::string shared;
  };
  const std::vector<Case> cases = {
      {{"KiCad Schematic Editor", "KiCad PCB Editor", "KiCad Getting Started"}, "KiCad"},
      {{"Getting started - Foo Manual", "Reference - Foo Manual"}, "Foo Manual"},
      {{"Foo: intro", "Foo: reference"}, "Foo"},
      {{"Alpha", "Beta"}, ""},
      {{"1.0 release", "1.0 notes"}, ""},  // no letter
      {{"Only one"}, ""},
      {{Cp("Руководство Alpha"), Cp("руководство Beta")}, Cp("Руководство")},
  };
  for (const Case& c : cases) EXPECT_EQ(CommonTitleWords(c.titles), c.shared) << c.titles.front();
}

}  // namespace
}  // namespace folio::test
