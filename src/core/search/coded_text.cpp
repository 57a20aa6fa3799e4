#include "core/search/coded_text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

namespace folio {
namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\n'; }

// Eight bytes at a time: the build hashes every token of the manual.
std::uint64_t HashOf(std::string_view bytes) {
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  std::uint64_t hash = bytes.size() * kMultiplier;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t chunk = 0;
    std::memcpy(&chunk, bytes.data() + i, 8);
    hash = (hash ^ chunk) * kMultiplier;
    hash ^= hash >> 32;
  }
  if (i < bytes.size()) {
    std::uint64_t chunk = 0;
    std::memcpy(&chunk, bytes.data() + i, bytes.size() - i);
    hash = (hash ^ chunk) * kMultiplier;
  }
  return hash ^ (hash >> 29);
}

// The first rank written with 1, 2, ... 5 bytes.
constexpr std::array<std::uint64_t, 6> kFirstRank = {
    0,
    128,
    128 + (1ull << 14),
    128 + (1ull << 14) + (1ull << 21),
    128 + (1ull << 14) + (1ull << 21) + (1ull << 28),
    128 + (1ull << 14) + (1ull << 21) + (1ull << 28) + (1ull << 35)};

void AppendCode(std::uint32_t rank, std::string& out) {
  std::size_t length = 1;
  while (rank >= kFirstRank[length]) ++length;
  std::uint64_t value = rank - kFirstRank[length - 1];
  std::array<char, 5> code{};
  for (std::size_t i = length; i-- > 0; value >>= 7) code[i] = static_cast<char>(value & 0x7f);
  code[length - 1] = static_cast<char>(code[length - 1] | 0x80);
  out.append(code.data(), length);
}

// Calls each(rank) for the codes of [begin, end) in order until it returns true.
template <class Each>
bool ForEachRank(const char* begin, const char* end, Each each) {
  std::uint64_t value = 0;
  std::size_t length = 0;
  for (const char* p = begin; p != end; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    value = (value << 7) | (byte & 0x7f);
    ++length;
    if ((byte & 0x80) != 0) {
      if (each(static_cast<std::uint32_t>(value + kFirstRank[length - 1]))) return true;
      value = 0;
      length = 0;
    }
  }
  return false;
}

// Calls each(token) for the tokens of a folded text: each runs up to and
// including the next separator; a last piece without one is a token too.
template <class Each>
void ForEachToken(std::string_view folded, Each each) {
  std::size_t begin = 0;
  for (std::size_t i = 0; i < folded.size(); ++i) {
    if (IsSeparator(folded[i])) {
      each(folded.substr(begin, i + 1 - begin));
      begin = i + 1;
    }
  }
  if (begin < folded.size()) each(folded.substr(begin));
}

}  // namespace

namespace {

constexpr std::uint64_t kTagBits = 0xFFFFFFFF00000000ull;

// A token's first slot comes from the top bits of its hash, which the slot
// keeps as its tag: the table grows without hashing a token again.
std::size_t HomeSlot(std::uint64_t hash, int shift) { return static_cast<std::size_t>(hash >> shift); }

}  // namespace

std::uint32_t TokenSet::Add(std::string_view token) {
  if ((ends_.size() + 1) * 2 > slots_.size()) Grow();
  const std::uint64_t hash = HashOf(token);
  // A slot keeps the token's number + 1 in its low half and the high half of
  // its hash in the other, so most slots of other tokens are passed over
  // without looking at their bytes.
  const std::uint64_t tag = hash & kTagBits;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = HomeSlot(hash, slotShift_);; slot = (slot + 1) & mask) {
    const std::uint64_t held = slots_[slot];
    if (held == 0) {
      bytes_.append(token);
      ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
      slots_[slot] = tag | ends_.size();
      return static_cast<std::uint32_t>(ends_.size() - 1);
    }
    if ((held & 0xFFFFFFFF00000000ull) != tag) continue;
    const auto id = static_cast<std::uint32_t>(held) - 1;
    if ((*this)[id] == token) return id;
  }
}

void TokenSet::AppendDistinct(std::string_view token) {
  ReleaseLookup();
  bytes_.append(token);
  ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
}

