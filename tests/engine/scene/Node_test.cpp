/*
 * Builds small node trees and checks callback order, unique sibling names, path lookup, moving and
 * reparenting, and the moment a freed node dies. Probe writes its callbacks into a vector owned by
 * the test, so a test compares whole sequences and clears the log between phases. NodeRef handles
 * tell whether a node is still alive once its raw pointer may no longer be used.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneTree.h"

namespace cp {
namespace {

// Records every lifecycle callback as "name:event" in a shared log.
struct Probe : Node {
    // Not owned. Tests declare the vector before the tree, so it still exists when tearing the
    // tree down runs _exit_tree.
    std::vector<std::string>* log;
    Probe(std::string name, std::vector<std::string>* l) : Node(std::move(name)), log(l) {}
    void _enter_tree() override { log->push_back(get_name() + ":enter"); }
    void _ready() override { log->push_back(get_name() + ":ready"); }
    void _exit_tree() override { log->push_back(get_name() + ":exit"); }
    void _process(double delta) override { log->push_back(get_name() + ":process"); }
};

TEST(Node, EnterTopDownReadyChildrenFirstExitChildrenFirst) {
    std::vector<std::string> log;
    SceneTree tree;
    auto a = std::make_unique<Probe>("A", &log);
    a->make_child<Probe>("B", &log)->make_child<Probe>("C", &log);
    a->make_child<Probe>("D", &log);
    EXPECT_TRUE(log.empty()) << "nothing runs outside a tree";

    // Entering goes parent first and readiness comes back up: B waits for C, and A waits for B and
    // D, so _ready can rely on the children being ready.
    Node* raw = tree.get_root()->add_child(std::move(a));
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "B:enter", "C:enter", "D:enter", "C:ready", "B:ready",
                                             "D:ready", "A:ready"}));
    log.clear();

    // Exit is the exact reverse of the enter order A B C D. remove_child hands ownership to the
    // caller and leaves the subtree intact, which is why the path B/C still resolves below.
    auto owned = tree.get_root()->remove_child(raw);
    ASSERT_EQ(owned.get(), raw);
    EXPECT_EQ(log, (std::vector<std::string>{"D:exit", "C:exit", "B:exit", "A:exit"}));
    EXPECT_FALSE(raw->is_inside_tree());
    EXPECT_FALSE(raw->get_node("B/C")->is_inside_tree());
    log.clear();

    tree.get_root()->add_child(std::move(owned));
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter", "B:enter", "C:enter", "D:enter"})) << "_ready runs once";
}

TEST(Node, SiblingNamesStayUnique) {
    Node parent("P");
    // Wanted name, then the name given. The rows share one parent, so each depends on those before
    // it. A clash counts up from the trailing number: Card2 finds 2 and 3 taken and becomes Card4,
    // Slot9 becomes Slot10, and a name without a number starts at 2.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Card", "Card"},   {"Card", "Card2"},   {"Card", "Card3"}, {"Card2", "Card4"},
        {"Slot9", "Slot9"}, {"Slot9", "Slot10"}, {"卡牌", "卡牌"},  {"卡牌", "卡牌2"},
    };
    for (const auto& [wanted, got] : cases) EXPECT_EQ(parent.make_child<Node>(wanted)->get_name(), got) << wanted;

    Node* unnamed = parent.make_child<Node>();
    EXPECT_EQ(unnamed->get_name().rfind("@Node@", 0), 0u);
    Node* renamed = parent.get_child(0);
    // Child 0 is the one called Card. Card3 belongs to a sibling and Card4 was handed out above,
    // so the count stops at Card5.
    renamed->set_name("Card3");
    EXPECT_EQ(renamed->get_name(), "Card5") << "set_name also avoids a sibling's name";
}

TEST(Node, PathsAndFindChild) {
    SceneTree tree;
    Node* scene = tree.get_root()->make_child<Node>("Main");
    Node* panel = scene->make_child<Node>("Panel");
    Node* ok = panel->make_child<Node>("OK");
    Node* deep = scene->make_child<Node>("List")->make_child<Node>("Row")->make_child<Node>("OK");

    // Paths are resolved from scene. An empty path is the node itself, a leading slash starts at
    // the top and must name root first, so /Main finds nothing, and a missing step gives null.
    const std::vector<std::pair<std::string, Node*>> cases = {
        {"Panel/OK", ok},   {"Panel/../Panel/OK", ok}, {"./Panel", panel},
        {"", scene},        {"..", tree.get_root()},   {"/root/Main/Panel", panel},
        {"/Main", nullptr}, {"Panel/Nope", nullptr},   {"List/Row/OK", deep},
    };
    for (const auto& [path, want] : cases) EXPECT_EQ(scene->get_node(path), want) << path;
    EXPECT_EQ(scene->find_child("OK"), ok) << "depth-first: Panel comes before List";
    EXPECT_EQ(scene->find_child("Row"), deep->get_parent());
    EXPECT_EQ(scene->find_child("Row", false), nullptr);
}

TEST(Node, MoveChildAndReparentAtIndex) {
    Node p("P");
    Node* a = p.make_child<Node>("A");
    Node* b = p.make_child<Node>("B");
    Node* c = p.make_child<Node>("C");
    auto names = [](const Node& n) {
        std::string s;
        for (Node* c : n.get_children()) s += c->get_name();
        return s;
    };
    // The index is the place the node ends up in, and -1 means last.
    p.move_child(a, -1);
    EXPECT_EQ(names(p), "BCA");
    p.move_child(a, 0);
    EXPECT_EQ(names(p), "ABC");
    p.move_child(c, 1);
    EXPECT_EQ(names(p), "ACB");
    EXPECT_EQ(b->get_index(), 2);

    Node* q = p.make_child<Node>("Q");
    q->make_child<Node>("B");
    b->reparent(q, 0);
    EXPECT_EQ(names(p), "ACQ");
    EXPECT_EQ(names(*q), "B2B") << "the newcomer is renamed, not the resident";
    EXPECT_EQ(b->get_parent(), q);

    // Child 0 of q is now b. Accepting the move would make q its own ancestor and cut both off
    // from p.
    q->reparent(q->get_child(0));  // below itself: refused
    EXPECT_EQ(q->get_parent(), &p);
}

TEST(Node, FreeNullsHandlesAndRunsListenersChildrenFirst) {
    std::vector<std::string> log;
    SceneTree tree;
    Node* a = tree.get_root()->make_child<Probe>("A", &log);
    Node* b = a->make_child<Probe>("B", &log);
    NodeRef<Node> ra(a), rb(b);
    std::vector<std::string> freed;
    a->life()->add_free_listener([&] { freed.push_back("A"); });
    b->life()->add_free_listener([&] { freed.push_back("B"); });
    uint64_t dropped = a->life()->add_free_listener([&] { freed.push_back("never"); });
    a->life()->remove_free_listener(dropped);
    log.clear();

    a->free();
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    EXPECT_EQ(freed, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(log, (std::vector<std::string>{"B:exit", "A:exit"}));
    EXPECT_EQ(tree.get_root()->get_child_count(), 0);
}

TEST(Node, QueueFreeWaitsForTheEndOfTheFrame) {
    std::vector<std::string> log;
    SceneTree tree;
    Node* a = tree.get_root()->make_child<Probe>("A", &log);
    NodeRef<Node> ref(a);
    a->queue_free();
    a->queue_free();
    EXPECT_TRUE(ref) << "still alive until the frame ends";
    EXPECT_TRUE(a->is_queued_for_deletion());
    tree.frame(1.0 / 60);
    EXPECT_FALSE(ref);
}

TEST(Node, ProcessRunsInTreeOrderWithScaledDelta) {
    std::vector<std::string> log;
    SceneTree tree;
    Node* a = tree.get_root()->make_child<Probe>("A", &log);
    a->make_child<Probe>("A1", &log);
    tree.get_root()->make_child<Probe>("B", &log)->set_process(false);
    log.clear();
    tree.frame(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"A:process", "A1:process"}));

    struct Delta : Node {
        double got = -1;
        void _process(double d) override { got = d; }
    };
    auto* d = tree.get_root()->make_child<Delta>();
    // The frame's 0.25 s times a scale of 2 gives a delta of 0.5.
    tree.time_scale = 2.0;
    tree.frame(0.25);
    EXPECT_DOUBLE_EQ(d->got, 0.5);
}

// A node that frees something from inside its own callback; under ASan any
// touch of freed memory fails the test.
struct SelfFreeing : Node {
    enum class When { PROCESS, READY, ENTER, EXIT_PARENT } when;
    // Node to free; null means the node frees itself. Set it before the node enters the tree,
    // because ENTER and READY fire during add_child.
    Node* victim = nullptr;
    SelfFreeing(When w) : Node("S"), when(w) {}
    Node* target() { return victim ? victim : this; }
    void _enter_tree() override {
        if (when == When::ENTER) target()->free();
    }
    void _ready() override {
        if (when == When::READY) target()->free();
    }
    void _process(double) override {
        if (when == When::PROCESS) target()->free();
    }
};

TEST(Node, FreeingFromInsideOwnCallbacksIsSafe) {
    using W = SelfFreeing::When;
    for (W when : {W::PROCESS, W::READY, W::ENTER}) {
        for (bool free_parent : {false, true}) {
            SceneTree tree;
            auto parent = std::make_unique<Node>("P");
            auto* s = parent->make_child<SelfFreeing>(when);
            Node* p = parent.get();
            if (free_parent) s->victim = p;
            NodeRef<Node> rs(s), rp(p);
            // The sibling comes after s, so the walk over p's children still has a node to visit
            // once s, or p itself, has been freed.
            auto sibling = std::make_unique<Node>("Sibling");
            p->add_child(std::move(sibling));
            tree.get_root()->add_child(std::move(parent));
            tree.frame(1.0 / 60);
            EXPECT_FALSE(rs) << static_cast<int>(when) << free_parent;
            EXPECT_EQ(bool(rp), !free_parent);
        }
    }
}

TEST(Node, FreeingAnAncestorFromExitTreeIsSafe) {
    struct FreesGrandparent : Node {
        void _exit_tree() override { get_parent()->get_parent()->free(); }
    };
    SceneTree tree;
    Node* g = tree.get_root()->make_child<Node>("G");
    Node* p = g->make_child<Node>("P");
    p->make_child<FreesGrandparent>();
    NodeRef<Node> rg(g), rp(p);
    // Freeing p makes its child leave the tree, and that child's _exit_tree frees g, so a second
    // free starts above p while the first is still running.
    p->free();
    EXPECT_FALSE(rp);
    EXPECT_FALSE(rg);
    tree.frame(0);
}

TEST(Node, RemovedSubtreeIsDeletedByItsOwner) {
    SceneTree tree;
    Node* a = tree.get_root()->make_child<Node>("A");
    Node* b = a->make_child<Node>("B");
    NodeRef<Node> rb(b);
    {
        auto owned = tree.get_root()->remove_child(a);
        EXPECT_TRUE(rb);
        // This ends the life of the subtree, which clears rb, but leaves a's memory to owned,
        // which releases it at the closing brace. Deleting it here as well would be a double
        // delete.
        owned->free();  // no parent: dies, but the unique_ptr still owns it
        EXPECT_FALSE(rb);
    }
    EXPECT_EQ(tree.get_root()->get_child_count(), 0);
}

}  // namespace
}  // namespace cp
