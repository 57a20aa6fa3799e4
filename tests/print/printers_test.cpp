// The printers behind the platform seam.

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace folio {
namespace {

// The fallback is only checked on a machine with no system default printer. The non-null assertion
// runs before the skip, so DefaultPrinter must return a printer whether or not a real one exists.
TEST(PrintersTest, WithoutSystemPrintersAPdfPrinterOnA4StandsIn) {
  QtPlatform platform;
  const std::unique_ptr<QPrinter> printer = platform.DefaultPrinter();
  ASSERT_NE(printer, nullptr);
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a default printer";
  EXPECT_EQ(printer->outputFormat(), QPrinter::PdfFormat);
  EXPECT_EQ(printer->pageLayout().pageSize().id(), QPageSize::A4);
  EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Portrait);
  EXPECT_TRUE(printer->outputFileName().isEmpty());  // chosen when printing
}

// Each DefaultPrinter call gets its own output file, and PrinterFiles keeps one entry per printer
// handed out. Setting printerAvailable to false makes the next call return null instead.
TEST(PrintersTest, TheRecordingPlatformHandsOutOneFileEachOrNoPrinter) {
  RecordingPlatform platform;
  const std::unique_ptr<QPrinter> first = platform.DefaultPrinter();
  const std::unique_ptr<QPrinter> second = platform.DefaultPrinter();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first->outputFileName(), second->outputFileName());
  EXPECT_EQ(platform.PrinterFiles().size(), 2u);
  platform.printerAvailable = false;
  EXPECT_EQ(platform.DefaultPrinter(), nullptr);

  // Queued answers are used in order, and a queued nullopt comes back as is. Once the queue is
  // empty, the answer is false with 1 and 9 from the setup. Every call is recorded, so three calls
  // leave three entries in AskedPrints.
  platform.printAnswers = {PrintChoice{true, 2, 4}, std::nullopt};
  const PrintDialogSetup setup{1, 9, 1, 9};
  EXPECT_EQ(platform.AskPrint(*first, setup), (PrintChoice{true, 2, 4}));
  EXPECT_EQ(platform.AskPrint(*first, setup), std::nullopt);
  EXPECT_EQ(platform.AskPrint(*first, setup), (PrintChoice{false, 1, 9}));  // none queued: all pages
  EXPECT_EQ(platform.AskedPrints().size(), 3u);
}

}  // namespace
}  // namespace folio
