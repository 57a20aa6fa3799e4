#include "objects/sk_progress_bar.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdint>

#include "engine/key_values.h"
#include "objects/control_setup.h"

namespace folio {

TSkProgressBar::TSkProgressBar(QWidget* parent)
    : QProgressBar(parent), TSkObject(this, ObjectKind::ProgressBar) {
  setRange(0, 100);
  setValue(0);
  setTextVisible(false);
  TakeInitialBounds(*this);
}

bool TSkProgressBar::ApplyKey(KeyContext& context, std::string_view key, const std::string& value) {
  if (ApplySharedKey(*this, kAnchorKey | kHintKey, key, value)) return true;
  return TSkObject::ApplyKey(context, key, value);
}

int TSkProgressBar::FilledLength() const {
  const std::int64_t span = std::int64_t{maximum()} - minimum();
  if (span <= 0) return 0;
  const std::int64_t length = orientation() == Qt::Horizontal ? width() : height();
  return static_cast<int>((std::int64_t{value()} - minimum()) * length / span);
}

void TSkProgressBar::SetPosition(int position) {
  const int before = FilledLength();
  setValue(std::clamp(position, minimum(), maximum()));
  if (FilledLength() != before) QCoreApplication::processEvents();
}

void TSkProgressBar::Describe(QJsonObject& out) const {
  out["hint"] = toolTip();
  out["position"] = value();
  out["max"] = maximum();
}

}  // namespace folio