void TokenSet::Grow() {
  std::size_t size = 64;
  int shift = 64 - 6;
  while (size < (ends_.size() + 1) * 4) {
    size *= 2;
    --shift;
  }
  std::vector<std::uint64_t> slots(size, 0);
  const std::size_t mask = slots.size() - 1;
  const auto place = [&](std::uint64_t tag, std::uint32_t id) {
    std::size_t slot = HomeSlot(tag, shift);
    while (slots[slot] != 0) slot = (slot + 1) & mask;
    slots[slot] = tag | (id + 1);
  };
  if (slots_.empty()) {  // the table was released: hash the tokens again
    for (std::uint32_t id = 0; id < ends_.size(); ++id) place(HashOf((*this)[id]) & kTagBits, id);
  } else {  // the tags hold the bits a slot is found by
    for (const std::uint64_t held : slots_) {
      if (held != 0) place(held & kTagBits, static_cast<std::uint32_t>(held) - 1);
    }
  }
  slots_.swap(slots);
  slotShift_ = shift;
}

std::vector<char> TokenSet::Containing(std::string_view part) const {
  std::vector<char> holds(Size(), part.empty() ? 1 : 0);
  if (part.empty()) return holds;
  const char* const base = bytes_.data();
  std::size_t from = 0;
  const std::size_t end = bytes_.size();
  while (from < end) {
    const void* found = ::memmem(base + from, end - from, part.data(), part.size());
    if (found == nullptr) break;
    const auto at = static_cast<std::size_t>(static_cast<const char*>(found) - base);
    const auto id =
        static_cast<std::size_t>(std::upper_bound(ends_.begin(), ends_.end(), at) - ends_.begin());
    if (at + part.size() <= ends_[id]) {
      holds[id] = 1;
      from = ends_[id];
    } else {
      from = at + 1;
    }
  }
  return holds;
}

void TokenSet::ReleaseLookup() { std::vector<std::uint64_t>().swap(slots_); }

std::size_t TokenSet::MemoryBytes() const {
  return bytes_.capacity() + ends_.capacity() * sizeof(std::uint32_t) +
         slots_.capacity() * sizeof(std::uint64_t);
}

void PageTokenizer::Add(std::size_t page, std::string_view folded) {
  Tokens tokens{page, {}};
  tokens.ids.reserve(folded.size() / 6 + 1);
  ForEachToken(folded, [&](std::string_view token) {
    const std::uint32_t id = tokens_.Add(token);
    if (id == counts_.size()) counts_.push_back(0);
    ++counts_[id];
    tokens.ids.push_back(id);
  });
  pages_.push_back(std::move(tokens));
}

CodedText CodedText::Join(std::size_t pageCount, std::vector<PageTokenizer>& parts) {
  // Number the tokens for the whole manual and count them.
  TokenSet all;
  std::vector<std::uint64_t> counts;
  std::vector<std::vector<std::uint32_t>> globalOf(parts.size());
  for (std::size_t p = 0; p < parts.size(); ++p) {
    const PageTokenizer& part = parts[p];
    globalOf[p].resize(part.tokens_.Size());
    for (std::uint32_t id = 0; id < part.tokens_.Size(); ++id) {
      const std::uint32_t global = all.Add(part.tokens_[id]);
      if (global == counts.size()) counts.push_back(0);
      counts[global] += part.counts_[id];
      globalOf[p][id] = global;
    }
  }
  // Rank them, the most frequent first, so the frequent ones take one byte.
  std::vector<std::uint32_t> byRank(all.Size());
  std::iota(byRank.begin(), byRank.end(), 0u);
  std::stable_sort(byRank.begin(), byRank.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return counts[a] > counts[b]; });
  CodedText text;
  std::vector<std::uint32_t> rankOf(all.Size());
  for (std::uint32_t rank = 0; rank < byRank.size(); ++rank) {
    rankOf[byRank[rank]] = rank;
    text.vocabulary_.AppendDistinct(all[byRank[rank]]);
  }
  for (std::size_t p = 0; p < parts.size(); ++p) {
    for (std::uint32_t& id : globalOf[p]) id = rankOf[id];
  }

  // Each page's tokens by rank, in page order; each rank's code made once.
  std::vector<const std::vector<std::uint32_t>*> ranksOfPage(pageCount, nullptr);
  for (std::size_t p = 0; p < parts.size(); ++p) {
    for (PageTokenizer::Tokens& tokens : parts[p].pages_) {
      for (std::uint32_t& id : tokens.ids) id = globalOf[p][id];
      ranksOfPage[tokens.page] = &tokens.ids;
    }
  }
  std::vector<std::uint64_t> codeOf(byRank.size());  // the code's bytes, the last one lowest
  std::vector<std::uint8_t> codeLength(byRank.size());
  for (std::uint32_t rank = 0; rank < byRank.size(); ++rank) {
    std::string code;
    AppendCode(rank, code);
    codeLength[rank] = static_cast<std::uint8_t>(code.size());
    for (const char c : code) codeOf[rank] = (codeOf[rank] << 8) | static_cast<unsigned char>(c);
  }
  std::size_t codeBytes = 0;  // exact: each rank's count times its code's length
  for (std::uint32_t rank = 0; rank < byRank.size(); ++rank)
    codeBytes += counts[byRank[rank]] * codeLength[rank];
  text.codes_.resize(codeBytes);
  text.starts_.reserve(pageCount + 1);
  char* out = text.codes_.data();
  for (const std::vector<std::uint32_t>* ranks : ranksOfPage) {
    text.starts_.push_back(static_cast<std::size_t>(out - text.codes_.data()));
    if (ranks == nullptr) continue;
    for (const std::uint32_t rank : *ranks) {
      const std::uint8_t length = codeLength[rank];
      for (std::uint8_t i = length; i-- > 0;) *out++ = static_cast<char>(codeOf[rank] >> (8 * i));
    }
  }
  text.codes_.resize(static_cast<std::size_t>(out - text.codes_.data()));
  text.starts_.push_back(text.codes_.size());
  text.codes_.shrink_to_fit();
  text.vocabulary_.ReleaseLookup();  // built again only when a changed page is read
  text.ListPagesOfTokens(ranksOfPage);
  parts.clear();
  return text;
}

