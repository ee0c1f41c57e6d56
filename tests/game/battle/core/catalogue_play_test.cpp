/*
 * Runs through the catalogue rows, the talents of pets 0 to 7 and the heart demon cards, and
 * checks that no play gets stuck. Each record gets a fresh, richly supplied duel, so one card's
 * effects cannot decide the result of the next. Equipment is followed by the active skills it
 * leaves in the hand. The checks cover completion only, not damage or healing amounts.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"

namespace cp {
namespace {

// Every card the player can hold is played through the tap-and-press entry
// points, and every active item skill after it: each leaves the hand, and
// the duel goes on to the next play.
class CataloguePlayTest : public PlayFixture {
protected:
    // Mana, money and hit points are set high so that a play is not refused for its price and the
    // duel outlasts it. Cards in the enemy hand and the draw pile give stealing or drawing effects
    // something to work on.
    void ready(int64_t pet) {
        duel(pet, 2, 60, 200);
        core.player.mana = core.player.mana_cap = 20;
        core.player_money = 1000;
        core.enemy.frozen = true;  // 冰爆术 needs it
        for (int i = 0; i < 3; ++i) give(false, card("爪击"));
        for (int i = 0; i < 4; ++i) core.player.draw_pile.push_back(card("守护"));
    }
    // The slot is checked first, since equipment goes to the player's own weapon or armour slot.
    // Only other cards are sorted by whether they aim at the enemy.
    Target target_for(const Dictionary& record) const {
        std::string slot = BattleCore::get_slot_type(record);
        if (slot == "weapon") return Target::PLAYER_WEAPON_SLOT;
        if (slot == "equipment") return Target::PLAYER_ARMOR_SLOT;
        return BattleCore::_aims_at_enemy(record) ? Target::ENEMY_HERO : Target::PLAYER_HERO;
    }
    void play_and_expect_gone(const Dictionary& record) {
        CardHandle handle = in_hand(record);
        play(handle, target_for(record));
        EXPECT_FALSE(handle.is_live()) << record.get_string("name");
        EXPECT_FALSE(core._play_resolving) << record.get_string("name");
        EXPECT_TRUE(core.turn_active) << record.get_string("name");
    }
};

TEST_F(CataloguePlayTest, EveryCardOfTheCatalogue) {
    std::vector<Dictionary> records;
    for (const Variant& row : CardDatabase::ALL_CARDS()) records.push_back(row.as_dict());
    for (int64_t pet = 0; pet < 8; ++pet)
        for (const Variant& t : CardDatabase::get_talents(pet)) records.push_back(t.as_dict());
    for (const Variant& row : CardDatabase::HEART_DEMON_CARDS()) records.push_back(row.as_dict());
    for (const Dictionary& row : records) {
        ready(row.get_int("exclusive_pet", 4));
        view.zhenhun_answers = {"blood"};
        // A deep copy, so that changes made to the card during play stay out of the collected row.
        Dictionary record = row.duplicate(true);
        play_and_expect_gone(record);
        if (BattleCore::is_equipment_card(record)) {
            // Loops over a copy of the hand because each play removes cards from the real one,
            // which would invalidate the iteration. For the same reason a handle may be dead by
            // its turn and is skipped.
            for (const CardHandle& c : std::vector<CardHandle>(core.player.hand)) {
                Dictionary skill = c.card_data();
                if (!c.is_live() || !skill.get_bool("is_skill", false) || skill.get_bool("is_passive", false)) continue;
                play(c, target_for(skill));
                EXPECT_FALSE(core._play_resolving) << skill.get_string("name");
                // The skill may belong to either slot, so one of the two used flags is enough.
                EXPECT_TRUE(core.player.weapon_skill_used || core.player.equip_skill_used) << skill.get_string("name");
            }
        }
    }
}

}  // namespace
}  // namespace cp
