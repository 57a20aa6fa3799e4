#include "app/search_window.h"

#include <QListWidget>

#include "app/main_window.h"
#include "engine/sk_object.h"
#include "engine/sk_stract.h"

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
    if (auto* object = dynamic_cast<TSkObject*>(list)) object->SetAction("");
    connect(list, &QListWidget::itemClicked, this, [&main] { main.OpenSelectedHit(); });
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { close(); });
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
