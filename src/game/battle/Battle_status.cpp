// Battle: the status columns under the heroes.
#include "game/battle/Battle.h"

namespace cp {

void Battle::_refresh_buff_display(bool) {}

}  // namespace cp
