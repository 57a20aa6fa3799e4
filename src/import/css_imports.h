#pragma once
// Style sheets of imported pages: the page view reads a sheet's @import names
// against the page's folder, not the sheet's, so a sheet that imports another
// one from its own folder would lose it. The importer puts the imported text in
// place of each @import rule instead.
//
// Sheets come from elsewhere: any bytes parse.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace folio {

// Reads the sheet `name` as written in an @import rule of the sheet at
// `from`; gives the path of the sheet read (for its own imports) and its text,
// or nullopt when there is no such sheet.
struct ImportedSheet {
  std::string path;
  std::string text;
};
using SheetLoader = std::function<std::optional<ImportedSheet>(std::string_view from, std::string_view name)>;

// The sheet with every @import rule ("@import url(NAME) media;",
// "@import 'NAME';" ...) outside comments replaced by the flattened text of the
// sheet it names, or dropped when that sheet cannot be read. Sheets already
// being flattened (an import cycle) and imports deeper than 8 are dropped too.
// `missing` counts the rules dropped for a sheet that cannot be read.
std::string FlattenCssImports(std::string_view css, std::string_view path, const SheetLoader& load,
                              std::size_t& missing);

}  // namespace folio
