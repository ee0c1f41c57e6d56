/*
 * Runs the spring water selector from gathering to payment. Opening it copies the upgradable cards
 * out of the save together with their list positions, and sorts them for display. Confirming reads
 * both lists again, checks every chosen copy against its remembered position and name, and
 * replaces those that still match. Water is charged for the replaced copies only. _candidates and
 * _selected run in parallel and are filled and cleared together.
 */
#include "game/deck/core/SpringUpgrade.h"

#include <algorithm>

#include "engine/core/ConfigFile.h"
#include "engine/core/Log.h"
#include "game/data/CardDatabase.h"
#include "game/data/PetSaveKeys.h"
#include "game/deck/core/PetProgress.h"

namespace cp {

namespace {

// A missing or negative level counts as 0, so such a card is offered as an upgrade to level 1.
int candidate_level(const Dictionary& card) { return static_cast<int>(std::max<int64_t>(card.get_int("level", 0), 0)); }

void add_candidates(const Array& list, bool in_deck, std::vector<SpringCandidate>& out) {
    for (int64_t i = 0; i < list.size(); ++i) {
        if (!SpringUpgrade::is_candidate(list[i])) continue;
        SpringCandidate c;
        // A deep copy, so the candidate keeps the name it was chosen by even if the stored record
        // changes.
        c.card = list[i].as_dict().duplicate(true);
        c.in_deck = in_deck;
        // The position in the source list, not in the display: sorting reorders the candidates,
        // and the upgrade finds the card again through this.
        c.index = i;
        c.cost = SpringUpgrade::_get_spring_cost(c.card);
        std::string base = c.card.get_string("base_name");
        int level = candidate_level(c.card);
        c.current_name = CardDatabase::make_card_name(base, level);
        c.target_name = CardDatabase::make_card_name(base, level + 1);
        out.push_back(std::move(c));
    }
}

}  // namespace

int64_t SpringUpgrade::_get_spring_cost(const Dictionary& card) {
    std::string face = card.get_string("front_texture");
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is taken
    // as the file name.
    std::string file = face.substr(face.find_last_of('/') + 1);
    // Every other face, an empty one included, costs 2.
    return file == "cost_0.png" || file == "cost_1.png" ? 1 : 2;
}

bool SpringUpgrade::is_candidate(const Variant& stored) {
    const Dictionary* card = stored.dict_ptr();
    if (!card || card->get_bool("is_talent", false)) return false;
    // Levels 0 and 1 can rise; level 2 is the top.
    return card->has("base_name") && card->get_int("level", 0) < 2;
}

std::vector<SpringCandidate> SpringUpgrade::gather(const ConfigFile& cfg, int64_t pet_id) {
    std::vector<SpringCandidate> out;
    int id = static_cast<int>(pet_id);
    add_candidates(cfg.get_array("pets", save_keys::collection_key(id)), false, out);
    add_candidates(cfg.get_array("pets", save_keys::deck_key(id)), true, out);
    return out;
}

void SpringUpgrade::sort_for_display(std::vector<SpringCandidate>& candidates) {
    // UTF-8 bytes compare in code point order.
    std::stable_sort(candidates.begin(), candidates.end(), [](const SpringCandidate& a, const SpringCandidate& b) {
        if (a.cost != b.cost) return a.cost < b.cost;
        return a.card.get_string("base_name") < b.card.get_string("base_name");
    });
}

bool SpringUpgrade::_apply_spring_upgrade(const SpringCandidate& candidate, Array& collection, Array& deck) {
    Array& list = candidate.in_deck ? deck : collection;
    if (candidate.index < 0 || candidate.index >= list.size()) {
        log_warning("泉水升级：源索引越界，跳过本次");
        return false;
    }
    // The lists are read again when the upgrade is confirmed: the copy must
    // still be the one the player chose.
    const Dictionary* stored = list[candidate.index].dict_ptr();
    if (!stored || stored->get_string("name") != candidate.card.get_string("name")) {
        log_warning("泉水升级：源卡牌已变动，跳过本次");
        return false;
    }
    std::string base = candidate.card.get_string("base_name");
    int level = candidate_level(candidate.card) + 1;
    // Looked up before the list is touched, so a missing next level leaves the old copy in place.
    Dictionary upgraded = CardDatabase::get_card_by_base_and_level(base, level);
    if (upgraded.empty()) {
        log_warning("泉水升级：没有更高星级的卡牌，跳过本次：" + base);
        return false;
    }
    upgraded.set("name", CardDatabase::make_card_name(base, level));
    list.remove_at(candidate.index);
    if (candidate.in_deck) {
        // Inserting at the position just freed leaves the other deck slots where they were.
        list.insert(candidate.index, upgraded);
    } else {
        list.push_back(upgraded);
    }
    return true;
}

std::string SpringUpgrade::button_text(const SpringCandidate& c) {
    return c.current_name + " → " + c.target_name + "\n需" + std::to_string(c.cost) + "泉水";
}

SpringUpgrade::SpringUpgrade(PetProgress& pets) : _pets(pets) {}

int64_t SpringUpgrade::_held() const { return _pets.bag_count(ITEM_NAME); }

bool SpringUpgrade::_use_spring_water() {
    // Drops an earlier choice first, so every early return below leaves the selector empty.
    close();
    if (_pets.selected_pet_id < 0) return false;
    if (_held() <= 0) {
        _pets.show_message("泉水不足！");
        return false;
    }
    _candidates = gather(_pets.save.load(), _pets.selected_pet_id);
    if (_candidates.empty()) {
        _pets.show_message("没有可升星的卡牌");
        return false;
    }
    sort_for_display(_candidates);
    _selected.assign(_candidates.size(), false);
    return true;
}

void SpringUpgrade::close() {
    _candidates.clear();
    _selected.clear();
}

void SpringUpgrade::toggle(size_t i) {
    if (i < _selected.size()) _selected[i] = !_selected[i];
}

int64_t SpringUpgrade::total_cost() const {
    int64_t total = 0;
    // Indexes _selected by candidate, which holds because both vectors always have the same
    // length.
    for (size_t i = 0; i < _candidates.size(); ++i)
        if (_selected[i]) total += _candidates[i].cost;
    return total;
}

std::string SpringUpgrade::title() const { return "选择升星卡牌（泉水：" + std::to_string(_held()) + "份）"; }

std::string SpringUpgrade::use_button_text() const {
    int64_t total = total_cost();
    return total == 0 ? "使用" : "使用(" + std::to_string(total) + "泉水)";
}

bool SpringUpgrade::use_button_enabled() const {
    int64_t total = total_cost();
    // With 2 portions held, a choice costing 3 disables the button, as does an empty choice.
    return total > 0 && total <= _held();
}

bool SpringUpgrade::confirm() {
    int64_t total = total_cost();
    if (total == 0) return false;
    if (_held() < total) {
        _pets.show_message("泉水不足！");
        return false;
    }
    int64_t spent = 0;
    // The update writes the cards alone; the water count belongs to the working state and is saved
    // further down.
    _pets.save.update([&](ConfigFile& cfg) { spent = _upgrade_selected(cfg); });
    if (spent > 0) {
        // Charges what was really upgraded: if copies costing 1 and 2 were chosen and the second
        // is skipped, 1 is taken. Since spent never exceeds the total checked above, the count
        // cannot fall below zero.
        _pets.bag[ITEM_NAME] = _held() - spent;
        _pets._save_save_data();
        _pets.show_message("升星成功！");
    } else {
        _pets.show_message("没有可升星的卡牌");
    }
    // The selector closes even when no copy could be upgraded, because its candidates no longer
    // match the lists.
    close();
    return true;
}

// Works on the lists as the file holds them now, so a change another writer
// made while the selector was open survives; returns the water spent.
int64_t SpringUpgrade::_upgrade_selected(ConfigFile& cfg) {
    int id = static_cast<int>(_pets.selected_pet_id);
    Array collection = cfg.get_array("pets", save_keys::collection_key(id));
    Array deck = cfg.get_array("pets", save_keys::deck_key(id));
    std::vector<const SpringCandidate*> chosen;
    for (size_t i = 0; i < _candidates.size(); ++i)
        if (_selected[i]) chosen.push_back(&_candidates[i]);
    // From the last position down, so no removal shifts a copy still to come.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const SpringCandidate* a, const SpringCandidate* b) { return a->index > b->index; });
    int64_t spent = 0;
    for (const SpringCandidate* c : chosen)
        if (_apply_spring_upgrade(*c, collection, deck)) spent += c->cost;
    // With nothing upgraded, neither list is written back.
    if (spent > 0) {
        cfg.set_value("pets", save_keys::collection_key(id), collection);
        cfg.set_value("pets", save_keys::deck_key(id), deck);
    }
    return spent;
}

}  // namespace cp
