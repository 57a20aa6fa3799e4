#pragma once
// KeptPages: big pages a display has parsed, kept with their documents so that
// a step back or forward, or opening such a page by name again, shows it without
// a lookup or a parse. The pages are bounded by the characters of their document
// text in all; the least recently shown go first.
//
// The documents are the display's children (Qt deletes those still kept with
// it). A page dropped here is deleted, except the document on screen, which the
// display goes on showing and retires itself when it replaces it.

#include <deque>
#include <string>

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
  // A new bound, applied at once.
  void SetLimit(int characters, const QTextDocument* shown);
  int Characters() const;
  int Count() const { return static_cast<int>(pages_.size()); }

 private:
  struct Page {
    std::string key;  // lower-cased full name
    QTextDocument* document = nullptr;
  };
  void Trim(const QTextDocument* shown);

  std::deque<Page> pages_;  // the most recently shown first
  int limit_ = kDefaultCharacters;
};

}  // namespace folio
