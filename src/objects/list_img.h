#pragma once
// TListImg: the "list_img" kind, the picture strip. A row of thumbnails from a
// picture list (core/picture_list.h) with optional previous and next arrows,
// shown as a generated page in an embedded page view; the current picture has a
// red frame. Choosing a picture (a thumbnail, an arrow, a strip button or an
// arrow key) makes it current and runs the strip's action with its name: the
// action prefix, "*" and the full picture name (the name alone without prefix).
//
// Keys, in the order of the section: "anchor"; "action" (the prefix); "color"
// (the page background); "center" (default false); "scroll" (the horizontal bar
// is allowed exactly when true; without the key it is allowed); "load" (reads the
// list and shows the strip at once); "next_button", "prev_button" (a "button"
// whose click the strip takes over); "next_gif", "prev_gif" ("PICTURE*DISABLED":
// an arrow and the picture it shows at the end). Keys that change the page take
// effect at the next rendering when they stand after "load".
//
// Right after loading no picture is current but the index is 0, so "next" chooses
// the second picture and "prev" runs the action with an empty name. "next" at the
// last picture and "prev" at the first keep the picture and run the action again.
// Choosing keeps the strip's horizontal scroll position. The arrow keys replace
// the display's own keys. Over a link the pointer is a magnifier and the hint is
// the picture's hint text.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>

#include "core/kinds/picture_list.h"
#include "engine/rhelp_action.h"
#include "engine/sk_object.h"

class QAbstractButton;

namespace folio {

class TSkHtml;

class TListImg : public QWidget, public TSkObject {
  Q_OBJECT
 public:
  explicit TListImg(QWidget* parent);

  bool ApplyKey(KeyContext& context, std::string_view key, const std::string& value) override;
  void AfterKeys(KeyContext& context) override;
  void Describe(QJsonObject& out) const override;

  // Runs the strip's commands; the engine that made the strip sets its dispatcher.
  std::function<void(const RHelpAction&)> OnAction;

  void LoadPictureList(std::string_view name);
  void RenderStrip();
  void SelectIndex(int index);
  void SelectPicture(const std::string& picture);
  int IndexOfPicture(std::string_view picture) const { return list_.IndexOfPicture(picture); }
  void UpdateStripButtons();
  // "next", "prev" or a full picture name (from the view, the keys and the buttons).
  void HandleStripCommand(std::string command);

  TSkHtml& View() const { return *view_; }
  const PictureList& List() const { return list_; }
  const std::string& CurrentName() const { return page_.currentName; }
  int CurrentIndex() const { return page_.currentIndex; }
  const StripPageSettings& PageSettings() const { return page_; }
  QAbstractButton* NextButton() const { return nextButton_; }
  QAbstractButton* PrevButton() const { return prevButton_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Step(int delta);
  void OnHover(const std::string& target);
  void TakeButton(KeyContext& context, const std::string& name, bool next);
  void BindEngine(KeyContext& context);

  TSkHtml* view_;
  PictureList list_;
  StripPageSettings page_;
  QPointer<QAbstractButton> nextButton_;
  QPointer<QAbstractButton> prevButton_;
  bool bound_ = false;
};

}  // namespace folio
