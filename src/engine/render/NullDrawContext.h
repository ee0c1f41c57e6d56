// NullDrawContext: counts what would be drawn and draws nothing, so a
// benchmark measures the widgets' draw submission without any SDL work.
#pragma once

#include "engine/render/DrawContext.h"

namespace cp {

class NullDrawContext : public DrawContext {
public:
    void draw_rect(const Rect2&, Color) override { count(_stats.rects); }
    void draw_rounded_rect(const Rect2&, const RoundedBox&) override { count(_stats.rounded_rects); }
    using DrawContext::draw_rounded_rect;
    void draw_texture(const TexturePtr&, const Rect2&, std::optional<Rect2>, Color) override { count(_stats.textures); }
    void draw_nine_slice(const TexturePtr&, const Rect2&, const NineSlice&, Color) override {
        count(_stats.nine_slices);
    }
    void draw_text(const TextLayout&, Vector2, Color, int, Color) override { count(_stats.texts); }
    void draw_line(Vector2, Vector2, Color, float) override { count(_stats.lines); }
    void draw_circle(Vector2, float, Color) override { count(_stats.rounded_rects); }
    void draw_geometry(const TexturePtr&, std::span<const DrawVertex>, std::span<const int>) override {
        count(_stats.geometry);
    }

private:
    void count(int64_t& field) {
        ++field;
        ++_stats.primitives;
    }
};

}  // namespace cp
