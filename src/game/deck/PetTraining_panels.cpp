// PetTraining: the music, story and skin panels, and the story button's red
// dot. Each panel is a modal over the screen, built afresh from the rules
// whenever it opens or its content changes, and hidden by a press on its
// dimmed backdrop or its close button.
#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/MarginContainer.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/VBoxContainer.h"
#include "game/deck/PetTraining.h"
#include "game/deck/core/MusicChoice.h"
#include "game/deck/core/PetProgress.h"
#include "game/deck/core/PetSkins.h"
#include "game/deck/core/PetStories.h"
#include "game/services/ButtonStyler.h"
#include "game/services/core/GlobalAudio.h"
#include "game/ui/GamePicture.h"
#include "game/ui/GameTheme.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/StandInLook.h"

namespace cp {

namespace {

// Sizes of the scrolled views. The panels around them are asked to be 80 px wider, so the music
// panel is at least 900 wide.
constexpr Vector2 MUSIC_LIST_SIZE{820, 560};
constexpr Vector2 STORY_VIEW_SIZE{840, 560};
constexpr Vector2 SKIN_STRIP_SIZE{1380, 640};
constexpr Vector2 SKIN_BOX_SIZE{420, 610};
constexpr Color SKIN_BOX_FILL{0.18f, 0.22f, 0.38f, 1};
constexpr Vector2 RED_DOT_SIZE{22, 22};

ModalStyle panel_style(float width) {
    ModalStyle style;
    style.close_on = BackdropClose::ANY_PRESS;
    style.min_width = width;
    return style;
}

// A drag-scrolled area; what it scrolls goes into the returned margin, which
// keeps the rims of buttons inside the clipped view.
MarginContainer* add_scroll(Control* parent, const std::string& name, Vector2 size, bool horizontal) {
    auto* scroll = parent->make_child<ScrollContainer>(name);
    scroll->set_custom_minimum_size(size);
    // One axis is switched off, so the content scrolls along the other one alone.
    if (horizontal) {
        scroll->set_vertical_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    } else {
        scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    }
    PetTraining::_add_touch_scroll(scroll);
    // The caller gets this margin rather than the scroll area; whoever needs the scroll area takes
    // the margin's parent, as _create_story_panel does.
    auto* margin = scroll->make_child<MarginContainer>("Margin");
    margin->set_margin_all(8);
    margin->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    margin->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return margin;
}

template <class Box>
Box* add_box(Control* parent, const std::string& name, int separation) {
    auto* box = parent->make_child<Box>(name);
    box->add_theme_constant_override("separation", separation);
    // The box is pure layout, so it leaves the mouse to what lies around it.
    box->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return box;
}

Button* add_styled_button(Control* parent, const std::string& name, const std::string& text, Vector2 size) {
    auto* button = parent->make_child<Button>(name);
    button->set_text(text);
    button->set_custom_minimum_size(size);
    ButtonStyler::style_button(button);
    return button;
}

// Children are freed at once, not at the end of the frame. The loop depends on that, since it ends
// when the count reaches 0, and the rebuilt children can take the same node names again.
void clear_children(Node* node) {
    while (node->get_child_count() > 0) node->get_child(-1)->free();
}

}  // namespace

// ---------------------------------------------------------------- music

void PetTraining::_on_music() {
    // The audio service is missing when _ready gave up.
    if (!_audio) return;
    ModalPanel* panel = ModalPanel::open(this, "音乐", panel_style(MUSIC_LIST_SIZE.x + 80));
    panel->set_name("MusicPanel");
    // Stored before the filling step, because _create_music_panel reaches the panel through this
    // reference.
    _music_panel = panel;
    auto* top = add_box<HBoxContainer>(panel->get_content(), "MusicSwitchRow", 0);
    top->set_alignment(BoxContainer::ALIGNMENT_END);
    Button* toggle =
        add_styled_button(top, "MusicSwitch", MusicChoice::mute_switch_text(_audio->music_muted()), Vector2(260, 64));
    // The handler keeps a NodeRef instead of a bare pointer, so it can tell when the button is
    // gone.
    NodeRef<Button> toggle_ref(toggle);
    ConnectOptions owned;
    owned.owner = panel;
    // The state is read back from the audio service after the switch, so the text shows what is
    // really set and no second flag has to be kept in step.
    toggle->pressed.connect(owned, [this, toggle_ref] {
        _audio->set_music_muted(!_audio->music_muted());
        if (Button* b = toggle_ref.get()) b->set_text(MusicChoice::mute_switch_text(_audio->music_muted()));
    });
    MarginContainer* scroll = add_scroll(panel->get_content(), "MusicScroll", MUSIC_LIST_SIZE, false);
    // _create_music_panel finds this box by the name "MusicList"; the two strings must match.
    add_box<VBoxContainer>(scroll, "MusicList", 14)->set_h_size_flags(SIZE_EXPAND_FILL);
    panel->add_button("关闭", {}, true, "MusicCloseBtn");
    _create_music_panel();
}

// Fills the open panel's list from the music service's present state.
void PetTraining::_create_music_panel() {
    ModalPanel* panel = _music_panel.get();
    Node* list = panel ? panel->find_child("MusicList") : nullptr;
    if (!list || !_audio) return;
    // The old rows go first, so a refill replaces the list instead of adding to it.
    clear_children(list);
    ConnectOptions owned;
    owned.owner = panel;
    for (const MusicRow& row : MusicChoice::rows(*_audio)) {
        auto* box = list->make_child<PanelContainer>("MusicRow_" + row.id);
        box->add_theme_stylebox_override("panel", GameTheme::flat_style(Color(1, 1, 1, 0.7f), 12, 16));
        // PASS hands mouse input on to the parents, among them the scroll area the row lies in.
        box->set_mouse_filter(MOUSE_FILTER_PASS);
        auto* line = add_box<HBoxContainer>(box, "Line", 16);
        auto* texts = add_box<VBoxContainer>(line, "Texts", 4);
        texts->set_h_size_flags(SIZE_EXPAND_FILL);
        GameTheme::add_label(texts, "Title", row.title, 30, row.playable ? GameTheme::GOLD : GameTheme::GREY);
        GameTheme::add_label(texts, "Desc", row.desc, 24, GameTheme::NAVY);
        // A locked track gets the lock in place of the button, so there is nothing to press.
        if (!row.playable) {
            GameTheme::add_label(line, "Lock", "🔒", 36, GameTheme::GREY)
                ->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
            continue;
        }
        Button* use = add_styled_button(line, "UseBtn", row.chosen ? "使用中" : "使用", Vector2(180, 64));
        use->set_v_size_flags(SIZE_SHRINK_CENTER);
        use->set_disabled(row.chosen);
        std::string id = row.id;
        // A choice changes two rows, the track that was in use and the new one, so the whole list
        // is rebuilt from the service's state.
        use->pressed.connect(owned, [this, id] {
            _audio->set_generic_bgm(id);
            _create_music_panel();
        });
    }
}

// ---------------------------------------------------------------- stories

void PetTraining::_on_story() {
    ModalStyle style = panel_style(STORY_VIEW_SIZE.x + 80);
    // Gives the panel a scrolling body for the story text, of the same size as the list, so
    // switching between the two views keeps the panel's size.
    style.scroll_size = STORY_VIEW_SIZE;
    ModalPanel* panel = ModalPanel::open(this, "档案", style);
    panel->set_name("StoryPanel");
    _story_panel = panel;
    _create_story_panel();
    _update_story_red_dot();
}

// The list view of the selected pet's stories; the detail view is the
// panel's scrolling body, made when a story opens.
void PetTraining::_create_story_panel() {
    ModalPanel* panel = _story_panel.get();
    if (!panel) return;
    MarginContainer* list = add_scroll(panel->get_content(), "StoryList", STORY_VIEW_SIZE, false);
    // add_scroll returns the margin; its parent is the scroll area that is hidden and shown when
    // the view changes.
    _story_list = static_cast<ScrollContainer*>(list->get_parent());
    auto* rows = add_box<VBoxContainer>(list, "StoryRows", 20);
    rows->set_h_size_flags(SIZE_EXPAND_FILL);
    ConnectOptions owned;
    owned.owner = panel;
    std::vector<StoryRow> stories = _stories->rows();
    for (size_t i = 0; i < stories.size(); ++i) {
        Button* b = add_styled_button(rows, "Story" + std::to_string(i), stories[i].text, Vector2(0, 96));
        // Stories not yet opened stay listed but cannot be pressed.
        b->set_disabled(!stories[i].opened);
        // The position in rows() is the story's index for _show_story, so no row may be skipped
        // here.
        int index = static_cast<int>(i);
        b->pressed.connect(owned, [this, index] { _show_story(index); });
    }
    // One button serves both views: in the list it closes the panel, in a story it leads back to
    // the list. It is added with false where the plain close buttons pass true, since the callback
    // itself decides whether to close.
    panel->add_button(
        "关闭",
        [this] {
            ModalPanel* open = _story_panel.get();
            if (!open) return;
            if (!_story_detail_shown) return open->close();
            // Back from a story to the list.
            _story_detail_shown = false;
            // The body may not exist, hence the test before hiding it.
            if (ScrollContainer* body = open->get_scroll()) body->hide();
            if (ScrollContainer* l = _story_list.get()) l->show();
            open->set_title("档案");
            if (auto* b = dynamic_cast<Button*>(open->find_child("StoryBottomBtn"))) b->set_text("关闭");
        },
        false, "StoryBottomBtn");
    // The flag belongs to the screen and outlives a panel. If the last panel was closed by its
    // backdrop while a story was open, the flag is still true, and without this reset the new
    // panel's first close press would go "back" instead.
    _story_detail_shown = false;
}

void PetTraining::_show_story(int index) {
    ModalPanel* panel = _story_panel.get();
    if (!panel) return;
    StoryPage page = _stories->_show_story_in_panel(index);
    // Refreshed before the early return, right after the rules handled the story, so the dot
    // matches them even if no page is shown.
    _update_story_red_dot();
    // An empty title means there is no page to show; the list stays as it is.
    if (page.title.empty()) return;
    panel->set_body(page.text, true);
    if (ScrollContainer* l = _story_list.get()) l->hide();
    panel->set_title(page.title);
    if (auto* b = dynamic_cast<Button*>(panel->find_child("StoryBottomBtn"))) b->set_text("返回");
    _story_detail_shown = true;
}

// Brings the dot in line with the rules. It creates or frees the dot only on a change, so repeated
// calls do not stack dots.
void PetTraining::_update_story_red_dot() {
    if (!_story_btn || !_stories) return;
    Node* dot = _story_btn->find_child("RedDot", false);
    bool wanted = _stories->has_new_story();
    if (wanted && !dot) {
        auto* red = _story_btn->make_child<ColorRect>("RedDot");
        red->set_color(Color(0.9f, 0.15f, 0.15f, 1));
        red->set_mouse_filter(MOUSE_FILTER_IGNORE);
        // The top right corner of the button: with its width of 220 the dot starts at x 198.
        red->set_rect(Rect2(_story_btn->get_size().x - RED_DOT_SIZE.x, 0, RED_DOT_SIZE.x, RED_DOT_SIZE.y));
    } else if (!wanted && dot) {
        dot->free();
    }
}

// ---------------------------------------------------------------- skins

void PetTraining::_on_skin() {
    ModalPanel* panel = ModalPanel::open(this, "皮肤", panel_style(SKIN_STRIP_SIZE.x + 80));
    panel->set_name("SkinPanel");
    _skin_panel = panel;
    MarginContainer* strip = add_scroll(panel->get_content(), "SkinStrip", SKIN_STRIP_SIZE, true);
    // A pet with few skins shows them in the middle of the strip.
    auto* boxes = add_box<HBoxContainer>(strip, "SkinBoxes", 24);
    boxes->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    panel->add_button("关闭", {}, true, "SkinCloseBtn");
    // Comes last, because it looks for the "SkinBoxes" node made above.
    _create_skin_panel();
}

// Fills the open panel's strip with the selected pet's skins.
void PetTraining::_create_skin_panel() {
    ModalPanel* panel = _skin_panel.get();
    Node* strip = panel ? panel->find_child("SkinBoxes") : nullptr;
    if (!strip) return;
    clear_children(strip);
    ConnectOptions owned;
    owned.owner = panel;
    for (const SkinBox& skin : _skins->boxes()) {
        // The strip is 1380 wide, 1364 inside its margins. Three boxes of 420 with gaps of 24 take
        // 1308 and fit; a fourth makes 1752 and the strip scrolls.
        auto* box = strip->make_child<PanelContainer>("SkinBox" + std::to_string(skin.index));
        box->add_theme_stylebox_override("panel", GameTheme::flat_style(SKIN_BOX_FILL, 16, 20));
        box->set_custom_minimum_size(SKIN_BOX_SIZE);
        box->set_mouse_filter(MOUSE_FILTER_PASS);
        auto* rows = add_box<VBoxContainer>(box, "Rows", 12);
        auto* picture = rows->make_child<GamePicture>("SkinImage", GamePicture::Kind::PET_PORTRAIT);
        picture->set_custom_minimum_size({380, 380});
        picture->set_mouse_filter(MOUSE_FILTER_IGNORE);
        picture->set_picture(skin.image, skin.name, StandInLook::skin_color(_pets->selected_pet_id, skin.index));
        GameTheme::add_label(rows, "SkinName", skin.name_text, 30, skin.chosen ? GameTheme::GOLD : GameTheme::WHITE);
        Label* desc = GameTheme::add_label(rows, "SkinDesc", skin.desc, 22, GameTheme::WHITE);
        desc->set_autowrap_mode(AUTOWRAP_WORD_SMART);
        desc->set_custom_minimum_size({380, 60});
        Button* use = add_styled_button(rows, "SkinUseBtn", skin.button_text, Vector2(220, 64));
        use->set_h_size_flags(SIZE_SHRINK_CENTER);
        // The disabled look lets the navy box show through; grey text on it
        // would not read, cream does.
        use->add_theme_color_override("font_disabled_color", GameTheme::CREAM);
        use->set_disabled(!skin.button_enabled);
        // Copied for the handler, because the SkinBox it comes from does not outlast this
        // function.
        int64_t index = skin.index;
        use->pressed.connect(owned, [this, index] {
            // A refused choice changes nothing on the screen. After an accepted one the info panel
            // is refreshed for the portrait, and the strip is rebuilt so the old and the new
            // choice both show their state.
            if (!_skins->choose_skin(index)) return;
            _update_info_panel();
            _create_skin_panel();
            _show_queued_messages();
        });
    }
}

void PetTraining::_rebuild_open_skin_panel() {
    // Using items can change what the skin boxes show. The reference is empty once the panel has
    // closed, and then there is nothing to rebuild.
    if (_skin_panel.get()) _create_skin_panel();
}

}  // namespace cp
