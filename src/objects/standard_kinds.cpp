/*
 * Builds the engine's kind registry and command table from the objects layer. StandardKinds calls
 * the Register functions in an order that matters: a later registration for a kind replaces an
 * earlier one, so the placeholders go in first and each real class then takes over its kind. A
 * kind left without a real class, such as Flash, stays a placeholder.
 */
#include "objects/standard_kinds.h"

#include "engine/sk_pop_menu.h"
#include "objects/list_img.h"
#include "objects/parent_panel.h"
#include "objects/placeholder_object.h"
#include "objects/sk_button.h"
#include "objects/sk_check_box.h"
#include "objects/sk_combo_box.h"
#include "objects/sk_diagram.h"
#include "objects/sk_edit_box.h"
#include "objects/sk_gif.h"
#include "objects/sk_grid.h"
#include "objects/sk_html.h"
#include "objects/sk_html_grid.h"
#include "objects/sk_image.h"
#include "objects/sk_label.h"
#include "objects/sk_list_box.h"
#include "objects/sk_media.h"
#include "objects/sk_panel.h"
#include "objects/sk_pic.h"
#include "objects/sk_progress_bar.h"
#include "objects/sk_radio_button.h"
#include "objects/sk_scroll_box.h"
#include "objects/sk_speed_button.h"
#include "objects/sk_spin_edit.h"
#include "objects/sk_splitter.h"
#include "objects/sk_track_bar.h"
#include "objects/sk_tree.h"
#include "objects/sk_tree_ex.h"

namespace folio {
namespace {

// Each factory builds a T from the parent widget and returns it as a TSkObject, so T must derive
// from TSkObject and take a QWidget* in its constructor.
template <class T>
void RegisterClass(KindRegistry& registry, ObjectKind kind) {
  registry.Register(kind, [](QWidget* parent) -> TSkObject* { return new T(parent); });
}

}  // namespace

void RegisterBasicControls(KindRegistry& registry) {
  RegisterClass<TSkButton>(registry, ObjectKind::Button);
  RegisterClass<TSkSpeedButton>(registry, ObjectKind::SpeedButton);
  RegisterClass<TSkPanel>(registry, ObjectKind::Panel);
  RegisterClass<TParentPanel>(registry, ObjectKind::ParentPanel);
  RegisterClass<TSkSplitter>(registry, ObjectKind::Splitter);
  RegisterClass<TSkLabel>(registry, ObjectKind::Label);
  RegisterClass<TSkTrackBar>(registry, ObjectKind::TrackBar);
  RegisterClass<TSkProgressBar>(registry, ObjectKind::ProgressBar);
  RegisterClass<TSkScrollBox>(registry, ObjectKind::ScrollBox);
}

void RegisterInputControls(KindRegistry& registry) {
  RegisterClass<TSkCheckBox>(registry, ObjectKind::CheckBox);
  RegisterClass<TSkRadioButton>(registry, ObjectKind::RadioButton);
  RegisterClass<TSkEditBox>(registry, ObjectKind::EditBox);
  RegisterClass<TSkComboBox>(registry, ObjectKind::ComboBox);
  RegisterClass<TSkListBox>(registry, ObjectKind::ListBox);
  RegisterClass<TSkSpinEdit>(registry, ObjectKind::SpinEdit);
}

void RegisterPlaceholderKinds(KindRegistry& registry) {
  // The lambda captures the kind by value, so each placeholder is built knowing which kind it
  // stands in for; most of these kinds, such as ListBox, EditBox and Html, are registered again
  // below with their real class.
  for (const ObjectKind kind :
       {ObjectKind::Html, ObjectKind::Tree, ObjectKind::TreeEx, ObjectKind::Flash, ObjectKind::Media,
        ObjectKind::ListBox, ObjectKind::Image, ObjectKind::PopMenu, ObjectKind::Gif, ObjectKind::EditBox,
        ObjectKind::CheckBox, ObjectKind::RadioButton, ObjectKind::ComboBox, ObjectKind::ListImg,
        ObjectKind::Pic, ObjectKind::Grid, ObjectKind::HtmlGrid, ObjectKind::SpinEdit, ObjectKind::Diagram}) {
    registry.Register(kind,
                      [kind](QWidget* parent) -> TSkObject* { return new TSkPlaceholder(parent, kind); });
  }
}

KindRegistry StandardKinds() {
  KindRegistry registry;
  // Must run before every real registration: moved later, it would put placeholders back over the
  // real classes.
  RegisterPlaceholderKinds(registry);
  RegisterBasicControls(registry);
  RegisterClass<TSkHtml>(registry, ObjectKind::Html);
  RegisterClass<TSkTree>(registry, ObjectKind::Tree);
  RegisterInputControls(registry);
  RegisterPictureKinds(registry);
  RegisterPopMenuKind(registry);
  RegisterClass<TSkMedia>(registry, ObjectKind::Media);
  RegisterClass<TSkTreeEx>(registry, ObjectKind::TreeEx);
  RegisterClass<TSkGrid>(registry, ObjectKind::Grid);
  RegisterClass<TskHtmlGrid>(registry, ObjectKind::HtmlGrid);
  RegisterClass<TskDiagram>(registry, ObjectKind::Diagram);
  return registry;
}

// StandardKinds calls this before its definition, so it depends on the declaration in
// standard_kinds.h.
void RegisterPictureKinds(KindRegistry& registry) {
  RegisterClass<TSkImage>(registry, ObjectKind::Image);
  RegisterClass<TSkGif>(registry, ObjectKind::Gif);
  RegisterClass<TSkPic>(registry, ObjectKind::Pic);
  RegisterClass<TListImg>(registry, ObjectKind::ListImg);
}

// Adds each group of commands to the one table in turn, the media player's included.
void RegisterStandardCommands(CommandTable& table) {
  RegisterHtmlCommands(table);
  RegisterTreeCommands(table);
  RegisterInputCommands(table);
  RegisterMediaCommands(table);
  RegisterGridCommands(table);
  RegisterTreeExCommands(table);
  RegisterImageCommands(table);
}

}  // namespace folio
