// Building the store's two pages and its bottom bar. Canvas pixels; the
// pages sit between the resource bar (top) and the bottom bar.
#include <memory>

#include "engine/ui/Button.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/VBoxContainer.h"
#include "game/services/ButtonStyler.h"
#include "game/shop/store.h"
#include "game/ui/ContinueMark.h"
#include "game/ui/GamePicture.h"
#include "game/ui/GameTheme.h"

namespace cp {

namespace {

// The pages span 90 to 970, which leaves 14 pixels below the resource bar, ending at 76, and 8
// above the bottom bar, starting at 978.
constexpr float PAGE_TOP = 90;
constexpr float PAGE_HEIGHT = 880;
constexpr Color BACKGROUND{0.96f, 0.91f, 0.82f, 1};
constexpr Color CURTAIN{0.55f, 0.12f, 0.14f, 1};
constexpr Color FRINGE{0.85f, 0.62f, 0.13f, 1};

// Children are placed relative to the page, so a child at y 20 stands at y 110 on the canvas. The
// page itself ignores the mouse and leaves presses to what lies in it.
Control* make_page(Node* parent, const char* name) {
    auto* page = parent->make_child<Control>(name);
    page->set_rect(Rect2(0, PAGE_TOP, 1920, PAGE_HEIGHT));
    page->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return page;
}

// The padding goes into the panel style, which keeps the content off the edges; a padding of 0
// lets a child fill the whole box.
PanelContainer* make_box(Node* parent, const char* name, Rect2 rect, float padding = 24) {
    auto* box = parent->make_child<PanelContainer>(name);
    box->add_theme_stylebox_override("panel", GameTheme::panel_style(GameTheme::PANEL_RADIUS, padding));
    box->set_rect(rect);
    return box;
}

}  // namespace

// The one maker of the store's buttons. The bounce flag picks between the two styler calls, and
// the buttons that get their captions later are mostly made without it.
Button* store::_make_button(Node* parent, const char* name, const std::string& text, Vector2 size, int font,
                            bool bounce) {
    auto* b = parent->make_child<Button>(name);
    b->set_text(text);
    if (bounce) {
        ButtonStyler::style_button(b);
    } else {
        ButtonStyler::apply_look(b);
    }
    // Set after the styler has run, so the size asked for here is the one that stays.
    b->add_theme_font_size_override("font_size", font);
    // Both sizes are needed: a container lays its children out by the minimum size, while a button
    // placed by hand uses the plain size.
    b->set_custom_minimum_size(size);
    b->set_size(size);
    return b;
}

// Children are drawn in the order they are added, so the background has to come first and the bars
// and pages follow on top of it.
void store::_build() {
    auto* bg = make_child<ColorRect>("Background");
    bg->set_color(BACKGROUND);
    bg->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    bg->set_mouse_filter(MOUSE_FILTER_IGNORE);

    auto* bar = make_child<ColorRect>("ResourceBar");
    bar->set_color(GameTheme::NAVY);
    bar->set_rect(Rect2(0, 0, 1920, 76));
    bar->set_mouse_filter(MOUSE_FILTER_IGNORE);
    auto* title = GameTheme::add_label(bar, "Title", "", 38, GameTheme::WHITE);
    title->set_text("商店");
    title->set_rect(Rect2(40, 12, 500, 52));
    // The points and ticket labels start empty and are kept as members so that later refreshes can
    // fill them.
    _points_label = GameTheme::add_label(bar, "PointsLabel", "", 30, GameTheme::WHITE);
    _points_label->set_rect(Rect2(1180, 18, 320, 40));
    _ticket_label = GameTheme::add_label(bar, "TicketLabel", "", 30, GameTheme::WHITE);
    _ticket_label->set_rect(Rect2(1520, 18, 360, 40));

    _build_shop_page();
    _build_gacha_page();
    _build_bottom_bar();
}

void store::_build_bottom_bar() {
    auto* bar = make_child<ColorRect>("BottomBar");
    bar->set_color(Color(0.129f, 0.173f, 0.353f, 0.92f));
    // The bar reaches from 978 to 1080, the foot of the canvas. Buttons 76 high at y 13 leave 13
    // pixels above and below.
    bar->set_rect(Rect2(0, 978, 1920, 102));
    bar->set_mouse_filter(MOUSE_FILTER_IGNORE);
    _back = _make_button(bar, "BackBtn", "返回", {220, 76}, 32);
    _back->set_position({40, 13});
    _shop_nav = _make_button(bar, "ShopNavButton", "商店", {300, 76}, 32);
    // The two tabs cover 640 to 940 and 980 to 1280, which puts the pair in the middle of the 1920
    // wide canvas.
    _shop_nav->set_position({640, 13});
    _gacha_nav = _make_button(bar, "GachaNavButton", "抽卡", {300, 76}, 32);
    _gacha_nav->set_position({980, 13});
    // The tab shown is marked: a gold box for the pressed state.
    for (Button* tab : {_shop_nav, _gacha_nav}) {
        tab->set_toggle_mode(true);
        auto pressed = GameTheme::flat_style(GameTheme::GOLD, GameTheme::CORNER_RADIUS, 8);
        tab->add_theme_stylebox_override("pressed", pressed);
        // The marked tab needs the gold box under the pointer as well, or it would lose its mark
        // while hovered.
        tab->add_theme_stylebox_override("hover_pressed", pressed);
    }
    // The handlers below capture this, so the store is named as the owner of their connections.
    ConnectOptions owned;
    owned.owner = this;
    // A toggle press flips the look; switch_tab sets it right again.
    _shop_nav->pressed.connect(owned, [this] { switch_tab("shop"); });
    _gacha_nav->pressed.connect(owned, [this] { switch_tab("gacha"); });
    _back->pressed.connect(owned, [this] { _on_back_pressed(); });
}

void store::_build_shop_page() {
    // The page must exist before _build_merchant runs, because that method adds its nodes to it.
    _shop_page = make_page(this, "ShopPage");
    _build_merchant();

    _shop_grid = _shop_page->make_child<HBoxContainer>("ShopGrid");
    _shop_grid->add_theme_constant_override("separation", 24);
    _shop_grid->set_rect(Rect2(520, 20, 1336, 480));
    _shop_grid->set_mouse_filter(MOUSE_FILTER_IGNORE);

    // Added after the grid so that it is drawn over the cards. It spans 504 to 1880 across and 8
    // to 508 down, a little past the grid on all four sides.
    auto* curtain = _shop_page->make_child<ColorRect>("Curtain");
    curtain->set_color(CURTAIN);
    curtain->set_rect(Rect2(504, 8, 1376, 500));
    auto* fringe = curtain->make_child<ColorRect>("Fringe");
    fringe->set_color(FRINGE);
    fringe->set_anchors_and_offsets_preset(PRESET_BOTTOM_WIDE);
    // The preset ties the strip to the curtain's lower edge; moving its top 18 pixels up from
    // there gives it its height.
    fringe->set_offset(SIDE_TOP, -18);
    fringe->set_mouse_filter(MOUSE_FILTER_IGNORE);
    _curtain = curtain;

    _refresh_label = GameTheme::add_label(_shop_page, "RefreshLabel", "", 30, GameTheme::NAVY);
    _refresh_label->set_rect(Rect2(1440, 590, 440, 48));
    _refresh_label->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    _exchange_button = _make_button(_shop_page, "ExchangeButton", "", {440, 84}, 26, false);
    _exchange_button->set_position({1440, 660});
    ConnectOptions owned;
    owned.owner = this;
    // The refresh follows whether or not the exchange went through, so the labels match the core
    // in both cases.
    _exchange_button->pressed.connect(owned, [this] {
        _core->exchange_ticket();
        update_all_ui();
    });
}

void store::_build_merchant() {
    _merchant_avatar = _shop_page->make_child<GamePicture>("MerchantAvatar", GamePicture::Kind::PET_PORTRAIT);
    _merchant_avatar->set_rect(Rect2(60, 20, 400, 480));
    _merchant_avatar->set_stretch_mode(TextureRect::STRETCH_KEEP_ASPECT_CENTERED);
    ConnectOptions owned;
    owned.owner = this;
    _merchant_avatar->gui_input.connect(owned, [this](const InputEvent& e) { _on_merchant_avatar_input(e); });

    // The lower half of the page is three columns with gaps of 30 pixels: the dialog ends at 860,
    // the options run from 890 to 1410, and the exchange column starts at 1440.
    _merchant_dialog = make_box(_shop_page, "MerchantDialog", Rect2(40, 540, 820, 320), 28);
    _dialog_text = GameTheme::add_label(_merchant_dialog, "DialogText", "", 30, GameTheme::NAVY);
    _dialog_text->set_autowrap_mode(AUTOWRAP_WORD_SMART);
    _dialog_text->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    _merchant_dialog->gui_input.connect(owned, [this](const InputEvent& e) { _on_merchant_dialog_input(e); });
    // The mark belongs to the page and not to the dialog, whose container would lay it out as
    // content. The page takes ownership and the member keeps a plain pointer.
    _continue_mark = _shop_page->add_child(std::make_unique<ContinueMark>("ContinueMark", GameTheme::NAVY));
    // The dialog's rect is in page coordinates, the same as the mark's, and must already be set
    // when it is read here.
    _continue_mark->place_in_corner(_merchant_dialog->get_rect());
    _continue_mark->hide();

    auto* info = _shop_page->make_child<VBoxContainer>("InfoPanel");
    info->add_theme_constant_override("separation", 12);
    // Four rows of 67 and three gaps of 12 make exactly the 304 given here, so a change of row
    // height or gap needs a new panel height.
    info->set_rect(Rect2(890, 548, 520, 304));
    info->set_mouse_filter(MOUSE_FILTER_IGNORE);
    _info_panel = info;
    // Top to bottom 4, 3, 2, 1: a set of four reads from the top, smaller sets
    // start on InfoOption3 below an empty top row.
    for (int i = 3; i >= 0; --i) {
        // Node names count from 1, while the array and the core's option index count from 0: i = 3
        // makes InfoOption4, the top row.
        std::string name = "InfoOption" + std::to_string(i + 1);
        Button* b = _make_button(info, name.c_str(), "", {520, 67}, 26);
        // A long option is cut at the button's edge and cannot widen the column.
        b->set_clip_text(true);
        // The option index is copied into the handler because the loop variable is gone by the
        // time of a press.
        b->pressed.connect(owned, [this, i] {
            _core->press_option_button(i);
            // The dialogue is brought into line after the core has handled the choice and before
            // the general refresh.
            _sync_dialogue();
            update_all_ui();
        });
        _info_options[i] = b;
    }
    // The options stay out of sight until the dialogue has some to offer.
    info->hide();
}

void store::_build_gacha_page() {
    _gacha_page = make_page(this, "GachaPage");

    auto* pity = make_box(_gacha_page, "PityPanel", Rect2(60, 20, 420, 300));
    auto* column = pity->make_child<VBoxContainer>("PityColumn");
    column->add_theme_constant_override("separation", 14);
    column->set_mouse_filter(MOUSE_FILTER_IGNORE);
    GameTheme::add_label(column, "PityTitle", "", 30, GameTheme::NAVY)->set_text("角色保底");
    _pity_label = GameTheme::add_label(column, "PityLabel", "", 56, GameTheme::NAVY);
    _guarantee_label = GameTheme::add_label(column, "GuaranteeLabel", "", 30, GameTheme::GREY);
    auto* rule = GameTheme::add_label(column, "PityHint", "", 22, GameTheme::NAVY);
    // This is fixed text and not read from the core, so a change to the pity rule has to be made
    // here too.
    rule->set_text("80抽必出角色，歪了下次必是UP");
    rule->set_autowrap_mode(AUTOWRAP_WORD_SMART);

    // No padding, so the stage inside can use the whole frame for the card grid.
    auto* stage = make_box(_gacha_page, "GachaStageFrame", Rect2(520, 20, 900, 520), 0);
    stage->set_mouse_filter(MOUSE_FILTER_IGNORE);
    // The frame sizes the stage when it lays out its content, which is why the card positions are
    // worked out at each pull and not here.
    _gacha_stage = stage->make_child<Control>("GachaStage");
    _gacha_stage->set_mouse_filter(MOUSE_FILTER_IGNORE);
    // Anything of a card that reaches past the stage is cut off at its edge.
    _gacha_stage->set_clip_contents(true);

    _current_up_label = GameTheme::add_label(_gacha_page, "CurrentUPLabel", "", 30, GameTheme::NAVY);
    _current_up_label->set_rect(Rect2(520, 560, 900, 44));
    _current_up_label->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    // The row is left empty here; setup_up_selection fills it with one option for each name in the
    // catalog.
    _up_options = _gacha_page->make_child<HBoxContainer>("UPOptions");
    _up_options->add_theme_constant_override("separation", 24);
    _up_options->set_rect(Rect2(520, 620, 900, 170));
    _up_options->set_mouse_filter(MOUSE_FILTER_IGNORE);

    _build_pull_column(_gacha_page);
}

// The three buttons and their gaps take 3 * 96 + 2 * 22 = 332 of the 640 pixels. The skip toggle
// is added to this same column later and finds its room below them.
void store::_build_pull_column(Control* page) {
    auto* column = page->make_child<VBoxContainer>("PullColumn");
    column->add_theme_constant_override("separation", 22);
    column->set_rect(Rect2(1460, 20, 420, 640));
    column->set_mouse_filter(MOUSE_FILTER_IGNORE);
    _single_pull = _make_button(column, "SinglePullButton", "", {420, 96}, 34, false);
    _ten_pull = _make_button(column, "TenPullButton", "", {420, 96}, 34, false);
    _ticket_pull = _make_button(column, "TicketPullButton", "", {420, 96}, 30, false);
    // Hangs on the page and not in the column, so it keeps its place at y 700 however much the
    // column holds.
    _toggle_record = _make_button(page, "ToggleRecordButton", "抽卡记录", {420, 80}, 30);
    _toggle_record->set_position({1460, 700});
    _record_container = page->make_child<VBoxContainer>("RecordContainer");
    _record_container->hide();

    ConnectOptions owned;
    owned.owner = this;
    // The single and ten buttons go through the same method and differ only in the count; tickets
    // have a path of their own.
    _single_pull->pressed.connect(owned, [this] { pull_gacha(1); });
    _ten_pull->pressed.connect(owned, [this] { pull_gacha(10); });
    _ticket_pull->pressed.connect(owned, [this] { use_ticket_pull(); });
    _toggle_record->pressed.connect(owned, [this] { _show_full_records_popup(); });
}

}  // namespace cp
