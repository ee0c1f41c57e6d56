/*
 * Builds and redraws the widget for one shop offer. The constructor makes the fixed parts, and
 * setup then adds the padding, the scrolling description and the bargain button, stores the offer
 * record and the callbacks, and draws everything. Later redraws go through refresh_price_display
 * and update_state, which read the stored record again. A button press only passes the offer's
 * index to a callback, so the outcome shows once the owner asks for a redraw.
 */
#include "game/shop/shop_item_card.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/MarginContainer.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/VBoxContainer.h"
#include "game/services/ButtonStyler.h"
#include "game/shop/core/ShopText.h"
#include "game/ui/DragScroll.h"
#include "game/ui/GamePicture.h"
#include "game/ui/GameTheme.h"

namespace cp {

namespace {

// A disabled button ("已售罄", "砍价成功"...) is a dark plate with white text.
// A sold offer is dimmed to half brightness, which takes any grey or
// see-through look below a readable contrast; near-black under white keeps
// about 5:1 through it.
constexpr Color DISABLED_FILL{0.08f, 0.09f, 0.14f, 1};
// At the half brightness of a sold offer, white text is drawn as mid grey, so the fill behind it
// has to stay very dark.
constexpr Color DISABLED_TEXT = GameTheme::WHITE;

StyleBoxPtr disabled_look() {
    // The cast below is unchecked, so rimmed_style has to return a StyleBoxFlat here. The expand
    // margin draws the plate past the button's rectangle by OVERHANG without changing the layout
    // size.
    StyleBoxPtr style = GameTheme::rimmed_style(DISABLED_FILL, GameTheme::NAVY, GameTheme::RIM_WIDTH,
                                                GameTheme::CORNER_RADIUS, ButtonStyler::SLICE_MARGIN);
    static_cast<StyleBoxFlat*>(style.get())->set_expand_margin_all(ButtonStyler::OVERHANG);
    return style;
}

Button* make_button(Node* parent, const char* name, const char* text, int font_size) {
    auto* b = parent->make_child<Button>(name);
    b->set_text(text);
    // The look without the bounce: the store disables these buttons itself.
    ButtonStyler::apply_look(b);
    // These overrides follow apply_look so that the disabled state keeps this file's own plate and
    // text colour.
    b->add_theme_stylebox_override("disabled", disabled_look());
    b->add_theme_color_override("font_disabled_color", DISABLED_TEXT);
    b->add_theme_font_size_override("font_size", font_size);
    // Width 0 sets no minimum of its own, so the container decides it; only the height of 44 is
    // fixed here.
    b->set_custom_minimum_size({0, 44});
    return b;
}

}  // namespace

// The widget is not complete yet: the bargain button stays null and the index stays -1 until setup
// runs.
shop_item_card::shop_item_card() : PanelContainer("shop_item_card") {
    set_custom_minimum_size(CARD_SIZE);
    // The background fills the whole widget; the padding comes from CardPadding.
    add_theme_stylebox_override("panel", GameTheme::flat_style(Color(0, 0, 0, 0)));
    _background = make_child<GamePicture>("Background", GamePicture::Kind::CARD_FACE);
    // The picture covers the whole card, so it must not take the mouse input meant for the parts
    // in front of it.
    _background->set_mouse_filter(MOUSE_FILTER_IGNORE);
    _content = make_child<VBoxContainer>("Content");
    _content->add_theme_constant_override("separation", 8);
    _name = _content->make_child<Label>("NameLabel");
    _desc = _content->make_child<Label>("DescLabel");
    _price = _content->make_child<Label>("PriceLabel");
    _buy_button = make_button(_content, "BuyButton", "购买", 18);
    for (Label* l : {_name, _desc, _price}) {
        l->set_mouse_filter(MOUSE_FILTER_IGNORE);
        l->add_theme_color_override("font_color", GameTheme::NAVY);
    }
}

Color shop_item_card::drawn_face_color(int64_t star) {
    static constexpr Color BY_STAR[] = {
        {0.93f, 0.93f, 0.91f, 1}, {0.86f, 0.95f, 0.85f, 1}, {0.85f, 0.91f, 0.98f, 1},
        {0.98f, 0.87f, 0.91f, 1}, {0.92f, 0.87f, 0.98f, 1},
    };
    // Out-of-range stars use the nearest entry: star 0 is clamped to 1 and reads index 0, star 9
    // is clamped to 5 and reads index 4.
    return BY_STAR[std::clamp<int64_t>(star, 1, 5) - 1];
}

// Prefers the card's own description and falls back to the offer's desc. The cost works the same
// way, except that a cost key on the card wins even when it is 0. Without a positive cost the text
// is returned unchanged.
std::string shop_item_card::describe(const Dictionary& offer) {
    Dictionary card = offer.get_dict("full_data");
    std::string text = card.get_string("description");
    if (text.empty()) text = offer.get_string("desc");
    int64_t cost = card.has("cost") ? card.get_int("cost", 0) : offer.get_int("cost", 0);
    if (cost <= 0 || text.empty()) return text;
    // For a cost of 2, "主动\nX" splits into "主动" and "\nX" and becomes "主动·2费\nX". The newline
    // stays in rest, so joining needs no separator. A text without a newline is all first line,
    // and rest is empty.
    size_t end = text.find('\n');
    std::string_view first = std::string_view(text).substr(0, end);
    std::string rest = end == std::string::npos ? "" : text.substr(end);
    std::string n = shop_text::num(cost);
    if (shop_text::starts_with(first, "主动")) return shop_text::join({"主动·", n, "费", rest});
    if (shop_text::starts_with(first, "被动")) return shop_text::join({"被动·", n, "费", rest});
    return text;
}

// May be called again on the same widget: the helpers and the lookup below reuse parts that
// already exist instead of adding them twice.
void shop_item_card::setup(const Dictionary& offer, int64_t index, Callback buy, Callback bargain) {
    _ensure_margins();
    // Searches the direct children of Content only, which is where make_button puts it.
    _bargain_button = dynamic_cast<Button*>(_content->find_child("BargainButton", false));
    if (!_bargain_button) _bargain_button = make_button(_content, "BargainButton", "砍价", 20);

    ConnectOptions once;
    once.owner = this;
    once.key = "shop_item_card.buy";
    // The lambda leads to _buy at press time instead of holding the callback itself, so a later
    // setup only has to replace the member.
    _buy_button->pressed.connect(once, [this] { _on_buy_button_pressed(); });
    once.key = "shop_item_card.bargain";
    _bargain_button->pressed.connect(once, [this] { _on_bargain_button_pressed(); });

    // Must be set before the two refresh calls at the end, which read the offer from this member
    // and not from the parameter.
    item_data = offer;
    item_index = index;
    _buy = std::move(buy);
    _bargain = std::move(bargain);

    _background->set_picture(offer.get_string("bg"), "", drawn_face_color(offer.get_int("star", 1)));
    _background->set_stretch_mode(TextureRect::STRETCH_SCALE);

    _name->set_text(offer.get_string("name"));
    _name->add_theme_font_size_override("font_size", 22);
    _name->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);

