#pragma once
// A synthetic manual for the search benchmark: N pages of Windows-1251 HTML
// (declaration, head with a script, comments, tables, paragraphs with Russian
// text in both cases, entities, line breaks inside sentences) and the index
// "file.ind" that lists them. About 2.5 KB per page.
//
// Words it plants: "ремонт" on most pages (in any case), the phrase "блок
// питания" on about a third, sometimes broken by a line break or a tag; the
// word "трансформатор" on none.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/cp1251.h"

namespace folio::bench {

class Random {
 public:
  std::uint64_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }

 private:
  std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

inline std::vector<std::string> ManualWords() {
  const char* const utf8[] = {
      "двигатель", "карбюратор", "снять",    "болт",    "гайку",       "затянуть",  "момент", "проверить",
      "зазор",     "клапана",    "рис.",     "головка", "блока",       "цилиндров", "масло",  "фильтр",
      "заменить",  "напряжение", "Резистор", "ТОК",     "конденсатор", "плата",     "engine", "bolt",
      "см.",       "таблицу",    "&nbsp;",   "&amp;",   "&laquo;",     "&raquo;",   "&#150;", "В",
  };
  std::vector<std::string> words;
  for (const char* w : utf8) words.push_back(Utf8ToCp1251(w));
  return words;
}

inline void AppendSentence(std::string& out, Random& rnd, const std::vector<std::string>& words) {
  const std::size_t n = 5 + rnd.Below(12);
  for (std::size_t i = 0; i < n; ++i) {
    if (i != 0) out += rnd.Below(12) == 0 ? "\r\n" : " ";
    out += words[rnd.Below(words.size())];
  }
  out += rnd.Below(4) == 0 ? ";" : ".";
}

inline std::string MakePage(Random& rnd, const std::vector<std::string>& words, int page) {
  static const std::string repair[] = {Utf8ToCp1251("ремонт"), Utf8ToCp1251("Ремонт"),
                                       Utf8ToCp1251("РЕМОНТ")};
  static const std::string phrase[] = {Utf8ToCp1251("блок питания"), Utf8ToCp1251("Блок Питания"),
                                       Utf8ToCp1251("блок\r\nпитания"), Utf8ToCp1251("блок <b>питания</b>")};
  std::string out;
  out += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html>\r\n<head>\r\n";
  out += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">\r\n<title>";
  AppendSentence(out, rnd, words);
  out +=
      "</title>\r\n<script language=\"JavaScript\">\r\n<!--\r\nfunction pic(n) { if (n < 10 && n > 0) "
      "{ window.open('pic' + n + '.htm'); } }\r\n// -->\r\n</script>\r\n</head>\r\n";
  out += "<body bgcolor=#FFFFFF leftmargin=10 topmargin=5>\r\n<!-- page " + std::to_string(page) + " -->\r\n";
  const bool plantRepair = rnd.Below(10) != 0;
  const bool plantPhrase = rnd.Below(3) == 0;
  const std::size_t blocks = 4 + rnd.Below(5);
  const std::size_t repairAt = rnd.Below(blocks);
  for (std::size_t b = 0; b < blocks; ++b) {
    if (rnd.Below(3) == 0) {
      out += "<table border=1 cellpadding=\"2\" width='100%'>\r\n";
      for (std::size_t r = 2 + rnd.Below(3); r > 0; --r) {
        out += "<tr><td nowrap align=center>" + std::to_string(r) + "</td><td>";
        AppendSentence(out, rnd, words);
        out += "</td><td class=\"val\">" + std::to_string(rnd.Below(500)) + "&nbsp;" + Utf8ToCp1251("Ом") +
               "</td></tr>\r\n";
      }
      out += "</table>\r\n";
    } else {
      out += "<p class=\"txt\" align=justify>";
      AppendSentence(out, rnd, words);
      out += ' ';
      if (plantRepair && b == repairAt) out += repair[rnd.Below(3)] + " ";
      if (plantPhrase && b == blocks - 1) out += phrase[rnd.Below(4)] + " ";
      AppendSentence(out, rnd, words);
      out += " <a href=\"page" + std::to_string(rnd.Below(2000)) + ".htm\">";
      AppendSentence(out, rnd, words);
      out += "</a></p>\r\n";
    }
  }
  out += "</body>\r\n</html>\r\n";
  return out;
}

// Writes the manual under folder (pages in "pages/", index "file.ind"); returns
// the bytes of all pages.
inline std::size_t WriteManual(const std::filesystem::path& folder, int pages) {
  Random rnd;
  const std::vector<std::string> words = ManualWords();
  std::filesystem::create_directories(folder / "pages");
  std::string index;
  std::size_t bytes = 0;
  for (int i = 0; i < pages; ++i) {
    const std::string name = "p" + std::to_string(i) + ".htm";
    const std::string page = MakePage(rnd, words, i);
    bytes += page.size();
    std::ofstream(folder / "pages" / name, std::ios::binary) << page;
    std::string title;
    AppendSentence(title, rnd, words);
    std::erase(title, '\n');
    std::erase(title, '\r');
    index += "pages\\" + name + "#:#" + title + "\r\n";
  }
  std::ofstream(folder / "file.ind", std::ios::binary) << index;
  return bytes;
}

}  // namespace folio::bench
