#include "core/kinds/swf_header.h"

#include <algorithm>
#include <array>
#include <lzma.h>
#include <vector>
#include <zlib.h>

namespace folio {
namespace {

// The body bytes the header needs at most: a rectangle of four 31-bit fields
// (17 bytes), the frame rate and the frame count.
constexpr std::size_t kBodyBytesNeeded = 21;
constexpr std::size_t kPlainHeaderSize = 8;
constexpr std::size_t kLzmaHeaderSize = 17;  // plain header, compressed length, properties

std::uint32_t ReadLe32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Inflates the start of a zlib stream; returns at most `wanted` bytes, fewer when
// the stream ends or is damaged earlier.
std::vector<std::uint8_t> InflateStart(std::span<const std::uint8_t> in, std::size_t wanted) {
  std::vector<std::uint8_t> out(wanted);
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return {};
  stream.next_in = const_cast<Bytef*>(in.data());  // zlib's API is not const-correct
  stream.avail_in = static_cast<uInt>(std::min<std::size_t>(in.size(), 0x7FFFFFFF));
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(wanted);
  while (stream.avail_out > 0) {
    const int rc = inflate(&stream, Z_NO_FLUSH);
    if (rc != Z_OK) break;  // end of stream, damaged data or no progress possible
  }
  out.resize(wanted - stream.avail_out);
  inflateEnd(&stream);
  return out;
}

// Decodes the start of the raw LZMA stream of a "ZWS" file (`properties` are its
// five property bytes). The dictionary size is capped: the first bytes of the
// output never refer further back than the output itself, so a small dictionary
// decodes them exactly and a damaged size cannot ask for gigabytes.
std::vector<std::uint8_t> LzmaStart(const std::uint8_t* properties, std::span<const std::uint8_t> in,
                                    std::size_t wanted) {
  std::array<std::uint8_t, 13> header{};
  header[0] = properties[0];
  const std::uint32_t dictionary = std::min<std::uint32_t>(ReadLe32(properties + 1), 1u << 16);
  for (std::size_t i = 0; i < 4; ++i) header[1 + i] = static_cast<std::uint8_t>(dictionary >> (8 * i));
  for (std::size_t i = 5; i < 13; ++i) header[i] = 0xFF;  // uncompressed size unknown

  lzma_stream stream = LZMA_STREAM_INIT;
  if (lzma_alone_decoder(&stream, 1u << 24) != LZMA_OK) return {};
  std::vector<std::uint8_t> out(wanted);
  stream.next_out = out.data();
  stream.avail_out = wanted;
  lzma_ret rc = LZMA_OK;
  for (const std::span<const std::uint8_t> part : {std::span<const std::uint8_t>(header), in}) {
    stream.next_in = part.data();
    stream.avail_in = part.size();
    while (stream.avail_in > 0 && stream.avail_out > 0) {
      rc = lzma_code(&stream, LZMA_RUN);
      if (rc != LZMA_OK) break;
    }
    if (rc != LZMA_OK || stream.avail_out == 0) break;
  }
  out.resize(wanted - stream.avail_out);
  lzma_end(&stream);
  return out;
}

class BitReader {
 public:
  explicit BitReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint32_t Unsigned(int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
      const std::uint8_t byte = bytes_[bit_ / 8];
      value = (value << 1) | ((byte >> (7 - bit_ % 8)) & 1u);
      ++bit_;
    }
    return value;
  }
  std::int32_t Signed(int count) {
    if (count == 0) return 0;
    const std::uint32_t value = Unsigned(count);
    const std::uint32_t sign = 1u << (count - 1);
    return static_cast<std::int32_t>(static_cast<std::int64_t>(value ^ sign) -
                                     static_cast<std::int64_t>(sign));
  }
  std::size_t ByteAfter() const { return (bit_ + 7) / 8; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t bit_ = 0;
};

SwfHeaderResult Failure(std::string reason) { return {std::nullopt, std::move(reason)}; }

}  // namespace

SwfHeaderResult ReadSwfHeader(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 3) return Failure("not a Flash clip: the file is too short");
  SwfHeader header;
  const std::string signature(bytes.begin(), bytes.begin() + 3);
  if (signature == "FWS") {
    header.compression = SwfCompression::None;
  } else if (signature == "CWS") {
    header.compression = SwfCompression::Zlib;
  } else if (signature == "ZWS") {
    header.compression = SwfCompression::Lzma;
  } else {
    return Failure("not a Flash clip: the signature is not FWS, CWS or ZWS");
  }
  if (bytes.size() < kPlainHeaderSize) return Failure("damaged Flash clip: the header is cut short");
  header.version = bytes[3];
  header.fileLength = ReadLe32(bytes.data() + 4);

  std::vector<std::uint8_t> body;
  switch (header.compression) {
    case SwfCompression::None: {
      const std::size_t size = std::min(bytes.size() - kPlainHeaderSize, kBodyBytesNeeded);
      body.assign(bytes.begin() + kPlainHeaderSize,
                  bytes.begin() + static_cast<std::ptrdiff_t>(kPlainHeaderSize + size));
      break;
    }
    case SwfCompression::Zlib:
      body = InflateStart(bytes.subspan(kPlainHeaderSize), kBodyBytesNeeded);
      break;
    case SwfCompression::Lzma:
      if (bytes.size() < kLzmaHeaderSize) return Failure("damaged Flash clip: the header is cut short");
      body = LzmaStart(bytes.data() + 12, bytes.subspan(kLzmaHeaderSize), kBodyBytesNeeded);
      break;
  }

