/*
 * TGridHtml keeps a table of cell texts in rowList_ with its counts in rows_ and columns_, and
 * enforces the count and cell limits. LoadTableLines checks a whole table data file before
 * changing anything, then resizes the table and fills it cell by cell. BuildHtml writes output_
 * from the public style fields and the cells, and TableTag gives its opening tag. Row reads one
 * row and can report an index out of range through a MessageSink.
 */
#include "core/kinds/grid_html.h"

#include <cstddef>

#include "core/base/message_sink.h"
#include "core/base/strings.h"
#include "core/base/values.h"
#include "core/kinds/contents_file.h"

namespace folio {
namespace {

const std::string kNegativeCount =
    "\xF7\xE8\xF1\xEB\xEE \xF1\xF2\xF0\xEE\xEA \xE8 \xF1\xF2\xEE\xEB\xE1\xF6\xEE\xE2 \xED\xE5 "
    "\xEC\xEE\xE6\xE5\xF2 \xE1\xFB\xF2\xFC \xEE\xF2\xF0\xE8\xF6\xE0\xF2\xE5\xEB\xFC\xED\xFB\xEC";
// "число строк и столбцов не может быть отрицательным"
const std::string kTooLarge =
    "\xF2\xE0\xE1\xEB\xE8\xF6\xE0 \xE1\xEE\xEB\xFC\xF8\xE5 \xEC\xE8\xEB\xEB\xE8\xEE\xED\xE0 "
    "\xFF\xF7\xE5\xE5\xEA";  // "таблица больше миллиона ячеек"
const std::string kCellsInFile = "\xFF\xF7\xE5\xE5\xEA \xE2 \xF4\xE0\xE9\xEB\xE5 ";  // "ячеек в файле "
const std::string kNeeded = ", \xED\xF3\xE6\xED\xEE ";                               // ", нужно "
const std::string kRowError =
    "\xCE\xF8\xE8\xE1\xEA\xE0 \xEF\xF0\xE8 \xEE\xE1\xF0\xE0\xF9\xE5\xED\xE8\xE5 \xEA "
    "\xF2\xE0\xE1\xEB\xE8\xF6\xE5.\r\n\xD1\xF2\xF0\xEE\xEA\xE0: ";  // "Ошибка при обращение к
                                                                    // таблице.\r\nСтрока: "
const std::string kTableSize =
    ". \xD0\xE0\xE7\xEC\xE5\xF0 \xF2\xE0\xE1\xEB\xE8\xF6\xFB: ";  // ". Размер таблицы: "

// The width or height text of a table size: 0 fills the view, a negative size has
// no attribute.
std::string SizeText(int size) {
  // A width or height of 0 yields "100%" and a negative one yields an empty text, which makes
  // TableTag leave that attribute out.
  if (size == 0) return "100%";
  if (size < 0) return {};
  return std::to_string(size);
}

}  // namespace

std::string TableTooLargeDetail() { return kTooLarge; }

// The counts are taken as long long, so rows * columns cannot overflow. Even the largest counts,
// 100000 × 100000 = 10^10, fit.
bool TGridHtml::WithinLimits(long long rows, long long columns) const {
  return rows <= kMaxTableCount && columns <= kMaxTableCount && rows * columns <= kMaxTableCells;
}

bool TGridHtml::SetRowCount(int n) {
  if (n < 0) n = 0;
  if (!WithinLimits(n, columns_)) return false;
  rows_ = n;
  // New rows are added as empty vectors, without columns_ cells. BuildHtml treats the missing
  // cells as empty.
  rowList_.resize(static_cast<std::size_t>(n));
  return true;
}

bool TGridHtml::SetColumnCount(int n) {
  if (n < 0) n = 0;
  if (!WithinLimits(rows_, n)) return false;
  columns_ = n;
  // Cells added by growing the column count hold one blank, not an empty text.
  for (std::vector<std::string>& row : rowList_) row.resize(static_cast<std::size_t>(n), " ");
  return true;
}

void TGridHtml::ClearCells() {
  for (std::vector<std::string>& row : rowList_) {
    for (std::string& cell : row) cell.clear();
  }
}

// Every check comes before the first change to the table. That is how a file that fails leaves
// rows, columns and cells exactly as they were.
std::optional<DataFileProblem> TGridHtml::LoadTableLines(const std::vector<std::string_view>& lines) {
  if (lines.empty()) return DataFileProblem{0, EmptyFileDetail()};
  std::string counts(lines.front());
  const std::string rowText = SplitFirst(counts, "#");
  const std::string columnText = SplitFirst(counts, "#");
  const std::optional<int> rows = TryIntFromText(rowText);
  if (!rows) return DataFileProblem{1, ConversionError::BadInteger(rowText).what()};
  const std::optional<int> columns = TryIntFromText(columnText);
  if (!columns) return DataFileProblem{1, ConversionError::BadInteger(columnText).what()};
  if (*rows < 0 || *columns < 0) return DataFileProblem{1, kNegativeCount};
  if (!WithinLimits(*rows, *columns)) return DataFileProblem{1, kTooLarge};

  // The limits were checked just before this, so the product is at most 10^6. Any extra lines
  // after the R × C cells are ignored.
  const long long cells = static_cast<long long>(*rows) * *columns;
  const long long cellLines = static_cast<long long>(lines.size()) - 1;
  if (cellLines < cells) {
    return DataFileProblem{0, kCellsInFile + std::to_string(cellLines) + kNeeded + std::to_string(cells)};
  }
  // Shrinking the columns first keeps the cell count within the limits throughout.
  SetColumnCount(0);
  // The counts already passed WithinLimits, so these calls cannot fail and their results are
  // ignored. Example: going from 10 × 100000 to 100000 × 10 would fail if the rows were raised
  // first, because that step checks 100000 × 100000.
  SetRowCount(*rows);
  SetColumnCount(*columns);
  ClearCells();
  std::size_t line = 1;
  for (std::vector<std::string>& row : rowList_) {
    for (std::string& cell : row) cell = std::string(lines[line++]);
  }
  return std::nullopt;
}

std::optional<DataFileProblem> TGridHtml::LoadTableBytes(std::string_view bytes) {
  return LoadTableLines(SplitContentsLines(bytes));
}

std::string TGridHtml::TableTag() const {
  // With a first-column width, the table width is that width plus the other columns at
  // columnWidth. Example: 100 + 2 × 50 = 200 for 3 columns. Otherwise it is columns × columnWidth.
  const long long width = firstColumnWidth != 0
                              ? firstColumnWidth + static_cast<long long>(columns_ - 1) * columnWidth
                              : static_cast<long long>(columns_) * columnWidth;
  // A computed width of 0, for example when columnWidth and firstColumnWidth are both 0, falls
  // back to tableWidth.
  const std::string widthText = width != 0 ? std::to_string(width) : SizeText(tableWidth);
  const std::string heightText = SizeText(tableHeight);
  std::string tag = "<table";
  if (!widthText.empty()) tag += " width=\"" + widthText + "\"";
  if (!heightText.empty()) tag += " height=\"" + heightText + "\"";
  // borderColour is not used here, so the border stays "0" and only the cell spacing varies.
  tag += " border=\"0\" cellpadding=\"5\" cellspacing=\"" + std::to_string(cellSpacing) + "\">";
  return tag;
}

const std::vector<std::string>& TGridHtml::BuildHtml() {
  output_.clear();
  // An empty table writes no lines at all, not even the table tag.
  if (rows_ == 0 || columns_ == 0) return output_;
  output_.push_back(TableTag());
  for (int r = 0; r < rows_; ++r) {
    output_.emplace_back("<tr>");
    const std::vector<std::string>& cells = rowList_[static_cast<std::size_t>(r)];
    for (int c = 0; c < columns_; ++c) {
      // The parity is tested on the position counted from 1, by row when alternateByRows is set
      // and by column otherwise.
      const bool even = alternateByRows ? IsEven(r + 1) : IsEven(c + 1);
      const std::string& colour = even ? evenColour : oddColour;
      std::string width;
      // Column widths are written only on the cells of the first row. The first cell takes
      // firstColumnWidth when it is set, and every other cell takes columnWidth.
      if (r == 0) {
        if (c == 0 && firstColumnWidth != 0) width = "Width=\"" + std::to_string(firstColumnWidth) + "\" ";
        if (width.empty() && columnWidth != 0) width = "Width=\"" + std::to_string(columnWidth) + "\" ";
      }
      // A missing cell (in a row that is short after SetRowCount) and an empty cell (after
      // ClearCells) are both written as "&nbsp;", so the cell still shows in the table.
      const bool hasCell =
          static_cast<std::size_t>(c) < cells.size() && !cells[static_cast<std::size_t>(c)].empty();
      const std::string text = hasCell ? cells[static_cast<std::size_t>(c)] : std::string("&nbsp;");
      output_.push_back("<td " + width + "bgcolor=\"" + colour + "\">" + text + "</td>");
    }
    output_.emplace_back("</tr>");
  }
  output_.emplace_back("</table>");
  return output_;
}

// The pointer points into rowList_ and may be left dangling when a later SetRowCount makes the
// vector reallocate. Out of range, the message shows the index asked for and the table's current
// rows and columns.
const std::vector<std::string>* TGridHtml::Row(int index, MessageSink* sink) const {
  if (index >= 0 && index < rows_) return &rowList_[static_cast<std::size_t>(index)];
  if (sink != nullptr) {
    sink->ShowMessage(MessageKind::Error, kRowError + std::to_string(index) + kTableSize +
                                              std::to_string(rows_) + "," + std::to_string(columns_));
  }
  return nullptr;
}

}  // namespace folio
