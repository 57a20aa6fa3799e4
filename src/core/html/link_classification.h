#pragma once
// What a click on a link in an HTML page view does, decided from the link target
// as written in the page. Two rules live here: the view's own classification
// (web links to the desktop, "$" links to the dispatcher, pictures to the picture
// window, pages to the contents tree) and the display's rule for links the view
// leaves unhandled (anchors, pages and pictures are followed, the rest ignored).

#include <string>
#include <string_view>

namespace folio {

// The extension of a file name: from the last "." that stands after the last
// folder separator ('\' or '/') and the last ':', the "." included; "" when
// there is no such ".".
std::string FileExtension(std::string_view name);

// The folder part of a file name: up to and including the last '\', '/' or
// ':'; "" when the name has none.
std::string FolderOfFile(std::string_view name);

enum class LinkAction {
  OpenInShell,          // hand `argument` (the target) to the desktop's "open"
  RunCommand,           // hand `argument`, an action string, to the view's action event
  ShowEnlargedPicture,  // show the picture `argument` (the target) in the picture window
  SelectTreeNode,       // select the tree entry of the page `argument`
};

struct LinkDecision {
  LinkAction action;
  std::string argument;
  // True when the display must not follow the link itself.
  bool handled = false;
  bool operator==(const LinkDecision&) const = default;
};

// Classifies the link target `target` of a page view whose action prefix is
// `actionPrefix`, showing a page in `pageFolder` (the folder of its current
// file; "" means the program folder):
//  - "http:" or "ftp:" anywhere (any case): OpenInShell, handled;
//  - a target beginning with "$": RunCommand with the rest, after the prefix and
//    "*" when there is a prefix; not handled;
//  - ".swf": RunCommand "swf*" + the target resolved against pageFolder (no
//    prefix); not handled;
//  - ".jpg", ".gif", ".bmp", ".png": ShowEnlargedPicture when pictures open the
//    picture window, else RunCommand with the target (after the prefix and "*");
//    handled;
//  - ".htm", ".html": SelectTreeNode with the lower-cased file part (before the
//    first "#"); not handled, so the display follows the link;
//  - anything else: OpenInShell; not handled.
// Extensions are taken from the lower-cased file part of the target.
LinkDecision ClassifyLink(std::string_view target, std::string_view actionPrefix, std::string_view pageFolder,
                          bool picturesOpenWindow);

enum class FollowAction {
  MoveToAnchor,     // the target is "#" and an anchor of the page shown
  LoadPage,         // an HTML page (".HTM", ".HTML")
  ShowPicturePage,  // a picture (".BMP", ".GIF", ".JPG", ".JPEG", ".PNG"), shown as a page
  Ignore,
};

// How the display follows a link its view left unhandled. The extension is that
// of the file part (before the first "#"), compared without regard to case.
FollowAction ClassifyFollow(std::string_view target);

}  // namespace folio
