// The input controls: check boxes, radio buttons, edit boxes, combo boxes, list
// boxes and spin edits, each alone and on a built screen with the engine's
// commands, where their actions run (also while the screen is being built).

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <gmock/gmock.h>

#include "objects/sk_check_box.h"
#include "objects/sk_combo_box.h"
#include "objects/sk_edit_box.h"
#include "objects/sk_list_box.h"
#include "objects/sk_radio_button.h"
#include "objects/sk_spin_edit.h"
#include "objects_fixture.h"

namespace folio::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fixture for the input controls: files resolve in the test folder, messages are recorded, and
// both engine and standard commands (including "test") are registered.
class InputControlsTest : public ObjectsTest {
 protected:
  void SetUp() override {
    SetProgramFolder(dir_.Folder());
    SetArchiveMessageSink(&platform_.Messages());
    RegisterEngineCommands(commands_);
    RegisterStandardCommands(commands_);
  }
  void TearDown() override {
    ObjectsTest::TearDown();
    // The sink is detached after the base teardown, so messages raised during teardown are still
    // recorded.
    SetArchiveMessageSink(nullptr);
  }

  // Every message shown so far, as UTF-8, and forgets them. The "test" command
  // shows its two arguments joined by "*", which is how these tests see actions run.
  std::vector<std::string> TakeMessages() {
    std::vector<std::string> texts;
    for (const auto& message : platform_.Recorded().Messages()) texts.push_back(Cp1251ToUtf8(message.text));
    // Clearing makes each call return only the messages raised since the previous one.
    platform_.Recorded().Clear();
    return texts;
  }

  template <class T>
  T& Built(std::string_view name, ObjectKind kind) {
    // Looks the name up on the last screen BuildScreen made, filtered by object kind.
    T* object = built_->Find<T>(name, kind);
    EXPECT_NE(object, nullptr) << name;
    return *object;
  }

