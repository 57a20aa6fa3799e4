// The charset a page declares for itself.

#include "core/html/html_charset.h"

#include <gtest/gtest.h>

namespace folio {
namespace {

TEST(HtmlCharsetTest, FindsTheFirstDeclarationOfAMetaElement) {
  const std::pair<const char*, const char*> cases[] = {
      {"<html><head><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\"></head>", "utf-8"},
      {"<meta charset='koi8-r'><meta charset=utf-8>", "koi8-r"},
      {"<meta charset = \"windows-1251\" />", "windows-1251"},
      {"<meta name=\"author\" content=\"x\"><meta content=\"text/html;charset=iso-8859-5\">", "iso-8859-5"},
      {"<p>charset=utf-8</p>", ""},                          // only meta elements declare
      {"<meta name=charsets content=x>", ""},                // no "=" after the word
      {"<meta charset=\"\"><meta charset=cp866>", "cp866"},  // an empty declaration does not count
      {"<meta charset=utf-8", "utf-8"},                      // an unterminated tag at the end
      {"", ""},
  };
  for (const auto& [page, expected] : cases) EXPECT_EQ(DeclaredCharset(page), expected) << page;
}

TEST(HtmlCharsetTest, KnowsTheNamesOfWindows1251) {
  for (const char* name : {"windows-1251", "WINDOWS-1251", "cp1251", "x-cp1251"}) {
    EXPECT_TRUE(IsWindows1251Name(name)) << name;
  }
  for (const char* name : {"utf-8", "koi8-r", "", "1251"}) EXPECT_FALSE(IsWindows1251Name(name)) << name;
}

}  // namespace
}  // namespace folio
