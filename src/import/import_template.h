#pragma once
// Filling the interface template of an imported manual: its description files
// hold placeholders that become the manual's own values.
//
//   %TITLE%  the manual's title       %START%  its top page (a lookup name)
//   %PAGES%  the number of pages      %REG%    the settings key of its screens
//   %GLOSSARY%  its keyword index page (a lookup name; "" when it has none)
//
// A line beginning with %IF_INDEX% is kept, without the mark, only for a manual
// with a keyword index; one beginning with %IF_NO_INDEX% only for one without.

#include <string>
#include <string_view>

namespace folio {

struct ImportTemplateValues {
  std::string title;  // Windows-1251, one line (see TemplateTitle)
  std::string start;
  std::string pages;
  std::string reg;
  std::string glossary = {};
};

// A title made fit for a description value: one line, blanks collapsed and
// removed at both ends, at most 150 characters (cut before a word, with "..."), which the start screen shows
// whole.
std::string TemplateTitle(std::string_view title);

// The settings key of an imported manual's screens: "Software\Folio\Imported\"
// and the title's Latin letters, digits and Cyrillic letters (others become
// "_"; at most 60), so two manuals keep their favourites apart.
std::string ImportRegistryKey(std::string_view title);

// The text with every placeholder replaced by its value.
std::string FillImportTemplate(std::string_view text, const ImportTemplateValues& values);

}  // namespace folio
