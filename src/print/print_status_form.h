#pragma once
// TPrnStatusForm: the status window under which pages are formatted and printed.
// "Статус", client 245 x 94, centred on the desktop; a centred status line and an
// "Отмена" button that only sets the cancel flag: the work stops at its next page.
//
// The window is shown (application-modal) before the work begins and the work
// runs on the user-interface thread; every page event repaints the window and
// processes pending events, so "Отмена" and the close button are heard.

#include <QDialog>
#include <functional>

#include "print/page_renderer.h"

class QLabel;
class QPushButton;

namespace folio {

class TPrnStatusForm : public QDialog {
  Q_OBJECT
 public:
  TPrnStatusForm(QWidget* parent, const QFont& messageFont);

  // Shows the window, runs `work` with the page-progress handler and closes the
  // window. Returns false when the work was cancelled.
  bool Run(const std::function<void(const PageProgress& progress)>& work);

  // The page-progress handler: "Форматирование" for page 0, "Номер страницы N"
  // otherwise; sets the stop flag once cancelled.
  void Progress(int pageNumber, bool& stop);

  bool Cancelled() const { return cancelled_; }
  void Cancel() { cancelled_ = true; }
  QLabel& StatusLine() const { return *status_; }
  QPushButton& CancelButton() const { return *cancel_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  QLabel* status_;
  QPushButton* cancel_;
  bool cancelled_ = false;
  bool running_ = false;
};

}  // namespace folio
