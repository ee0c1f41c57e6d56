/*
 * Damages save files on disk, loads them and checks that SaveNotice tells the player about each in
 * turn. Two SaveStore objects share a temporary folder, one per file; a failed load leaves a
 * report that the notice, a global node in the tree, shows on a following frame. Messages are
 * timed in real seconds, so the tests advance the tree by 0.05 s frames and measure against
 * shown_seconds().
 */
#include "game/services/SaveNotice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneTree.h"
#include "game/save/SaveStore.h"
#include "game/services/Transition.h"
#include "support/Gallery.h"
#include "support/TempAssets.h"
#include "support/TempDir.h"

namespace cp {
namespace {

namespace fs = std::filesystem;

class SaveNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::make_temp_dir("cardpet-notice");
        // The tests load damaged files on purpose; the empty sink keeps the log lines out of the
        // test output.
        old_sink = set_log_sink([](std::string_view, std::string_view) {});
        save = std::make_unique<SaveStore>(dir.string(), SAVE_FILE);
        daily = std::make_unique<SaveStore>(dir.string(), DAILY_FILE);
        notice = tree.add_global(SaveNotice::GLOBAL_NAME, std::make_unique<SaveNotice>(*save, *daily));
    }
    void TearDown() override {
        set_log_sink(old_sink);
        fs::remove_all(dir);
    }
    void run(double seconds) {
        // The small margin stops rounding in the summed t from adding a frame: 0.3 should give
        // six.
        for (double t = 0; t < seconds - 1e-9; t += 0.05) tree.frame(0.05);
    }

    test::TempAssets assets;
    fs::path dir;
    LogSink old_sink;
    // Declared before tree and so destroyed after it, since the notice in the tree was given both
    // stores.
    std::unique_ptr<SaveStore> save, daily;
    SceneTree tree;
    SaveNotice* notice = nullptr;
};

// The notice is a global node on its own layer, above the screens and below
// the wipe; it shows each message for a while, one after the other, and
// takes no pointer input.
TEST_F(SaveNoticeTest, ShowsEachReportOnceAboveEveryScreen) {
    ASSERT_EQ(SaveNotice::get(&tree), notice);
    EXPECT_LT(SaveNotice::LAYER, Transition::LAYER);
    tree.frame(0.05);
    EXPECT_FALSE(notice->is_showing());

    std::ofstream(dir / "save_data.cfg") << "{{{";
    std::ofstream(dir / "daily_quests.cfg") << "[[[";
    // The load order sets the message order: save_data.cfg is told first, daily_quests.cfg waits
    // its turn.
    save->load();
    daily->load();
    tree.frame(0.05);
    ASSERT_TRUE(notice->is_showing());
    EXPECT_TRUE(notice->get_shown_text().starts_with("存档文件 save_data.cfg 已损坏")) << notice->get_shown_text();
    auto* toast = dynamic_cast<Toast*>(notice->find_child(Toast::NODE_NAME));
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->get_mouse_filter(), MouseFilter::IGNORE);
    EXPECT_FALSE(toast->is_wrapped());  // a file name and a sentence fit on one line
    run(0.3);                           // faded in

    auto r = Renderer::create_headless();
    ASSERT_NE(r, nullptr);
    r->begin_frame(Color(0.95f, 0.85f, 0.55f, 1));
    r->draw_tree(tree);
    EXPECT_TRUE(r->capture_png(test::screenshot_path("save_notice.png", "SaveNotice", "a damaged save file told")));

    // The first message has already been up for about 0.3 s, so a full shown_seconds() more ends
    // inside the second one.
    run(SaveNotice::shown_seconds());
    EXPECT_TRUE(notice->get_shown_text().starts_with("存档文件 daily_quests.cfg 已损坏")) << notice->get_shown_text();
    run(SaveNotice::shown_seconds() + 0.1);
    EXPECT_FALSE(notice->is_showing());
    // Loading the same store again brings up no further notice.
    save->load();
    run(1);
    EXPECT_FALSE(notice->is_showing());
}

// A duel at double speed does not shorten a message.
TEST_F(SaveNoticeTest, AMessageStaysForRealTime) {
    std::ofstream(dir / "save_data.cfg") << "{{{";
    save->load();
    tree.time_scale = 2.0;
    tree.frame(0.05);
    ASSERT_TRUE(notice->is_showing());
    // Stops about 0.5 s before the message is due to end in real time; the 1.0 s below then goes
    // about 0.5 s past it.
    run(SaveNotice::shown_seconds() - 0.5);
    EXPECT_TRUE(notice->is_showing());
    run(1.0);
    EXPECT_FALSE(notice->is_showing());
}

}  // namespace
}  // namespace cp
