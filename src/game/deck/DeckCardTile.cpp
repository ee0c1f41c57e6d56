/*
 * Draws one card as a fixed-size tile: a face with the cost, name, description and an optional
 * value laid over it. The constructor builds these once and sizes them from the tile's width and
 * height, so one class serves the deck slots and the collection stacks. The setters add what
 * depends on the owner: the number of copies, the sell price and the quantity chosen for sale.
 * Price and choice marks are made on first use and afterwards only updated. The tile takes the
 * pointer itself, while its face, badges and tint let presses through to it.
 */
#include "game/deck/DeckCardTile.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TextJoin.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "game/deck/core/CardTileText.h"
#include "game/ui/GamePicture.h"
#include "game/ui/GameTheme.h"

namespace cp {

namespace {

constexpr Color NO_COLOR_GREY{0.5f, 0.5f, 0.5f, 1};
constexpr Color BADGE_NAVY{0.129f, 0.173f, 0.353f, 0.92f};
constexpr Color VALUE_FILL{0.55f, 0.08f, 0.08f, 0.9f};
constexpr Color QTY_FILL{0.85f, 0.62f, 0.13f, 1};
constexpr Color PRICE_FILL{0.13f, 0.55f, 0.25f, 0.95f};
constexpr Color CHOSEN_TINT{0.85f, 0.62f, 0.13f, 0.45f};

// Turns a share of the tile width into a font size, rounded and at least 10. At a share of 0.105,
// a width of 120 gives 12.6 and so 13, while a width of 80 gives 8.4, which is raised to 10.
int scaled(float width, float share) { return std::max(10, int(std::round(width * share))); }

}  // namespace

DeckCardTile::DeckCardTile(std::string name, const Dictionary& card, Vector2 size, int64_t pet_1_souls)
    : Control(std::move(name)), _card(card) {
    set_custom_minimum_size(size);
    set_size(size);
    set_mouse_filter(MOUSE_FILTER_STOP);
    const float w = size.x;

    Variant color = card.get("color");
    Color fill = color.is_color() ? color.as_color() : NO_COLOR_GREY;
    // The fill is made opaque, so a card colour with some transparency doesn't let the background
    // through.
    fill.a = 1;
    _face = make_child<GamePicture>("Face", GamePicture::Kind::CARD_FACE);
    _face->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    _face->set_mouse_filter(MOUSE_FILTER_IGNORE);
    // Must come before is_fallback and get_look, whose answers depend on whether a picture was
    // found and decide the text colours below.
    _face->set_picture(card.get_string("front_texture"), "", fill);

    // Text on a drawn tile takes the stand-in's ink, which reads on its
    // body; on a picture it is white with a dark outline.
    bool on_picture = !_face->is_fallback();
    Color ink = on_picture ? GameTheme::WHITE : _face->get_look().ink;

    auto* cost_badge = _add_badge("CostBadge", BADGE_NAVY);
    // Insets and badge sizes are shares of the width: on a tile 120 wide the badge starts 6 in
    // from the corner and is at least 31.2 on each side.
    cost_badge->set_position({w * 0.05f, w * 0.05f});
    cost_badge->set_custom_minimum_size({w * 0.26f, w * 0.26f});
    _cost = _add_label(cost_badge, "CostLabel", scaled(w, 0.16f), GameTheme::WHITE);
    _cost->set_text(std::to_string(CardTileText::cost(card, pet_1_souls)));

    _name = _add_label(this, "NameLabel", scaled(w, 0.14f), ink);
    _name->set_text(card.get_string("name"));
    // With the right side anchored to the tile's right edge, the offsets 4 and -4 leave a margin
    // of 4 on both sides. Top and bottom are measured from the top: on a tile 200 high the name
    // fills 44 to 80.
    _name->set_anchor(SIDE_RIGHT, 1);
    _name->set_offset(SIDE_TOP, size.y * 0.22f);
    _name->set_offset(SIDE_BOTTOM, size.y * 0.40f);
    _name->set_offset(SIDE_LEFT, 4);
    _name->set_offset(SIDE_RIGHT, -4);

    _desc = _add_label(this, "DescLabel", scaled(w, 0.105f), ink);
    _desc->set_text(CardTileText::subtitle(card));
    _desc->set_anchor(SIDE_RIGHT, 1);
    // Starts just below the name's band: 84 to 156 on a tile 200 high, which leaves the bottom for
    // the value badge.
    _desc->set_offset(SIDE_TOP, size.y * 0.42f);
    _desc->set_offset(SIDE_BOTTOM, size.y * 0.78f);
    _desc->set_offset(SIDE_LEFT, 6);
    _desc->set_offset(SIDE_RIGHT, -6);
    _desc->set_autowrap_mode(AUTOWRAP_WORD_SMART);
    // _add_label centres its text; a description of several lines should start at the top of its
    // band instead.
    _desc->set_vertical_alignment(VERTICAL_ALIGNMENT_TOP);
    for (Label* l : {_name, _desc}) {
        l->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
        // Text too long for its band is cut off rather than running over the badges.
        l->set_clip_text(true);
        if (on_picture) {
            l->add_theme_constant_override("outline_size", 4);
            l->add_theme_color_override("font_outline_color", GameTheme::NAVY);
        }
    }
    _name->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);

