// Battle: the settings, log and overdraft buttons.
#include "game/battle/Battle.h"

namespace cp {

void Battle::set_overdraft_visible(bool) {}

void Battle::_on_battle_log_btn_pressed() {}

}  // namespace cp
