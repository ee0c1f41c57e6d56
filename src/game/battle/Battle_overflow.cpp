// Battle: the discard panel (OverflowPanel) and the three modes it serves:
// the discard down to the hand limit before a turn ends, the 邪魂 choice on
// its button row, and the redraw choice of field effect 25, which replaces
// the panel's content while it is open.
#include <memory>

#include "engine/time/Awaiters.h"
#include "engine/ui/BoxContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CenterContainer.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/VBoxContainer.h"
#include "game/battle/Battle.h"
#include "game/services/ButtonStyler.h"
#include "game/ui/GameTheme.h"

namespace cp {

namespace {

// The button's own press action is connected before the common look's
// feedback, so it runs first.
template <class F>
Button* styled_button(Node* parent, const char* name, const char* text, Vector2 size, const Node* owner, F on_press) {
    auto* b = parent->make_child<Button>(name);
    b->set_text(text);
    b->set_custom_minimum_size(size);
    b->pressed.connect(owner, std::move(on_press));
    ButtonStyler::style_button(b);
    return b;
}

Button* styled_button(Node* parent, const char* name, const char* text, Vector2 size) {
    return styled_button(parent, name, text, size, nullptr, [] {});
}

}  // namespace

// The hand limit the hint names: the core's, 8 under field effect 19.
static std::string discard_hint(int64_t limit, bool two_lines) {
    return std::string("手牌超过上限") + (two_lines ? "\n" : "，") + "请丢弃手牌至 " + std::to_string(limit) +
           " 张以内";
}

// The panel covers the screen without taking the pointer; only its box in
// the middle does.
PanelContainer* Battle::_fresh_overflow_box(Panel* panel) {
    auto empty = std::make_shared<StyleBoxEmpty>();
    panel->add_theme_stylebox_override("panel", empty);
    panel->add_theme_stylebox_override("normal", empty);
    panel->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    panel->set_custom_minimum_size({0, 0});
    for (Node* child : std::vector<Node*>(panel->get_children())) child->free();
    auto* centre = panel->make_child<CenterContainer>("OverflowCenter");
    centre->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    centre->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* box = centre->make_child<PanelContainer>("OverflowPanelBox");
    box->add_theme_stylebox_override(
        "panel", _dark_panel(Color(0.12f, 0.12f, 0.2f, 0.98f), 16, Color(0.55f, 0.55f, 0.7f, 0.8f), {40, 30}));
    return box;
}

void Battle::_replace_overflow_container() {
    if (!_overflow_panel) return;
    PanelContainer* box = _fresh_overflow_box(_overflow_panel);
    _overflow_box = box;
    auto* column = box->make_child<VBoxContainer>("OverflowVBox");
    column->add_theme_constant_override("separation", 22);
    column->set_mouse_filter(MOUSE_FILTER_IGNORE);

    auto* hint = column->make_child<Label>("OverflowHint");
    int64_t limit = _core ? _core->_get_max_hand_size(true) : BattleCore::MAX_HAND_SIZE;
    hint->set_text(discard_hint(limit, true));
    GameTheme::style_label(hint, 22, GameTheme::WHITE);
    hint->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    hint->set_mouse_filter(MOUSE_FILTER_IGNORE);
    _overflow_hint = hint;

    auto* row = column->make_child<HBoxContainer>("ZhenhunHBox");
    row->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    row->add_theme_constant_override("separation", 16);
    row->set_mouse_filter(MOUSE_FILTER_IGNORE);
    styled_button(row, "ZhenhunVulBtn", "转化为易伤", {150, 42});
    styled_button(row, "ZhenhunBloodBtn", "浊血（回复生命）", {170, 42});
    styled_button(row, "ZhenhunCancelBtn", "取消", {100, 42});
    row->hide();
    _zhenhun_row = row;

    finish_overflow_btn = styled_button(column, "FinishOverflowBtn", "完成弃牌并结束回合", {260, 54}, this,
                                        [this] { _core_call([&] { _core->_on_finish_overflow(); }); });
    finish_overflow_btn->set_h_size_flags(SIZE_SHRINK_CENTER);
    _overflow_panel->hide();
}

void Battle::show_overflow_panel(bool visible) {
    if (!_overflow_panel) return;
    // The discard mode names the limit the rules hold now.
    if (visible && _core && _core->is_overflowing && !_core->_zhenhun_choice_active)
        set_overflow_hint(discard_hint(_core->_get_max_hand_size(true), true));
    _overflow_panel->set_visible(visible);
}

void Battle::set_overflow_hint(const std::string& text) {
    if (Label* hint = _overflow_hint.get()) hint->set_text(text);
}

// The redraw choice of field effect 25: the panel's content becomes a hint
// and two buttons until one is pressed; the taps on hand cards meanwhile go
// to the core, which marks the cards.
Task<bool> Battle::run_recycle_dialog(std::string hint) {
    if (!_overflow_panel) co_return false;
    PanelContainer* box = _fresh_overflow_box(_overflow_panel);
    _overflow_box = box;
    auto* column = box->make_child<VBoxContainer>("OverflowVBox");
    column->add_theme_constant_override("separation", 22);
    column->set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto* label = column->make_child<Label>("OverflowHint");
    label->set_text(hint);
    GameTheme::style_label(label, 22, GameTheme::WHITE);
    label->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    label->set_mouse_filter(MOUSE_FILTER_IGNORE);
    _overflow_hint = label;
    auto* row = column->make_child<HBoxContainer>("RecycleButtons");
    row->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    row->add_theme_constant_override("separation", 24);
    row->set_mouse_filter(MOUSE_FILTER_IGNORE);
    styled_button(row, "RecycleConfirmBtn", "确认重抽", {200, 60}, this,
                  [this] { _core_call([&] { _core->_finish_recycle(false); }); });
    styled_button(row, "RecycleSkipBtn", "跳过", {140, 60}, this,
                  [this] { _core_call([&] { _core->_finish_recycle(true); }); });
    _overflow_panel->show();
    co_await wait_until([this] { return !_core->_fb_recycle_active || _core->battle_over; });
    _overflow_panel->hide();
    _replace_overflow_container();
    _overflow_panel->set_custom_minimum_size({650, 100});
    co_return true;
}

// The 邪魂 choice on the panel's button row. Nothing else of the screen can
// be pressed meanwhile (the press handler sees to it). The end of the battle
// (the time limit can end it while the panel waits) answers "cancel", so
// the result panel can always be pressed.
Task<std::string> Battle::ask_zhenhun_choice() {
    HBoxContainer* row = _zhenhun_row.get();
    if (!_overflow_panel || !row || !_core) co_return std::string("cancel");
    set_overflow_hint("请选择邪魂转化方向");
    if (finish_overflow_btn) finish_overflow_btn->hide();
    row->show();
    _overflow_panel->show();
    _core->_zhenhun_choice_made = false;
    _core->_zhenhun_choice_result.clear();
    struct Answer {
        const char* button;
        const char* result;
    };
    static constexpr Answer ANSWERS[] = {
        {"ZhenhunVulBtn", "vulnerable"}, {"ZhenhunBloodBtn", "blood"}, {"ZhenhunCancelBtn", "cancel"}};
    std::vector<std::pair<NodeRef<Button>, ConnectionId>> connections;
    for (const Answer& a : ANSWERS) {
        auto* button = row->get_node_as<Button>(a.button);
        if (!button) continue;
        std::string result = a.result;
        ConnectionId id = button->pressed.connect(this, [this, result] {
            _core->_zhenhun_choice_result = result;
            _core->_zhenhun_choice_made = true;
        });
        connections.emplace_back(button, id);
    }
    co_await wait_until([this] { return _core->_zhenhun_choice_made || _core->battle_over; });
    std::string answer = _core->_zhenhun_choice_made ? _core->_zhenhun_choice_result : "cancel";
    for (auto& [button, id] : connections)
        if (Button* b = button.get()) b->pressed.disconnect(id);
    set_overflow_hint(discard_hint(_core->_get_max_hand_size(true), false));
    if (HBoxContainer* r = _zhenhun_row.get()) r->hide();
    if (finish_overflow_btn) finish_overflow_btn->show();
    _overflow_panel->hide();
    co_return answer;
}

}  // namespace cp
