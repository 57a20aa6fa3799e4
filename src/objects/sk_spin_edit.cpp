#include "objects/sk_spin_edit.h"

#include <algorithm>

#include "core/base/values.h"
#include "core/kinds/input_values.h"
#include "engine/key_values.h"
#include "objects/control_setup.h"

namespace folio {

TSkSpinEdit::TSkSpinEdit(QWidget* parent) : QSpinBox(parent), TSkObject(this, ObjectKind::SpinEdit) {
  setFocusPolicy(Qt::StrongFocus);
  ApplyRange();
  setValue(0);
  TakeInitialBounds(*this);
  connect(this, &QSpinBox::valueChanged, this, [this](int value) {
    const int clamped = ClampToRange(value, minimum_, maximum_);
    if (clamped != value) setValue(clamped);
  });
}

bool TSkSpinEdit::ApplyKey(KeyContext& context, std::string_view key, const std::string& value) {
  if (ApplySharedKey(*this, kAnchorKey | kHintKey, key, value)) return true;
  if (key == "max") {
    SetMaximum(IntFromText(value));
  } else if (key == "min") {
    SetMinimum(IntFromText(value));
  } else {
    return TSkObject::ApplyKey(context, key, value);
  }
  return true;
}

void TSkSpinEdit::SetMinimum(int minimum) {
  minimum_ = minimum;
  ApplyRange();
}

void TSkSpinEdit::SetMaximum(int maximum) {
  maximum_ = maximum;
  ApplyRange();
}

void TSkSpinEdit::SetValue(int value) { setValue(ClampToRange(value, minimum_, maximum_)); }

void TSkSpinEdit::ApplyRange() {
  // The widget's own range is what ClampToRange allows: [minimum, maximum], or
  // the maximum alone when the minimum lies above it. Qt keeps the value inside.
  const int clamped = ClampToRange(value(), minimum_, maximum_);
  setRange(std::min(minimum_, maximum_), maximum_);
  setValue(clamped);
}

void TSkSpinEdit::Describe(QJsonObject& out) const {
  out["hint"] = toolTip();
  out["value"] = value();
  out["min"] = minimum_;
  out["max"] = maximum_;
}

}  // namespace folio
