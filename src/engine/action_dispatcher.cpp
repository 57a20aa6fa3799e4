#include "engine/action_dispatcher.h"

#include <QPoint>
#include <QWidget>
#include <memory>

#include "core/base/strings.h"
#include "core/describe/action_string.h"
#include "engine/build_error.h"
#include "engine/command_table.h"
#include "engine/sk_form.h"
#include "engine/sk_object.h"
#include "engine/sk_stract.h"
#include "platform/platform.h"

namespace folio {
namespace {

// A command's hold on the rest of its action string (CommandCall::HoldRest).
struct HeldRest {
  bool held = false;      // the command asked to hold the rest
  bool returned = false;  // the command has returned
  bool resumed = false;   // the command let the rest go
};

const std::string kCheckEnableControl =
    "\xCF\xF0\xEE\xE2\xE5\xF0\xF2\xE5 \xEF\xE0\xF0\xE0\xEC\xE5\xF2\xF0 enable_control \xE4\xEB\xFF "
    "\xF7\xE5\xEA\xFC\xEE\xEA\xF1\xE0 ";  // "Проверте параметр enable_control для чекьокса "

// Argument n of a command; a file-dialog argument asks the user now.
std::string ActionArgument(Platform& platform, const RCommand& command, std::size_t n) {
  if (n >= command.Args.size()) return {};
  const std::string& argument = command.Args[n];
  if (const std::optional<std::string> filter = OpenFileFilter(argument))
    return platform.AskFileName(*filter);
  return argument;
}

}  // namespace

void ActionDispatcher::RunAction(std::string_view action) { Dispatch({std::string(action), 0, 0, 0}); }

void ActionDispatcher::Dispatch(const RHelpAction& record) {
  const TSkCommand commands(record.Action);
  Platform& platform = engine_.Host().Environment().platform;
  const CommandTable& table = engine_.Host().Environment().commands;
  try {
    for (std::size_t i = 0; i < commands.Count(); ++i) {
      const RCommand& command = commands.Command(i);
      CommandCall call{engine_, record, command, ActionArgument(platform, command, 0),
                       ActionArgument(platform, command, 1)};
      if (const CommandHandler* handler = table.Find(command.Name)) {
        const auto held = std::make_shared<HeldRest>();
        call.holdRest = [this, held, alive = std::weak_ptr<int>(alive_),
                         rest = RHelpAction{command.Rest, record.Height, record.X, record.Y}] {
          held->held = true;
          return std::function<void()>([this, held, alive, rest] {
            if (held->resumed) return;
            held->resumed = true;
            // Still inside the command: the loop goes on with the rest.
            if (!held->returned || alive.expired()) return;
            if (!rest.Action.empty()) Dispatch(rest);
          });
        };
        (*handler)(call);
        held->returned = true;
        if (held->held && !held->resumed) return;
        continue;
      }
      if (hostHook_) {
        hostHook_({commands.HandOverText(i), record.Height, record.X, record.Y});
        return;
      }
    }
  } catch (const std::exception& error) {
    // A number that does not convert ends the running action string here.
    platform.Messages().ShowMessage(MessageKind::Error, error.what());
  }
}

void ActionDispatcher::OnObjectClick(TSkObject& object) {
  RHelpAction record;
  const std::optional<std::string> value = object.ClickValue();
  switch (object.Kind()) {
    case ObjectKind::ComboBox:
      if (!value) return;
      record.Action = InsertIntoAction(object.Action(), *value, false);
      break;
    case ObjectKind::Tree:
    case ObjectKind::TreeEx:
    case ObjectKind::ListBox:
      if (!value || value->empty()) return;
      record.Action = InsertIntoAction(object.Action(), *value, true);
      break;
    case ObjectKind::Button:
    case ObjectKind::SpeedButton: {
      record.Action = object.Action();
      const QPoint origin = object.Widget()->mapToGlobal(QPoint(0, 0));
      record.Height = object.Widget()->height();
      record.X = origin.x();
      record.Y = origin.y();
      break;
    }
    case ObjectKind::CheckBox: {
      const bool checked = value.value_or("0") == "1";
      record.Action = InsertIntoAction(object.Action(), checked ? "1" : "0", true);
      for (const std::string& name : object.ControlledObjects()) {
        TSkObject* target = engine_.GetControl(name);
        if (target == nullptr) {
          engine_.ShowError(kCheckEnableControl + object.Name());
          continue;
        }
        target->Widget()->setEnabled(checked);
      }
      break;
    }
    case ObjectKind::Image:
    case ObjectKind::Panel:
    case ObjectKind::PopMenu:
      record.Action = object.Action();
      break;
    default:
      break;
  }
  Dispatch(record);
}

void ActionDispatcher::OnObjectKey(TSkObject& object, int qtKey) {
  RHelpAction record;
  if (object.Kind() == ObjectKind::TreeEx && qtKey == Qt::Key_Space) {
    object.ToggleFocusedCheck();
  } else if (object.Kind() == ObjectKind::EditBox && (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter)) {
    // A box with "insert_text" hands its text over in place of "insert".
    const std::optional<std::string> text = object.ClickValue();
    record.Action = text ? InsertIntoAction(object.Action(), *text, false) : object.Action();
  }
  Dispatch(record);
}

}  // namespace folio
