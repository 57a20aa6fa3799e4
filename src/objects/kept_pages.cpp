/*
 * Keeps parsed page documents under their CP1251 lower-cased file names, the most recently kept
 * first, each with the resource names it could not find. Keep puts a page at the front, then Trim
 * drops pages from the back while their summed characterCount exceeds the limit. Each dropped or
 * replaced document is deleted unless it is the one passed as shown.
 */
#include "objects/kept_pages.h"

#include <QTextDocument>
#include <algorithm>

#include "core/base/cp1251.h"

namespace folio {

QTextDocument* KeptPages::Find(const std::string& file) const {
  const std::string key = LowerCp1251(file);
  for (const Page& page : pages_) {
    if (page.key == key) return page.document;
  }
  return nullptr;
}

bool KeptPages::Holds(const QTextDocument* document) const {
  return std::any_of(pages_.begin(), pages_.end(),
                     [document](const Page& page) { return page.document == document; });
}

void KeptPages::Keep(const std::string& file, QTextDocument* document, const QTextDocument* shown) {
  const std::string key = LowerCp1251(file);
  std::vector<std::string> missing;
  for (auto it = pages_.begin(); it != pages_.end(); ++it) {
    if (it->key != key) continue;
    // Keeping the same document again carries its missing names over; another document under the
    // same key is replaced and deleted unless it is shown.
    if (it->document == document) {
      missing = std::move(it->missing);  // the same page kept again
    } else if (it->document != shown) {
      delete it->document;
    }
    pages_.erase(it);
    // A key appears at most once, because each Keep erases the earlier entry, so the erased
    // iterator is never used again.
    break;
  }
  pages_.push_front({key, document, std::move(missing)});
  Trim(shown);
}

void KeptPages::NoteMissing(const QTextDocument* document, const std::string& name) {
  for (Page& page : pages_) {
    if (page.document != document) continue;
    if (std::find(page.missing.begin(), page.missing.end(), name) == page.missing.end()) {
      page.missing.push_back(name);
    }
    return;
  }
}

std::vector<std::string> KeptPages::MissingNames(const QTextDocument* document) const {
  for (const Page& page : pages_) {
    if (page.document == document) return page.missing;
  }
  return {};
}

void KeptPages::SetLimit(int characters, const QTextDocument* shown) {
  limit_ = characters;
  Trim(shown);
}

void KeptPages::Trim(const QTextDocument* shown) {
  // The oldest pages go first; the page shown stays on screen even when it is
  // dropped from the kept ones (it is then reused like any page of the display).
  while (!pages_.empty() && Characters() > limit_) {
    // Example: with pages of 300 and 500 characters and a limit of 600, the total of 800 drops the
    // back page.
    QTextDocument* const oldest = pages_.back().document;
    pages_.pop_back();
    if (oldest != shown) delete oldest;
  }
}

int KeptPages::Characters() const {
  int total = 0;
  for (const Page& page : pages_) total += page.document->characterCount();
  return total;
}

}  // namespace folio
