// Picking pages of a PDF and drawing over them: the result is read back with
// QtPdf, a reader of its own, so a file only this code could read would fail.

#include "core/print/pdf_page_overlay.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QPdfSelection>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace folio::test {
namespace {

std::string Stream(const std::string& data) {
  return "<</Length " + std::to_string(data.size()) + ">>\nstream\n" + data + "\nendstream";
}

// A PDF of the given objects (numbered from 1, the catalog first) with a classic
// cross-reference table and `trailerExtra` added to the trailer.
std::string BuildPdf(const std::vector<std::string>& objects, const std::string& trailerExtra = {}) {
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    char entry[24];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  return pdf + "trailer\n<</Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R" + trailerExtra +
         ">>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
}

// Three pages in a nested page tree: "Alpha" inherits its resources (whose font
// dictionary is an object of its own) and its 300 x 400 sheet and moves the
// origin without saving the state; "Bravo" has its own 400 x 300 sheet and its
// contents as an array; "Charlie" has resources of its own.
std::string ThreePages() {
  return BuildPdf({
      "<</Type/Catalog/Pages 2 0 R>>",
      "<</Type/Pages/Kids [3 0 R 4 0 R]/Count 3/Resources 9 0 R/MediaBox [0 0 300 400]>>",
      "<</Type/Page/Parent 2 0 R/Contents 6 0 R>>",
      "<</Type/Pages/Parent 2 0 R/Kids [5 0 R 10 0 R]/Count 2>>",
      "<</Type/Page/Parent 4 0 R/Contents [7 0 R]/MediaBox [0 0 400 300]>>",
      Stream("1 0 0 1 60 60 cm BT /F1 20 Tf 20 250 Td (Alpha) Tj ET"),
      Stream("BT /F1 20 Tf 20 200 Td (Bravo) Tj ET"),
      "<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>",
      "<</Font 11 0 R>>",
      "<</Type/Page/Parent 4 0 R/Contents 12 0 R/Resources <</Font <</F1 8 0 R>>>>>>",
      "<</F1 8 0 R>>",
      Stream("BT /F1 20 Tf 20 100 Td (Charlie) Tj ET"),
  });
}

// The overlay drawing `text` with its baseline's left end at (x, y) in points.
std::string TextAt(const std::string& text, int x, int y) {
  return "BT /" + std::string(kOverlayFontResource) + " 10 Tf " + std::to_string(x) + " " +
         std::to_string(y) + " Td (" + text + ") Tj ET";
}

class ReadBack {
 public:
  explicit ReadBack(const std::string& pdf) : bytes_(QByteArray::fromStdString(pdf)) {
    buffer_.setData(bytes_);
    buffer_.open(QIODevice::ReadOnly);
    document_.load(&buffer_);
  }
  ~ReadBack() { document_.close(); }
  QPdfDocument& Document() { return document_; }
  QString Text(int page) { return document_.getAllText(page).text(); }
  // Where `text` stands on `page`, in points from the sheet's top left corner.
  QRectF Place(int page, const QString& text) {
    const int at = Text(page).indexOf(text);
    if (at < 0) return {};
    return document_.getSelectionAtIndex(page, at, int(text.size())).boundingRectangle();
  }

