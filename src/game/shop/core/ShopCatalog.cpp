/*
 * Builds the store's tables from the card and pet databases and answers price, star and pet id
 * questions about them. get runs the four build steps once and hands out the same constant
 * catalogue from then on. The shop sells from item_pool_full, while the pulls draw from the
 * colour, equipment, item and character pools and find their grants through the two name maps.
 */
#include "game/shop/core/ShopCatalog.h"

#include "game/data/CardDatabase.h"
#include "game/data/PetDatabase.h"

namespace cp {

namespace {

bool ends_with(std::string_view s, std::string_view tail) {
    // The length test must come first, as substr throws when the start wraps round to a position
    // past the end.
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// 0..4 for a face ending in cost_0.png .. cost_4.png, -1 for any other face.
int face_digit(std::string_view front_texture) {
    static constexpr std::string_view FACES[] = {"cost_0.png", "cost_1.png", "cost_2.png", "cost_3.png", "cost_4.png"};
    for (int i = 0; i < 5; ++i)
        if (ends_with(front_texture, FACES[i])) return i;
    return -1;
}

Dictionary item_row(const char* name, const char* desc, int64_t price) {
    return Dictionary{{"name", name}, {"desc", desc}, {"price", price}};
}

}  // namespace

const ShopCatalog& ShopCatalog::get() {
    // A local static is initialised on the first call only, even when several threads arrive
    // together.
    static const ShopCatalog catalog = [] {
        ShopCatalog c;
        c._init_card_map();
        c.build_item_pool();
        c._init_pet_refs();
        c._build_pet_id_map();
        return c;
    }();
    return catalog;
}

int64_t ShopCatalog::card_star(const Dictionary& card) {
    int digit = face_digit(card.get_string("front_texture"));
    // cost_3 gives star 4, the same star a pull assigns to the pink pool. A cost_0 face gives 1
    // even for equipment, because the next test covers only cards without a cost face.
    if (digit >= 1) return digit + 1;
    if (digit < 0 && card.has("card_type")) return 3;
    return 1;
}

int64_t ShopCatalog::card_price(const Dictionary& card) {
    int64_t base = 100 * card_star(card);
    // Equipment drops the star price for a fixed one. A plain card with face cost_3 costs 400, or
    // 3600 at level 2; equipment with a skill costs 900 at level 1.
    if (card.has("card_type")) base = card.has("skill_name") ? 300 : 200;
    int64_t level = card.get_int("level", 0);
    int64_t multiplier = level == 1 ? 3 : level == 2 ? 9 : 1;
    return base * multiplier;
}

bool ShopCatalog::is_affection_item(std::string_view name) { return name == "逢留果" || name == "不返之甜"; }

int64_t ShopCatalog::pet_id_of(std::string_view character_name) const {
    const Variant* id = character_pet_id_map.getptr(Variant(character_name));
    return id ? id->as_int() : -1;
}

std::string ShopCatalog::_get_talent_bg(std::string_view pet_name) {
    return PetDatabase::get_talent_bg_by_name(pet_name);
}

void ShopCatalog::build_item_pool() {
    items_list = Array{
        item_row("哎呀哎呀草", "使用后获得50点经验", 100),     item_row("白䓘", "使用后提升1级", 200),
        item_row("逢留果", "使用后增加1点好感度", 20),         item_row("不返之甜", "使用后增加3点好感度", 50),
        item_row("乌迦尔之泉", "使用后指定一张卡牌升星", 500),
    };
    // Emptied first, so building again does not double the entries. The items are appended after
    // the cards from items_list, which must be filled by then.
    item_pool_full = Array();
    for (const Variant& row : CardDatabase::ALL_CARDS()) {
        const Dictionary& card = *row.dict_ptr();
        if (card.has("exclusive_pet")) continue;
        std::string desc = card.get_string("short_desc");
        // Cards without a short description show the long one.
        if (desc.empty()) desc = card.get_string("description");
        item_pool_full.push_back(Dictionary{{"name", card.get_string("name")},
                                            {"desc", desc},
                                            {"price", card_price(card)},
                                            {"type", "card"},
                                            {"star", card_star(card)},
                                            {"bg", card.get_string("front_texture")},
                                            {"full_data", card.duplicate(true)}});
    }
    for (const Variant& row : items_list) {
        const Dictionary& item = *row.dict_ptr();
        item_pool_full.push_back(Dictionary{{"name", item.get_string("name")},
                                            {"desc", item.get_string("desc")},
                                            {"price", item.get_int("price")},
                                            {"type", "item"},
                                            {"star", 3},
                                            {"bg", BG_ITEM},
                                            {"item_data", item.duplicate(true)}});
    }
}

void ShopCatalog::_init_card_map() {
    Array* colour_pools[5] = {&white_pool, &green_pool, &blue_pool, &pink_pool, &purple_pool};
    for (const Variant& row : CardDatabase::ALL_CARDS()) {
        const Dictionary& card = *row.dict_ptr();
        // Entered before any card is filtered out, so exclusive and levelled cards can be found by
        // name too. Of two rows with the same name the later one stays.
        card_data_by_name.set(card.get_string("name"), card);
        if (card.has("card_type")) {
            // Equipment reserved for one pet stays out of the pull pools.
            if (card.has("exclusive_pet")) continue;
            (card.has("skill_name") ? equip_skill_pool : equip_no_skill_pool).push_back(card);
            continue;
        }
        // Only level 0 cards can be drawn; higher levels remain reachable through the name map.
        if (card.get_int("level", 0) != 0) continue;
        int digit = face_digit(card.get_string("front_texture"));
        // The face digit is the pool index, 0 for white up to 4 for purple; a card without a cost
        // face goes to white. These pools are appended to without being cleared, so a second run
        // would enter each card twice.
        colour_pools[digit < 0 ? 0 : digit]->push_back(card);
    }
}

// The name-to-id map comes from _build_pet_id_map, which runs right after.
void ShopCatalog::_init_pet_refs() {
    for (int64_t id : PetDatabase::get_all_ids()) {
        if (PetDatabase::has_tag(id, "not_gacha")) continue;
        std::string name = PetDatabase::get_pet_name(id);
        // Names and avatar paths are added in pairs, so one index serves both lists.
        up_names.push_back(name);
        up_avatar_paths.push_back(PetDatabase::get_avatar(id));
        Dictionary pet = PetDatabase::get_pet(id);
        characters_pool.push_back(
            Dictionary{{"name", pet.get_string("name")},
                       {"desc", "初始" + std::to_string(pet.get_int("hp", 30)) + "血，" + pet.get_string("trait")}});
    }
}

void ShopCatalog::_build_pet_id_map() {
    character_pet_id_map = Dictionary();
    for (int64_t id : PetDatabase::get_all_ids()) {
        // Must filter exactly as _init_pet_refs does: a character in the pool but missing here
        // would get id -1, and pulling it would unlock no pet.
        if (PetDatabase::has_tag(id, "not_gacha")) continue;
        character_pet_id_map.set(PetDatabase::get_pet_name(id), id);
    }
}

}  // namespace cp
