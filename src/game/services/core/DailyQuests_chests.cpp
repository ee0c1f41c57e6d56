// The three activity chests of the day.
#include "game/services/core/DailyQuests.h"
#include "game/services/core/DailyRewards.h"

namespace cp {

// Ties a point threshold to pointers to the claimed flag and the grant method, so one claim path
// serves every row of the table.
struct DailyQuests::Chest {
    int threshold;
    bool DailyQuests::*flag;
    Array (DailyQuests::*grant)();
};

// The returned pointer refers to a static table, so it stays valid after the call. A threshold
// without a row, such as 20, gives null.
const DailyQuests::Chest* DailyQuests::_find_chest(int threshold) {
    // The flags keep their historical names although the chests sit at 50,
    // 100 and 150 points: the file uses these names.
    static const Chest CHESTS[] = {
        {50, &DailyQuests::claimed_20, &DailyQuests::_grant_chest_50},
        {100, &DailyQuests::claimed_50, &DailyQuests::_grant_chest_100},
        {150, &DailyQuests::claimed_100, &DailyQuests::_grant_chest_150},
    };
    for (const Chest& c : CHESTS)
        if (c.threshold == threshold) return &c;
    return nullptr;
}

bool DailyQuests::can_claim(int threshold) {
    // Runs before the flag and the points are read, so whatever it changes in them counts for this
    // check.
    check_date_reset();
    const Chest* chest = _find_chest(threshold);
    // The null test comes first because the flag pointer is read through the chest.
    return chest && !(this->*chest->flag) && activity_points >= chest->threshold;
}

Dictionary DailyQuests::claim_reward(int threshold) {
    if (!can_claim(threshold)) return Dictionary{{"success", false}, {"rewards", Array()}};
    // Not null here, since can_claim has just found the same threshold.
    const Chest* chest = _find_chest(threshold);
    // The flag is set before the gifts are granted and stored by save_state afterwards, so a
    // second claim meets a chest already taken.
    this->*chest->flag = true;
    Array rewards = (this->*chest->grant)();
    save_state();
    return Dictionary{{"success", true}, {"rewards", rewards}};
}

Array DailyQuests::_grant_chest_50() {
    _give_points(20);
    return Array{"20 战斗点数"};
}

Array DailyQuests::_grant_chest_100() {
    _give_item("逢留果");
    return Array{"逢留果 ×1"};
}

Array DailyQuests::_grant_chest_150() {
    static const Array ITEMS{"哎呀哎呀草", "白䓘", "不返之甜", "乌迦尔之泉"};
    std::string item = _rng.pick_random(ITEMS).as_string();
    _give_item(item);
    std::string card = _give_random_card();
    return Array{item + " ×1", "随机卡牌「" + card + "」×1"};
}

}  // namespace cp
