// libFuzzer target: what folio-import does to a page from elsewhere, on
// arbitrary bytes: finding and converting its encoding, declaring windows-1251,
// its title, its links and its style sheet imports. Besides the sanitizers'
// checks, it traps when
// - a declared page does not read back as windows-1251,
// - a title holds a control character or a blank at either end,
// - a contents line made from the title does not read back as that caption,
// - a rewritten link value holds a double quote (it is written in quotes),
// - a safe name is not accepted as safe.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/html/html_charset.h"
#include "core/kinds/contents_file.h"
#include "import/css_imports.h"
#include "import/import_contents.h"
#include "import/import_names.h"
#include "import/page_encoding.h"
#include "import/page_links.h"
#include "import/page_title.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const folio::PageEncoding encoding = folio::DetectPageEncoding(bytes);
  std::optional<folio::ConvertedPage> converted = folio::ConvertPageToCp1251(bytes, encoding.name);
  std::string page = converted ? converted->text : std::string(bytes);
  page = folio::DeclareWindows1251(folio::TitleWithStandIns(page));
  if (!folio::IsWindows1251Name(folio::DeclaredCharset(page))) __builtin_trap();

  const std::string title = folio::PageTitle(page);
  for (const char c : title) {
    if (static_cast<unsigned char>(c) < 0x20) __builtin_trap();
  }
  if (!title.empty() && (title.front() == ' ' || title.back() == ' ')) __builtin_trap();
  const std::string caption = folio::ContentsCaption(title);
  if (!caption.empty()) {
    const auto lines = folio::ParseContentsFile(folio::WriteContentsFile({{1, caption, "pages\\a.htm", ""}}));
    if (lines.size() != 1 || lines[0].caption != caption || lines[0].level != 1) __builtin_trap();
  }

  folio::ImportedFiles files;
  folio::AddImportedFile(files, "a/b.htm", "a/b_.htm");
  folio::AddImportedFile(files, "index.html", "index.html");
  files.folderPage["a"] = "a/b.htm";
  std::size_t changed = 0;
  folio::RewriteLinkValues(
      page,
      [&files](std::string_view value) -> std::optional<std::string> {
        folio::ResolvedLink link = folio::ResolveImportedLink(value, "a/page.htm", "a/page.htm", files);
        if (link.value.find('"') != std::string::npos) __builtin_trap();
        if (link.fate != folio::LinkFate::Rewritten) return std::nullopt;
        return link.value;
      },
      changed);

  std::size_t missing = 0;
  folio::FlattenCssImports(
      bytes, "s.css",
      [bytes](std::string_view, std::string_view name) -> std::optional<folio::ImportedSheet> {
        if (name.size() % 2 == 1) return std::nullopt;
        return folio::ImportedSheet{std::string(name), std::string(bytes.substr(0, 64))};
      },
      missing);

  folio::UsesFrames(page);
  const std::string safe = folio::ManualSafeName(bytes.substr(0, 40));
  if (!folio::IsManualSafeName(safe)) __builtin_trap();
  return 0;
}
