/*
 * Checks the scroll box in three ways. Its children live in an inner widget at least the size of
 * the viewport. That widget grows to the far edges of its visible children and shrinks back when
 * they move or hide. Client-aligned children are laid out against the visible area.
 */
#include <QApplication>
#include <QScrollBar>
#include <gmock/gmock.h>

#include "engine/dock.h"
#include "objects/sk_panel.h"
#include "objects/sk_scroll_box.h"
#include "objects_fixture.h"

namespace folio::test {
namespace {

class ScrollBoxTest : public ObjectsTest {
 protected:
  // No frame keeps frame width out of the sizes compared. Showing the box and processing events
  // lets the first layout run before any test reads a size.
  ScrollBoxTest() {
    box_.setFrameShape(QFrame::NoFrame);
    box_.resize(200, 150);
    box_.show();
    QApplication::processEvents();
  }
  // Made with no parent, so the box is a top-level window of its own.
  TSkScrollBox box_{nullptr};
};

TEST_F(ScrollBoxTest, ChildrenLiveInTheInnerWidgetWhichFillsTheView) {
  ASSERT_NE(box_.widget(), nullptr);
  EXPECT_EQ(ClientWidget(&box_), box_.widget());
  EXPECT_EQ(box_.widget()->size(), box_.viewport()->size());
}

TEST_F(ScrollBoxTest, InnerWidgetGrowsToHoldItsChildrenAndShrinksBack) {
  TSkPanel far(box_.widget());
  far.SetBounds({500, 400, 100, 50});
  far.show();
  QApplication::processEvents();
  // The panel's right edge, 500 + 100, and bottom, 400 + 50, set the inner size to 600 by 450.
  EXPECT_EQ(box_.widget()->size(), QSize(600, 450));
  EXPECT_EQ(box_.horizontalScrollBar()->maximum(), 600 - box_.viewport()->width());

  far.SetBounds({10, 10, 100, 50});
  QApplication::processEvents();
  // Back inside the viewport, the panel no longer pushes the inner widget past it, so the inner
  // widget returns to the viewport's size.
  EXPECT_EQ(box_.widget()->size(), box_.viewport()->size());

  far.SetBounds({500, 400, 100, 50});
  far.hide();
  QApplication::processEvents();
  EXPECT_EQ(box_.widget()->size(), box_.viewport()->size()) << "hidden children take no room";
}

TEST_F(ScrollBoxTest, ChildrenDockAgainstTheVisibleArea) {
  TSkPanel fill(box_.widget());
  fill.SetAlign(ControlAlign::Client);
  fill.show();
  box_.resize(300, 250);
  QApplication::processEvents();
  EXPECT_EQ(fill.geometry(), QRect(QPoint(0, 0), box_.viewport()->size()));
}

}  // namespace
}  // namespace folio::test
