#include "app/search_window.h"

#include <QListWidget>
#include <QTimer>

#include "app/main_window.h"
#include "engine/sk_object.h"
#include "engine/sk_stract.h"
#include "objects/sk_edit_box.h"

namespace folio {

TfrmSearch::TfrmSearch(EngineEnvironment& environment, TfrmMain& main)
    : TSkForm(environment, &main), main_(main) {
  setWindowFlag(Qt::Window, true);
  setWindowTitle(QString::fromUtf8("Поиск"));
  resize(367, 342);

  auto engine = std::make_unique<TSkStract>(*this, "struct_search.txt");
  engine->Build();
  engine->Dispatcher().SetHostHook([&main](const RHelpAction& action) { main.SearchActionHook(action); });
  main.SetSearchEngine(std::move(engine));

  // A click on a hit opens it; a double click also closes the window. The
  // list's own action (a double click or Enter) is dropped: these replace it.
  if (QListWidget* list = main.SearchList()) {
    // Rows of one height: thousands of hits are laid out without measuring each.
    list->setUniformItemSizes(true);
    if (auto* object = dynamic_cast<TSkObject*>(list)) object->SetAction("");
    connect(list, &QListWidget::itemClicked, this, [&main] { main.OpenSelectedHit(); });
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { close(); });
    connect(list, &QListWidget::currentRowChanged, this, [&main] { main.ShowHitContext(); });
  }
  // A box that searches as the reader types wants the manual's text in memory:
  // it is built in the background once the event loop runs, after the first
  // screen is shown, never on the start-up path.
  if (auto* box =
          dynamic_cast<TSkEditBox*>(main.SearchEngine()->GetComponent("edit_find", ObjectKind::EditBox))) {
    if (box->RunsAsTyped()) QTimer::singleShot(0, &main, [&main] { main.PrepareTypedSearch(); });
  }
}

void TfrmSearch::showEvent(QShowEvent* event) {
  TSkForm::showEvent(event);
  if (main_.HasSearchResults()) {
    main_.ShowResults();
  } else {
    main_.ShowResultsPanel(false);
  }
}

}  // namespace folio
