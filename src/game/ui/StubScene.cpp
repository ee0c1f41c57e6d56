/*
 * Lays out a full-screen background, a heading and a column of buttons, all during construction.
 * Both constructors go through _build(), where the list of links alone decides between a back
 * button and one button per link. Pressing a button calls wipe_to with the name of the scene to
 * open.
 */
#include "game/ui/StubScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Label.h"
#include "engine/ui/VBoxContainer.h"
#include "game/GameScenes.h"
#include "game/services/ButtonStyler.h"
#include "game/ui/GameTheme.h"

namespace cp {

namespace {

constexpr Vector2 BUTTON_SIZE{360, 84};
constexpr float TITLE_TOP = 180;

Button* add_button(Node* parent, const std::string& name, const std::string& text) {
    auto* b = parent->make_child<Button>(name);
    b->set_text(text);
    b->set_custom_minimum_size(BUTTON_SIZE);
    b->set_h_size_flags(Control::SIZE_SHRINK_CENTER);
    ButtonStyler::style_button(b);
    return b;
}

}  // namespace

StubScene::StubScene(std::string scene_name, std::string title) : Control(std::move(scene_name)) { _build(title, {}); }

StubScene::StubScene(std::string scene_name, std::string title, std::vector<Link> links)
    : Control(std::move(scene_name)) {
    _build(title, links);
}

void StubScene::_build(const std::string& title, const std::vector<Link>& links) {
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    auto* bg = make_child<ColorRect>("Background");
    bg->set_color(GameTheme::SKY);
    bg->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    bg->set_mouse_filter(MOUSE_FILTER_IGNORE);

    auto* heading = make_child<Label>("Title");
    heading->set_text(title);
    GameTheme::style_label(heading, 72);
    heading->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    heading->set_anchors_and_offsets_preset(PRESET_TOP_WIDE);
    heading->set_offset(SIDE_TOP, TITLE_TOP);
    heading->set_mouse_filter(MOUSE_FILTER_IGNORE);

    auto* column = make_child<VBoxContainer>("Buttons");
    column->add_theme_constant_override("separation", 24);
    column->set_anchors_and_offsets_preset(PRESET_CENTER_TOP);
    // The column starts at 180 + 180 = 360 px, which leaves the heading 180 px of height above it.
    column->set_offset(SIDE_TOP, TITLE_TOP + 180);
    // Growing to both sides keeps the column centred, whatever width its buttons need.
    column->set_h_grow_direction(GROW_DIRECTION_BOTH);
    column->set_mouse_filter(MOUSE_FILTER_IGNORE);

    ConnectOptions owned;
    owned.owner = this;
    // An empty list given to the links constructor also ends here, so the screen still gets a way
    // out.
    if (links.empty()) {
        add_button(column, "BackButton", "返回")->pressed.connect(owned, [this] { wipe_to(this, "MainMenu"); });
        return;
    }
    for (const Link& link : links) {
        // The handler captures its own copy of the name, since links no longer exists when a
        // button is pressed.
        std::string scene = link.scene;
        add_button(column, scene, link.title)->pressed.connect(owned, [this, scene] { wipe_to(this, scene); });
    }
}

}  // namespace cp
