#pragma once
// Bringing an HTML page from elsewhere into a manual: finding the encoding its
// bytes are in, converting them to Windows-1251, and making the page declare
// windows-1251 so that the viewer reads it as it now is.
//
// Pages come from anywhere, so these take any bytes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace folio {

// Where the encoding of a page was learnt.
enum class EncodingSource {
  ByteOrderMark,   // a UTF-8 or UTF-16 byte order mark at the start
  MetaCharset,     // <meta charset=...> or <meta http-equiv=... content="...; charset=...">
  XmlDeclaration,  // <?xml ... encoding="..."?> at the start
  ValidUtf8,       // nothing declared; the bytes are valid UTF-8 with some non-ASCII
  Default,         // nothing declared and not UTF-8: Windows-1251, as manual pages are
};

struct PageEncoding {
  // The canonical name ("utf-8", "utf-16le", "utf-16be", "windows-1251",
  // "windows-1252", "iso-8859-1", "koi8-r", "us-ascii") or, for an encoding this
  // code does not convert, the name as declared, lower-cased.
  std::string name;
  EncodingSource source = EncodingSource::Default;
};

// The canonical name of a declared encoding name (case and the usual aliases
// folded: "UTF8" -> "utf-8", "latin1" -> "iso-8859-1", "cp1251" ->
// "windows-1251"...); other names lower-cased.
std::string CanonicalEncodingName(std::string_view declared);

// Whether ConvertPageToCp1251 knows the encoding (a canonical name).
bool CanConvertToCp1251(std::string_view encoding);

// The encoding of a page: its byte order mark, else the first meta charset,
// else the XML declaration, else UTF-8 when the bytes are valid UTF-8 holding
// a byte above 0x7F, else Windows-1251. A declared "iso-8859-1" or "us-ascii"
// is read as windows-1252, as browsers read it.
PageEncoding DetectPageEncoding(std::string_view bytes);

struct ConvertedPage {
  std::string text;            // Windows-1251 bytes, byte order mark dropped
  std::size_t references = 0;  // characters written as numeric references (&#NNNN;)
  std::size_t malformed = 0;   // byte sequences not valid in the encoding (written as &#65533;)
};

// Converts a page to Windows-1251. Characters the code page lacks become decimal
// numeric character references, so the viewer still shows them. nullopt for an
// encoding CanConvertToCp1251 does not know.
std::optional<ConvertedPage> ConvertPageToCp1251(std::string_view bytes, std::string_view encoding);

// The page with every charset its meta elements declare, and the encoding of an
// XML declaration at its start, changed to "windows-1251". A page whose meta
// elements declare none gets
//   <meta http-equiv="Content-Type" content="text/html; charset=windows-1251">
// after its <head> tag (else after <html>, else after a leading doctype or XML
// declaration, else at the very start).
std::string DeclareWindows1251(std::string_view page);

}  // namespace folio
