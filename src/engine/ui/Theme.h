// Theme: the built-in look of every widget type, looked up by type and item
// name ("Button", "font_color"). A control first consults its own overrides
// (add_theme_color_override and friends), then this table. The game may
// change the default theme at start-up for a game-wide look.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/TextMap.h"
#include "engine/render/Texture.h"
#include "engine/ui/StyleBox.h"

namespace cp {

// Items of one kind (colours, sizes...) by type and name.
template <class T>
class ThemeTable {
public:
    void set(std::string_view type, std::string_view name, T value) {
        auto it = _types.find(type);
        if (it == _types.end()) it = _types.emplace(std::string(type), TextMap<T>{}).first;
        it->second.insert_or_assign(std::string(name), std::move(value));
    }
    const T* find(std::string_view type, std::string_view name) const {
        auto t = _types.find(type);
        if (t == _types.end()) return nullptr;
        auto i = t->second.find(name);
        return i == t->second.end() ? nullptr : &i->second;
    }

private:
    TextMap<TextMap<T>> _types;
};

class Theme {
public:
    static Theme& get_default();

    ThemeTable<Color> colors;
    ThemeTable<int> constants;
    ThemeTable<int> font_sizes;
    ThemeTable<StyleBoxPtr> styleboxes;
    ThemeTable<TexturePtr> icons;

    // Fills the table with the engine's own look (done once for the default theme).
    void fill_defaults();
};

// A control's own overrides: few entries each, searched in order.
template <class T>
class OverrideList {
public:
    void set(std::string_view name, T value) {
        for (auto& e : _items)
            if (e.first == name) {
                e.second = std::move(value);
                return;
            }
        _items.emplace_back(std::string(name), std::move(value));
    }
    bool remove(std::string_view name) {
        for (size_t i = 0; i < _items.size(); ++i)
            if (_items[i].first == name) {
                _items.erase(_items.begin() + static_cast<long>(i));
                return true;
            }
        return false;
    }
    const T* find(std::string_view name) const {
        for (const auto& e : _items)
            if (e.first == name) return &e.second;
        return nullptr;
    }

private:
    std::vector<std::pair<std::string, T>> _items;
};

}  // namespace cp
