// folio-print: lays a page of a manual out on A4 pages exactly as the print
// preview does and prints them to a PDF file.
//
//   folio-print [--renderer light|web] [--landscape] [--scale PERCENT] [--page-numbers]
//               [--from N] [--to N] DIR PAGE OUT.pdf
//
// PAGE is a name as the viewer's lookup takes it (archive first, then the disk,
// relative to DIR) or a picture file. --scale is the print scale in percent as
// the preview shows it (100 by default; 125 prints the content larger), pages are
// counted from 1, and --page-numbers draws the numbers as the preview draws them.
// --renderer web prints the web renderer's pages (the web engine lays the page
// out, as the viewer's preview of a page shown by that renderer does); the engine
// starts only then. Should it give no pages, the light layout prints, with a note.
//
// Exit status: 0 printed; 1 the page is not found (the lookup's message on
// standard error) or lays out as nothing at all; 2 bad arguments, or a file that
// cannot be written.

#include <QApplication>
#include <QEventLoop>
#include <QPageLayout>
#include <QPrinter>
#include <QTextDocument>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "core/base/cp1251.h"
#include "core/base/program_info.h"
#include "core/files/archive.h"
#include "core/files/paths.h"
#include "flash/flash_player_setup.h"
#include "objects/page_view.h"
#include "platform/printers.h"
#include "print/engine_pages.h"
#include "print/page_number.h"
#include "print/page_renderer.h"
#include "print/pdf_pages.h"
#include "web/web_page_view.h"
#include "web/web_renderer.h"

namespace {

struct Options {
  bool web = false;
  bool landscape = false;
  double scalePercent = 100;
  bool pageNumbers = false;
  int from = 1;
  int to = 9999;
  std::string dir;
  std::string page;
  std::string out;
};

int Usage() {
  std::cerr << "usage: folio-print [--renderer light|web] [--landscape] [--scale PERCENT] [--page-numbers] "
               "[--from N] [--to N] DIR PAGE OUT.pdf\n";
  return 2;
}

bool ParseNumber(const std::string& text, double& value) {
  try {
    std::size_t used = 0;
    value = std::stod(text, &used);
    return used == text.size();
  } catch (const std::exception&) {
    return false;
  }
}

bool ParsePage(const std::string& text, int& value) {
  try {
    std::size_t used = 0;
    value = std::stoi(text, &used);
    return used == text.size() && value >= 1;
  } catch (const std::exception&) {
    return false;
  }
}

bool ParseOptions(int argc, char** argv, Options& options) {
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--landscape") {
      options.landscape = true;
    } else if (arg == "--renderer" && hasValue) {
      const std::string renderer = argv[++i];
      if (renderer != "light" && renderer != "web") return false;
      options.web = renderer == "web";
    } else if (arg == "--page-numbers") {
      options.pageNumbers = true;
    } else if (arg == "--scale" && hasValue) {
      if (!ParseNumber(argv[++i], options.scalePercent) ||
          !(options.scalePercent >= 1 && options.scalePercent <= 1000)) {
        return false;
      }
    } else if (arg == "--from" && hasValue) {
      if (!ParsePage(argv[++i], options.from)) return false;
    } else if (arg == "--to" && hasValue) {
      if (!ParsePage(argv[++i], options.to)) return false;
    } else if (arg.rfind("--", 0) == 0) {
      return false;
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 3 || options.from > options.to) return false;
  options.dir = positional[0];
  options.page = positional[1];
  options.out = positional[2];
  return true;
}

// A page with neither text nor pictures: what a page that was not laid out
// (or has nothing to print) gives, which must not pass for a printed page.
bool LaidOutAsNothing(const QTextDocument& document) { return document.toPlainText().trimmed().isEmpty(); }

// The renderer's own pages for the printer, waited for here (the tool has no
// window whose events could come in meanwhile); null when the engine gave none.
std::shared_ptr<folio::PdfPages> EnginePages(folio::EnginePagedOutput& output, const QPrinter& printer,
                                             double printScale) {
  QEventLoop loop;
  std::shared_ptr<folio::PdfPages> pages;
  bool answered = false;
  folio::RequestEnginePages(output, printer, printScale, &loop, [&](std::shared_ptr<folio::PdfPages> given) {
    pages = std::move(given);
    answered = true;
    loop.quit();
  });
  if (!answered) loop.exec();
  return pages;
}

}  // namespace

