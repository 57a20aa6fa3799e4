/*
 * A table whose column 0 and first row count as fixed cells, painted by GridCellDelegate from the
 * grid's fonts, text colours and optional cell colours. Any colour key turns on custom painting
 * for good. LoadTable fills the cells from a parsed table file through the archive lookup and
 * reapplies the column widths. PrintDocument turns the cells and colours into HTML lines.
 * PrintGrid shows those lines in a hidden page view and hands that view to the given preview
 * function while it still exists. The engine pointer taken from the keys is used only to show load
 * errors.
 */
#include "objects/sk_grid.h"

#include <QHeaderView>
#include <QJsonArray>
#include <QPainter>
#include <QStyledItemDelegate>
#include <cstdio>
#include <memory>

#include "core/base/strings.h"
#include "core/files/archive.h"
#include "core/kinds/grid_html.h"
#include "core/print/grid_print.h"
#include "engine/key_values.h"
#include "engine/sk_form.h"
#include "engine/sk_stract.h"
#include "objects/control_setup.h"
#include "objects/page_view.h"
#include "platform/platform.h"
#include "platform/qt_text.h"

namespace folio {
namespace {

// "RRGGBB", upper-case, of a colour value (low byte red); "" for none.
std::string HexColour(const std::optional<std::uint32_t>& colour) {
  if (!colour) return {};
  char text[8];
  // The low byte is red: 0x0000FF gives "FF0000".
  std::snprintf(text, sizeof text, "%02X%02X%02X", *colour & 0xFFu, (*colour >> 8) & 0xFFu,
                (*colour >> 16) & 0xFFu);
  return text;
}

// Paints the cells of a grid: custom painting as the grid's keys ask, or plain
// fixed and ordinary cells.
class GridCellDelegate : public QStyledItemDelegate {
 public:
  explicit GridCellDelegate(TSkGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int row = index.row();
    const int column = index.column();
    // One pixel is left at the right and bottom of each cell, since the built-in grid lines are
    // turned off.
    const QRect cell = option.rect.adjusted(0, 0, -1, -1);  // the grid line of width 1 stays free
    painter->save();
    // With custom painting, a cell whose kind has no colour is not filled at all.
    if (grid_.CustomPaint()) {
      if (const std::optional<QColor> colour = grid_.CellColour(row, column))
        painter->fillRect(cell, *colour);
    } else {
      const QPalette& palette = grid_.palette();
      painter->fillRect(cell, grid_.IsFixedCell(row, column) ? palette.button() : palette.base());
    }
    // The selection is laid over the background at alpha 90 of 255, so the cell colour still
    // shows; fixed cells never show it.
    if (option.state.testFlag(QStyle::State_Selected) && !grid_.IsFixedCell(row, column)) {
      QColor highlight = grid_.palette().color(QPalette::Highlight);
      highlight.setAlpha(90);
      painter->fillRect(cell, highlight);
    }
    painter->setFont(grid_.CellFont(row, column));
    painter->setPen(grid_.TextColour(row, column));
    // The text starts 3 pixels in from the left and 1 down, wrapping inside the cell.
    painter->drawText(cell.adjusted(3, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
  }

 private:
  TSkGrid& grid_;
};

}  // namespace

// The grid starts with 5 rows and 5 columns of 64 by 24 pixels until a table is loaded.
TSkGrid::TSkGrid(QWidget* parent) : QTableWidget(5, 5, parent), TSkObject(this, ObjectKind::Grid) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setDefaultSectionSize(64);
  verticalHeader()->setDefaultSectionSize(24);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  setShowGrid(false);
  // Cells can be selected one at a time but never edited.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setWordWrap(true);
  // Both fonts and both text colours start from the widget's own until the font keys change them.
  fixedFont_ = font();
  cellFont_ = font();
  fixedText_ = palette().color(QPalette::Text);
  cellText_ = fixedText_;
  setItemDelegate(new GridCellDelegate(*this));
  TakeInitialBounds(*this);
}

bool TSkGrid::ApplyKey(KeyContext& context, std::string_view key, const std::string& value) {
  if (ApplySharedKey(*this, kAnchorKey | kActionKey, key, value)) return true;
  // Shared keys return before this line, which is why AfterKeys records the engine as well.
  engine_ = &context.engine;
  if (key == "font_fix") {
    ApplyFontKeyTo(fixedFont_, &fixedText_, value);
  } else if (key == "font_cell") {
    ApplyFontKeyTo(cellFont_, &cellText_, value);
  } else if (key == "color_noteven") {
    SetColour(oddColour_, value);
  } else if (key == "color_even") {
    SetColour(evenColour_, value);
  } else if (key == "color_fix") {
    SetColour(fixedColour_, value);
  } else if (key == "draw_line") {
    alternateByRows_ = BoolFromText(value, false);
  } else if (key == "width_fix") {
    SetFixedWidth(IntFromText(value));
  } else if (key == "print_column") {
    printColumns_ = IntFromText(value);
  } else if (key == "width_cell") {
    SetCellWidth(IntFromText(value));
  } else if (key == "load") {
    LoadTable(value);
  } else if (key == "skin") {
    ApplySkinKey(context.engine, *this, value, false);
  } else {
    return TSkObject::ApplyKey(context, key, value);
  }
  // Every key handled here repaints the cells.
  viewport()->update();
  return true;
}

void TSkGrid::AfterKeys(KeyContext& context) { engine_ = &context.engine; }

void TSkGrid::SetColour(std::optional<std::uint32_t>& colour, const std::string& value) {
  colour = ColorFromText(value);
  // From now on, cells without a colour of their kind stay unfilled; no key turns this off.
  SetCustomPaint(true);
}

void TSkGrid::SetFixedWidth(int width) {
  fixedWidth_ = width;
  // Remembered so that LoadTable and "width_cell" put the fixed width back on column 0.
  setColumnWidth(0, width);
}

void TSkGrid::SetCellWidth(int width) {
  // The default section size is the width LoadTable later gives every column.
  horizontalHeader()->setDefaultSectionSize(width);
  for (int column = 0; column < columnCount(); ++column) setColumnWidth(column, width);
  if (fixedWidth_ != 0) setColumnWidth(0, fixedWidth_);
}

void TSkGrid::SetCustomPaint(bool on) {
  customPaint_ = on;
  viewport()->update();
}

void TSkGrid::LoadTable(std::string_view name) {
  const TPack pack(name);
  // A missing file leaves the grid as it was.
  if (!pack.Found()) return;  // the lookup has said so
  TGridHtml table;
  // A table that fails to parse is reported with its problem and also leaves the grid unchanged.
  if (const std::optional<DataFileProblem> problem = table.LoadTableBytes(pack.Bytes())) {
    if (engine_ != nullptr) {
      engine_->Host().Environment().platform.Messages().ShowMessage(MessageKind::Error,
                                                                    DataFileMessage(name, *problem));
    }
    return;
  }
  // The width is read before the counts change, so columns added by the load get the "width_cell"
  // width.
  const int width = horizontalHeader()->defaultSectionSize();
  clearContents();
  setRowCount(table.Rows());
  setColumnCount(table.Columns());
  for (int row = 0; row < table.Rows(); ++row) {
    const std::vector<std::string>& cells = table.RowList()[static_cast<std::size_t>(row)];
    for (int column = 0; column < table.Columns(); ++column) {
      setItem(row, column, new QTableWidgetItem(ToQString(cells[static_cast<std::size_t>(column)])));
    }
  }
  for (int column = 0; column < columnCount(); ++column) setColumnWidth(column, width);
  // Without a "width_fix" (0), column 0 keeps the cell width like the others.
  if (fixedWidth_ != 0 && columnCount() > 0) setColumnWidth(0, fixedWidth_);
}

std::optional<QColor> TSkGrid::CellColour(int row, int column) const {
  // With "draw_line", rows alternate colours; otherwise columns do. A fixed cell always takes the
  // fixed colour first.
  const bool even = alternateByRows_ ? IsEven(row) : IsEven(column);
  const std::optional<std::uint32_t>& colour = IsFixedCell(row, column) ? fixedColour_
                                               : even                   ? evenColour_
                                                                        : oddColour_;
  if (!colour) return std::nullopt;
  return ToQColor(*colour);
}

std::string TSkGrid::CellText(int row, int column) const {
  const QTableWidgetItem* cell = item(row, column);
  // A position without an item reads as "".
  return cell != nullptr ? FromQString(cell->text()) : std::string();
}

std::vector<std::vector<std::string>> TSkGrid::Cells() const {
  std::vector<std::vector<std::string>> cells(static_cast<std::size_t>(rowCount()));
  for (int row = 0; row < rowCount(); ++row) {
    for (int column = 0; column < columnCount(); ++column) {
      cells[static_cast<std::size_t>(row)].push_back(CellText(row, column));
    }
  }
  return cells;
}

std::vector<std::string> TSkGrid::PrintDocument() const {
  // The colours go in as hex text, "" where a kind has none.
  const GridPrintColours colours{HexColour(fixedColour_), HexColour(evenColour_), HexColour(oddColour_)};
  std::vector<std::string> lines =
      BuildGridPrintLines(Cells(), columnCount(), colours, alternateByRows_, printColumns_);
  AddHtmlFooter(lines);
  AddHtmlHeader(lines, "");
  return lines;
}

void TSkGrid::PrintGrid(const Preview& preview) {
  QWidget* owner = parentWidget() != nullptr ? parentWidget() : this;
  // A hidden display holds the document while the preview formats and prints it.
  const std::unique_ptr<PageView> display = MakeLightPageView(owner);
  display->Widget().hide();
  display->SetDefaultFontFace(cellFont_.family());
  display->SetDefaultFontSize(cellFont_.pointSize());
  display->ShowLines(PrintDocument(), "");
  preview(*owner, *display);
}

void TSkGrid::Describe(QJsonObject& out) const {
  QJsonArray rows;
  QJsonArray colours;
  for (int row = 0; row < rowCount(); ++row) {
    QJsonArray texts;
    QJsonArray rowColours;
    for (int column = 0; column < columnCount(); ++column) {
      texts.append(ToQString(CellText(row, column)));
      // Without custom painting, every cell reports a null colour.
      const std::optional<QColor> colour = customPaint_ ? CellColour(row, column) : std::nullopt;
      rowColours.append(colour ? QJsonValue(QString::fromStdString(ColorToHtml(*colour))) : QJsonValue());
    }
    rows.append(texts);
    colours.append(rowColours);
  }
  out["cells"] = rows;
  out["cellColors"] = colours;
  out["customPaint"] = customPaint_;
  out["alternateByRows"] = alternateByRows_;
  out["printColumns"] = printColumns_;
  QJsonArray widths;
  for (int column = 0; column < columnCount(); ++column) widths.append(columnWidth(column));
  out["columnWidths"] = widths;
}

}  // namespace folio
