#pragma once
// TSkForm: the window class that hosts engines. It holds the notebook (one page per
// engine), the hot-key table, the start action, the page colour and the switches
// of the form section; TfrmFORM is the plain window that "form_show" opens.

#include <QFont>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

#include "core/describe/hot_key_table.h"
#include "engine/engine_environment.h"
#include "engine/rhelp_action.h"

namespace folio {

class TSkNotebook;

class TSkForm : public QWidget {
  Q_OBJECT
 public:
  explicit TSkForm(EngineEnvironment& environment, QWidget* parent = nullptr);
  ~TSkForm() override;

  EngineEnvironment& Environment() const { return environment_; }
  // `russian`, one of the viewer's own texts, in the manual's reader language.
  std::string Say(std::string_view russian) const { return ReaderText(environment_.readerLanguage, russian); }

  // State set by the form section's keys and by the engines.
  std::string effect;           // show effect ("Fade", "SlideDown", ...), "" for none
  bool escClose = false;        // Esc closes the window
  bool moving = false;          // pressing the mouse on the window (or wired objects) moves it
  std::string descriptionName;  // heading of engine error messages
  std::string startAction;      // run by each engine at the end of its build
  bool helpButton = false;
  std::string helpAction;
  QFont messageFont;
  std::string maxButtons;       // ";"-terminated names shown only while maximised
  std::string normalButtons;    // ... only while not maximised
  std::uint32_t pageColor = 0;  // 0: none
  TSkHotKey hotKeys;
  int modalResult = 0;  // set by "form_close" with a number
  // The window's own menu (a "pop_menu" with "menu_system"): opened by Alt+Space
  // and by a right click on the window where no control takes it. Without one the
  // window manager's window menu serves.
  QPointer<QMenu> systemMenu;
  void ShowSystemMenu(const QPoint& at);

  // Set by the active engine.
  std::function<void(const RHelpAction&)> actionEvent;
  std::function<void(int width, int height)> sizeEvent;
  // Before the window changes between normal and maximised, with the state it leaves.
  std::function<void(bool wasMaximised)> maximiseNotification;
  // Before the window takes a new size.
  std::function<void()> resizeNotification;

  TSkNotebook* Notebook() const { return notebook_; }
  // Creates the notebook (the first engine does), filling the window.
  TSkNotebook* CreateNotebook();
  int CurrentPageIndex() const;

  // Adds a hot key from "SHORTCUT*ACTION" on the current page (every page while
  // there is no notebook).
  void AddHotKey(std::string_view definition);

  // Painting switch, nested.
  void SuspendPainting();
  void ResumePainting();

  // Starts moving the window with the mouse (left button, not maximised, moving on).
  void MoveHandler(Qt::MouseButton button);

  // Window switches of the form section.
  void SetDialogFrame(bool dialog);
  void SetSizeable(bool sizeable);
  // The same size limits, the frame's buttons left as they are: changing a
  // shown window's flags makes its platform window anew (shown, laid out and
  // painted again), too slow for a window that grows and shrinks as the reader
  // types. With equal least and greatest sizes the window cannot be resized
  // or maximised either way.
  void SetSizeLimits(bool sizeable);
  void SetHideCaption(bool hide);
  void SetHelpButton(bool on);
  void SetMinimumClientSize(int width, int height);
  bool Sizeable() const { return sizeable_; }
  int MinimumClientWidth() const { return minimumWidth_; }
  int MinimumClientHeight() const { return minimumHeight_; }

  // Gives the window a new client size now (also while hidden, when Qt would hold
  // the resize back): the proportions are captured, the notebook fills the window
  // and the size event runs.
  void SetClientSize(int width, int height);

  // Set when the window's position was given (the form's "left" or "top" keys, a
  // saved position): it is then kept on first show instead of centring.
  bool positionGiven = false;
  // Set when the window's bounds are to be kept exactly as it is first shown: a
  // saved position, already fitted onto the screens as it was read.
  bool keepBounds = false;

  // Places the window on its screen as it is first shown: centred unless its
  // position was given, then shrunk and moved as far as needed to lie within the
  // screen's available area with room for a window frame, so that no part of it
  // (its buttons) is out of reach. Bounds to be kept are left as they are.
  void PlaceOnScreen();

  // Runs an action through the action event, as hot keys and the help button do.
  void FireAction(const RHelpAction& action);

  // Handles a key as the window's key preview does; true when it was consumed.
  bool HandleKey(int qtKey, Qt::KeyboardModifiers modifiers);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void SetFrameFlag(Qt::WindowType flag, bool on);
  void PlayShowEffect();
  void FitContents();
  QWidget* FirstKeyReceiver() const;

  EngineEnvironment& environment_;
  TSkNotebook* notebook_ = nullptr;
  int paintSuspended_ = 0;
  bool sizeable_ = true;
  int minimumWidth_ = 0;
  int minimumHeight_ = 0;
  bool placed_ = false;
};

// The window of "form_show": 783 x 540, centred on the screen.
class TfrmFORM : public TSkForm {
  Q_OBJECT
 public:
  explicit TfrmFORM(EngineEnvironment& environment, QWidget* parent = nullptr);
};

// Centres a top-level window on its screen.
void CenterOnScreen(QWidget& window);

}  // namespace folio
