/*
 * Builds the HTML thumbnail strip of a picture list. Each list line is split into thumbnail,
 * picture and hint. PictureList stores those names resolved against the program folder and
 * lowered, so lookups compare exact lowered full paths. StripPageLines writes a table with
 * optional previous and next buttons, one cell per entry and the current picture outlined, then
 * hands the lines to AddHtmlHeader and AddHtmlFooter.
 */
#include "core/kinds/picture_list.h"

#include <string_view>
#include <unordered_map>

#include "core/base/cp1251.h"
#include "core/base/strings.h"
#include "core/files/paths.h"
#include "core/kinds/contents_file.h"

namespace folio {
namespace {

// An empty name stays empty rather than being resolved, so an entry with no picture keeps an empty
// key.
std::string FullLowerName(std::string_view name, std::string_view programFolder) {
  if (name.empty()) return {};
  return LowerCp1251(ResolveDataPath(name, programFolder));
}

// Returns the first match in list order, while IndexOfPicture returns the last one.
const StripEntry* FirstEntryOf(const std::vector<StripEntry>& entries, std::string_view picture) {
  for (const StripEntry& entry : entries) {
    if (entry.picture == picture) return &entry;
  }
  return nullptr;
}

std::string ImageTag(std::string_view source) { return "<img src=\"" + std::string(source) + "\">"; }

// One thumbnail cell. A bare thumbnail (no picture) shows its own picture; with
// equal picture names every cell shows the first line's thumbnail, `thumbnail`.
std::string StripCell(const StripEntry& entry, std::string_view thumbnail, std::string_view currentName) {
  const std::string& name = entry.picture;
  // An entry with no picture gets an image with no link or frame.
  if (name.empty()) return ImageTag(entry.thumbnail);
  // The current picture is framed in red and has no link. Every other entry links to its picture's
  // name.
  if (name == currentName) {
    return "<table width=\"52\" height=\"52\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\" "
           "bordercolor=\"#FF0000\"><tr><td>" +
           ImageTag(thumbnail) + "</td></tr></table>";
  }
  return "<table width=\"52\" height=\"52\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\"  "
         "bordercolor=\"#FFFFFF\"><tr><td><a href=\"" +
         name + "\">" + ImageTag(thumbnail) + "</a></td></tr></table>";
}

}  // namespace

// The thumbnail comes before the "=", the picture between it and the next ";", and the hint is the
// rest. Example: "t.gif=p.jpg;Sea" gives thumbnail "t.gif", picture "p.jpg" and hint "Sea".
PictureListLine ParsePictureListLine(std::string_view line) {
  PictureListLine result;
  std::string rest(line);
  result.thumbnail = SplitFirst(rest, "=");
  result.picture = SplitFirst(rest, ";");
  result.hint = rest;
  return result;
}

std::vector<PictureListLine> ParsePictureList(std::string_view bytes) {
  std::vector<PictureListLine> lines;
  for (const std::string_view line : SplitContentsLines(bytes)) lines.push_back(ParsePictureListLine(line));
  return lines;
}

// Names are resolved and lowered once here. Callers of IndexOfPicture, ThumbnailOf and HintOf must
// pass names in that same form, or nothing matches.
PictureList::PictureList(const std::vector<PictureListLine>& lines, std::string_view programFolder) {
  entries_.reserve(lines.size());
  for (const PictureListLine& line : lines) {
    entries_.push_back({FullLowerName(line.picture, programFolder),
                        FullLowerName(line.thumbnail, programFolder), line.hint});
  }
}

// The search runs from the end, so a picture listed twice gives the later index. A picture not in
// the list gives -1.
int PictureList::IndexOfPicture(std::string_view picture) const {
  for (std::size_t i = entries_.size(); i-- > 0;) {
    if (entries_[i].picture == picture) return static_cast<int>(i);
  }
  return -1;
}

std::string PictureList::ThumbnailOf(std::string_view picture) const {
  const StripEntry* entry = FirstEntryOf(entries_, picture);
  return entry != nullptr ? entry->thumbnail : std::string();
}

std::string PictureList::HintOf(std::string_view picture) const {
  const StripEntry* entry = FirstEntryOf(entries_, picture);
  return entry != nullptr ? entry->hint : std::string();
}

std::vector<std::string> StripPageLines(const PictureList& list, const StripPageSettings& settings) {
  std::vector<std::string> lines;
  if (list.Empty()) return lines;
  if (settings.centre) lines.emplace_back("<center>");
  lines.emplace_back("<table border=\"0\"><tr>");
  if (!settings.prevPicture.empty()) {
    // The disabled picture replaces the active button only on the first entry, and only when a
    // disabled picture is set.
    if (settings.currentIndex == 0 && !settings.prevDisabledPicture.empty()) {
      lines.push_back("<td>" + ImageTag(settings.prevDisabledPicture) + "</td>");
    } else {
      lines.push_back("<td><a href=\"$prev\"><img src=\"" + settings.prevPicture + "\" Active></a></td>");
    }
  }
  // Each picture's first thumbnail, found once: looked up per cell, the page
  // took time growing with the square of the list's length.
  std::unordered_map<std::string_view, std::string_view> firstThumbnail;
  firstThumbnail.reserve(list.Entries().size());
  // try_emplace keeps the first thumbnail seen for each picture. The keys and values point into
  // list.Entries(), so `list` must not change while the page is built.
  for (const StripEntry& entry : list.Entries()) firstThumbnail.try_emplace(entry.picture, entry.thumbnail);
  for (const StripEntry& entry : list.Entries()) {
    lines.emplace_back("<td>");
    // Every entry's picture was inserted above, so at() always finds its key.
    lines.push_back(StripCell(entry, firstThumbnail.at(entry.picture), settings.currentName));
    lines.emplace_back("</td>");
  }
  if (!settings.nextPicture.empty()) {
    // On the last entry the next button shows its disabled picture when one is set. With an empty
    // list this point is never reached, because the function returns early.
    if (settings.currentIndex == list.Count() - 1 && !settings.nextDisabledPicture.empty()) {
      lines.push_back("<td>" + ImageTag(settings.nextDisabledPicture) + "</td>");
    } else {
      lines.push_back("<td><a href=\"$next\"><img src=\"" + settings.nextPicture + "\" Active></a></td>");
    }
  }
  lines.emplace_back("</tr></table>");
  if (settings.centre) lines.emplace_back("</center>");
  // The body attributes are passed as one text, with the margins taken from the settings.
  AddHtmlHeader(lines, "Link=FFFFFF leftMargin=" + std::to_string(settings.leftMargin) +
                           " topMargin=" + std::to_string(settings.topMargin) +
                           " rigthMargin=" + std::to_string(settings.rightMargin));
  AddHtmlFooter(lines);
  return lines;
}

}  // namespace folio
