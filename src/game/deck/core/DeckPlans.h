// DeckPlans: the named, saved copies of a pet's deck. A plan is a record of
// its name and a deep copy of the deck; plans keep their own copies, so
// later changes to the deck or the collection leave them as they were.
// Saving, loading and deleting each write the save at once and give the
// line the screen shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/deck/core/CardCollection.h"

namespace cp {

struct PlanRow {
    std::string name;
    bool current = false;
    std::vector<Dictionary> previews;  // the first 5 cards
    std::string more_text;             // "+N" past 5, "空卡组" for none, else empty
    std::string count_text;            // "%d/18"
};

class DeckPlans {
public:
    static constexpr int PREVIEW_CARDS = 5;

    // Saves the deck under the typed name (trimmed): a plan of exactly that
    // name is overwritten in its place, else a new plan is appended; either
    // becomes current. A blank name (empty, or only invisible characters)
    // saves nothing: "请输入方案名称".
    static std::string _on_plan_save_pressed(CardCollection& store, const std::string& typed_name);
    // Nothing (no line) for an index outside the list.
    static std::optional<std::string> _on_plan_delete_pressed(CardCollection& store, int64_t index);
    // The deck goes back to the collection; then per plan card the collection
    // copy of its name nearest the end is taken and the plan's own copy goes
    // into the deck, up to 18; cards no longer owned are left out.
    static std::optional<std::string> _on_plan_load_pressed(CardCollection& store, int64_t index);

    static std::vector<PlanRow> rows(const CardCollection& store);
    static std::string plan_name(const Variant& plan);
    static Array plan_cards(const Variant& plan);
};

}  // namespace cp
