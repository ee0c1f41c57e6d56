// Compiled by the test CardKeys_MisspeltKeyDoesNotCompile, which expects the
// compiler to refuse it: a card key spelt wrong is an error, not a default.
#include "engine/core/Variant.h"
#include "game/data/CardKeys.h"

int64_t read_damage(const cp::Dictionary& card) { return card.get_int(cp::CardKey::damgae, 0); }
