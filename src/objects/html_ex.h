#pragma once
// THtmlEx: a page view (PageView, the light renderer unless told otherwise) with
// skinned scroll bars, the base of every page view.
//
// The display's own scroll bars are off; two skinned bars (QScrollBar widgets with
// the theme object "default", as skinned controls have) stand at the bottom and right
// edges and mirror the display's scroll state (SyncBars): a bar is shown while its
// direction is allowed and the page is larger than the display that way. The
// horizontal bar spans the whole width, the vertical bar the height above it, and
// the display fills the rest. Moving a skinned bar scrolls the display.
//
// SyncBars runs after every load, every position change made through the
// operations below, every size change, every key the display handles, every
// change of the link under the pointer and every history change; whenever the
// display scrolls by itself (wheel, keys, finding text) the bars' positions follow.

#include <QWidget>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "objects/page_view.h"

class QScrollBar;

namespace folio {

class THtmlEx : public QWidget {
  Q_OBJECT
 public:
  explicit THtmlEx(QWidget* parent);

  PageView& Display() const { return *display_; }
  QScrollBar& HorzBar() const { return *horzBar_; }
  QScrollBar& VertBar() const { return *vertBar_; }

  // "NAME" or "NAME#ANCHOR" through the lookup; throws HtmlLoadError when the file
  // is not available (the page shown stays).
  void LoadPage(std::string_view name);
  // The lines joined, as a document without a base name.
  void LoadLines(const std::vector<std::string>& lines);
  // A document whose relative names resolve against the program folder.
  void LoadText(std::string_view text);
  // The text centred in a page-sized table; align is "left", "right" or "center"
  // (the default when empty).
  void LoadCentered(std::string_view text, std::string_view align);

  void SetHorzBarAllowed(bool allowed);
  void SetVertBarAllowed(bool allowed);
  bool HorzBarAllowed() const { return horzAllowed_; }
  bool VertBarAllowed() const { return vertAllowed_; }

  int HorzPosition() const;
  void SetHorzPosition(int position);
  void SetDocPosition(int position);

  // Mirrors the display's scroll state onto the skinned bars.
  void SyncBars();

  // Puts `replacement` (a renderer whose widget is a child of this view) in the
  // place of the display: it takes over the display's events, pop-up menu, font,
  // background, selection mode and history length, and shows the page shown (with
  // its anchor-less name). The old display is deleted once control returns to the
  // event loop, so a renderer may ask for its own replacement from its handlers.
  virtual void ReplaceDisplay(std::unique_ptr<PageView> replacement);

 protected:
  // Runs on every history change of the display; views add their own reaction.
  virtual void HistoryChanged();
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LayOut();
  void CopyPositionsToBars();

  PageView* display_;  // its widget is a child of this view
  QScrollBar* horzBar_;
  QScrollBar* vertBar_;
  bool horzAllowed_ = true;
  bool vertAllowed_ = true;
  bool syncing_ = false;
};

// The centring wrapper of LoadCentered: three lines, a page-sized table around the
// text aligned by `align` ("center" when empty).
std::vector<std::string> CenteredPage(std::string_view text, std::string_view align);

}  // namespace folio
