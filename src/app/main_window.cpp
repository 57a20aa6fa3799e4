#include "app/main_window.h"

#include <QCloseEvent>

#include "app/about_window.h"
#include "app/search_window.h"
#include "app/typed_search.h"
#include "core/describe/action_string.h"
#include "core/files/archive.h"
#include "core/files/paths.h"
#include "objects/sk_html.h"
#include "platform/instance_channel.h"
#include "platform/platform.h"
#include "print/print_entry.h"

namespace folio {

TfrmMain::TfrmMain(EngineEnvironment& environment, QWidget* parent) : TSkForm(environment, parent) {
  setObjectName(QStringLiteral("frmMain"));  // stored positions are kept under "pos_frmMain"
  setWindowTitle(QString::fromUtf8("Ремонт"));
  setWindowFlag(Qt::WindowSystemMenuHint, false);
  // The design size; the start screen's form keys usually give another, and the
  // window is centred on its screen as it is first shown.
  resize(775, 513);

  OpenArchive(ProgramPath("interface.dat"));
  main_ = std::make_unique<TSkStract>(*this, "struct_main.txt");
  main_->Build();
  main_->Dispatcher().SetHostHook([this](const RHelpAction& action) { MainActionHook(action); });
  show_ = std::make_unique<TSkStract>(*this, "struct_show.txt");
  show_->Build();
  show_->Dispatcher().SetHostHook([this](const RHelpAction& action) { ShowActionHook(action); });
  main_->Activate();
  CreateSearchWindow();
}

TfrmMain::~TfrmMain() { ShutDown(); }

void TfrmMain::ShowUnknown(const RHelpAction& action) {
  Environment().platform.Messages().ShowMessage(MessageKind::Plain, action.Action);
}

void TfrmMain::MainActionHook(const RHelpAction& action) {
  const TSkCommand commands(action.Action);
  if (commands.Count() == 0) return;
  const RCommand& first = commands.Command(0);
  if (!HostHandles(kStartScreenHostCommands, first.Name)) {
    ShowUnknown(action);
  } else if (first.Name == "go_main") {
    SuspendPainting();
    show_->Activate();
    if (!first.Rest.empty()) show_->RunAction(first.Rest);
    ResumePainting();
  } else if (first.Name == "about") {
    ShowAbout();
  } else {
    ShowUnknown(action);
  }
}

void TfrmMain::ShowActionHook(const RHelpAction& action) {
  const TSkCommand commands(action.Action);
  if (commands.Count() == 0) return;
  const std::string& name = commands.Command(0).Name;
  if (!HostHandles(kPageScreenHostCommands, name)) {
    ShowUnknown(action);
  } else if (name == "go_main_menu") {
    // The search window works on the page screen: it goes with it.
    if (searchWindow_ != nullptr) searchWindow_->hide();
    main_->Activate();
  } else if (name == "go_find") {
    OpenSearch();
  } else if (name == "go_tesaurus") {
    ShowThesaurus();
  } else if (name == "about") {
    ShowAbout();
  } else {
    ShowUnknown(action);
  }
}

void TfrmMain::ShowAbout() {
  TfrmAbout window(Environment(), this);
  TSkStract engine(window, "struct_about.txt");
  engine.Build();
  engine.Activate();
  Environment().platform.RunModal(window);
}

bool TfrmMain::HandleCompanionRequest(const CompanionRequest& request) {
  if (shutDown_) return false;
  if (request.code == kViewerToFront) {
    // A second start on this manual: this viewer is the one to see.
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    return true;
  }
  if (request.code == kCompanionPrintPicture) {
    // The preview of the picture, modal; nothing is answered.
    PrintPictureFile(*this, request.path);
    return false;
  }
  if (request.code != kCompanionShowPage) return false;
  show_->Activate();
  auto* view = show_->Find<TSkHtml>("html_see", ObjectKind::Html);
  if (view == nullptr) return false;
  try {
    view->LoadPage(request.path);
  } catch (const std::exception& error) {
    Environment().platform.Messages().ShowMessage(MessageKind::Error, error.what());
    return false;
  }
  view->SelectTreeNode(request.path);
  return true;
}

void TfrmMain::closeEvent(QCloseEvent* event) {
  ShutDown();
  event->accept();
}

void TfrmMain::ShutDown() {
  if (shutDown_) return;
  shutDown_ = true;
  searching_ = false;    // a running search ends after its current page
  typedSearch_.reset();  // its thread reads pages: stopped before the archive closes
  CloseArchive();
  SendCloseRequest(CompanionServerName());
  main_.reset();
  show_.reset();
  searchResults_.clear();
  if (searchWindow_ != nullptr) searchWindow_->hide();
}

}  // namespace folio