    // Wraps the label in its scroll area before the text is set; the _desc pointer stays valid,
    // since only the parent changes.
    _ensure_desc_scroll();
    _desc->set_text(describe(offer));
    _desc->set_autowrap_mode(AUTOWRAP_WORD_SMART);
    _desc->add_theme_font_size_override("font_size", 16);
    _desc->set_h_size_flags(SIZE_EXPAND_FILL);

    _price->set_custom_minimum_size({140, 0});
    _price->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    _price->add_theme_font_size_override("font_size", 22);
    _bargain_button->set_custom_minimum_size({90, 44});

    refresh_price_display();
    update_state();
}

void shop_item_card::_ensure_margins() {
    // A MarginContainer as parent means an earlier setup has already done this.
    if (dynamic_cast<MarginContainer*>(_content->get_parent())) return;
    Node* parent = _content->get_parent();
    // The padding takes over Content's position among the children, which keeps it after
    // Background and so drawn in front of it.
    int64_t at = _content->get_index();
    auto* padding =
        static_cast<MarginContainer*>(parent->add_child(std::make_unique<MarginContainer>("CardPadding"), at));
    padding->add_theme_constant_override("margin_left", 12);
    padding->add_theme_constant_override("margin_right", 12);
    padding->add_theme_constant_override("margin_top", 14);
    padding->add_theme_constant_override("margin_bottom", 14);
    padding->set_h_size_flags(SIZE_EXPAND_FILL);
    padding->set_v_size_flags(SIZE_EXPAND_FILL);
    padding->set_mouse_filter(MOUSE_FILTER_PASS);
    _content->reparent(padding);
}

