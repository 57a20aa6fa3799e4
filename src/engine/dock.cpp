#include "engine/dock.h"

#include <QScrollArea>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "core/describe/dock_layout.h"
#include "engine/sk_object.h"

namespace folio {

QWidget* ClientWidget(QWidget* container) {
  if (auto* scroll = qobject_cast<QScrollArea*>(container)) {
    if (QWidget* inner = scroll->widget()) return inner;
  }
  return container;
}

void DockChildren(QWidget* container) {
  if (container == nullptr) return;
  QWidget* client = ClientWidget(container);

  // Children in creation order (raise() and lower() reorder QObject's list).
  std::vector<TSkObject*> objects;
  for (QObject* child : client->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget == nullptr || widget->isWindow()) continue;
    if (TSkObject* object = AsSkObject(widget)) objects.push_back(object);
  }
  if (objects.empty()) return;
  std::sort(objects.begin(), objects.end(), [](const TSkObject* a, const TSkObject* b) {
    return a->CreationSequence() < b->CreationSequence();
  });

  std::vector<DockItem> items;
  items.reserve(objects.size());
  for (const TSkObject* object : objects) {
    items.push_back({object->Align(), object->GetAnchors(), object->ReferenceBounds(),
                     object->ReferenceParent(), !object->Widget()->isHidden()});
  }
  const std::vector<Rect> bounds = DockLayout({client->width(), client->height()}, items);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    QWidget* widget = objects[i]->Widget();
    const QRect target(bounds[i].x, bounds[i].y, bounds[i].width, bounds[i].height);
    if (widget->geometry() != target) widget->setGeometry(target);
    if (InfoOf(objects[i]->Kind()).container) DockChildren(widget);
  }
}

}  // namespace folio
