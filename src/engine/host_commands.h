#pragma once
// The commands a host window handles in its HostHook: each window lists them in
// one table next to its hook, and the hook turns away every name its table does
// not hold before it looks at the name. A command added to a hook without its
// table never runs, so the table cannot fall behind the hook; the manual checker
// reads the same tables to tell authors which commands no one knows.

#include <algorithm>
#include <span>
#include <string_view>

namespace folio {

using HostCommandNames = std::span<const std::string_view>;

inline bool HostHandles(HostCommandNames names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace folio
