// SpringUpgrade: spring water raises owned cards of the selected pet by one
// level. It gathers the upgradable copies of the pet's saved collection and
// deck, keeps the selector's choice and its total cost, and on confirmation
// replaces each chosen copy by a fresh catalogue copy one level higher: a
// deck copy keeps its slot, a collection copy moves to the collection's end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Variant.h"

namespace cp {

class ConfigFile;
class PetProgress;

struct SpringCandidate {
    Dictionary card;  // a copy of the stored copy
    bool in_deck = false;
    int64_t index = 0;  // position in its source list
    int64_t cost = 0;
    std::string current_name;
    std::string target_name;
};

class SpringUpgrade {
public:
    static constexpr const char* ITEM_NAME = "乌迦尔之泉";

    static int64_t _get_spring_cost(const Dictionary& card);
    static bool is_candidate(const Variant& stored);
    // Qualifying copies of the pet's collection in list order, then of its deck in slot order.
    static std::vector<SpringCandidate> gather(const ConfigFile& cfg, int64_t pet_id);
    // Cheapest first, then by base name in character-code order.
    static void sort_for_display(std::vector<SpringCandidate>& candidates);
    // Replaces the candidate's copy in its list; false (the copy stays) when
    // the list no longer holds it there or the catalogue has no next level.
    static bool _apply_spring_upgrade(const SpringCandidate& candidate, Array& collection, Array& deck);
    // "%s → %s\n需%d泉水"
    static std::string button_text(const SpringCandidate& candidate);

    explicit SpringUpgrade(PetProgress& pets);

    // Gathers the candidates; true when the selector is to open.
    bool _use_spring_water();
    void close();

    const std::vector<SpringCandidate>& candidates() const { return _candidates; }
    bool is_selected(size_t i) const { return i < _selected.size() && _selected[i]; }
    void toggle(size_t i);
    int64_t total_cost() const;
    std::string title() const;
    std::string use_button_text() const;
    bool use_button_enabled() const;
    // The selector's use button; true when the selector is to close.
    bool confirm();

private:
    int64_t _held() const;
    int64_t _upgrade_selected(ConfigFile& cfg);

    PetProgress& _pets;
    std::vector<SpringCandidate> _candidates;  // in display order
    std::vector<bool> _selected;
};

}  // namespace cp
