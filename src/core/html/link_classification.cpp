/*
 * Implements the page view's link rules and the display's follow rule. ClassifyLink lower-cases
 * the whole target once. It then picks the action from a web scheme, a leading "$", or the
 * extension. ClassifyFollow decides how the display follows a link the view left unhandled. Both
 * take the extension of the part before the first "#", so "page.htm#top" counts as ".htm".
 */
#include "core/html/link_classification.h"

#include "core/base/cp1251.h"
#include "core/base/strings.h"
#include "core/files/paths.h"
#include "core/html/picture_names.h"

namespace folio {
namespace {

bool IsOneOf(std::string_view value, std::initializer_list<std::string_view> choices) {
  for (const std::string_view choice : choices) {
    if (value == choice) return true;
  }
  return false;
}

// The part of a link target before its first "#".
std::string FilePart(std::string_view target) {
  std::string rest(target);
  return SplitFirst(rest, "#");
}

// Joins prefix and command with "*": prefix "help" and command "open" make "help*open"; an empty
// prefix gives the command alone.
std::string WithPrefix(std::string_view prefix, std::string_view command) {
  if (prefix.empty()) return std::string(command);
  std::string out(prefix);
  out += '*';
  out += command;
  return out;
}

}  // namespace

std::string FileExtension(std::string_view name) {
  const std::size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos) return {};
  const std::size_t boundary = name.find_last_of("\\/:");
  // A dot before the last separator belongs to a folder name, so "a.b\c" gives "" rather than
  // ".b\c".
  if (boundary != std::string_view::npos && boundary > dot) return {};
  return std::string(name.substr(dot));
}

std::string FolderOfFile(std::string_view name) {
  const std::size_t boundary = name.find_last_of("\\/:");
  if (boundary == std::string_view::npos) return {};
  // The separator stays in the result: "docs\page.htm" gives "docs\", to which a file name can be
  // appended directly.
  return std::string(name.substr(0, boundary + 1));
}

LinkDecision ClassifyLink(std::string_view target, std::string_view actionPrefix, std::string_view pageFolder,
                          bool picturesOpenWindow) {
  const std::string lower = LowerCp1251(target);
  if (lower.find("http:") != std::string::npos || lower.find("ftp:") != std::string::npos) {
    return {LinkAction::OpenInShell, std::string(target), true};
  }
  const std::string file = FilePart(lower);
  const std::string extension = FileExtension(file);

  // The "$" test reads the original target, so the command passed on keeps its case.
  if (!target.empty() && target.front() == '$') {
    return {LinkAction::RunCommand, WithPrefix(actionPrefix, target.substr(1)), false};
  }
  if (extension == ".swf") {
    return {LinkAction::RunCommand, "swf*" + ResolveDataPath(target, pageFolder), false};
  }
  if (IsListedExtension(extension, kLinkPictureExtensions)) {
    if (picturesOpenWindow) return {LinkAction::ShowEnlargedPicture, std::string(target), true};
    return {LinkAction::RunCommand, WithPrefix(actionPrefix, target), true};
  }
  // The argument is the lower-cased file part, so "Intro.HTM#x" selects "intro.htm".
  if (IsOneOf(extension, {".htm", ".html"})) return {LinkAction::SelectTreeNode, file, false};
  return {LinkAction::OpenInShell, std::string(target), false};
}

FollowAction ClassifyFollow(std::string_view target) {
  if (!target.empty() && target.front() == '#') return FollowAction::MoveToAnchor;
  // Unlike ClassifyLink, the extension is cut from the unchanged target and lower-cased only
  // afterwards.
  const std::string extension = LowerCp1251(FileExtension(FilePart(target)));
  if (IsOneOf(extension, {".htm", ".html"})) return FollowAction::LoadPage;
  if (IsListedExtension(extension, kPagePictureExtensions)) return FollowAction::ShowPicturePage;
  return FollowAction::Ignore;
}

}  // namespace folio
