#pragma once
// The INI reader of interface description files.
//
// A description file is Windows-1251 text made of sections ("[name]") holding
// "key=value" lines. The reader behaves as the classic Windows private-profile
// reader that description files were written for, read through a 2048-character
// value buffer and 16384-character name-list buffers:
//
// Lines
//  - CR LF, LF and a lone CR each end a line.
//  - A "blank" is a space, a tab or a vertical tab. Blanks at the start and the
//    end of every line are ignored.
//  - A UTF-8 byte-order mark at the very start of the file is skipped; the text
//    after it is still read as Windows-1251 bytes. (The Windows reader takes the
//    mark as part of the first line, which then stops being a section header, so
//    the whole first section - usually the form - would be lost. Nothing useful
//    comes of that, so the mark is dropped instead.)
//  - Every other byte, NUL included, is an ordinary character.
//
// Sections
//  - A line whose first non-blank character is "[" starts a section. The name is
//    the text after "[" up to the first "]" or, without a "]", up to the end of
//    the line, with blanks at both ends removed. Text after the "]" is ignored,
//    so "[main] ; comment" is the section "main".
//  - "[]" starts a section with the empty name. It can be read with the empty
//    name but is never listed: a list of zero-terminated names cannot hold an
//    empty one.
//  - A section that occurs twice is listed twice, in file order, but reads by
//    name see only its first occurrence: keys of later occurrences are not
//    merged in (HasKey and ReadString look at the first one only, and KeyNames
//    lists the first one's keys). The reads by listed position (KeyNamesAt,
//    ReadStringAt) reach every occurrence on its own.
//  - Key lines before the first section belong to no section and are never read.
//
// Keys
//  - A line with "=" is a key: the name is the text before the first "=" with
//    trailing blanks removed, the value is the text after it with blanks at both
//    ends removed. A value wholly enclosed in a pair of the same quote (double or
//    single) loses that one outer pair; blanks inside the quotes stay. After
//    that the value is cut to its first 2047 characters.
//  - A line whose first non-blank character is ";" is a comment; a ";" anywhere
//    else belongs to the name or the value ("key=;x" reads ";x").
//  - A line without "=" (and not a section header or comment) is ignored, as is
//    a line whose key name is empty ("=value").
//  - A key that occurs twice in a section is listed twice; reads get the first.
//
// Names
//  - Section and key names are matched without regard to case, by the
//    Windows-1251 table (Cyrillic included). Spaces around a requested name are
//    ignored ("  main " finds "[main]"), tabs are not, as the Windows reader does.
//  - SectionNames() and KeyNames() give the names as the old reader's callers got
//    them through a 16384-character buffer: each name is followed by a zero and
//    the list by a second zero. Names are taken in order while they fit with
//    their zero and the closing zero. The first name that does not fit is cut
//    to the space left before the two closing zeros (the documented truncation
//    of the Windows profile API: "the last string is truncated and followed by
//    two null characters"); if no character of it fits it is dropped. Every name
//    after it is lost.
//  - A requested section or key that is missing reads as the given default,
//    returned as given.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace folio {

class IniFile {
 public:
  // Longest value a read returns; longer values are cut.
  static constexpr std::size_t kMaxValueLength = 2047;
  // Size, in characters, of the buffer each name list is read through.
  static constexpr std::size_t kNameListBufferSize = 16384;

  // An empty file: no sections.
  IniFile() = default;

  // Reads INI text (Windows-1251 bytes). Never fails: whatever is not a section,
  // a key or a comment is ignored.
  static IniFile Parse(std::string_view bytes);

  // Reads the file at a native path; nullopt when it is not a regular file that
  // can be read.
  static std::optional<IniFile> Load(const std::string& nativePath);

  // Section names in file order, duplicates included, within the name-list buffer.
  const std::vector<std::string>& SectionNames() const { return listedSections_; }

  // Key names of the first section of that name, in the order they stand,
  // duplicates included, within the name-list buffer; empty for a missing section.
  std::vector<std::string> KeyNames(std::string_view section) const;

  // The value of a key of the first section of that name, or defaultValue when
  // the section or the key is missing.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue = {}) const;

  // True when a section header of that name stands in the file ("[]" counts
  // for the empty name).
  bool HasSection(std::string_view section) const;

  // True when the first section of that name holds the key.
  bool HasKey(std::string_view section, std::string_view key) const;

  // The listed sections read one by one: `listed` indexes SectionNames(), and the
  // keys are those of that very section, also when an earlier section has the
  // same name (in any case). A description file makes one object of every
  // section it lists, so each is read on its own.
  std::vector<std::string> KeyNamesAt(std::size_t listed) const;
  std::string ReadStringAt(std::size_t listed, std::string_view key,
                           std::string_view defaultValue = {}) const;
  bool HasKeyAt(std::size_t listed, std::string_view key) const;

  // Where a listed section and its keys stand in the file (lines counted from 1,
  // as an editor counts them, a UTF-8 byte-order mark not counting as a line);
  // 0 for a section or key that is not there. A key's line is that of the
  // occurrence reads get (the first one).
  std::size_t SectionLineAt(std::size_t listed) const;
  std::size_t KeyLineAt(std::size_t listed, std::string_view key) const;
  // The line of every key KeyNamesAt lists, in the same order (repeats included).
  std::vector<std::size_t> KeyLinesAt(std::size_t listed) const;

 private:
  struct Key {
    std::string name;
    std::string value;
    std::size_t line = 0;
  };
  struct Section {
    std::size_t line = 0;                                      // of its header
    std::vector<Key> keys;                                     // in file order
    std::unordered_map<std::string, std::size_t> firstByName;  // lower-cased name -> keys index
  };

  const Section* FindSection(std::string_view name) const;
  const Section* ListedSection(std::size_t listed) const;
  static const Key* FindKeyIn(const Section& section, std::string_view key);
  const Key* FindKey(std::string_view section, std::string_view key) const;
  static std::vector<std::string> KeyNamesOf(const Section& section);

  // Every section in file order ("[]" included); by lower-cased name, the index of
  // the first occurrence, the one name lookups read.
  std::vector<Section> occurrences_;
  std::unordered_map<std::string, std::size_t> firstByName_;
  std::vector<std::string> listedSections_;
  std::vector<std::size_t> listedOccurrences_;  // occurrence of each listed name
};

}  // namespace folio
