#include "objects/html_ex.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>

#include "core/files/archive.h"
#include "core/files/paths.h"
#include "engine/key_colours.h"
#include "objects/control_setup.h"

namespace folio {
namespace {

// The skinned bars' page size is the display's large change plus this.
constexpr int kPageSizeExtra = 25;

// QScrollBar positions run from its minimum to its maximum, so the bar takes the
// display's position range (extent less visible extent).
void Mirror(QScrollBar& bar, const ScrollInfo& info) {
  const QSignalBlocker quiet(bar);
  bar.setRange(info.minimum, std::max(info.minimum, info.maximum - info.largeChange));
  bar.setPageStep(info.largeChange + kPageSizeExtra);
  bar.setSingleStep(info.smallChange);
  bar.setValue(info.position);
}

}  // namespace

std::vector<std::string> CenteredPage(std::string_view text, std::string_view align) {
  const std::string alignment = align.empty() ? std::string("center") : std::string(align);
  return {"<table width=\"100%\" height=\"100%\" border=\"0\"><tr><td><div align=\"" + alignment + "\">",
          std::string(text), "</div></td></tr></table>"};
}

THtmlEx::THtmlEx(QWidget* parent)
    : QWidget(parent),
      display_(MakeLightPageView(this).release()),
      horzBar_(new QScrollBar(Qt::Horizontal, this)),
      vertBar_(new QScrollBar(Qt::Vertical, this)) {
  KeepColour(*this, QPalette::Window, Qt::white);
  setAutoFillBackground(true);

  for (QScrollBar* bar : {horzBar_, vertBar_}) {
    SetThemeObject(*bar, QStringLiteral("default"));
    bar->hide();
  }
  connect(horzBar_, &QScrollBar::valueChanged, this, [this](int value) { display_->SetHorzPosition(value); });
  connect(vertBar_, &QScrollBar::valueChanged, this, [this](int value) { display_->SetVertPosition(value); });
  display_->onScroll = [this] { CopyPositionsToBars(); };

  display_->onKeyDown = [this](QKeyEvent&) { SyncBars(); };
  display_->onKeyUp = [this](QKeyEvent&) { SyncBars(); };
  display_->onWheel = [this] { CopyPositionsToBars(); };
  display_->onLinkHover = [this](const std::string&) { SyncBars(); };
  display_->onHistoryChange = [this] { HistoryChanged(); };
  display_->onPageShown = [this] { SyncBars(); };
  display_->onScrollRangeChange = [this] {
    if (display_->LayoutInSlices()) SyncBars();
  };
  display_->SetHistoryMaxCount(PageHistory::kDefaultMaxCount);
  LayOut();
}

void THtmlEx::LoadPage(std::string_view name) {
  display_->LoadFile(name);
  // A big page still being parsed syncs the bars when it arrives.
  if (!display_->LoadPending()) SyncBars();
}

void THtmlEx::LoadLines(const std::vector<std::string>& lines) {
  display_->ShowLines(lines, {});
  SyncBars();
}

void THtmlEx::LoadText(std::string_view text) {
  display_->ShowText(text, ProgramFolder());
  SyncBars();
}

void THtmlEx::LoadCentered(std::string_view text, std::string_view align) {
  LoadLines(CenteredPage(text, align));
}

void THtmlEx::SetHorzBarAllowed(bool allowed) {
  horzAllowed_ = allowed;
  SyncBars();
}

void THtmlEx::SetVertBarAllowed(bool allowed) {
  vertAllowed_ = allowed;
  SyncBars();
}

int THtmlEx::HorzPosition() const { return display_->HorzPosition(); }

void THtmlEx::SetHorzPosition(int position) {
  display_->SetHorzPosition(position);
  SyncBars();
}

void THtmlEx::SetDocPosition(int position) {
  display_->SetDocPosition(position);
  SyncBars();
}

void THtmlEx::SyncBars() {
  // While a big page is parsed the page shown keeps its bars (asking the display
  // would wait for the new page).
  if (syncing_ || display_->LoadPending()) return;
  syncing_ = true;
  // Showing or hiding a bar changes the display's size, which can reflow the page
  // and change whether the other bar is needed; a few rounds settle it.
  for (int round = 0; round < 3; ++round) {
    // A big page laid out a slice at a time is not finished here (that would
    // freeze the window): the bars follow its ranges as they grow.
    const bool soFar = display_->LayoutInSlices();
    const ScrollInfo horizontal = soFar ? display_->HorzScrollSoFar() : display_->HorzScroll();
    const ScrollInfo vertical = soFar ? display_->VertScrollSoFar() : display_->VertScroll();
    const bool showHorizontal = horzAllowed_ && display_->Widget().width() < horizontal.maximum;
    const bool showVertical = vertAllowed_ && display_->Widget().height() < vertical.maximum;
    if (showHorizontal) Mirror(*horzBar_, horizontal);
    if (showVertical) Mirror(*vertBar_, vertical);
    const bool changed = showHorizontal == horzBar_->isHidden() || showVertical == vertBar_->isHidden();
    horzBar_->setVisible(showHorizontal);
    vertBar_->setVisible(showVertical);
    if (!changed) break;
    LayOut();
  }
  syncing_ = false;
}

void THtmlEx::CopyPositionsToBars() {
  if (display_->LoadPending()) return;
  {
    const QSignalBlocker quiet(horzBar_);
    horzBar_->setValue(display_->HorzPosition());
  }
  const QSignalBlocker quiet(vertBar_);
  vertBar_->setValue(display_->VertPosition());
}

void THtmlEx::HistoryChanged() { SyncBars(); }

void THtmlEx::ReplaceDisplay(std::unique_ptr<PageView> replacement) {
  PageView& old = *display_;
  PageView& next = *replacement;
  old.HandEventsTo(next);
  next.SetPopupMenu(old.PopupMenu());
  next.SetDefaultFontFace(old.DefaultFont().family());
  if (old.DefaultFont().pointSize() > 0) next.SetDefaultFontSize(old.DefaultFont().pointSize());
  next.SetDefaultBackground(old.DefaultBackground());
  next.SetNoSelect(old.NoSelect());
  next.SetHistoryMaxCount(old.History().MaxCount());
  const std::string shown = old.CurrentFile();
  // The old display says nothing more and goes once its own handlers are done.
  old.ClearEvents();
  old.Widget().hide();
  old.Widget().deleteLater();
  display_ = replacement.release();
  display_->Widget().show();
  LayOut();
  if (!shown.empty() && FileAvailable(shown)) {
    try {
      display_->LoadFile(shown);
    } catch (const HtmlLoadError&) {
      // The page went away meanwhile: the new display starts empty.
    }
  }
  SyncBars();
}

void THtmlEx::LayOut() {
  const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  const int barHeight = horzBar_->isHidden() ? 0 : extent;
  const int barWidth = vertBar_->isHidden() ? 0 : extent;
  horzBar_->setGeometry(0, height() - extent, width(), extent);
  vertBar_->setGeometry(width() - extent, 0, extent, std::max(0, height() - barHeight));
  display_->Widget().setGeometry(0, 0, std::max(0, width() - barWidth), std::max(0, height() - barHeight));
}

void THtmlEx::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
  SyncBars();
  update();
}

}  // namespace folio
