#pragma once
// KeptPages: big pages a display has parsed, kept with their documents so that
// a step back or forward, or opening such a page by name again, shows it without
// a lookup or a parse. The pages are bounded by the characters of their document
// text in all; the least recently shown go first.
//
// The documents are the display's children (Qt deletes those still kept with
// it). A page dropped here is deleted, except the document on screen, which the
// display goes on showing and retires itself when it replaces it.
//
// A kept page also keeps the names of the files it names that were not found:
// its document keeps the placeholders it was given and never asks for them again,
// so the page's list of missing files comes from here when it is shown again.

#include <deque>
#include <string>
#include <vector>

class QTextDocument;

namespace folio {

class KeptPages {
 public:
  static constexpr int kDefaultCharacters = 6 * 1024 * 1024;

  // The kept document of a page (full name, letters compared without regard to
  // case), or null.
  QTextDocument* Find(const std::string& file) const;
  bool Holds(const QTextDocument* document) const;
  // Keeps `document` as the page `file`, now the most recently shown, replacing
  // an older document of the same page; then drops the oldest pages over the
  // bound. `shown` is the document on screen, which is never deleted.
  void Keep(const std::string& file, QTextDocument* document, const QTextDocument* shown);
  // Notes a file the kept `document` names that is not there (once per name);
  // nothing when the document is not kept.
  void NoteMissing(const QTextDocument* document, const std::string& name);
  // The missing files noted for the kept `document`, in the order noted.
  std::vector<std::string> MissingNames(const QTextDocument* document) const;
  // A new bound, applied at once.
  void SetLimit(int characters, const QTextDocument* shown);
  int Characters() const;
  int Count() const { return static_cast<int>(pages_.size()); }

 private:
  struct Page {
    std::string key;  // lower-cased full name
    QTextDocument* document = nullptr;
    std::vector<std::string> missing;
  };
  void Trim(const QTextDocument* shown);

  std::deque<Page> pages_;  // the most recently shown first
  int limit_ = kDefaultCharacters;
};

}  // namespace folio
