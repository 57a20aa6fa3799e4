#include "objects/sk_html.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QJsonArray>
#include <QMenu>
#include <QMouseEvent>
#include <filesystem>
#include <system_error>

#include "core/base/cp1251.h"
#include "core/base/reader_texts.h"
#include "core/base/values.h"
#include "core/files/archive.h"
#include "core/files/paths.h"
#include "core/html/link_classification.h"
#include "engine/key_values.h"
#include "engine/sk_form.h"
#include "engine/sk_stract.h"
#include "objects/contents_tree_link.h"
#include "objects/control_setup.h"
#include "objects/sk_label.h"
#include "platform/platform.h"
#include "platform/qt_text.h"

namespace folio {
namespace {

// Drag scrolling moves the page by a tenth of the pointer's distance from where
// the drag began, at every pointer move.
constexpr int kDragDivisor = 10;

// Equal with the Latin letters folded to one case (other bytes compared as they are).
bool EqualLatinFolded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

// The page's context-menu entry that lists the files it names that are not there,
// and the box it opens.
const char kMissingFilesItem[] =
    "\xCD\xE5 \xED\xE0\xE9\xE4\xE5\xED\xFB \xF4\xE0\xE9\xEB\xFB";  // "Не найдены файлы"
const char kMissingFilesText[] =
    "\xCD\xE0 \xF1\xF2\xF0\xE0\xED\xE8\xF6\xE5 \xED\xE0\xE7\xE2\xE0\xED\xFB \xF4\xE0\xE9\xEB\xFB, "
    "\xEA\xEE\xF2\xEE\xF0\xFB\xF5 \xED\xE5\xF2:";  // "На странице названы файлы, которых нет:"

// The note when the web engine cannot show pages and the light renderer takes over.
const std::string kNoWebEngine =
    "\xD1\xF2\xF0\xE0\xED\xE8\xF6\xFB \xEF\xEE\xEA\xE0\xE7\xE0\xED\xFB \xE1\xE5\xE7 "
    "\xE2\xE5\xE1-\xE4\xE2\xE8\xE6\xEA\xE0: ";  // "Страницы показаны без веб-движка: "

// The process's current folder, with its trailing separator.
std::string CurrentFolder() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  if (error) return {};
  return WithTrailingBackslash(Utf8ToCp1251(folder.string()));
}

// One of the viewer's own texts in the reader language of the manual whose
// screen holds the view (Russian for a view made outside a screen).
std::string SayIn(const TSkStract* engine, std::string_view russian) {
  const ReaderLanguage language =
      engine != nullptr ? engine->Host().Environment().readerLanguage : ReaderLanguage::Russian;
  return ReaderText(language, russian);
}

}  // namespace

TSkHtml::TSkHtml(QWidget* parent) : TSkHtml(parent, ObjectKind::Html) {}

TSkHtml::TSkHtml(QWidget* parent, ObjectKind kind) : THtmlEx(parent), TSkObject(this, kind) {
  PageView& display = Display();
  display.onLinkClick = [this](const std::string& target) { return HandleLinkClick(target); };
  display.onMouseDown = [this](QMouseEvent& event) { return OnMouseDown(event); };
  display.onMouseMove = [this](QMouseEvent& event) { OnMouseMove(event); };
  display.onMouseUp = [this](QMouseEvent&) { dragging_ = false; };
  display.onRendererLost = [this](const std::string& why) { FallBackToLight(why); };
  ConnectPageMenu();
}

void TSkHtml::ConnectPageMenu() {
  // The page's menu: the description's, with the files the page misses.
  QWidget& page = Display().Widget();
  page.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&page, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { OpenPageMenu(at); });
}

void TSkHtml::ReplaceDisplay(std::unique_ptr<PageView> replacement) {
  THtmlEx::ReplaceDisplay(std::move(replacement));
  ConnectPageMenu();
  SetPlatform(platform_);
}

void TSkHtml::ChooseRenderer(PageRenderer described) {
  rendererChosen_ = true;
  const PageRenderer wanted = RendererFor(described);
  if (wanted == PageRenderer::Web && !onWebRenderer_ && engine_ != nullptr) {
    const auto& make = engine_->Host().Environment().makeWebPageView;
    // Tools that build screens on paper have no web engine: the light one stays.
    if (!make) return;
    ReplaceDisplay(make(this));
    onWebRenderer_ = true;
  } else if (wanted == PageRenderer::Light && onWebRenderer_) {
    ReplaceDisplay(MakeLightPageView(this));
    onWebRenderer_ = false;
  }
}