// What --help prints (help2man makes the manual page from it).
constexpr char kHelp[] =
    "Usage: folio-print [OPTION]... DIR PAGE OUT.pdf\n"
    "Lays a page of the manual in DIR (or a picture) out on A4 pages as the viewer's\n"
    "print preview does and prints them to the PDF file OUT.pdf. PAGE is a name as\n"
    "the viewer takes it (pages\\intro.htm), from the archive first, then the disk.\n"
    "\n"
    "Options:\n"
    "      --renderer NAME   light (default): the viewer's own layout; web: the web\n"
    "                        engine lays the page out, as for a page the viewer\n"
    "                        shows with its web renderer\n"
    "      --landscape       landscape pages\n"
    "      --scale PERCENT   the print scale as the preview shows it (default 100)\n"
    "      --page-numbers    draw page numbers\n"
    "      --from N          first page to print, from 1\n"
    "      --to N            last page to print\n"
    "  -h, --help            print this help and exit\n"
    "      --version         print the version and exit\n"
    "\n"
    "Exit status: 0 printed, 1 the page is not found or lays out as nothing, 2 bad\n"
    "arguments, a range holding no page, or a file that cannot be written.\n";

int main(int argc, char** argv) {
  if (const auto answered = folio::AnswerHelpOrVersion(argc, argv, "folio-print", kHelp)) return *answered;
  Options options;
  if (!ParseOptions(argc, argv, options)) return Usage();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (options.web) {
    // What the web engine needs before the application object is made.
    folio::PrepareFlashPlayer();
    folio::PrepareWebPages();
  }
  QApplication app(argc, argv);

  std::error_code ec;
  // The output is named relative to where the tool was started, not the manual.
  const std::filesystem::path out = std::filesystem::absolute(options.out, ec);
  const std::filesystem::path data = std::filesystem::absolute(options.dir, ec).lexically_normal();
  if (ec || !std::filesystem::is_directory(data, ec)) {
    std::cerr << "folio-print: not a folder: " << options.dir << "\n";
    return 2;
  }
  const std::string folder = folio::Utf8ToCp1251(data.string());
  folio::SetProgramFolder(folder);
  std::filesystem::current_path(data, ec);
  folio::OpenArchive(folio::WithTrailingBackslash(folder) + "interface.dat");

  std::unique_ptr<folio::PageView> display;
  if (options.web) {
    auto web = std::make_unique<folio::WebPageView>(nullptr);
    web->StartEngine();
    display = std::move(web);
  } else {
    display = folio::MakeLightPageView(nullptr);
  }
  display->Widget().resize(800, 600);
  try {
    display->LoadFile(folio::Utf8ToCp1251(options.page));
  } catch (const folio::HtmlLoadError& error) {
    std::cerr << folio::Cp1251ToUtf8(error.what()) << "\n";
    folio::CloseArchive();
    return 1;
  }

  const std::unique_ptr<QPrinter> printer = folio::MakePdfPrinter();
  printer->setPageOrientation(options.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer->setOutputFileName(QString::fromStdString(out.string()));

  const double printScale = 100.0 / options.scalePercent;
  // A page of 64 KB or more is parsed in the background: this waits for it.
  const folio::PrintSource printed = display->DocumentForPrinting();
  if (LaidOutAsNothing(printed.document)) {
    std::cerr << "folio-print: " << options.page << " lays out as an empty page\n";
    folio::CloseArchive();
    return 1;
  }
  std::shared_ptr<folio::PdfPages> enginePages;
  if (folio::EnginePagedOutput* output = folio::PagedOutputOf(*display)) {
    enginePages = EnginePages(*output, *printer, printScale);
    if (!enginePages)
      std::cerr << "folio-print: " << folio::Cp1251ToUtf8(folio::kEnginePrintFailed)
                << "; the page is printed with the light layout\n";
  }
  const folio::PagedDocument document(printed.document, printed.resourceOwner, folio::PrinterPageOf(*printer),
                                      printScale);
  const folio::PrintedPages& pages = enginePages ? static_cast<const folio::PrintedPages&>(*enginePages)
                                                 : static_cast<const folio::PrintedPages&>(document);
  folio::PageHeader header;
  if (options.pageNumbers) {
    header = [printScale](QPainter& painter, int pageNumber, double width, double /*height*/,
                          bool& /*stop*/) { folio::DrawPageNumber(painter, pageNumber, width, printScale); };
  }
  // The engine's pages go into the file as the engine wrote them (real text).
  const folio::PrintOutcome outcome =
      enginePages
          ? folio::PrintEnginePages(*printer, *enginePages, options.from, options.to, options.pageNumbers, {})
          : folio::PrintPages(*printer, pages, options.from, options.to, header, {});
  folio::CloseArchive();
  switch (outcome) {
    case folio::PrintOutcome::Printed:
      return 0;
    case folio::PrintOutcome::NothingToPrint:
      std::cerr << "folio-print: the page has " << pages.PageCount() << " printed page(s); nothing from "
                << options.from << "\n";
      return 2;
    case folio::PrintOutcome::PrinterFailed:
    case folio::PrintOutcome::Cancelled:
      break;
  }
  std::cerr << "folio-print: cannot write " << options.out << "\n";
  return 2;
}
