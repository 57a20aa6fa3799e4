/*
 * Connects picture printing to the preview. A picture window previews the page its view displays.
 * The "img_print" command finds the named image, checks that its file exists and previews that
 * file for the image's parent window, or for the image itself when it has no parent.
 */
#include "print/picture_printing.h"

#include "core/files/archive.h"
#include "core/files/paths.h"
#include "engine/command_table.h"
#include "engine/sk_form.h"
#include "engine/sk_stract.h"
#include "objects/sk_html.h"
#include "objects/sk_image.h"
#include "print/print_entry.h"

namespace folio {

void PrintPictureView(QWidget& owner, EngineEnvironment& environment, TSkHtml& view) {
  PreviewAndPrint(&owner, environment, view.Display());
}

void RegisterImagePrintCommand(CommandTable& table) {
  table.Register("img_print", [](CommandCall& call) {
    auto* image = call.engine.Find<TSkImage>(call.a0, ObjectKind::Image);
    if (image == nullptr || image->FileName().empty()) return;
    if (!FileAvailable(image->FileName())) {
      const TPack report(image->FileName());  // the lookup's not-found message
      return;
    }
    QWidget* owner = image->parentWidget() != nullptr ? image->parentWidget() : image;
    PrintPicture(*owner, call.engine.Host().Environment(), ProgramFolder(), image->FileName());
  });
}

}  // namespace folio
