#pragma once
// The kinds of screen objects the objects layer provides, for the engine's
// factory. Kinds whose own class comes later are registered as placeholders;
// registering a kind again replaces what was there, so each new class takes over
// its kind by registering over the placeholder.

#include "engine/command_table.h"
#include "engine/kind_registry.h"

namespace folio {

// "button", "sp_button", "panel", "parent_panel", "split", "label", "track_bar",
// "progress_bar" and "scroll_box".
void RegisterBasicControls(KindRegistry& registry);

// "check_box", "r_button", "edit_box", "combo_box", "list_box" and "spin_edit".
void RegisterInputControls(KindRegistry& registry);

// Every other kind, as a TSkPlaceholder.
void RegisterPlaceholderKinds(KindRegistry& registry);

// "image", "gif", "pic" and the picture strip "list_img".
void RegisterPictureKinds(KindRegistry& registry);

// Placeholders first, then the basic controls, the page view ("html"), the
// contents tree ("tree"), the checked tree ("tree_ex"), the grid ("grid"), the HTML
// table ("html_grid"), the diagram ("diagram"), pop-up menus ("pop_menu"), the input
// controls, the media player ("media") and the picture kinds over them.
KindRegistry StandardKinds();

// The commands of page views: "html_load", "html_back", "html_forward",
// "html_go_history", "html_go_top", "html_copy" and "html_sel_all".
void RegisterHtmlCommands(CommandTable& table);

// The commands of contents trees: "tree_go", "tree_next", "tree_prev", "tree_back",
// "tree_forward", "tree_go_history", "tree_expand", "tree_сollapse" (Cyrillic с),
// "tree_show_or_hide", "tree_add_favorite" and "tree_del_favorite".
void RegisterTreeCommands(CommandTable& table);

// The commands of input controls: "combo_load".
void RegisterInputCommands(CommandTable& table);

// The commands of media players: "media_load", "media_play", "media_pause" and
// "media_stop" (declared with the player in sk_media.h).

// The command of grids: "grid_print".
void RegisterGridCommands(CommandTable& table);

// The commands of checked trees: "treeex_go", "treeex_next", "treeex_prev",
// "treeex_check_all", "treeex_un_check_all", "treeex_show_or_hide" and
// "treeex_add_favorite".
void RegisterTreeExCommands(CommandTable& table);

// The commands of images: "img_load", "img_visible", "img_save_as" and
// "img_wallpaper".
void RegisterImageCommands(CommandTable& table);

// The commands of every kind built so far (page views, contents trees, input
// controls, media players, grids, checked trees, images).
void RegisterStandardCommands(CommandTable& table);

}  // namespace folio
