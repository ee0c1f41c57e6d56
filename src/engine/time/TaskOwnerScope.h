// TaskOwnerScope: while it lives, tasks, timers and tweens started without an
// explicit owner belong to the given node. Code that is not a Node (the duel's
// rules core) starts its tasks under the screen's scope so they die with it.
#pragma once

#include <memory>

namespace cp {

class Node;
struct NodeLife;

class TaskOwnerScope {
public:
    explicit TaskOwnerScope(const Node* owner);  // null: no owner (the tree's root)
    explicit TaskOwnerScope(const Node& owner) : TaskOwnerScope(&owner) {}
    ~TaskOwnerScope();
    TaskOwnerScope(const TaskOwnerScope&) = delete;
    TaskOwnerScope& operator=(const TaskOwnerScope&) = delete;

private:
    std::shared_ptr<NodeLife> _life;
    const std::shared_ptr<NodeLife>* _saved;
};

}  // namespace cp
