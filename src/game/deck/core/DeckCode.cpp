/*
 * Converts between a deck and its share code, and fills the player's deck from a decoded one.
 * Encoding turns each card's name into an index of CardDatabase and writes it as two base-62
 * digits; decoding reverses this and yields catalogue records. import_into then uses just the
 * names of those records to move owned copies.
 */
#include "game/deck/core/DeckCode.h"

#include <vector>

#include "engine/core/utf8.h"
#include "game/data/CardDatabase.h"

namespace cp {

namespace {

constexpr int64_t BASE = 62;

int digit_value(char32_t c) {
    // The range test comes before the cast, which would otherwise cut U+0141 down to 0x41 and read
    // it as "A".
    size_t at = c < 128 ? DeckCode::CODE_CHARS.find(static_cast<char>(c)) : std::string_view::npos;
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

int DeckCode::_get_card_id(std::string_view card_name) { return CardDatabase::get_card_index(card_name); }

std::string DeckCode::_get_card_name_by_id(int64_t card_id) {
    // The check is made on the 64-bit value, before the narrowing to int could turn a huge id into
    // a valid one.
    if (card_id < 0 || card_id >= CardDatabase::get_indexed_card_count()) return {};
    return CardDatabase::get_card_by_index(static_cast<int>(card_id)).get_string("name");
}

Dictionary DeckCode::_find_card_by_name(std::string_view card_name) {
    int id = _get_card_id(card_name);
    return id < 0 ? Dictionary() : CardDatabase::get_card_by_index(id);
}

std::string DeckCode::_encode_deck_to_code(const Array& deck) {
    if (deck.empty()) return {};
    std::string code(DECK_CODE_PREFIX);
    for (const Variant& v : deck) {
        int id = _get_card_id(v.as_dict().get_string("name"));
        if (id < 0) continue;
        // High digit first: id 75 is 1 * 62 + 13 and becomes "1D".
        code.push_back(CODE_CHARS[static_cast<size_t>(id / BASE)]);
        code.push_back(CODE_CHARS[static_cast<size_t>(id % BASE)]);
    }
    return code;
}

bool DeckCode::is_acceptable_text(std::string_view text) {
    return utf8::is_valid(text) && utf8::length(text) <= MAX_CODE_POINTS;
}

Array DeckCode::_decode_deck_code(std::string_view code) {
    Array records;
    if (!is_acceptable_text(code)) return records;
    std::vector<char32_t> cps = utf8::decode(utf8::strip_edges(code));
    if (cps.size() < 2 || cps[0] != U'D' || cps[1] != U'#') return records;
    // An odd number of digits refuses the whole code, since the pairs could not be told apart.
    if ((cps.size() - 2) % 2 != 0) return records;
    for (size_t i = 2; i + 1 < cps.size(); i += 2) {
        int high = digit_value(cps[i]), low = digit_value(cps[i + 1]);
        // A pair with a foreign character is skipped alone, and the pairs after it still count.
        if (high < 0 || low < 0) continue;
        Dictionary card = CardDatabase::get_card_by_index(static_cast<int>(high * BASE + low));
        if (!card.empty()) records.push_back(card);
    }
    return records;
}

std::string DeckCode::import_into(CardCollection& store, const Array& records) {
    // Emptying the deck first lets the cards that were in it be picked again by the code.
    store.return_deck_to_collection();
    int64_t missing = 0;
    for (const Variant& r : records) {
        // Records left over once the deck is full are not counted as missing.
        if (store.player_deck.size() >= CardCollection::DECK_SIZE) break;
        if (store.move_into_deck(r.as_dict().get_string("name")) != CardCollection::MoveResult::MOVED) ++missing;
    }
    store.save_game_data();
    if (missing > 0) return "导入完成，缺 " + std::to_string(missing) + " 张卡";
    return "导入成功！共 " + std::to_string(store.player_deck.size()) + " 张";
}

}  // namespace cp
