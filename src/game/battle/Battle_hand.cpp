// Battle: the card widgets of both hands. A widget is made when its card
// enters a hand and found again by the id of the card's handle; the fan
// layout gives every card its resting place, and the flights move cards
// into the hand, onto a target or into a pile.
#include <algorithm>
#include <memory>
#include <span>

#include "engine/scene/SceneTree.h"
#include "engine/time/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/VBoxContainer.h"
#include "game/battle/Battle.h"
#include "game/battle/Card.h"
#include "game/battle/HandFan.h"
#include "game/data/CardKeys.h"

namespace cp {

Card* Battle::card_widget(int64_t card_id) const {
    auto it = _cards.find(card_id);
    return it == _cards.end() ? nullptr : it->second.get();
}

Card* Battle::card_widget(const CardHandle& card) const { return card ? card_widget(card.id()) : nullptr; }

std::vector<Card*> Battle::hand_widgets(bool is_player) const {
    std::vector<Card*> out;
    if (!_core) return out;
    for (const CardHandle& c : _core->side(is_player).hand)
        if (Card* w = c.is_live() ? card_widget(c) : nullptr) out.push_back(w);
    return out;
}

CardHandle Battle::_handle_of(const Card* widget) const {
    if (!_core || !widget) return {};
    for (bool is_player : {true, false})
        for (const CardHandle& c : _core->side(is_player).hand)
            if (c.id() == widget->card_id) return c;
    return {};
}

Card* Battle::_make_card(const CardHandle& card) {
    std::erase_if(_cards, [](const auto& entry) { return !entry.second; });
    auto widget = std::make_unique<Card>();
    widget->set_data(card.card_data());
    widget->set_player_card(card.is_player_card());
    widget->card_id = card.id();
    Card* raw = _hand_container[card.is_player_card()]->add_child(std::move(widget));
    ConnectOptions owned;
    owned.owner = this;
    raw->card_clicked.connect(owned, [this](Card* w) { _on_card_tapped(w); });
    if (card.is_player_card()) _setup_player_card(raw);
    _cards[card.id()] = raw;
    return raw;
}

// The card appears at `from` (a returning card at the old card's place and
// size, anything else small, at the deck or the slot), the hand makes room
// for it and it flies to its place.
Task<> Battle::card_enters_hand(CardHandle card, ViewPoint from, double seconds) {
    Vector2 start_scale{0.3f, 0.3f};
    Vector2 start = point_of(from) - Card::SIZE * 0.5f;
    if (from.anchor == ViewPoint::Anchor::CARD)
        if (Card* old = card_widget(from.card_id)) {
            start = old->get_position();
            start_scale = old->get_scale();
        }
    Card* widget = _make_card(card);
    widget->set_position(start);
    widget->set_scale(start_scale);
    _layout_hand(card.is_player_card());
    TweenRef flight = widget->fly_to(widget->original_position, widget->original_scale, seconds);
    bool landed = co_await *flight;
    (void)landed;
}

Task<> Battle::fly_card(CardHandle card, ViewPoint to, double) {
    Card* widget = card_widget(card);
    if (!widget) co_return;
    TweenRef flight = widget->fly_to_attack(point_of(to) - Card::SIZE * 0.5f);
    bool arrived = co_await *flight;
    (void)arrived;
}

void Battle::card_to_pile(const CardHandle& card, ViewPoint to, double) {
    if (Card* widget = card_widget(card)) widget->fly_to_graveyard(point_of(to) - Card::SIZE * 0.5f);
}

void Battle::remove_card(const CardHandle& card) {
    if (Card* widget = card_widget(card)) widget->free();
    _cards.erase(card.id());
}

void Battle::arrange_hand(bool is_player) { _layout_hand(is_player); }

void Battle::_layout_hand(bool is_player) {
    if (!_core) return;
    std::vector<CardHandle> hand;
    std::vector<Card*> widgets;
    for (const CardHandle& c : _core->side(is_player).hand)
        if (Card* w = c.is_live() ? card_widget(c) : nullptr) {
            hand.push_back(c);
            widgets.push_back(w);
        }
    if (widgets.empty()) return;
    FanRequest request;
    request.count = static_cast<int>(widgets.size());
    request.area = _hand_container[is_player]->get_size();
    request.is_player = is_player;
    _keep_hand_clear(request);
    for (size_t i = 0; i < hand.size(); ++i) {
        bool lifted = false;
        if (is_player && hand[i] == _core->selected_card) {
            request.selected = static_cast<int>(i);
            lifted = !_core->_fb_recycle_active;
        }
        if (is_player && _core->_fb_recycle_active)
            lifted = std::find(_core->_fb_recycle_selected.begin(), _core->_fb_recycle_selected.end(), hand[i]) !=
                     _core->_fb_recycle_selected.end();
        request.lifted.push_back(lifted);
    }
    std::vector<FanPlace> places = HandFan::layout(request);
    for (size_t i = 0; i < widgets.size(); ++i) {
        Card* w = widgets[i];
        const FanPlace& p = places[i];
        w->original_position = p.position;
        w->original_scale = p.scale;
        if (w->state != Card::CardState::IN_HAND) continue;
        w->set_z_index(p.z_index);
        if (w->tween) w->tween->kill();
        w->tween = create_tween(w);
        w->tween->set_parallel(true);
        w->tween->tween_property(w, "position", p.position, 0.2).set_trans(Trans::QUAD).set_ease(Ease::IN_OUT);
        w->tween->tween_property(w, "scale", p.scale, 0.2).set_trans(Trans::QUAD).set_ease(Ease::IN_OUT);
        w->tween->tween_property(w, "rotation", static_cast<double>(p.rotation), 0.2)
            .set_trans(Trans::QUAD)
            .set_ease(Ease::IN_OUT);
    }
}

// A hand stays on the screen and off the controls along its edge: the
// enemy's off the top-left buttons and the log column, the player's off the
// discard zone and the turn buttons. Boxes are taken where the controls
// rest (a press's bounce does not move the fan), in the hand area's space.
void Battle::_keep_hand_clear(FanRequest& request) const {
    Control* area = _hand_container[request.is_player];
    Control::flush_layout();
    Vector2 origin = area->get_position();
    request.bounds = Rect2(origin * -1.0f, SceneTree::CANVAS_SIZE);
    const Control* player_side[] = {_discard_zone[1], _end_turn_button, _run_button};
    const Control* enemy_side[] = {_speed_btn, _log_btn, _overdraft_btn, battle_log_container};
    for (const Control* c : request.is_player ? std::span<const Control* const>(player_side)
                                              : std::span<const Control* const>(enemy_side)) {
        if (!c || c->get_parent() != area->get_parent()) continue;
        Vector2 size = c->get_size(), least = c->get_combined_minimum_size();
        size = {std::max(size.x, least.x), std::max(size.y, least.y)};
        request.keep_clear.push_back(Rect2(c->get_position() - origin, size));
    }
}

void Battle::update_cost(const CardHandle& card) {
    if (Card* widget = card_widget(card)) widget->update_cost(card.card_data().get_int(CardKey::cost, 0));
}

void Battle::show_card_selected(const CardHandle& card, bool selected) {
    Card* widget = card_widget(card);
    if (!widget) return;
    if (selected) {
        widget->select();
        widget->set_z_index(HandFan::LIFTED_Z);
        widget->show_detail(card.card_data().get_string(CardKey::description));
    } else {
        widget->deselect();
        widget->set_z_index(0);
        widget->hide_detail();
    }
}

void Battle::set_hand_dimmed(bool dimmed) {
    _hand_container[1]->set_modulate(dimmed ? DIMMED_HAND : Color(1, 1, 1, 1));
}

void Battle::reveal_card(CardHandle card) {
    if (Card* widget = card_widget(card)) widget->set_player_card(true);
}

bool Battle::is_card_in_hand(const CardHandle& card) const {
    Card* widget = card_widget(card);
    return widget && widget->state == Card::CardState::IN_HAND;
}

void Battle::_on_card_tapped(Card* widget) {
    CardHandle card = _handle_of(widget);
    if (!card) return;
    _core_call([&] {
        if (_core->is_overflowing && card.is_player_card())
            _core->_on_overflow_hand_clicked(card);
        else
            _core->_on_card_clicked(card);
    });
}

}  // namespace cp
