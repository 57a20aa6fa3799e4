#pragma once
// TGridHtml: the table builder of the HTML table ("html_grid"). It holds rows of
// cell texts, reads them from a table data file and writes them as an HTML table.
//
// Table data file: the first line holds the row count and the column count
// separated by "#" ("2#3"; anything after a second "#" is ignored), then one cell
// per line, row by row, left to right. Lines after the R x C cells are ignored.
//
// Reading a file changes the table only when the whole file is good. Otherwise the
// table stays as it was and the problem is returned (the caller shows it, naming
// the file): an empty file, a count that is not a whole number (or missing), a
// negative count, a table above kMaxTableCells cells or kMaxTableCount rows or
// columns, and fewer cell lines than R x C.
//
// Colours are written into the HTML as they stand ("#FFFFFF"); the border colour
// is kept and not written.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/kinds/data_file_problem.h"

namespace folio {

class MessageSink;

// "таблица больше миллиона ячеек" (Windows-1251): a size past the limits.
std::string TableTooLargeDetail();

inline constexpr int kMaxTableCount = 100000;  // rows or columns
inline constexpr long long kMaxTableCells = 1000000;

class TGridHtml {
 public:
  int tableWidth = 0;   // 0: the whole width ("100%"); negative: no width attribute
  int tableHeight = 0;  // likewise for the height
  std::string borderColour = "#FFFFFF";
  int cellSpacing = 1;
  std::string oddColour = "#CCCCCC";
  std::string evenColour = "#FFFFFF";
  bool alternateByRows = true;
  int firstColumnWidth = 0;
  int columnWidth = 0;

  // Rows are added without cells or removed from the end. A negative count counts
  // as 0; a count above the limits leaves the table as it is and returns false.
  bool SetRowCount(int n);
  // Every row is cut to n cells or filled up with cells holding one blank.
  bool SetColumnCount(int n);
  void ClearCells();

  // Reads the table data format from the file's lines; nothing changes when a
  // problem is returned.
  std::optional<DataFileProblem> LoadTableLines(const std::vector<std::string_view>& lines);
  std::optional<DataFileProblem> LoadTableBytes(std::string_view bytes);

  std::string TableTag() const;
  // Rebuilds the output lines: nothing when rows or columns is 0, else the table.
  const std::vector<std::string>& BuildHtml();
  const std::vector<std::string>& OutputLines() const { return output_; }

  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  const std::vector<std::vector<std::string>>& RowList() const { return rowList_; }
  // The cells of a row; a row that does not exist shows
  // "Ошибка при обращение к таблице.\r\nСтрока: I. Размер таблицы: R,C" to the sink
  // (when one is given) and yields nothing.
  const std::vector<std::string>* Row(int index, MessageSink* sink) const;

 private:
  bool WithinLimits(long long rows, long long columns) const;

  std::vector<std::string> output_;
  int rows_ = 0;
  int columns_ = 0;
  std::vector<std::vector<std::string>> rowList_;
};

}  // namespace folio
