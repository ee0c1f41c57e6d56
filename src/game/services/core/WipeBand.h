// WipeBand: the shape of the scene wipe's band. Both side edges of the band
// zigzag into triangular teeth, one tooth per tooth height down the screen,
// set in by up to one tooth width, and fade out smoothly over one tooth
// width. Pure arithmetic, so the picture the wipe draws can be computed once
// and the shape checked without a window.
#pragma once

namespace cp {

struct WipeBand {
    float screen_width = 1920;   // px
    float screen_height = 1080;  // px
    float tooth_height = 34;     // px down the edge per tooth
    float tooth_width = 34;      // px of set-in and of fade

    // Opacity (0..1) at x, y given as shares of the band's width and height
    // (0 at the left or top side, 1 at the right or bottom side).
    float opacity(float x, float y) const;
    // The same at the centre of pixel (px, py) of a band picture of w × h pixels.
    float pixel_opacity(int px, int py, int w, int h) const;
    // The same for the whole row py of that picture, into out[0..w): the
    // values pixel_opacity gives, bit for bit, without working out the
    // opaque middle of the row pixel by pixel.
    void row_opacity(int py, int w, int h, float* out) const;

private:
    // What one height of the band shares: where the left fade runs from and
    // to, and the right one, as shares of the width.
    struct Row {
        float left0 = 0, left1 = 0, right0 = 0, right1 = 0;
        bool solid = false;  // a band without shape: opaque everywhere
    };
    Row row_at(float y) const;
    static float opacity_in(const Row& row, float x);
};

}  // namespace cp
