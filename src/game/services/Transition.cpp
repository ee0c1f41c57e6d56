#include "game/services/Transition.h"

#include <cmath>
#include <string>

#include "engine/render/PixelTexture.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/TextureRect.h"
#include "game/services/core/WipeBand.h"

namespace cp {

namespace {

// The band's shape in white; the mask's modulate gives it its colour. The
// picture depends only on the sizes, so it is computed once per run.
TexturePtr band_texture(Vector2 screen, float tooth, int width, int height) {
    WipeBand band{screen.x, screen.y, tooth, tooth};
    std::string key =
        "transition_band:" + std::to_string(tooth) + ":" + std::to_string(screen.x) + "x" + std::to_string(screen.y);
    std::vector<float> alpha;
    return PixelTexture::get_rows(key, width, height, [&](int y, int w, int h, uint8_t* rgba) {
        alpha.resize(static_cast<size_t>(w));
        band.row_opacity(y, w, h, alpha.data());
        for (float a : alpha) {
            *rgba++ = 255;
            *rgba++ = 255;
            *rgba++ = 255;
            *rgba++ = PixelTexture::to_byte(a);
        }
    });
}

}  // namespace

Transition::Transition() : CanvasLayer(GLOBAL_NAME) { set_layer(LAYER); }

Transition* Transition::get(SceneTree* tree) { return tree ? tree->get_global_as<Transition>(GLOBAL_NAME) : nullptr; }

void Transition::_ready() {
    if (!_solid_mask) _build();
}

// Both covers are sized from the screen once, when the service starts.
void Transition::_build() {
    if (SceneTree* tree = get_tree()) _screen = tree->get_canvas_size();
    auto solid = std::make_unique<ColorRect>("solid_mask");
    solid->set_color(color);
    solid->set_rect(Rect2({0, 0}, _screen));
    solid->set_mouse_filter(MouseFilter::IGNORE);
    solid->hide();
    _solid_mask = add_child(std::move(solid));

    float band_w = _screen.x + 4 * tooth_size;
    auto band = std::make_unique<TextureRect>("tooth_mask");
    band->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    band->set_stretch_mode(TextureRect::STRETCH_SCALE);
    band->set_self_modulate(color);
    band->set_rect(Rect2(-_screen.x - 2 * tooth_size, 0, band_w, _screen.y));
    band->set_mouse_filter(MouseFilter::IGNORE);
    band->hide();
    _tooth_mask = add_child(std::move(band));
}

void Transition::play_transition(std::function<void()> callback) {
    if (!_solid_mask) _build();
    // The band's picture (9 MB of pixels) is made for the first wipe, not
    // at start, where it would only wait.
    if (!_tooth_mask->get_texture()) {
        Vector2 size = _tooth_mask->get_size();
        _tooth_mask->set_texture(band_texture(_screen, tooth_size, static_cast<int>(std::lround(size.x)),
                                              static_cast<int>(std::lround(size.y))));
    }
    // The slides follow the screen width of this moment; the band itself was
    // sized once, when the service started.
    const float s = tooth_size;
    const float w = get_tree() ? get_tree()->get_canvas_size().x : _screen.x;
    _solid_mask->hide();
    _solid_mask->set_modulate(Color(1, 1, 1, 1));
    _tooth_mask->set_modulate(Color(1, 1, 1, 1));
    _tooth_mask->set_position(Vector2(-w - 2 * s, 0));
    _tooth_mask->show();

    if (_tween) _tween->kill();
    _tween = create_tween(this);
    _tween->set_ignore_time_scale(true);
    double half = duration * 0.5;
    _tween->tween_property(_tooth_mask, "position:x", static_cast<double>(-2 * s), half)
        .from(static_cast<double>(-w - 2 * s))
        .set_trans(Trans::LINEAR);
    _tween->tween_callback([this] { _cover(); });
    _tween->tween_callback([cb = std::move(callback)] {
        if (cb) cb();
    });
    _tween->tween_interval(HOLD_SECONDS);
    _tween->tween_callback([this] { _uncover(); });
    _tween->tween_property(_tooth_mask, "position:x", static_cast<double>(w + 2 * s), half)
        .set_trans(Trans::QUAD)
        .set_ease(Ease::OUT);
}

void Transition::_cover() {
    _tooth_mask->hide();
    _solid_mask->show();
}

void Transition::_uncover() {
    _solid_mask->hide();
    _tooth_mask->set_position(Vector2(-2 * tooth_size, 0));
    _tooth_mask->show();
}

}  // namespace cp
