/*
 * Checks how a Signal keeps its list of handlers and what emit does when that list, a handler's
 * owner or the signal itself changes halfway through. Connections are named by id or key and may
 * be tied to an owner node, whose death removes them. Most handlers here append to a log or bump a
 * counter, so a skipped or repeated call shows up in the result.
 */
#include "engine/scene/Signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneTree.h"

namespace cp {
namespace {

TEST(Signal, HandlersRunInConnectionOrderWithArguments) {
    Signal<int, std::string> sig;
    std::vector<std::string> log;
    sig.connect([&](int n, std::string s) { log.push_back("a" + std::to_string(n) + s); });
    ConnectionId b = sig.connect([&] { log.push_back("b"); });  // a handler may ignore the arguments
    sig.connect([&](int n, const std::string& s) { log.push_back("c" + s); });
    sig.emit(7, "x");
    EXPECT_EQ(log, (std::vector<std::string>{"a7x", "b", "cx"}));

    EXPECT_TRUE(sig.is_connected(b));
    EXPECT_TRUE(sig.disconnect(b));
    EXPECT_FALSE(sig.disconnect(b));
    EXPECT_FALSE(sig.is_connected(b));
    log.clear();
    sig.emit(1, "y");
    EXPECT_EQ(log, (std::vector<std::string>{"a1y", "cy"}));
}

TEST(Signal, KeyedConnectionsConnectOnce) {
    Signal<> sig;
    int calls = 0;
    ConnectOptions opts;
    opts.key = "on_pressed";
    ConnectionId first = sig.connect(opts, [&] { ++calls; });
    // The key is taken, so this returns the first id and drops the new handler. Had it been added,
    // calls would be over 100 after one emit.
    ConnectionId again = sig.connect(opts, [&] { calls += 100; });
    EXPECT_EQ(first, again);
    EXPECT_TRUE(sig.is_connected("on_pressed"));
    EXPECT_FALSE(sig.is_connected("other"));
    sig.emit();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sig.disconnect_key("on_pressed"), 1);
    EXPECT_FALSE(sig.is_connected("on_pressed"));
}

TEST(Signal, OneShotRunsOnceEvenWhenReemittedFromItsHandler) {
    Signal<> sig;
    int calls = 0;
    // The connection must be gone before its handler runs; otherwise the nested emit would call it
    // again without end.
    sig.connect_once(nullptr, [&] {
        ++calls;
        sig.emit();
    });
    sig.emit();
    sig.emit();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sig.get_connection_count(), 0);
}

TEST(Signal, OwnerFreedDisconnects) {
    SceneTree tree;
    Signal<> sig;
    Node* owner = tree.get_root()->make_child<Node>("Owner");
    int calls = 0;
    sig.connect(owner, [&] { ++calls; });
    sig.emit();
    owner->free();
    EXPECT_EQ(sig.get_connection_count(), 0);
    sig.emit();
    EXPECT_EQ(calls, 1);
}

TEST(Signal, EmitSurvivesHandlersThatChangeTheList) {
    SceneTree tree;
    Signal<> sig;
    std::vector<std::string> log;
    Node* second_owner = tree.get_root()->make_child<Node>("Second");
    NodeRef<Node> second_ref(second_owner);
    // Captured by reference, because the id is known only after the first handler has been
    // connected; the handler reads it at emit time.
    ConnectionId third = 0;
    sig.connect([&] {
        log.push_back("first");
        if (Node* n = second_ref.get()) n->free();  // the next handler's owner dies mid-emit
        sig.disconnect(third);
        sig.connect([&] { log.push_back("late"); });
    });
    sig.connect(second_owner, [&] { log.push_back("second"); });
    third = sig.connect([&] { log.push_back("third"); });
    sig.connect([&] { log.push_back("fourth"); });
    sig.emit();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "fourth"}));
    log.clear();
    // A handler added during an emit waits for the next one. This second emit runs the late
    // handler added by the first and adds another, which does not run yet, so the log holds one
    // late.
    sig.emit();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "fourth", "late"}));
}

struct Button : Node {
    Signal<> pressed;
};

TEST(Signal, NodeOfTheSignalFreedDuringItsOwnEmit) {
    // Outside any tree the node (and so the signal) is deleted mid-emit: the
    // emit must stop without touching it.
    Node parent("Dialog");
    auto* button = parent.make_child<Button>();
    int after = 0;
    button->pressed.connect([&] { button->free(); });
    button->pressed.connect([&] { ++after; });
    button->pressed.emit();
    EXPECT_EQ(after, 0) << "a destroyed signal stops calling";
    EXPECT_EQ(parent.get_child_count(), 0);
}

TEST(Signal, NodeOfTheSignalFreedDuringEmitFromInput) {
    // Inside a dispatch the memory waits for the end of the step, and
    // handlers owned by the freed node are skipped.
    struct Pressable : CanvasItem {
        Signal<> pressed;
        MouseFilter get_pick_filter() const override { return MouseFilter::STOP; }
        // Accepts any point, so the event below needs no position to reach this item.
        bool _has_point(Vector2) const override { return true; }
        void _gui_input(InputEvent& e) override {
            pressed.emit();
            set_name("touched after emit");  // still valid memory
        }
    };
    SceneTree tree;
    auto* p = tree.get_root()->make_child<Pressable>();
    int owned_calls = 0;
    // Connected without an owner, so this handler runs; the one after it belongs to p and is
    // dropped once p is freed.
    p->pressed.connect([&] { p->free(); });
    p->pressed.connect(p, [&] { ++owned_calls; });
    InputEvent e;
    e.type = InputType::MOUSE_BUTTON;
    e.button = MOUSE_BUTTON_LEFT;
    e.pressed = true;
    tree.push_input(e);
    tree.frame(0);
    EXPECT_EQ(owned_calls, 0);
    EXPECT_EQ(tree.get_root()->get_child_count(), 0);
}

TEST(Signal, SignalDestroyedBeforeItsOwners) {
    SceneTree tree;
    Node* owner = tree.get_root()->make_child<Node>("Owner");
    {
        // The signal dies first, so it must take its listeners off owner; one left behind would
        // make owner->free() call into a destroyed signal.
        Signal<int> sig;
        sig.connect(owner, [](int) {});
        sig.connect_once(owner, [](int) {});
    }
    owner->free();  // the connections' free listeners are gone with the signal
    SUCCEED();
}

TEST(Signal, ConnectWithFreedOwnerIsRefused) {
    Signal<> sig;
    Node keep("Alive");
    EXPECT_NE(sig.connect(&keep, [] {}), 0u);
    // A node on the stack is dead after free() but keeps its storage until the scope ends, so
    // &keep still points to a real object. Id 0 means that no connection was made.
    keep.free();
    EXPECT_EQ(sig.connect(&keep, [] {}), 0u) << "a dead owner gets no connection";
    EXPECT_EQ(sig.get_connection_count(), 0);
}

}  // namespace
}  // namespace cp
