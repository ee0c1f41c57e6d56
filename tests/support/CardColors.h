// Every `color` a card record of the game can carry, each once: the
// catalogue (ALL_CARDS, the talents, the heart demons), the sign-in gifts,
// the skill cards equipment gives (gold) and the colours shown for a record
// without one. The shop and the gacha grant catalogue records, so their
// colours are among these.
#pragma once

#include <vector>

#include "engine/core/Variant.h"
#include "game/battle/core/HitColors.h"
#include "game/data/CardDatabase.h"
#include "game/services/core/DailyQuests.h"
#include "game/ui/GameTheme.h"

namespace cp::test {

inline std::vector<Color> card_record_colors() {
    std::vector<Color> out;
    auto add = [&](Color c) {
        for (const Color& seen : out)
            if (seen == c) return;
        out.push_back(c);
    };
    auto add_all = [&](const Array& cards) {
        for (int64_t i = 0; i < cards.size(); ++i) {
            Variant c = cards[i].as_dict().get("color");
            if (c.is_color()) add(c.as_color());
        }
    };
    add_all(CardDatabase::ALL_CARDS());
    add_all(CardDatabase::HEART_DEMON_CARDS());
    for (int64_t pet = 0; pet < 8; ++pet) add_all(CardDatabase::get_talents(pet));
    for (int64_t streak : {1, 3, 5}) add_all(DailyQuests::signin_card_pool(streak));
    add_all(DailyQuests::signin_purple_cards());
    add(hit_colors::GOLD);
    add(Color(0, 1, 0));           // the duel's card without a colour
    add(Color(0.5f, 0.5f, 0.5f));  // the deck builder's
    add(GameTheme::GREY);          // a deck plan's preview
    return out;
}

}  // namespace cp::test
