#include "game/battle/core/CardHandle.h"

#include <utility>

#include "engine/time/FramePool.h"

namespace cp {

const CardFacts CardHandle::_no_facts;

// A duel makes thousands of handles, each living a few turns: their state
// and its count share one block recycled by the frame pool, as task states do.
CardHandle::CardHandle(int64_t id, Dictionary card_data, bool is_player_card, const CardFacts& facts)
    : _state(std::allocate_shared<State>(detail::PoolAllocator<State>(), id, std::move(card_data), is_player_card,
                                         facts)) {}

}  // namespace cp
