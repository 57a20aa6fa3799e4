// The tables the manual checker builds with (Flash on paper) know every kind and
// command the viewer's do, so a manual checks as the viewer reads it; only the
// "flash" object differs, and it starts no web engine.

#include <QWidget>
#include <gtest/gtest.h>

#include "app/viewer_setup.h"
#include "engine/sk_object.h"
#include "objects/flash_on_paper.h"

namespace folio::test {
namespace {

TEST(ViewerTablesTest, OnPaperTheCheckerKnowsTheViewersCommandsAndKindsAndMakesNoPlayer) {
  const ViewerTables viewer = MakeViewerTables();
  const ViewerTables onPaper = MakeViewerTablesOnPaper();
  EXPECT_EQ(onPaper.commands.Names(), viewer.commands.Names());
  for (std::size_t i = 0; i < kObjectKindCount; ++i) {
    const auto kind = static_cast<ObjectKind>(i);
    EXPECT_EQ(onPaper.kinds.Has(kind), viewer.kinds.Has(kind)) << i;
  }
  QWidget parent;
  TSkObject* flash = onPaper.kinds.CreatorOf(ObjectKind::Flash)(&parent);  // owned by `parent`
  EXPECT_NE(dynamic_cast<TSkFlashOnPaper*>(flash), nullptr);
  for (QWidget* child : parent.findChildren<QWidget*>())
    EXPECT_STRNE(child->metaObject()->className(), "QWebEngineView");
}

}  // namespace
}  // namespace folio::test
