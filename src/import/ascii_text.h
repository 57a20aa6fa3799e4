#pragma once
// Small pieces of reading HTML the importer's readers share: ASCII case folding
// (tag, attribute and file names) and an attribute of a tag as the project's
// tokenizer gives them.

#include <string>
#include <string_view>
#include <vector>

namespace folio {

// `text` with A-Z made a-z; other bytes (Windows-1251 letters included) stay.
std::string AsciiLower(std::string_view text);

// The value of the attribute `lowerName` among a tag's "name=value" lines (as the
// HTML tokenizer gives them), names compared without case; "" when absent.
std::string AttributeValue(const std::vector<std::string>& attributes, std::string_view lowerName);

}  // namespace folio
