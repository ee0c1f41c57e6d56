// Signal: a typed list of handlers that run synchronously, in the order they
// were connected, each time the signal is emitted. A connection made with an
// owner node goes away when that node is freed, so no handler ever runs
// against a dead node. Emitting is safe while handlers connect, disconnect or
// free things (even the node that owns the signal): it walks a snapshot and
// skips connections that were cut in the meantime.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"

namespace cp {

// Unique across all signals of the process; 0 is never a valid id.
using ConnectionId = uint64_t;

inline ConnectionId next_connection_id() {
    static ConnectionId next = 0;
    return ++next;
}

struct ConnectOptions {
    const Node* owner = nullptr;  // the connection ends when this node is freed
    std::string key;              // the caller's name for the connection, for is_connected(key)
    bool one_shot = false;        // cut just before its first call
};

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() : _s(std::make_shared<State>()) {}
    ~Signal() {
        _s->dead = true;
        disconnect_all();
    }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // A handler takes the signal's arguments, or none at all.
    template <class F>
    ConnectionId connect(F&& fn) {
        return connect(ConnectOptions{}, std::forward<F>(fn));
    }
    template <class F>
    ConnectionId connect(const Node* owner, F&& fn) {
        ConnectOptions o;
        o.owner = owner;
        return connect(o, std::forward<F>(fn));
    }
    template <class F>
    ConnectionId connect_once(const Node* owner, F&& fn) {
        ConnectOptions o;
        o.owner = owner;
        o.one_shot = true;
        return connect(o, std::forward<F>(fn));
    }
    // With a key that is already connected, nothing is added and the existing
    // id is returned, so "connect once" is one call. Returns 0 when the owner
    // is already freed.
    template <class F>
    ConnectionId connect(const ConnectOptions& opts, F&& fn) {
        if (!opts.key.empty()) {
            for (auto& c : _s->conns)
                if (c->key == opts.key) return c->id;
        }
        auto c = std::make_shared<Conn>();
        c->id = next_connection_id();
        c->fn = wrap(std::forward<F>(fn));
        c->key = opts.key;
        c->one_shot = opts.one_shot;
        if (opts.owner) {
            const auto& life = opts.owner->life();
            if (!life->alive()) return 0;
            c->has_owner = true;
            c->owner = life;
            std::weak_ptr<State> weak = _s;
            ConnectionId id = c->id;
            c->listener = life->add_free_listener([weak, id] {
                if (auto s = weak.lock()) cut(*s, id, false);
            });
        }
        _s->conns.push_back(std::move(c));
        return _s->conns.back()->id;
    }

    bool disconnect(ConnectionId id) { return cut(*_s, id, true); }
    // Cuts every connection made with this key; returns how many.
    int disconnect_key(std::string_view key) {
        int n = 0;
        for (auto& id : ids_where([&](const Conn& c) { return c.key == key; })) n += cut(*_s, id, true) ? 1 : 0;
        return n;
    }
    // Cuts every connection made with this owner; returns how many.
    int disconnect_owner(const Node* owner) {
        int n = 0;
        auto life = owner ? owner->life() : nullptr;
        for (auto& id : ids_where([&](const Conn& c) { return c.has_owner && c.owner.lock() == life; }))
            n += cut(*_s, id, true) ? 1 : 0;
        return n;
    }
    void disconnect_all() {
        for (auto& id : ids_where([](const Conn&) { return true; })) cut(*_s, id, true);
    }

    bool is_connected(ConnectionId id) const {
        for (auto& c : _s->conns)
            if (c->id == id) return true;
        return false;
    }
    bool is_connected(std::string_view key) const {
        for (auto& c : _s->conns)
            if (c->key == key) return true;
        return false;
    }
    int get_connection_count() const { return static_cast<int>(_s->conns.size()); }

    void emit(Args... args) {
        std::shared_ptr<State> s = _s;  // keeps the list alive if the signal dies mid-emit
        if (s->conns.empty()) return;
        auto snapshot = s->conns;
        for (auto& c : snapshot) {
            if (s->dead) return;
            if (!c->connected) continue;
            if (c->has_owner) {
                auto life = c->owner.lock();
                if (!life || !life->alive()) continue;
            }
            if (c->one_shot) cut(*s, c->id, true);
            c->fn(args...);
        }
    }

private:
    struct Conn {
        ConnectionId id = 0;
        Handler fn;
        std::string key;
        bool one_shot = false;
        bool connected = true;
        bool has_owner = false;
        std::weak_ptr<NodeLife> owner;
        uint64_t listener = 0;
    };
    struct State {
        std::vector<std::shared_ptr<Conn>> conns;
        bool dead = false;
    };

    template <class F>
    static Handler wrap(F&& fn) {
        if constexpr (std::is_invocable_v<std::decay_t<F>&, Args...>) {
            return Handler(std::forward<F>(fn));
        } else {
            static_assert(std::is_invocable_v<std::decay_t<F>&>, "a handler takes the signal's arguments or none");
            return [f = std::forward<F>(fn)](Args...) mutable { f(); };
        }
    }

    template <class Pred>
    std::vector<ConnectionId> ids_where(Pred pred) const {
        std::vector<ConnectionId> ids;
        for (auto& c : _s->conns)
            if (pred(*c)) ids.push_back(c->id);
        return ids;
    }

    // remove_listener is false when called from the owner's own free listener.
    static bool cut(State& s, ConnectionId id, bool remove_listener) {
        for (size_t i = 0; i < s.conns.size(); ++i) {
            if (s.conns[i]->id != id) continue;
            std::shared_ptr<Conn> c = std::move(s.conns[i]);
            s.conns.erase(s.conns.begin() + static_cast<std::ptrdiff_t>(i));
            c->connected = false;
            if (remove_listener && c->listener) {
                if (auto life = c->owner.lock()) life->remove_free_listener(c->listener);
            }
            return true;
        }
        return false;
    }

    std::shared_ptr<State> _s;
};

}  // namespace cp
