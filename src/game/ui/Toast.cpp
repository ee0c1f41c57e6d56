/*
 * Measures the text, builds the panel around it, then plays one tween that ends by freeing the
 * toast. The constructor settles the size and, unless the parent places the toast, its position.
 * Once in the tree, _ready() either starts the animation at once or lets _process() count frames
 * first. The position must be settled before the animation starts, because the rise is worked out
 * from it.
 */
#include "game/ui/Toast.h"

#include <algorithm>
#include <memory>

#include "engine/render/Text.h"
#include "engine/scene/SceneTree.h"
#include "engine/time/Tween.h"
#include "engine/ui/Label.h"
#include "game/ui/GameTheme.h"

namespace cp {

Toast::Toast(std::string text, ToastStyle style) : PanelContainer(NODE_NAME), _style(style) { _build(text); }

Toast* Toast::show(Node* parent, std::string text, const ToastStyle& style) {
    if (!parent) return nullptr;
    return parent->add_child(std::make_unique<Toast>(std::move(text), style));
}

// The text area: one line as wide as the text (never below the minimum), or,
// when the text is wider than the toast allows, wrapped at that width.
void Toast::_build(const std::string& text) {
    set_mouse_filter(MOUSE_FILTER_IGNORE);
    set_z_index(_style.z_index);
    add_theme_stylebox_override("panel", [&] {
        auto box = GameTheme::flat_style(_style.fill, _style.corner_radius);
        box->set_content_margin(SIDE_LEFT, _style.margin.x);
        box->set_content_margin(SIDE_RIGHT, _style.margin.x);
        box->set_content_margin(SIDE_TOP, _style.margin.y);
        box->set_content_margin(SIDE_BOTTOM, _style.margin.y);
        return box;
    }());

    float widest = (_style.fixed_width > 0 ? _style.fixed_width : _style.max_width) - 2 * _style.margin.x;
    float one_line = measure_text(text, _style.font_size).x;
    _wrapped = one_line > widest;
    // With the default style the room is 500 - 2 * 20 = 460: a 300 px text gets 300, a 20 px one
    // the minimum of 44, and a 600 px one wraps at 460.
    float width = _style.fixed_width > 0 || _wrapped ? widest : std::max(one_line, _style.min_content.x);

    _label = make_child<Label>("Text");
    _label->set_text(text);
    GameTheme::style_label(_label, _style.font_size, _style.text_color);
    _label->set_horizontal_alignment(_style.text_align);
    _label->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    _label->set_mouse_filter(MOUSE_FILTER_IGNORE);
    if (_wrapped) _label->set_autowrap_mode(AUTOWRAP_WORD_SMART);
    _label->set_custom_minimum_size({width, _style.min_content.y});

    if (!_style.placed_by_parent) {
        // Asked for only now, since the label's text, wrapping and minimum size feed into it.
        Vector2 size = get_combined_minimum_size();
        Vector2 screen = SceneTree::CANVAS_SIZE;
        set_rect(Rect2(std::floor((screen.x - size.x) / 2), screen.y * _style.top_ratio + _style.top_offset, size.x,
                       size.y));
    }
    // Transparent from the start, so the toast is not seen while the measure frames pass.
    set_modulate(Color(1, 1, 1, 0));
    _frames_left = _wrapped ? 2 * _style.measure_frames : _style.measure_frames;
}

void Toast::_ready() {
    set_process(_frames_left > 0);
    if (_frames_left == 0) _animate();
}

void Toast::_process(double) {
    // A count of 2 skips the first frame and starts the animation on the second.
    if (--_frames_left > 0) return;
    set_process(false);
    _animate();
}

void Toast::_animate() {
    TweenRef tw = create_tween(this);
    tw->set_ignore_time_scale(_style.real_time);
    tw->tween_property(this, "modulate:a", 1.0, _style.fade_in).set_trans(Trans::QUAD).set_ease(Ease::IN);
    tw->tween_interval(_style.hold);
    tw->tween_property(this, "modulate:a", 0.0, _style.fade_out).set_trans(Trans::QUAD).set_ease(Ease::IN);
    // The rise runs in parallel with the fade-out added just before it, so both take fade_out
    // seconds.
    if (!_style.placed_by_parent)
        tw->parallel()
            .tween_property(this, "position:y", get_position().y - _style.rise, _style.fade_out)
            .set_trans(Trans::QUAD)
            .set_ease(Ease::OUT);
    // The callback goes through a NodeRef and checks it, so it does not rely on a bare pointer to
    // the toast.
    NodeRef<Toast> self(this);
    tw->tween_callback([self] {
        if (Toast* t = self.get()) t->queue_free();
    });
}

}  // namespace cp
