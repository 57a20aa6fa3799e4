#include <QCoreApplication>
#include <QMouseEvent>
#include <gmock/gmock.h>

#include "objects/sk_panel.h"
#include "objects/sk_splitter.h"
#include "objects_fixture.h"

namespace folio::test {
namespace {

using SplitterTest = ObjectsTest;

// Sends one mouse event. Qt 6 mouse events of one device share their point, so
// each is made just before it is sent.
void SendMouse(QWidget& widget, QEvent::Type type, QPointF local, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
  QMouseEvent event(type, local, widget.mapToGlobal(local), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &event);
}

// Presses the left button on the splitter, moves by `offset` and releases. The
// splitter follows the drag, so positions are taken from where it was pressed.
void Drag(QWidget& splitter, QPoint offset) {
  const QPointF start(1, 1);
  const QPoint origin = splitter.mapToGlobal(QPoint(0, 0));
  SendMouse(splitter, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  const QPointF end = start + QPointF(offset) - QPointF(splitter.mapToGlobal(QPoint(0, 0)) - origin);
  SendMouse(splitter, QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
  const QPointF last = start + QPointF(offset) - QPointF(splitter.mapToGlobal(QPoint(0, 0)) - origin);
  SendMouse(splitter, QEvent::MouseButtonRelease, last, Qt::LeftButton, Qt::NoButton);
}

// The layout of a container: a neighbour docked to an edge, the splitter after it
// on that edge, and a control filling the rest.
struct Layout {
  Layout(QWidget* page, ControlAlign edge, int extent) : neighbour(page), splitter(page), rest(page) {
    neighbour.SetBounds({0, 0, extent, extent});
    neighbour.SetAlign(edge);
    splitter.SetAlign(edge);
    rest.SetAlign(ControlAlign::Client);
  }
  TSkPanel neighbour;
  TSkSplitter splitter;
  TSkPanel rest;
};

struct DragCase {
  ControlAlign edge;
  QPoint offset;
  int expectedExtent;
};

TEST_F(SplitterTest, DraggingResizesTheNeighbourOnItsEdge) {
  const DragCase cases[] = {
      {ControlAlign::Left, {50, 7}, 150},   {ControlAlign::Left, {-30, 0}, 70},
      {ControlAlign::Right, {-50, 0}, 150}, {ControlAlign::Right, {30, 0}, 70},
      {ControlAlign::Top, {9, 40}, 140},    {ControlAlign::Bottom, {0, -40}, 140},
      {ControlAlign::Left, {0, 80}, 100},  // across the bar: no change
  };
  for (const DragCase& c : cases) {
    Layout layout(&page_, c.edge, 100);
    Drag(layout.splitter, c.offset);
    const bool horizontal = c.edge == ControlAlign::Left || c.edge == ControlAlign::Right;
    const QRect n = layout.neighbour.geometry();
    EXPECT_EQ(horizontal ? n.width() : n.height(), c.expectedExtent) << static_cast<int>(c.edge);
    EXPECT_EQ(
        horizontal ? layout.neighbour.ReferenceBounds().width : layout.neighbour.ReferenceBounds().height,
        c.expectedExtent);
  }
}

TEST_F(SplitterTest, SplitterAndTheRestFollowTheNewSize) {
  Layout layout(&page_, ControlAlign::Left, 100);
  ASSERT_EQ(layout.splitter.geometry(), QRect(100, 0, 3, 300));
  Drag(layout.splitter, {50, 0});
  EXPECT_EQ(layout.neighbour.geometry(), QRect(0, 0, 150, 300));
  EXPECT_EQ(layout.splitter.geometry(), QRect(150, 0, 3, 300));
  EXPECT_EQ(layout.rest.geometry(), QRect(153, 0, 247, 300));
}

TEST_F(SplitterTest, NeighbourStaysBetweenNothingAndTheFreeRoom) {
  Layout layout(&page_, ControlAlign::Top, 100);
  Drag(layout.splitter, {0, 1000});
  EXPECT_EQ(layout.neighbour.height(), 297) << "300 less the splitter";
  EXPECT_EQ(layout.rest.height(), 0);
  Drag(layout.splitter, {0, -1000});
  EXPECT_EQ(layout.neighbour.height(), 0);
  EXPECT_EQ(layout.splitter.y(), 0);
}

TEST_F(SplitterTest, ADragStopsWhereTheNeighbourOrTheClientAreaReachesItsMinimum) {
  // A 200-pixel minimum on the side panel and 120 on the page beside it, as a
  // contents panel and a page view have: neither may be dragged below its minimum.
  const struct {
    ControlAlign edge;
    QPoint offset;
    int expectedExtent;
  } cases[] = {
      {ControlAlign::Left, {-1000, 0}, 200},  // the neighbour's minimum
      {ControlAlign::Left, {1000, 0}, 277},   // 400 - 3 (splitter) - 120 (client minimum)
      {ControlAlign::Right, {1000, 0}, 200}, {ControlAlign::Right, {-1000, 0}, 277},
      {ControlAlign::Left, {-20, 0}, 230},  // inside the limits the drag is followed
  };
  for (const auto& c : cases) {
    Layout layout(&page_, c.edge, 250);
    layout.neighbour.setMinimumWidth(200);
    layout.rest.setMinimumWidth(120);
    Drag(layout.splitter, c.offset);
    EXPECT_EQ(layout.neighbour.width(), c.expectedExtent) << static_cast<int>(c.edge) << " " << c.offset.x();
    EXPECT_EQ(layout.neighbour.ReferenceBounds().width, c.expectedExtent);
    EXPECT_GE(layout.rest.width(), 120);
    EXPECT_FALSE(layout.splitter.geometry().intersects(layout.neighbour.geometry()))
        << "never slides under it";
  }
}

TEST_F(SplitterTest, NeighbourIsTheLastVisibleControlBeforeItOnTheSameEdge) {
  TSkPanel first(&page_), top(&page_), second(&page_);
  first.SetBounds({0, 0, 60, 10});
  first.SetAlign(ControlAlign::Left);
  top.SetBounds({0, 0, 10, 40});
  top.SetAlign(ControlAlign::Top);
  second.SetBounds({0, 0, 80, 10});
  second.SetAlign(ControlAlign::Left);
  TSkSplitter splitter(&page_);
  splitter.SetAlign(ControlAlign::Left);
  TSkPanel later(&page_);
  later.SetBounds({0, 0, 70, 10});
  later.SetAlign(ControlAlign::Left);
  second.raise();  // stacking order is not creation order

  EXPECT_EQ(splitter.Neighbour(), &second);
  Drag(splitter, {20, 0});
  EXPECT_EQ(second.width(), 100);
  EXPECT_EQ(first.width(), 60);
  EXPECT_EQ(later.width(), 70);

  second.hide();
  EXPECT_EQ(splitter.Neighbour(), &first);
  splitter.SetAlign(ControlAlign::Bottom);
  EXPECT_EQ(splitter.Neighbour(), nullptr);
  splitter.SetAlign(ControlAlign::Client);
  EXPECT_EQ(splitter.Neighbour(), nullptr);
}

TEST_F(SplitterTest, MadeDockedLeftWithTheResizeCursorOfItsEdge) {
  TSkSplitter splitter(&page_);
  EXPECT_EQ(splitter.Align(), ControlAlign::Left);
  EXPECT_EQ(splitter.geometry(), QRect(0, 0, 3, 300));
  EXPECT_EQ(splitter.cursor().shape(), Qt::SplitHCursor);
  splitter.SetAlign(ControlAlign::Top);
  FinishKeys(splitter);
  EXPECT_EQ(splitter.cursor().shape(), Qt::SplitVCursor);
  EXPECT_EQ(splitter.geometry(), QRect(0, 0, 400, 3));

  splitter.setCursor(Qt::CrossCursor);  // a "cursor" key
  FinishKeys(splitter);
  EXPECT_EQ(splitter.cursor().shape(), Qt::CrossCursor);
}

TEST_F(SplitterTest, TakesNoAnchor) {
  TSkSplitter splitter(&page_);
  EXPECT_FALSE(Apply(splitter, "anchor", "1 2 3 4"));
  EXPECT_TRUE(Apply(splitter, "action", "any"));
}

}  // namespace
}  // namespace folio::test
