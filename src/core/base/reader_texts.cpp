/*
 * Translates the viewer's own Windows-1251 Russian texts to English through one fixed table of
 * pairs. ReaderText looks a whole text up by binary search. ReaderMessage scans the table linearly
 * so it can also match a leading entry and carry the rest of the message over untranslated.
 * ReaderLanguageFromKey picks the language both of them take, and a text the table lacks comes
 * back unchanged.
 */
#include "core/base/reader_texts.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace folio {
namespace {

// Russian wording and its English, sorted by the Russian bytes for a binary search.
constexpr std::pair<std::string_view, std::string_view> kEnglish[] = {
    {"\xC2\xE2\xE5\xE4\xE8\xF2\xE5 \xF2\xE5\xEA\xF1\xF2",  // "Введите текст"
     "Enter a text"},
    {"\xC7\xE0\xEA\xF0\xFB\xF2\xFC",  // "Закрыть"
     "Close"},
    {"\xC8\xF1\xEA\xE0\xF2\xFC",  // "Искать"
     "Search"},
    {"\xCC\xE5\xE4\xE8\xE0\xEF\xEB\xE5\xE5\xF0: \xED\xE5 \xF3\xE4\xE0\xEB\xEE\xF1\xFC "
     "\xE2\xEE\xF1\xEF\xF0\xEE\xE8\xE7\xE2\xE5\xF1\xF2\xE8 ",  // "Медиаплеер: не удалось
                                                               // воспроизвести "
     "Media player: cannot play "},
    {"\xCC\xE5\xE4\xE8\xE0\xEF\xEB\xE5\xE5\xF0: \xF4\xE0\xE9\xEB \xED\xE5 "
     "\xEE\xF2\xEA\xF0\xFB\xF2",  // "Медиаплеер: файл не открыт"
     "Media player: no file is open"},
    {"\xCD\xE0 \xF1\xF2\xF0\xE0\xED\xE8\xF6\xE5 \xED\xE0\xE7\xE2\xE0\xED\xFB "
     "\xF4\xE0\xE9\xEB\xFB, \xEA\xEE\xF2\xEE\xF0\xFB\xF5 \xED\xE5\xF2:",  // "На странице
                                                                          // названы файлы,
                                                                          // которых нет:"
     "The page names files that are not there:"},
    {"\xCD\xE5 \xED\xE0\xE9\xE4\xE5\xED \xF4\xE0\xE9\xEB ",  // "Не найден файл "
     "File not found: "},
    {"\xCD\xE5 \xED\xE0\xE9\xE4\xE5\xED \xF4\xE0\xE9\xEB: ",  // "Не найден файл: "
     "File not found: "},
    {"\xCD\xE5 \xED\xE0\xE9\xE4\xE5\xED\xFB \xF4\xE0\xE9\xEB\xFB",  // "Не найдены файлы"
     "Missing files"},
    {"\xCD\xE5 \xF3\xE4\xE0\xEB\xEE\xF1\xFC \xE7\xE0\xEF\xE8\xF1\xE0\xF2\xFC "
     "\xF4\xE0\xE9\xEB ",  // "Не удалось записать файл "
     "Cannot write the file "},
    {"\xCF\xE5\xF7\xE0\xF2\xFC",  // "Печать"
     "Print"},
    {"\xCF\xE5\xF7\xE0\xF2\xFC \xE1\xE5\xE7 \xE2\xE5\xE1-\xE4\xE2\xE8\xE6\xEA\xE0: "
     "\xEE\xED \xED\xE5 \xE2\xFB\xE4\xE0\xEB \xF1\xF2\xF0\xE0\xED\xE8\xF6",  // "Печать без
                                                                             // веб-движка: он не выдал
                                                                             // страниц"
     "Printing without the web engine: it gave no pages"},
    {"\xCF\xE5\xF7\xE0\xF2\xFC \xE2 \xFD\xF2\xEE\xE9 \xE2\xE5\xF0\xF1\xE8\xE8 "
     "\xED\xE5\xE4\xEE\xF1\xF2\xF3\xEF\xED\xE0.",  // "Печать в этой версии недоступна."
     "Printing is not available in this version."},
    {"\xCF\xEE\xE4\xE3\xEE\xF2\xEE\xE2\xEA\xE0 \xF1\xF2\xF0\xE0\xED\xE8\xF6\x85",  // "Подготовка
                                                                                   // страниц…"
     "Preparing the pages\x85"},
    {"\xCF\xEE\xE4\xE3\xEE\xF2\xEE\xE2\xEA\xE0\x85",  // "Подготовка…"
     "Preparing\x85"},
    {"\xCF\xF0\xE8\xED\xF2\xE5\xF0 \xED\xE5 \xE4\xEE\xF1\xF2\xF3\xEF\xE5\xED",  // "Принтер не
                                                                                // доступен"
     "The printer is not available"},
    {"\xCF\xF0\xE8\xED\xF2\xE5\xF0 \xED\xE5 \xED\xE0\xE9\xE4\xE5\xED.",  // "Принтер не
                                                                         // найден."
     "No printer found."},
    {"\xD0\xE0\xE1\xEE\xF7\xE8\xE9 \xF1\xF2\xEE\xEB \xED\xE5 "
     "\xEF\xEE\xE7\xE2\xEE\xEB\xFF\xE5\xF2 \xF1\xEC\xE5\xED\xE8\xF2\xFC \xEE\xE1\xEE\xE8. "
     "\xD0\xE8\xF1\xF3\xED\xEE\xEA \xF1\xEE\xF5\xF0\xE0\xED\xB8\xED \xE2 "
     "\xF4\xE0\xE9\xEB\xE5 ",  // "Рабочий стол не позволяет сменить обои. Рисунок сохранён в
                               // файле "
     "The desktop does not let the wallpaper be changed. The picture is saved in the file "},
    {"\xD0\xE0\xE7\xE2\xE5\xF0\xED\xF3\xF2\xFC \xED\xE0 \xE2\xE5\xF1\xFC "
     "\xFD\xEA\xF0\xE0\xED",  // "Развернуть на весь экран"
     "Full screen"},
    {"\xD0\xE8\xF1\xF3\xED\xEE\xEA \xF3\xF1\xF2\xE0\xED\xEE\xE2\xEB\xE5\xED \xEA\xE0\xEA "
     "\xEE\xE1\xEE\xE8 \xF0\xE0\xE1\xEE\xF7\xE5\xE3\xEE \xF1\xF2\xEE\xEB\xE0.",  // "Рисунок
                                                                                 // установлен
                                                                                 // как обои
                                                                                 // рабочего
                                                                                 // стола."
     "The picture is set as the desktop wallpaper."},
    {"\xD1\xE2\xE5\xF0\xED\xF3\xF2\xFC \xE2 \xEE\xEA\xED\xEE",  // "Свернуть в окно"
     "Back to a window"},
    {"\xD1\xF2\xEE\xEF",  // "Стоп"
     "Stop"},
    {"\xD1\xF2\xF0\xE0\xED\xE8\xF6\xFB \xEF\xEE\xEA\xE0\xE7\xE0\xED\xFB \xE1\xE5\xE7 "
     "\xE2\xE5\xE1-\xE4\xE2\xE8\xE6\xEA\xE0: ",  // "Страницы показаны без веб-движка: "
     "Pages are shown without the web engine: "},
    {"\xD2\xE5\xEA\xF1\xF2 \xED\xE5 \xED\xE0\xE9\xE4\xE5\xED",  // "Текст не найден"
     "Text not found"},
    {"\xD3\xE2\xE5\xEB\xE8\xF7\xE5\xED\xED\xEE\xE5 "
     "\xE8\xE7\xEE\xE1\xF0\xE0\xE6\xE5\xED\xE8\xE5",  // "Увеличенное изображение"
     "Enlarged picture"},
};

// True when value, with only its ASCII capitals lowered, equals lower byte for byte and in length;
// lower must already be lower-case, and non-ASCII bytes are compared as they stand.
bool IsAsciiCaseless(std::string_view value, std::string_view lower) {
  return std::equal(value.begin(), value.end(), lower.begin(), lower.end(), [](char a, char b) {
    return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
  });
}

}  // namespace

