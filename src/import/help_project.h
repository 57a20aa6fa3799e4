#pragma once
// What an HTML help set says of itself: its title, the page it opens on, the
// names of its contents (.hhc) and keyword index (.hhk) files and its language.
// An author's project file (.hhp, an INI file) says it in its [OPTIONS]
// section; a compiled help file (.chm) in its "#SYSTEM" file, which records
// the same options in binary.
//
// Both come from elsewhere: any bytes parse.

#include <cstdint>
#include <string>
#include <string_view>

namespace folio {

struct HelpSetInfo {
  std::string title;         // as written, in the set's code page
  std::string defaultTopic;  // a path inside the set as written ("intro.htm", "/html/a.htm")
  std::string contentsFile;  // the .hhc
  std::string indexFile;     // the .hhk
  std::uint32_t lcid = 0;    // the Windows language id (0x419 Russian), 0 when not given

  bool operator==(const HelpSetInfo&) const = default;
};

// The [OPTIONS] of a project file: "Title=", "Default topic=", "Contents
// file=", "Index file=" and "Language=0x419 Russian" (keys without regard to
// case, blanks around values dropped). Lines of other sections are ignored.
HelpSetInfo ReadHelpProjectFile(std::string_view text);

// The records of a compiled file's "#SYSTEM": a 4-byte version, then records
// of a 2-byte code, a 2-byte length and that many bytes (little-endian): 0
// contents file, 1 index file, 2 default topic, 3 title (strings end at their
// first NUL), 4 a block whose first 4 bytes are the language id. A record that
// runs past the end ends the reading; what was read before it is kept.
HelpSetInfo ReadChmSystem(std::string_view bytes);

// The encoding a language id's pages are written in when they declare none:
// "windows-1251" for the Cyrillic languages (Russian, Ukrainian, Belarusian,
// Bulgarian, Serbian and Macedonian in Cyrillic, Kazakh...), "windows-1252" for
// the Western European ones; "" for others and for 0.
std::string EncodingOfLcid(std::uint32_t lcid);

}  // namespace folio
