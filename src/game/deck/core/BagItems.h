// BagItems: the five bag items and what using them does to the selected pet
// of the pet screen. Experience and level items raise the pet toward the
// level cap, affection items raise its affection (the first crossing of full
// affection pays rewards), spring water goes to the card upgrade instead.
// It works on the pet screen's state (PetProgress) and saves through it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace cp {

class PetProgress;

struct ItemData {
    std::string_view name;  // the bag key
    std::string_view type;  // "exp", "level", "affection" or "spring"
    int64_t value;
    std::string_view desc;
    std::string_view effect;
};

// In the order of the bag list.
inline constexpr std::array<ItemData, 5> ITEM_DATABASE = {{
    {"哎呀哎呀草", "exp", 50, "一株神奇的草药", "使用后获得50点经验"},
    {"白䓘", "level", 1, "珍贵的花朵", "使用后提升1级"},
    {"逢留果", "affection", 1, "酸甜的果实", "使用后增加1点好感度"},
    {"不返之甜", "affection", 3, "及其美味的慕斯蛋糕", "使用后增加3点好感度"},
    {"乌迦尔之泉", "spring", 1, "神秘的泉水，可提升卡牌星级", "使用后指定一张卡牌升星"},
}};

// One row of the quantity dialog's preview: the value before "────→" and after.
struct PreviewRow {
    std::string before;
    std::string after;
};

struct QuantityPreview {
    PreviewRow main;
    PreviewRow second;  // both texts empty for affection items

    // The rows as the dialog shows them, "before  ────→  after", one a line;
    // an empty row is left out.
    std::string text() const;
};

// What the item info panel shows of the selected item.
struct ItemPanel {
    bool shown = false;  // false: the pet's default text instead
    std::string name, desc, effect;
    bool use_enabled = false;
    bool use_all_enabled = false;
};

class BagItems {
public:
    // What the use button leads to.
    enum class UseAction { NONE, SPRING_SELECTOR, QUANTITY_DIALOG, USED };

    static const ItemData* _get_item_data(std::string_view item_name);
    static bool is_spring(const ItemData& item) { return item.type == "spring"; }

    explicit BagItems(PetProgress& pets);

    void _on_item_selected(const std::string& item_name);
    ItemPanel item_panel() const;
    // "%s x%d" for each item of the table, in table order.
    std::array<std::string, ITEM_DATABASE.size()> bag_texts() const;

    UseAction _on_use_item();
    void _on_use_all_items();
    void _do_use_item(const ItemData& item, int64_t count);
    // Up to `count` copies applied to the selected pet; returns how many had an effect.
    int64_t _apply_item_effect(const ItemData& item, int64_t count);
    QuantityPreview preview(const ItemData& item, int64_t count) const;
    // The quantity dialog's line "%s   ·   拥有 %d 个" with the effect text under it,
    // and its count "× %d".
    static std::string quantity_info(const ItemData& item, int64_t count);
    static std::string quantity_text(int64_t count);
    void _unlock_affection_skin(int64_t pet_id);

private:
    const ItemData* _selected_usable_item() const;
    bool _blocked(const ItemData& item) const;
    int64_t _usable_count(const ItemData& item, int64_t count) const;
    void _grant_full_affection_rewards(int64_t pet_id);
    void _after_use();

    PetProgress& _pets;
};

}  // namespace cp
