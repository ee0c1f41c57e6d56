/*
 * Answers the dex's questions about its entries: which are owned, which categories they belong to,
 * which match a search and what their detail text says. The dex key ties it together, since saved
 * cards and dex entries are both reduced to it before they are compared. Filtering derives each
 * entry's tags from the card pool when asked, and the detail text is put together from the detail
 * tables, the pool and the flavour lines. Nothing is stored between calls except the constant
 * tables, so the results follow the arguments alone.
 */
#include "game/player/core/CardDex.h"

#include <algorithm>

#include "engine/core/utf8.h"
#include "game/data/CardDatabase.h"
#include "game/data/PetDatabase.h"
#include "game/data/PetSaveKeys.h"

namespace cp::player {

namespace {

using E = CardDatabase::Effect;

bool effect_in(int64_t effect, std::initializer_list<E> effects) {
    for (E e : effects)
        if (effect == e) return true;
    return false;
}

// One sign of damage is enough. For damage_formula the mere presence of the key counts, while the
// numeric fields must be above 0. PARASITE and POISON are also listed in is_control, so such a
// card carries both tags.
bool is_attack(const Dictionary& r, int64_t effect) {
    return r.get_int("damage", 0) > 0 || r.has("damage_formula") || r.get_float("damage_percent_enemy_max", 0) > 0 ||
           r.get_float("damage_percent_enemy_current", 0) > 0 ||
           effect_in(effect, {E::BURN, E::LIFE_STEAL, E::PARASITE, E::POISON, E::MAX_HP_DAMAGE, E::DAMAGE_BY_HAND}) ||
           r.get_bool("damage_based_on_souls", false);
}

// The card kind 守护 counts by its name, whatever its fields say. A heal_percent key is enough by
// its presence, even with a value of 0.
bool is_defence(const Dictionary& r, int64_t effect) {
    return r.get_float("heal", 0) > 0 || r.get_string("base_name") == "守护" || r.get_float("heal_percent", 0) > 0 ||
           r.get_float("heal_percent_current", 0) > 0 || effect == E::HEAL || r.has("heal_percent") ||
           r.get_bool("heal_based_on_souls", false) || r.get_bool("heal_based_on_mana", false);
}

bool is_control(const Dictionary& r, int64_t effect) {
    return effect_in(effect, {E::FREEZE, E::COST_UP, E::COLD, E::DISCARD, E::RANDOM_HEART, E::HEAVY}) ||
           r.has("enemy_draw") || r.has("enemy_mana_penalty") || r.get_bool("apply_corrode", false) ||
           effect_in(effect, {E::PARASITE, E::POISON});
}

bool is_buff(const Dictionary& r, int64_t effect) {
    return effect_in(effect,
                     {E::DRAW, E::DAMAGE_BOOST, E::REFLECT, E::COST_DOWN, E::IMMUNE, E::STEALTH, E::OVERDRAW}) ||
           r.has("mana_bonus") || r.has("next_mana_bonus") || r.get_float("boost", 0) > 0 || r.get_float("draw", 0) > 0;
}

// The record a dex entry's categories come from: the level-0 record of its
// kind, else the first record of its name or kind.
const Dictionary* source_record(const DexEntry& entry) {
    // The first pass wants level 0, and a record without a level reads as 0 too. The second pass
    // takes the first match by name or kind, so a kind with no level-0 record still gets
    // categories. The pointer leads into the static pool and stays valid, but it is null when
    // nothing matches.
    const std::string key = CardDex::dex_key(entry);
    for (const Variant& v : CardDex::RANDOM_CARD_POOL()) {
        const Dictionary& r = *v.dict_ptr();
        if (r.get_string("base_name") == key && r.get_int("level", 0) == 0) return &r;
    }
    for (const Variant& v : CardDex::RANDOM_CARD_POOL()) {
        const Dictionary& r = *v.dict_ptr();
        if (r.get_string("name") == entry.name || r.get_string("base_name") == key) return &r;
    }
    return nullptr;
}

// Keeps the order in which tags were first added, and drops repeats.
void add_tag(std::vector<std::string>& tags, std::string_view tag) {
    for (const std::string& t : tags)
        if (t == tag) return;
    tags.emplace_back(tag);
}

const CardDetailTableRow* find_detail_row(const std::vector<std::pair<std::string, CardDetailTableRow>>& table,
                                          std::string_view name) {
    for (const auto& [key, row] : table)
        if (key == name) return &row;
    return nullptr;
}

CardDetail detail_of(const Dictionary& r, std::string_view fallback_name) {
    std::string name = r.get_string("name");
    return {name.empty() ? std::string(fallback_name) : name, r.get_int("cost", 0), r.get_string("description")};
}

}  // namespace

std::string CardDex::dex_key(const Dictionary& card) { return CardDatabase::get_kind_key(card); }

// Must give the same key as the overload for saved cards, or an owned card would show as locked.
// Talents and exclusive equipment have no base_name and go by their name.
std::string CardDex::dex_key(const DexEntry& entry) { return entry.base_name.empty() ? entry.name : entry.base_name; }

// The set merges copies: a card held by three pets, or in both a collection and a deck, adds one
// key. Items of the wrong type in the save are skipped instead of failing the whole read.
OwnedKeys CardDex::owned_card_keys(const ConfigFile& cfg) {
    OwnedKeys keys;
    for (int64_t pet : PetDatabase::get_all_ids()) {
        for (const std::string& list_key : {save_keys::collection_key(pet), save_keys::deck_key(pet)}) {
            for (const Variant& v : cfg.get_array("pets", list_key)) {
                if (!v.is_dict()) continue;
                std::string key = dex_key(*v.dict_ptr());
                if (!key.empty()) keys.insert(std::move(key));
            }
        }
    }
    for (const Variant& v : cfg.get_array("player", "dex_unlocked_cards"))
        if (v.is_string() && !v.as_string().empty()) keys.insert(v.as_string());
    return keys;
}

bool CardDex::is_card_unlocked(const DexEntry& entry, const OwnedKeys& owned) {
    std::string key = dex_key(entry);
    return !key.empty() && owned.contains(key);
}

std::vector<std::string> CardDex::get_dex_card_tags(const DexEntry& entry) {
    std::vector<std::string> tags;
    if (entry.quality == "talent") add_tag(tags, "天赋");
    if (entry.quality == "exclusive") {
        add_tag(tags, "专武");
        add_tag(tags, "装备");
    }
    if (entry.quality == "eq") add_tag(tags, "装备");
    // Talents and exclusive equipment are judged by their group alone, so the pool is not searched
    // for them. Ordinary equipment gets 装备 and then any tags its record earns.
    bool grouped = entry.quality == "talent" || entry.quality == "exclusive";
    if (const Dictionary* r = grouped ? nullptr : source_record(entry)) {
        int64_t effect = r->get_int("effect", 0);
        if (is_attack(*r, effect)) add_tag(tags, "攻击");
        if (is_defence(*r, effect)) add_tag(tags, "防御");
        if (is_control(*r, effect)) add_tag(tags, "控制");
        if (is_buff(*r, effect)) add_tag(tags, "增益");
    }
    if (tags.empty()) tags.emplace_back("其他");
    return tags;
}

std::string CardDex::lower(std::string_view text) {
    std::string out(text);
    // The bytes of a multi-byte UTF-8 character all lie outside A to Z, so Chinese text passes
    // through unchanged.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string CardDex::search_keyword(std::string_view text) { return lower(utf8::strip_edges(text)); }

// An entry must pass both tests. The filter 全部 skips the tag test, an empty keyword skips the
// search, and a filter text that is no tag yields an empty list. The returned pointers lead into
// the static pool, so the caller must not free them.
std::vector<const DexEntry*> CardDex::filter(std::string_view filter_text, std::string_view search_text) {
    std::string keyword = search_keyword(search_text);
    std::vector<const DexEntry*> out;
    for (const DexEntry& e : dex_card_pool()) {
        if (filter_text != "全部") {
            std::vector<std::string> tags = get_dex_card_tags(e);
            bool has = false;
            for (const std::string& t : tags) has = has || t == filter_text;
            if (!has) continue;
        }
        if (!keyword.empty() && lower(e.name).find(keyword) == std::string::npos &&
            lower(e.base_name).find(keyword) == std::string::npos)
            continue;
        out.push_back(&e);
    }
    return out;
}

// The sources are tried in a fixed order and the first hit wins: exclusive table, talent table, a
// record of that exact name with a card_type, all levels of the kind, and last the entry's own
// fields. The result therefore has at least one element.
std::vector<CardDetail> CardDex::get_card_detail_entries(const DexEntry& entry) {
    if (const CardDetailTableRow* row = find_detail_row(EXCLUSIVE_CARD_DATA(), entry.name))
        return {{entry.name, row->cost, row->description}};
    if (const CardDetailTableRow* row = find_detail_row(TALENT_CARD_DATA(), entry.name))
        return {{entry.name, row->cost, row->description}};
    for (const Variant& v : RANDOM_CARD_POOL()) {
        const Dictionary& r = *v.dict_ptr();
        // This catches cards shown as a single form. A level card's record must not carry
        // card_type, or its other levels would vanish from the details.
        if (r.get_string("name") == entry.name && r.has("card_type")) return {detail_of(r, entry.name)};
    }
    if (!entry.base_name.empty()) {
        std::vector<std::pair<int64_t, CardDetail>> levels;
        for (const Variant& v : RANDOM_CARD_POOL()) {
            const Dictionary& r = *v.dict_ptr();
            if (r.get_string("base_name") == entry.base_name)
                levels.emplace_back(r.get_int("level", 0), detail_of(r, entry.base_name));
        }
        // Levels are shown from low to high. The sort is stable, so records of equal level keep
        // their pool order.
        std::stable_sort(levels.begin(), levels.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        if (!levels.empty()) {
            std::vector<CardDetail> out;
            for (auto& [level, detail] : levels) out.push_back(std::move(detail));
            return out;
        }
    }
    return {{entry.name, entry.cost, entry.desc}};
}

CardDex::DetailText CardDex::detail_text(const DexEntry& entry) {
    DetailText text;
    std::vector<CardDetail> details = get_card_detail_entries(entry);
    // A single detail puts its cost on a line of its own. Several are stacked in the body under
    // headings such as "▶ 撕裂+（2 费）", with a blank line between them, and cost_line stays empty.
    if (details.size() == 1) {
        text.cost_line = std::to_string(details[0].cost) + " 费";
        text.body = details[0].desc;
    } else {
        for (const CardDetail& d : details) {
            if (!text.body.empty()) text.body += "\n\n";
            text.body += "▶ " + d.name + "（" + std::to_string(d.cost) + " 费）\n" + d.desc;
        }
    }
    text.flavor = std::string(card_flavor(dex_key(entry)));
    return text;
}

// Only c0 differs between the grid cell and the modal. Ordinary equipment and unknown groups fall
// through to the last colour. The values of c1 to c4 repeat the green, blue, pink and purple of
// the page's palette, so a change there does not reach this function.
Color CardDex::quality_color(std::string_view quality, bool cell) {
    auto hex = [](uint32_t rgb) {
        return Color(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f);
    };
    if (quality == "c0") return hex(cell ? 0x8888aa : 0xaaaacc);
    if (quality == "c1") return hex(0x6ab04c);
    if (quality == "c2") return hex(0x4a80c0);
    if (quality == "c3") return hex(0xe08aaa);
    if (quality == "c4") return hex(0x9a6ac0);
    if (quality == "talent") return hex(0xff69b4);
    if (quality == "exclusive") return hex(0xff4500);
    return hex(0xd4a853);
}

}  // namespace cp::player