void TSkHtml::FallBackToLight(const std::string& why) {
  if (!onWebRenderer_) return;
  if (platform_ != nullptr)
    platform_->Messages().ShowMessage(MessageKind::Note, SayIn(engine_, kNoWebEngine) + why);
  ReplaceDisplay(MakeLightPageView(this));
  onWebRenderer_ = false;
}

void TSkHtml::BindEngine(TSkStract& engine) {
  if (engine_ == &engine) return;
  engine_ = &engine;
  SetPlatform(&engine.Host().Environment().platform);
  OnAction = [&engine](const RHelpAction& action) { engine.Dispatcher().Dispatch(action); };
}

void TSkHtml::SetPlatform(Platform* platform) {
  platform_ = platform;
  Display().SetMessageSink(platform != nullptr ? &platform->Messages() : nullptr);
}

bool TSkHtml::ApplyKey(KeyContext& context, std::string_view key, const std::string& value) {
  if (ApplySharedKey(*this, kAnchorKey | kActionKey, key, value)) return true;
  BindEngine(context.engine);
  TSkStract& engine = context.engine;
  if (key == "renderer") {
    ChooseRenderer(RendererNamed(value));
  } else if (key == "move_cursor") {
    SetDragScroll(BoolFromText(value, false));
  } else if (key == "load") {
    LoadPage(value);
  } else if (key == "menu") {
    // The named pop-up menu opens where the page is right-clicked.
    TSkObject* menu = engine.GetComponent(value, ObjectKind::PopMenu);
    QMenu* popup = menu != nullptr ? qobject_cast<QMenu*>(menu->Widget()) : nullptr;
    Display().SetPopupMenu(popup);
  } else if (key == "link_tree_ex") {
    TSkObject* tree = engine.GetComponent(value, ObjectKind::TreeEx);
    linkedCheckedTree_ = tree != nullptr ? tree->Widget() : nullptr;
  } else if (key == "link_tree") {
    TSkObject* tree = engine.GetComponent(value, ObjectKind::Tree);
    SetLinkedTree(dynamic_cast<ContentsTreeLink*>(tree));
  } else if (key == "label_title") {
    TSkObject* label = engine.GetComponent(value, ObjectKind::Label);
    SetTitleLabel(label != nullptr ? qobject_cast<QLabel*>(label->Widget()) : nullptr);
  } else if (key == "font_name") {
    Display().SetDefaultFontFace(Text(value));
  } else if (key == "font_size") {
    Display().SetDefaultFontSize(IntFromText(value));
  } else if (key == "min_width") {
    minWidth_ = IntFromText(value);
  } else if (key == "min_height") {
    minHeight_ = IntFromText(value);
  } else if (key == "move") {
    movesWindow_ = BoolFromText(value, false);
  } else {
    return TSkObject::ApplyKey(context, key, value);
  }
  return true;
}

void TSkHtml::AfterKeys(KeyContext& context) {
  BindEngine(context.engine);
  // A view whose description names no renderer still follows FOLIO_RENDERER.
  if (!rendererChosen_) ChooseRenderer(PageRenderer::Light);
}

void TSkHtml::SelectTreeNode(std::string_view page) {
  if (linkedCheckedTree_) {
    // A linked checked tree follows the pages instead of the contents tree, which
    // is then left alone.
    if (auto* checked = dynamic_cast<ContentsTreeLink*>(linkedCheckedTree_.data())) {
      const std::string file = StripProgramFolder(ResolveDataPath(page, CurrentFolder()));
      if (!EqualLatinFolded(file, checked->CurrentFile())) checked->SelectNodeByFile(file);
    }
    return;
  }
  ContentsTreeLink* tree = LinkedTree();
  if (tree == nullptr) return;
  // A tree entry may open a page at an anchor ("pages\book.htm#intro"): the
  // file is found without it, and the anchor picks the chapter's entry.
  const std::size_t hash = page.find('#');
  const std::string_view name = page.substr(0, hash);
  const std::string anchor = hash == std::string_view::npos ? std::string() : std::string(page.substr(hash));
  std::string file = ResolveDataPath(name, CurrentFolder());
  if (!FileAvailable(file)) file = ResolveDataPath(name, FolderOfFile(Display().CurrentFile()));
  file = StripProgramFolder(file);
  const std::string current = tree->CurrentFile();
  if (!anchor.empty()) {
    if (EqualLatinFolded(file + anchor, current)) return;
    tree->SelectNodeByFile(file + anchor);
    if (!tree->CurrentFile().empty()) return;  // else the page's own entry, below
  } else if (EqualLatinFolded(file, current.substr(0, current.find('#')))) {
    return;  // the reader is at a chapter of this page: the tree stays there
  }
  if (!EqualLatinFolded(file, tree->CurrentFile())) tree->SelectNodeByFile(file);
}

