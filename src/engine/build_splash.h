#pragma once
// BuildSplash: the splash a form section can ask for ("splash") while its screen
// is built. It shows the splash window, advances its progress bar by a step for
// every object whose keys are applied, and at the end of the build closes it or,
// when the form keeps it ("splash_close_auto" off), fills its bar.

#include <memory>
#include <string_view>

namespace folio {

class SplashWindow;

class BuildSplash {
 public:
  BuildSplash();
  ~BuildSplash();
  BuildSplash(const BuildSplash&) = delete;
  BuildSplash& operator=(const BuildSplash&) = delete;

  // Shows the splash of a "splash" value: "PICTURE" or
  // "PICTURE*STEP*LEFT*TOP*WIDTH*HEIGHT" (a bar, with its step and bounds). A
  // picture that cannot be read shows no splash.
  void Show(std::string_view value);
  void Close();
  SplashWindow* Window() const { return window_.get(); }

  // The bar advances by the step for every object whose keys are applied.
  void StepProgress();

  // The form's "splash_close_auto" (default on).
  bool ClosesAtEnd() const { return closeAtEnd_; }
  void SetClosesAtEnd(bool close) { closeAtEnd_ = close; }
  // The end of the build: closes the splash, or fills its bar when it stays.
  void BuildEnded();

 private:
  std::unique_ptr<SplashWindow> window_;
  int progressStep_ = 0;
  bool closeAtEnd_ = true;
};

}  // namespace folio
