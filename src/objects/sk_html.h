#pragma once
// TSkHtml: the "html" kind, the page view that shows the manual's chapters.
//
// Keys: "anchor"; "action" (the action prefix put before the commands of "$"
// links and of picture links); "move_cursor" (drag scrolling, default false);
// "load" (a page loaded while the screen is built, without tree selection);
// "menu" (a "pop_menu" object, the display's pop-up menu once it is a real
// menu); "link_tree_ex" and "link_tree" (the checked tree or contents tree that
// follows the pages); "label_title" (the label that shows each page's title);
// "font_name" and "font_size" (the pages' default font); "min_width" and
// "min_height" (stored); "move" (default false: a left press in the page moves
// the window, when the window allows moving, instead of starting drag scrolling);
// "renderer" ("light", the default, or "web": the page renderer on the web
// engine, when the engine's environment can make one; FOLIO_RENDERER overrides).
// A web renderer that fails gives way to the light one with one note.
//
// A label's "html_title" key and a tree's "link_html" key make the same links from
// the other side (SetTitleLabel, SetLinkedTree); the key applied last wins.
//
// The view runs the commands its links make through OnAction. A view made by the
// engine is bound to it when its keys are applied: OnAction becomes the engine's
// dispatcher, and shell calls and errors go through the engine's platform. Views
// made elsewhere set OnAction and SetPlatform themselves, or their commands and
// shell calls are dropped.
//
// Link clicks (HandleLinkClick): web links go to the desktop, "$" links and
// picture links (when pictures do not open the picture window) become commands,
// ".swf" links the command "swf*FILE", pages select their tree entry and are
// followed by the display. A picture link opens the enlarged picture window of the
// engine's environment (EngineEnvironment::showEnlargedPicture) with the page shown
// and the link; a view made outside an engine opens nothing.

#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <functional>
#include <string>
#include <string_view>

#include "engine/rhelp_action.h"
#include "engine/sk_object.h"
#include "objects/html_ex.h"

namespace folio {

class ContentsTreeLink;
class Platform;
class TSkStract;

class TSkHtml : public THtmlEx, public TSkObject {
  Q_OBJECT
 public:
  explicit TSkHtml(QWidget* parent);

  bool ApplyKey(KeyContext& context, std::string_view key, const std::string& value) override;
  void AfterKeys(KeyContext& context) override;
  void Describe(QJsonObject& out) const override;
  const PageHistory* PageHistoryForMenu() const override { return &Display().History(); }

  // Runs the commands the view makes; set to the engine's dispatcher when the view
  // is bound to its engine. Commands are dropped while it is empty.
  std::function<void(const RHelpAction&)> OnAction;
  // Binds the view to the engine that made it (OnAction, platform, lookups of the
  // title label named by a label's "html_title").
  void BindEngine(TSkStract& engine);
  void SetPlatform(Platform* platform);

  // Selects the linked tree's entry of a page (Latin letters compared without
  // regard to case); nothing without a linked tree.
  void SelectTreeNode(std::string_view page);
  // Finds text forward from the caret, wrapping once to the top; a hit becomes the
  // selection. Returns whether it was found; the selection stays when it was not.
  bool FindText(std::string_view text);
  // Shows a page made of one picture, `picture` resolved against the folder of
  // `base`; returns the resolved name.
  std::string ShowPicture(std::string_view base, std::string_view picture);
  // Drag scrolling: a press and pointer moves scroll the page; no text selection.
  void SetDragScroll(bool on);
  bool DragScroll() const { return dragScroll_; }
  // Shows the pages with the renderer asked for (FOLIO_RENDERER overriding it).
  void ChooseRenderer(PageRenderer described);
  bool OnWebRenderer() const { return onWebRenderer_; }
  void ReplaceDisplay(std::unique_ptr<PageView> replacement) override;
  // Classifies a link click and does what it asks; returns the handled flag.
  bool HandleLinkClick(const std::string& target);
  // When set, a link to a page is handed to it instead of being followed here,
  // as the page's full name (resolved against the page shown) with its "#anchor";
  // the view keeps its page. Anchors of the page shown are still followed here.
  std::function<void(const std::string& page)> onPageLink;

  // The action prefix ("action" key).
  const std::string& ActionPrefix() const { return Action(); }
  void SetPicturesOpenWindow(bool on) { picturesOpenWindow_ = on; }
  bool PicturesOpenWindow() const { return picturesOpenWindow_; }
  void SetMovesWindow(bool on) { movesWindow_ = on; }
  bool MovesWindow() const { return movesWindow_; }
  int MinWidth() const { return minWidth_; }
  int MinHeight() const { return minHeight_; }

  // The contents tree that follows the pages (not owned); null unlinks it.
  void SetLinkedTree(ContentsTreeLink* tree);
  ContentsTreeLink* LinkedTree() const;
  // The checked tree that follows the pages instead of the contents tree (not
  // owned; a widget that is also a ContentsTreeLink); null unlinks it.
  void SetLinkedCheckedTree(QWidget* tree) { linkedCheckedTree_ = tree; }
  // The label that shows the current page's title (not owned); null unlinks it.
  void SetTitleLabel(QLabel* label);
  QLabel* TitleLabel() const { return titleLabel_; }

 protected:
  // For kinds built on the page view (the HTML table).
  TSkHtml(QWidget* parent, ObjectKind kind);
  void HistoryChanged() override;
  bool event(QEvent* event) override;

 private:
  void RunCommand(std::string command);
  // Opens the page's context menu at a point of the page: the description's menu,
  // and an entry listing the pictures and style sheets the page names that are
  // not there, when there are any.
  void OpenPageMenu(const QPoint& at);
  void ConnectPageMenu();
  void FallBackToLight(const std::string& why);
  void ShowEnlargedPicture(const std::string& picture);
  void ShellOpen(const std::string& target);
  bool OnMouseDown(QMouseEvent& event);
  void OnMouseMove(QMouseEvent& event);
  void TakeTitleLabelProperty();

  // Drag scrolling.
  int dragStartX_ = 0;
  int dragStartY_ = 0;
  bool dragging_ = false;
  bool dragScroll_ = false;

  int minWidth_ = 0;
  int minHeight_ = 0;
  bool picturesOpenWindow_ = true;
  bool movesWindow_ = false;

  // Linked objects of the same engine; they live as long as the view.
  QPointer<QWidget> linkedCheckedTree_;
  ContentsTreeLink* linkedTree_ = nullptr;
  QPointer<QObject> linkedTreeGuard_;  // the tree as a QObject, when it is one
  bool linkedTreeGuarded_ = false;
  QPointer<QLabel> titleLabel_;

  TSkStract* engine_ = nullptr;
  Platform* platform_ = nullptr;
  bool rendererChosen_ = false;
  bool onWebRenderer_ = false;
  QPointer<QMenu> pageMenu_;  // the last menu made for a page with missing files
};

}  // namespace folio
