// libFuzzer target: the page view's link classification, the display's following
// rule and the page history, on arbitrary bytes.
//
// The input is split at the first two 0 bytes into the link target, the action
// prefix and the page folder; the first byte of the target also drives a few
// history operations. Besides the sanitizers' checks, it traps when a decision
// breaks what the view relies on: a shell call or a picture carries the target
// unchanged, a tree selection names a lower-cased page without its anchor, only
// web links and pictures are handled, and the history stays within its limit.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/cp1251.h"
#include "core/describe/page_history.h"
#include "core/html/link_classification.h"

namespace {

std::string_view NextField(std::string_view& rest) {
  const std::size_t end = rest.find('\0');
  const std::string_view field = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return field;
}

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

void CheckDecision(std::string_view target, std::string_view prefix, const folio::LinkDecision& decision) {
  using folio::LinkAction;
  switch (decision.action) {
    case LinkAction::OpenInShell:
    case LinkAction::ShowEnlargedPicture:
      Check(decision.argument == target);
      break;
    case LinkAction::SelectTreeNode:
      Check(!decision.handled);
      Check(decision.argument.find('#') == std::string::npos);
      Check(decision.argument == folio::LowerCp1251(decision.argument));
      Check(EndsWith(decision.argument, ".htm") || EndsWith(decision.argument, ".html"));
      break;
    case LinkAction::RunCommand:
      Check(prefix.empty() || decision.argument.rfind("swf*", 0) == 0 ||
            decision.argument.rfind(std::string(prefix) + "*", 0) == 0);
      break;
  }
  if (decision.handled && decision.action == LinkAction::RunCommand) {
    const std::string extension =
        folio::FileExtension(folio::LowerCp1251(target.substr(0, target.find('#'))));
    Check(extension == ".jpg" || extension == ".gif" || extension == ".bmp" || extension == ".png");
  }
}

void RunHistory(std::string_view script) {
  folio::PageHistory history(script.empty() ? 20 : static_cast<unsigned char>(script[0]) % 24);
  for (std::size_t i = 1; i < script.size(); ++i) {
    const int value = static_cast<unsigned char>(script[i]);
    switch (value % 4) {
      case 0:
        history.AddPage(std::to_string(i), "", value);
        break;
      case 1:
        history.GoTo(value / 4 - 8, value);
        break;
      case 2:
        history.SetCurrentPosition(value);
        break;
      default:
        history.SetMaxCount(value / 4 - 2);
        break;
    }
    Check(history.Count() <= (history.MaxCount() > 0 ? history.MaxCount() : 0));
    Check(history.Count() == 0 ? history.Index() == -1
                               : history.Index() >= 0 && history.Index() < history.Count());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const std::string_view target = NextField(rest);
  const std::string_view prefix = NextField(rest);
  const std::string_view folder = rest;

  for (const bool picturesOpenWindow : {true, false}) {
    CheckDecision(target, prefix, folio::ClassifyLink(target, prefix, folder, picturesOpenWindow));
  }
  folio::ClassifyFollow(target);

  const std::string extension = folio::FileExtension(target);
  Check(extension.empty() || (extension[0] == '.' && EndsWith(target, extension)));
  const std::string folder_part = folio::FolderOfFile(target);
  Check(target.substr(0, folder_part.size()) == folder_part);

  RunHistory(target);
  return 0;
}
