/*
 * Checks the kind registry that StandardKinds returns, against the fixture's page. For every kind
 * listed by AllKinds, the registry must hold a creator. The made object must report that kind, sit
 * on the page and be exactly the class ExpectedClass names. It must also carry a "skin" property
 * only when it is themed. Further tests check that an explicit registration made over the
 * placeholders survives a later RegisterBasicControls call. They also check that a Flash
 * placeholder fills its Client-aligned child, and which shared keys a placeholder takes.
 */
#include "objects/standard_kinds.h"

#include <QApplication>
#include <gmock/gmock.h>
#include <typeinfo>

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
#include "objects_fixture.h"

namespace folio::test {
namespace {

using StandardKindsTest = ObjectsTest;

// The class each built kind is made as; every other kind is a placeholder.
const std::type_info& ExpectedClass(ObjectKind kind) {
  // The default branch covers every kind not listed, such as Flash, so a kind that StandardKinds
  // leaves as a placeholder is expected as TSkPlaceholder.
  switch (kind) {
    case ObjectKind::Button:
      return typeid(TSkButton);
    case ObjectKind::SpeedButton:
      return typeid(TSkSpeedButton);
    case ObjectKind::Panel:
      return typeid(TSkPanel);
    case ObjectKind::ParentPanel:
      return typeid(TParentPanel);
    case ObjectKind::Splitter:
      return typeid(TSkSplitter);
    case ObjectKind::Label:
      return typeid(TSkLabel);
    case ObjectKind::TrackBar:
      return typeid(TSkTrackBar);
    case ObjectKind::ProgressBar:
      return typeid(TSkProgressBar);
    case ObjectKind::ScrollBox:
      return typeid(TSkScrollBox);
    case ObjectKind::Html:
      return typeid(TSkHtml);
    case ObjectKind::Tree:
      return typeid(TSkTree);
    case ObjectKind::CheckBox:
      return typeid(TSkCheckBox);
    case ObjectKind::RadioButton:
      return typeid(TSkRadioButton);
    case ObjectKind::EditBox:
      return typeid(TSkEditBox);
    case ObjectKind::ComboBox:
      return typeid(TSkComboBox);
    case ObjectKind::ListBox:
      return typeid(TSkListBox);
    case ObjectKind::SpinEdit:
      return typeid(TSkSpinEdit);
    case ObjectKind::Image:
      return typeid(TSkImage);
    case ObjectKind::Gif:
      return typeid(TSkGif);
    case ObjectKind::Pic:
      return typeid(TSkPic);
    case ObjectKind::ListImg:
      return typeid(TListImg);
    case ObjectKind::PopMenu:
      return typeid(TSkPopMenu);
    case ObjectKind::Media:
      return typeid(TSkMedia);
    case ObjectKind::TreeEx:
      return typeid(TSkTreeEx);
    case ObjectKind::Grid:
      return typeid(TSkGrid);
    case ObjectKind::HtmlGrid:
      return typeid(TskHtmlGrid);
    case ObjectKind::Diagram:
      return typeid(TskDiagram);
    default:
      return typeid(TSkPlaceholder);
  }
}

TEST_F(StandardKindsTest, EveryKindIsMadeAsItsClassOnTheGivenParent) {
  const KindRegistry registry = StandardKinds();
  for (const KindInfo& info : AllKinds()) {
    const std::string type(info.typeName);
    ASSERT_TRUE(registry.Has(info.kind)) << type;
    // Each creator is called with the fixture page as its parent, so the parent check below
    // compares against &page_.
    TSkObject* object = registry.CreatorOf(info.kind)(&page_);
    ASSERT_NE(object, nullptr) << type;
    EXPECT_EQ(object->Kind(), info.kind) << type;
    EXPECT_EQ(object->Widget()->parentWidget(), &page_) << type;
    // typeid on the dereferenced polymorphic pointer yields the dynamic type, so a subclass of the
    // expected class fails this check just as an unrelated class would.
    EXPECT_EQ(typeid(*object), ExpectedClass(info.kind)) << type;
    // A list box takes the theme object "default" itself, as it is made, and a
    // checked tree its own "tree_ex", so that a skin can draw it.
    const bool themed =
        info.defaultTheme || info.kind == ObjectKind::ListBox || info.kind == ObjectKind::TreeEx;
    EXPECT_EQ(object->Widget()->property("skin").isValid(), themed) << type;
    // The widget is deleted on each pass so that no child from one kind is left on the page for
    // the next.
    delete object->Widget();
  }
}

TEST_F(StandardKindsTest, LaterRegistrationsReplaceThePlaceholders) {
  KindRegistry registry;
  RegisterPlaceholderKinds(registry);
  // The placeholder set alone does not cover Button, but it does cover Tree, which the next lines
  // rely on.
  EXPECT_FALSE(registry.Has(ObjectKind::Button));
  ASSERT_TRUE(registry.Has(ObjectKind::Tree));
  registry.Register(ObjectKind::Tree, [](QWidget* parent) -> TSkObject* { return new TSkLabel(parent); });
  // RegisterBasicControls runs after the custom Tree creator, and the check below shows that it
  // leaves that creator in place.
  RegisterBasicControls(registry);
  TSkObject* tree = registry.CreatorOf(ObjectKind::Tree)(&page_);
  EXPECT_NE(dynamic_cast<TSkLabel*>(tree), nullptr);
  delete tree->Widget();
}

TEST_F(StandardKindsTest, FlashPlaceholderDocksItsChildren) {
  // The Flash placeholder has no parent, so it is a top-level window of its own and can be shown
  // and resized directly.
  TSkPlaceholder flash(nullptr, ObjectKind::Flash);
  TSkPlaceholder inside(&flash, ObjectKind::Image);
  inside.SetAlign(ControlAlign::Client);
  flash.resize(320, 200);
  flash.show();
  // Processing events lets the shown, resized placeholder lay out its Client-aligned child before
  // the geometry is read.
  QApplication::processEvents();
  EXPECT_EQ(inside.geometry(), QRect(0, 0, 320, 200));
  // A second resize shows that the child follows later size changes, not just the first layout.
  flash.resize(330, 210);
  QApplication::processEvents();
  EXPECT_EQ(inside.geometry(), QRect(0, 0, 330, 210));
}

TEST_F(StandardKindsTest, PlaceholdersTakeTheSharedKeys) {
  TSkPlaceholder tree(&page_, ObjectKind::Tree);
  tree.SetName("tvMain");
  // The width and height checked below are not among the four anchor numbers, so they come from
  // placing the placeholder against the page.
  EXPECT_TRUE(Apply(tree, "anchor", "10 20 30 40"));
  EXPECT_EQ(tree.geometry(), QRect(10, 20, 360, 240));
  EXPECT_TRUE(Apply(tree, "hint", "Содержание"));
  EXPECT_EQ(tree.toolTip(), QStringLiteral("Содержание"));
  // A placeholder does not take the load key: Apply returns false and nothing is read.
  EXPECT_FALSE(Apply(tree, "load", "tree.txt"));
  // The label joins the kind's type name and the object's name, here "tree" and "tvMain".
  EXPECT_EQ(tree.Label(), QStringLiteral("tree tvMain"));

  TSkPlaceholder menu(&page_, ObjectKind::PopMenu);
  EXPECT_TRUE(menu.isHidden()) << "a menu never shows on the page";
}

}  // namespace
}  // namespace folio::test
