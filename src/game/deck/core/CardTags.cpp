/*
 * Derives tags, face quality and sorting from the fields of a card record, keeping no state. The
 * four kind tests are independent of each other, so one card can carry several tags;
 * _get_card_tags gathers them and has_tag searches that list. Quality and sort order both go by
 * the file name of front_texture, and sorts_before refines the coarse sort order with family,
 * level and name. The selling prices also use face_quality, so a change there moves prices as well
 * as sorting.
 */
#include "game/deck/core/CardTags.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/utf8.h"
#include "game/data/CardDatabase.h"

namespace cp {

namespace {

using E = CardDatabase::Effect;

// A card without an effect reads as NONE, which none of the effect lists below contains.
int64_t effect_of(const Dictionary& card) { return card.get_int("effect", E::NONE); }

bool effect_in(const Dictionary& card, std::initializer_list<int> effects) {
    int64_t e = effect_of(card);
    return std::find(effects.begin(), effects.end(), e) != effects.end();
}

// The result is a view into `path`, so the caller's string must outlive it; a path without a slash
// is returned whole.
std::string_view face_file_name(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool CardTags::_is_attack_card(const Dictionary& card) {
    // Numeric fields must be above 0, but damage_formula counts by mere presence. BURN, PARASITE
    // and POISON also stand in the control list, so such cards get both tags.
    return card.get_float("damage", 0) > 0 || card.has("damage_formula") ||
           card.get_float("damage_percent_enemy_max", 0) > 0 || card.get_float("damage_percent_enemy_current", 0) > 0 ||
           effect_in(card, {E::BURN, E::LIFE_STEAL, E::PARASITE, E::POISON, E::MAX_HP_DAMAGE, E::DAMAGE_BY_HAND}) ||
           card.get_bool("damage_based_on_souls", false);
}

bool CardTags::_is_defense_card(const Dictionary& card) {
    return card.get_float("heal", 0) > 0 || card.get_string("base_name") == "守护" || effect_of(card) == E::HEAL ||
           card.has("heal_percent") || card.get_bool("heal_based_on_souls", false) ||
           card.get_bool("heal_based_on_mana", false);
}

bool CardTags::_is_control_card(const Dictionary& card) {
    return effect_in(card, {E::FREEZE, E::BURN, E::COST_UP, E::COLD, E::PARASITE, E::POISON, E::DISCARD,
                            E::RANDOM_HEART, E::HEAVY}) ||
           card.has("enemy_draw") || card.has("enemy_mana_penalty") || card.get_bool("apply_corrode", false);
}

bool CardTags::_is_buff_card(const Dictionary& card) {
    return effect_in(card, {E::DRAW, E::DAMAGE_BOOST, E::REFLECT, E::COST_DOWN, E::IMMUNE, E::STEALTH, E::OVERDRAW}) ||
           card.has("mana_bonus") || card.has("next_mana_bonus") || card.get_float("boost", 0) > 0 ||
           card.get_float("draw", 0) > 0;
}

std::vector<std::string> CardTags::_get_card_tags(const Dictionary& card) {
    std::vector<std::string> tags;
    // The tags come out in this fixed order. An exclusive weapon gets 专武 and 装备 together, plus any
    // kind tags its fields earn; 其他 appears only when nothing else matched.
    if (card.has("exclusive_pet") && card.get_string("card_type") == "weapon") tags.emplace_back("专武");
    if (card.get_bool("is_talent", false)) tags.emplace_back("天赋");
    if (card.has("card_type")) tags.emplace_back("装备");
    if (_is_attack_card(card)) tags.emplace_back("攻击");
    if (_is_defense_card(card)) tags.emplace_back("防御");
    if (_is_control_card(card)) tags.emplace_back("控制");
    if (_is_buff_card(card)) tags.emplace_back("增益");
    if (tags.empty()) tags.emplace_back("其他");
    return tags;
}

bool CardTags::has_tag(const Dictionary& card, std::string_view tag) {
    std::vector<std::string> tags = _get_card_tags(card);
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

uint32_t CardTags::djb2(std::string_view text) {
    uint32_t hash = 5381;
    // Hashes code points, not bytes, so non-ASCII names differ from a bytewise djb2. Unsigned
    // arithmetic wraps at 32 bits by definition; "a" gives 5381 * 33 + 97 = 177670.
    for (char32_t c : utf8::decode(text)) hash = hash * 33u + static_cast<uint32_t>(c);
    return hash;
}

int CardTags::face_quality(const Dictionary& card) {
    std::string path = card.get_string("front_texture");
    std::string_view face = face_file_name(path);
    // Ten characters are "cost_", one digit and ".png"; testing the size first makes face[5]
    // valid. "cost_3.png" gives 3, while "cost_5.png" gives -1.
    if (face.size() == 10 && face.starts_with("cost_") && face.ends_with(".png") && face[5] >= '0' && face[5] <= '4')
        return face[5] - '0';
    return -1;
}

int64_t CardTags::_get_sort_order(const Dictionary& card) {
    if (card.get_bool("is_talent", false)) return 0;
    if (card.has("exclusive_pet")) return 1;
    std::string path = card.get_string("front_texture");
    if (path.empty()) return 999;
    if (int quality = face_quality(card); quality >= 0) return 2 + quality;
    // Known faces take 2 to 6 and other faces land in 100 to 199, before the 999 of cards without
    // a face. Different files may share a number; sorts_before then decides by family.
    return 100 + djb2(face_file_name(path)) % 100;
}

// Each key counts only when all earlier ones tie, which keeps the levels of a family together
// within one sort order. Cards equal in every key give false both ways, as a standard sort
// requires of its comparison.
bool CardTags::sorts_before(const Dictionary& a, const Dictionary& b) {
    int64_t oa = _get_sort_order(a), ob = _get_sort_order(b);
    if (oa != ob) return oa < ob;
    std::string fa = a.has("base_name") ? a.get_string("base_name") : a.get_string("name");
    std::string fb = b.has("base_name") ? b.get_string("base_name") : b.get_string("name");
    if (fa != fb) return fa < fb;
    int64_t la = a.get_int("level", 0), lb = b.get_int("level", 0);
    if (la != lb) return la < lb;
    return a.get_string("name") < b.get_string("name");
}

}  // namespace cp
