#include "app/about_window.h"

namespace folio {

TfrmAbout::TfrmAbout(EngineEnvironment& environment, QWidget* parent) : TSkForm(environment, parent) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("About"));
  resize(370, 230);
  CenterOnScreen(*this);
}

}  // namespace folio
