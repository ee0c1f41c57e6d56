/*
 * Drives a SceneTree through its public calls and checks drawing, redraw requests, named
 * properties, scene changes, virtual time and teardown. The drawing tests build Sprite items and
 * read back what walk_draw reports. The time tests move the clock by hand with frame, advance or
 * run_until_idle, so timers, tweens and coroutines run without real waiting. A requested scene
 * change takes effect when a frame is run.
 */
#include "engine/scene/SceneTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/time/Task.h"
#include "engine/time/Tween.h"

namespace cp {
namespace {

// A drawn item placed at `pos`, optionally clipping its children to its size.
struct Sprite : CanvasItem {
    Vector2 pos, size{10, 10};
    bool clips = false;
    Sprite(std::string name, Vector2 p = {}) : CanvasItem(std::move(name)), pos(p) {}
    Transform2D get_transform() const override { return Transform2D::translation(pos); }
    bool _clips_children() const override { return clips; }
    Rect2 _get_clip_rect() const override { return Rect2({}, size); }
};

std::string draw_order(SceneTree& tree) {
    std::string s;
    tree.walk_draw([&](const DrawItem& d) { s += (s.empty() ? "" : " ") + d.item->get_name(); });
    return s;
}

TEST(SceneTree, DrawOrderIsLayerThenZThenTreeOrder) {
    SceneTree tree;
    Node* root = tree.get_root();
    // Top is added first yet drawn last, because the layer number outranks tree order. Nodes
    // outside a CanvasLayer fall between layers -1 and 5.
    auto* top = root->make_child<CanvasLayer>("Top");
    top->set_layer(5);
    top->make_child<Sprite>("T");
    auto* a = root->make_child<Sprite>("A");
    auto* a1 = a->make_child<Sprite>("A1");
    a->make_child<Sprite>("A2");
    root->make_child<Sprite>("B");
    auto* back = root->make_child<CanvasLayer>("Back");
    back->set_layer(-1);
    back->make_child<Sprite>("Bg");
    EXPECT_EQ(draw_order(tree), "Bg A A1 A2 B T");

    a1->set_z_index(1);  // above everything of z 0 in its layer
    EXPECT_EQ(draw_order(tree), "Bg A A2 B A1 T");
    // A1 adds its own 1 to A's -1 and lands at 0, level with B. The tie goes to tree order, so A1
    // is drawn before B.
    a->set_z_index(-1);  // children's z is relative: A1 now at 0, A2 at -1
    EXPECT_EQ(draw_order(tree), "Bg A A2 A1 B T");
    EXPECT_EQ(a1->get_absolute_z_index(), 0);

    a->hide();
    top->set_visible(false);
    EXPECT_EQ(draw_order(tree), "Bg B");
}

TEST(SceneTree, DrawItemsCarryTransformModulateAndClip) {
    SceneTree tree;
    auto* layer = tree.get_root()->make_child<CanvasLayer>("L");
    layer->set_transform(Transform2D::translation({1000, 0}));
    auto* p = layer->make_child<Sprite>("P", Vector2{100, 100});
    p->size = {50, 50};
    p->clips = true;
    p->set_modulate(Color(1, 0.5f, 1, 0.5f));
    Node* plain = p->make_child<Node>("Plain");  // plain nodes pass everything through
    auto* c = plain->make_child<Sprite>("C", Vector2{20, 20});
    c->size = {100, 100};
    c->clips = true;
    c->set_self_modulate(Color(0.5f, 1, 1, 1));
    auto* g = c->make_child<Sprite>("G", Vector2{5, 5});

    std::vector<DrawItem> items;
    tree.walk_draw([&](const DrawItem& d) { items.push_back(d); });
    ASSERT_EQ(items.size(), 3u);
    EXPECT_FALSE(items[0].clip.has_value());
    // Offsets add up from the layer down: x is 1000 + 100 + 20 = 1120 for C, and G's own 5 makes
    // 1125.
    EXPECT_EQ(items[1].transform.origin, (Vector2{1120, 120}));
    // P's modulate times C's self_modulate, channel by channel: red is 1 * 0.5 and green 0.5 * 1.
    // The clip checked next is P's, because an item's own clip binds its children and not itself.
    EXPECT_EQ(items[1].modulate, Color(0.5f, 0.5f, 1, 0.5f));
    EXPECT_EQ(*items[1].clip, Rect2(1100, 100, 50, 50));
    EXPECT_EQ(items[2].item, g);
    EXPECT_EQ(items[2].transform.origin, (Vector2{1125, 125}));
    EXPECT_EQ(items[2].modulate, Color(1, 0.5f, 1, 0.5f)) << "self_modulate is not inherited";
    // P covers x 1100 to 1150 and C 1120 to 1220, so 1120 to 1150 remains, 30 wide. The same
    // happens in y from 120 to 150.
    EXPECT_EQ(*items[2].clip, Rect2(1120, 120, 30, 30)) << "nested clips intersect";
    EXPECT_EQ(g->get_global_transform().origin, (Vector2{1125, 125}));
    EXPECT_EQ(g->get_global_modulate(), Color(1, 0.5f, 1, 0.5f));
    EXPECT_EQ(g->get_canvas_layer(), layer);

    // C now starts at x 1160, past P's right edge at 1150. C itself is still reported, since its
    // own clip does not apply to it.
    c->pos = {60, 0};  // C's own clip misses P's entirely, so nothing below C is drawn
    EXPECT_EQ(draw_order(tree), "P C");
}

TEST(SceneTree, RedrawIsRequestedByChangesOnly) {
    SceneTree tree;
    auto* s = tree.get_root()->make_child<Sprite>("S");
    tree.get_root()->make_child<Sprite>("Other");
    EXPECT_TRUE(tree.needs_redraw());
    struct Step {
        const char* what;
        std::function<void()> change;
        bool redraw;
    };
    // The steps run in order on the same sprite, so later ones meet a node that is already hidden,
    // and free must stay last because the others use s. A new sprite's modulate is already white,
    // so setting white again changes nothing and asks for no redraw.
    const std::vector<Step> steps = {
        {"idle frame", [] {}, false},
        {"same modulate", [&] { s->set_modulate(Color(1, 1, 1, 1)); }, false},
        {"new modulate", [&] { s->set_modulate(Color(1, 0, 0, 1)); }, true},
        {"tween-style property", [&] { s->set_property("modulate:a", 0.5); }, true},
        {"visibility", [&] { s->hide(); }, true},
        {"z", [&] { s->set_z_index(3); }, true},
        {"new child", [&] { s->make_child<Sprite>("K"); }, true},
        {"move child", [&] { tree.get_root()->move_child(s, -1); }, true},
        {"queue_redraw", [&] { s->queue_redraw(); }, true},
        {"free", [&] { s->free(); }, true},
    };
    for (const Step& st : steps) {
        // Clears the request left by the step before, so the check sees this step and its frame
        // alone.
        tree.mark_drawn();
        st.change();
        tree.frame(1.0 / 60);
        EXPECT_EQ(tree.needs_redraw(), st.redraw) << st.what;
    }
}

TEST(SceneTree, RunningTweensKeepRedrawing) {
    SceneTree tree;
    Node* owner = tree.get_root()->make_child<Node>("Owner");
    double seen = 0;
    auto tween = tree.time().create_tween(owner);
    tween->tween_method(
        owner, [&](double v) { seen = v; }, 0.0, 1.0, 0.5);  // touches no setter
    tree.frame(1.0 / 60);
    // Eleven frames take about 0.18 s of the tween's 0.5 s, so it is still running at each check.
    for (int i = 0; i < 10; ++i) {
        tree.mark_drawn();
        tree.frame(1.0 / 60);
        EXPECT_TRUE(tree.needs_redraw()) << i;
    }
    tree.advance(1.0);
    EXPECT_DOUBLE_EQ(seen, 1.0);
    tree.mark_drawn();
    tree.frame(1.0 / 60);
    EXPECT_FALSE(tree.needs_redraw()) << "a finished tween no longer asks";
}

TEST(SceneTree, PropertiesByName) {
    Sprite s("S");
    EXPECT_TRUE(s.set_property("modulate", Color(0.5f, 0.5f, 0.5f, 1)));
    EXPECT_TRUE(s.set_property("modulate:a", 0.25));
    EXPECT_EQ(s.get_modulate(), Color(0.5f, 0.5f, 0.5f, 0.25f));
    EXPECT_DOUBLE_EQ(s.get_property("modulate:a").as_float(), 0.25);
    EXPECT_TRUE(s.set_property("visible", false));
    EXPECT_FALSE(s.is_visible());
    EXPECT_FALSE(s.set_property("modulate", 3)) << "wrong type";
    EXPECT_FALSE(s.set_property("nope", 1));
    EXPECT_TRUE(s.get_property("nope").is_null());
}

// A screen that counts its readies and notes the globals it can see.
struct Screen : Node {
    // Shared by every Screen and kept for the whole process, so a test must reset it before
    // counting.
    inline static int readies = 0;
    bool saw_global = false;
    using Node::Node;
    // Globals must be reachable, and the tree must already name this node as its current scene, by
    // the time _ready runs.
    void _ready() override {
        ++readies;
        saw_global = get_tree()->get_global("Quests") != nullptr && get_tree()->get_current_scene() == this;
    }
};

TEST(SceneTree, ChangeSceneKeepsGlobals) {
    SceneTree tree;
    Screen::readies = 0;
    Node* quests = tree.add_global("Quests", std::make_unique<Node>());
    tree.register_scene("menu", [] { return std::make_unique<Screen>("Menu"); });
    tree.register_scene("battle", [] { return std::make_unique<Screen>(); });
    EXPECT_FALSE(tree.change_scene("nope"));
    EXPECT_TRUE(tree.has_scene("menu"));

    ASSERT_TRUE(tree.change_scene("menu"));
    EXPECT_EQ(tree.get_current_scene(), nullptr) << "deferred to the end of the frame";
    tree.frame(1.0 / 60);
    auto* menu = dynamic_cast<Screen*>(tree.get_current_scene());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(tree.get_current_scene_name(), "menu");
    EXPECT_TRUE(menu->saw_global);
    EXPECT_EQ(tree.get_root()->get_node("Menu"), menu);

    NodeRef<Node> old(menu);
    tree.add_global("Audio", std::make_unique<Node>());
    EXPECT_EQ(tree.get_root()->get_child(-1), menu) << "globals stay before the scene";
    tree.change_scene("menu");
    tree.change_scene("battle");  // the last request of a frame wins
    tree.frame(1.0 / 60);
    EXPECT_FALSE(old);
    EXPECT_EQ(tree.get_current_scene_name(), "battle");
    EXPECT_EQ(tree.get_current_scene()->get_name(), "battle") << "an unnamed scene takes its registry name";
    // One ready for the first menu and one for battle: the overruled second menu request never got
    // as far as _ready.
    EXPECT_EQ(Screen::readies, 2);
    EXPECT_EQ(tree.get_global("Quests"), quests);
    EXPECT_EQ(tree.get_global_as<Node>("Audio")->get_parent(), tree.get_root());
    EXPECT_EQ(tree.get_root()->get_child_count(), 3);
}

TEST(SceneTree, VirtualTimeAndFrames) {
    SceneTree tree;
    // Half a second is 30 steps of 1/60 s. The 0.01 s that follows is shorter than a step and
    // still counts as a frame.
    tree.advance(0.5);
    EXPECT_EQ(tree.get_frame_count(), 30u);
    EXPECT_EQ(tree.ticks_msec(), 500u);
    tree.advance(0.01);
    EXPECT_EQ(tree.get_frame_count(), 31u) << "a short remainder is one short frame";
    EXPECT_EQ(tree.ticks_msec(), 510u);
    EXPECT_DOUBLE_EQ(tree.run_until_idle(10.0), 0.0) << "nothing pending";
    EXPECT_EQ(tree.get_canvas_size(), (Vector2{1920, 1080}));
    EXPECT_EQ(SceneTree::current(), &tree);
    {
        SceneTree inner;
        EXPECT_EQ(SceneTree::current(), &inner);
    }
    EXPECT_EQ(SceneTree::current(), &tree);
}

TEST(SceneTree, RunUntilIdleJumpsToTimersAndStopsWhenIdle) {
    SceneTree tree;
    std::vector<uint64_t> fired_at;
    Node* owner = tree.get_root()->make_child<Node>("Owner");
    // The arguments after the owner are the seconds, whether to repeat, and whether to ignore
    // time_scale.
    tree.time().create_timer(owner, 2.5, false, false, [&] { fired_at.push_back(tree.ticks_msec()); });
    tree.time().create_timer(owner, 0.75, true, false, [] {});  // repeating: does not keep it busy
    double used = tree.run_until_idle(10.0);
    EXPECT_NEAR(used, 2.5, 1e-6);
    ASSERT_EQ(fired_at.size(), 1u);
    EXPECT_NEAR(static_cast<double>(fired_at[0]), 2500.0, 1.0);
    // Covering 2.5 s takes at least 150 frames of 1/60 s; the bound leaves ten spare for shorter
    // ones.
    EXPECT_LE(tree.get_frame_count(), 160u) << "frames are at most 1/60 s";

    // At double speed a 2 s scaled timer takes one real second; a real one ignores the scale.
    tree.time_scale = 2.0;
    int scaled = 0, real = 0;
    tree.time().create_timer(owner, 2.0, false, false, [&] { ++scaled; });
    tree.time().create_timer(owner, 1.5, false, true, [&] { ++real; });
    // The scaled timer ends after 2.0 / 2 = 1 s and the other after 1.5 s. The result counts real
    // seconds, so the later one decides it. The repeating timer from above still does not hold up
    // the return.
    EXPECT_NEAR(tree.run_until_idle(), 1.5, 1e-6);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(real, 1);
}

TEST(SceneTree, RunUntilIdleStopsAtTheLimit) {
    SceneTree tree;
    Node* owner = tree.get_root()->make_child<Node>("Owner");
    // Timers firing at 1, 2 and 3 s each create the next one, so the tree is never idle and the
    // 3.5 s limit ends the run.
    std::function<void()> rearm = [&] { tree.time().create_timer(owner, 1.0, false, false, rearm); };
    rearm();
    EXPECT_NEAR(tree.run_until_idle(3.5), 3.5, 1e-9);
}

// Waits a few frames, then a second.
Task<> frames_then_wait(Node& owner, int& stage) {
    co_await wait_frames(3);
    stage = 1;
    co_await wait(1.0);
    stage = 2;
}

TEST(SceneTree, RunUntilIdleStepsFrameByFrameForFrameWaiters) {
    SceneTree tree;
    Node* owner = tree.get_root()->make_child<Node>("Owner");
    int stage = 0;
    // The Task is not kept, and the coroutine goes on after this call. It writes through a
    // reference, so stage must outlive it.
    frames_then_wait(*owner, stage);
    double used = tree.run_until_idle();
    EXPECT_EQ(stage, 2);
    EXPECT_GT(used, 1.0);
    // Three frames and one second make about 1.05 s; the bound of about 1.083 s leaves two frames
    // for resuming the coroutine.
    EXPECT_LT(used, 1.0 + 5.0 / 60);
}

TEST(SceneTree, TearDownRunsExitAndFreeListeners) {
    // Declared outside the inner scope because the exit callback and the free listener both write
    // to it while the tree is being destroyed.
    std::vector<std::string> log;
    struct Exiting : Node {
        std::vector<std::string>* log;
        explicit Exiting(std::vector<std::string>* l) : Node("E"), log(l) {}
        void _exit_tree() override { log->push_back("exit"); }
    };
    {
        SceneTree tree;
        Node* e = tree.get_root()->make_child<Exiting>(&log);
        e->life()->add_free_listener([&] { log.push_back("freed"); });
        e->queue_free();  // still queued when the tree goes away
    }
    EXPECT_EQ(log, (std::vector<std::string>{"exit", "freed"}));
}

}  // namespace
}  // namespace cp
