// BattleCore: heart-demon cards fired outside their play. Until their
// effects are written a fired heart-demon card only leaves the battle.
#include "game/battle/core/BattleCore.h"

namespace cp {

Task<> BattleCore::_trigger_all_hand_heart_demons(bool) { co_return; }

Task<> BattleCore::_trigger_heart_demon_passive(CardHandle card, bool, std::string) {
    _remove_from_hand(card);
    card.free();
    view.remove_card(card);
    co_return;
}

}  // namespace cp
