/*
 * The enlarged picture window: a caption bar with three buttons sits above a TSkHtml view that
 * shows one picture. Open loads the picture, takes a caption from the caption file when there is
 * one, and asks FitPictureWindow whether a window showing the whole laid-out picture fits the
 * screen's work area; if it does not, the window goes full screen. Full screen is known only by
 * the frameless flag, so EnterFullScreen and LeaveFullScreen change that flag together with the
 * on-top flag and the full-screen button's look. No layout manager is used: LayOutParts places the
 * parts by hand from the constructor and from every resize.
 */
#include "print/view_pic.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QWindow>
#include <cmath>

#include "core/files/archive.h"
#include "core/files/paths.h"
#include "core/kinds/picture_window.h"
#include "engine/key_values.h"
#include "objects/control_setup.h"
#include "objects/sk_html.h"
#include "platform/platform.h"
#include "platform/qt_text.h"
#include "print/picture_printing.h"

namespace folio {
namespace {

const char kCaption[] =
    "\xD3\xE2\xE5\xEB\xE8\xF7\xE5\xED\xED\xEE\xE5 \xE8\xE7\xEE\xE1\xF0\xE0\xE6\xE5\xED\xE8\xE5";  // "Увеличенное
                                                                                                  // изображение"
const char kPrintHint[] = "\xCF\xE5\xF7\xE0\xF2\xFC";  // "Печать"
const char kFullScreenHint[] =
    "\xD0\xE0\xE7\xE2\xE5\xF0\xED\xF3\xF2\xFC \xED\xE0 \xE2\xE5\xF1\xFC \xFD\xEA\xF0\xE0\xED";  // "Развернуть
                                                                                                // на весь
                                                                                                // экран"
const char kWindowHint[] = "\xD1\xE2\xE5\xF0\xED\xF3\xF2\xFC \xE2 \xEE\xEA\xED\xEE";  // "Свернуть в окно"
const char kCloseHint[] = "\xC7\xE0\xEA\xF0\xFB\xF2\xFC";                             // "Закрыть"

constexpr int kClientWidth = 234;
constexpr int kClientHeight = 156;
constexpr int kMinimumWidth = 250;
constexpr int kMinimumHeight = 200;
constexpr int kCaptionHeight = 25;
constexpr int kButtonSize = 23;
constexpr int kPrintGap = 11;  // between the print button and the full-screen button

// Makes one fixed 23 x 23 button on the bar. NoFocus leaves the keyboard focus where it was when
// the button is clicked, and the skin name becomes the theme object that style sheets match.
QPushButton* CaptionButton(QWidget* bar, const char* skin, const std::string& hint) {
  auto* button = new QPushButton(bar);
  button->setFixedSize(kButtonSize, kButtonSize);
  button->setFocusPolicy(Qt::NoFocus);
  SetThemeObject(*button, QString::fromLatin1(skin));
  button->setToolTip(Text(hint));
  return button;
}

}  // namespace

// The buttons are made with captionBar_ as their parent, so captionBar_ must stay declared before
// them in the class: members are built in declaration order, not in the order written in this
// list.
TfrmViewPic::TfrmViewPic(EngineEnvironment& environment)
    : TSkForm(environment),
      captionBar_(new QFrame(this)),
      printButton_(CaptionButton(captionBar_, "ButtonPrint", Say(kPrintHint))),
      fullScreenButton_(CaptionButton(captionBar_, "ButtonMax", Say(kFullScreenHint))),
      closeButton_(CaptionButton(captionBar_, "ButtonClose", Say(kCloseHint))),
      view_(new TSkHtml(this)) {
  setWindowTitle(Text(Say(kCaption)));
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  setWindowFlag(Qt::WindowCloseButtonHint, true);
  escClose = true;
  SetThemeObject(*captionBar_, QStringLiteral("caption"));
  captionBar_->installEventFilter(this);

  view_->SetPlatform(&environment.platform);
  PageView& display = view_->Display();
  display.SetDefaultBackground(palette().color(QPalette::Base));
  // A picture page is as wide as its picture, not as the window.
  display.SetWrapLines(false);
  view_->SetDragScroll(true);

  // Until a skin draws the elements, the buttons carry the style's own pictures.
  printButton_->setIcon(QIcon::fromTheme(QStringLiteral("document-print"),
                                         style()->standardIcon(QStyle::SP_FileDialogContentsView)));
  closeButton_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  // Gives the full-screen button its window-mode icon, tooltip and theme object; nothing else in
  // the constructor sets them.
  SetFullScreenLook(false);

  connect(printButton_, &QPushButton::clicked, this, &TfrmViewPic::PrintFromButton);
  connect(fullScreenButton_, &QPushButton::clicked, this, &TfrmViewPic::ToggleFullScreen);
  connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
  // The Ctrl+P action belongs to the window with a window-wide shortcut, so it fires whichever
  // child has focus; unlike the print button it leaves the on-top flag alone.
  auto* print = new QAction(this);
  print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  print->setShortcutContext(Qt::WindowShortcut);
  connect(print, &QAction::triggered, this, &TfrmViewPic::PrintPicture);
  addAction(print);

  resize(kClientWidth, kClientHeight);
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  // Laid out here and not on a later resize event, so Open, which reads the view's size, sees the
  // laid-out geometry even before the window is shown.
  LayOutParts();
}

// Buttons are placed from the right edge: for a width of 250, close at x 227, full screen at 204
// and print at 250 - 69 - 11 = 170. The view takes the rest under the bar; max(0, ...) keeps its
// height from going negative.
void TfrmViewPic::LayOutParts() {
  const int w = width();
  captionBar_->setGeometry(0, 0, w, kCaptionHeight);
  const int top = (kCaptionHeight - kButtonSize) / 2;
  closeButton_->move(w - kButtonSize, top);
  fullScreenButton_->move(w - 2 * kButtonSize, top);
  printButton_->move(w - 3 * kButtonSize - kPrintGap, top);
  view_->setGeometry(0, kCaptionHeight, w, std::max(0, height() - kCaptionHeight));
}

void TfrmViewPic::resizeEvent(QResizeEvent* event) {
  TSkForm::resizeEvent(event);
  LayOutParts();
  // The bars are judged anew from a view without them: a window that grew to hold
  // the whole picture shows none, though the bars of its smaller size left less room.
  view_->SetHorzBarAllowed(false);
  view_->SetVertBarAllowed(false);
  view_->SetHorzBarAllowed(true);
  view_->SetVertBarAllowed(true);
}

// An empty BASE means the program folder. ShowPicture returns the picture's resolved path, kept
// for PicturePath and used to find the caption file; the constructor's title stays unless that
// file exists and CaptionFromFile yields a caption.
void TfrmViewPic::Open(std::string_view base, std::string_view file) {
  const std::string page = base.empty() ? ProgramFolder() : std::string(base);
  picturePath_ = view_->ShowPicture(page, file);

  const std::string captionFile = CaptionFileName(picturePath_);
  if (FileAvailable(captionFile)) {
    const TPack pack(captionFile);
    if (const std::optional<std::string> caption = CaptionFromFile(pack.Bytes()))
      setWindowTitle(Text(*caption));
  }

  // The laid-out page, the frame around the view and the screen's work area.
  const QSizeF laidOut = view_->Display().LaidOutSize();
  // Rounded up, so a layout of 300.2 x 199.5 asks for 301 x 200 pixels and no edge of the picture
  // is cut off.
  const Size pageSize{static_cast<int>(std::ceil(laidOut.width())),
                      static_cast<int>(std::ceil(laidOut.height()))};
  // The window's own screen, else the primary one; with no screen at all a fixed 1024 x 768 area
  // is used.
  const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
  const QRect work = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  // fitsScreen chooses between a normal window at least fit.needed in size and full screen.
  const PictureWindowFit fit = FitPictureWindow(
      pageSize, {width(), height()}, {view_->width(), view_->height()}, {work.width(), work.height()});
  if (fit.fitsScreen) {
    SuspendPainting();
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    // A window smaller than the page grows until the whole picture shows; a larger
    // one keeps its size.
    setMinimumSize(fit.needed.width, fit.needed.height);
    ResumePainting();
    update();
    return;
  }
  EnterFullScreen();
}

bool TfrmViewPic::StaysOnTop() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

void TfrmViewPic::SetWindowFlagNow(Qt::WindowType flag, bool on) {
  if (windowFlags().testFlag(flag) == on) return;
  // Changing a flag hides a shown window; it shows again at once (a modal loop
  // stays open across that).
  const bool wasVisible = isVisible();
  setWindowFlag(flag, on);
  if (wasVisible) show();
}

// Tooltip, icon and theme object change together: ButtonRes with the restore icon in full screen,
// ButtonMax with the maximise icon in window mode.
void TfrmViewPic::SetFullScreenLook(bool fullScreen) {
  const QString hint = Text(Say(fullScreen ? kWindowHint : kFullScreenHint));
  fullScreenButton_->setToolTip(hint);
  fullScreenButton_->setIcon(
      style()->standardIcon(fullScreen ? QStyle::SP_TitleBarNormalButton : QStyle::SP_TitleBarMaxButton));
  SetThemeObject(*fullScreenButton_, fullScreen ? QStringLiteral("ButtonRes") : QStringLiteral("ButtonMax"));
  // Style sheets match the theme object when the button is polished again.
  fullScreenButton_->style()->unpolish(fullScreenButton_);
  fullScreenButton_->style()->polish(fullScreenButton_);
}

// The order matters: the state is cleared, each flag change may hide and re-show the window, and
// only then is it maximised, so the maximised state is set on the frameless window.
void TfrmViewPic::EnterFullScreen() {
  SuspendPainting();
  setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
  SetWindowFlagNow(Qt::WindowStaysOnTopHint, true);
  SetWindowFlagNow(Qt::FramelessWindowHint, true);
  SetFullScreenLook(true);
  setWindowState(windowState() | Qt::WindowMaximized);
  ResumePainting();
}

void TfrmViewPic::LeaveFullScreen() {
  SetWindowFlagNow(Qt::FramelessWindowHint, false);
  SetWindowFlagNow(Qt::WindowStaysOnTopHint, false);
  SetFullScreenLook(false);
  setWindowState(windowState() & ~Qt::WindowMaximized);
}

void TfrmViewPic::ToggleFullScreen() {
  // The two modes are told apart by the window's border.
  if (FullScreen())
    LeaveFullScreen();
  else
    EnterFullScreen();
}

// Full screen is judged by the frameless flag alone, so a change to that flag anywhere else also
// changes what the full-screen button does.
bool TfrmViewPic::FullScreen() const { return windowFlags().testFlag(Qt::FramelessWindowHint); }

// The on-top flag is not put back after printing; it returns only when EnterFullScreen runs again.
void TfrmViewPic::PrintFromButton() {
  SetWindowFlagNow(Qt::WindowStaysOnTopHint, false);
  PrintPicture();
}

void TfrmViewPic::PrintPicture() { PrintPictureView(*this, Environment(), *view_); }

bool TfrmViewPic::eventFilter(QObject* watched, QEvent* event) {
  // Only left presses on the bar of a window that is not maximised are taken, and returning true
  // keeps the bar from seeing them; other presses on the bar go on unhandled, and every other
  // object goes to TSkForm.
  if (watched == captionBar_ && event->type() == QEvent::MouseButtonPress) {
    const auto* press = static_cast<QMouseEvent*>(event);
    // Dragging the caption bar moves the window (not a maximised one).
    if (press->button() == Qt::LeftButton && !isMaximized()) {
      if (QWindow* handle = windowHandle()) handle->startSystemMove();
      return true;
    }
    return false;
  }
  return TSkForm::eventFilter(watched, event);
}

void ShowEnlargedPicture(EngineEnvironment& environment, std::string_view base, std::string_view file) {
  TfrmViewPic window(environment);
  window.Open(base, file);
  environment.platform.RunModal(window);
}

void InstallPictureWindow(EngineEnvironment& environment) {
  environment.showEnlargedPicture = [&environment](std::string_view base, std::string_view file) {
    ShowEnlargedPicture(environment, base, file);
  };
}

}  // namespace folio
