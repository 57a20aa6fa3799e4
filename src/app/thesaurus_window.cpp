/*
 * Implements the thesaurus window and the main window's methods that run it. ShowThesaurus builds
 * a window and an engine for struct_tesaurus.txt as locals, joins them with SetEngine, hooks the
 * host commands to ThesaurusActionHook and runs the window modally. A glossary link closes the
 * window and loads the page in the main window's own html_see through OpenGlossaryLink.
 * ThesaurusActionHook takes the term from edit_find, searches the glossary view and reports an
 * empty term or a miss in label_status.
 */
#include "app/thesaurus_window.h"

#include <QLineEdit>
#include <QTimer>

#include "app/main_window.h"
#include "core/describe/action_string.h"
#include "engine/sk_object.h"
#include "engine/sk_stract.h"
#include "objects/sk_html.h"
#include "objects/sk_label.h"
#include "platform/platform.h"
#include "platform/qt_text.h"
#include "core/base/reader_texts.h"

namespace folio {
namespace {

const std::string kEnterText = "\xC2\xE2\xE5\xE4\xE8\xF2\xE5 \xF2\xE5\xEA\xF1\xF2";  // "Введите текст"
const std::string kNotFound = "\xD2\xE5\xEA\xF1\xF2 \xED\xE5 \xED\xE0\xE9\xE4\xE5\xED";  // "Текст не найден"

// Looks up a named component and casts its widget to T. It returns nullptr when the component is
// missing or its widget is of another type.
template <class T>
T* ObjectOf(TSkStract& engine, std::string_view name, ObjectKind kind) {
  TSkObject* object = engine.GetComponent(name, kind);
  return object != nullptr ? dynamic_cast<T*>(object->Widget()) : nullptr;
}

}  // namespace

TfrmTesaurus::TfrmTesaurus(EngineEnvironment& environment, QWidget* parent) : TSkForm(environment, parent) {
  setWindowTitle(QString::fromUtf8("Тезаурус"));
  resize(783, 540);
  CenterOnScreen(*this);
}

void TfrmTesaurus::FocusTerm() {
  // Does nothing before SetEngine has been called, or when the screen has no edit_find.
  if (engine_ == nullptr) return;
  if (auto* edit = ObjectOf<QLineEdit>(*engine_, "edit_find", ObjectKind::EditBox)) edit->setFocus();
}

void TfrmTesaurus::showEvent(QShowEvent* event) {
  TSkForm::showEvent(event);
  FocusTerm();
}

void TfrmMain::ShowThesaurus() {
  TfrmTesaurus window(Environment(), this);
  // The lambdas below capture window and engine by reference, so they are valid only while this
  // call runs.
  TSkStract engine(window, "struct_tesaurus.txt");
  engine.Build();
  engine.Dispatcher().SetHostHook(
      [this, &engine](const RHelpAction& action) { ThesaurusActionHook(engine, action); });
  // Set before the window is shown, so that showEvent can put the focus in edit_find.
  window.SetEngine(&engine);
  // The glossary stays the glossary: its links to other pages open them in the
  // page view, and the thesaurus closes so that the page is seen.
  if (auto* glossary = ObjectOf<TSkHtml>(engine, "html_see", ObjectKind::Html)) {
    glossary->onPageLink = [this, &window](const std::string& page) {
      window.close();
      OpenGlossaryLink(page);
    };
  }
  engine.Activate();
  Environment().platform.RunModal(window);
}

void TfrmMain::OpenGlossaryLink(const std::string& page) {
  // Does nothing when the main window has no page screen or that screen has no html_see.
  if (show_ == nullptr) return;
  auto* view = show_->Find<TSkHtml>("html_see", ObjectKind::Html);
  if (view == nullptr) return;
  view->SelectTreeNode(page);
  // A page that fails to load is reported as an error message instead of the exception leaving the
  // link handler.
  try {
    view->LoadPage(page);
  } catch (const std::exception& error) {
    Environment().platform.Messages().ShowMessage(MessageKind::Error, error.what());
  }
}

void TfrmMain::ThesaurusActionHook(TSkStract& engine, const RHelpAction& action) {
  const TSkCommand commands(action.Action);
  if (commands.Count() == 0) return;
  if (!HostHandles(kThesaurusHostCommands, commands.Command(0).Name)) {
    ShowUnknown(action);
    return;
  }
  auto* status = ObjectOf<TSkLabel>(engine, "label_status", ObjectKind::Label);
  // Cleared first, so an earlier message does not stay after a search that succeeds.
  if (status != nullptr) status->SetCaption(QString());
  auto* edit = ObjectOf<QLineEdit>(engine, "edit_find", ObjectKind::EditBox);
  const std::string term = edit != nullptr ? FromQString(edit->text()) : std::string{};
  if (term.empty()) {
    if (status != nullptr) status->SetCaption(ToQString(Say(kEnterText)));
  } else {
    // From the current place on, once more from the top; a miss leaves the page as it was.
    auto* view = ObjectOf<TSkHtml>(engine, "html_see", ObjectKind::Html);
    if ((view == nullptr || !view->FindText(term)) && status != nullptr)
      status->SetCaption(ToQString(Say(kNotFound)));
  }
  // The focus returns to the term whatever the outcome, so the reader can type again at once.
  if (edit != nullptr) edit->setFocus();
}

}  // namespace folio
