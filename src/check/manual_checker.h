#pragma once
// The manual checker: checks a manual folder the way the viewer reads it and
// gathers what is wrong as findings (core/check_findings.h).
//
// It opens the folder's archive and reads every entry; builds every description
// file the viewer may load ("struct_*.txt" of the archive and the folder, and
// the files "form_show" names) offscreen on the recording platform, turning every
// message the build shows into a finding at the section or key being built, and
// every key an object does not take into a warning; checks the command names of
// every action string the build leaves on objects, menu items, hot keys and the
// window against the command table and the host window of the file; checks the
// contents files of the trees and the search index against the pages, lists the
// pages the index leaves out, and checks the links and pictures of every page.
//
// Needs a QApplication. Uses the process-wide archive, program folder and
// current folder, and leaves the archive closed.

#include <string>
#include <vector>

#include "check/check_findings.h"

namespace folio {

struct ManualCheck {
  bool folderReadable = false;    // false: nothing was checked
  std::vector<Finding> findings;  // sorted
};

// `folder` is a native (UTF-8) path.
ManualCheck CheckManualFolder(const std::string& folder);

}  // namespace folio