// Blanks and tabs around the key are dropped first, so " EN\t" still selects English.
ReaderLanguage ReaderLanguageFromKey(std::string_view value) {
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  // Only the two whole words count: "eng" or "en-us" fall back to Russian.
  return IsAsciiCaseless(value, "en") || IsAsciiCaseless(value, "english") ? ReaderLanguage::English
                                                                           : ReaderLanguage::Russian;
}

std::string ReaderText(ReaderLanguage language, std::string_view russian) {
  if (language == ReaderLanguage::English) {
    const auto* const end = std::end(kEnglish);
    // lower_bound relies on kEnglish being sorted by std::string_view's ordering, which compares
    // bytes as unsigned char, so Cyrillic bytes sort above ASCII; an entry put out of order makes
    // lookups near it miss, and the Russian text is returned.
    const auto* const found =
        std::lower_bound(std::begin(kEnglish), end, russian,
                         [](const auto& entry, std::string_view key) { return entry.first < key; });
    // lower_bound only yields the first entry not below the key, so equality is checked before the
    // translation is used.
    if (found != end && found->first == russian) return std::string(found->second);
  }
  return std::string(russian);
}

std::string ReaderMessage(ReaderLanguage language, std::string_view message) {
  // Russian messages are never rewritten, leads included.
  if (language != ReaderLanguage::English) return std::string(message);
  // The longest lead of the table that the message begins with wins.
  const std::pair<std::string_view, std::string_view>* lead = nullptr;
  // A linear scan, because a lead is found by prefix, which the binary search cannot do; an exact
  // match returns at once, before any lead is considered.
  for (const auto& entry : kEnglish) {
    const std::string_view russian = entry.first;
    if (russian == message) return std::string(entry.second);
    // Only entries ending in ": " or a blank may stand as leads, so any other entry translates
    // only a message equal to it.
    const bool namesSomething = russian.ends_with(": ") || russian.ends_with(' ');
    // When two leads match, one being a prefix of the other, the longer is kept, so no part of the
    // Russian lead is left behind in the result.
    if (namesSomething && message.starts_with(russian) &&
        (lead == nullptr || russian.size() > lead->first.size()))
      lead = &entry;
  }
  if (lead == nullptr) return std::string(message);
  // The part after the lead is appended untranslated: an entry L ending in ": " followed by
  // "pages/a.htm" becomes L's English followed by "pages/a.htm".
  return std::string(lead->second) + std::string(message.substr(lead->first.size()));
}

}  // namespace folio
