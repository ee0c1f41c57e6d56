// Battle: the battle log panel. It lists the full log of the battle (the
// lines the log's filter keeps) grouped by turn, newest at the bottom, over
// everything else of the screen, the result panel included. The list is a
// snapshot of the moment it opens, which scrolls to its end one frame later.
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/CanvasItem.h"
#include "engine/time/Awaiters.h"
#include "engine/ui/Button.h"
#include "engine/ui/Control.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/VBoxContainer.h"
#include "game/battle/Battle.h"
#include "game/ui/DragScroll.h"
#include "game/ui/GameTheme.h"
#include "game/ui/ModalPanel.h"

namespace cp {

namespace {

constexpr Color GOLD{1.0f, 0.85f, 0.3f, 1.0f};

Label* list_line(Node* parent, const std::string& text, Color colour, bool centred, float wrap = 0) {
    auto* l = parent->make_child<Label>("Line");
    l->set_text(text);
    GameTheme::style_label(l, 20, colour);
    l->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    if (centred) l->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    if (wrap > 0) {
        l->set_autowrap_mode(AUTOWRAP_WORD_SMART);
        l->set_custom_minimum_size({wrap, 0});
    }
    return l;
}

// A heading wherever the turn number changes between neighbouring entries
// (a turn without lines has none), a gap before every heading but the first.
void fill_log_list(VBoxContainer* list, const std::vector<BattleCore::LogEntry>& log) {
    if (log.empty()) {
        list_line(list, "暂无日志", GameTheme::GREY, true);
        return;
    }
    bool first = true;
    int64_t turn = 0;
    for (const BattleCore::LogEntry& entry : log) {
        int64_t t = entry.turn;
        if (first || t != turn) {
            if (!first) {
                auto* gap = list->make_child<Control>("Gap");
                gap->set_custom_minimum_size({0, 16});
                gap->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
            }
            std::string heading = "— 第 ";
            heading += std::to_string(t);
            heading += " 回合 —";
            list_line(list, heading, GOLD, true)->set_name("TurnHeading");
            first = false;
            turn = t;
        }
        std::string text = "  ";
        text += entry.text;
        list_line(list, text, GameTheme::WHITE, false, 524);
    }
}

}  // namespace

void Battle::_show_battle_log_panel() {
    ModalStyle style;
    style.backdrop = Color(0, 0, 0, 0.5f);
    style.min_width = 600;
    style.panel = _dark_panel(Color(0.08f, 0.08f, 0.16f, 0.96f), 12, Color(0.5f, 0.5f, 0.7f, 0.6f), {28, 20});
    ModalPanel* panel = _open_layered_modal(_log_panel, "BattleLogLayer", "BattleLogPanel", "战斗日志", style);
    if (!panel) return;
    panel->get_panel()->set_custom_minimum_size({600, 760});

    auto* scroll = panel->get_content()->make_child<ScrollContainer>("LogScroll");
    scroll->set_custom_minimum_size({544, 600});
    scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    scroll->set_mouse_filter(MOUSE_FILTER_STOP);
    // The list follows the finger (or the mouse) from the first pixel.
    DragScroll::attach(scroll, DragScrollOptions{0, true});
    auto* list = scroll->make_child<VBoxContainer>("LogList");
    list->add_theme_constant_override("separation", 6);
    list->set_h_size_flags(SIZE_EXPAND_FILL);
    list->set_mouse_filter(MOUSE_FILTER_IGNORE);
    fill_log_list(list, _core ? _core->full_battle_log : std::vector<BattleCore::LogEntry>{});

    // One frame later the list has its size: scroll to its end, then the
    // close button below it.
    TaskOwnerScope scope(*this);
    [](Battle& self, NodeRef<ModalPanel> modal, NodeRef<ScrollContainer> area) -> Task<> {
        co_await next_frame();
        ModalPanel* m = modal.get();
        ScrollContainer* s = area.get();
        if (!m || !s) co_return;
        s->scroll_to_end();
        auto* close = m->get_content()->make_child<Button>("LogClose");
        close->set_text("关闭");
        close->set_custom_minimum_size({140, 46});
        close->set_h_size_flags(SIZE_SHRINK_CENTER);
        close->add_theme_font_size_override("font_size", 20);
        close->pressed.connect(&self, [modal] {
            if (ModalPanel* p = modal.get()) p->close();
        });
    }(*this, panel, scroll);
}

void Battle::_on_battle_log_btn_pressed() {
    if (!_log_panel) _show_battle_log_panel();
}

}  // namespace cp
