#pragma once
// TSkSpinEdit: the "spin_edit" kind, a whole-number box with up and down arrows.
// It holds values from -1 to 1,000,000 until "min" and "max" say otherwise; every
// change of its value is brought into that range (ClampToRange), so a minimum
// above the maximum leaves the maximum.
//
// Keys: "anchor", "hint", "max" (a value above it drops to it) and "min" (a value
// below it rises to it). No event runs an action.

#include <QSpinBox>

#include "engine/sk_object.h"

namespace folio {

class TSkSpinEdit : public QSpinBox, public TSkObject {
  Q_OBJECT
 public:
  explicit TSkSpinEdit(QWidget* parent);

  bool ApplyKey(KeyContext& context, std::string_view key, const std::string& value) override;
  void Describe(QJsonObject& out) const override;

  int Minimum() const { return minimum_; }
  int Maximum() const { return maximum_; }
  void SetMinimum(int minimum);
  void SetMaximum(int maximum);
  // Sets the value, brought into the range.
  void SetValue(int value);

 private:
  void ApplyRange();

  int minimum_ = -1;
  int maximum_ = 1000000;
};

}  // namespace folio