    std::string value = CardTileText::value(card);
    // A card without a value text gets no badge, and _value is not set here, so check it before
    // use.
    if (!value.empty()) {
        auto* value_badge = _add_badge("ValueBadge", VALUE_FILL);
        value_badge->set_anchors_and_offsets_preset(PRESET_CENTER_BOTTOM);
        // The badge grows evenly to both sides and upwards, so a longer value stays centred and
        // its bottom edge stays in place.
        value_badge->set_h_grow_direction(GROW_DIRECTION_BOTH);
        value_badge->set_v_grow_direction(GROW_DIRECTION_BEGIN);
        value_badge->set_offset(SIDE_BOTTOM, -size.y * 0.04f);
        value_badge->set_custom_minimum_size({w * 0.3f, 0});
        _value = _add_label(value_badge, "ValueLabel", scaled(w, 0.15f), GameTheme::WHITE);
        _value->set_text(value);
    }

    _qty_badge = _add_badge("QtyBadge", QTY_FILL);
    _qty_badge->set_anchors_and_offsets_preset(PRESET_TOP_RIGHT);
    // Pinned at the right edge, the badge widens to the left when the count has more digits.
    _qty_badge->set_h_grow_direction(GROW_DIRECTION_BEGIN);
    _qty_badge->set_offset(SIDE_TOP, w * 0.05f);
    _qty_badge->set_offset(SIDE_RIGHT, -w * 0.05f);
    _qty_badge->set_custom_minimum_size({w * 0.24f, w * 0.24f});
    _qty = _add_label(_qty_badge, "QtyLabel", scaled(w, 0.14f), GameTheme::NAVY);
    // Hidden until set_count reports more than one copy.
    _qty_badge->hide();
}

Label* DeckCardTile::_add_label(Control* parent, const std::string& name, int font_size, Color color) {
    Label* l = GameTheme::add_label(parent, name, "", font_size, color);
    l->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    l->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    return l;
}

// Badges are children of the tile itself, so their anchors and offsets refer to the tile's edges.
PanelContainer* DeckCardTile::_add_badge(const std::string& name, Color fill) {
    auto* badge = make_child<PanelContainer>(name);
    auto style = GameTheme::flat_style(fill, 999, 4);
    badge->add_theme_stylebox_override("panel", style);
    badge->set_mouse_filter(MOUSE_FILTER_IGNORE);
    return badge;
}

void DeckCardTile::set_count(int64_t count) {
    _count = count;
    _qty->set_text(std::to_string(count));
    // A single copy shows no badge: 1 hides it, 2 shows it.
    _qty_badge->set_visible(count > 1);
}

// Price and count share the top right corner, so the count is hidden here. Calling set_count
// afterwards with more than one copy would show it again over the price.
void DeckCardTile::set_sell_price(int64_t price) {
    _qty_badge->hide();
    if (!_price_badge) {
        _price_badge = _add_badge("PriceBadge", PRICE_FILL);
        _price_badge->set_anchors_and_offsets_preset(PRESET_TOP_RIGHT);
        _price_badge->set_h_grow_direction(GROW_DIRECTION_BEGIN);
        // Uses the width given to the constructor, which stays the same even if a container
        // stretches the tile.
        float w = get_custom_minimum_size().x;
        _price_badge->set_offset(SIDE_TOP, w * 0.05f);
        _price_badge->set_offset(SIDE_RIGHT, -w * 0.05f);
        _price_badge->set_custom_minimum_size({w * 0.3f, w * 0.24f});
        _add_label(_price_badge, "PriceLabel", scaled(w, 0.13f), GameTheme::WHITE);
    }
    // The label is looked up by name, so this string must match the one it was created with. A
    // price of 25 reads "+25".
    static_cast<Label*>(_price_badge->find_child("PriceLabel"))->set_text(cat("+", price));
}

// The tint lies over the face and under the texts, so the name and its line
// keep the colour that reads on the tile; the badge takes the bottom corner
// opposite the cost, beside the value.
void DeckCardTile::set_sell_chosen(int64_t quantity) {
    // Tint and badge are created together, so this one test covers both. Later calls change only
    // visibility and text.
    if (!_chosen_tint) {
        auto* tint = make_child<ColorRect>("ChosenTint");
        tint->set_color(CHOSEN_TINT);
        tint->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
        tint->set_mouse_filter(MOUSE_FILTER_IGNORE);
        // Later children are drawn on top, so the place right after the face puts the tint below
        // the cost, name and description.
        move_child(tint, _face->get_index() + 1);
        float w = get_custom_minimum_size().x;
        _chosen_badge = _add_badge("ChosenBadge", GameTheme::NAVY);
        _chosen_badge->set_anchors_and_offsets_preset(PRESET_BOTTOM_RIGHT);
        _chosen_badge->set_h_grow_direction(GROW_DIRECTION_BEGIN);
        _chosen_badge->set_v_grow_direction(GROW_DIRECTION_BEGIN);
        _chosen_badge->set_offset(SIDE_BOTTOM, -w * 0.05f);
        _chosen_badge->set_offset(SIDE_RIGHT, -w * 0.05f);
        _chosen_badge->set_custom_minimum_size({w * 0.26f, w * 0.24f});
        _add_label(_chosen_badge, "ChosenLabel", scaled(w, 0.13f), GameTheme::WHITE);
        _chosen_tint = tint;
    }
    // A quantity of 0 hides both marks but keeps them for the next choice; the label then holds
    // "x0", which isn't seen.
    _chosen_tint->set_visible(quantity > 0);
    _chosen_badge->set_visible(quantity > 0);
    static_cast<Label*>(_chosen_badge->find_child("ChosenLabel"))->set_text(cat("x", quantity));
}

}  // namespace cp
