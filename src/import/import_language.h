#pragma once
// The language of the screens an imported manual gets: the pages' own
// (their lang attributes and language meta, else the script of their text),
// Russian or English, and the template's texts put into it.
//
// Pages are Windows-1251 text (as the importer writes them); any bytes parse.

#include <cstddef>
#include <string>
#include <string_view>

namespace folio {

// What a page says of its language: "ru", "en" or another code from the first
// lang / xml:lang attribute or Content-Language meta (the primary subtag,
// lower-cased); else from its text's letters outside tags: "ru" when at least
// a third of them are Cyrillic, "en" when it has Latin letters; "" when it
// has no letters.
std::string PageLanguage(std::string_view page);

// Counts pages by language and picks the screens' language.
class LanguageVote {
 public:
  void Add(std::string_view language);
  // "ru" when Russian pages are at least as many as all others, "en" otherwise
  // (English stands for every language the template is not written in);
  // "ru" when no page told.
  std::string Winner() const;

 private:
  std::size_t russian_ = 0;
  std::size_t other_ = 0;
};

// The template's description text with every value (the text after the first
// "=" of a line) that the translation table lists put into its translation.
// The table's lines are the Russian text, a tab and the translation; lines end
// at LF or CR LF. Other values (actions, names, numbers) stay as written.
std::string TranslateTemplate(std::string_view text, std::string_view table);

}  // namespace folio