 private:
  QByteArray bytes_;
  QBuffer buffer_;
  QPdfDocument document_;
};

TEST(PdfPageOverlayTest, KeepsTheChosenPagesInOrderWithTheirOverlaysAndSheets) {
  const std::string source = ThreePages();
  EXPECT_EQ(PdfPageCount(source), 3);
  const std::optional<std::string> edited = KeepPagesWithOverlays(
      source, {{2, TextAt("17", 250, 20)}, {0, TextAt("18", 250, 20)}, {1, std::string()}});
  ASSERT_TRUE(edited);
  EXPECT_EQ(edited->substr(0, source.size()), source) << "the source bytes are kept, the change appended";
  ReadBack read(*edited);
  ASSERT_EQ(read.Document().status(), QPdfDocument::Status::Ready);
  ASSERT_EQ(read.Document().pageCount(), 3);
  EXPECT_TRUE(read.Text(0).contains("Charlie")) << read.Text(0).toStdString();
  EXPECT_TRUE(read.Text(0).contains("17"));
  EXPECT_FALSE(read.Text(0).contains("Alpha"));
  EXPECT_TRUE(read.Text(1).contains("Alpha")) << read.Text(1).toStdString();
  EXPECT_TRUE(read.Text(1).contains("18"));
  EXPECT_TRUE(read.Text(2).contains("Bravo")) << read.Text(2).toStdString();
  EXPECT_EQ(read.Document().pagePointSize(0), QSizeF(300, 400));
  EXPECT_EQ(read.Document().pagePointSize(1), QSizeF(300, 400));
  EXPECT_EQ(read.Document().pagePointSize(2), QSizeF(400, 300));
  // The page's content moved the origin without saving the state: the overlay
  // still stands where it was put (baseline 20 points above the bottom).
  const QRectF number = read.Place(1, "18");
  EXPECT_NEAR(number.left(), 250, 2);
  EXPECT_NEAR(number.bottom(), 400 - 20, 4);
  EXPECT_NEAR(read.Place(1, "Alpha").left(), 80, 2);

  // An edited file is edited again (the update chain is followed).
  EXPECT_EQ(PdfPageCount(*edited), 3);
  const std::optional<std::string> again = KeepPagesWithOverlays(*edited, {{1, TextAt("5", 10, 10)}});
  ASSERT_TRUE(again);
  ReadBack second(*again);
  ASSERT_EQ(second.Document().pageCount(), 1);
  EXPECT_TRUE(second.Text(0).contains("Alpha"));
  EXPECT_TRUE(second.Text(0).contains("18"));
  EXPECT_TRUE(second.Text(0).contains("5"));
}

// What cannot be edited gives nothing (the caller then prints pictures).
TEST(PdfPageOverlayTest, RefusesWhatItCannotEdit) {
  const std::string good = ThreePages();
  const std::string catalogPages = "<</Type/Catalog/Pages 2 0 R>>";
  const struct {
    const char* what;
    std::string pdf;
    std::vector<PdfPageOverlay> pages;
    bool countable;
  } cases[] = {
      {"empty", "", {{0, ""}}, false},
      {"not a PDF", "hello world startxref 3", {{0, ""}}, false},
      {"cut off before its table", good.substr(0, good.size() / 2), {{0, ""}}, false},
      {"cross-reference stream",
       "%PDF-1.5\n1 0 obj\n<</Type/XRef/Size 2/W [1 2 "
       "1]>>\nstream\nxx\nendstream\nendobj\nstartxref\n9\n%%EOF",
       {{0, ""}},
       false},
      {"encrypted",
       BuildPdf({catalogPages, "<</Type/Pages/Kids []/Count 0>>"}, " /Encrypt 5 0 R"),
       {{0, ""}},
       false},
      {"a page tree that holds itself",
       BuildPdf(
           {catalogPages, "<</Type/Pages/Kids [3 0 R]/Count 1>>", "<</Type/Pages/Kids [2 0 R]/Count 1>>"}),
       {{0, ""}},
       false},
      {"a kid that is missing",
       BuildPdf({catalogPages, "<</Type/Pages/Kids [7 0 R]/Count 1>>"}),
       {{0, ""}},
       false},
      {"an unclosed dictionary",
       BuildPdf({catalogPages, "<</Type/Pages/Kids [3 0 R]/Count 1"}),
       {{0, ""}},
       false},
      {"a page that is not there", good, {{0, ""}, {3, ""}}, true},
      {"a negative page", good, {{-1, ""}}, true},
      {"no page chosen", good, {}, true},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(KeepPagesWithOverlays(c.pdf, c.pages)) << c.what;
    EXPECT_EQ(PdfPageCount(c.pdf).has_value(), c.countable) << c.what;
  }
}

}  // namespace
}  // namespace folio::test
