#pragma once
// TfrmTesaurus: the thesaurus window, a glossary page ("struct_tesaurus.txt")
// in which the reader looks terms up with "find_tez". A new window, with a new
// engine, is made for every "go_tesaurus" and freed when it closes.

#include "engine/sk_form.h"

namespace folio {

class TSkStract;

class TfrmTesaurus : public TSkForm {
  Q_OBJECT
 public:
  explicit TfrmTesaurus(EngineEnvironment& environment, QWidget* parent = nullptr);

  void SetEngine(TSkStract* engine) { engine_ = engine; }
  // Puts the focus in the engine's "edit_find".
  void FocusTerm();

 protected:
  // FormShow: the focus goes to the term.
  void showEvent(QShowEvent* event) override;

 private:
  TSkStract* engine_ = nullptr;
};

}  // namespace folio
