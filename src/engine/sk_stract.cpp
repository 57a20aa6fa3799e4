/*
 * Builds a window page from a description file and then drives it. Build wraps RunBuild. RunBuild
 * extracts the file to a temporary copy and reads it as an INI file. It orders the sections with
 * PlanCreation and, for each step, creates the form, a menu or an object through MakeObject.
 * MakeObject lists the object, wires its click and key hooks to the dispatcher and applies its
 * keys in SetProperty. Painting stays suspended during the build and during a proportion capture,
 * each tracked by a flag so the matching resume happens once. Hooks on the host check alive_,
 * which the destructor clears first.
 */
#include "engine/sk_stract.h"

#include <algorithm>
#include <cstdio>

#include "core/base/cp1251.h"
#include "core/base/strings.h"
#include "core/base/values.h"
#include "core/describe/creation_plan.h"
#include "core/files/archive.h"
#include "core/files/disk_files.h"
#include "core/files/paths.h"
#include "engine/build_error.h"
#include "engine/cursors.h"
#include "engine/dock.h"
#include "engine/key_colours.h"
#include "engine/key_values.h"
#include "engine/list_hint_hook.h"
#include "engine/sk_form.h"
#include "engine/sk_notebook.h"
#include "engine/sk_object.h"
#include "engine/sk_pop_menu.h"
#include "platform/platform.h"

namespace folio {
namespace {

// Accepts only ASCII letters, digits and '_', with no leading digit. "a1_b" passes; "1a", "a-b"
// and names with bytes above 127 fail.
bool IsIdentifier(std::string_view name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (char c : name) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(c >= '0' && c <= '9') && c != '_') return false;
  }
  return true;
}

// Refuses a name the window system would refuse: not an identifier, or the name of
// a sibling already (compared without regard to case).
void CheckObjectName(const QWidget& parent, const std::string& name) {
  if (!IsIdentifier(name)) throw BuildError("\"" + name + "\" is not a valid component name");
  // Only direct children of the parent are checked, so the same name may exist under another
  // container.
  for (const QObject* child : parent.children()) {
    const auto* widget = qobject_cast<const QWidget*>(child);
    if (widget == nullptr) continue;
    if (const TSkObject* object = AsSkObject(const_cast<QWidget*>(widget));
        object != nullptr && EqualNoCaseCp1251(object->Name(), name)) {
      throw BuildError("A component named " + name + " already exists");
    }
  }
}

const std::string kNoData = "\xCD\xE5\xF2\xF3 \xE4\xE0\xED\xED\xFB\xF5 \xE2 ";  // "Нету данных в "
const std::string kNoDataEnd =
    ". \xDD\xF2\xEE \xE1\xE5\xE7\xF3\xF1\xEB\xEE\xE2\xED\xEE End...";  // ". Это безусловно End..."
// Fixed pieces that are joined with section names, types and masters to form the build messages.
const std::string kObject = "MakeObject. \xCE\xE1\xFA\xE5\xEA\xF2 ";  // "MakeObject. Объект "
const std::string kUnknownType =
    " \xE8\xEC\xE5\xE5\xF2 \xED\xE5\xE8\xE7\xE2\xE5\xF1\xF2\xED\xFB\xE9 \xF2\xE8\xEF ";  // " имеет
                                                                                         // неизвестный тип "
const std::string kNotPlaced =
    " \xED\xE5 \xF0\xE0\xE7\xEC\xE5\xF9\xE5\xED: \xED\xE5\xF2 "
    "\xEA\xEE\xED\xF2\xE5\xE9\xED\xE5\xF0\xE0 ";  // " не размещен: нет контейнера "
const std::string kExtraForm =
    " \xE8\xEC\xE5\xE5\xF2 \xF2\xE8\xEF form, \xED\xEE \xF4\xEE\xF0\xEC\xE0 \xF3\xE6\xE5 "
    "\xEE\xEF\xE8\xF1\xE0\xED\xE0";  // " имеет тип form, но форма уже описана"

}  // namespace

// Painting is suspended from construction until the build ends; buildPainting_ records that one
// resume is still owed.
TSkStract::TSkStract(TSkForm& host, std::string fileName) : host_(host), fileName_(std::move(fileName)) {
  host_.SuspendPainting();
  buildPainting_ = true;
  // The maximise and action hooks are installed here. ConnectHooks adds the size and resize hooks
  // only once building is over.
  host_.maximiseNotification = [this, alive = alive_](bool wasMaximised) {
    if (*alive) OnMaximise(wasMaximised);
  };
  host_.actionEvent = [this, alive = alive_](const RHelpAction& action) {
    if (*alive) dispatcher_.Dispatch(action);
  };
  host_.descriptionName = fileName_;
}

