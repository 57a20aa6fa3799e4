#pragma once
// TParentPanel: the "parent_panel" kind, a plain container (no skin) whose width
// and height may be a share of its parent's.
//
// Keys: the common "width" and "height" also take "N%", "anchor" (free directions
// centre the panel, as for panels, also whenever the parent changes size), "action" (kept only: no event runs
// it), "min_width", "min_height" and "color" (background).
//
// Percentages:
// - "N%" stores N (the text before the first "%") and applies it at once; a plain
//   number sets the size and ends percentage sizing in that direction.
// - ApplyPercentSize: size := (parent client size div 100) * percent, division
//   first, so a 750-pixel parent and 50% give 350 and a parent narrower than 100
//   pixels gives 0.
// - RecomputePercentSize: percent := own size div (parent outer size div 100), so
//   a size the user gave the panel with a splitter becomes its share. A parent
//   narrower (lower) than 100 pixels cannot express a share and leaves the percent
//   as it was; a share below 1% is kept as 1%, so the panel stays percentage-sized.

#include <QWidget>

#include "engine/sk_object.h"
#include "objects/placement.h"

namespace folio {

class TParentPanel : public QWidget, public TSkObject {
  Q_OBJECT
 public:
  explicit TParentPanel(QWidget* parent);

  bool ApplyKey(KeyContext& context, std::string_view key, const std::string& value) override;
  void SetWidthKey(const std::string& value) override;
  void SetHeightKey(const std::string& value) override;

  bool CentresOnFreeAnchor() const override { return true; }
  void SetCentring(bool horizontally, bool vertically) override;
  void CenterInParent() override;
  void ApplyPercentSize() override;
  void RecomputePercentSize() override;
  void Describe(QJsonObject& out) const override;

  int WidthPercent() const { return widthPercent_; }
  int HeightPercent() const { return heightPercent_; }
  void SetWidthPercent(int percent) { widthPercent_ = percent; }
  void SetHeightPercent(int percent) { heightPercent_ = percent; }
  bool CentresHorizontally() const { return centring_.Horizontally(); }
  bool CentresVertically() const { return centring_.Vertically(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  ParentCentring centring_{*this};
  int widthPercent_ = 0;
  int heightPercent_ = 0;
};

}  // namespace folio
