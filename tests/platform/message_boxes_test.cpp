// Message boxes and Qt's own dialogs speak the manuals' language: the buttons of the
// boxes as they are shown, and Qt's translations whatever the machine's locale.

#include "platform/message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/interface_language.h"
#include "qt_application.h"

namespace folio {
namespace {

using test::Application;

// The texts of the buttons of the box ShowMessage opens, read while it is open.
QStringList ShownButtons(MessageKind kind) {
  Application();
  QStringList texts;
  QTimer::singleShot(0, [&texts]() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    for (QAbstractButton* button : box->buttons()) texts << button->text();
    box->done(0);
  });
  QtMessageBoxes().ShowMessage(kind, "text");
  return texts;
}

TEST(MessageBoxesTest, ButtonsAreRussian) {
  const struct {
    MessageKind kind;
    const char* buttons;
  } cases[] = {
      {MessageKind::Error, "Да"},
      {MessageKind::Info, "ОК"},
      {MessageKind::Plain, "ОК"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.buttons);
    EXPECT_EQ(ShownButtons(c.kind), QStringList{QString::fromUtf8(c.buttons)});
  }
}

TEST(MessageBoxesTest, QtDialogsAreRussianWhateverTheLocale) {
  QApplication& application = Application();
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  ASSERT_TRUE(InstallInterfaceTranslations(application)) << "qt6-translations-l10n is installed";
  const struct {
    const char* context;
    const char* english;
    const char* russian;
  } cases[] = {
      {"QPlatformTheme", "Cancel", "Отмена"},
      {"QPlatformTheme", "&No", "&Нет"},
      {"QFileDialog", "Look in:", "Перейти к:"},
      {"QPrintDialog", "Print", "Печать"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.english);
    EXPECT_EQ(QCoreApplication::translate(c.context, c.english), QString::fromUtf8(c.russian));
  }
}

}  // namespace
}  // namespace folio
