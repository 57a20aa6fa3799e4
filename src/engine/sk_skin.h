#pragma once
// TSkSkin: the skin files an engine has loaded. A skin file is a Qt style sheet;
// each entry keeps the sheet under the file's name (its last path component).

#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace folio {

struct ThemeLink {
  std::string path;    // as offered
  QString styleSheet;  // the sheet's text ("" when the file could not be read)
};

class TSkSkin {
 public:
  // False for an empty path or a file name already loaded (compared without regard
  // to case); otherwise reads the sheet through the lookup, appends an entry and
  // returns true.
  bool AddSkin(std::string_view path);
  // The link of the first entry whose file name is the last component of `name`.
  const ThemeLink* FindLink(std::string_view name) const;
  const std::vector<ThemeLink>& Links() const { return links_; }

 private:
  std::vector<ThemeLink> links_;
};

// The last component of a path ('\', '/' or ':' separated).
std::string_view FileNameOf(std::string_view path);

}  // namespace folio
