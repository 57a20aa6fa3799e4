// The companion request record.

#include "core/files/companion_request.h"

#include <gtest/gtest.h>

namespace folio {
namespace {

// The code round-trips as a signed 16-bit value, including -2 and 0x7FFF. The path stops at the
// first zero byte or after 274 bytes, so longer paths come back cut to 274.
TEST(CompanionRequestTest, PathEndsAtZeroOrAfter274Bytes) {
  const std::string full(274, 'p');
  const struct {
    std::int16_t code;
    std::string path;
    std::string decoded;
  } cases[] = {
      {0, "pages\\intro.htm", "pages\\intro.htm"},
      {1, "/m/pics/plate.jpg", "/m/pics/plate.jpg"},
      {-2, "", ""},
      {0, full, full},               // exactly 274 bytes, no zero: all of them
      {0, full + "overflow", full},  // longer paths are cut
      {0x7FFF, std::string("a\0b", 3), "a"},
  };
  for (const auto& c : cases) {
    // Every encoded record has the fixed size, whatever the path's length.
    const std::string record = EncodeCompanionRequest(c.code, c.path);
    ASSERT_EQ(record.size(), kCompanionRecordSize);
    const std::optional<CompanionRequest> request = DecodeCompanionRequest(record);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->code, c.code);
    EXPECT_EQ(request->path, c.decoded);
  }
}

TEST(CompanionRequestTest, BytesTwoToFifteenAreNotReadAndShortRecordsAreRefused) {
  std::string record = EncodeCompanionRequest(0, "a.htm");
  // Bytes 2 to 15, between the code and the path, are filled with 0xFF; decoding must ignore them
  // and still return the same code and path.
  for (std::size_t i = 2; i < 16; ++i) record[i] = '\xFF';
  EXPECT_EQ(DecodeCompanionRequest(record)->path, "a.htm");
  EXPECT_EQ(DecodeCompanionRequest(record)->code, 0);
  // A record one byte shorter than the encoded size is refused outright, while extra bytes after a
  // full record are ignored.
  EXPECT_EQ(DecodeCompanionRequest(record.substr(0, 289)), std::nullopt);
  EXPECT_EQ(DecodeCompanionRequest(record + "tail")->path, "a.htm");
}

}  // namespace
}  // namespace folio
