#include "engine/context_menu.h"

#include <QAbstractScrollArea>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include "platform/platform.h"

namespace folio {
namespace {
const QString kLinkName = QStringLiteral("folio_context_menu");
}  // namespace

void AttachContextMenu(QWidget& widget, QMenu* menu, Platform& platform) {
  // The connection lives in a small child object, so attaching again replaces it.
  delete widget.findChild<QObject*>(kLinkName, Qt::FindDirectChildrenOnly);
  if (menu == nullptr) {
    widget.setContextMenuPolicy(Qt::DefaultContextMenu);
    return;
  }
  auto* link = new QObject(&widget);
  link->setObjectName(kLinkName);
  widget.setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(&widget, &QWidget::customContextMenuRequested, link,
                   [target = &widget, guarded = QPointer<QMenu>(menu), &platform](const QPoint& at) {
                     if (!guarded) return;
                     const auto* area = qobject_cast<QAbstractScrollArea*>(target);
                     const QWidget* origin = area != nullptr ? area->viewport() : target;
                     platform.PopupMenu(*guarded, origin->mapToGlobal(at));
                   });
}

}  // namespace folio
