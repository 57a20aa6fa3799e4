// folio-check: checks a manual folder the way the viewer reads it and prints
// one line per finding, "FILE:LINE: error|warning: TEXT" (UTF-8; FILE relative
// to the folder with '/', LINE 0 where no line applies), then "N errors, M
// warnings".
//
//   folio-check DIR
//
// Exit 0 without errors, 1 with errors, 2 when DIR cannot be read (or the
// arguments are wrong).

#include <QApplication>
#include <cstdio>
#include <iostream>
#include <string>

#include "check/check_findings.h"
#include "check/manual_checker.h"
#include "core/base/program_info.h"

namespace {

// Qt's own chatter while screens are built offscreen (the platform's notes) says nothing about the manual:
// only the findings are printed. FOLIO_CHECK_QT_MESSAGES=1 shows it for debugging.
void DropQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) std::cerr << message.toStdString() << "\n";
}

}  // namespace

// What --help prints (help2man makes the manual page from it).
constexpr char kHelp[] =
    "Usage: folio-check DIR\n"
    "Checks a manual folder the way the viewer reads it: builds every description\n"
    "file offscreen with the viewer's own kinds and commands, reads the contents\n"
    "files, the search index and every page, and prints one line per finding,\n"
    "FILE:LINE: error|warning: TEXT (UTF-8), then a summary.\n"
    "\n"
    "Options:\n"
    "  -h, --help     print this help and exit\n"
    "      --version  print the version and exit\n"
    "\n"
    "Exit status: 0 without errors (warnings allowed), 1 with errors, 2 when DIR\n"
    "cannot be read.\n";

int main(int argc, char** argv) {
  if (const auto answered = folio::AnswerHelpOrVersion(argc, argv, "folio-check", kHelp)) return *answered;
  if (argc != 2 || std::string(argv[1]).starts_with("-")) {
    std::cerr << "usage: folio-check DIR\n";
    return 2;
  }
  const std::string folder = argv[1];
  // The screens are built offscreen unless the caller chose a platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("FOLIO_CHECK_QT_MESSAGES")) qInstallMessageHandler(DropQtMessage);
  QApplication app(argc, argv);

  const folio::ManualCheck check = folio::CheckManualFolder(folder);
  if (!check.folderReadable) {
    std::cerr << "folio-check: cannot read the folder " << folder << "\n";
    return 2;
  }
  for (const folio::Finding& finding : check.findings) std::cout << folio::FormatFinding(finding) << "\n";
  std::cout << folio::FindingsSummary(check.findings) << "\n";
  std::cout.flush();
  return folio::CountFindings(check.findings, folio::FindingSeverity::Error) == 0 ? 0 : 1;
}