TSkStract::~TSkStract() {
  *alive_ = false;
  // The engine's hooks on the window go with it.
  if (listHints_) listHints_.reset();
  // Saving the position (and, below, the favourites) may throw. The error is shown and teardown
  // goes on.
  try {
    if (settings_.KeepsPosition()) settings_.SavePosition();
  } catch (const std::exception& error) {
    host_.Environment().platform.Messages().ShowMessage(MessageKind::Error, error.what());
  }
  // Painting is suspended while objects are deleted. The first resume below matches this suspend;
  // the other two settle any suspension still owed by an unfinished build or capture.
  host_.SuspendPainting();
  splash_.Close();
  objects_.DeleteAll();
  try {
    favorites_.Save();
  } catch (const std::exception& error) {
    host_.Environment().platform.Messages().ShowMessage(MessageKind::Error, error.what());
  }
  // Deletes the temporary copy made by RunBuild; the result of remove is ignored.
  if (!copyPath_.empty()) std::remove(NativePath(copyPath_).c_str());
  host_.ResumePainting();
  if (buildPainting_) host_.ResumePainting();
  if (capturing_) host_.ResumePainting();
}

void TSkStract::Build() {
  // What is wrong with the description is said in one box, however many faults
  // it has; the start action's own messages come after it, each on its own.
  MessageGroup faults(host_.Environment().platform.Messages());
  try {
    RunBuild(faults);
  } catch (const std::exception& error) {
    // A value that does not convert ends the build where it stands; what was
    // created stays, and the window is left usable. The message says where the
    // value stands, so that an author can mend it.
    std::string message = error.what();
    // The message ends with the file and the section being built, e.g. "bad value\r\nmain.ini
    // [Panel1]".
    if (!buildSection_.empty()) message += "\r\n" + host_.descriptionName + " [" + buildSection_ + "]";
    host_.Environment().platform.Messages().ShowMessage(MessageKind::Error, message);
    // Hooks are still connected, so the partly built window keeps reacting to resizing.
    ConnectHooks();
    buildFailed_ = true;
  }
  faults.End();
  // A description that created no objects counts as failed, even one with only a form or hot keys.
  if (objects_.AllObjects().empty()) buildFailed_ = true;
  buildSection_.clear();
  report_.Clear();
  // Resumes painting only when RunBuild has not already done so, as on the exception path.
  if (buildPainting_) {
    buildPainting_ = false;
    host_.ResumePainting();
  }
}

