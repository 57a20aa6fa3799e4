/*
 * Builds the picture strip inside an embedded TSkHtml view and drives the choice of a picture.
 * Description keys arrive through ApplyKey, which binds the engine first, so the view's platform
 * and the action dispatcher are set before any list is loaded or rendered. LoadPictureList fills
 * list_, and RenderStrip turns list_ and page_ into page lines that it loads as text. Every choice
 * ends in HandleStripCommand, whether it comes from a thumbnail link, an arrow key, a taken-over
 * button or a "next"/"prev" command. It selects the picture, re-renders while keeping the
 * horizontal scroll position, updates the buttons and passes the prefixed name to OnAction.
 */
#include "objects/list_img.h"

#include <QAbstractButton>
#include <QJsonObject>
#include <QKeyEvent>

#include "core/base/strings.h"
#include "core/base/values.h"
#include "core/files/archive.h"
#include "core/files/paths.h"
#include "engine/cursors.h"
#include "engine/key_values.h"
#include "engine/sk_form.h"
#include "engine/sk_stract.h"
#include "objects/control_setup.h"
#include "objects/sk_html.h"
#include "platform/qt_text.h"

namespace folio {
namespace {

constexpr int kZoomInCursor = 141;

}  // namespace

TListImg::TListImg(QWidget* parent)
    : QWidget(parent), TSkObject(this, ObjectKind::ListImg), view_(new TSkHtml(this)) {
  // The view covers the whole widget from the start, and resizeEvent keeps it so.
  TakeInitialBounds(*this);
  TSkHtml& view = *view_;
  view.setGeometry(rect());
  // Thumbnail links come back as commands instead of opening the picture window.
  view.SetPicturesOpenWindow(false);
  // Clicked links of the generated page arrive here as their action text, which is handled as a
  // strip command rather than dispatched directly.
  view.OnAction = [this](const RHelpAction& action) { HandleStripCommand(action.Action); };
  view.SetHorzBarAllowed(true);
  view.SetVertBarAllowed(false);
  PageView& display = view.Display();
  display.SetNoSelect(true);
  // The strip's keys replace the display's own; hovering does not move the bars.
  display.Widget().installEventFilter(this);
  // Hovering only changes the pointer and the tooltip; see OnHover.
  display.onLinkHover = [this](const std::string& target) { OnHover(target); };
}

void TListImg::BindEngine(KeyContext& context) {
  // Runs on the first key and again after all keys; bound_ makes every call after the first do
  // nothing, so OnAction is set once. The lambda keeps a reference to the engine.
  if (bound_) return;
  bound_ = true;
  TSkStract& engine = context.engine;
  view_->SetPlatform(&engine.Host().Environment().platform);
  OnAction = [&engine](const RHelpAction& action) { engine.Dispatcher().Dispatch(action); };
}

bool TListImg::ApplyKey(KeyContext& context, std::string_view key, const std::string& value) {
  BindEngine(context);
  // The shared "anchor" and "action" keys are tried first; any key they take ends here.
  if (ApplySharedKey(*this, kAnchorKey | kActionKey, key, value)) return true;
  if (key == "color") {
    const QColor colour = ToQColor(ColorFromText(value));
    // A skin's rule for page displays would paint over the palette.
    view_->Display().SetBackgroundOverSkin(colour);
  } else if (key == "center") {
    page_.centre = BoolFromText(value, false);
  } else if (key == "scroll") {
    view_->SetHorzBarAllowed(BoolFromText(value, false));
  } else if (key == "load") {
    LoadPictureList(value);
  } else if (key == "next_button") {
    TakeButton(context, value, true);
  } else if (key == "prev_button") {
    TakeButton(context, value, false);
  } else if (key == "next_gif") {
    // For a value "right.gif*right_off.gif", the arrow is right.gif and the picture shown at the
    // end is right_off.gif.
    page_.nextPicture = GetStarItem(value, 1);
    page_.nextDisabledPicture = GetStarItem(value, 2);
  } else if (key == "prev_gif") {
    page_.prevPicture = GetStarItem(value, 1);
    page_.prevDisabledPicture = GetStarItem(value, 2);
  } else {
    // Keys the strip does not know go to the base object, and its answer is returned unchanged.
    return TSkObject::ApplyKey(context, key, value);
  }
  return true;
}

void TListImg::AfterKeys(KeyContext& context) { BindEngine(context); }

void TListImg::TakeButton(KeyContext& context, const std::string& name, bool next) {
  TSkObject* button = context.engine.GetComponent(name, ObjectKind::Button);
  // When no button of that name is found, the key is ignored and the arrow stays unbound.
  if (button == nullptr) return;
  // The strip takes the click over: the button's own action no longer runs.
  button->onClick = [this, next](TSkObject&) { Step(next ? 1 : -1); };
  (next ? nextButton_ : prevButton_) = qobject_cast<QAbstractButton*>(button->Widget());
}

void TListImg::LoadPictureList(std::string_view name) {
  const TPack pack(name);
  list_ = PictureList(ParsePictureList(pack.Bytes()), ProgramFolder());
  // An empty list shows an empty strip rather than the thumbnails of the list
  // before, whose links would lead nowhere.
  if (list_.Empty()) view_->LoadText("");
  RenderStrip();
}

void TListImg::RenderStrip() {
  // Nothing is loaded when there are no lines, so the view keeps its old page; that is why
  // LoadPictureList clears the view explicitly for an empty list.
  const std::vector<std::string> lines = StripPageLines(list_, page_);
  if (lines.empty()) return;
  std::string text;
  // Each line, the last included, ends with CR LF.
  for (const std::string& line : lines) text += line + "\r\n";
  view_->LoadText(text);
}

void TListImg::SelectIndex(int index) {
  // Indices outside the list change nothing. For example, with 5 pictures, -1 and 5 are both
  // ignored.
  if (index < 0 || index > list_.Count() - 1) return;
  page_.currentIndex = index;
  SelectPicture(list_.Entries()[static_cast<std::size_t>(index)].picture);
}

void TListImg::SelectPicture(const std::string& picture) {
  const int index = list_.IndexOfPicture(picture);
  // A name not in the list leaves the current picture and frame as they are.
  if (index < 0) return;
  page_.currentName = picture;
  page_.currentIndex = index;
  // The position is read before RenderStrip loads the new text and is put back after it, so
  // choosing does not move the strip.
  const int position = view_->HorzPosition();
  RenderStrip();
  UpdateStripButtons();
  view_->SetHorzPosition(position);
}

void TListImg::UpdateStripButtons() {
  // Previous is disabled at index 0 and next at the last index. With 3 pictures at index 2, only
  // previous is enabled; with an empty list, next is disabled because 0 is not below -1.
  if (prevButton_) prevButton_->setEnabled(page_.currentIndex != 0);
  if (nextButton_) nextButton_->setEnabled(page_.currentIndex < list_.Count() - 1);
}

void TListImg::HandleStripCommand(std::string command) {
  if (command == "next") {
    // At either end SelectIndex ignores the step, so the command becomes the unchanged current
    // name and the action runs again for it.
    SelectIndex(page_.currentIndex + 1);
    command = page_.currentName;
  } else if (command == "prev") {
    SelectIndex(page_.currentIndex - 1);
    command = page_.currentName;
  }
  // The "*" is added only with a prefix. For example, action "show" and picture "a.jpg" give
  // "show*a.jpg", and no prefix gives "a.jpg".
  std::string action = Action().empty() ? std::string() : Action() + "*";
  QWidget& display = view_->Display().Widget();
  // The display takes no input while the picture is selected and the action is dispatched; it is
  // enabled again afterwards, and it gets focus back only when the strip is visible.
  display.setEnabled(false);
  SelectPicture(command);
  action += command;
  // Before the engine is bound, OnAction may be empty and the choice runs no action.
  if (OnAction) OnAction(RHelpAction{action, 0, 0, 0});
  display.setEnabled(true);
  if (isVisible()) display.setFocus();
}

void TListImg::Step(int delta) {
  // SelectIndex and then the command by name: the name may stay the same when the step is out of
  // range, as at the ends.
  SelectIndex(page_.currentIndex + delta);
  HandleStripCommand(page_.currentName);
}

void TListImg::OnHover(const std::string& target) {
  PageView& display = view_->Display();
  // An empty target means the pointer left all links, so the page's own cursor and an empty
  // tooltip come back.
  if (target.empty()) {
    display.UnsetPageCursor();
    display.Widget().setToolTip(QString());
    return;
  }
  // The cursor number is passed as it stands to CursorForNumber.
  display.SetPageCursor(CursorForNumber(kZoomInCursor));
  display.Widget().setToolTip(ToQString(list_.HintOf(target)));
}

bool TListImg::eventFilter(QObject* watched, QEvent* event) {
  QWidget& display = view_->Display().Widget();
  // Only key presses on the display are taken; every other event and watched object goes to the
  // base filter.
  if (watched != &display || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  // Every key press on the display is consumed (the function returns true), so keys other than the
  // arrows do nothing in the strip.
  if (key == Qt::Key_Right)
    Step(1);
  else if (key == Qt::Key_Left)
    Step(-1);
  if (display.isVisible()) display.setFocus();
  return true;
}

void TListImg::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  view_->setGeometry(rect());
}

void TListImg::Describe(QJsonObject& out) const {
  // The current name is empty and the index is 0 right after loading, before any choice.
  out["current"] = ToQString(page_.currentName);
  out["index"] = page_.currentIndex;
  out["count"] = list_.Count();
}

}  // namespace folio
