#pragma once
// How page views compare and sort the names of what they show.

#include <string>
#include <string_view>

namespace folio {

// The same file: letters compared without regard to case, '\' and '/' alike.
bool SameFileName(std::string_view a, std::string_view b);
// A name a page view shows as a picture page of its own.
bool IsPictureName(std::string_view name);

class PageView;

// Follows a link of the page shown that its handler left, as every renderer does:
// an anchor of the page, another page (at its anchor) or a picture page, names
// resolved against `baseFolder`. `shownFile` is the page shown ("" for a document
// that is not a file); a link to it moves to its anchor and reloads nothing.
void FollowLink(PageView& view, const std::string& target, std::string_view baseFolder,
                std::string_view shownFile);

}  // namespace folio
