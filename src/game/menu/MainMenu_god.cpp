// What a god event shows on the main menu: the god's name, picture and
// moods on the portrait, the points label, and the god's dialogue box with
// its answer buttons.
#include <algorithm>

#include "engine/render/Resources.h"
#include "engine/scene/SceneTree.h"
#include "engine/time/TaskOwnerScope.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "game/menu/MainMenu.h"
#include "game/menu/core/GodEventRunner.h"
#include "game/ui/GamePicture.h"
#include "game/ui/GameTheme.h"

namespace cp {

namespace {

constexpr float BOX_WIDTH = 460;
constexpr float BOX_MARGIN = 18;
constexpr float TEXT_WIDTH = BOX_WIDTH - 2 * BOX_MARGIN;  // 424
constexpr int TEXT_SIZE = 28;
constexpr float MIN_TEXT_HEIGHT = TEXT_SIZE + 6;
constexpr float BUTTON_ROW = 56;
constexpr float GAP_ABOVE_PORTRAIT = 60;
// A portrait taller than the menu leaves no room above it: the box then stays
// this far below the top of the screen, over the portrait, so its answers can
// still be pressed.
constexpr float MIN_BOX_TOP = 12;
constexpr Color TEXT_COLOR{0.129f, 0.173f, 0.353f, 1.0f};  // #212c5a

void disable_buttons(Control* box) {
    if (Node* row = box->get_node("Buttons"))
        for (Node* child : row->get_children())
            if (auto* b = dynamic_cast<Button*>(child)) b->set_disabled(true);
}

}  // namespace

// --------------------------------------------------------------- the view of the walker

bool MainMenu::picture_exists(const std::string& path) const { return !path.empty() && Resources::exists(path); }

bool MainMenu::show_god_picture(const std::string& path) { return _align_main_portrait(path); }

void MainMenu::play_mood_bounce() { _bounce_portrait(true); }

void MainMenu::show_god_name(const std::string& name) { _pet_name_label->set_text(name); }

void MainMenu::show_points(int64_t points) { _points_label->set_text("点数: " + std::to_string(points)); }

Task<> MainMenu::pause(double seconds) { co_await wait(seconds); }

// --------------------------------------------------------------- the dialogue box

void MainMenu::close_speed_dialogue(double fade) {
    Control* box = _speed_dialogue.get();
    _speed_dialogue.reset();
    if (!box) return;
    disable_buttons(box);
    box->set_mouse_filter(MOUSE_FILTER_IGNORE);
    if (fade <= 0) {
        box->free();
        return;
    }
    TweenRef tw = create_tween(box);
    tw->tween_property(box, "modulate:a", 0.0, fade);
    NodeRef<Control> ref(box);
    tw->tween_callback([ref] {
        if (Control* b = ref.get()) b->queue_free();
    });
}

void MainMenu::_show_speed_dialogue(const std::string& text, const std::vector<GodChoice>& choices) {
    close_speed_dialogue(0.1);
    auto* box = make_child<Control>("SpeedDialogue");
    box->set_mouse_filter(MOUSE_FILTER_IGNORE);
    box->set_modulate(Color(1, 1, 1, 0));
    auto* panel = box->make_child<Panel>("Box");
    panel->add_theme_stylebox_override("panel", GameTheme::flat_style(GameTheme::WHITE, 8));
    panel->set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto* tail = box->make_child<ColorRect>("Tail");
    tail->set_color(GameTheme::WHITE);
    tail->set_size({14, 14});
    tail->set_rotation_degrees(45);
    tail->set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto* label = box->make_child<Label>("Text");
    label->set_text(text);  // plain text: a name or line can add no formatting
    GameTheme::style_label(label, TEXT_SIZE, TEXT_COLOR);
    label->set_autowrap_mode(AUTOWRAP_WORD_SMART);
    label->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    label->set_vertical_alignment(VERTICAL_ALIGNMENT_TOP);
    label->set_custom_minimum_size({TEXT_WIDTH, 0});
    label->set_mouse_filter(MOUSE_FILTER_IGNORE);
    _speed_dialogue = box;
    _place_speed_dialogue(box, label, choices);
}

// One frame after the box was made its text has its size: the box is laid
// out around it above the portrait and appears.
Task<> MainMenu::_place_speed_dialogue(NodeRef<Control> box_ref, NodeRef<Label> label_ref,
                                       std::vector<GodChoice> choices) {
    co_await next_frame();
    Control* box = box_ref.get();
    Label* label = label_ref.get();
    if (!box || !label || _speed_dialogue.get() != box) co_return;
    float text_h = std::max(label->get_combined_minimum_size().y, MIN_TEXT_HEIGHT);
    float row_h = choices.empty() ? 0 : BUTTON_ROW;
    float height = text_h + 2 * BOX_MARGIN + row_h;
    // The portrait's place without its bounce, so a box never lands mid-squash.
    float bottom = _portrait->get_position().y - GAP_ABOVE_PORTRAIT;
    float top = std::max(bottom - height, MIN_BOX_TOP);
    box->set_rect(Rect2((SceneTree::CANVAS_SIZE.x - BOX_WIDTH) / 2, top, BOX_WIDTH, height));
    box->get_node_as<Control>("Box")->set_rect(Rect2(0, 0, BOX_WIDTH, height));
    label->set_rect(Rect2(BOX_MARGIN, BOX_MARGIN, TEXT_WIDTH, text_h));
    box->get_node_as<Control>("Tail")->set_position({BOX_WIDTH / 2 - 7, height - 7 - 4});

    if (!choices.empty()) {
        auto* row = box->make_child<HBoxContainer>("Buttons");
        row->set_rect(Rect2(BOX_MARGIN, height - row_h - 6, TEXT_WIDTH, row_h - 8));
        row->set_alignment(BoxContainer::ALIGNMENT_CENTER);
        row->add_theme_constant_override("separation", 12);
        row->set_mouse_filter(MOUSE_FILTER_IGNORE);
        ConnectOptions owned;
        owned.owner = box;
        for (size_t i = 0; i < choices.size(); ++i) {
            auto* b = row->make_child<Button>("Choice" + std::to_string(i + 1));
            b->set_text(choices[i].text);
            b->set_custom_minimum_size({0, 32});
            b->set_v_size_flags(SIZE_SHRINK_CENTER);
            b->add_theme_font_size_override("font_size", 18);
            _style_speed_btn(b);
            std::string next = choices[i].next;
            b->pressed.connect(owned, [this, box_ref, next] {
                if (Control* shown = box_ref.get()) _on_speed_button(shown, next);
            });
        }
    }

    box->set_pivot_offset({BOX_WIDTH / 2, height});
    box->set_scale({0.6f, 0.6f});
    TweenRef tw = create_tween(box);
    tw->set_parallel(true);
    tw->tween_property(box, "modulate:a", 1.0, 0.15);
    tw->tween_property(box, "scale", Vector2(1, 1), 0.4).set_trans(Trans::ELASTIC).set_ease(Ease::OUT);
}

// A press disables every answer of its box first, so a second press hands nothing on.
void MainMenu::_on_speed_button(Control* box, const std::string& next) {
    disable_buttons(box);
    TaskOwnerScope scope(*this);
    _god->_on_speed_choice(next);
}

void MainMenu::_style_speed_btn(Button* button) {
    if (!button) return;
    const std::pair<const char*, Color> looks[] = {{"normal", {0.424f, 0.463f, 0.635f}},   // #6c76a2
                                                   {"hover", {0.482f, 0.525f, 0.702f}},    // #7b86b3
                                                   {"pressed", {0.357f, 0.400f, 0.576f}},  // #5b6693
                                                   {"disabled", {0.357f, 0.400f, 0.576f}}};
    for (auto [state, fill] : looks) {
        auto box = GameTheme::flat_style(fill, 8);
        box->set_content_margin(SIDE_LEFT, 16);
        box->set_content_margin(SIDE_RIGHT, 16);
        box->set_content_margin(SIDE_TOP, 4);
        box->set_content_margin(SIDE_BOTTOM, 4);
        button->add_theme_stylebox_override(state, box);
    }
    for (const char* c : {"font_color", "font_hover_color", "font_pressed_color", "font_hover_pressed_color",
                          "font_focus_color", "font_disabled_color"})
        button->add_theme_color_override(c, GameTheme::WHITE);
}

}  // namespace cp
