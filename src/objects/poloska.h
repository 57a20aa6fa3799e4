#pragma once
// TPoloska: one bar of a diagram. It fills itself with its own colour, draws the
// bar from the left margin to its value on the shared scale, a separator strip
// along its bottom edge, its caption at the left and the value at the right
// (core/diagram_data.h has the geometry). A bar made by a diagram uses the
// diagram's two fonts, so font changes reach every bar.

#include <QColor>
#include <QFont>
#include <QWidget>
#include <string>

#include "core/kinds/diagram_data.h"

namespace folio {

// The caption and number fonts with their colours (Verdana, white at creation).
struct BarFonts {
  QFont caption = QFont(QStringLiteral("Verdana"));
  QFont number = QFont(QStringLiteral("Verdana"));
  QColor captionColour = Qt::white;
  QColor numberColour = Qt::white;
};

class TPoloska : public QWidget {
  Q_OBJECT
 public:
  explicit TPoloska(QWidget* parent);

  void SetBarValue(double value) { value_ = value; }
  double Value() const { return value_; }
  // Computes the scale and the rectangles for a bar w x h.
  void LayoutBar(int width, int height);
  void RelayoutBar();
  const BarLayout& Layout() const { return layout_; }
  // The value as written at the right, with the manual's decimal separator.
  QString ValueText() const;

  std::string caption = "TPoloska";
  const BarFonts* fonts = nullptr;  // the diagram's fonts; the bar's own when not set
  QColor barColour = Qt::red;
  QColor separatorColour = QColor(0xC0, 0xC0, 0xC0);
  QColor background = QColor(0x80, 0x80, 0x80);
  int separatorHeight = 2;
  int margin = 2;
  double maximum = 100;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  double value_ = 0;
  BarLayout layout_;
  BarFonts ownFonts_;
};

}  // namespace folio
