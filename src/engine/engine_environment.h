#pragma once
// What every window and engine of the program shares: the platform seam, the
// table of object kinds the factory can make, the command table and the windows
// of later layers that objects open.

#include <functional>
#include <memory>
#include <string_view>

#include "core/base/reader_texts.h"
#include "engine/command_table.h"
#include "engine/kind_registry.h"

namespace folio {

class PageView;
class Platform;

struct EngineEnvironment {
  Platform& platform;
  const KindRegistry& kinds;
  const CommandTable& commands;
  // Opens the enlarged picture window on the picture `file` of the page `base`
  // (the print layer provides it: InstallPictureWindow); page views open nothing
  // while it is empty.
  std::function<void(std::string_view base, std::string_view file)> showEnlargedPicture = {};
  // Makes a page view on the web engine as a child of `parent` (the web layer
  // provides it: InstallWebRenderer); page views that ask for the web renderer stay
  // on the light one while it is empty, as the tools that build screens on paper do.
  std::function<std::unique_ptr<PageView>(QWidget* parent)> makeWebPageView = {};
  // The language the viewer's own texts are said in (the start screen's
  // "language" key): the search window's states, print and media errors, hints.
  ReaderLanguage readerLanguage = ReaderLanguage::Russian;
};

}  // namespace folio
