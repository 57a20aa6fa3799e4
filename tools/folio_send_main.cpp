// folio-send: asks the running viewer to show a page (or to print a picture) as a
// companion program does, and waits for the viewer's answer.
//
//   folio-send [--manual FOLDER] [--print] PAGE
//
// The viewer asked is the one showing the manual in FOLDER (by default the current
// folder, as for a companion program started from the manual's folder).
//
// Exit status: 0 when the viewer answered (for --print: when the request was
// delivered), 1 when no viewer answers, 2 for bad usage.

#include <QCoreApplication>
#include <QDir>
#include <iostream>
#include <string>

#include "core/base/cp1251.h"
#include "core/base/program_info.h"
#include "platform/instance_channel.h"

// What --help prints (help2man makes the manual page from it).
constexpr char kHelp[] =
    "Usage: folio-send [--manual FOLDER] [--print] PAGE\n"
    "Asks the running viewer to show a page of its manual (or to print a picture), as\n"
    "a companion program does, and waits for its answer.\n"
    "\n"
    "Options:\n"
    "      --manual FOLDER  the viewer showing the manual in FOLDER (default: the\n"
    "                       current folder)\n"
    "      --print          print the picture PAGE instead of showing a page\n"
    "  -h, --help           print this help and exit\n"
    "      --version        print the version and exit\n"
    "\n"
    "Exit status: 0 the viewer answered (with --print: the request was delivered),\n"
    "1 no viewer answers, 2 bad arguments.\n";

int main(int argc, char** argv) {
  if (const auto answered = folio::AnswerHelpOrVersion(argc, argv, "folio-send", kHelp)) return *answered;
  QCoreApplication app(argc, argv);
  bool print = false;
  std::string page;
  QString manual = QDir::currentPath();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--print") {
      print = true;
    } else if (arg == "--manual" && i + 1 < argc) {
      manual = QString::fromLocal8Bit(argv[++i]);
    } else if (arg.rfind("--", 0) == 0 || !page.empty()) {
      page.clear();
      break;
    } else {
      page = arg;
    }
  }
  if (page.empty()) {
    std::cerr << "usage: folio-send [--manual FOLDER] [--print] PAGE\n";
    return 2;
  }
  const std::int16_t code = print ? folio::kCompanionPrintPicture : folio::kCompanionShowPage;
  quint32 pid = 0;
  const folio::SendResult result = folio::SendCompanionRequest(
      folio::InstanceServerName(manual), code, folio::Utf8ToCp1251(page), !print, 10000, &pid);
  switch (result) {
    case folio::SendResult::Replied:
      std::cout << folio::kCompanionReply << " " << pid << "\n";
      return 0;
    case folio::SendResult::Sent:
      if (print) return 0;
      std::cerr << "folio-send: the viewer did not answer\n";
      return 1;
    case folio::SendResult::NoViewer:
      break;
  }
  std::cerr << "folio-send: no viewer shows the manual in " << manual.toStdString() << "\n";
  return 1;
}
