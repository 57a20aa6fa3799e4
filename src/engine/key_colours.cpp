#include "engine/key_colours.h"

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <vector>

namespace folio {
namespace {

// Lives as a child of its control and watches it for style changes, which Qt
// sends right after the control was polished with a new style sheet.
class KeyColourKeeper final : public QObject {
 public:
  explicit KeyColourKeeper(QWidget& widget) : QObject(&widget), widget_(widget) {
    setObjectName(QStringLiteral("folio_key_colours"));
    widget.installEventFilter(this);
  }

  void Keep(QPalette::ColorGroup group, QPalette::ColorRole role, const QColor& colour) {
    for (Kept& kept : kept_) {
      if (kept.group == group && kept.role == role) {
        kept.colour = colour;
        Apply();
        return;
      }
    }
    kept_.push_back({group, role, colour});
    Apply();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &widget_ && event->type() == QEvent::StyleChange) Apply();
    return false;
  }

 private:
  struct Kept {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    QColor colour;
  };

  void Apply() {
    QPalette palette = widget_.palette();
    bool changed = false;
    for (const Kept& kept : kept_) {
      if (palette.color(kept.group, kept.role) != kept.colour || !palette.isBrushSet(kept.group, kept.role)) {
        palette.setColor(kept.group, kept.role, kept.colour);
        changed = true;
      }
    }
    if (changed) widget_.setPalette(palette);
  }

  QWidget& widget_;
  std::vector<Kept> kept_;
};

KeyColourKeeper& KeeperOf(QWidget& widget) {
  // Only this file makes children of that name.
  auto* keeper = widget.findChild<QObject*>(QStringLiteral("folio_key_colours"), Qt::FindDirectChildrenOnly);
  return keeper != nullptr ? *static_cast<KeyColourKeeper*>(keeper) : *new KeyColourKeeper(widget);
}

}  // namespace

void KeepColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    KeepColour(widget, group, role, colour);
  }
}

void KeepColour(QWidget& widget, QPalette::ColorGroup group, QPalette::ColorRole role, const QColor& colour) {
  KeeperOf(widget).Keep(group, role, colour);
}

}  // namespace folio
