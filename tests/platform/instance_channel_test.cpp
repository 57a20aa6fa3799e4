// The instance channel: one name per manual.

#include "platform/instance_channel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace folio {
namespace {

TEST(InstanceChannelTest, EachManualHasANameOfItsOwn) {
  QTemporaryDir root;
  ASSERT_TRUE(QDir(root.path()).mkpath("one") && QDir(root.path()).mkpath("two"));
  ASSERT_TRUE(QFile::link(root.filePath("one"), root.filePath("link")));
  const QString one = InstanceServerName(root.filePath("one"));
  EXPECT_EQ(InstanceServerName(root.filePath("link")), one) << "a link names the same manual";
  EXPECT_EQ(InstanceServerName(root.filePath("two/../one/")), one);
  EXPECT_NE(InstanceServerName(root.filePath("two")), one);
  EXPECT_TRUE(one.startsWith(QString::fromUtf8("КРТ-")));
}

}  // namespace
}  // namespace folio
