#pragma once
// TSkSplitter: the "split" kind, a thin bar docked to an edge of its parent (its
// "align", left when the section gives none) that the reader drags to resize the
// control docked just before it on the same edge.
//
// Keys: "action" (kept only: no event runs it) and "skin" (theme object only).
// Splitters take no "anchor".
//
// Dragging: the neighbour is the nearest visible screen object created before the
// splitter under the same parent with the same alignment. Dragging away from that
// edge makes it larger, towards the edge smaller; it never gets smaller than 0 (or
// its minimum size) nor larger than the room the controls docked on that axis
// leave, and its own size limits hold. The new size becomes its reference size and
// the parent is docked again, so the splitter and the "client" control follow.

#include <QPointer>
#include <QWidget>
#include <optional>

#include "engine/sk_object.h"
#include "objects/placement.h"

namespace folio {

class TSkSplitter : public QWidget, public TSkObject {
  Q_OBJECT
 public:
  explicit TSkSplitter(QWidget* parent);

  bool ApplyKey(KeyContext& context, std::string_view key, const std::string& value) override;
  // Picks the resize cursor of the splitter's edge (unless a "cursor" key set
  // another one).
  void AfterKeys(KeyContext& context) override;
  void ShowOrHide() override;

  // The control a drag resizes, or nullptr (not docked to an edge, or nothing
  // docked before it on that edge).
  TSkObject* Neighbour() const;
  QPoint RememberedPosition() const { return toggle_.Remembered(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  struct Drag {
    QPointer<QWidget> neighbour;
    QPoint start;     // global mouse position at the press
    int startExtent;  // the neighbour's width or height then
    int minExtent;    // the smallest it may become (its minimum size)
    int maxExtent;    // the largest it may become (the client area keeps its minimum)
  };

  bool Horizontal() const;  // docked left or right: moves sideways
  void UpdateCursor();
  std::optional<Drag> StartDrag(QPoint globalPosition) const;
  void DragTo(QPoint globalPosition);

  std::optional<Drag> drag_;
  ShowHideToggle toggle_;
};

}  // namespace folio