  // Each character is sent as a press with key code 0 and the character as text, then a release,
  // just as typed text arrives.
  static void Type(QWidget& widget, const QString& text) {
    for (const QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(&widget, &press);
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(&widget, &release);
    }
  }
  // Sends only a key code with no text, for editing and navigation keys.
  static void Press(QWidget& widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
  }
  static void DoubleClick(QListWidget& list, QPoint at) {
    QMouseEvent event(QEvent::MouseButtonDblClick, at, list.viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // Sent to the viewport because that is where a list widget receives mouse events over its
    // items.
    QApplication::sendEvent(list.viewport(), &event);
  }
};

// ---- check box ----------------------------------------------------------------

TEST_F(InputControlsTest, CheckBoxCaptionIsItsNameUntilGiven) {
  BuildScreen(
      "[main]\ntype=form\n[plain]\ntype=check_box\n[named]\ntype=check_box\ncaption=Показать схему\n");
  EXPECT_EQ(Built<TSkCheckBox>("plain", ObjectKind::CheckBox).text(), "plain");
  EXPECT_EQ(Built<TSkCheckBox>("named", ObjectKind::CheckBox).text(), QString::fromUtf8("Показать схему"));
  // A new check box starts unchecked.
  EXPECT_FALSE(Built<TSkCheckBox>("plain", ObjectKind::CheckBox).isChecked());
}

TEST_F(InputControlsTest, CheckBoxPutsOneOrZeroIntoItsAction) {
  struct Case {
    const char* action;
    const char* whenChecked;
    const char* whenUnchecked;
  };
  // The state goes last, or replaces "insert": "test*box" and "test*box*" both run with "box*1",
  // while "test*insert*state" runs with "1*state".
  for (const Case& c : {Case{"test*box", "box*1", "box*0"}, Case{"test*box*", "box*1", "box*0"},
                        Case{"test*insert*state", "1*state", "0*state"}}) {
    BuildScreen(std::string("[main]\ntype=form\n[c]\ntype=check_box\naction=") + c.action + "\n");
    auto& box = Built<TSkCheckBox>("c", ObjectKind::CheckBox);
    // The first click checks and the second unchecks, so two messages are expected in that order.
    box.click();
    box.click();
    EXPECT_THAT(TakeMessages(), ElementsAre(c.whenChecked, c.whenUnchecked)) << c.action;
  }
}

TEST_F(InputControlsTest, CheckBoxSwitchesItsControlsAndReportsMissingNames) {
  BuildScreen(
      "[main]\ntype=form\n[a]\ntype=panel\nenabled=0\n[b]\ntype=button\nenabled=0\n"
      "[c]\ntype=check_box\nenable_control=A;missing;b\naction=test*c\n");
  auto& box = Built<TSkCheckBox>("c", ObjectKind::CheckBox);
  EXPECT_THAT(box.ControlledObjects(), ElementsAre("a", "missing", "b"));
  QWidget& a = *built_->GetControl("a")->Widget();
  QWidget& b = *built_->GetControl("b")->Widget();

  // Checking enables both named controls even though "missing" lies between them.
  box.click();
  EXPECT_TRUE(a.isEnabled());
  EXPECT_TRUE(b.isEnabled());
  // The lookup's report, then the check box's own, then the action (the next name
  // is still handled).
  EXPECT_THAT(TakeMessages(),
              ElementsAre("screen.txt\r\nGetControl. Не найден контрол: missing",
                          "screen.txt\r\nПроверте параметр enable_control для чекьокса c", "c*1"));
  box.click();
  EXPECT_FALSE(a.isEnabled());
  EXPECT_FALSE(b.isEnabled());
  // Unchecking repeats the same three messages and disables both controls again.
  EXPECT_EQ(TakeMessages().size(), 3u);
}

TEST_F(InputControlsTest, CheckKeyRunsTheActionWhileTheScreenIsBuilt) {
  // Keys apply in file order: a "check" that changes the state runs the action at
  // once and switches only the names listed before it; "check=0" is no change.
  BuildScreen(
      "[main]\ntype=form\n[a]\ntype=panel\nenabled=0\n[b]\ntype=panel\nenabled=0\n"
      "[before]\ntype=check_box\nenable_control=a\naction=test*before\ncheck=1\n"
      "[after]\ntype=check_box\naction=test*after\ncheck=1\nenable_control=b\n"
      "[quiet]\ntype=check_box\naction=test*quiet\ncheck=0\n");
  // "before" named "a" before its "check=1" ran, so "a" was enabled; "after" set "check" before
  // naming "b", so "b" is still disabled.
  EXPECT_TRUE(built_->GetControl("a")->Widget()->isEnabled());
  EXPECT_FALSE(built_->GetControl("b")->Widget()->isEnabled());
  // "quiet" runs nothing, because "check=0" leaves the state unchanged.
  EXPECT_THAT(TakeMessages(), ElementsAre("before*1", "after*1"));
  // Later clicks switch every name.
  Built<TSkCheckBox>("after", ObjectKind::CheckBox).click();
  Built<TSkCheckBox>("after", ObjectKind::CheckBox).click();
  EXPECT_TRUE(built_->GetControl("b")->Widget()->isEnabled());
}

// ---- radio button -------------------------------------------------------------

TEST_F(InputControlsTest, RadioButtonsAreExclusiveAndRunNoAction) {
  BuildScreen(
      "[main]\ntype=form\n[r1]\ntype=r_button\ncaption=По тексту\ncheck=1\naction=test*r1\n"
      "[r2]\ntype=r_button\naction=test*r2\n");
  auto& r1 = Built<TSkRadioButton>("r1", ObjectKind::RadioButton);
  auto& r2 = Built<TSkRadioButton>("r2", ObjectKind::RadioButton);
  // Unlike check boxes, a radio button with no caption gets an empty text, not its name.
  EXPECT_EQ(r1.text(), QString::fromUtf8("По тексту"));
  EXPECT_EQ(r2.text(), "");
  EXPECT_TRUE(r1.isChecked());
  r2.click();
  EXPECT_TRUE(r2.isChecked());
  EXPECT_FALSE(r1.isChecked());
  // The action key is stored but clicking never runs it, as the empty message list shows.
  EXPECT_EQ(r2.Action(), "test*r2");
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

// ---- edit box -----------------------------------------------------------------

TEST_F(InputControlsTest, DigitsOnlyBoxDropsOtherCharactersAndRefusesSuchPastes) {
  // Both boxes sit on page_ without a screen; only "digits" gets the only_number key.
  TSkEditBox digits(&page_);
  TSkEditBox free(&page_);
  ASSERT_TRUE(Apply(digits, "only_number", "1"));
  Type(digits, "1a2-3 ");
  Type(free, "1a2-3 ");
  EXPECT_EQ(digits.text(), "123");
  EXPECT_EQ(free.text(), "1a2-3 ");
  // Editing keys still work in the digits-only box.
  Press(digits, Qt::Key_Backspace);
  EXPECT_EQ(digits.text(), "12");
  // A paste holding a non-digit is refused in full, not filtered down to "4".
  digits.insert("4x");
  EXPECT_EQ(digits.text(), "12");
  digits.insert("45");
  EXPECT_EQ(digits.text(), "1245");
}

TEST_F(InputControlsTest, MinimumLinkRaisesTheLinkedBoxAndHoldsIt) {
  BuildScreen(
      "[main]\ntype=form\n[to]\ntype=edit_box\nonly_number=1\n[from]\ntype=edit_box\nonly_number=1\nmin_link="
      "to\n");
  auto& from = Built<TSkEditBox>("from", ObjectKind::EditBox);
  auto& to = Built<TSkEditBox>("to", ObjectKind::EditBox);
  ASSERT_EQ(from.LinkedBox(), &to);
  Type(to, "3");
  // Typing 12 in "from" makes 12 the minimum of "to", and its 3 is raised to 12.
  Type(from, "12");
  EXPECT_EQ(to.text(), "12");
  EXPECT_EQ(to.Minimum(), 12);

  // setText goes around the check; the next key press restores the minimum, so "5" becomes "12"
  // again.
  to.setText("5");
  Press(to, Qt::Key_End);
  EXPECT_EQ(to.text(), "12");
  // A number above the minimum stays; emptying the box counts as 0.
  Type(to, "0");
  EXPECT_EQ(to.text(), "120");
  // An empty box counts as 0, which is below 12, so the Backspace press brings back "12".
  to.clear();
  Press(to, Qt::Key_Backspace);
  EXPECT_EQ(to.text(), "12");
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

// "late" is not digits-only when "b" names it; "nothing" does not exist; "lbl" is a label. None of
// the three becomes a link.
TEST_F(InputControlsTest, MinimumLinkNeedsABoxAlreadyDigitsOnly) {
  BuildScreen(
      "[main]\ntype=form\n[late]\ntype=edit_box\n[b]\ntype=edit_box\nonly_number=1\nmin_link=late\n"
      "[c]\ntype=edit_box\nonly_number=1\nmin_link=nothing\n[lbl]\ntype=label\n"
      "[d]\ntype=edit_box\nonly_number=1\nmin_link=lbl\n[late2]\ntype=edit_box\nonly_number=1\n");
  // "late" turns digits-only after "b" named it: still no link.
  Apply(Built<TSkEditBox>("late", ObjectKind::EditBox), "only_number", "1");
  auto& b = Built<TSkEditBox>("b", ObjectKind::EditBox);
  EXPECT_EQ(b.LinkedBox(), nullptr);
  Type(b, "7");
  EXPECT_EQ(Built<TSkEditBox>("late", ObjectKind::EditBox).text(), "");
  EXPECT_EQ(Built<TSkEditBox>("c", ObjectKind::EditBox).LinkedBox(), nullptr);
  EXPECT_EQ(Built<TSkEditBox>("d", ObjectKind::EditBox).LinkedBox(), nullptr);
  // "late" exists, so only the absent name and the label are reported.
  EXPECT_THAT(TakeMessages(), ElementsAre("screen.txt\r\nGetComponent. Не найден контрол: nothing",
                                          "screen.txt\r\nGetComponent. Не найден контрол: lbl"));
}

TEST_F(InputControlsTest, RingOfMinimumLinksSettles) {
  BuildScreen(
      "[main]\ntype=form\n[a]\ntype=edit_box\nonly_number=1\n[b]\ntype=edit_box\nonly_number=1\nmin_link="
      "a\n");
  auto& a = Built<TSkEditBox>("a", ObjectKind::EditBox);
  auto& b = Built<TSkEditBox>("b", ObjectKind::EditBox);
  // A link back from "a" to "b" closes a two-box ring.
  a.SetLinkedBox(&b);  // a -> b -> a
  Type(a, "9");
  // Typing 9 in "a" raises "b" to 9, and the ring stops once both hold 9.
  EXPECT_EQ(b.text(), "9");
  EXPECT_EQ(a.text(), "9");
}

TEST_F(InputControlsTest, EnterRunsTheEditBoxActionUnchanged) {
  BuildScreen("[main]\ntype=form\n[e]\ntype=edit_box\naction=test*find*insert\n");
  auto& box = Built<TSkEditBox>("e", ObjectKind::EditBox);
  // Typing alone runs nothing; only Return or Enter does.
  Type(box, "R12");
  EXPECT_THAT(TakeMessages(), IsEmpty());
  Press(box, Qt::Key_Return);
  Press(box, Qt::Key_Enter);
  // The action runs as written; "insert" stays literal because insert_text is not set.
  EXPECT_THAT(TakeMessages(), ElementsAre("find*insert", "find*insert"));
  EXPECT_EQ(box.text(), "R12");
  // Enter stops at the box: the window around it does not see it as well.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(&box, &enter);
  // The event is accepted, so it does not pass on to the window around the box.
  EXPECT_TRUE(enter.isAccepted());
  TakeMessages();
}

TEST_F(InputControlsTest, InsertTextPutsTheTypedTextIntoTheEditBoxAction) {
  BuildScreen(
      "[main]\ntype=form\n[code]\ntype=edit_box\ninsert_text=1\naction=test*open*errors.htm#insert\n"
      "[plain]\ntype=edit_box\ninsert_text=0\naction=test*open*errors.htm#insert\n");
  struct Case {
    const char* box;
    QString typed;
    const char* run;
  } const cases[] = {
      {"code", "E02", "open*errors.htm#E02"},
      {"code", "  E03 ", "open*errors.htm#E03"},  // the blanks around a code are not part of it
      {"code", "", "open*errors.htm#"},           // an empty box opens the page itself
      {"plain", "E02", "open*errors.htm#insert"},
  };
  for (const Case& c : cases) {
    auto& box = Built<TSkEditBox>(c.box, ObjectKind::EditBox);
    box.clear();
    Type(box, c.typed);
    // The box itself keeps the untrimmed text.
    EXPECT_EQ(box.text(), c.typed) << c.box;
    Press(box, Qt::Key_Return);
    EXPECT_THAT(TakeMessages(), ElementsAre(c.run)) << c.box << " " << c.typed.toStdString();
  }
}

// ---- combo box ----------------------------------------------------------------

constexpr const char* kFuses = "0,5 А;f05\r\n;без подписи\r\nБез значения\r\n2 А;f2\r\n";

TEST_F(InputControlsTest, ComboBoxFileSkipsLinesWithoutCaption) {
  dir_.Write("fuses.txt", Cp(kFuses));
  BuildScreen("[main]\ntype=form\n[c]\ntype=combo_box\naction=test*pick*insert\nload=fuses.txt\n");
  auto& combo = Built<TSkComboBox>("c", ObjectKind::ComboBox);
  ASSERT_EQ(combo.ItemCount(), 3);
  EXPECT_EQ(combo.itemText(1), QString::fromUtf8("Без значения"));
  EXPECT_EQ(combo.ItemValue(0), "f05");
  EXPECT_EQ(combo.ItemValue(1), "");
  // An index beyond the items gives an empty value rather than failing.
  EXPECT_EQ(combo.ItemValue(7), "");
  // Loading chose the first item, and that ran the action once with its value.
  EXPECT_THAT(TakeMessages(), ElementsAre("pick*f05"));  // "load" chose the first item

  combo.setCurrentIndex(1);  // the reader's choice
  combo.setCurrentIndex(2);
  // An item with no value runs with an empty last argument, which gives "pick*".
  EXPECT_THAT(TakeMessages(), ElementsAre("pick*", "pick*f2"));
}

TEST_F(InputControlsTest, ComboBoxProgramSelectionRunsByMode) {
  dir_.Write("fuses.txt", Cp(kFuses));
  dir_.Write("other.txt", Cp("0,5 А;g05\r\nБольше;g9\r\n"));
  BuildScreen(
      "[main]\ntype=form\n"
      "[edit]\ntype=combo_box\naction=test*edit*insert\nload=fuses.txt\n"
      "[pick]\ntype=combo_box\naction=test*pick*insert\nread_only=1\nload=fuses.txt\n");
  // Both boxes run their action while the screen is built, in section order.
  EXPECT_THAT(TakeMessages(), ElementsAre("edit*f05", "pick*f05"));
  auto& edit = Built<TSkComboBox>("edit", ObjectKind::ComboBox);
  auto& pick = Built<TSkComboBox>("pick", ObjectKind::ComboBox);

  // "load" again: the editable box already shows that caption, the pick-only box runs.
  for (TSkComboBox* combo : {&edit, &pick}) {
    // The key is applied the way the screen builder does it, with the built screen and the current
    // section.
    KeyContext context{*built_, section_};
    combo->ApplyKey(context, "load", "other.txt");
  }
  EXPECT_THAT(TakeMessages(), ElementsAre("pick*g05"));
  // The editable box ran nothing, yet its items were still replaced by other.txt's items.
  EXPECT_EQ(edit.ItemValue(1), "g9");

  // "combo_load" clears the selection first, so both run.
  built_->RunAction("combo_load*edit*other.txt//combo_load*pick*other.txt");
  EXPECT_THAT(TakeMessages(), ElementsAre("edit*g05", "pick*g05"));

  // Typing in the editable box chooses nothing and adds no item.
  edit.ClearSelection();
  // Keys go to the box's line edit, where the text is typed.
  Type(*edit.lineEdit(), "7,5");
  Press(*edit.lineEdit(), Qt::Key_Return);
  EXPECT_EQ(edit.ItemCount(), 2);
  // No item was chosen, so there is no value for a click.
  EXPECT_FALSE(edit.ClickValue().has_value());
  EXPECT_THAT(TakeMessages(), IsEmpty());

  // Turning pick-only on with items and nothing chosen chooses the first item.
  edit.SetReadOnly(true);
  // The first item is chosen when the mode changes, and this runs the action.
  EXPECT_EQ(edit.currentIndex(), 0);
  EXPECT_THAT(TakeMessages(), ElementsAre("edit*g05"));
}

TEST_F(InputControlsTest, ComboBoxMissingFileEmptiesTheBoxAndCommandReportsMissingBox) {
  dir_.Write("fuses.txt", Cp(kFuses));
  BuildScreen("[main]\ntype=form\n[c]\ntype=combo_box\naction=test*pick*insert\nload=fuses.txt\n");
  TakeMessages();
  // The absent file empties box "c"; the second command names no existing box.
  built_->RunAction("combo_load*c*absent.txt//combo_load*nobox*fuses.txt");
  auto& combo = Built<TSkComboBox>("c", ObjectKind::ComboBox);
  // A file that is not found empties the combo box; the list box below instead keeps its items.
  EXPECT_EQ(combo.ItemCount(), 0);
  EXPECT_EQ(combo.currentText(), "");
  EXPECT_THAT(TakeMessages(), ElementsAre("Не найден файл \r\nabsent.txt",
                                          "screen.txt\r\nGetComponent. Не найден контрол: nobox"));
}

TEST_F(InputControlsTest, WheelOverComboBoxChangesNothing) {
  dir_.Write("fuses.txt", Cp(kFuses));
  BuildScreen(
      "[main]\ntype=form\n[c]\ntype=combo_box\naction=test*pick*insert\nread_only=1\nload=fuses.txt\n");
  auto& combo = Built<TSkComboBox>("c", ObjectKind::ComboBox);
  TakeMessages();
  combo.setFocus();
  // Each wheel step is accepted by the box itself, which keeps it from the surrounding page, yet
  // the choice does not move.
  for (const int delta : {-120, 120, -120}) {
    QWheelEvent wheel(QPointF(5, 5), combo.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&combo, &wheel);
    EXPECT_TRUE(wheel.isAccepted());
  }
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

// ---- list box -----------------------------------------------------------------

TEST_F(InputControlsTest, ListBoxDoubleClickRunsTheItemValue) {
  // Lines are "caption#;#value". A line without the separator gives an item with no value, and an
  // empty line gives an empty item, so there are four items.
  dir_.Write("parts.txt", Cp("Резистор R12#;#test*part*R12\r\nБез значения\r\n\r\nДиод VD3#;#VD3\r\n"));
  BuildScreen(
      "[main]\ntype=form\n[whole]\ntype=list_box\nwidth=200\nheight=120\naction=insert\nload=parts.txt\n"
      "[appended]\ntype=list_box\ntop=130\nwidth=200\nheight=120\naction=test*diode\nload=parts.txt\n");
  auto& whole = Built<TSkListBox>("whole", ObjectKind::ListBox);
  auto& appended = Built<TSkListBox>("appended", ObjectKind::ListBox);
  ASSERT_EQ(whole.ItemCount(), 4);
  EXPECT_EQ(whole.item(0)->text(), QString::fromUtf8("Резистор R12"));
  // The stored line has the separator added even where the file had none.
  EXPECT_EQ(whole.ItemLineAt(1), Cp("Без значения#;#"));
  EXPECT_EQ(whole.item(2)->text(), "");

  // No current item: nothing. Then the line's whole action string.
  DoubleClick(whole, QPoint(5, 190));
  // The value "test*part*R12" replaces the action "insert" in full and runs as a command.
  DoubleClick(whole, whole.visualItemRect(whole.item(0)).center());
  // An item without value: nothing.
  DoubleClick(whole, whole.visualItemRect(whole.item(1)).center());
  // The empty area under the items, with an item current: nothing.
  whole.setCurrentRow(0);
  // (5, 110) is inside the viewport but below the four items.
  DoubleClick(whole, QPoint(5, 110));
  // Enter runs the current item too; a value without "insert" is appended.
  appended.setCurrentRow(3);
  // "VD3" is added to "test*diode" as a last argument, which runs "diode*VD3".
  Press(appended, Qt::Key_Return);
  // Of the five tries, only the click on item 0 and the Enter press run anything.
  EXPECT_THAT(TakeMessages(), ElementsAre("part*R12", "diode*VD3"));
}

TEST_F(InputControlsTest, ListBoxKeepsItsItemsWhenTheFileGivesNoLines) {
  dir_.Write("parts.txt", Cp("a#;#1\r\nb#;#2\r\n"));
  dir_.Write("empty.txt", "");
  dir_.Write("blank.txt", "\r\n");
  TSkListBox list(&page_);
  list.LoadItems("parts.txt");
  // An empty file gives no lines, and the two items are kept.
  list.LoadItems("empty.txt");
  // A missing file is reported and also leaves the items in place.
  list.LoadItems("absent.txt");
  EXPECT_EQ(list.ItemCount(), 2);
  EXPECT_EQ(list.ItemValue(1), "2");
  EXPECT_THAT(TakeMessages(), ElementsAre("Не найден файл \r\nabsent.txt"));
  // "\r\n" gives one empty line, which replaces the list with one empty item.
  list.LoadItems("blank.txt");
  EXPECT_EQ(list.ItemCount(), 1);
  EXPECT_EQ(list.ItemValue(0), "");
  // A host filling the list itself keeps captions and values together.
  list.AddItem({Cp("Найдено: вывод 3"), "pages\\a.htm"});
  EXPECT_EQ(list.item(1)->text(), QString::fromUtf8("Найдено: вывод 3"));
  EXPECT_EQ(list.ItemValue(1), "pages\\a.htm");
  list.ClearItems();
  EXPECT_EQ(list.ItemCount(), 0);
  // Once the list is cleared, index 0 is out of range and gives an empty value.
  EXPECT_EQ(list.ItemValue(0), "");
}

// Counts the tool-tip events that reach a widget (those the hint hook left alone).
class ToolTipCounter : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::ToolTip) ++count;
    // Returning false lets every tool-tip event go on to the viewport after it is counted.
    return false;
  }
};

TEST_F(InputControlsTest, LongListItemShowsItsWholeTextOverTheItem) {
  const std::string longText = "Стабилизатор напряжения DA1 на плате управления, вывод 3";
  dir_.Write("parts.txt", Cp("R1#;#1\r\n" + longText + "#;#2\r\n"));
  BuildScreen("[main]\ntype=form\n[l]\ntype=list_box\nwidth=120\nheight=120\nload=parts.txt\n");
  auto& list = Built<TSkListBox>("l", ObjectKind::ListBox);
  QWidget* viewport = list.viewport();
  ToolTipCounter reached;
  viewport->installEventFilter(&reached);
  const auto hover = [viewport](QPoint at) {
    QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &help);
  };
  // The long item does not fit the 120-pixel width, so its whole text is shown as a hint.
  hover(list.visualItemRect(list.item(1)).center());
  EXPECT_EQ(QToolTip::text(), QString::fromUtf8(longText.c_str()));
  // The counter saw nothing, so the hint was handled before the event reached the viewport's
  // filter.
  EXPECT_EQ(reached.count, 0);
  // A short item and the empty area below the items are left to the list itself.
  hover(list.visualItemRect(list.item(0)).center());
  hover(QPoint(5, 100));
  // Both events passed through: a short item and the empty area get no hint from this hook.
  EXPECT_EQ(reached.count, 2);
  EXPECT_THAT(TakeMessages(), IsEmpty());
}

