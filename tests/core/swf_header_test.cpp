#include "core/kinds/swf_header.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <lzma.h>
#include <string>
#include <vector>
#include <zlib.h>

namespace folio {
namespace {

using Bytes = std::vector<std::uint8_t>;

void AppendLe32(Bytes& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The body of a small clip: a stage from (-20, 0) to (3200, 2400) twips in 13-bit
// fields, 12.5 frames per second, 300 frames, then an End tag and some padding
// (so compressed forms have more than the header to decode).
Bytes Body() {
  // 5 bits of 13, then -20, 3200, 0, 2400 as 13-bit fields: 57 bits, 8 bytes.
  std::uint64_t bits = 13;
  for (const std::int32_t v : {-20, 3200, 0, 2400})
    bits = (bits << 13) | (static_cast<std::uint32_t>(v) & 0x1FFF);
  bits <<= 64 - 57;
  Bytes body;
  for (int i = 7; i >= 0; --i) body.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  for (const std::uint8_t b : {0x80, 0x0C, 0x2C, 0x01}) body.push_back(b);  // 12.5 fps, 300 frames
  body.resize(body.size() + 200, 0);
  return body;
}

Bytes Plain(const Bytes& body, const char* signature = "FWS") {
  Bytes out(signature, signature + 3);
  out.push_back(8);
  AppendLe32(out, static_cast<std::uint32_t>(body.size() + 8));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

Bytes Zlib(const Bytes& body) {
  Bytes out = Plain({}, "CWS");
  out[4] = static_cast<std::uint8_t>(body.size() + 8);
  uLongf size = compressBound(static_cast<uLong>(body.size()));
  Bytes packed(size);
  EXPECT_EQ(compress(packed.data(), &size, body.data(), static_cast<uLong>(body.size())), Z_OK);
  out.insert(out.end(), packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(size));
  return out;
}

// "ZWS": the .lzma stream's five property bytes go into the header, its 8-byte
// size field is dropped.
Bytes Lzma(const Bytes& body) {
  lzma_options_lzma options;
  lzma_lzma_preset(&options, 6);
  lzma_stream stream = LZMA_STREAM_INIT;
  EXPECT_EQ(lzma_alone_encoder(&stream, &options), LZMA_OK);
  Bytes packed(body.size() + 1024);
  stream.next_in = body.data();
  stream.avail_in = body.size();
  stream.next_out = packed.data();
  stream.avail_out = packed.size();
  while (lzma_code(&stream, LZMA_FINISH) == LZMA_OK) {
  }
  packed.resize(packed.size() - stream.avail_out);
  lzma_end(&stream);
  Bytes out = Plain({}, "ZWS");
  out[4] = static_cast<std::uint8_t>(body.size() + 8);
  AppendLe32(out, static_cast<std::uint32_t>(packed.size() - 13));
  out.insert(out.end(), packed.begin(), packed.begin() + 5);
  out.insert(out.end(), packed.begin() + 13, packed.end());
  return out;
}

TEST(SwfHeader, ReadsTheSameHeaderFromEveryCompression) {
  const Bytes body = Body();
  const struct {
    Bytes file;
    SwfCompression compression;
  } cases[] = {{Plain(body), SwfCompression::None},
               {Zlib(body), SwfCompression::Zlib},
               {Lzma(body), SwfCompression::Lzma}};
  for (const auto& c : cases) {
    const SwfHeaderResult result = ReadSwfHeader(c.file);
    ASSERT_TRUE(result.header.has_value()) << result.error;
    const SwfHeader& h = *result.header;
    EXPECT_EQ(h.compression, c.compression);
    EXPECT_EQ(h.version, 8);
    EXPECT_EQ(h.fileLength, body.size() + 8);
    EXPECT_EQ(h.xMin, -20);
    EXPECT_EQ(h.xMax, 3200);
    EXPECT_EQ(h.yMin, 0);
    EXPECT_EQ(h.yMax, 2400);
    EXPECT_DOUBLE_EQ(h.frameRate, 12.5);
    EXPECT_EQ(h.frameCount, 300);
  }
}

TEST(SwfHeader, ReportsDamagedAndForeignFiles) {
  const Bytes body = Body();
  Bytes zlibGarbage = Plain(body, "CWS");  // claims zlib, holds plain bytes
  Bytes lzmaCut = Lzma(body);
  lzmaCut.resize(16);
  Bytes zlibCut = Zlib(body);
  zlibCut.resize(10);
  Bytes rectCut = Plain(body);
  rectCut.resize(8 + 6);  // the rectangle needs 8 bytes, then 4 more
  const struct {
    Bytes file;
    const char* error;
  } cases[] = {
      {{}, "not a Flash clip: the file is too short"},
      {{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, "not a Flash clip: the signature is not FWS, CWS or ZWS"},
      {{'F', 'W', 'S', 8, 0}, "damaged Flash clip: the header is cut short"},
      {lzmaCut, "damaged Flash clip: the header is cut short"},
      {zlibGarbage, "damaged Flash clip: the header is cut short or does not decompress"},
      {zlibCut, "damaged Flash clip: the header is cut short or does not decompress"},
      {rectCut, "damaged Flash clip: the header is cut short or does not decompress"},
  };
  for (const auto& c : cases) {
    const SwfHeaderResult result = ReadSwfHeader(c.file);
    EXPECT_FALSE(result.header.has_value());
    EXPECT_EQ(result.error, c.error);
  }
}

TEST(SwfHeader, ReadsTheWidestRectangleAtTheEndOfAPlainFile) {
  // 31-bit fields, all bits set (-1 each), then 1.0 fps and 65535 frames, nothing after.
  Bytes body(17, 0xFF);
  body[0] = static_cast<std::uint8_t>(31 << 3 | 0x07);
  for (const std::uint8_t b : {0x00, 0x01, 0xFF, 0xFF}) body.push_back(b);
  const SwfHeaderResult result = ReadSwfHeader(Plain(body));
  ASSERT_TRUE(result.header.has_value()) << result.error;
  EXPECT_EQ(result.header->xMin, -1);
  EXPECT_EQ(result.header->yMax, -1);
  EXPECT_DOUBLE_EQ(result.header->frameRate, 1.0);
  EXPECT_EQ(result.header->frameCount, 65535);
}

}  // namespace
}  // namespace folio

namespace folio {
namespace {

// Tag bytes: a short tag header (code, length) and its body.
void AppendTag(Bytes& out, unsigned code, const Bytes& body) {
  const unsigned head = code << 6 | static_cast<unsigned>(body.size());
  out.push_back(static_cast<std::uint8_t>(head & 0xFF));
  out.push_back(static_cast<std::uint8_t>(head >> 8));
  out.insert(out.end(), body.begin(), body.end());
}

// Two frames: a background colour and a frame; a sprite whose own frame must not
// count; a frame; End.
Bytes TwoFrameBody() {
  Bytes body = {0x08, 0x00, 0x00, 0x0C, 0x02, 0x00};  // empty 1-bit rectangle, 12 fps, 2 frames
  body[0] = 0x08;                                     // 5 bits: field width 1, fields 0
  AppendTag(body, 9, {1, 2, 3});
  AppendTag(body, 1, {});
  Bytes sprite = {5, 0, 1, 0};
  AppendTag(sprite, 1, {});
  AppendTag(sprite, 0, {});
  AppendTag(body, 39, sprite);
  AppendTag(body, 1, {});
  AppendTag(body, 0, {});
  return body;
}

TEST(SwfStoppingAtLastFrame, AddsAStopBeforeTheLastTopLevelFrameOfEveryCompression) {
  const Bytes body = TwoFrameBody();
  Bytes expected = Plain(body);
  // The stop goes before the last ShowFrame (2 bytes), End (2 bytes) stays last.
  const std::size_t insertAt = expected.size() - 4;
  expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(insertAt), {0x02, 0x03, 0x07, 0x00});
  expected[4] = static_cast<std::uint8_t>(expected.size());
  for (const Bytes& file : {Plain(body), Zlib(body), Lzma(body)}) {
    const std::optional<std::string> patched = SwfStoppingAtLastFrame(file);
    ASSERT_TRUE(patched.has_value());
    EXPECT_EQ(Bytes(patched->begin(), patched->end()), expected);
    ASSERT_TRUE(ReadSwfHeader(Bytes(patched->begin(), patched->end())).header.has_value());
  }
}

TEST(SwfStoppingAtLastFrame, GivesNothingForClipsItCannotChange) {
  Bytes noFrame = {0x08, 0x00, 0x00, 0x0C, 0x00, 0x00};
  AppendTag(noFrame, 0, {});
  Bytes cutTag = TwoFrameBody();
  cutTag.resize(12);  // inside the first tag's body
  cutTag.push_back(0x3F);
  Bytes zlibShort = Zlib(TwoFrameBody());
  zlibShort[4] = 0xFF;  // states a longer body than the data holds
  for (const Bytes& file : {Plain(noFrame), Plain(cutTag), zlibShort, Zlib({}), Bytes{'F', 'W', 'S'}}) {
    EXPECT_FALSE(SwfStoppingAtLastFrame(file).has_value());
  }
  EXPECT_FALSE(SwfStoppingAtLastFrame(Zlib(TwoFrameBody()), 16).has_value());  // over the size limit
}

}  // namespace
}  // namespace folio