void TSkStract::RunBuild(MessageGroup& faults) {
  // Reset first, so a file that cannot be extracted or loaded leaves an empty INI and leads to the
  // no-data message.
  ini_ = IniFile();
  copyPath_ = ExtractToTempFile(host_.descriptionName);
  if (!copyPath_.empty()) {
    if (std::optional<IniFile> ini = IniFile::Load(NativePath(copyPath_))) ini_ = std::move(*ini);
  }
  RegisterEngineCursors();

  const std::vector<std::string>& names = ini_.SectionNames();
  descriptionEmpty_ = names.empty();
  if (names.empty()) {
    host_.Environment().platform.Messages().ShowMessage(MessageKind::Plain,
                                                        kNoData + host_.descriptionName + kNoDataEnd);
    return;
  }

  std::vector<PlanSection> sections;
  sections.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    sections.push_back({names[i], ini_.ReadStringAt(i, "type", ""), ini_.ReadStringAt(i, "master", "")});
  }
  // The plan gives the creation order, each step's pass and parent section, plus the extra form
  // sections and the sections that could not be placed.
  const CreationPlan plan = PlanCreation(sections);
  // Indexed like sections: the container widget each section made, or nullptr for non-containers
  // and failures, so their children find no parent.
  std::vector<QWidget*> created(sections.size(), nullptr);

  std::optional<std::size_t> formSection;
  for (const PlanStep& step : plan.steps) {
    const PlanSection& section = sections[step.section];
    buildSection_ = section.name;
    report_.SetPlace(step.section, {});
    switch (step.pass) {
      case PlanStep::Pass::Form: {
        formSection = step.section;
        // The form's colour becomes the page colour, which the page gets again as each top-level
        // object is made.
        const std::string color = ini_.ReadStringAt(step.section, "color", "");
        pageName_ = LowerCp1251(section.name);
        MakeObject(&host_, step.section, section.type);
        if (!color.empty()) host_.pageColor = ColorFromText(color);
        CreateFormPage(section.name);
        break;
      }
      case PlanStep::Pass::Menu:
        // A menu or object before any form gets an unnamed page, so page_ is set before anything
        // is placed on it.
        if (page_ == nullptr) CreateFormPage({});
        MakeObject(&host_, step.section, section.type);
        break;
      case PlanStep::Pass::Object: {
        if (page_ == nullptr) CreateFormPage({});
        // A negative parent means the page itself; otherwise it is the container made for that
        // section.
        QWidget* parent = step.parent < 0 ? page_ : created[static_cast<std::size_t>(step.parent)];
        if (parent == nullptr) {  // its container failed to come into being (and was said)
          failedSections_.insert(LowerCp1251(ini_.SectionNames()[step.section]));
          break;
        }
        // Only objects inside a container keep their master name; top-level objects get "".
        created[step.section] = MakeObject(ClientWidget(parent), step.section, section.type,
                                           step.parent >= 0 ? section.master : "");
        // Skipped while pageColor is 0.
        if (step.parent < 0 && host_.pageColor != 0) {
          KeepColour(*page_, QPalette::Window, ToQColor(host_.pageColor));
        }
        break;
      }
    }
  }
  buildSection_.clear();
  // Every extra form section is reported, each at its type key.
  for (std::size_t index : plan.extraForms) {
    report_.SetPlace(index, "type");
    ShowError(kObject + sections[index].name + kExtraForm);
  }
  // An object whose container could not be made is not said: its container was.
  // The others are said, those whose containers are placed first, so that what
  // stands in an unplaced object is not said either.
  std::vector<std::size_t> unplaced = plan.unplaced;
  // Works in rounds. A section whose master failed is marked failed without a message; one whose
  // master is still unplaced waits; any other is reported and marked failed. Example: A with an
  // absent master X, and B with master A. A is reported and B is marked failed silently, in one
  // round or two depending on their order.
  while (!unplaced.empty()) {
    const auto followsFromFailure = [this, &sections](std::size_t index) {
      return failedSections_.contains(LowerCp1251(sections[index].master));
    };
    const auto waitsForAnother = [&unplaced, &sections](std::size_t index) {
      return std::any_of(unplaced.begin(), unplaced.end(), [&](std::size_t other) {
        return other != index && EqualNoCaseCp1251(sections[other].name, sections[index].master);
      });
    };
    std::vector<std::size_t> later;
    bool progress = false;
    for (std::size_t index : unplaced) {
      if (followsFromFailure(index)) {
        failedSections_.insert(LowerCp1251(sections[index].name));
        progress = true;
      } else if (waitsForAnother(index)) {
        later.push_back(index);
      } else {
        report_.SetPlace(index, "master");
        ShowError(kObject + sections[index].name + kNotPlaced + sections[index].master);
        failedSections_.insert(LowerCp1251(sections[index].name));
        progress = true;
      }
    }
    // No section changed in this round, so every one left waits on another in a cycle, such as A
    // with master B and B with master A.
    if (!progress) {  // containers in a ring: each is said
      for (std::size_t index : later) {
        report_.SetPlace(index, "master");
        ShowError(kObject + sections[index].name + kNotPlaced + sections[index].master);
      }
      break;
    }
    unplaced = std::move(later);
  }

  // Ends the description's fault group before the start action runs, so the action's messages
  // stand apart.
  faults.End();
  // Messages from the start action point at the form section's action key, or at no place when
  // there was no form.
  report_.SetPlace(formSection, formSection ? "action" : "");
  RunAction(host_.startAction);
  report_.Clear();
  favorites_.Read();
  splash_.BuildEnded();
  if (settings_.KeepsPosition()) settings_.RestorePosition();
  if (buildPainting_) {
    buildPainting_ = false;
    host_.ResumePainting();
  }
  // Hooks are connected last, once the start action and position restore are done.
  ConnectHooks();
}

// The first form reuses the notebook's first page. Later forms add a page named "p" plus the
// current page count, e.g. "p1" for the second.
void TSkStract::CreateFormPage(const std::string& /*formName*/) {
  TSkNotebook* notebook = host_.Notebook();
  if (notebook == nullptr) {
    notebook = host_.CreateNotebook();
    page_ = notebook->FirstPage();
  } else {
    const int index = notebook->AddPage(QStringLiteral("p%1").arg(notebook->Count()));
    page_ = notebook->Page(index);
  }
  // pageIndex_ is the notebook's current index at this moment; Activate makes it current again.
  pageIndex_ = notebook->CurrentIndex();
}

