#include "game/data/CardNumbers.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "game/data/CardKeys.h"

namespace cp {

namespace {

using Range = CardNumbers::Range;

constexpr Range AMOUNT{0, CardNumbers::AMOUNT_MAX, true};
constexpr Range COUNT{0, CardNumbers::COUNT_MAX, true};
constexpr Range LEVEL{0, 2, true};
constexpr Range SHARE{0.0, 1.0, false};

struct Row {
    std::string_view key;
    Range range;
};

// clang-format off
constexpr Row CARD_ROWS[] = {
    // What a card costs.
    {CardKey::cost, AMOUNT},          {CardKey::_orig_cost, AMOUNT},     {CardKey::base_cost, AMOUNT},
    {CardKey::skill_cost, AMOUNT},    {CardKey::use_money, AMOUNT},
    // What it deals, heals and gives.
    {CardKey::damage, AMOUNT},        {CardKey::damage_per_10_levels, AMOUNT},
    {CardKey::heal, AMOUNT},          {CardKey::heal_per_5_levels, AMOUNT},
    {CardKey::boost, AMOUNT},         {CardKey::attack_bonus, AMOUNT},   {CardKey::defense_bonus, AMOUNT},
    {CardKey::hp_bonus, AMOUNT},      {CardKey::mana_bonus, AMOUNT},     {CardKey::next_mana_bonus, AMOUNT},
    {CardKey::overdraw, AMOUNT},      {CardKey::enemy_mana_penalty, AMOUNT},
    {CardKey::enemy_mana_up, AMOUNT},
    // Shares of a side's HP.
    {CardKey::damage_percent_enemy_max, SHARE},    {CardKey::damage_percent_enemy_current, SHARE},
    {CardKey::damage_percent_self_current, SHARE}, {CardKey::max_hp_percent, SHARE},
    {CardKey::heal_percent, SHARE},                {CardKey::heal_percent_current, SHARE},
    // Counts: cards, copies, turns, stacks and barrier layers.
    {CardKey::draw, COUNT},           {CardKey::enemy_draw, COUNT},      {CardKey::discard_count, COUNT},
    {CardKey::heart_count, COUNT},    {CardKey::duplicate, COUNT},       {CardKey::freeze_turns, COUNT},
    {CardKey::cold_stacks, COUNT},    {CardKey::poison_stacks, COUNT},   {CardKey::gain_barrier, COUNT},
    // The star level: 0 "-", 1, 2 "+".
    {CardKey::level, LEVEL},
};

constexpr Row PRAYER_ROWS[] = {
    {CardKey::Prayer::turns, COUNT},  {CardKey::Prayer::value, AMOUNT},
};
// clang-format on

template <size_t N>
const Range* find(const Row (&rows)[N], std::string_view key) {
    for (const Row& row : rows)
        if (row.key == key) return &row.range;
    return nullptr;
}

// The number a value becomes in its range; nothing when it is in range (or
// no number) and stays as it is.
std::optional<Variant> in_range(const Variant& v, const Range& r) {
    if (!v.is_number()) return std::nullopt;
    if (r.whole) {
        // A real is read by its whole part, saturating: 1e300 is past the top.
        int64_t n = v.as_int();
        auto lo = static_cast<int64_t>(r.lo), hi = static_cast<int64_t>(r.hi);
        if (n >= lo && n <= hi) return std::nullopt;
        return Variant(std::clamp(n, lo, hi));
    }
    double x = v.as_float();
    if (std::isnan(x)) return Variant(r.lo);
    if (x >= r.lo && x <= r.hi) return std::nullopt;
    return Variant(std::clamp(x, r.lo, r.hi));
}

template <size_t N>
void bound_entries(Dictionary& d, const Row (&rows)[N]) {
    // Gathered first: the entries are not changed while they are walked.
    std::vector<std::pair<Variant, Variant>> changes;
    for (const auto& [key, value] : d.entries()) {
        const std::string* k = key.string_ptr();
        if (!k) continue;
        if (const Range* r = find(rows, *k)) {
            if (std::optional<Variant> v = in_range(value, *r)) changes.emplace_back(key, std::move(*v));
        }
    }
    for (auto& [key, value] : changes) d.set(std::move(key), std::move(value));
}

}  // namespace

const Range* CardNumbers::range_of(std::string_view key) { return find(CARD_ROWS, key); }

int64_t CardNumbers::get_int(const Dictionary& card, std::string_view key, int64_t def) {
    const Variant* v = card.getptr(Variant(key));
    if (!v || !v->is_number()) return def;
    const Range* r = range_of(key);
    if (!r || !r->whole) return v->as_int();
    return std::clamp(v->as_int(), static_cast<int64_t>(r->lo), static_cast<int64_t>(r->hi));
}

void CardNumbers::bound(Dictionary& card) {
    bound_entries(card, CARD_ROWS);
    if (const Variant* prayer = std::as_const(card).getptr(CardKey::prayer); prayer && prayer->is_dict()) {
        Dictionary p = prayer->as_dict();
        bound_entries(p, PRAYER_ROWS);
    }
}

}  // namespace cp