bool TSkHtml::FindText(std::string_view text) {
  const bool found = Display().Find(text);
  SyncBars();
  return found;
}

std::string TSkHtml::ShowPicture(std::string_view base, std::string_view picture) {
  const std::string resolved = ResolveDataPath(picture, FolderOfFile(base));
  LoadLines({"<img src=\"" + resolved + "\">"});
  return resolved;
}

void TSkHtml::SetDragScroll(bool on) {
  dragScroll_ = on;
  if (!on) dragging_ = false;
  Display().SetNoSelect(on);
}

bool TSkHtml::HandleLinkClick(const std::string& target) {
  const LinkDecision decision =
      ClassifyLink(target, ActionPrefix(), FolderOfFile(Display().CurrentFile()), picturesOpenWindow_);
  switch (decision.action) {
    case LinkAction::OpenInShell:
      ShellOpen(decision.argument);
      break;
    case LinkAction::RunCommand:
      RunCommand(decision.argument);
      break;
    case LinkAction::ShowEnlargedPicture:
      ShowEnlargedPicture(decision.argument);
      break;
    case LinkAction::SelectTreeNode:
      if (onPageLink) {
        const std::size_t hash = target.find('#');
        const std::string file = target.substr(0, hash);
        const std::string anchor = hash == std::string::npos ? std::string() : target.substr(hash);
        onPageLink(ResolveDataPath(file, FolderOfFile(Display().CurrentFile())) + anchor);
        return true;
      }
      SelectTreeNode(decision.argument);
      break;
  }
  return decision.handled;
}

void TSkHtml::ShowEnlargedPicture(const std::string& picture) {
  // The window belongs to a later layer; the environment of the engine that made
  // the view opens it. Views made elsewhere open nothing.
  if (engine_ == nullptr) return;
  // A picture that is not there has no window: the page shows its placeholder,
  // and the name is noted as the page's missing pictures are.
  const std::string resolved = ResolveDataPath(picture, FolderOfFile(Display().CurrentFile()));
  if (!FileAvailable(resolved) && !FileAvailable(ResolveDataPath(picture, ProgramFolder()))) {
    if (platform_ != nullptr) platform_->Messages().ShowMessage(MessageKind::Note, NotFoundMessage(resolved));
    return;
  }
  const auto& open = engine_->Host().Environment().showEnlargedPicture;
  if (open) open(Display().CurrentFile(), picture);
}

void TSkHtml::OpenPageMenu(const QPoint& at) {
  if (platform_ == nullptr) return;
  QWidget& page = Display().Widget();
  const auto* area = qobject_cast<QAbstractScrollArea*>(&page);
  const QPoint global = (area != nullptr ? area->viewport() : &page)->mapToGlobal(at);
  QMenu* described = Display().PopupMenu();
  const std::vector<std::string> missing = Display().MissingFiles();
  if (missing.empty()) {
    if (described != nullptr) platform_->PopupMenu(*described, global);
    return;
  }
  // The description's items (as its menu would show them), then the entry that
  // lists the missing files.
  delete pageMenu_;
  pageMenu_ = new QMenu(this);
  if (described != nullptr) {
    emit described->aboutToShow();
    pageMenu_->setObjectName(described->objectName());
    pageMenu_->addActions(described->actions());
    pageMenu_->addSeparator();
  } else {
    pageMenu_->setObjectName(QStringLiteral("missing_files"));
  }
  QAction* entry = pageMenu_->addAction(ToQString(SayIn(engine_, kMissingFilesItem)) +
                                        QStringLiteral(" (%1)\u2026").arg(missing.size()));
  connect(entry, &QAction::triggered, this, [this, missing] {
    std::string text = SayIn(engine_, kMissingFilesText);
    for (const std::string& name : missing) text += "\r\n" + ShownFileName(name);
    if (platform_ != nullptr) platform_->Messages().ShowMessage(MessageKind::Info, text);
  });
  platform_->PopupMenu(*pageMenu_, global);
}