void CodedText::ListPagesOfTokens(const std::vector<const std::vector<std::uint32_t>*>& ranksOfPage) {
  // Two passes over the pages' tokens: how many pages each token is on, then the pages.
  const std::size_t ranks = vocabulary_.Size();
  std::vector<std::uint32_t> lastPage(ranks, UINT32_MAX);
  std::vector<std::size_t> firstOf(ranks + 1, 0);
  for (std::size_t page = 0; page < ranksOfPage.size(); ++page) {
    if (ranksOfPage[page] == nullptr) continue;
    for (const std::uint32_t rank : *ranksOfPage[page]) {
      if (lastPage[rank] != page) ++firstOf[rank + 1];
      lastPage[rank] = static_cast<std::uint32_t>(page);
    }
  }
  for (std::size_t rank = 0; rank < ranks; ++rank) firstOf[rank + 1] += firstOf[rank];
  std::vector<std::uint32_t> pages(firstOf.back());
  std::vector<std::size_t> fill(firstOf.begin(), firstOf.end() - 1);
  std::fill(lastPage.begin(), lastPage.end(), UINT32_MAX);
  for (std::size_t page = 0; page < ranksOfPage.size(); ++page) {
    if (ranksOfPage[page] == nullptr) continue;
    for (const std::uint32_t rank : *ranksOfPage[page]) {
      if (lastPage[rank] != page) pages[fill[rank]++] = static_cast<std::uint32_t>(page);
      lastPage[rank] = static_cast<std::uint32_t>(page);
    }
  }
  // Each list as the gaps between its pages, 7 bits a byte (the high bit: more follow).
  postings_.clear();
  postings_.reserve(pages.size() + pages.size() / 4);
  postingEnds_.assign(ranks, 0);
  for (std::size_t rank = 0; rank < ranks; ++rank) {
    std::uint32_t previous = 0;
    for (std::size_t i = firstOf[rank]; i < firstOf[rank + 1]; ++i) {
      std::uint32_t gap = pages[i] - previous;
      previous = pages[i];
      for (; gap >= 0x80; gap >>= 7) postings_ += static_cast<char>((gap & 0x7f) | 0x80);
      postings_ += static_cast<char>(gap);
    }
    postingEnds_[rank] = static_cast<std::uint32_t>(postings_.size());
  }
  postings_.shrink_to_fit();
}

std::size_t CodedText::ListBytes(std::uint32_t rank) const {
  if (rank >= postingEnds_.size()) return 0;
  return postingEnds_[rank] - (rank == 0 ? 0 : postingEnds_[rank - 1]);
}

