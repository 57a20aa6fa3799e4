#pragma once
// The picture list of a picture strip and the strip page built from it.
//
// List file (Windows-1251 text, lines end at CR LF, LF or a lone CR; a line break
// at the very end makes no empty last line): one picture per line,
// "thumbnail=picture;hint". The line is cut at its first "=": before it the
// thumbnail; the rest is cut at its first ";": before it the full picture, after
// it (further ";" included) the hint. Missing parts are empty; a blank line is an
// entry too, and a line without "=" is a thumbnail with no picture.
//
// Normalising makes the thumbnail and the picture full names against the program
// folder (an empty name stays empty) and lower-cases them. The picture is the
// entry's identity and link target.
//
// The strip page is the generated HTML document the strip shows: a one-row table
// of thumbnail cells between the optional previous and next arrows; the current
// picture has a red frame and no link, every other picture a white frame and a
// link to itself, an entry without picture a bare thumbnail.

#include <string>
#include <string_view>
#include <vector>

namespace folio {

struct PictureListLine {
  std::string thumbnail;
  std::string picture;
  std::string hint;
  bool operator==(const PictureListLine&) const = default;
};

std::vector<PictureListLine> ParsePictureList(std::string_view bytes);
PictureListLine ParsePictureListLine(std::string_view line);

struct StripEntry {
  std::string picture;    // full name, lower-case ("" for a bare thumbnail)
  std::string thumbnail;  // full name, lower-case
  std::string hint;
  bool operator==(const StripEntry&) const = default;
};

// The entries of a strip, in list order.
class PictureList {
 public:
  PictureList() = default;
  // Normalises the lines of a list file against `programFolder`.
  PictureList(const std::vector<PictureListLine>& lines, std::string_view programFolder);

  const std::vector<StripEntry>& Entries() const { return entries_; }
  int Count() const { return static_cast<int>(entries_.size()); }
  bool Empty() const { return entries_.empty(); }

  // The index of the entry with exactly this picture name, searching from the last
  // entry to the first (the last of equal names wins); -1 when there is none.
  int IndexOfPicture(std::string_view picture) const;
  // The thumbnail and the hint of a picture name: those of the first entry with
  // that name ("" when there is none).
  std::string ThumbnailOf(std::string_view picture) const;
  std::string HintOf(std::string_view picture) const;

 private:
  std::vector<StripEntry> entries_;
};

// What the strip page shows besides the entries.
struct StripPageSettings {
  int topMargin = 1;
  int leftMargin = 0;
  int rightMargin = 0;
  bool centre = false;
  std::string currentName;  // the picture with the red frame ("" for none)
  int currentIndex = 0;
  std::string nextPicture;  // the arrows (used as written); "" for no arrow
  std::string prevPicture;
  std::string nextDisabledPicture;  // shown at the ends instead of a link; "" for none
  std::string prevDisabledPicture;
};

// The lines of the strip page (to be joined with CR LF); empty for an empty list.
std::vector<std::string> StripPageLines(const PictureList& list, const StripPageSettings& settings);

}  // namespace folio
