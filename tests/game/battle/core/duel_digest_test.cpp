// A digest of 300 seeded whole duels: the turns played, the turn number,
// both HPs, the result text, every log line and label shown, the full battle
// log and the save written at the end. Work on the duel's structure or speed
// must leave every duel byte for byte as it was; a change of a rule changes
// the digests of the duels it touches, and the file is then written anew
// (run the test with CARDPET_WRITE_DUEL_DIGESTS=1) in the same commit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "DuelBot.h"

namespace cp {
namespace {

constexpr uint64_t DUELS = 300;
const char* const DIGEST_FILE = CARDPET_TEST_DATA "/duel_digests.txt";

// FNV-1a over everything fed to it, each piece closed by a separator.
class Digest {
public:
    void add(std::string_view text) {
        for (unsigned char c : text) mix(c);
        mix(0xFF);
    }
    void add(int64_t n) { add(std::to_string(n)); }
    uint64_t value() const { return _h; }

private:
    void mix(unsigned char c) {
        _h ^= c;
        _h *= 0x100000001b3ull;
    }
    uint64_t _h = 0xcbf29ce484222325ull;
};

// The silent view that also keeps what it was asked to show.
class DigestView : public SilentBattleView {
public:
    void show_log_line(const std::string& text) override { shown.add(text); }
    void spawn_damage_label(const ViewPoint& at, const std::string& text) override {
        shown.add(static_cast<int64_t>(at.anchor));
        shown.add(text);
    }
    Digest shown;
};

uint64_t duel_digest(uint64_t seed) {
    HeadlessDuel<DigestView> duel(seed);
    duel.play(300);
    const BattleCore& core = duel.core;
    Digest d;
    d.add(duel.player_turns);
    d.add(core.turn_count);
    d.add(core.player.hp);
    d.add(core.enemy.hp);
    d.add(core.result_text);
    d.add(static_cast<int64_t>(duel.view.shown.value()));
    for (const BattleCore::LogEntry& entry : core.full_battle_log) {
        d.add(entry.turn);
        d.add(entry.text);
    }
    d.add(duel.store->load().encode_to_text());
    return d.value();
}

std::map<uint64_t, uint64_t> read_digests() {
    std::map<uint64_t, uint64_t> out;
    std::ifstream in(DIGEST_FILE);
    uint64_t seed = 0, value = 0;
    while (in >> seed >> std::hex >> value >> std::dec) out[seed] = value;
    return out;
}

TEST(DuelDigest, SeededDuelsPlayAsBefore) {
    QuietLog quiet;
    std::map<uint64_t, uint64_t> now;
    for (uint64_t seed = 1; seed <= DUELS; ++seed) now[seed] = duel_digest(seed);
    if (std::getenv("CARDPET_WRITE_DUEL_DIGESTS")) {
        std::ofstream out(DIGEST_FILE);
        for (const auto& [seed, value] : now) out << seed << ' ' << std::hex << value << std::dec << '\n';
        GTEST_SKIP() << "wrote " << DIGEST_FILE;
    }
    std::map<uint64_t, uint64_t> expected = read_digests();
    ASSERT_EQ(expected.size(), DUELS) << DIGEST_FILE;
    std::ostringstream changed;
    int count = 0;
    for (const auto& [seed, value] : now)
        if (expected[seed] != value && ++count <= 20) changed << ' ' << seed;
    EXPECT_EQ(count, 0) << "duels that play differently now (seeds):" << changed.str();
}

}  // namespace
}  // namespace cp