void CodedText::MarkListedPages(std::uint32_t rank, std::vector<char>& pages) const {
  if (rank >= postingEnds_.size()) return;  // a token only replaced pages hold
  std::uint32_t page = 0;
  std::uint32_t gap = 0;
  int shift = 0;
  for (std::size_t i = rank == 0 ? 0 : postingEnds_[rank - 1]; i < postingEnds_[rank]; ++i) {
    const auto byte = static_cast<unsigned char>(postings_[i]);
    gap |= static_cast<std::uint32_t>(byte & 0x7f) << shift;
    if ((byte & 0x80) != 0) {
      shift += 7;
      continue;
    }
    page += gap;
    pages[page] = 1;
    gap = 0;
    shift = 0;
  }
}

bool CodedText::ListsAreCheaper(const std::vector<std::uint32_t>& ranks) const {
  std::size_t bytes = 0;
  for (const std::uint32_t rank : ranks) bytes += ListBytes(rank);
  return bytes < codes_.size() / 4;
}

void CodedText::Decode(std::size_t page, std::vector<std::uint32_t>& ranks) const {
  ranks.clear();
  ForEachRank(codes_.data() + starts_[page], codes_.data() + starts_[page + 1], [&](std::uint32_t rank) {
    ranks.push_back(rank);
    return false;
  });
}

std::string CodedText::PageText(std::size_t page) const {
  std::string text;
  std::vector<std::uint32_t> ranks;
  Decode(page, ranks);
  for (const std::uint32_t rank : ranks) text += vocabulary_[rank];
  return text;
}

void CodedText::MarkPagesWithCode(std::uint32_t rank, std::vector<char>& pages) const {
  std::string code;
  AppendCode(rank, code);
  const char* const base = codes_.data();
  std::size_t from = 0;
  const std::size_t end = codes_.size();
  while (from < end) {
    const void* found = ::memmem(base + from, end - from, code.data(), code.size());
    if (found == nullptr) break;
    const auto at = static_cast<std::size_t>(static_cast<const char*>(found) - base);
    // A code starts at the beginning or after another code's last byte.
    if (at > 0 && (static_cast<unsigned char>(base[at - 1]) & 0x80) == 0) {
      from = at + 1;
      continue;
    }
    const auto page =
        static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), at) - starts_.begin() - 1);
    pages[page] = 1;
    from = starts_[page + 1];
  }
}

namespace {

// Looking for a few codes, one pass each, beats decoding every page.
constexpr std::size_t kFewCodes = 8;

}  // namespace

void CodedText::PagesHoldingOneOf(const std::vector<char>& wanted, std::vector<char>& holds) const {
  const char* const base = codes_.data();
  auto decodes = [&](std::size_t page) {
    return ForEachRank(base + starts_[page], base + starts_[page + 1],
                       [&](std::uint32_t rank) { return wanted[rank] != 0; });
  };
  std::vector<std::uint32_t> ranks;
  for (std::uint32_t rank = 0; rank < wanted.size(); ++rank) {
    if (wanted[rank] != 0) ranks.push_back(rank);
  }
  if (ranks.empty()) return;
  if (ListsAreCheaper(ranks)) {
    for (const std::uint32_t rank : ranks) MarkListedPages(rank, holds);
    // The lists still name a replaced page's old tokens: its codes decide.
    for (const std::uint32_t page : replaced_) holds[page] = decodes(page);
    return;
  }
  if (ranks.size() <= kFewCodes) {
    for (const std::uint32_t rank : ranks) MarkPagesWithCode(rank, holds);
    return;
  }
  for (std::size_t page = 0; page < PageCount(); ++page) holds[page] = decodes(page);
}

