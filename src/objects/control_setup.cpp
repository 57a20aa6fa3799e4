#include "objects/control_setup.h"

#include <QWidget>
#include <algorithm>

#include "core/base/values.h"
#include "engine/key_values.h"
#include "engine/sk_object.h"

namespace folio {

void SetThemeObject(QWidget& widget, const QString& themeObject) {
  widget.setProperty(kThemeProperty, themeObject);
}

void TakeInitialBounds(TSkObject& object) { object.SetBoundsNoDock(object.Widget()->geometry()); }

void ApplySizeLimit(TSkObject& object, SizeLimit limit, const std::string& value) {
  const int pixels = IntFromText(value);
  QWidget& widget = *object.Widget();
  const QRect before = widget.geometry();
  switch (limit) {
    case SizeLimit::MinWidth:
      widget.setMinimumWidth(std::max(pixels, 0));
      break;
    case SizeLimit::MinHeight:
      widget.setMinimumHeight(std::max(pixels, 0));
      break;
    case SizeLimit::MaxWidth:
      widget.setMaximumWidth(pixels > 0 ? pixels : QWIDGETSIZE_MAX);
      break;
    case SizeLimit::MaxHeight:
      widget.setMaximumHeight(pixels > 0 ? pixels : QWIDGETSIZE_MAX);
      break;
  }
  if (widget.geometry() != before) object.SetBounds(widget.geometry());
}

bool ApplySharedKey(TSkObject& object, unsigned taken, std::string_view key, const std::string& value) {
  if (key == "anchor" && (taken & kAnchorKey) != 0) {
    ApplyAnchorKey(object, value);
  } else if (key == "action" && (taken & kActionKey) != 0) {
    object.SetAction(value);
  } else if (key == "hint" && (taken & kHintKey) != 0) {
    object.Widget()->setToolTip(Text(value));
  } else {
    return false;
  }
  return true;
}

}  // namespace folio