void TSkStract::ConnectHooks() {
  // The hint hook is made only once, however often ConnectHooks runs.
  if (!listHints_) listHints_ = std::make_unique<ListHintHook>();
  host_.sizeEvent = [this, alive = alive_](int width, int height) {
    if (*alive) Relayout(width, height);
  };
  host_.resizeNotification = [this, alive = alive_]() {
    if (*alive) CaptureProportions();
  };
}

QWidget* TSkStract::MakeObject(QWidget* parent, std::size_t section, const std::string& rawType,
                               const std::string& master) {
  const std::string& name = ini_.SectionNames()[section];
  const std::string type = LowerCp1251(rawType);
  // The form, hot_key and none types make no widget and return nullptr, so nothing can be placed
  // in them.
  if (type == "form") {
    form_.Apply(section);
    return nullptr;
  }
  if (type == "hot_key") {
    for (const std::string& key : ini_.KeyNamesAt(section)) {
      // Every key except type adds a hot key, with its value passed as written.
      if (LowerCp1251(key) != "type") host_.AddHotKey(ini_.ReadStringAt(section, key, ""));
    }
    return nullptr;
  }
  if (type == "none") return nullptr;

  const KindInfo* info = FindKind(type);
  const KindRegistry& kinds = host_.Environment().kinds;
  // An unknown type, or a kind with no creator, marks the section failed, so its children are
  // later passed over without a message.
  if (info == nullptr || !kinds.Has(info->kind)) {
    failedSections_.insert(LowerCp1251(name));
    ShowError(kObject + name + kUnknownType + type);
    return nullptr;
  }
  // Throws on a bad or duplicate name before anything is created.
  CheckObjectName(*parent, name);
  TSkObject* object = kinds.CreatorOf(info->kind)(parent);
  QWidget* widget = object->Widget();
  widget->setObjectName(Text(name));
  object->SetName(name);
  object->SetMasterName(master);
  if (info->defaultTheme) widget->setProperty("skin", QStringLiteral("default"));
  object->onClick = [this, alive = alive_](TSkObject& clicked) {
    if (*alive) dispatcher_.OnObjectClick(clicked);
  };
  object->onKey = [this, alive = alive_](TSkObject& pressed, int qtKey) {
    if (*alive) dispatcher_.OnObjectKey(pressed, qtKey);
  };
  // The starting geometry becomes the reference bounds without docking the parent yet.
  object->SetBoundsNoDock(widget->geometry());

  // Listed before its keys are applied, so an object whose keys stop the build
  // still belongs to the engine (found by name, freed with it).
  objects_.Add(*object);
  // Pop-up menus get their items from MenuBuilder instead of SetProperty's key passes.
  if (info->kind == ObjectKind::PopMenu) {
    widget->hide();  // a menu lives on the window and shows only when asked
    if (auto* menu = dynamic_cast<TSkPopMenu*>(object)) {
      menu->onItemClick = [this, alive = alive_](TSkItem& item) {
        if (*alive) dispatcher_.Dispatch({item.action, 0, 0, 0});
      };
      // Each time it is about to open, the menu is refilled from the current history.
      menu->beforeShow = [this, alive = alive_, menu] {
        if (*alive) menus_.RebuildHistoryMenu(*menu);
      };
      menus_.BuildMenu(*menu, section);
    }
  } else {
    widget->show();
    SetProperty(*object, section);
  }
  // The parent's children are docked again, now including the new one.
  DockChildren(parent);
  // Only container kinds return their widget, which later sections then use as their parent.
  return info->container ? widget : nullptr;
}

