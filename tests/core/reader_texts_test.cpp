// The viewer's own texts in the manual's reader language.

#include "core/base/reader_texts.h"

#include <gtest/gtest.h>

#include "core/base/cp1251.h"

namespace folio {
namespace {

TEST(ReaderTextsTest, TheLanguageKeyNamesEnglishOnlyWhenItSaysSo) {
  const struct {
    const char* value;
    ReaderLanguage language;
  } cases[] = {
      {"en", ReaderLanguage::English},         {"EN", ReaderLanguage::English},
      {" English\t", ReaderLanguage::English}, {"ru", ReaderLanguage::Russian},
      {"", ReaderLanguage::Russian},           {"eng", ReaderLanguage::Russian},
      {"en-US", ReaderLanguage::Russian},      {"e", ReaderLanguage::Russian},
  };
  // The key is trimmed and compared without regard to case. Only "en" or "english" select English;
  // anything else, including an empty value, "eng" or "en-US", selects Russian.
  for (const auto& c : cases) EXPECT_EQ(ReaderLanguageFromKey(c.value), c.language) << "'" << c.value << "'";
}

// Texts from both ends of the table and its middle: a table out of order would
// lose some of them to the binary search.
TEST(ReaderTextsTest, EveryTextTheViewerSaysHasItsEnglishAndRussianStaysAsWritten) {
  const struct {
    const char* russian;
    const char* english;
  } cases[] = {
      {"Введите текст", "Enter a text"},
      {"Закрыть", "Close"},
      {"Искать", "Search"},
      {"Медиаплеер: файл не открыт", "Media player: no file is open"},
      {"Не найден файл ", "File not found: "},
      {"Не найдены файлы", "Missing files"},
      {"Печать", "Print"},
      {"Печать без веб-движка: он не выдал страниц", "Printing without the web engine: it gave no pages"},
      {"Подготовка страниц\u2026", "Preparing the pages\u2026"},
      {"Подготовка\u2026", "Preparing\u2026"},
      {"Принтер не найден.", "No printer found."},
      {"Рисунок установлен как обои рабочего стола.", "The picture is set as the desktop wallpaper."},
      {"Свернуть в окно", "Back to a window"},
      {"Стоп", "Stop"},
      {"Страницы показаны без веб-движка: ", "Pages are shown without the web engine: "},
      {"Текст не найден", "Text not found"},
      {"Увеличенное изображение", "Enlarged picture"},
  };
  for (const auto& c : cases) {
    // Lookups work on Windows-1251 text. The Russian literal is converted before the lookup, and
    // the English answer is converted back to UTF-8 only to compare it.
    const std::string russian = Utf8ToCp1251(c.russian);
    EXPECT_EQ(Cp1251ToUtf8(ReaderText(ReaderLanguage::English, russian)), c.english) << c.russian;
    // In Russian, ReaderText gives back its input unchanged.
    EXPECT_EQ(ReaderText(ReaderLanguage::Russian, russian), russian) << c.russian;
  }
}

TEST(ReaderTextsTest, AMessageBoxSaysTheViewersOwnMessagesWithWhatTheyName) {
  const struct {
    const char* message;
    const char* english;
  } cases[] = {
      {"Не найден файл: pages/a.htm", "File not found: pages/a.htm"},  // the longest lead wins
      {"Не найден файл media/x.ogg", "File not found: media/x.ogg"},
      {"Принтер не найден.", "No printer found."},
      {"Принтер не найден. Ещё", "Принтер не найден. Ещё"},  // a lead must end where a name begins
      {"MakeObject. Объект x имеет неизвестный тип ", "MakeObject. Объект x имеет неизвестный тип "},
  };
  for (const auto& c : cases) {
    const std::string message = Utf8ToCp1251(c.message);
    EXPECT_EQ(Cp1251ToUtf8(ReaderMessage(ReaderLanguage::English, message)), c.english) << c.message;
    // In Russian, a message passes through untouched.
    EXPECT_EQ(ReaderMessage(ReaderLanguage::Russian, message), message) << c.message;
  }
}

TEST(ReaderTextsTest, ATextWithoutATranslationIsStillSaid) {
  const std::string author = Utf8ToCp1251("MakeObject. Объект x имеет неизвестный тип ");
  EXPECT_EQ(ReaderText(ReaderLanguage::English, author), author);
  // An empty text gives an empty text.
  EXPECT_EQ(ReaderText(ReaderLanguage::English, ""), "");
  // A trailing blank keeps "Печать " from matching the "Печать" entry, so lookup needs the exact
  // text.
  EXPECT_EQ(ReaderText(ReaderLanguage::English, Utf8ToCp1251("Печать ")), Utf8ToCp1251("Печать "));
}

}  // namespace
}  // namespace folio
