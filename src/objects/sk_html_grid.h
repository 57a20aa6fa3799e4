#pragma once
// TskHtmlGrid: the "html_grid" kind, a table read from a data file and shown as
// generated HTML (the builder TGridHtml, core/grid_html.h) in a page view.
//
// Keys, applied in section order with rendering off, so the table is rendered once
// when the last key has been applied: "anchor", "width_table", "height_table",
// "center" (default false), "load" (a table data file through the lookup),
// "line" (the number of rows), "row" (the number of columns), "color_bordur"
// (stored), "color_even", "color_noteven" (written as they stand), "color_line"
// (alternate by rows, default true), "size_bordur" (cell spacing), "font_name",
// "font_size", "width_one_row" (first column width), "width_row" (column width).
// The keys of the page view do not apply.
//
// Links in the cells are followed like those of a page view, but the commands that
// links make are dropped: the table runs no actions. A bad data file is reported
// with its name and line and leaves the table as it was.

#include "core/kinds/grid_html.h"
#include "objects/sk_html.h"

namespace folio {

class TskHtmlGrid : public TSkHtml {
  Q_OBJECT
 public:
  explicit TskHtmlGrid(QWidget* parent);

  bool ApplyKey(KeyContext& context, std::string_view key, const std::string& value) override;
  void AfterKeys(KeyContext& context) override;
  void Describe(QJsonObject& out) const override;

  void SetRenderEnabled(bool enabled);
  bool RenderEnabled() const { return renderEnabled_; }
  // The lines of a table data file go to the builder (reported when bad), then RenderTable.
  void LoadTable(std::string_view name, std::string_view bytes);
  void RenderTable();
  int RenderCount() const { return renders_; }

  bool Centre() const { return centre_; }
  TGridHtml& Builder() { return builder_; }
  const TGridHtml& Builder() const { return builder_; }

 private:
  void Report(const std::string& message);

  bool renderEnabled_ = true;
  bool centre_ = false;
  TGridHtml builder_;
  bool applyingKeys_ = false;
  int renders_ = 0;
  Platform* platform_ = nullptr;
};

}  // namespace folio
