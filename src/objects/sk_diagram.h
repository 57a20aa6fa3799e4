#pragma once
// TskDiagram: the "diagram" kind, named values from a data file drawn as
// horizontal bars stacked from the top on one shared scale (core/diagram_data.h).
//
// Keys, in section order: "anchor", "hint", "max" (raises the maximum), "height_line"
// (bar height), "color_separat", "color_polosa", "font_caption", "font_number",
// "margin", "separate" (separator height), "load". Colours, margin, separator and
// bar height are copied into each bar when it is made, so they must stand before
// "load"; the fonts are shared and reach bars made earlier. A load starts the
// maximum again from 0, so "max" before "load" is undone by it.
//
// "load" reads the file from the disk (relative names against the current folder,
// the manual's folder in the viewer), not through the archive. A file that cannot
// be opened is reported and leaves the diagram as it was; lines without "=" and
// values that are not numbers are reported with their line and drawn as 0.

#include <QWidget>
#include <string>
#include <vector>

#include "engine/sk_object.h"
#include "objects/poloska.h"

namespace folio {

class TskDiagram : public QWidget, public TSkObject {
  Q_OBJECT
 public:
  explicit TskDiagram(QWidget* parent);

  bool ApplyKey(KeyContext& context, std::string_view key, const std::string& value) override;
  void Describe(QJsonObject& out) const override;

  // Reads the data file from the disk and builds its bars; false when it cannot be read.
  bool LoadDiagram(std::string_view name);
  void BuildBars(const std::vector<DiagramLine>& lines);
  void AddBar(const std::string& caption, double value);
  void SetMaximum(double maximum);
  void SetBarHeight(int height);
  void ClearBars();
  void FitHeight();

  double Maximum() const { return maximum_; }
  int BarHeight() const { return barHeight_; }
  const std::vector<TPoloska*>& Bars() const { return bars_; }
  const BarFonts& Fonts() const { return fonts_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceBars();
  void Report(const std::string& message);

  TSkStract* engine_ = nullptr;
  int barHeight_ = 20;
  double maximum_ = 0;
  std::vector<TPoloska*> bars_;
  BarFonts fonts_;
  QColor background_ = QColor(0x80, 0x80, 0x80);
  QColor barColour_ = Qt::red;
  QColor separatorColour_ = QColor(0xC0, 0xC0, 0xC0);
  int separatorHeight_ = 2;
  int margin_ = 2;
};

}  // namespace folio