  if (body.empty()) return Failure("damaged Flash clip: the header is cut short or does not decompress");
  const int fieldBits = body[0] >> 3;
  const std::size_t rectBytes = (5 + 4 * static_cast<std::size_t>(fieldBits) + 7) / 8;
  if (body.size() < rectBytes + 4) {
    return Failure("damaged Flash clip: the header is cut short or does not decompress");
  }
  BitReader bits(body);
  bits.Unsigned(5);
  header.xMin = bits.Signed(fieldBits);
  header.xMax = bits.Signed(fieldBits);
  header.yMin = bits.Signed(fieldBits);
  header.yMax = bits.Signed(fieldBits);
  const std::size_t at = bits.ByteAfter();
  header.frameRate = body[at + 1] + body[at] / 256.0;
  header.frameCount = body[at + 2] | body[at + 3] << 8;
  return {header, {}};
}

namespace {

// The whole body after the 8-byte header, uncompressed; nothing when it does not
// decompress to the length the header states.
std::optional<std::vector<std::uint8_t>> WholeBody(std::span<const std::uint8_t> bytes,
                                                   const SwfHeader& header, std::size_t maxSize) {
  if (header.fileLength < kPlainHeaderSize || header.fileLength > maxSize) return std::nullopt;
  const std::size_t size = header.fileLength - kPlainHeaderSize;
  std::vector<std::uint8_t> body;
  switch (header.compression) {
    case SwfCompression::None:
      // Some tools write a length that differs from the file's; the bytes decide.
      body.assign(bytes.begin() + kPlainHeaderSize, bytes.end());
      return body;
    case SwfCompression::Zlib:
      body = InflateStart(bytes.subspan(kPlainHeaderSize), size);
      break;
    case SwfCompression::Lzma: {
      // No reference reaches further back than the output, so a dictionary larger
      // than the body is never needed (and a damaged size cannot ask for more).
      lzma_stream stream = LZMA_STREAM_INIT;
      if (lzma_alone_decoder(&stream, UINT64_MAX) != LZMA_OK) return std::nullopt;
      std::array<std::uint8_t, 13> head{};
      head[0] = bytes[12];
      const std::uint32_t dictionary = std::min<std::uint32_t>(
          ReadLe32(bytes.data() + 13), static_cast<std::uint32_t>(std::max<std::size_t>(size, 4096)));
      for (std::size_t i = 0; i < 4; ++i) head[1 + i] = static_cast<std::uint8_t>(dictionary >> (8 * i));
      for (std::size_t i = 5; i < 13; ++i) head[i] = 0xFF;
      body.resize(size);
      stream.next_out = body.data();
      stream.avail_out = size;
      lzma_ret rc = LZMA_OK;
      for (const std::span<const std::uint8_t> part :
           {std::span<const std::uint8_t>(head), bytes.subspan(kLzmaHeaderSize)}) {
        stream.next_in = part.data();
        stream.avail_in = part.size();
        while (stream.avail_in > 0 && stream.avail_out > 0 && rc == LZMA_OK)
          rc = lzma_code(&stream, LZMA_RUN);
        if (rc != LZMA_OK) break;
      }
      body.resize(size - stream.avail_out);
      lzma_end(&stream);
      break;
    }
  }
  if (body.size() != size) return std::nullopt;
  return body;
}

}  // namespace

std::optional<std::string> SwfStoppingAtLastFrame(std::span<const std::uint8_t> bytes, std::size_t maxSize) {
  const SwfHeaderResult read = ReadSwfHeader(bytes);
  if (!read.header) return std::nullopt;
  if (read.header->compression == SwfCompression::Lzma && bytes.size() < kLzmaHeaderSize) return std::nullopt;
  const std::optional<std::vector<std::uint8_t>> body = WholeBody(bytes, *read.header, maxSize);
  if (!body || body->empty()) return std::nullopt;

  // Walk the top-level tags (a sprite's own tags lie inside its tag) to the last
  // ShowFrame (code 1) before End (code 0) or the end of the data.
  const std::size_t rectBytes = (5 + 4 * static_cast<std::size_t>((*body)[0] >> 3) + 7) / 8;
  std::size_t at = rectBytes + 4;
  std::optional<std::size_t> lastShowFrame;
  while (at + 2 <= body->size()) {
    const unsigned code =
        (static_cast<unsigned>((*body)[at]) | static_cast<unsigned>((*body)[at + 1]) << 8) >> 6;
    std::size_t length = (*body)[at] & 0x3Fu;
    std::size_t headerSize = 2;
    if (length == 0x3F) {
      if (at + 6 > body->size()) break;
      length = ReadLe32(body->data() + at + 2);
      headerSize = 6;
    }
    if (code == 0) break;
    if (length > body->size() - at - headerSize) break;
    if (code == 1) lastShowFrame = at;
    at += headerSize + length;
  }
  if (!lastShowFrame) return std::nullopt;

  // DoAction (code 12, 2 bytes): Stop, End of actions.
  static constexpr std::uint8_t kStopAction[] = {0x02, 0x03, 0x07, 0x00};
  std::string out = "FWS";
  out.push_back(static_cast<char>(read.header->version));
  const std::size_t length = kPlainHeaderSize + body->size() + sizeof(kStopAction);
  for (std::size_t i = 0; i < 4; ++i) out.push_back(static_cast<char>((length >> (8 * i)) & 0xFF));
  out.append(body->begin(), body->begin() + static_cast<std::ptrdiff_t>(*lastShowFrame));
  out.append(std::begin(kStopAction), std::end(kStopAction));
  out.append(body->begin() + static_cast<std::ptrdiff_t>(*lastShowFrame), body->end());
  return out;
}

}  // namespace folio
