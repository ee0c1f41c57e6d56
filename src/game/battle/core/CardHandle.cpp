#include "game/battle/core/CardHandle.h"

#include <utility>

namespace cp {

CardHandle::CardHandle(int64_t id, Dictionary card_data, bool is_player_card, CardFacts facts)
    : _state(std::make_shared<State>(State{id, std::move(card_data), is_player_card, true, 0, std::move(facts)})) {}

}  // namespace cp
