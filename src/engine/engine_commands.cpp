// The commands the engine runs itself.

#include <QCoreApplication>
#include <QCursor>
#include <QMenu>
#include <QScreen>
#include <QWidget>
#include <memory>

#include "core/base/values.h"
#include "core/files/paths.h"
#include "engine/command_table.h"
#include "engine/dock.h"
#include "engine/sk_form.h"
#include "engine/sk_object.h"
#include "engine/sk_pop_menu.h"
#include "engine/sk_stract.h"
#include "platform/platform.h"

namespace folio {
namespace {

const std::string kMenuShowNotFound =
    "menu_show. \xCD\xE5 \xED\xE0\xE9\xE4\xE5\xED \xEA\xEE\xED\xF2\xF0\xEE\xEB ";  // "menu_show. Не найден
                                                                                   // контрол "

// Runs `operation` on the object of `kind` named by a0 (reported when missing).
void OnNamed(CommandCall& call, ObjectKind kind, void (*operation)(TSkObject&)) {
  if (TSkObject* object = call.engine.GetComponent(call.a0, kind)) operation(*object);
}

void FormShow(CommandCall& call) {
  if (call.a0.empty()) return;
  TSkForm& host = call.engine.Host();
  // The window and its engine live while the window is open; freeing the engine
  // afterwards deletes its temporary copy of the description file.
  auto* window = new TfrmFORM(host.Environment(), &host);
  {
    TSkStract engine(*window, call.a0);
    engine.Build();
    engine.Activate();
    host.Environment().platform.RunModal(*window);
  }
  delete window;
}

// Fitting of every image of the engine, stopped and resumed around a window change.
void SuspendScaling(TSkStract& engine) {
  for (TSkObject* image : engine.Objects().ObjectsOf(ObjectKind::Image)) image->SuspendScaling();
}
void ResumeScaling(TSkStract& engine) {
  for (TSkObject* image : engine.Objects().ObjectsOf(ObjectKind::Image)) image->ResumeScaling();
}

void FormClose(CommandCall& call) {
  SuspendScaling(call.engine);
  TSkForm& host = call.engine.Host();
  if (!call.a0.empty()) {
    host.modalResult = IntFromText(call.a0);
    host.close();
    return;
  }
  host.close();
  host.Environment().platform.EndProgram();
}

void MenuShow(CommandCall& call) {
  TSkStract& engine = call.engine;
  auto* menu = engine.Find<TSkPopMenu>(call.a0, ObjectKind::PopMenu);
  if (menu == nullptr) return;
  engine.Menus().RebuildHistoryMenu(*menu);
  QPoint at(call.record.X, call.record.Y + call.record.Height);
  if (call.record.Height == 0 && call.record.X == 0 && call.record.Y == 0 && !call.a1.empty()) {
    TSkObject* anchor = nullptr;
    {
      // A speed button is no fault: only a name that is neither is reported.
      QuietLookups quiet(engine);
      anchor = engine.GetComponent(call.a1, ObjectKind::Button);
      if (anchor == nullptr) anchor = engine.GetComponent(call.a1, ObjectKind::SpeedButton);
    }
    if (anchor == nullptr) {
      engine.Host().Environment().platform.Messages().ShowMessage(MessageKind::Plain,
                                                                  kMenuShowNotFound + call.a1);
    } else {
      const QPoint origin = anchor->Widget()->mapToGlobal(QPoint(0, 0));
      at = QPoint(origin.x(), origin.y() + anchor->Widget()->height());
    }
  }
  engine.Host().Environment().platform.PopupMenu(*menu, at);
}

}  // namespace

void RegisterEngineCommands(CommandTable& table) {
  table.Register("click_but", [](CommandCall& call) {
    if (TSkObject* button = call.engine.GetComponent(call.a0, ObjectKind::Button)) {
      call.engine.Dispatcher().OnObjectClick(*button);
    }
  });
  table.Register("click_spbut", [](CommandCall& call) {
    if (TSkObject* button = call.engine.GetComponent(call.a0, ObjectKind::SpeedButton)) {
      call.engine.Dispatcher().OnObjectClick(*button);
    }
  });
  table.Register("spbutton_down", [](CommandCall& call) {
    if (TSkObject* button = call.engine.GetComponent(call.a0, ObjectKind::SpeedButton)) {
      button->SetPressed(BoolFromText(call.a1, true));
    }
  });
  table.Register("sbutton_down", [](CommandCall& call) {
    OnNamed(call, ObjectKind::SpeedButton, [](TSkObject& button) { button.ToggleDown(); });
  });
  table.Register("split_show_or_hide", [](CommandCall& call) {
    OnNamed(call, ObjectKind::Splitter, [](TSkObject& splitter) { splitter.ShowOrHide(); });
  });
  table.Register("panel_show_or_hide", [](CommandCall& call) {
    OnNamed(call, ObjectKind::Panel, [](TSkObject& panel) { panel.ShowOrHide(); });
  });
  table.Register("form_close", FormClose);
  table.Register("form_mini", [](CommandCall& call) {
    TSkForm& host = call.engine.Host();
    if (host.isMinimized())
      host.showNormal();
    else
      host.showMinimized();
  });
  table.Register("form_maxi", [](CommandCall& call) {
    TSkForm& host = call.engine.Host();
    SuspendScaling(call.engine);
    if (host.isMaximized())
      host.showNormal();
    else
      host.showMaximized();
    ResumeScaling(call.engine);
    host.update();
  });
  table.Register("form_show", FormShow);
  table.Register("run", [](CommandCall& call) {
    call.engine.Host().Environment().platform.ShellOpen(ProgramPath(call.a0), call.a1, "open");
  });
  table.Register("help_id", [](CommandCall& call) { call.engine.Form().SetHelpTopic(call.a0); });
  table.Register("help", [](CommandCall& call) {
    const std::string& topic = call.a1.empty() ? call.engine.Form().HelpTopic() : call.a1;
    call.engine.Host().Environment().platform.ShowHelp(ProgramPath(call.a0), topic);
  });
  table.Register("nil", [](CommandCall&) {});  // does nothing: a placeholder where an action is required
  table.Register("test", [](CommandCall& call) {
    call.engine.Host().Environment().platform.Messages().ShowMessage(MessageKind::Plain,
                                                                     call.a0 + "*" + call.a1);
  });
  table.Register("visible", [](CommandCall& call) {
    if (TSkObject* object = call.engine.GetControl(call.a0)) {
      QWidget* widget = object->Widget();
      widget->setVisible(BoolFromText(call.a1, true));
      // Aligned controls that appear or go take or give back room, as on a resize.
      if (widget->parentWidget() != nullptr) DockChildren(widget->parentWidget());
    }
  });
  table.Register("enabled", [](CommandCall& call) {
    if (TSkObject* object = call.engine.GetControl(call.a0))
      object->Widget()->setEnabled(BoolFromText(call.a1, true));
  });
  table.Register("menu_show", MenuShow);
  table.Register("menu_del_favore",
                 [](CommandCall& call) { call.engine.Favorites().Delete(call.command.Params); });
}

}  // namespace folio