void CodedText::PagesHoldingSequence(std::string_view lowered, std::vector<char>& holds) const {
  std::vector<std::string_view> pieces;
  for (std::size_t begin = 0;;) {
    const std::size_t blank = lowered.find(' ', begin);
    pieces.push_back(lowered.substr(begin, blank == std::string_view::npos ? blank : blank - begin));
    if (blank == std::string_view::npos) break;
    begin = blank + 1;
  }
  const std::string first = std::string(pieces.front()) + ' ';
  const std::string_view last = pieces.back();
  std::vector<std::string> middle;
  for (std::size_t j = 1; j + 1 < pieces.size(); ++j) middle.push_back(std::string(pieces[j]) + ' ');

  // The tokens the text may begin in, those it may end in (any token when the
  // text ends with a blank), and those between, one each.
  std::vector<char> begins(vocabulary_.Size(), 0);
  std::vector<char> ends(vocabulary_.Size(), 0);
  std::vector<std::uint32_t> between(middle.size(), UINT32_MAX);
  for (std::uint32_t rank = 0; rank < vocabulary_.Size(); ++rank) {
    const std::string_view token = vocabulary_[rank];
    begins[rank] = token.ends_with(first);
    ends[rank] = token.starts_with(last);
    for (std::size_t j = 0; j < middle.size(); ++j) {
      if (token == middle[j]) between[j] = rank;
    }
  }
  if (std::find(between.begin(), between.end(), UINT32_MAX) != between.end()) return;
  if (std::find(begins.begin(), begins.end(), 1) == begins.end()) return;

  // Pages worth decoding: those holding a token between, or one of a few
  // tokens the text begins or ends in; else every page.
  // The cheapest of: the first token between, the tokens the text may begin
  // in, those it may end in; listed pages plus the replaced ones, whose lists
  // are stale.
  std::vector<char> candidates(PageCount(), 0);
  std::vector<std::vector<std::uint32_t>> groups;
  if (!middle.empty()) groups.push_back({between.front()});
  for (const std::vector<char>* flags : {&begins, last.empty() ? nullptr : &ends}) {
    if (flags == nullptr) continue;
    groups.emplace_back();
    for (std::uint32_t rank = 0; rank < flags->size(); ++rank) {
      if ((*flags)[rank] != 0) groups.back().push_back(rank);
    }
  }
  std::size_t cheapest = 0;
  std::size_t cheapestBytes = SIZE_MAX;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    std::size_t bytes = 0;
    for (const std::uint32_t rank : groups[g]) bytes += ListBytes(rank);
    if (bytes < cheapestBytes) {
      cheapest = g;
      cheapestBytes = bytes;
    }
  }
  if (ListsAreCheaper(groups[cheapest])) {
    for (const std::uint32_t rank : groups[cheapest]) MarkListedPages(rank, candidates);
    for (const std::uint32_t page : replaced_) candidates[page] = 1;
  } else {
    std::fill(candidates.begin(), candidates.end(), 1);
  }

  const std::size_t span = middle.size() + 1;  // tokens from the first to the one the text ends in
  std::vector<std::uint32_t> ranks;
  for (std::size_t page = 0; page < PageCount(); ++page) {
    if (candidates[page] == 0) continue;
    Decode(page, ranks);
    for (std::size_t i = 0; i < ranks.size() && !holds[page]; ++i) {
      if (begins[ranks[i]] == 0) continue;
      std::size_t j = 0;
      while (j < middle.size() && i + 1 + j < ranks.size() && ranks[i + 1 + j] == between[j]) ++j;
      if (j < middle.size()) continue;
      // An empty last piece ends the text with the blank before it.
      if (last.empty() || (i + span < ranks.size() && ends[ranks[i + span]] != 0)) holds[page] = 1;
    }
  }
}

std::vector<char> CodedText::PagesHolding(std::string_view lowered) const {
  std::vector<char> holds(PageCount(), 0);
  if (lowered.empty() || lowered.find('\n') != std::string_view::npos || holds.empty()) return holds;
  if (lowered.find(' ') != std::string_view::npos) {
    PagesHoldingSequence(lowered, holds);
    return holds;
  }
  PagesHoldingOneOf(vocabulary_.Containing(lowered), holds);
  return holds;
}

void CodedText::Replace(std::size_t page, std::string_view folded) {
  std::string codes;
  ForEachToken(folded, [&](std::string_view token) { AppendCode(vocabulary_.Add(token), codes); });
  const std::size_t begin = starts_[page];
  const std::size_t oldSize = starts_[page + 1] - begin;
  codes_.replace(begin, oldSize, codes);
  if (std::find(replaced_.begin(), replaced_.end(), page) == replaced_.end()) {
    replaced_.push_back(static_cast<std::uint32_t>(page));
  }
  for (std::size_t k = page + 1; k < starts_.size(); ++k) starts_[k] = starts_[k] - oldSize + codes.size();
}

std::size_t CodedText::MemoryBytes() const {
  return vocabulary_.MemoryBytes() + codes_.capacity() + starts_.capacity() * sizeof(std::size_t) +
         postings_.capacity() + postingEnds_.capacity() * sizeof(std::uint32_t) +
         replaced_.capacity() * sizeof(std::uint32_t);
}

}  // namespace folio
