#pragma once
// TfrmViewPic: the enlarged picture window. A page view showing one picture under
// a caption bar with print, full-screen and close buttons. It opens at a size that
// shows the whole picture, or full screen (no border, on top, maximised) when that
// does not fit the screen's work area; the caption comes from the picture's
// caption file ("NAME.cap", first line) when there is one. The caption bar drags
// the window, Esc closes it, Ctrl+P prints without touching "on top", the print
// button switches "on top" off first.
//
// ShowEnlargedPicture opens one window modally through the platform seam and
// frees it; InstallPictureWindow lets the page views of an environment open it.

#include <QPointer>
#include <string>
#include <string_view>

#include "engine/sk_form.h"

class QFrame;
class QPushButton;

namespace folio {

class TSkHtml;

class TfrmViewPic : public TSkForm {
  Q_OBJECT
 public:
  explicit TfrmViewPic(EngineEnvironment& environment);

  // Shows FILE (a picture reference of the page BASE; the program folder when BASE
  // is empty), takes the caption file's caption and sizes the window.
  void Open(std::string_view base, std::string_view file);

  // Window mode <-> full screen (either full-screen button).
  void ToggleFullScreen();
  // The print button: "on top" off, then printing. Ctrl+P prints only.
  void PrintFromButton();
  void PrintPicture();

  bool FullScreen() const;
  bool StaysOnTop() const;
  const std::string& PicturePath() const { return picturePath_; }
  TSkHtml& View() const { return *view_; }
  QFrame& CaptionBar() const { return *captionBar_; }
  QPushButton& PrintButton() const { return *printButton_; }
  QPushButton& FullScreenButton() const { return *fullScreenButton_; }
  QPushButton& CloseButton() const { return *closeButton_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LayOutParts();
  void EnterFullScreen();
  void LeaveFullScreen();
  void SetWindowFlagNow(Qt::WindowType flag, bool on);
  void SetFullScreenLook(bool fullScreen);

  QFrame* captionBar_;
  QPushButton* printButton_;
  QPushButton* fullScreenButton_;
  QPushButton* closeButton_;
  TSkHtml* view_;
  std::string picturePath_;
};

void ShowEnlargedPicture(EngineEnvironment& environment, std::string_view base, std::string_view file);

// Page views of this environment open the enlarged picture window for picture links.
void InstallPictureWindow(EngineEnvironment& environment);

}  // namespace folio
