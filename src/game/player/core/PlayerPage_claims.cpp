// Achievement reward claims: the grant of each reward type, the single claim
// from an achievement's detail window and the batch claim "一键领取".
#include <set>

#include "game/data/CardDatabase.h"
#include "game/deck/core/PetSkins.h"
#include "game/player/core/PlayerPage.h"
#include "game/player/core/PlayerSave.h"
#include "game/services/core/DailyRewards.h"

namespace cp::player {

namespace {

// Tells grants which kind of claim is running. Only grant_unlock_pet acts on it; the choice
// between the two toasts is left to the claiming methods.
enum class Claim { SINGLE, BATCH };

// What a grant tells the player: its line in the batch summary and its
// toasts, which differ between the two claims for some types.
struct Granted {
    std::string summary;
    std::string single_toast;
    std::string batch_toast;
    std::string title;  // a title the grant unlocked
};

// Lives for one grant call. Grants change only cfg, the loaded copy; the surrounding update_save
// does the writing, so a grant must not save by itself.
struct GrantContext {
    PlayerPage& page;
    ConfigFile& cfg;
    const Dictionary& row;
    std::string_view name;
    Claim claim;
};

// The batch toast is copied from g, because the toast parameter has already been moved from at
// that point.
Granted with_toast(std::string summary, std::string toast, bool in_batch_too) {
    Granted g{std::move(summary), std::move(toast), {}, {}};
    if (in_batch_too) g.batch_toast = g.single_toast;
    return g;
}

// Raises the spendable balance and the lifetime total by the same amount. It gives no toast, only
// the summary line, such as "50 点数" for an amount of 50.
Granted grant_points(GrantContext& c) {
    int64_t amount = c.row.get_int("amount", 0);
    daily::add_int(c.cfg, "player", "points", amount);
    daily::add_int(c.cfg, "stats", "total_points_earned", amount);
    return {std::to_string(amount) + " 点数", {}, {}, {}};
}

// A row without a count grants one item. The frame part only extends the text; the bag count is
// the value changed here.
Granted grant_item(GrantContext& c) {
    std::string item = c.row.get_string("item");
    int64_t count = c.row.get_int("count", 1);
    daily::add_int(c.cfg, "bag", item, count);
    std::string text = item + " ×" + std::to_string(count) + (c.row.has("frame_id") ? " + 头像框" : "");
    return with_toast(text, "获得：" + text, false);
}

// Falls back to the bare word for a frame when the row's id matches no known frame.
std::string frame_text(const Dictionary& row) {
    const AvatarFrame* frame = find_frame(row.get_string("frame_id"));
    return frame ? "头像框·" + std::string(frame->name) : "头像框";
}

// Leaves cfg as it is and only supplies the text; what the save gets is the claimed flag set by
// the calling method.
Granted grant_frame(GrantContext& c) {
    std::string text = frame_text(c.row);
    return with_toast(text, "获得：" + text, false);
}

// Returns the title's name as well, so that the claiming methods can update the row in memory once
// the write has succeeded.
Granted grant_title(GrantContext& c) {
    std::string title = c.row.get_string("title_name");
    c.cfg.set_value("titles", title, true);
    c.cfg.set_value("title_new", title, true);
    // Set, not added, so granting it again would leave the same value.
    if (c.name == "阅尽众生") c.cfg.set_value("player", "exp_boost", 0.02);
    return {"称号「" + title + "」", {}, {}, title};
}

Granted grant_card(GrantContext& c) {
    std::string card = c.row.get_string("card_name");
    // This name stands for a random draw, which lands in the current pet's collection. Any other
    // name goes into owned_cards_list, at most once.
    if (card == "随机卡牌") {
        std::string got = c.page._grant_random_card(c.cfg);
        return {"随机卡「" + got + "」", "获得随机卡牌：「" + got + "」", "获得随机卡：「" + got + "」", {}};
    }
    Array owned = c.cfg.get_array("player", "owned_cards_list");
    if (!owned.has(card)) owned.push_back(card);
    c.cfg.set_value("player", "owned_cards_list", owned);
    return with_toast("卡牌「" + card + "」", "获得：「" + card + "」", false);
}

Granted grant_skin(GrantContext& c) {
    int64_t pet = c.row.get_int("pet_id", -1), skin = c.row.get_int("skin_id", 1);
    // Without a pet_id nothing is stored, though the summary text is still returned. A missing or
    // malformed skins_unlocked value starts from an empty dictionary.
    if (pet >= 0) {
        Variant stored = c.cfg.get_value("pets", "skins_unlocked");
        Dictionary all = stored.is_dict() ? stored.as_dict() : Dictionary();
        PetSkins::unlock_in(all, pet, skin);
        c.cfg.set_value("pets", "skins_unlocked", all);
    }
    return {"皮肤", {}, {}, {}};
}

// A pet unlocked by a single claim receives, once the all-cards reward has
// been used, every card it may own that it does not hold yet.
void fill_new_pet_collection(ConfigFile& cfg, int64_t pet) {
    Array dex_cards = cfg.get_array("player", "dex_unlocked_cards");
    // An empty list means the all-cards reward has not been used, so the new pet gets no extra
    // cards.
    if (dex_cards.empty()) return;
    std::string key = daily::collection_key(static_cast<int>(pet));
    Array collection = cfg.get_array("pets", key);
    // Names the pet held before the fill. Cards added below are not entered, so the set filters
    // only against the earlier collection.
    std::set<std::string> held;
    for (const Variant& v : collection)
        if (v.is_dict() && v.dict_ptr()->has("name")) held.insert(v.dict_ptr()->get_string("name"));
    auto add = [&](const Dictionary& card) {
        // A deep copy, so later changes to the pet's card cannot reach the catalogue's record.
        if (!held.contains(card.get_string("name"))) collection.push_back(card.duplicate(true));
    };
    // Cards are appended as common ones, then those exclusive to this pet, then its talents. The
    // loops use dict_ptr unchecked, so every catalogue entry must be a dictionary.
    for (const Variant& v : CardDatabase::ALL_CARDS())
        if (!v.dict_ptr()->has("exclusive_pet")) add(*v.dict_ptr());
    for (const Variant& v : CardDatabase::ALL_CARDS())
        if (v.dict_ptr()->has("exclusive_pet") && v.dict_ptr()->get_int("exclusive_pet", -1) == pet) add(*v.dict_ptr());
    for (const Variant& v : CardDatabase::get_talents(pet)) add(v.as_dict());
    cfg.set_value("pets", key, collection);
}

Granted grant_unlock_pet(GrantContext& c) {
    int64_t pet = c.row.get_int("pet_id", -1);
    Array unlocked = c.cfg.get_array("pets", "unlocked");
    // A pet already unlocked is neither listed twice nor has its collection touched. In a batch
    // claim the pet is unlocked without the card fill.
    if (pet >= 0 && !unlocked.has(pet)) {
        unlocked.push_back(pet);
        c.cfg.set_value("pets", "unlocked", unlocked);
        if (c.claim == Claim::SINGLE) fill_new_pet_collection(c.cfg, pet);
    }
    return {"解锁角色", {}, {}, {}};
}

Granted grant_random_plus_card(GrantContext& c) {
    std::string got = c.page._grant_random_plus_card(c.cfg);
    return with_toast("随机+卡「" + got + "」", "获得随机+卡：「" + got + "」", true);
}

Granted grant_complex_perfect(GrantContext& c) {
    daily::add_int(c.cfg, "player", "points", 200);
    daily::add_int(c.cfg, "shop", "tickets", 1);
    daily::add_int(c.cfg, "bag", "不返之甜", 3);
    const std::string text = "200点数 + 10连券×1 + 不返之甜×3";
    return with_toast(text, "获得：" + text, true);
}

// The points are added first, then one card is drawn. An amount of 100 gives a text like "100点数 +
// 随机卡「…」", used for the summary and both toasts.
Granted grant_points_and_card(GrantContext& c) {
    int64_t amount = c.row.get_int("amount", 0);
    daily::add_int(c.cfg, "player", "points", amount);
    std::string got = c.page._grant_random_card(c.cfg);
    std::string text = std::to_string(amount) + "点数 + 随机卡「" + got + "」";
    return with_toast(text, "获得：" + text, true);
}

Granted grant_nothing(GrantContext&) { return {}; }

using GrantFn = Granted (*)(GrantContext&);
// Maps a reward row's type to its grant. A new type needs a function and a line here, since
// grant_reward finds it by exact match.
const std::pair<std::string_view, GrantFn> kGrants[] = {
    {"points", grant_points},
    {"item", grant_item},
    {"frame", grant_frame},
    {"title", grant_title},
    {"card", grant_card},
    {"skin", grant_skin},
    {"unlock_pet", grant_unlock_pet},
    {"random_plus_card", grant_random_plus_card},
    {"complex_perfect", grant_complex_perfect},
    {"points_and_card", grant_points_and_card},
    {"nothing", grant_nothing},
};

// Grants the reward row of an achievement into a loaded save.
Granted grant_reward(PlayerPage& page, ConfigFile& cfg, std::string_view name, Claim claim) {
    // A type without a match returns an empty Granted: cfg stays unchanged and there is no toast
    // or summary line, the same result as "nothing".
    Dictionary row = ACHIEVEMENT_REWARDS().get_dict(name);
    std::string type = row.get_string("type");
    GrantContext context{page, cfg, row, name, claim};
    for (const auto& [t, fn] : kGrants)
        if (t == type) return fn(context);
    return {};
}

std::string draw_into_collection(ConfigFile& cfg, const Array& pool, Rng& rng) {
    // Both ends of the range count, so a pool of 5 draws an index from 0 to 4. The pool must not
    // be empty.
    Dictionary card = pool[rng.randi_range(0, pool.size() - 1)].as_dict();
    daily::append_to_collection(cfg, card);
    return card.get_string("name", "未知");
}

}  // namespace

std::string PlayerPage::_grant_random_card(ConfigFile& cfg) {
    return draw_into_collection(cfg, CardDex::RANDOM_CARD_POOL(), _rng);
}

// Draws from the level 2 cards that carry no card_type, and from the whole random pool when there
// are none.
std::string PlayerPage::_grant_random_plus_card(ConfigFile& cfg) {
    Array plus;
    for (const Variant& v : CardDex::RANDOM_CARD_POOL())
        if (v.dict_ptr()->get_int("level", 0) == 2 && !v.dict_ptr()->has("card_type")) plus.push_back(v);
    if (plus.empty()) return _grant_random_card(cfg);
    return draw_into_collection(cfg, plus, _rng);
}

// Checks, grants and marks the claim inside one save change, then brings the page's rows in line
// with what was written. The rows are not touched when nothing was written.
ClaimResult PlayerPage::_claim_achievement_reward(std::string_view name) {
    ClaimResult result;
    Granted granted;
    ConfigFile written;
    bool already = false;
    bool wrote = update_save(_save, [&](ConfigFile& cfg) {
        // Read from the fresh save, not from the row, so an outdated page cannot collect the same
        // reward twice. The flag also tells the two failures apart later: an earlier claim returns
        // silently, a failed write gets a toast.
        already = cfg.get_bool("achievements_claimed", name, false);
        if (already) return false;
        granted = grant_reward(*this, cfg, name, Claim::SINGLE);
        cfg.set_value("achievements_claimed", name, true);
        // Kept so that the header counts can be refreshed from the saved state without another
        // load.
        written = cfg;
        return true;
    });
    if (!wrote) {
        if (!already) result.toasts.push_back(std::string(SAVE_NOT_WRITTEN));
        return result;
    }
    result.claimed = true;
    if (!granted.single_toast.empty()) result.toasts.push_back(granted.single_toast);
    _refresh_header_counts(written);
    if (!granted.title.empty()) {
        result.title_unlocked = granted.title;
        if (TitleRow* title = find_title(granted.title)) title->unlocked = title->is_new = true;
    }
    if (AchRow* row = find_ach(name)) {
        row->claimed = true;
        row->is_new = false;
    }
    // The new flag is a separate save, made after the claim has been written.
    _save_ach_new_status(name, false);
    return result;
}

// Gathers the done but unclaimed rows from memory, grants them all in one save change and clears
// every new flag with it. Either all of these rewards are written or none is.
BatchClaimResult PlayerPage::_on_batch_claim_all() {
    BatchClaimResult result;
    std::vector<std::string> names;
    for (const AchRow& row : ach_list_data)
        if (row.done && !row.claimed) names.emplace_back(row.name());
    // Taken before the flags are cleared, because the closing text still needs to know whether
    // there were red dots.
    bool any_new = needs_red_dot();
    if (names.empty() && !any_new) {
        result.nothing_to_do = true;
        result.toasts.push_back("没有可领取的奖励");
        return result;
    }
    std::vector<std::string> summary;
    std::vector<std::string> titles;
    ConfigFile written;
    bool wrote = update_save(_save, [&](ConfigFile& cfg) {
        for (const std::string& name : names) {
            Granted g = grant_reward(*this, cfg, name, Claim::BATCH);
            if (!g.summary.empty()) summary.push_back("· " + name + "：" + g.summary);
            if (!g.batch_toast.empty()) result.toasts.push_back(g.batch_toast);
            if (!g.title.empty()) titles.push_back(g.title);
            cfg.set_value("achievements_claimed", name, true);
            cfg.set_value("achievement_new", name, false);
        }
        for (const AchRow& row : ach_list_data)
            if (row.is_new) cfg.set_value("achievement_new", row.name(), false);
        for (const TitleRow& row : title_list_data)
            if (row.is_new) cfg.set_value("title_new", row.name(), false);
        // grant_title has just flagged these titles as new in cfg, and their rows in memory may
        // not show it, so the loop above can miss them.
        for (const std::string& title : titles) cfg.set_value("title_new", title, false);
        written = cfg;
        return true;
    });
    // Toasts were collected while granting; they are replaced here so that no reward is announced
    // that did not reach the save.
    if (!wrote) {
        result.toasts = {std::string(SAVE_NOT_WRITTEN)};
        result.nothing_to_do = true;
        return result;
    }
    for (const std::string& name : names)
        if (AchRow* row = find_ach(name)) row->claimed = true;
    for (AchRow& row : ach_list_data) row.is_new = false;
    // Titles from this batch become unlocked but not new, matching the flags just written.
    for (const std::string& title : titles)
        if (TitleRow* row = find_title(title)) row->unlocked = true;
    for (TitleRow& row : title_list_data) row.is_new = false;
    _refresh_header_counts(written);

    std::string body;
    // The total counts claimed achievements, not lines: three claims of which one grants "nothing"
    // read as 3, followed by two lines. With no names, only red dots were cleared.
    if (!names.empty()) {
        body = "共领取 " + std::to_string(names.size()) + " 项成就奖励：\n";
        for (const std::string& line : summary) body += "\n" + line;
    } else {
        body = "没有可领取的奖励。";
    }
    if (any_new) body += "\n\n已清除所有红点。";
    result.modal_body = body;
    return result;
}

}  // namespace cp::player
