/*
 * Parses a help sitemap into flat entries by passing each tag the HTML tokenizer reports to
 * SitemapBuilder, which tracks the <ul> depth and the entry being filled. An entry opens at an
 * object of type text/sitemap and collects its param lines. It is closed and kept at the next li,
 * object, /object or /ul tag, or by Take at the end. Take then shifts and clamps the levels. The
 * two Local helpers split a target string into a path inside the set and an anchor.
 */
#include "import/help_sitemap.h"

#include <algorithm>
#include <optional>

#include "core/html/html_tokenizer.h"
#include "import/page_title.h"
#include "import/ascii_text.h"

namespace folio {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && AsciiLower(text.substr(0, prefix.size())) == prefix;
}

// Collects the entries while the tokenizer walks the file.
class SitemapBuilder {
 public:
  void Tag(std::string_view written, const std::vector<std::string>& attributes) {
    const std::string tag = AsciiLower(written);
    if (tag == "ul") {
      ++depth_;
    } else if (tag == "/ul") {
      Finish();
      // A stray </ul> without a matching <ul> cannot make the depth negative.
      depth_ = std::max(0, depth_ - 1);
    } else if (tag == "li") {
      Finish();
    } else if (tag == "object") {
      Finish();
      // An object of another type only closes the previous entry; with entry_ empty, its params
      // are ignored.
      if (AsciiLower(AttributeValue(attributes, "type")) == "text/sitemap") {
        entry_ = SitemapEntry{};
        entry_->level = depth_;
        pendingName_.clear();
      }
    } else if (tag == "/object") {
      Finish();
    } else if (tag == "param" && entry_) {
      Param(AsciiLower(AttributeValue(attributes, "name")), AttributeValue(attributes, "value"));
    }
  }

  std::vector<SitemapEntry> Take() {
    Finish();
    if (entries_.empty()) return {};
    // Levels 2,4,3 become 0, then min(2,1)=1, then min(1,2)=1. The outermost entry ends at 0, and
    // no entry stands two below the one before it.
    const int least = std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
                        return a.level < b.level;
                      })->level;
    int before = -1;
    for (SitemapEntry& entry : entries_) {
      entry.level = std::min(entry.level - least, before + 1);
      before = entry.level;
    }
    return std::move(entries_);
  }

 private:
  void Param(const std::string& name, std::string_view value) {
    if (name == "name") {
      // The first name is the entry's; a later one names the page of the next "Local".
      if (entry_->name.empty() && entry_->targets.empty() && pendingName_.empty() && !named_) {
        entry_->name = PlainTitleText(value);
        named_ = true;
      } else {
        pendingName_ = PlainTitleText(value);
      }
    } else if (name == "local") {
      entry_->targets.push_back({std::move(pendingName_), DecodeTextReferences(value)});
      pendingName_.clear();
    } else if (name == "see also") {
      if (std::string keyword = PlainTitleText(value); !keyword.empty())
        entry_->seeAlso.push_back(std::move(keyword));
    }
  }

  void Finish() {
    if (!entry_) return;
    // An entry with neither a name nor a target is dropped. The pending state is cleared either
    // way, so nothing carries into the next entry.
    if (!entry_->name.empty() || !entry_->targets.empty()) entries_.push_back(std::move(*entry_));
    entry_.reset();
    pendingName_.clear();
    named_ = false;
  }

  int depth_ = 0;
  std::optional<SitemapEntry> entry_;
  std::string pendingName_;
  bool named_ = false;
  std::vector<SitemapEntry> entries_;
};

}  // namespace

std::vector<SitemapEntry> ReadSitemap(std::string_view text) {
  SitemapBuilder builder;
  TLegHtmlParser parser;
  parser.SetTranslate(false);
  parser.LoadContent(text);
  parser.OnTag = [&](TLegHtmlParser&, std::string_view tag, const std::vector<std::string>& attributes) {
    builder.Tag(tag, attributes);
  };
  parser.Parse();
  // Take runs after Parse so that the last open entry is closed and kept.
  return builder.Take();
}

std::string SitemapLocalPath(std::string_view local) {
  // The anchor is cut first, so "ms-its:help.chm::/page.htm#x" gives "page.htm".
  std::string_view path = local.substr(0, local.find('#'));
  // "mk:@MSITStore:help.chm::/page.htm", "ms-its:help.chm::/page.htm", "its:...": the part after "::".
  if (StartsWithNoCase(path, "mk:") || StartsWithNoCase(path, "ms-its:") || StartsWithNoCase(path, "its:")) {
    const std::size_t colons = path.find("::");
    if (colons == std::string_view::npos) return {};
    path.remove_prefix(colons + 2);
  } else if (const std::size_t colon = path.find(':'); colon != std::string_view::npos) {
    const std::size_t slash = path.find_first_of("/\\");
    if (slash == std::string_view::npos || colon < slash) return {};  // a scheme: out of the set
  }
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  while (!out.empty() && out.front() == '/') out.erase(0, 1);
  return out;
}

std::string SitemapLocalAnchor(std::string_view local) {
  const std::size_t hash = local.find('#');
  return hash == std::string_view::npos ? std::string{} : std::string(local.substr(hash + 1));
}

}  // namespace folio
