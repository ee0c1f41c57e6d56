// Toast: a short message that appears near the top of the screen, holds,
// then rises while it fades out and frees itself. Each screen gives its own
// look and timing (ToastStyle); toasts never queue, so quick ones overlap.
// The toast belongs to the node it is shown on: leaving the screen mid-way
// frees it with its animation.
#pragma once

#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "game/ui/GameTheme.h"

namespace cp {

struct ToastStyle {
    int font_size = 22;
    Color text_color = GameTheme::WHITE;
    Color fill = GameTheme::TOAST_FILL;
    float corner_radius = 8;
    Vector2 margin{20, 10};       // px around the text: left and right, top and bottom
    float max_width = 500;        // the text wraps at this width less the margins
    float fixed_width = 0;        // > 0: always this wide, the text centred in it
    Vector2 min_content{44, 28};  // the text area is never smaller
    float top_ratio = 0.15f;      // its top edge at this share of the screen height...
    float top_offset = 0;         // ...moved by this many px
    int measure_frames = 0;       // frames before it shows; twice that when the text wraps
    double fade_in = 0.15;
    double hold = 1.6;
    double fade_out = 0.6;  // while rising
    float rise = 40;
    int z_index = 0;
    bool real_time = false;  // unaffected by the game's speed
    HorizontalAlignment text_align = HORIZONTAL_ALIGNMENT_CENTER;
    // In a container (a column of messages): the container places and sizes
    // it, and it fades out where it stands instead of rising.
    bool placed_by_parent = false;
};

class Toast : public PanelContainer {
public:
    static constexpr const char* NODE_NAME = "Toast";

    Toast(std::string text, ToastStyle style);
    // Shows `text` on `parent` (a node that covers the screen: a screen's root
    // control or a CanvasLayer) and returns the toast; null without a parent.
    static Toast* show(Node* parent, std::string text, const ToastStyle& style = {});

    Label* get_label() const { return _label; }
    // Whether the text was too wide for one line and wraps.
    bool is_wrapped() const { return _wrapped; }

    void _ready() override;
    void _process(double delta) override;

private:
    void _build(const std::string& text);
    void _animate();

    ToastStyle _style;
    Label* _label = nullptr;
    int _frames_left = 0;
    bool _wrapped = false;
};

}  // namespace cp
