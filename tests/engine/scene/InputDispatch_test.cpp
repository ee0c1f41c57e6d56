/*
 * Feeds synthetic mouse, touch, key and text events to a scene tree and checks who receives them
 * and in which order. An event passes the _input stage, then the GUI stage, which picks the item
 * under the point or uses the captured item or focus owner, then _unhandled_input; marking it
 * handled stops the later stages. Box and Stage write their names to logs, which the tests compare
 * as one string. Logs are declared before the tree that points at them, so they outlive its nodes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/SceneTree.h"

namespace cp {
namespace {

using Log = std::vector<std::string>;

// Joins with single spaces, so an expected order can be written as one string and an empty log is
// "".
std::string joined(const Log& log) {
    std::string s;
    for (const auto& e : log) s += (s.empty() ? "" : " ") + e;
    return s;
}

// A pickable rectangle placed at `pos` in its parent item, standing in for a
// control. It logs its name for every GUI event it gets.
struct Box : CanvasItem {
    Vector2 pos, size;
    // get_transform reads pos and scale on each call, so a test can move or scale a box after
    // building it.
    Vector2 scale{1, 1};
    MouseFilter filter;
    // Borrowed from the test, which must keep it alive as long as the node.
    Log* log;
    // Null means that enter and exit calls are not recorded.
    Log* hover = nullptr;
    bool clips = false;
    // When set, the box marks the event handled, which ends the chain even if its filter is PASS.
    bool accepts = false;
    // Position of the last event in this box's own coordinates, as the dispatcher converted it.
    Vector2 last_local;
    std::function<void()> on_gui;

    Box(std::string name, Rect2 r, MouseFilter f, Log* l)
        : CanvasItem(std::move(name)), pos(r.position), size(r.size), filter(f), log(l) {}
    Transform2D get_transform() const override { return Transform2D::from_parts(pos, 0, scale); }
    MouseFilter get_pick_filter() const override { return filter; }
    // The point arrives in local coordinates, so the rectangle starts at the origin; adding pos
    // here would count the offset twice.
    bool _has_point(Vector2 p) const override { return Rect2({}, size).has_point(p); }
    bool _clips_children() const override { return clips; }
    Rect2 _get_clip_rect() const override { return Rect2({}, size); }
    // The callback runs last because it may free this box or its parent, and no member is touched
    // after it.
    void _gui_input(InputEvent& e) override {
        log->push_back(get_name());
        last_local = e.position;
        if (accepts) get_tree()->set_input_as_handled();
        if (on_gui) on_gui();
    }
    void _mouse_entered() override {
        if (hover) hover->push_back("+" + get_name());
    }
    void _mouse_exited() override {
        if (hover) hover->push_back("-" + get_name());
    }
};

// A plain node that notes which stage reached it.
struct Stage : Node {
    Log* log;
    bool handles_input = false;
    Stage(std::string name, Log* l) : Node(std::move(name)), log(l) {}
    // The entry is logged before the event is marked handled, so a stage that takes the event
    // still shows up in the log.
    void _input(InputEvent&) override {
        log->push_back(get_name() + ".input");
        if (handles_input) get_tree()->set_input_as_handled();
    }
    void _unhandled_input(InputEvent&) override { log->push_back(get_name() + ".unhandled"); }
};

InputEvent mouse_button(Vector2 p, bool pressed, int button = MOUSE_BUTTON_LEFT) {
    InputEvent e;
    e.type = InputType::MOUSE_BUTTON;
    e.button = button;
    e.pressed = pressed;
    e.position = p;
    return e;
}

// Sets no button or pressed state: what a drag does depends on the earlier press, not on this
// event.
InputEvent motion(Vector2 p, bool touch = false) {
    InputEvent e;
    e.type = touch ? InputType::TOUCH_DRAG : InputType::MOUSE_MOTION;
    e.position = p;
    return e;
}

InputEvent touch(Vector2 p, bool pressed) {
    InputEvent e;
    e.type = InputType::TOUCH;
    e.pressed = pressed;
    e.position = p;
    return e;
}

struct PickCase {
    const char* what;
    // Builds the scene under the root. It runs once per input kind, each time on a new tree.
    std::function<void(Node* root, Log* log)> build;
    Vector2 point;
    // An empty string means that no box got the event.
    const char* gui;  // receivers in order
    // True when no receiver stopped or accepted the event, so _unhandled_input still runs.
    bool reaches_unhandled;
};

constexpr auto STOP = MouseFilter::STOP;
constexpr auto PASS = MouseFilter::PASS;
constexpr auto IGNORE = MouseFilter::IGNORE;

// A covers 0 to 100 and B 50 to 150 on both axes, so {60, 60} lies in both and {20, 20} in A
// alone.
void two_overlapping(Node* root, Log* log, MouseFilter a, MouseFilter b) {
    root->make_child<Box>("A", Rect2(0, 0, 100, 100), a, log);
    root->make_child<Box>("B", Rect2(50, 50, 100, 100), b, log);
}

const std::vector<PickCase>& pick_cases() {
    static const std::vector<PickCase> cases = {
        {"later sibling on top", [](Node* r, Log* l) { two_overlapping(r, l, STOP, STOP); }, {60, 60}, "B", false},
        {"outside the later sibling", [](Node* r, Log* l) { two_overlapping(r, l, STOP, STOP); }, {20, 20}, "A", false},
        {"z_index is ignored",
         [](Node* r, Log* l) {
             two_overlapping(r, l, STOP, STOP);
             // Raises A above B for drawing, yet B, the later sibling, still gets the press:
             // picking follows tree order.
             static_cast<CanvasItem*>(r->get_node("A"))->set_z_index(10);
         },
         {60, 60},
         "B",
         false},
        {"IGNORE is invisible", [](Node* r, Log* l) { two_overlapping(r, l, STOP, IGNORE); }, {60, 60}, "A", false},
        {"PASS does not reach siblings",
         [](Node* r, Log* l) { two_overlapping(r, l, STOP, PASS); },
         {60, 60},
         "B",
         true},
        {"hidden is skipped",
         [](Node* r, Log* l) {
             two_overlapping(r, l, STOP, STOP);
             // With B hidden the same point falls through to A.
             static_cast<CanvasItem*>(r->get_node("B"))->hide();
         },
         {60, 60},
         "A",
         false},
        {"empty space", [](Node* r, Log* l) { two_overlapping(r, l, STOP, STOP); }, {500, 500}, "", true},
        {"PASS then a STOP parent",
         [](Node* r, Log* l) {
             // The child is asked first and passes the event on; the parent's STOP then consumes
             // it, so nothing is left unhandled.
             r->make_child<Box>("P", Rect2(0, 0, 200, 200), STOP, l)
                 ->make_child<Box>("C", Rect2(10, 10, 50, 50), PASS, l);
         },
         {20, 20},
         "C P",
         false},
        {"PASS all the way up",
         [](Node* r, Log* l) {
             // Both boxes pass, so the event goes on to _unhandled_input although two boxes have
             // seen it.
             r->make_child<Box>("P", Rect2(0, 0, 200, 200), PASS, l)
                 ->make_child<Box>("C", Rect2(10, 10, 50, 50), PASS, l);
         },
         {20, 20},
         "C P",
         true},
        {"STOP child keeps it from the parent",
         [](Node* r, Log* l) {
             r->make_child<Box>("P", Rect2(0, 0, 200, 200), STOP, l)
                 ->make_child<Box>("C", Rect2(10, 10, 50, 50), STOP, l);
         },
         {20, 20},
         "C",
         false},
        {"IGNORE parent skipped in the chain",
         [](Node* r, Log* l) {
             // P covers the point but is left out of the chain, and the event still climbs past it
             // to G.
             r->make_child<Box>("G", Rect2(0, 0, 300, 300), STOP, l)
                 ->make_child<Box>("P", Rect2(0, 0, 200, 200), IGNORE, l)
                 ->make_child<Box>("C", Rect2(10, 10, 50, 50), PASS, l);
         },
         {20, 20},
         "C G",
         false},
        {"parent without the point skipped",
         [](Node* r, Log* l) {
             // P ends at 20 and the point is at 40, yet its child C covers 30 to 80 and is found
             // because P does not clip. P is not asked on the way up, so its STOP has no effect.
             r->make_child<Box>("G", Rect2(0, 0, 300, 300), PASS, l)
                 ->make_child<Box>("P", Rect2(0, 0, 20, 20), STOP, l)
                 ->make_child<Box>("C", Rect2(30, 30, 50, 50), PASS, l);
         },
         {40, 40},
         "C G",
         true},
        {"accepting ends the chain",
         [](Node* r, Log* l) {
             auto* c = r->make_child<Box>("P", Rect2(0, 0, 200, 200), STOP, l)
                           ->make_child<Box>("C", Rect2(10, 10, 50, 50), PASS, l);
             // Without this the result would be "C P", as in the earlier case with the same boxes.
             c->accepts = true;
         },
         {20, 20},
         "C",
         false},
        {"higher layer wins over later tree order",
         [](Node* r, Log* l) {
             auto* layer = r->make_child<CanvasLayer>("Top");
             // R is added after the layer and would win by tree order; the layer number is
             // compared first.
             layer->set_layer(2);
             layer->make_child<Box>("L", Rect2(0, 0, 100, 100), STOP, l);
             r->make_child<Box>("R", Rect2(0, 0, 100, 100), STOP, l);
         },
         {10, 10},
         "L",
         false},
        {"hidden layer is skipped",
         [](Node* r, Log* l) {
             auto* layer = r->make_child<CanvasLayer>("Top");
             layer->make_child<Box>("L", Rect2(0, 0, 100, 100), STOP, l);
             // Hiding the layer takes its boxes out of picking, though L itself is still visible.
             layer->set_visible(false);
             r->make_child<Box>("R", Rect2(0, 0, 100, 100), STOP, l);
         },
         {10, 10},
         "R",
         false},
        {"a layer without a hit lets lower layers try",
         [](Node* r, Log* l) {
             // L ends at 10, so a press at 50 misses it and the search goes on to the root items.
             r->make_child<CanvasLayer>("Top")->make_child<Box>("L", Rect2(0, 0, 10, 10), STOP, l);
             r->make_child<Box>("R", Rect2(0, 0, 100, 100), STOP, l);
         },
         {50, 50},
         "R",
         false},
        {"negative layer is below the root items",
         [](Node* r, Log* l) {
             r->make_child<Box>("R", Rect2(0, 0, 100, 100), STOP, l);
             auto* back = r->make_child<CanvasLayer>("Back");
             // Below 0, so R wins although Bg comes later in the tree.
             back->set_layer(-1);
             back->make_child<Box>("Bg", Rect2(0, 0, 100, 100), STOP, l);
         },
         {50, 50},
         "R",
         false},
        {"clip cuts the child",
         [](Node* r, Log* l) {
             r->make_child<Box>("Under", Rect2(0, 0, 300, 300), STOP, l);
             auto* p = r->make_child<Box>("P", Rect2(0, 0, 50, 50), IGNORE, l);
             // C spans 40 to 90 but P clips at 50, so {60, 60} is inside C and still misses it.
             // Under then takes the press.
             p->clips = true;
             p->make_child<Box>("C", Rect2(40, 40, 50, 50), STOP, l);
         },
         {60, 60},
         "Under",
         false},
        {"inside the clip",
         [](Node* r, Log* l) {
             auto* p = r->make_child<Box>("P", Rect2(0, 0, 50, 50), IGNORE, l);
             p->clips = true;
             // The counterpart: {45, 45} lies both in C and within P's clip. P itself is IGNORE
             // and stays out of the log.
             p->make_child<Box>("C", Rect2(40, 40, 50, 50), STOP, l);
         },
         {45, 45},
         "C",
         false},
    };
    return cases;
}

TEST(InputDispatch, PickingTable) {
    for (const PickCase& c : pick_cases()) {
        // Mouse and touch presses must pick alike, so each case runs with both on a separate tree.
        for (bool use_touch : {false, true}) {
            Log gui, stages;
            SceneTree tree;
            c.build(tree.get_root(), &gui);
            // A plain node has no rectangle to pick, so it watches the stages without changing the
            // GUI result.
            tree.get_root()->make_child<Stage>("Catch", &stages);
            // push_input only queues the event; frame delivers it. The tests that call
            // dispatch_input skip the queue.
            tree.push_input(use_touch ? touch(c.point, true) : mouse_button(c.point, true));
            tree.frame(0);
            EXPECT_EQ(joined(gui), c.gui) << c.what << (use_touch ? " (touch)" : "");
            // _input runs before picking, so this entry is expected in each case; only the second
            // one depends on the filters.
            Log want_stages{"Catch.input"};
            if (c.reaches_unhandled) want_stages.push_back("Catch.unhandled");
            EXPECT_EQ(stages, want_stages) << c.what;
        }
    }
}

TEST(InputDispatch, InputRunsTopLayerFirstThenReverseTreeOrder) {
    Log log, gui, seen;
    SceneTree tree;
    Node* root = tree.get_root();
    Node* a = root->make_child<Stage>("A", &log);
    a->make_child<Stage>("A1", &log);
    a->make_child<Stage>("A2", &log);
    root->make_child<CanvasLayer>("Layer")->make_child<Stage>("L", &log);
    root->make_child<Stage>("B", &log);
    tree.input_observed.connect([&](const InputEvent&) { seen.push_back("observer"); });
    // The layer's node comes first although B is later in the tree. Within the root, later
    // siblings precede earlier ones and children precede their parent, hence A2, A1, A.
    tree.dispatch_input(mouse_button({5, 5}, true));
    EXPECT_EQ(
        joined(log),
        "L.input B.input A2.input A1.input A.input L.unhandled B.unhandled A2.unhandled A1.unhandled A.unhandled");

    // Taken in _input: no GUI, no _unhandled_input, and observers still saw it.
    log.clear();
    static_cast<Stage*>(root->get_node("B"))->handles_input = true;
    root->make_child<Box>("Btn", Rect2(0, 0, 10, 10), STOP, &gui);
    // L runs before B and still sees the event; B takes it, so the A branch, the button and the
    // unhandled stage get nothing.
    tree.dispatch_input(mouse_button({5, 5}, true));
    EXPECT_EQ(joined(log), "L.input B.input");
    EXPECT_TRUE(gui.empty());
    // Two dispatches, two notices: the observer is told even when a node takes the event.
    EXPECT_EQ(seen.size(), 2u);
}

TEST(InputDispatch, PressCapturesMotionAndRelease) {
    for (bool use_touch : {false, true}) {
        Log gui;
        SceneTree tree;
        Node* root = tree.get_root();
        auto* a = root->make_child<Box>("A", Rect2(0, 0, 100, 100), STOP, &gui);
        root->make_child<Box>("B", Rect2(200, 0, 100, 100), STOP, &gui);
        auto down = use_touch ? touch({10, 10}, true) : mouse_button({10, 10}, true);
        auto up = use_touch ? touch({250, 50}, false) : mouse_button({250, 50}, false);
        tree.dispatch_input(down);
        EXPECT_EQ(tree.get_captured_item(), a);
        // The point lies over B, but the press on A holds the capture. A sits at the origin, so
        // its local position equals the canvas position.
        tree.dispatch_input(motion({250, 50}, use_touch));
        EXPECT_EQ(a->last_local, (Vector2{250, 50})) << "outside but still local to A";
        tree.dispatch_input(up);
        EXPECT_EQ(tree.get_captured_item(), nullptr);
        // After the release the same area is picked normally, which gives the final B in the log.
        tree.dispatch_input(motion({250, 60}, use_touch));
        EXPECT_EQ(joined(gui), "A A A B") << (use_touch ? "touch" : "mouse");
    }
}

TEST(InputDispatch, CaptureEndsWhenTheCapturedItemGoes) {
    Log gui;
    SceneTree tree;
    auto* a = tree.get_root()->make_child<Box>("A", Rect2(0, 0, 100, 100), STOP, &gui);
    tree.get_root()->make_child<Box>("B", Rect2(200, 0, 100, 100), STOP, &gui);
    tree.dispatch_input(mouse_button({10, 10}, true));
    // Frees the box while it holds the capture; the next motion must pick by position and find B.
    a->free();
    tree.dispatch_input(motion({250, 50}));
    EXPECT_EQ(joined(gui), "A B");
    // A wheel press does not capture.
    tree.dispatch_input(mouse_button({250, 50}, false));
    // Wheel steps arrive as presses of a button, so they need their own exception from capturing.
    tree.dispatch_input(mouse_button({250, 50}, true, MOUSE_BUTTON_WHEEL_UP));
    EXPECT_EQ(tree.get_captured_item(), nullptr);
}

TEST(InputDispatch, HoverEntersAndExits) {
    Log gui, hover;
    SceneTree tree;
    Node* root = tree.get_root();
    auto* a = root->make_child<Box>("A", Rect2(0, 0, 100, 100), STOP, &gui);
    auto* b = root->make_child<Box>("B", Rect2(200, 0, 100, 100), PASS, &gui);
    a->hover = b->hover = &hover;
    // The second motion stays within A and must not report another enter.
    tree.dispatch_input(motion({10, 10}));
    tree.dispatch_input(motion({20, 10}));
    tree.dispatch_input(motion({210, 10}));
    tree.dispatch_input(motion({500, 10}));
    tree.dispatch_input(motion({10, 10}));
    // Hiding the hovered box ends the hover at once, without waiting for another motion.
    a->hide();
    EXPECT_EQ(joined(hover), "+A -A +B -B +A -A");
    EXPECT_EQ(tree.get_hovered_item(), nullptr);

    hover.clear();
    // A finger gives no motion before it lands, so the press itself starts the hover and the
    // release ends it.
    tree.dispatch_input(touch({210, 10}, true));
    tree.dispatch_input(touch({210, 10}, false));
    EXPECT_EQ(joined(hover), "+B -B") << "a lifted finger hovers nothing";
}

// A focusable text field stand-in.
struct Field : Box {
    // Returned by _wants_text_input, which the tree's own wants_text_input reflects while this
    // field has focus.
    bool text_field = true;
    Log focus_log;
    using Box::Box;
    bool _wants_text_input() const override { return text_field; }
    void _focus_entered() override { focus_log.push_back("in"); }
    void _focus_exited() override { focus_log.push_back("out"); }
};

TEST(InputDispatch, KeysAndTextGoToTheFocusOwner) {
    Log gui, stages;
    SceneTree tree;
    auto* f = tree.get_root()->make_child<Field>("F", Rect2(0, 0, 100, 30), STOP, &gui);
    auto* g = tree.get_root()->make_child<Field>("G", Rect2(0, 50, 100, 30), STOP, &gui);
    tree.get_root()->make_child<Stage>("S", &stages);
    InputEvent key;
    key.type = InputType::KEY;
    key.key = KEY_A;
    key.pressed = true;

    tree.dispatch_input(key);
    EXPECT_TRUE(gui.empty());
    EXPECT_EQ(joined(stages), "S.input S.unhandled") << "no focus: straight to _unhandled_input";
    EXPECT_FALSE(tree.wants_text_input());

    tree.grab_focus(f);
    EXPECT_TRUE(tree.wants_text_input());
    stages.clear();
    InputEvent text;
    text.type = InputType::TEXT;
    text.text = "你好";
    // Text has no position, so the focus owner alone gets it. F does not accept, so the unhandled
    // stage still runs despite its STOP filter.
    tree.dispatch_input(text);
    EXPECT_EQ(joined(gui), "F");
    EXPECT_EQ(joined(stages), "S.input S.unhandled") << "not accepted: still unhandled";
    f->accepts = true;
    stages.clear();
    // F accepts now, so the key stops there; S.input remains because _input comes before the focus
    // owner.
    tree.dispatch_input(key);
    EXPECT_EQ(joined(stages), "S.input");

    // Focus has one owner, so giving it to G makes F log its exit.
    tree.grab_focus(g);
    EXPECT_EQ(joined(f->focus_log), "in out");
    g->hide();
    EXPECT_EQ(tree.get_focus_owner(), nullptr) << "hiding drops focus";
    EXPECT_EQ(joined(g->focus_log), "in out");
    g->show();
    // Showing G does not bring focus back, so it is grabbed again to test freeing the owner as
    // well as hiding it.
    tree.grab_focus(g);
    g->free();
    EXPECT_EQ(tree.get_focus_owner(), nullptr);
    EXPECT_FALSE(tree.wants_text_input());
}

TEST(InputDispatch, LocalPositionFollowsLayerAndParents) {
    Log gui;
    SceneTree tree;
    auto* layer = tree.get_root()->make_child<CanvasLayer>("L");
    layer->set_transform(Transform2D::translation({100, 0}));
    auto* p = layer->make_child<Box>("P", Rect2(10, 10, 500, 500), PASS, &gui);
    auto* c = p->make_child<Box>("C", Rect2(5, 5, 50, 50), PASS, &gui);
    // The layer shifts by 100, P by 10 and C by 5, so C starts at {115, 15} and the press is at
    // {5, 5} in C and {10, 10} in P.
    tree.dispatch_input(mouse_button({120, 20}, true));
    EXPECT_EQ(joined(gui), "C P");
    EXPECT_EQ(c->last_local, (Vector2{5, 5}));
    EXPECT_EQ(p->last_local, (Vector2{10, 10}));
    // Asks for the item under the point without sending it an event, so the log is unchanged.
    EXPECT_EQ(tree.pick_item({120, 20}), c);

    // The release ends the capture from the first press, so the next press is tested on its own.
    tree.dispatch_input(mouse_button({120, 20}, false));
    p->scale = {2, 2};  // C now covers 120..220 on the canvas, P-local 5..55
    gui.clear();
    tree.dispatch_input(mouse_button({210, 20}, true));
    EXPECT_EQ(joined(gui), "C P");
    // P starts at {110, 10} with scale 2: (210 - 110) / 2 = 50 and (20 - 10) / 2 = 5. Taking off
    // C's offset of 5 leaves {45, 0}, which shows that the top edge counts as inside.
    EXPECT_EQ(c->last_local, (Vector2{45, 0}));
    EXPECT_EQ(p->last_local, (Vector2{50, 5}));
}

TEST(InputDispatch, FreeingTheScreenFromAButtonIsSafe) {
    Log gui, stages;
    SceneTree tree;
    auto* screen = tree.get_root()->make_child<Box>("Screen", Rect2(0, 0, 400, 400), PASS, &gui);
    auto* button = screen->make_child<Box>("Button", Rect2(10, 10, 50, 50), PASS, &gui);
    tree.get_root()->make_child<Stage>("S", &stages);
    // A NodeRef turns false once its node is freed, whereas the raw pointer would dangle.
    NodeRef<Node> ref(screen);
    // The button frees its own parent, and itself with it, while its handler is still running.
    button->on_gui = [&] { screen->free(); };
    tree.push_input(mouse_button({20, 20}, true));
    // Queued before the frame, so it is delivered after both boxes are gone; it must reach neither
    // them nor a stale capture.
    tree.push_input(mouse_button({20, 20}, false));
    tree.frame(0);
    EXPECT_FALSE(ref);
    EXPECT_EQ(joined(gui), "Button") << "the freed parent is not offered the event";
    EXPECT_EQ(tree.get_captured_item(), nullptr);

    // The same from a hover callback and from _input.
    struct FreesOnHover : Box {
        using Box::Box;
        // Frees itself on entry, before the motion that caused the entry could be delivered to it.
        void _mouse_entered() override { free(); }
    };
    struct FreesParentOnInput : Node {
        // Frees the parent from within the _input walk, which takes this node and its sibling
        // along.
        void _input(InputEvent&) override { get_parent()->free(); }
    };
    NodeRef<Node> hovered(tree.get_root()->make_child<FreesOnHover>("H", Rect2(0, 0, 100, 100), STOP, &gui));
    tree.dispatch_input(motion({5, 5}));
    EXPECT_FALSE(hovered);
    NodeRef<Node> holder(tree.get_root()->make_child<Node>("Holder"));
    holder->make_child<FreesParentOnInput>();
    // Covers the pressed point, but goes with the holder during _input, before picking starts. The
    // log must therefore still read "Button".
    holder->make_child<Box>("Under", Rect2(0, 0, 100, 100), STOP, &gui);
    tree.dispatch_input(mouse_button({5, 5}, true));
    EXPECT_FALSE(holder);
    EXPECT_EQ(joined(gui), "Button");
}

}  // namespace
}  // namespace cp
