// ShopCatalog: the tables the store builds from the card and pet catalogues:
// the five bag items with their prices, the shop's 103-entry sale catalogue,
// the gacha's card map, colour and equipment pools, and the gacha pet
// references (rate-up names, avatars, the name-to-id map and the character
// pool). All of it follows from constant catalogues, so it is built once on
// first use and read-only afterwards; copy an entry before changing it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Variant.h"

namespace cp {

struct ShopCatalog {
    static constexpr const char* BG_ITEM = "assets/cards/item_card.png";

    // {name, desc, price} of the five bag items, in shop order.
    Array items_list;
    // Sale catalogue: every card without exclusive_pet, then the five items.
    Array item_pool_full;

    // Gacha pools.
    Dictionary card_data_by_name;  // name -> the ALL_CARDS row
    Array white_pool, green_pool, blue_pool, pink_pool, purple_pool;
    Array equip_skill_pool, equip_no_skill_pool;

    // Gacha pet references (pets without the tag "not_gacha", table order).
    std::vector<std::string> up_names;
    std::vector<std::string> up_avatar_paths;
    Dictionary character_pet_id_map;  // name -> pet id
    Array characters_pool;            // {name, desc}

    static const ShopCatalog& get();

    // A card's shop star: 2..5 from the faces cost_1..cost_4, else 3 for
    // equipment and 1 for other cards.
    static int64_t card_star(const Dictionary& card);
    // List price of a card: 100 x star (equipment 200, or 300 with a skill),
    // times 3 at level 1 and 9 at level 2.
    static int64_t card_price(const Dictionary& card);
    static bool is_affection_item(std::string_view name);
    // The pet id of a gacha character, -1 for another name.
    int64_t pet_id_of(std::string_view character_name) const;
    // The skin-0 talent picture of a pet by name ("" when none).
    static std::string _get_talent_bg(std::string_view pet_name);

    void build_item_pool();
    void _init_card_map();
    void _init_pet_refs();
    void _build_pet_id_map();
};

}  // namespace cp
