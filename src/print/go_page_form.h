#pragma once
// TGoPageForm: the go-to-page dialog. "Перейти на страницу", client 231 x 138,
// centred; a label in the preview's message font, a group box holding the spin
// edit "PageNum" (from 1), and "Ok" and "Отмена". Entering the field selects its
// text; Enter in it acts as "Ok", Esc (on key release) and "Отмена" cancel.

#include <QDialog>

class QSpinBox;
class QPushButton;

namespace folio {

class TGoPageForm : public QDialog {
  Q_OBJECT
 public:
  // The spin edit runs from 1 to pageCount and starts at `page` (from 1).
  TGoPageForm(QWidget* parent, const QFont& messageFont, int pageCount, int page);

  QSpinBox& PageNum() const { return *pageNum_; }
  QPushButton& OkButton() const { return *ok_; }
  QPushButton& CancelButton() const { return *cancel_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QSpinBox* pageNum_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace folio
