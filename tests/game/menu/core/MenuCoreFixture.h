// The main menu's rules over real save files in a fresh folder (they tell a
// missing file from an empty one), with a seeded Rng.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/ConfigFile.h"
#include "engine/core/Rng.h"
#include "game/save/SaveStore.h"
#include "support/TempDir.h"

namespace cp::test {

class MenuCoreTest : public ::testing::Test {
protected:
    ConfigFile saved() { return save.load(); }
    void edit_save(const std::function<void(ConfigFile&)>& change) { save.update(change); }
    // Section, key and value of every entry of the file, for exact comparisons.
    static std::vector<std::string> entries(const ConfigFile& cfg) {
        std::vector<std::string> out;
        for (const std::string& s : cfg.get_sections())
            for (const std::string& k : cfg.get_section_keys(s))
                out.push_back(s + "/" + k + "=" + ConfigFile::encode_value(cfg.get_value(s, k)));
        return out;
    }

    TempDir dir{"cardpet-menu"};
    SaveStore save{dir.path().string(), SAVE_FILE};
    Rng rng{7};
};

}  // namespace cp::test
