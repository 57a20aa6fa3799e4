// Where the file and folder dialogs open: in the open manual's folder when the
// user keeps it in their home, else in the home (the shelf and system manuals
// run from folders under /usr).

#include <QString>
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace folio {
namespace {

TEST(DialogStartFolderTest, TheCurrentFolderOnlyWhenItLiesInTheHome) {
  const struct {
    const char* current;
    const char* home;
    const char* start;
  } cases[] = {
      {"/home/ann/manuals/pump", "/home/ann", "/home/ann/manuals/pump"},
      {"/home/ann", "/home/ann/", "/home/ann"},
      {"/usr/share/folio/shelf", "/home/ann", "/home/ann"},
      {"/home/anna/manuals", "/home/ann", "/home/ann"},  // a neighbour's home is not inside
      {"/srv/manuals", "/", "/srv/manuals"},             // a home of "/" holds everything
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DialogStartFolder(QString::fromUtf8(c.current), QString::fromUtf8(c.home)),
              QString::fromUtf8(c.start))
        << c.current << " in " << c.home;
  }
}

}  // namespace
}  // namespace folio
