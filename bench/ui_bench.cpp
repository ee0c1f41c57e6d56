// A frame of a screen of 1,000 controls (30 labels with Chinese text, 20
// pictures, the rest panels and colour rectangles in rows): the tree's
// update, the layout pass and the draw submission to the null renderer.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TextureRect.h"
#include "engine/ui/UiStats.h"
#include "engine/ui/VBoxContainer.h"

using namespace cp;

namespace {

constexpr int CONTROLS = 1000;
constexpr int ROWS = 25;
constexpr int LABELS = 30;
constexpr int PICTURES = 20;

struct Screen {
    std::unique_ptr<SceneTree> tree = std::make_unique<SceneTree>(true);
    std::unique_ptr<Renderer> renderer = Renderer::create_null();
    std::vector<Label*> labels;
    std::vector<Control*> leaves;
    int controls = 0;

    Screen() {
        auto* root = tree->get_root()->make_child<Control>("Screen");
        root->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
        auto* column = root->make_child<VBoxContainer>("Rows");
        column->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
        std::vector<HBoxContainer*> rows;
        for (int r = 0; r < ROWS; ++r) rows.push_back(column->make_child<HBoxContainer>("Row" + std::to_string(r)));
        // The root, the column and the 25 rows count too and make 27, so the loop below adds 973
        // leaves: k runs from 0 to 972, and the first 23 rows get 39 each, the last two 38.
        controls = 2 + ROWS;
        auto style = std::make_shared<StyleBoxFlat>();
        style->bg_color = {0.2f, 0.3f, 0.5f, 1};
        style->set_corner_radius_all(6);
        std::vector<uint8_t> px(32 * 32 * 4, 200);
        TexturePtr picture = Texture::from_pixels(32, 32, px);
        // The quotas run out before k does. Multiples of 32 offer 31 places for 30 labels, so k =
        // 960 becomes a colour rectangle; k % 48 == 7 offers 21 places for 20 pictures, so k = 967
        // becomes a panel.
        int labels_left = LABELS, pictures_left = PICTURES;
        for (int k = 0; controls < CONTROLS; ++k, ++controls) {
            HBoxContainer* row = rows[static_cast<size_t>(k % ROWS)];
            Control* c = nullptr;
            if (k % 32 == 0 && labels_left-- > 0) {
                auto* l = row->make_child<Label>();
                l->set_text("卡宠第" + std::to_string(k) + "号：火焰之心");
                l->add_theme_font_size_override("font_size", 20);
                labels.push_back(l);
                c = l;
            } else if (k % 48 == 7 && pictures_left-- > 0) {
                auto* t = row->make_child<TextureRect>();
                t->set_texture(picture);
                c = t;
            } else if (k % 2) {
                auto* p = row->make_child<Panel>();
                p->add_theme_stylebox_override("panel", style);
                c = p;
            } else {
                auto* cr = row->make_child<ColorRect>();
                cr->set_color({0.8f, 0.4f, 0.2f, 1});
                c = cr;
            }
            c->set_custom_minimum_size({12, 12});
            // Stored in creation order, so a leaf's index is its k.
            leaves.push_back(c);
        }
        // Runs the first layout and draw here, so benchmarks that build a Screen before their loop
        // time later frames only.
        frame();
    }

    void frame() {
        tree->frame(SceneTree::FRAME_SECONDS);
        renderer->begin_frame();
        renderer->draw_tree(*tree);
    }
};

// The statistics are running totals, so the caller copies them before its loop and this divides
// the growth by the iterations: 400 more placements over 200 iterations reads as 2 per frame. Call
// it after the loop, when the iteration count is final.
void report(benchmark::State& state, const UiStats& before, const Screen& s) {
    const UiStats& now = ui_stats();
    double n = static_cast<double>(state.iterations());
    state.counters["text_layouts/frame"] = static_cast<double>(now.text_layouts - before.text_layouts) / n;
    state.counters["placed/frame"] = static_cast<double>(now.controls_placed - before.controls_placed) / n;
    state.counters["controls"] = s.controls;
    state.counters["labels"] = static_cast<double>(s.labels.size());
}

// Nothing changes: no text is measured again and nothing is placed.
void BM_UiIdleFrame(benchmark::State& state) {
    Screen s;
    // Copied after the Screen is built, which keeps the work of its first frame out of the
    // per-frame counters.
    UiStats before = ui_stats();
    for (auto _ : state) s.frame();
    report(state, before, s);
}
BENCHMARK(BM_UiIdleFrame)->Unit(benchmark::kMicrosecond);

// A counter label changes its text every frame (a timer, a score).
void BM_UiFrameOneLabelChanges(benchmark::State& state) {
    Screen s;
    UiStats before = ui_stats();
    int n = 0;
    for (auto _ : state) {
        // Label 3 is the leaf with k = 96. The count wraps from 99 to 0, so the text differs from
        // the previous frame every time yet stays at one or two digits.
        s.labels[3]->set_text("剩余时间 " + std::to_string(n++ % 100));
        s.frame();
    }
    report(state, before, s);
}
BENCHMARK(BM_UiFrameOneLabelChanges)->Unit(benchmark::kMicrosecond);

// Ten controls animate (position, scale, modulate), as tweens do: no layout.
void BM_UiFrameTenAnimated(benchmark::State& state) {
    Screen s;
    UiStats before = ui_stats();
    float t = 0;
    for (auto _ : state) {
        t += 0.01f;
        for (int i = 0; i < 10; ++i) {
            // Takes leaves 0, 50 and so on up to 450: leaf 0 is a label, the other nine are colour
            // rectangles.
            Control* c = s.leaves[static_cast<size_t>(i * 50)];
            c->set_property("scale", Vector2(1 + t, 1 + t));
            // Uses only the fractional part of t, so alpha climbs from 0.5 towards 1 and drops
            // back: t = 1.25 gives 0.625. The scale has no such wrap and keeps growing.
            c->set_property("modulate:a", static_cast<double>(0.5f + 0.5f * (t - static_cast<int>(t))));
        }
        s.frame();
    }
    report(state, before, s);
}
BENCHMARK(BM_UiFrameTenAnimated)->Unit(benchmark::kMicrosecond);

// Building the whole screen and its first layout and draw.
void BM_UiBuildScreen(benchmark::State& state) {
    for (auto _ : state) {
        // Lives for one iteration, so tearing the screen down is timed along with building it.
        Screen s;
        benchmark::DoNotOptimize(s.controls);
    }
}
BENCHMARK(BM_UiBuildScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
