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
#include "flash/flash_player_setup.h"

namespace {

// Qt's own chatter while screens are built offscreen (the platform's notes, the
// web engine starting for a Flash object) says nothing about the manual: only
// the findings are printed. FOLIO_CHECK_QT_MESSAGES=1 shows it for debugging.
void DropQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) std::cerr << message.toStdString() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]).starts_with("-")) {
    std::cerr << "usage: folio-check DIR\n";
    return 2;
  }
  const std::string folder = argv[1];
  // The screens are built offscreen unless the caller chose a platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("FOLIO_CHECK_QT_MESSAGES")) qInstallMessageHandler(DropQtMessage);
  folio::PrepareFlashPlayer();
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
