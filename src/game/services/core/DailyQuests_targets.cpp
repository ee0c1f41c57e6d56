// The day's targets: the pet to beat, the pet to win with and the card to play.
#include <algorithm>
#include <vector>

#include "game/data/PetDatabase.h"
#include "game/services/core/DailyQuests.h"
#include "game/services/core/DailyRewards.h"

namespace cp {

namespace {

// The pet catalogue's ids in table order, without the pets that are never
// offered (the tower bosses).
std::vector<int> candidate_pets() {
    std::vector<int> ids;
    for (int64_t id : PetDatabase::get_all_ids())
        if (!PetDatabase::has_tag(id, "not_gacha")) ids.push_back(static_cast<int>(id));
    return ids;
}

// pets/unlocked; the fallback pet alone only when that is no array or an
// empty one. A list holding no pet ids unlocks none, so the pet to win with
// is then drawn from every candidate.
std::vector<int> unlocked_pets(const ConfigFile& cfg, int fallback) {
    Array stored = cfg.get_array("pets", "unlocked");
    if (stored.empty()) return {fallback};
    std::vector<int> ids;
    for (const Variant& v : stored)
        if (v.is_number()) ids.push_back(static_cast<int>(v.as_int()));
    return ids;
}

bool contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

std::vector<int> without(const std::vector<int>& ids, std::initializer_list<int> left_out) {
    std::vector<int> out;
    for (int id : ids)
        if (std::find(left_out.begin(), left_out.end(), id) == left_out.end()) out.push_back(id);
    return out;
}

// The pets the pet to win with is drawn from: the unlocked candidates, or
// every candidate when none of them is unlocked.
std::vector<int> usable_pets(const ConfigFile& cfg, const std::vector<int>& candidates) {
    std::vector<int> unlocked = unlocked_pets(cfg, candidates.front());
    std::vector<int> usable;
    for (int id : candidates)
        if (contains(unlocked, id)) usable.push_back(id);
    return usable.empty() ? candidates : usable;
}

// The pets to beat: neither the current pet nor the pet to win with, while
// any such pet remains.
std::vector<int> rival_pets(const ConfigFile& cfg, const std::vector<int>& candidates, int use) {
    int current = daily::current_pet_id(cfg);
    std::vector<int> rivals = without(candidates, {current, use});
    if (rivals.empty()) rivals = without(candidates, {current});
    if (rivals.empty()) rivals = candidates;
    return rivals;
}

int pick(Rng& rng, const std::vector<int>& ids) {
    return ids[static_cast<size_t>(rng.randi_range(0, static_cast<int64_t>(ids.size()) - 1))];
}

// The current pet's collection then deck: the cards the day's card may be.
std::vector<Dictionary> owned_cards(const ConfigFile& cfg) {
    int pet = daily::current_pet_id(cfg);
    std::vector<Dictionary> cards;
    for (const std::string& key : {daily::collection_key(pet), daily::deck_key(pet)})
        for (const Variant& v : cfg.get_array("pets", key))
            if (v.is_dict()) cards.push_back(v.as_dict());
    return cards;
}

bool fits_daily_card(const Dictionary& card) {
    return !card.has("card_type") && !card.get_bool("is_talent", false) && !card.has("exclusive_pet") &&
           !daily::card_key(card).empty();
}

}  // namespace

bool DailyQuests::_has_target_card() const {
    ConfigFile fresh;
    const ConfigFile& cfg = _read_save(fresh);
    for (const Dictionary& card : owned_cards(cfg))
        if (daily::card_key(card) == target_card_name) return true;
    return false;
}

void DailyQuests::_randomize_daily_card() {
    std::vector<std::string> keys;
    std::vector<std::string> shown;
    ConfigFile fresh;
    for (const Dictionary& card : owned_cards(_read_save(fresh))) {
        if (!fits_daily_card(card)) continue;
        std::string key = daily::card_key(card);
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
        keys.push_back(key);
        shown.push_back(card.has("name") ? card.get_string("name") : key);
    }
    if (keys.empty()) {
        target_card_name = target_card_display = "爪击";
        target_card_count = 3;
        return;
    }
    size_t i = static_cast<size_t>(_rng.randi_range(0, static_cast<int64_t>(keys.size()) - 1));
    target_card_name = keys[i];
    target_card_display = shown[i];
    target_card_count = _rng.randi_range(3, 5);
}

void DailyQuests::_randomize_daily_targets() {
    ConfigFile fresh;
    const ConfigFile& cfg = _read_save(fresh);
    std::vector<int> candidates = candidate_pets();
    if (candidates.empty()) {
        target_pet_win = target_pet_use = 0;
        _randomize_daily_card();
        save_state();
        return;
    }
    target_pet_use = pick(_rng, usable_pets(cfg, candidates));
    target_pet_win = pick(_rng, rival_pets(cfg, candidates, target_pet_use));
    save_state();
}

void DailyQuests::revalidate_pet_targets() {
    std::vector<int> candidates = candidate_pets();
    if (!candidates.empty()) {
        ConfigFile cfg = _save.load();
        std::vector<int> usable = usable_pets(cfg, candidates);
        if (!contains(usable, target_pet_use)) target_pet_use = pick(_rng, usable);
        std::vector<int> rivals = rival_pets(cfg, candidates, target_pet_use);
        if (!contains(rivals, target_pet_win)) target_pet_win = pick(_rng, rivals);
    }
    save_state();
}

std::string DailyQuests::get_target_pet_name(std::string_view task_id) const {
    if (task_id == "win_target") return PetDatabase::get_pet_name(target_pet_win);
    if (task_id == "win_with_pet") return PetDatabase::get_pet_name(target_pet_use);
    return "";
}

}  // namespace cp
