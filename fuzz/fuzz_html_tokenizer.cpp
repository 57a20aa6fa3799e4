// libFuzzer target: the HTML tokenizer and entity decoding on arbitrary bytes.
//
// The first byte picks the options (bit 0: Translate, bit 1: stop the parse at
// the first text run, bit 2: abort on the first error); the rest is the page.
// Besides the sanitizers' checks, it traps when an error report does not point
// where its code says, or when parsing the held text again gives other events.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/html/html_entities.h"
#include "core/html/html_tokenizer.h"

namespace {

// A cheap digest of every event, to compare two parses of the same text.
struct Digest {
  std::uint64_t value = 1469598103934665603ull;
  std::size_t events = 0;
  void Add(char kind, std::string_view token) {
    ++events;
    value = (value ^ static_cast<unsigned char>(kind)) * 1099511628211ull;
    for (const char c : token) value = (value ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    value = (value ^ token.size()) * 1099511628211ull;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t options = data[0];
  const std::string_view page(reinterpret_cast<const char*>(data + 1), size - 1);

  const std::string decoded = folio::DecodeEntities(page);
  if (decoded.size() > page.size()) __builtin_trap();

  folio::TLegHtmlParser parser;
  parser.SetTranslate((options & 1) != 0);
  const bool stopAtText = (options & 2) != 0;
  const bool abortOnError = (options & 4) != 0;
  parser.LoadContent(page);

  std::string text;  // the parsed text: the lines, each followed by CR LF
  for (const auto& line : parser.Content()) text += line + "\r\n";

  Digest digest;
  parser.OnBlock = [&](folio::TLegHtmlParser&, std::string_view t) { digest.Add('b', t); };
  parser.OnTag = [&](folio::TLegHtmlParser&, std::string_view name,
                     const std::vector<std::string>& attributes) {
    digest.Add('t', name);
    for (const auto& a : attributes) {
      if (a.find('=') == std::string::npos) __builtin_trap();
      digest.Add('a', a);
    }
  };
  parser.OnText = [&](folio::TLegHtmlParser& sender, std::string_view t) {
    if (t.empty()) __builtin_trap();
    digest.Add('x', t);
    if (stopAtText) sender.StopParse();
  };
  parser.OnComment = [&](folio::TLegHtmlParser&, std::string_view t) { digest.Add('c', t); };
  parser.OnScript = [&](folio::TLegHtmlParser&, std::string_view t) { digest.Add('s', t); };
  parser.OnDTDTag = [&](folio::TLegHtmlParser&, std::string_view t) { digest.Add('d', t); };
  parser.OnError = [&](folio::TLegHtmlParser&, int code, std::size_t pos, bool& abort) {
    digest.Add('e', std::to_string(code) + ":" + std::to_string(pos));
    switch (code) {
      case folio::kHtmlErrorLtInTag:
        if (pos == 0 || pos > text.size() || text[pos - 1] != '<') __builtin_trap();
        break;
      case folio::kHtmlErrorGtInText:
        if (pos == 0 || pos > text.size() || text[pos - 1] != '>') __builtin_trap();
        break;
      case folio::kHtmlErrorUnexpectedEnd:
      case folio::kHtmlErrorOpenComment:
      case folio::kHtmlErrorOpenScript:
        if (pos != text.size() + 1) __builtin_trap();
        break;
      default:
        __builtin_trap();
    }
    abort = abortOnError;
  };

  parser.Parse();
  const Digest first = digest;
  digest = Digest{};
  parser.Parse();  // the held text again
  if (digest.value != first.value || digest.events != first.events) __builtin_trap();
  return 0;
}