void TSkStract::SetProperty(TSkObject& object, std::size_t section) {
  // Advances the splash progress once for each object that gets keys.
  splash_.StepProgress();
  const std::string& name = ini_.SectionNames()[section];
  const std::vector<std::string> keys = ini_.KeyNamesAt(section);
  if (keys.empty()) return;
  QWidget* widget = object.Widget();

  // Anchors are cleared while the keys apply. The old ones return only when the keys left none
  // set.
  const Anchors remembered = object.GetAnchors();
  object.SetAnchors(Anchors::None());
  // Keys every kind takes: placed first, from the last key to the first.
  std::vector<bool> taken(keys.size(), false);
  // Goes from the last key down; "i-- > 0" stops after index 0 without wrapping round.
  for (std::size_t i = keys.size(); i-- > 0;) {
    const std::string key = LowerCp1251(keys[i]);
    const std::string value = ini_.ReadStringAt(section, keys[i], "");
    report_.SetKey(keys[i]);
    taken[i] = true;
    if (key == "top" || key == "left") {
      QRect bounds = widget->geometry();
      if (key == "top")
        bounds.moveTop(IntFromText(value));
      else
        bounds.moveLeft(IntFromText(value));
      object.SetBounds(bounds);
    } else if (key == "width") {
      object.SetWidthKey(value);
    } else if (key == "height") {
      object.SetHeightKey(value);
    } else if (key == "enabled") {
      widget->setEnabled(BoolFromText(value, true));
    } else if (key == "cursor") {
      ApplyCursorKey(*widget, value);
    } else if (key == "visible") {
      widget->setVisible(BoolFromText(value, true));
    } else if (key == "align") {
      object.SetAlign(AlignFromName(value));
    } else {
      // Other keys stay untaken for the kind pass, except type and master.
      taken[i] = key == "type" || key == "master";
    }
  }

  KeyContext context{*this, name};
  // The kind pass runs in file order. The general keys are offered again, so a kind may also act
  // on them.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string key = LowerCp1251(keys[i]);
    if (key == "type" || key == "master") continue;
    report_.SetKey(keys[i]);
    if (object.ApplyKey(context, key, ini_.ReadStringAt(section, keys[i], ""))) taken[i] = true;
  }
  report_.SetKey({});
  object.AfterKeys(context);
  // Keys that neither pass took are reported for this section.
  report_.ReportKeysNotTaken(section, keys, taken);
  if (!remembered.Empty() && object.GetAnchors().Empty()) object.SetAnchors(remembered);
}

// Installs all four host hooks again, replacing whatever the host held, then lays out the page and
// shows the buttons for the current window state.
void TSkStract::Activate() {
  if (TSkNotebook* notebook = host_.Notebook()) notebook->SetCurrentIndex(pageIndex_);
  host_.maximiseNotification = [this, alive = alive_](bool wasMaximised) {
    if (*alive) OnMaximise(wasMaximised);
  };
  host_.sizeEvent = [this, alive = alive_](int width, int height) {
    if (*alive) Relayout(width, height);
  };
  host_.resizeNotification = [this, alive = alive_]() {
    if (*alive) CaptureProportions();
  };
  host_.actionEvent = [this, alive = alive_](const RHelpAction& action) {
    if (*alive) dispatcher_.Dispatch(action);
  };
  Relayout(host_.width(), host_.height());
  ShowMaxButtons(host_.isMaximized());
}

// The new size is not used. Panels centre themselves, and parent panels also apply their percent
// sizes again. Ends any capture begun by CaptureProportions by resuming painting.
void TSkStract::Relayout(int /*width*/, int /*height*/) {
  for (TSkObject* panel : objects_.ObjectsOf(ObjectKind::Panel)) panel->CenterInParent();
  for (TSkObject* panel : objects_.ObjectsOf(ObjectKind::ParentPanel)) {
    panel->CenterInParent();
    panel->ApplyPercentSize();
  }
  if (capturing_) {
    capturing_ = false;
    host_.ResumePainting();
  }
}

void TSkStract::CaptureProportions() {
  // Painting is suspended once per capture, however many resize notifications come before Relayout
  // resumes it.
  if (!capturing_) {
    capturing_ = true;
    host_.SuspendPainting();
  }
  for (TSkObject* panel : objects_.ObjectsOf(ObjectKind::ParentPanel)) panel->RecomputePercentSize();
}

void TSkStract::OnMaximise(bool wasMaximised) {
  // Acts only when both button lists are set.
  if (host_.maxButtons.empty() || host_.normalButtons.empty()) return;
  // The new state is the opposite of wasMaximised.
  ShowMaxButtons(!wasMaximised);
}

void TSkStract::ShowMaxButtons(bool maximised) {
  QuietLookups quiet(*this);
  const auto apply = [this](std::string names, bool visible) {
    // SplitFirst takes the list apart at ';' until it is empty. Empty pieces, as in "a;;b", are
    // skipped, and a name that finds no speed button is passed over.
    while (!names.empty()) {
      const std::string name = SplitFirst(names, ";");
      if (name.empty()) continue;
      if (TSkObject* button = GetComponent(name, ObjectKind::SpeedButton))
        button->Widget()->setVisible(visible);
    }
  };
  apply(host_.maxButtons, maximised);
  apply(host_.normalButtons, !maximised);
}

void TSkStract::ShowError(std::string_view message) {
  // With errorReporting_ off, nothing is shown. Otherwise each message starts with the description
  // file name.
  if (!errorReporting_) return;
  host_.Environment().platform.Messages().ShowMessage(MessageKind::Error,
                                                      host_.descriptionName + "\r\n" + std::string(message));
}

}  // namespace folio
