// Printed pages break between table rows: a row that fits on a page is never
// split across two.

#include "print/page_renderer.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QTextTable>
#include <gtest/gtest.h>

namespace folio::test {
namespace {

// A small page, 96 dots per inch: 600 x 500 dots printable.
PrinterPage SmallPage() {
  PrinterPage page;
  page.dpiX = page.dpiY = 96;
  page.paperWidth = 620;
  page.paperHeight = 520;
  page.offsetX = page.offsetY = 10;
  page.printableWidth = 600;
  page.printableHeight = 500;
  return page;
}

// Rows of one to seven lines each, so that many rows fall across where a page
// of the page's height would end, and one row far taller than a page.
QString TableOfRows(int rows, int tallRow) {
  QString html = "<table border=1 cellpadding=3 cellspacing=0>";
  for (int row = 0; row < rows; ++row) {
    const int lines = row == tallRow ? 60 : 1 + (row * 5) % 7;
    html += QString("<tr><td>row %1</td><td>").arg(row);
    for (int line = 0; line < lines; ++line) html += QString("line %1<br>").arg(line);
    html += "</td></tr>";
  }
  return html + "</table>";
}

struct RowExtent {
  double top = 0, bottom = 0;
};

std::vector<RowExtent> RowsOf(const QTextDocument& document) {
  std::vector<RowExtent> rows;
  for (QTextFrame* frame : document.rootFrame()->childFrames()) {
    const auto* table = qobject_cast<QTextTable*>(frame);
    if (!table) continue;
    for (int row = 0; row < table->rows(); ++row) {
      RowExtent extent{1e9, -1e9};
      for (int column = 0; column < table->columns(); ++column) {
        const QTextTableCell cell = table->cellAt(row, column);
        const auto* layout = document.documentLayout();
        extent.top =
            std::min(extent.top, layout->blockBoundingRect(cell.firstCursorPosition().block()).top());
        extent.bottom =
            std::max(extent.bottom, layout->blockBoundingRect(cell.lastCursorPosition().block()).bottom());
      }
      rows.push_back(extent);
    }
  }
  return rows;
}

TEST(PagedDocumentTest, RowsThatFitOnAPageAreNeverSplitATallerRowIs) {
  QTextDocument source;
  source.setHtml("<p>Before the table.</p>" + TableOfRows(40, 25) + "<p>After the table.</p>");
  const PagedDocument paged(source, nullptr, SmallPage(), 1.0);
  const double margin = kContentMarginMm / 25.4 * paged.UnitsPerInch();
  const double content = paged.PageSize().height() - 2 * margin;
  ASSERT_GT(paged.PageCount(), 5);

  // The slices follow one another, cover the whole strip and each fits a page.
  EXPECT_DOUBLE_EQ(paged.SliceTop(0), 0);
  for (int page = 0; page < paged.PageCount(); ++page) {
    EXPECT_GT(paged.SliceBottom(page), paged.SliceTop(page)) << page;
    EXPECT_LE(paged.SliceBottom(page) - paged.SliceTop(page), content + 0.01) << page;
    if (page > 0) {
      EXPECT_DOUBLE_EQ(paged.SliceTop(page), paged.SliceBottom(page - 1));
    }
  }
  EXPECT_DOUBLE_EQ(paged.SliceBottom(paged.PageCount() - 1),
                   paged.Document().documentLayout()->documentSize().height());

  const std::vector<RowExtent> rows = RowsOf(paged.Document());
  ASSERT_EQ(rows.size(), 40u);
  int movedDown = 0;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    int pagesCrossed = 0;
    for (int page = 1; page < paged.PageCount(); ++page) {
      const double cut = paged.SliceTop(page);
      if (rows[row].top < cut - 0.5 && cut + 0.5 < rows[row].bottom) ++pagesCrossed;
      if (std::abs(rows[row].top - cut) < 8) ++movedDown;  // a page starts at this row
    }
    if (row == 25) {
      EXPECT_GT(rows[row].bottom - rows[row].top, content);
      EXPECT_GE(pagesCrossed, 1) << "the row taller than a page is printed over several";
    } else {
      EXPECT_EQ(pagesCrossed, 0) << "row " << row << " from " << rows[row].top << " to " << rows[row].bottom;
    }
  }
  EXPECT_GE(movedDown, 3);
}

TEST(PagedDocumentTest, EachPageDrawsItsSliceBelowTheTopMargin) {
  // Two rows, the second pushed to page 2 whole: page 2 shows its text at the top.
  QTextDocument source;
  QString html = "<table border=0 cellspacing=0 cellpadding=0><tr><td style='background:#000000'>";
  for (int line = 0; line < 20; ++line) html += "first<br>";
  html += "</td></tr><tr><td style='background:#000000'>";
  for (int line = 0; line < 20; ++line) html += "second<br>";
  html += "</td></tr></table>";
  source.setHtml(html);
  const PagedDocument paged(source, nullptr, SmallPage(), 1.0);
  ASSERT_EQ(paged.PageCount(), 2);
  const double margin = kContentMarginMm / 25.4 * paged.UnitsPerInch();

  for (int page = 0; page < 2; ++page) {
    QImage image(600, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      bool stop = false;
      paged.DrawPage(painter, page, {}, stop);
    }
    // The row's dark background starts just below the top margin and nothing is
    // drawn in the margin itself.
    const int x = static_cast<int>(margin) + 5;
    EXPECT_EQ(image.pixel(x, static_cast<int>(margin) - 3), qRgb(255, 255, 255)) << page;
    EXPECT_EQ(image.pixel(x, static_cast<int>(margin) + 3), qRgb(0, 0, 0)) << page;
    // Below the row's end the page is blank: the second row is not begun on page 1.
    const int rowHeight = static_cast<int>(paged.SliceBottom(page) - paged.SliceTop(page));
    EXPECT_EQ(image.pixel(x, static_cast<int>(margin) + rowHeight + 3), qRgb(255, 255, 255)) << page;
  }
}

}  // namespace
}  // namespace folio::test
