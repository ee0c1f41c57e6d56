/*
 * Saves, loads, deletes and lists the named decks in the store's saved_decks. current_deck_index
 * points into that list, so every change to the list or the choice has to keep it in step before
 * save_game_data runs. Names and cards are read through plan_name and plan_cards, which let a
 * malformed plan show up as an empty one.
 */
#include "game/deck/core/DeckPlans.h"

#include "engine/core/TextJoin.h"
#include "engine/core/utf8.h"

namespace cp {

std::string DeckPlans::plan_name(const Variant& plan) { return plan.as_dict().get_string("name"); }

Array DeckPlans::plan_cards(const Variant& plan) {
    Variant cards = plan.as_dict().get("cards");
    // A plan whose cards entry is missing or no array counts as an empty deck.
    return cards.is_array() ? cards.as_array() : Array();
}

std::string DeckPlans::_on_plan_save_pressed(CardCollection& store, const std::string& typed_name) {
    std::string name = utf8::strip_edges(typed_name);
    if (utf8::is_blank(name)) return "请输入方案名称";
    std::string message;
    // The loop ends at the first match, so of two plans with the same name the earlier one is
    // overwritten.
    int64_t found = -1;
    for (int64_t i = 0; i < store.saved_decks.size() && found < 0; ++i)
        if (plan_name(store.saved_decks[i]) == name) found = i;
    if (found >= 0) {
        // The record is changed and written back rather than rebuilt, so its other entries
        // survive.
        Dictionary plan = store.saved_decks[found].as_dict();
        plan.set("cards", store.player_deck.duplicate(true));
        store.saved_decks[found] = plan;
        store.current_deck_index = found;
        message = "已覆盖方案：" + name;
    } else {
        store.saved_decks.push_back(Dictionary{{"name", name}, {"cards", store.player_deck.duplicate(true)}});
        store.current_deck_index = store.saved_decks.size() - 1;
        message = "已保存为新方案：" + name;
    }
    store.save_game_data();
    return message;
}

std::optional<std::string> DeckPlans::_on_plan_delete_pressed(CardCollection& store, int64_t index) {
    if (index < 0 || index >= store.saved_decks.size()) return std::nullopt;
    std::string name = plan_name(store.saved_decks[index]);
    store.saved_decks.remove_at(index);
    // Removal shifts the later plans down by one. With plan 3 current, deleting plan 1 makes it 2,
    // deleting plan 3 leaves none current (-1), and deleting plan 5 changes nothing.
    if (store.current_deck_index == index)
        store.current_deck_index = -1;
    else if (store.current_deck_index > index)
        --store.current_deck_index;
    store.save_game_data();
    return "已删除方案：" + name;
}

std::optional<std::string> DeckPlans::_on_plan_load_pressed(CardCollection& store, int64_t index) {
    if (index < 0 || index >= store.saved_decks.size()) return std::nullopt;
    const Variant& plan = store.saved_decks[index];
    // This goes before the search, so that cards now in the deck can be found in the collection
    // again.
    store.return_deck_to_collection();
    Array& coll = store.player_collection;
    for (const Variant& v : plan_cards(plan)) {
        if (store.player_deck.size() >= CardCollection::DECK_SIZE) break;
        std::string name = v.as_dict().get_string("name");
        for (int64_t i = coll.size() - 1; i >= 0; --i) {
            if (coll[i].as_dict().get_string("name") != name) continue;
            // Each plan card uses up one owned copy: a plan with two copies of a name, of which
            // the player owns one, loads one.
            coll.remove_at(i);
            // The deck gets a deep copy of the plan's record, so playing with the deck cannot
            // alter the plan.
            store.player_deck.push_back(v.is_dict() ? Variant(v.as_dict().duplicate(true)) : v);
            break;
        }
    }
    store.current_deck_index = index;
    store.save_game_data();
    return "已加载方案：" + plan_name(plan);
}

std::vector<PlanRow> DeckPlans::rows(const CardCollection& store) {
    std::vector<PlanRow> out;
    for (int64_t i = 0; i < store.saved_decks.size(); ++i) {
        const Variant& plan = store.saved_decks[i];
        Array cards = plan_cards(plan);
        PlanRow row;
        row.name = plan_name(plan);
        row.current = i == store.current_deck_index;
        // Eight cards give five previews, "+3" and "8/18".
        for (int64_t c = 0; c < cards.size() && c < PREVIEW_CARDS; ++c) row.previews.push_back(cards[c].as_dict());
        if (cards.size() > PREVIEW_CARDS)
            row.more_text = cat("+", cards.size() - PREVIEW_CARDS);
        else if (cards.empty())
            row.more_text = "空卡组";
        row.count_text = std::to_string(cards.size()) + "/" + std::to_string(CardCollection::DECK_SIZE);
        out.push_back(std::move(row));
    }
    return out;
}

}  // namespace cp
