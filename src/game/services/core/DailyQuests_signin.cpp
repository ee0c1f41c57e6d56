// The daily sign-in: streak, points, first-ever bonus and a random gift.
#include <algorithm>
#include <cmath>

#include "engine/core/Saturating.h"
#include "game/services/core/DailyQuests.h"
#include "game/services/core/DailyRewards.h"

namespace cp {

namespace {

// The reward line in _grant_sign_in spells out 50 as text, so a change here needs the same change
// there.
constexpr int64_t SIGNIN_POINTS = 50;
// stats/last_signin in the save: the last sign-in it paid for, a record of
// last_sign_date, last_sign_timestamp and consecutive_days.
constexpr const char* PAID_SIGNIN_KEY = "last_signin";
const Color GREEN(0.0f, 1.0f, 0.0f);
const Color BLUE(0.0f, 0.0f, 1.0f);
const Color PURPLE(160.0f / 255.0f, 32.0f / 255.0f, 240.0f / 255.0f);

// The two white cards beyond the three starter cards.
Array more_white_cards() {
    return Array{
        Dictionary{{"name", "借两步-"},
                   {"base_name", "借两步"},
                   {"level", 0},
                   {"cost", 1},
                   {"damage", 0},
                   {"effect", 15},
                   {"overdraw", 2},
                   {"front_texture", "assets/cards/cost_0.png"},
                   {"short_desc", "透支2"},
                   {"description", "主动\n本回合行动力+2，下回合-2"}},
        Dictionary{{"name", "灾厄-"},
                   {"base_name", "灾厄"},
                   {"level", 0},
                   {"cost", 2},
                   {"damage", 0},
                   {"effect", 21},
                   {"heart_count", 1},
                   {"both", true},
                   {"front_texture", "assets/cards/cost_0.png"},
                   {"short_desc", "双方1心魔"},
                   {"description", "主动\n双方各获得1张随机心魔卡"}},
    };
}

Array green_cards() {
    return Array{
        Dictionary{{"name", "鼓舞-"},
                   {"base_name", "鼓舞"},
                   {"level", 0},
                   {"cost", 2},
                   {"damage", 0},
                   {"effect", 3},
                   {"boost", 1},
                   {"color", GREEN},
                   {"front_texture", "assets/cards/cost_1.png"},
                   {"short_desc", "+1攻"},
                   {"description", "主动\n攻击力+1"}},
        Dictionary{{"name", "佯攻-"},
                   {"base_name", "佯攻"},
                   {"level", 0},
                   {"cost", 1},
                   {"damage", 0},
                   {"effect", 2},
                   {"draw", 1},
                   {"color", GREEN},
                   {"front_texture", "assets/cards/cost_1.png"},
                   {"short_desc", "抽1牌"},
                   {"description", "主动\n抽1张牌"}},
    };
}

Array blue_cards() {
    return Array{
        Dictionary{{"name", "迅捷-"},
                   {"base_name", "迅捷"},
                   {"level", 0},
                   {"cost", 2},
                   {"damage", 0},
                   {"effect", 9},
                   {"heal", 1},
                   {"color", BLUE},
                   {"front_texture", "assets/cards/cost_2.png"},
                   {"short_desc", "+1费 回1"},
                   {"description", "主动\n行动力上限+1，回复1点生命"}},
        Dictionary{{"name", "撕裂-"},
                   {"base_name", "撕裂"},
                   {"level", 0},
                   {"cost", 4},
                   {"damage", 3},
                   {"effect", 8},
                   {"color", BLUE},
                   {"front_texture", "assets/cards/cost_2.png"},
                   {"short_desc", "3伤 减1费"},
                   {"description", "主动\n造成3点伤害，敌方行动力上限-1"}},
    };
}

}  // namespace

Array DailyQuests::signin_purple_cards() {
    return Array{
        Dictionary{{"name", "狂怒-"},
                   {"base_name", "狂怒"},
                   {"level", 0},
                   {"cost", 4},
                   {"damage", 0},
                   {"effect", 3},
                   {"boost", 5},
                   {"color", PURPLE},
                   {"front_texture", "assets/cards/cost_4.png"},
                   {"short_desc", "+5攻"},
                   {"description", "主动\n攻击力+5"}},
        Dictionary{{"name", "生命之泉-"},
                   {"base_name", "生命之泉"},
                   {"level", 0},
                   {"cost", 4},
                   {"damage", 0},
                   {"effect", 1},
                   {"heal", 10},
                   {"color", PURPLE},
                   {"front_texture", "assets/cards/cost_4.png"},
                   {"short_desc", "回10血"},
                   {"description", "主动\n回复10点生命"}},
    };
}

// The pool only grows with the streak: 5 cards at streak 1, 7 from streak 3 and 9 from streak 5.
// The draw is one pick from the whole pool, so a longer streak also makes each starter card rarer.
Array DailyQuests::signin_card_pool(int64_t streak) {
    Array pool = daily::starter_cards();
    pool.append_array(more_white_cards());
    if (streak >= 3) pool.append_array(green_cards());
    if (streak >= 5) pool.append_array(blue_cards());
    return pool;
}

// Expects a roll from 0 up to 100. The limits are cumulative, so the chances are 5, 20 and 20
// percent, and a roll of exactly 5.0 already falls in the second band. The remaining 55 percent
// return an empty view, which the caller takes as a card instead of an item.
std::string_view DailyQuests::signin_item_for_roll(double roll) {
    if (roll < 5.0) return "乌迦尔之泉";
    if (roll < 25.0) return "逢留果";
    if (roll < 45.0) return "哎呀哎呀草";
    return {};
}

bool DailyQuests::has_signed_today() const { return last_sign_date == _clock.local_date(); }

// Refuses with an empty Dictionary and changes nothing in that case. Otherwise it moves the date,
// stamp and streak forward first, then pays the gifts into the save, and last writes its own
// state. The gifts and the paid record both read the moved fields, so this order matters.
Dictionary DailyQuests::sign_in() {
    std::string today = _clock.local_date();
    if (last_sign_date == today) return Dictionary();
    // A clock set back to or before the last sign-in is refused even on
    // another date, so turning the clock back cannot farm gifts.
    double now = _clock.unix_time();
    // A stamp of 0 means no sign-in is recorded yet, so the very first one skips this check.
    if (last_sign_timestamp > 0 && now <= static_cast<double>(last_sign_timestamp)) return Dictionary();
    last_sign_timestamp = static_cast<int64_t>(std::floor(now));
    // Must run before last_sign_date is overwritten, because it compares the previous date with
    // yesterday. A streak of 4 last signed yesterday becomes 5; after a missed day it starts again
    // at 1.
    consecutive_days = last_sign_date == _get_yesterday_string() ? sat_add(consecutive_days, 1) : 1;
    last_sign_date = today;

    Array rewards;
    // Gifts and record go into one update, so the save cannot hold the gifts of this sign-in
    // without the record that _take_paid_sign_in looks for.
    _save.update([&](ConfigFile& cfg) {
        _grant_sign_in(cfg, rewards);
        cfg.set_value("stats", PAID_SIGNIN_KEY, _paid_sign_in_record());
    });
    save_state();
    // The points are reported as a number and also appear as the first text line of the rewards.
    return Dictionary{{"points", SIGNIN_POINTS}, {"rewards", rewards}};
}

// The sign-in state as the last sign-in that was paid left it, kept in the
// save beside its gifts and written in the same update.
Dictionary DailyQuests::_paid_sign_in_record() const {
    return Dictionary{{"last_sign_date", last_sign_date},
                      {"last_sign_timestamp", last_sign_timestamp},
                      {"consecutive_days", consecutive_days}};
}

// The state's own file is written after the save: a game that died in
// between paid a sign-in the state does not know of. Its record in the save
// is later than the state's last sign-in, and the state takes it over, so
// the day reads as signed and is not paid again.
void DailyQuests::_take_paid_sign_in(const ConfigFile& save) {
    Dictionary paid = save.get_dict("stats", PAID_SIGNIN_KEY);
    int64_t stamp = paid.get_int("last_sign_timestamp", 0);
    std::string date = paid.get_string("last_sign_date");
    // Equal stamps mean the state already knows this sign-in. With a state stamp of 1000, a record
    // of 1000 changes nothing, while one of 90000 is taken over. A missing stamp reads as 0 and so
    // never beats a state that has signed.
    if (stamp <= last_sign_timestamp || date.empty()) return;
    last_sign_timestamp = stamp;
    last_sign_date = date;
    // A record without a count is taken as a streak of 1, and a negative count is raised to 0.
    consecutive_days = std::max<int64_t>(paid.get_int("consecutive_days", 1), 0);
    save_state();
}

// Edits the config handed in by the caller's update and writes nothing itself. It relies on
// consecutive_days already counting today, since the card draw depends on the streak.
void DailyQuests::_grant_sign_in(ConfigFile& cfg, Array& rewards) {
    int64_t total = cfg.get_int("stats", "total_signin_days", 0);
    daily::add_int(cfg, "player", "points", SIGNIN_POINTS);
    daily::add_int(cfg, "stats", "total_points_earned", SIGNIN_POINTS);
    rewards.push_back("50 战斗点数");
    // The total is read before today is added, so 0 marks the first sign-in ever.
    if (total == 0) {
        daily::add_int(cfg, "shop", "tickets", 2);
        rewards.push_back("首签福利 10连券×2");
    }
    std::string_view item = signin_item_for_roll(_rng.randf() * 100.0);
    if (!item.empty()) {
        daily::add_int(cfg, "bag", item, 1);
        rewards.push_back(std::string(item) + " x1");
    } else {
        // The card is appended to the current pet's collection, and the reward line shows its name
        // with the trailing mark, such as 爪击-.
        Dictionary card = _draw_signin_card(consecutive_days);
        daily::append_to_collection(cfg, card);
        rewards.push_back("随机卡牌：" + card.get_string("name"));
    }
    total = sat_add(total, 1);
    cfg.set_value("stats", "total_signin_days", total);
    // Counts all days ever signed, not the streak, so gaps do not matter: a stored total of 6
    // becomes 7 and passes. The achievement test keeps the reward from being told again on day 8.
    if (total >= 7 && !daily::has_achievement(cfg, "七日之约")) {
        daily::set_achievement_flags(cfg, "七日之约");
        rewards.push_back("七日之约成就奖励：羽毛皮肤");
    }
    // The name is also the key in the save. Changing one character, even the full-width
    // exclamation mark, would make an earned achievement read as missing.
    if (total >= 365 && !daily::has_achievement(cfg, "Hello word！")) {
        daily::set_achievement_flags(cfg, "Hello word！");
        rewards.push_back("Hello word！成就奖励：皮肤×1");
    }
}

Dictionary DailyQuests::_draw_signin_card(int64_t streak) {
    // The streak is tested first, so shorter streaks use up no random number here. From day 7 a
    // purple card comes in 1 percent of card draws, which is about 0.55 percent of sign-ins, as
    // only 55 percent of them give a card.
    if (streak >= 7 && _rng.randf() < 0.01) return _rng.pick_random(signin_purple_cards()).as_dict();
    return _rng.pick_random(signin_card_pool(streak)).as_dict();
}

// Needs a running streak of at least 7 at the moment of claiming; a streak that was broken and
// restarted at 1 no longer qualifies.
bool DailyQuests::can_claim_skin() const { return consecutive_days >= 7 && !skin_claimed; }

bool DailyQuests::claim_skin() {
    if (!can_claim_skin()) return false;
    skin_claimed = true;
    // The skin goes into the shared save, while skin_claimed is stored by save_state, so both
    // writes are needed.
    _save.update([](ConfigFile& cfg) { cfg.set_value("pets", "pet_5_skin", 1); });
    save_state();
    return true;
}

int DailyQuests::_days_in_month(int month, int year) {
    static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Keeps the table index within 0 to 11; a month outside 1 to 12 counts as 31 days.
    if (month < 1 || month > 12) return 31;
    // Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : DAYS[month - 1];
}

// Steps back on the calendar instead of subtracting 24 hours, so a day lengthened or shortened by
// a clock change still gives the right date.
std::string DailyQuests::_get_yesterday_string() const {
    DateTime now = _clock.local_datetime();
    int year = now.year, month = now.month, day = now.day - 1;
    if (day <= 0) {
        // From 1 January 2025 the month drops to 0, which becomes December 2024.
        if (--month < 1) {
            month = 12;
            --year;
        }
        // Uses the month and year already stepped back: 1 March 2024 asks for February 2024 and
        // gives day 29.
        day = _days_in_month(month, year);
    }
    // sign_in compares this text with a date taken from local_date, so both must be formatted
    // alike for a streak to continue.
    return Clock::format_date(year, month, day);
}

}  // namespace cp
