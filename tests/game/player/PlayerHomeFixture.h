// The player page opened in the headless game, on a save written first.
#pragma once

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollContainer.h"
#include "game/player/player_home.h"
#include "support/ScreenFixture.h"

namespace cp::test {

class PlayerHomeTest : public ScreenFixture {
protected:
    void write_save(const std::function<void(ConfigFile&)>& fill) {
        save_store().update([&](ConfigFile& c) {
            c.set_value("player", "pet_id", 0);
            c.set_value("player", "points", 0);
            c.set_value("pets", "unlocked", Array{0});
            c.set_value("pets", "pet_0_skin", 0);
            fill(c);
        });
    }
    player_home* open_page() {
        player_home* page = open_as<player_home>("player_home");
        advance(0.1);
        return page;
    }
    std::string text_of(std::string_view name) {
        if (auto* l = find_optional<Label>(name)) return l->get_text();
        if (auto* b = find_optional<Button>(name)) return b->get_text();
        ADD_FAILURE() << "no label or button " << name;
        return {};
    }
    // Committed text to the focused field, as a keyboard or an input method sends it.
    void type_into_focus(const std::string& text) {
        InputEvent e;
        e.type = InputType::TEXT;
        e.text = text;
        tree().dispatch_input(e);
        advance(0.05);
    }
    // A quick tap at a control's centre.
    void tap_on(Control* c) {
        ASSERT_NE(c, nullptr);
        tap(c->get_global_rect().center());
        advance(0.05);
    }
    // Scrolls the page until the named item is in view, then presses it.
    bool press_in_page(std::string_view name) {
        auto* item = find<Control>(name);
        if (!item) return false;
        find<ScrollContainer>("PageScroll")->ensure_visible(item);
        advance(0.05);
        return press(name);
    }
    // Presses the bottom bar's button and lets its bounce and any lazy render finish.
    void go_to(const char* button) {
        ASSERT_TRUE(press(button));
        advance(0.4);
    }
};

}  // namespace cp::test
