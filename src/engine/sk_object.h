#pragma once
// TSkObject: what every screen object made from a description file carries besides
// its widget: its name and kind, its action string, its docking (alignment,
// anchors, reference bounds) and the hooks through which the engine applies keys,
// runs actions and describes it to the inspector.
//
// Every kind is a widget class that also derives from TSkObject, for example
// `class TSkButton : public QPushButton, public TSkObject`.

#include <QJsonObject>
#include <QRect>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/geometry.h"
#include "core/base/values.h"
#include "engine/object_kind.h"

class QWidget;

namespace folio {

class TSkStract;
class PageHistory;
class TreeHistory;

// What a key handler may use while a section's keys are applied.
struct KeyContext {
  TSkStract& engine;
  const std::string& sectionName;
};

class TSkObject {
 public:
  TSkObject(QWidget* widget, ObjectKind kind);
  virtual ~TSkObject() = default;
  TSkObject(const TSkObject&) = delete;
  TSkObject& operator=(const TSkObject&) = delete;

  QWidget* Widget() const { return widget_; }
  ObjectKind Kind() const { return kind_; }
  // Increases with every object made, so containers can order their children by
  // creation whatever their stacking order.
  std::uint64_t CreationSequence() const { return sequence_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // The "master" of the object's section as written ("" for objects on the page).
  const std::string& MasterName() const { return masterName_; }
  void SetMasterName(std::string master) { masterName_ = std::move(master); }

  // The action string of the "action" key (run when the object is used).
  const std::string& Action() const { return action_; }
  void SetAction(std::string action) { action_ = std::move(action); }

  // Applies one key of the kind pass (the key name lower-cased). Returns false for
  // a key the kind does not know (ignored). Throws ConversionError for a bad value.
  virtual bool ApplyKey(KeyContext& context, std::string_view key, const std::string& value);

  // Runs after the last key of the section (panels empty their caption here, ...).
  virtual void AfterKeys(KeyContext& /*context*/) {}

  // The common "width" and "height" keys; parent panels also take "N%".
  virtual void SetWidthKey(const std::string& value);
  virtual void SetHeightKey(const std::string& value);

  // Panels and parent panels centre themselves when an anchor leaves a direction free.
  virtual bool CentresOnFreeAnchor() const { return false; }
  virtual void SetCentring(bool /*horizontally*/, bool /*vertically*/) {}

  // Operations the engine and the dispatcher run on kinds that have them; the
  // others ignore them.
  virtual void CenterInParent() {}              // panels, parent panels
  virtual void ApplyPercentSize() {}            // parent panels
  virtual void RecomputePercentSize() {}        // parent panels
  virtual void ShowOrHide() {}                  // panels, splitters
  virtual void ToggleDown() {}                  // speed buttons
  virtual void SetPressed(bool /*pressed*/) {}  // speed buttons: pressed and toggle state
  // Images stop fitting their pictures to the parent until ResumeScaling, so a
  // window that is closed or maximised refits them at most once.
  virtual void SuspendScaling() {}
  virtual void ResumeScaling() {}

  // The value a kind with an action template puts into its action when used (a
  // combo box's or list box's item value, a tree's current file, a check box's
  // "1" or "0"); nothing when there is nothing to run.
  virtual std::optional<std::string> ClickValue() const { return std::nullopt; }
  // The names a check box enables and disables ("enable_control").
  virtual std::vector<std::string> ControlledObjects() const { return {}; }
  // Checked trees flip the focused item's check mark on Space.
  virtual void ToggleFocusedCheck() {}

  // What history menus list: a page view's page history, a contents tree's
  // entry history and its current entry; nothing for other kinds.
  virtual const PageHistory* PageHistoryForMenu() const { return nullptr; }
  virtual const TreeHistory* TreeHistoryForMenu() const { return nullptr; }
  virtual std::string CurrentEntryForMenu() const { return {}; }

  // Adds the kind's own state to the inspector's description of the object
  // ("caption", "text", "checked", "hint", "font", "position", "max", ...).
  virtual void Describe(QJsonObject& /*out*/) const {}

  // Docking. The reference bounds are the bounds last given explicitly (keys,
  // splitters, centring), with the parent's client size at that moment; the
  // docking layout of the parent works from them.
  ControlAlign Align() const { return align_; }
  void SetAlign(ControlAlign align);
  const Anchors& GetAnchors() const { return anchors_; }
  void SetAnchors(const Anchors& anchors);
  const Rect& ReferenceBounds() const { return reference_; }
  const Size& ReferenceParent() const { return referenceParent_; }

  // Gives the object explicit bounds (relative to its parent's client area) and
  // docks the parent's children again.
  void SetBounds(const QRect& bounds);
  void SetBoundsNoDock(const QRect& bounds);

  // Called by the engine when the object is clicked (or double-clicked, as the kind
  // says); set by the engine when it creates the object.
  std::function<void(TSkObject&)> onClick;
  // Called by the engine with the Qt key code of a key pressed in the object (edit
  // boxes); set by the engine when it creates the object.
  std::function<void(TSkObject&, int)> onKey;

 protected:
  // Fires onClick if set.
  void Clicked();
  // Fires onKey if set.
  void KeyPressed(int qtKey);

 private:
  QWidget* widget_;
  ObjectKind kind_;
  std::uint64_t sequence_;
  std::string name_;
  std::string masterName_;
  std::string action_;
  ControlAlign align_ = ControlAlign::None;
  Anchors anchors_;
  Rect reference_;
  Size referenceParent_;
};

// The TSkObject behind a widget, or nullptr.
TSkObject* AsSkObject(QWidget* widget);

}  // namespace folio
