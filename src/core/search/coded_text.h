#pragma once
// CodedText: the folded texts of a manual's pages (page_text.h), kept small by
// coding words, and searched without decoding them back to text.
//
// A folded text splits, losslessly, into tokens: a token runs up to and
// including the next blank or run end ('\n'), so every token ends with exactly
// one of them and holds no other. Each distinct token is kept once (the
// vocabulary), ranked by how often it occurs, and a page is the sequence of its
// tokens' ranks written as end-tagged byte codes: ranks below 128 take one
// byte, below 16,512 two, and so on; the last byte of a code, and only it, has
// the high bit set, so a code never starts inside another one.
//
// A text with no blank is found inside one token; the vocabulary tells which
// tokens hold it, and a page holds the text when it holds one of them. Each
// token keeps the list of the pages it is on, so a rare token's pages are
// read from its list rather than from the codes. A text
// with blanks, "a b c", is found where a token ending in "a " is followed by
// the token "b " and then by a token starting with "c". The answer is exactly
// PagesHoldingText's on the joined folded texts.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace folio {

// Distinct byte strings, each kept once in one buffer, numbered in the order
// they were first added.
class TokenSet {
 public:
  // The token's number; added when new.
  std::uint32_t Add(std::string_view token);
  // Adds a token the set does not hold, without looking it up (the table that
  // finds numbers is dropped, and made again by the next Add).
  void AppendDistinct(std::string_view token);
  std::size_t Size() const { return ends_.size(); }
  std::string_view operator[](std::uint32_t id) const {
    const std::uint32_t begin = id == 0 ? 0 : ends_[id - 1];
    return std::string_view(bytes_).substr(begin, ends_[id] - begin);
  }
  // Which tokens hold part, by number (a part that would run over from one
  // token into the next does not count).
  std::vector<char> Containing(std::string_view part) const;
  // Frees the table that finds a token's number; Add builds it again.
  void ReleaseLookup();
  std::size_t MemoryBytes() const;

 private:
  void Grow();

  std::string bytes_;
  std::vector<std::uint32_t> ends_;  // token k is [ends_[k - 1], ends_[k]) of bytes_
  // Open addressing: token number + 1 and the hash's high half; 0 when free.
  // A token's first slot is the top bits of its hash: 64 - slotShift_ of them.
  std::vector<std::uint64_t> slots_;
  int slotShift_ = 64;
};

// Splits folded texts into tokens on one thread while the manual is read: each
// page is kept as the numbers of its tokens in this thread's own TokenSet until
// CodedText::Join numbers them for the whole manual.
class PageTokenizer {
 public:
  void Add(std::size_t page, std::string_view folded);

 private:
  friend class CodedText;
  struct Tokens {
    std::size_t page;
    std::vector<std::uint32_t> ids;
  };
  TokenSet tokens_;
  std::vector<std::uint64_t> counts_;
  std::vector<Tokens> pages_;
};

class CodedText {
 public:
  CodedText() = default;
  // The manual of pageCount pages from the tokenizers that read them (a page
  // no tokenizer added is empty). Empties the tokenizers.
  static CodedText Join(std::size_t pageCount, std::vector<PageTokenizer>& parts);

  std::size_t PageCount() const { return starts_.empty() ? 0 : starts_.size() - 1; }
  // Which pages hold the lowered text: as PagesHoldingText on the joined folded texts.
  std::vector<char> PagesHolding(std::string_view lowered) const;
  // Puts the page's new folded text in place of its old one.
  void Replace(std::size_t page, std::string_view folded);
  // The page's folded text, decoded.
  std::string PageText(std::size_t page) const;

  std::size_t MemoryBytes() const;
  std::size_t CodeBytes() const { return codes_.size(); }
  std::size_t VocabularySize() const { return vocabulary_.Size(); }

 private:
  // Lists the pages each token is on, from each page's tokens by rank (null: an empty page).
  void ListPagesOfTokens(const std::vector<const std::vector<std::uint32_t>*>& ranksOfPage);
  std::size_t ListBytes(std::uint32_t rank) const;
  void MarkListedPages(std::uint32_t rank, std::vector<char>& pages) const;
  // Whether reading these tokens' lists costs less than decoding the pages.
  bool ListsAreCheaper(const std::vector<std::uint32_t>& ranks) const;
  // Marks the pages holding the token of that rank.
  void MarkPagesWithCode(std::uint32_t rank, std::vector<char>& pages) const;
  void PagesHoldingOneOf(const std::vector<char>& wanted, std::vector<char>& holds) const;
  void PagesHoldingSequence(std::string_view lowered, std::vector<char>& holds) const;
  void Decode(std::size_t page, std::vector<std::uint32_t>& ranks) const;

  TokenSet vocabulary_;              // numbered by rank: the most frequent token first
  std::string codes_;                // every page's ranks as codes, page after page
  std::vector<std::size_t> starts_;  // page k's codes are [starts_[k], starts_[k + 1])
  // Token k's pages, as gaps (varint), are [postingEnds_[k - 1], postingEnds_[k]) of postings_.
  // Tokens first seen in a replaced page have no list.
  std::string postings_;
  std::vector<std::uint32_t> postingEnds_;
  std::vector<std::uint32_t> replaced_;  // pages replaced since the lists were made
};

}  // namespace folio
