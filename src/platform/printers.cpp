#include "platform/printers.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/platform.h"

namespace folio {

class PrintFolder {
 public:
  QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/folio-print-XXXXXX")};
};

std::unique_ptr<QPrinter> MakePdfPrinter() {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                                     QPageLayout::Millimeter));
  return printer;
}

std::unique_ptr<QPrinter> QtPlatform::DefaultPrinter() {
  const QPrinterInfo system = QPrinterInfo::defaultPrinter();
  if (!system.isNull()) {
    auto printer = std::make_unique<QPrinter>(system, QPrinter::HighResolution);
    if (printer->isValid()) return printer;
  }
  auto pdf = MakePdfPrinter();
  if (!pdf->isValid()) return nullptr;
  return pdf;
}

std::optional<PrintChoice> QtPlatform::AskPrint(QPrinter& printer, const PrintDialogSetup& setup) {
  QPrintDialog dialog(&printer, QApplication::activeWindow());
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  dialog.setMinMax(setup.minPage, setup.maxPage);
  dialog.setFromTo(setup.fromPage, setup.toPage);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  PrintChoice choice;
  choice.pageRange = dialog.printRange() == QAbstractPrintDialog::PageRange;
  choice.fromPage = choice.pageRange ? dialog.fromPage() : setup.fromPage;
  choice.toPage = choice.pageRange ? dialog.toPage() : setup.toPage;
  // The PDF printer writes a file: one the dialog did not name is asked for here.
  if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString file =
        QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(),
                                     documents + QStringLiteral("/folio.pdf"), QStringLiteral("PDF (*.pdf)"));
    if (file.isEmpty()) return std::nullopt;
    printer.setOutputFileName(file);
  }
  return choice;
}

std::unique_ptr<QPrinter> RecordingPlatform::DefaultPrinter() {
  if (!printerAvailable) return nullptr;
  if (!printFolder_) printFolder_ = std::make_shared<PrintFolder>();
  auto printer = MakePdfPrinter();
  const QString file =
      printFolder_->dir.filePath(QStringLiteral("print-%1.pdf").arg(printerFiles_.size() + 1));
  printer->setOutputFileName(file);
  printerFiles_.push_back(file.toStdString());
  return printer;
}

std::optional<PrintChoice> RecordingPlatform::AskPrint(QPrinter& /*printer*/, const PrintDialogSetup& setup) {
  askedPrints_.push_back(setup);
  if (printAnswers.empty()) return PrintChoice{false, setup.fromPage, setup.toPage};
  const std::optional<PrintChoice> answer = printAnswers.front();
  printAnswers.erase(printAnswers.begin());
  return answer;
}

}  // namespace folio
