/*
 * Applies the selected bag item to the selected pet and builds the texts the screen shows about
 * it. Both ways of using an item work out how many copies can have an effect, change the pet, and
 * then take just that many from the bag. Spring water leaves this path early, since it upgrades
 * cards and not the pet. The selection, the bag and the pet's values all live in the shared
 * PetProgress, so the order of effect, bag change and save matters, above all when full affection
 * pays a gift into the same bag.
 */
#include "game/deck/core/BagItems.h"

#include <algorithm>

#include "engine/core/Saturating.h"
#include "game/data/PetDatabase.h"
#include "game/deck/core/PetProgress.h"
#include "game/services/core/DailyQuests.h"
#include "game/services/core/DailyRewards.h"

namespace cp {

namespace {

constexpr const char* FULL_AFFECTION_ACHIEVEMENT = "至死不渝";
// Has to equal a name in ITEM_DATABASE, because that name is the bag key the list counts by.
constexpr const char* FULL_AFFECTION_GIFT = "不返之甜";
constexpr int64_t FULL_AFFECTION_GIFT_COUNT = 3;

std::string level_text(int64_t level) { return "Lv." + std::to_string(level); }

std::string exp_text(int64_t exp, int64_t required) {
    return "经验 " + std::to_string(exp) + "/" + std::to_string(required);
}

std::string row_text(const PreviewRow& row) {
    if (row.before.empty() && row.after.empty()) return "";
    return row.before + "  ────→  " + row.after;
}

}  // namespace

std::string QuantityPreview::text() const {
    std::string lower = row_text(second);
    return row_text(main) + (lower.empty() ? "" : "\n" + lower);
}

// The result points into the constant table, so it stays valid and nobody frees it. An unknown or
// empty name gives nullptr.
const ItemData* BagItems::_get_item_data(std::string_view item_name) {
    for (const ItemData& item : ITEM_DATABASE)
        if (item.name == item_name) return &item;
    return nullptr;
}

BagItems::BagItems(PetProgress& pets) : _pets(pets) {}

// ---------------------------------------------------------------- the bag list and the info panel

std::array<std::string, ITEM_DATABASE.size()> BagItems::bag_texts() const {
    std::array<std::string, ITEM_DATABASE.size()> out;
    for (size_t i = 0; i < ITEM_DATABASE.size(); ++i) {
        std::string name(ITEM_DATABASE[i].name);
        out[i] = name + " x" + std::to_string(_pets.bag_count(name));
    }
    return out;
}

void BagItems::_on_item_selected(const std::string& item_name) {
    // An unknown name leaves the earlier selection as it was.
    if (_get_item_data(item_name)) _pets.selected_item_name = item_name;
}

// Experience and levels stop at the level cap.
bool BagItems::_blocked(const ItemData& item) const {
    if (item.type != "level" && item.type != "exp") return false;
    // With no pet selected nothing counts as blocked; _selected_usable_item turns such a use away
    // instead.
    return _pets.selected_pet_id >= 0 && _pets.level_of(_pets.selected_pet_id) >= PetProgress::MAX_LEVEL;
}

ItemPanel BagItems::item_panel() const {
    ItemPanel out;
    const ItemData* item = _get_item_data(_pets.selected_item_name);
    if (!item) return out;
    int64_t count = _pets.bag_count(std::string(item->name));
    bool blocked = _blocked(*item);
    out.shown = true;
    out.name = item->name;
    out.desc = item->desc;
    out.effect = item->effect;
    out.use_enabled = count > 0 && !blocked;
    // Using all needs two copies or more, since with one it would do the same as a single use.
    out.use_all_enabled = count > 1 && !blocked;
    return out;
}

// ---------------------------------------------------------------- using items

// The selected item when a pet is selected and at least one copy is held.
const ItemData* BagItems::_selected_usable_item() const {
    const ItemData* item = _get_item_data(_pets.selected_item_name);
    if (!item || _pets.selected_pet_id < 0) return nullptr;
    return _pets.bag_count(std::string(item->name)) > 0 ? item : nullptr;
}

BagItems::UseAction BagItems::_on_use_item() {
    const ItemData* item = _selected_usable_item();
    if (!item) return UseAction::NONE;
    // Tested before the count, so several springs open the card selector and not the quantity
    // dialog.
    if (is_spring(*item)) return UseAction::SPRING_SELECTOR;
    if (_pets.bag_count(std::string(item->name)) > 1) return UseAction::QUANTITY_DIALOG;
    // USED is also returned when the level cap stops the item; _do_use_item has then shown the
    // reason and kept the copy.
    _do_use_item(*item, 1);
    return UseAction::USED;
}

void BagItems::_do_use_item(const ItemData& item, int64_t count) {
    std::string name(item.name);
    // The requested count may exceed what is held, and the bag must not go below zero.
    count = std::min(count, _pets.bag_count(name));
    int64_t used = _apply_item_effect(item, count);
    if (used == 0) {
        _pets.show_message(item.type == "exp" ? "已满级，经验道具无法使用" : "已满级，无法使用升级道具");
        return;
    }
    // The count is read again because the effect may have paid a gift of this very item. With 5
    // held and 2 used, a gift of 3 makes 8 and leaves 6, before any reward of the achievement
    // itself.
    _pets.bag[name] = _pets.bag_count(name) - used;
    _after_use();
}

void BagItems::_on_use_all_items() {
    const ItemData* item = _selected_usable_item();
    if (!item) return;
    if (is_spring(*item)) {
        _pets.show_message("泉水请单独使用");
        return;
    }
    std::string name(item->name);
    // Taken before the effect, as a gift can raise the bag count and the comparison below needs
    // the number offered.
    int64_t held = _pets.bag_count(name);
    int64_t used = _apply_item_effect(*item, held);
    if (used == 0) {
        _pets.show_message("已满级，无法使用升级道具");
        return;
    }
    int64_t left = _pets.bag_count(name) - used;
    _pets.bag[name] = left;
    // Only level items can be used in part: three levels below the cap with 5 held, 3 are used and
    // 2 stay.
    if (used < held) {
        _pets.show_message("已使用 " + std::to_string(used) + " 个，剩余 " + std::to_string(left) +
                           " 个保留（已达上限）");
    } else {
        _pets.show_message("已使用全部 " + std::to_string(used) + " 个");
    }
    _after_use();
}

// Called once per use, after the bag was lowered, so the quest counts one feeding however many
// copies went.
void BagItems::_after_use() {
    _pets._save_save_data();
    _pets.quests.complete_task("feed_pet");
}

int64_t BagItems::_usable_count(const ItemData& item, int64_t count) const {
    int64_t level = _pets.level_of(_pets.selected_pet_id);
    // Counts one level per copy, matching the table's value of 1. The count must not be negative,
    // as clamp needs its upper bound at or above 0; _apply_item_effect checks that first.
    if (item.type == "level") return std::clamp<int64_t>(PetProgress::MAX_LEVEL - level, 0, count);
    // Experience is all or nothing: below the cap every copy counts, even if the total is more
    // than the remaining levels need.
    if (item.type == "exp") return level >= PetProgress::MAX_LEVEL ? 0 : count;
    if (item.type == "affection") return count;
    return 0;  // spring water is never applied to a pet
}

int64_t BagItems::_apply_item_effect(const ItemData& item, int64_t count) {
    int64_t id = _pets.selected_pet_id;
    if (id < 0 || count <= 0) return 0;
    int64_t usable = _usable_count(item, count);
    if (usable == 0) return 0;
    // Saturating, so a huge count stops at the largest integer instead of overflowing.
    int64_t amount = sat_mul(item.value, usable);
    if (item.type == "exp") {
        // Only adds experience; the level is not raised here.
        _pets.pet_exp[id] = sat_add(_pets.exp_of(id), amount);
    } else if (item.type == "level") {
        _pets.pet_levels[id] = std::min(_pets.level_of(id) + amount, PetProgress::MAX_LEVEL);
    } else {
        // The old value is kept to spot the crossing: the rewards are paid when this use passes
        // the threshold, not again for a pet already there.
        int64_t before = _pets.affection_of(id);
        _pets.pet_affection[id] = sat_add(before, amount);
        if (before < PetProgress::FULL_AFFECTION && _pets.pet_affection[id] >= PetProgress::FULL_AFFECTION)
            _grant_full_affection_rewards(id);
    }
    _pets._save_save_data();
    return usable;
}

// Changes nothing; it works out the outcome from copies of the pet's values. The amount covers the
// full count, and level results are cut at the cap.
QuantityPreview BagItems::preview(const ItemData& item, int64_t count) const {
    QuantityPreview out;
    int64_t id = _pets.selected_pet_id;
    int64_t level = _pets.level_of(id);
    int64_t exp = _pets.exp_of(id);
    int64_t amount = sat_mul(item.value, count);
    if (item.type == "level") {
        out.main = {level_text(level), level_text(std::min(sat_add(level, amount), PetProgress::MAX_LEVEL))};
        out.second = {exp_text(exp, PetProgress::get_exp_to_next(level)), "经验保留不变"};
    } else if (item.type == "exp") {
        // Where the level-up button can take the pet with the added experience.
        int64_t to_level = level;
        int64_t left = sat_add(exp, amount);
        // Pays for one level after another. If the next two need 100 and 150, a total of 260
        // climbs two levels and leaves 10. At the cap the loop ends and the rest stays as
        // experience.
        while (to_level < PetProgress::MAX_LEVEL && left >= PetProgress::get_exp_to_next(to_level)) {
            left -= PetProgress::get_exp_to_next(to_level);
            ++to_level;
        }
        out.main = {level_text(level), level_text(to_level)};
        out.second = {exp_text(exp, PetProgress::get_exp_to_next(level)),
                      exp_text(left, PetProgress::get_exp_to_next(to_level))};
    } else if (item.type == "affection") {
        // The second row stays empty, so text() gives a single line.
        int64_t affection = _pets.affection_of(id);
        out.main = {"好感 " + std::to_string(affection), "好感 " + std::to_string(sat_add(affection, amount))};
    }
    return out;
}

std::string BagItems::quantity_info(const ItemData& item, int64_t count) {
    return std::string(item.name) + "   ·   拥有 " + std::to_string(count) + " 个\n" + std::string(item.effect);
}

std::string BagItems::quantity_text(int64_t count) { return "× " + std::to_string(count); }

// ---------------------------------------------------------------- full affection

void BagItems::_grant_full_affection_rewards(int64_t pet_id) {
    // Carried out of the update because the unlock has to follow the check: once the achievement
    // is recorded, the gift would no longer be added. The statistic grows at every crossing, the
    // gift is paid only the first time.
    bool first = false;
    _pets.save.update([&](ConfigFile& cfg) {
        daily::add_int(cfg, "stats", "max_affection_pets", 1);
        first = !daily::has_achievement(cfg, FULL_AFFECTION_ACHIEVEMENT);
        if (first) daily::add_int(cfg, "bag", FULL_AFFECTION_GIFT, FULL_AFFECTION_GIFT_COUNT);
    });
    if (first) {
        // The achievement's own reward lands in the file: take the count
        // from there, so the screen's next saves keep both gifts.
        _pets.quests.unlock_achievement(FULL_AFFECTION_ACHIEVEMENT);
        _pets.bag[FULL_AFFECTION_GIFT] = daily::count_of(_pets.save.load(), "bag", FULL_AFFECTION_GIFT);
    }
    _unlock_affection_skin(pet_id);
}

void BagItems::_unlock_affection_skin(int64_t pet_id) {
    Dictionary pet = _pets._get_pet_data(pet_id);
    int64_t skin = pet.get_int("affection_skin", -1);
    // The default of -1 marks a pet without an affection skin.
    if (skin < 0) return;
    // When no skin was added there is nothing to save or announce.
    if (!_pets.add_unlocked_skin(pet_id, skin)) return;
    _pets._save_save_data();
    Array skins = pet.get_array("skins");
    std::string name = "新皮肤";
    // The skin number is an index into the pet's list; outside it, or at an entry that is no
    // record, the general name is kept.
    if (skin < skins.size() && skins[skin].is_dict()) name = skins[skin].as_dict().get_string("name");
    _pets.show_message("好感度满！解锁皮肤：「" + name + "」");
}

}  // namespace cp
