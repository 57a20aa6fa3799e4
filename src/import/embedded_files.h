#pragma once
// Files a program carries inside itself, made at build time by
// cmake/EmbedFiles.cmake from a folder of the project.

#include <string_view>
#include <vector>

namespace folio {

struct EmbeddedFile {
  std::string_view name;   // the file's name in its folder
  std::string_view bytes;  // its contents
};

// The interface template of imported manuals (data/import-template).
const std::vector<EmbeddedFile>& ImportTemplateFiles();

// The translations of the template's texts (data/import-languages): one file
// per language, "en.txt", each line a Russian text, a tab and its translation.
const std::vector<EmbeddedFile>& ImportLanguageFiles();

}  // namespace folio