void TSkHtml::RunCommand(std::string command) {
  if (OnAction) OnAction(RHelpAction{std::move(command), 0, 0, 0});
}

void TSkHtml::ShellOpen(const std::string& target) {
  if (platform_ != nullptr) platform_->ShellOpen(target, "", "open");
}

bool TSkHtml::OnMouseDown(QMouseEvent& event) {
  if (movesWindow_) {
    // The press belongs to the window: it moves when it allows moving.
    if (engine_ == nullptr) return false;
    TSkForm& host = engine_->Host();
    const bool moves = event.button() == Qt::LeftButton && host.moving && !host.isMaximized();
    host.MoveHandler(event.button());
    return moves;
  }
  if (dragScroll_) {
    const QPoint at = event.position().toPoint();
    dragStartX_ = at.x();
    dragStartY_ = at.y();
    dragging_ = true;
  }
  return false;
}

void TSkHtml::OnMouseMove(QMouseEvent& event) {
  if (!dragging_) return;
  const QPoint at = event.position().toPoint();
  PageView& display = Display();
  display.SetHorzPosition(display.HorzPosition() + (dragStartX_ - at.x()) / kDragDivisor);
  display.SetVertPosition(display.VertPosition() + (dragStartY_ - at.y()) / kDragDivisor);
  SyncBars();
}

void TSkHtml::SetLinkedTree(ContentsTreeLink* tree) {
  linkedTree_ = tree;
  linkedTreeGuard_ = dynamic_cast<QObject*>(tree);
  linkedTreeGuarded_ = linkedTreeGuard_ != nullptr;
}

ContentsTreeLink* TSkHtml::LinkedTree() const {
  if (linkedTreeGuarded_ && !linkedTreeGuard_) return nullptr;  // the tree is gone
  return linkedTree_;
}

void TSkHtml::SetTitleLabel(QLabel* label) {
  titleLabel_ = label;
  // A title too long for its label ends in "…", whole in the tool-tip.
  if (auto* skinned = qobject_cast<TSkLabel*>(label)) skinned->SetElideCaption(true);
}

void TSkHtml::HistoryChanged() {
  if (titleLabel_) {
    const PageHistoryEntry* current = Display().History().Current();
    const QString title = ToQString(current != nullptr ? current->title : Display().Title());
    if (auto* skinned = qobject_cast<TSkLabel*>(titleLabel_.data())) {
      skinned->SetCaption(title);
    } else {
      titleLabel_->setText(title);
    }
  }
  THtmlEx::HistoryChanged();
}

bool TSkHtml::event(QEvent* event) {
  if (event->type() == QEvent::DynamicPropertyChange &&
      static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == kTitleLabelProperty) {
    TakeTitleLabelProperty();
  }
  return THtmlEx::event(event);
}

void TSkHtml::TakeTitleLabelProperty() {
  // A label's "html_title" key names this view: that label becomes the title label.
  const QString name = property(kTitleLabelProperty).toString();
  if (name.isEmpty()) return;
  if (engine_ != nullptr) {
    TSkObject* label = engine_->GetComponent(FromQString(name), ObjectKind::Label);
    SetTitleLabel(label != nullptr ? qobject_cast<QLabel*>(label->Widget()) : nullptr);
  } else if (QWidget* top = window()) {
    SetTitleLabel(top->findChild<QLabel*>(name));
  }
}

void TSkHtml::Describe(QJsonObject& out) const {
  const PageView& display = Display();
  out["file"] = ToQString(display.CurrentFile());
  out["title"] = ToQString(display.Title());
  QJsonArray history;
  for (const PageHistoryEntry& entry : display.History().Entries()) {
    history.append(QJsonObject{{"file", ToQString(entry.file)}, {"title", ToQString(entry.title)}});
  }
  out["history"] = history;
  out["historyIndex"] = display.History().Index();
}

}  // namespace folio
