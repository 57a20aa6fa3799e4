#pragma once
// TSkGrid: the "grid" kind, an on-screen table with a fixed row and column, fonts
// of its own for fixed and other cells, alternating row or column colours, and
// printing through the print preview ("grid_print").
//
// Keys: "anchor", "action" (stored; nothing runs it), "font_fix", "font_cell",
// "color_noteven", "color_even", "color_fix" (each also turns custom cell painting
// on), "draw_line" (alternate by rows when true, by columns when false; default
// false), "width_fix", "print_column", "width_cell", "skin" (theme object only),
// and "load": a table data file (core/grid_html.h: "R#C", then one cell per line)
// read through the lookup, whose first row and column become the fixed cells.
// Without "load" the grid has the default five columns and rows, empty.
//
// Custom cell painting: a fixed cell is filled with the fixed colour and written
// in the fixed font; any other cell in the cell font on the even colour when its
// row (or column) is even, else on the odd colour. A colour never given paints
// nothing of its own: the grid's background shows. Text is drawn word-wrapped,
// 3 pixels in from the left and 1 from the top. Without custom painting fixed
// cells have the button colour and the others the base colour.
//
// PrintGrid renders the cells as HTML tables in groups of columns
// (core/grid_print.h) into a hidden display and hands it to the print preview.
// The preview lives in the print layer above the objects: its "grid_print"
// (print/print_entry.h) passes PreviewAndPrint in; the objects' own "grid_print",
// for programs without printing, says that printing is not available.

#include <QTableWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/sk_object.h"

namespace folio {

class PageView;

class TSkGrid : public QTableWidget, public TSkObject {
  Q_OBJECT
 public:
  explicit TSkGrid(QWidget* parent);

  bool ApplyKey(KeyContext& context, std::string_view key, const std::string& value) override;
  void AfterKeys(KeyContext& context) override;
  void Describe(QJsonObject& out) const override;

  void SetFixedWidth(int width);
  void SetCellWidth(int width);
  void SetCustomPaint(bool on);
  bool CustomPaint() const { return customPaint_; }
  // The table data file through the lookup; a bad file is reported and changes nothing.
  void LoadTable(std::string_view name);
  // The hidden display with PrintDocument() goes to `preview` with the grid's
  // parent as owner, and is freed afterwards.
  using Preview = std::function<void(QWidget& owner, PageView& display)>;
  void PrintGrid(const Preview& preview);

  int FixedRows() const { return 1; }
  int FixedColumns() const { return 1; }
  bool IsFixedCell(int row, int column) const { return row < FixedRows() || column < FixedColumns(); }
  // The colour a custom-painted cell is filled with; nothing for a colour never given.
  std::optional<QColor> CellColour(int row, int column) const;
  QFont CellFont(int row, int column) const { return IsFixedCell(row, column) ? fixedFont_ : cellFont_; }
  QColor TextColour(int row, int column) const { return IsFixedCell(row, column) ? fixedText_ : cellText_; }
  std::string CellText(int row, int column) const;
  std::vector<std::vector<std::string>> Cells() const;
  // The HTML document PrintGrid hands to the preview (Windows-1251 lines).
  std::vector<std::string> PrintDocument() const;

  int PrintColumns() const { return printColumns_; }
  bool AlternateByRows() const { return alternateByRows_; }

 private:
  void SetColour(std::optional<std::uint32_t>& colour, const std::string& value);

  TSkStract* engine_ = nullptr;
  int fixedWidth_ = 0;
  int printColumns_ = 0;
  QFont fixedFont_;
  QFont cellFont_;
  QColor fixedText_;
  QColor cellText_;
  std::optional<std::uint32_t> oddColour_;
  std::optional<std::uint32_t> evenColour_;
  std::optional<std::uint32_t> fixedColour_;
  bool alternateByRows_ = true;
  bool customPaint_ = false;
};

}  // namespace folio