// ---- spin edit ----------------------------------------------------------------

TEST_F(InputControlsTest, SpinEditClampsToItsRange) {
  TSkSpinEdit spin(&page_);
  // Default range is −1 to 1000000, and values outside it are clamped.
  EXPECT_EQ(spin.Minimum(), -1);
  EXPECT_EQ(spin.Maximum(), 1000000);
  spin.SetValue(-50);
  EXPECT_EQ(spin.value(), -1);
  spin.SetValue(5000000);
  EXPECT_EQ(spin.value(), 1000000);

  // The current 1000000 drops to the new maximum of 100.
  ASSERT_TRUE(Apply(spin, "max", "100"));  // a value above drops to it
  EXPECT_EQ(spin.value(), 100);
  // A minimum above the maximum leaves the value at 100, and SetValue(0) also gives 100.
  ASSERT_TRUE(Apply(spin, "min", "150"));  // above the maximum: the maximum stays
  EXPECT_EQ(spin.value(), 100);
  spin.SetValue(0);
  EXPECT_EQ(spin.value(), 100);
  ASSERT_TRUE(Apply(spin, "max", "300"));
  // With a range of 150 to 300, the value rises to the minimum of 150.
  EXPECT_EQ(spin.value(), 150);  // now the minimum holds
  Press(spin, Qt::Key_Down);
  // Key down at the minimum stays at 150, and key up steps by one to 151.
  EXPECT_EQ(spin.value(), 150);
  Press(spin, Qt::Key_Up);
  EXPECT_EQ(spin.value(), 151);
  // A value that is not a number throws ConversionError out of Apply.
  EXPECT_THROW(Apply(spin, "min", "ten"), ConversionError);
}

}  // namespace
}  // namespace folio::test