void shop_item_card::_ensure_desc_scroll() {
    // Looks among the direct children, so a second setup does not nest one scroll area inside
    // another.
    if (_content->find_child("DescScroll", false)) return;
    // Inserting at the label's old index keeps the order of name, description, price and buttons.
    int64_t at = _desc->get_index();
    auto* scroll =
        static_cast<ScrollContainer*>(_content->add_child(std::make_unique<ScrollContainer>("DescScroll"), at));
    scroll->set_custom_minimum_size({0, 90});
    scroll->set_h_size_flags(SIZE_EXPAND_FILL);
    scroll->set_v_size_flags(SIZE_EXPAND_FILL);
    // With sideways scrolling off, the label is held to the card's width and wraps, and long text
    // grows downwards.
    scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    scroll->set_vertical_scroll_mode(ScrollContainer::SCROLL_MODE_AUTO);
    scroll->set_mouse_filter(MOUSE_FILTER_STOP);
    _desc->reparent(scroll);
    DragScrollOptions drag;
    drag.threshold = 0;
    DragScroll::attach(scroll, drag);
}

void shop_item_card::refresh_price_display() {
    // Same fallback as StoreCore::buy_item, so the price shown is the price charged.
    int64_t price = item_data.get_int("display_price", item_data.get_int("price", 0));
    _price->set_text(shop_text::join({shop_text::num(price), " 点数"}));
    _price->add_theme_color_override("font_color",
                                     item_data.get_bool("vip_discount", false) ? VIP_PRICE_COLOR : PRICE_COLOR);
}

void shop_item_card::update_state() {
    // Before setup there is no bargain button and no offer to show.
    if (!_bargain_button) return;
    auto set = [](Button* b, const char* text, bool disabled) {
        // A null text keeps the present label. A sold offer therefore still shows how its bargain
        // went.
        if (text) b->set_text(text);
        b->set_disabled(disabled);
    };
    float brightness = 1.0f;
    // Sold is tested first because a bargained offer keeps that flag after it is bought, and it
    // must then read as sold. Each branch sets both buttons, so nothing is left over from an
    // earlier redraw.
    if (item_data.get_bool("sold", false)) {
        set(_buy_button, "已售罄", true);
        set(_bargain_button, nullptr, true);
        brightness = 0.5f;
    } else if (item_data.get_bool("bargain_failed", false)) {
        set(_buy_button, "购买", true);
        set(_bargain_button, "砍价失败", true);
        brightness = 0.6f;
    } else if (item_data.get_bool("bargained", false)) {
        set(_buy_button, "购买", false);
        set(_bargain_button, "砍价成功", true);
    } else {
        set(_buy_button, "购买", false);
        set(_bargain_button, "砍价", false);
    }
    set_modulate(Color(brightness, brightness, brightness, 1));
}

void shop_item_card::_on_buy_button_pressed() {
    // The callback may be empty; setup's bargain parameter even defaults to that.
    if (_buy) _buy(item_index);
}

void shop_item_card::_on_bargain_button_pressed() {
    if (_bargain) _bargain(item_index);
}

}  // namespace cp
