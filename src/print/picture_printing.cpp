#include "print/picture_printing.h"

#include <string>

#include "platform/platform.h"

namespace folio {
namespace {

const std::string kPrintingUnavailable =
    "\xCF\xE5\xF7\xE0\xF2\xFC \xE2 \xFD\xF2\xEE\xE9 \xE2\xE5\xF0\xF1\xE8\xE8 "
    "\xED\xE5\xE4\xEE\xF1\xF2\xF3\xEF\xED\xE0.";  // "Печать в этой версии недоступна."

}  // namespace

void PrintPictureView(QWidget& /*owner*/, TSkHtml& /*view*/, Platform& platform) {
  // The print preview is not part of this version yet: the reader is told so.
  platform.Messages().ShowMessage(MessageKind::Plain, kPrintingUnavailable);
}

}  // namespace folio
