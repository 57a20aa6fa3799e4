// libFuzzer target: the manual checker's reading of a page (its links, pictures
// and "$" commands with their lines), where each leads, and the command names
// of an action string, on arbitrary bytes.
//
// Besides the sanitizers' checks, it traps when a reference's line lies outside
// the page, when a resolved file climbs out of the manual's folder (".." left in
// it) or when an unknown command is reported twice.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/check_findings.h"
#include "check/manual_check.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view page(reinterpret_cast<const char*>(data), size);
  std::size_t lines = 1;
  for (const char c : page) lines += (c == '\n' || c == '\r') ? 1 : 0;
  const folio::NameExists nothing = [](std::string_view) { return false; };
  for (const folio::PageReference& reference : folio::FindPageReferences(page)) {
    Check(reference.line >= 1 && reference.line <= lines);
    if (reference.kind == folio::ReferenceKind::Command) {
      const std::vector<folio::UnknownCommand> unknown =
          folio::FindUnknownCommands(reference.target, [](std::string_view) { return false; }, {"html_load"});
      for (std::size_t i = 0; i < unknown.size(); ++i) {
        for (std::size_t j = i + 1; j < unknown.size(); ++j) Check(unknown[i].name != unknown[j].name);
      }
      continue;
    }
    if (const std::optional<std::string> file =
            folio::ReferencedFile("pages\\a\\page.htm", reference.target)) {
      Check(file->find("..\\") != 0 && *file != "..");
    }
  }
  for (const folio::Finding& finding : folio::CheckPageReferences("pages\\p.htm", page, nothing)) {
    Check(finding.line >= 1 && finding.line <= lines);
    (void)folio::FormatFinding(finding);
  }
  return 0;
}
