#pragma once
// TfrmSearch: the search window. It is made at start-up, after the main window,
// and lives as long as the program; its whole layout is "struct_search.txt",
// built by the search engine that the main window keeps. The search itself is
// done by the main window's search operations (main_search.cpp).

#include "engine/sk_form.h"

namespace folio {

class TfrmMain;

class TfrmSearch : public TSkForm {
  Q_OBJECT
 public:
  // FormCreate: builds the search engine on this window for the main window.
  TfrmSearch(EngineEnvironment& environment, TfrmMain& main);

 protected:
  // FormShow: lists the last hits again, or hides the results panel.
  void showEvent(QShowEvent* event) override;

 private:
  TfrmMain& main_;
};

}  // namespace folio
