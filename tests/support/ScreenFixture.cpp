/*
 * Runs the game's scenes headless over a temporary data folder and drives them with pointer, key
 * and text events and virtual time. tree() and context() start the game on first use, so a test
 * can prepare files and the clock before that. Gestures are built from pointer_down, pointer_move
 * and pointer_up, which share the last pointer position; tap, long_press and drag then run a frame
 * so the next check sees the result. Nodes handed out belong to the tree and must not be used
 * after restart() has freed it.
 */
#include "support/ScreenFixture.h"

#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/BaseButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/Control.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "game/GameScenes.h"
#include "game/services/GameContext.h"
#include "game/services/Services.h"
#include "game/ui/GameTheme.h"
#include "support/Gallery.h"

namespace cp::test {

namespace {

// A readable name for a node in failure messages: its path below the root.
std::string describe(const Node* n) {
    std::string path;
    // The loop stops at the node without a parent, so the root's own name is left out: a button in
    // a box of a menu reads "/Menu/Box/Button".
    for (; n && n->get_parent(); n = n->get_parent()) path = "/" + n->get_name() + path;
    return path.empty() ? "(root)" : path;
}

}  // namespace

// The stores are made here and not in start(), so save_store() and daily_store() work before the
// game runs.
ScreenFixture::ScreenFixture() {
    _save = std::make_unique<SaveStore>(data_dir().string(), SAVE_FILE);
    _daily = std::make_unique<SaveStore>(data_dir().string(), DAILY_FILE);
}

// The services were given the stores, the clock and the rng, so the tree goes while all of these
// still exist.
ScreenFixture::~ScreenFixture() { _tree.reset(); }

// A failed test keeps its data folder so its files can be looked at.
void ScreenFixture::TearDown() {
    if (!HasFailure()) return;
    // TearDown runs before the destructor, so the folder is marked before its TempDir member is
    // destroyed.
    _data.keep();
    std::printf("data folder kept: %s\n", data_dir().c_str());
}

void ScreenFixture::start() {
    if (_tree) return;
    _tree = std::make_unique<SceneTree>(true);
    _context = install_services(*_tree, {*_save, *_daily, clock, rng, nullptr}).context;
    register_game_scenes(*_tree);
}

// The tree must go first: its services use the old stores, and start() does nothing while a tree
// exists. The clock and the rng are not reset, so time and the random sequence carry on from the
// first run.
void ScreenFixture::restart() {
    _tree.reset();
    _context = nullptr;
    _save = std::make_unique<SaveStore>(data_dir().string(), SAVE_FILE);
    _daily = std::make_unique<SaveStore>(data_dir().string(), DAILY_FILE);
    start();
}

SceneTree& ScreenFixture::tree() {
    start();
    return *_tree;
}

GameContext& ScreenFixture::context() {
    start();
    return *_context;
}

SaveStore& ScreenFixture::save_store() { return *_save; }
SaveStore& ScreenFixture::daily_store() { return *_daily; }

Node* ScreenFixture::open(std::string_view scene_name) {
    if (!tree().change_scene(scene_name)) {
        ADD_FAILURE() << "no scene registered as \"" << scene_name << "\"";
        return nullptr;
    }
    tree().frame(SceneTree::FRAME_SECONDS);
    // Read after the frame, so this is the scene that is current once the change has had a frame
    // to run.
    return scene();
}

Control* ScreenFixture::open_empty_screen() {
    auto screen = std::make_unique<Control>("TestScreen");
    screen->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    auto* bg = screen->make_child<ColorRect>("Background");
    bg->set_color(GameTheme::SKY);
    bg->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    // Without this the background could be what pick_item finds wherever a test's own widgets
    // leave the screen bare.
    bg->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    // Taken before the move below, which leaves the unique_ptr empty.
    Control* raw = screen.get();
    tree().change_scene_to(std::move(screen), "TestScreen");
    tree().frame(SceneTree::FRAME_SECONDS);
    return raw;
}

Node* ScreenFixture::scene() { return tree().get_current_scene(); }

std::string ScreenFixture::scene_name() { return tree().get_current_scene_name(); }

bool ScreenFixture::wait_for_scene(std::string_view name, double limit) {
    for (double t = 0; t < limit; t += SceneTree::FRAME_SECONDS) {
        // Tested before each frame, so a scene that is already open costs no frames. A matching
        // name is not enough while another change is pending. At 1/60 s a frame, the default limit
        // of 3 s allows about 180 frames.
        if (scene_name() == name && !tree().is_scene_change_pending()) return true;
        tree().frame(SceneTree::FRAME_SECONDS);
    }
    return scene_name() == name;
}

Node* ScreenFixture::_lookup(std::string_view name_or_path) {
    Node* sc = scene();
    if (name_or_path.find('/') != std::string_view::npos) {
        // A leading slash starts at the root, any other path at the open scene. A path that finds
        // nothing is not tried again as a plain name.
        if (name_or_path.front() == '/') return tree().get_root()->get_node(name_or_path);
        return sc ? sc->get_node(name_or_path) : nullptr;
    }
    if (sc)
        if (Node* n = sc->find_child(name_or_path)) return n;
    // Reached when no scene is open or it has no such node, so a scene's own node wins over a
    // global one of the same name.
    return tree().get_root()->find_child(name_or_path);
}

void ScreenFixture::expect_captions(std::string_view within, std::initializer_list<Caption> table) {
    Node* scope = within.empty() ? nullptr : find<Node>(within);
    // find() has already failed the test for a missing scope, so the rows are not reported one by
    // one as well.
    if (!within.empty() && !scope) return;
    for (const Caption& row : table) {
        Node* n = scope ? scope->find_child(row.node) : _lookup(row.node);
        std::string text = "<missing>";
        if (auto* l = dynamic_cast<Label*>(n))
            text = l->get_text();
        else if (auto* b = dynamic_cast<Button*>(n))
            text = b->get_text();
        else if (n)
            text = "<neither a label nor a button>";
        // EXPECT lets the loop go on, so one run reports every wrong row. A missing node shows up
        // as "<missing>" in place of its text.
        EXPECT_EQ(text, row.text) << "node " << row.node << (within.empty() ? "" : " in ") << within;
        if (auto* c = dynamic_cast<CanvasItem*>(n)) {
            EXPECT_TRUE(c->is_visible_in_tree()) << "node " << row.node << " is hidden";
        }
    }
}

std::string ScreenFixture::why_not_pressable(Control* control) {
    if (!control) return "it does not exist";
    if (!control->is_inside_tree()) return "it is not in the tree";
    if (!control->is_visible_in_tree()) return "it is hidden";
    if (auto* b = dynamic_cast<BaseButton*>(control); b && b->is_disabled()) return "it is disabled";
    // Brings the layout up to date first, since the centre taken next depends on the control's
    // current rectangle.
    SceneTree::run_layout_hook();
    Vector2 c = control->get_global_rect().center();
    std::string at = "(" + std::to_string(int(c.x)) + ", " + std::to_string(int(c.y)) + ")";
    if (!Rect2(Vector2{}, tree().get_canvas_size()).has_point(c)) return "its centre " + at + " is off the canvas";
    CanvasItem* hit = tree().pick_item(c);
    if (!hit) return "nothing takes the pointer at its centre " + at;
    // A hit on a descendant counts as reaching the control, so a label inside a button does not
    // cover it. Anything else found at that point does, even a parent of the control.
    if (hit != control && !control->is_ancestor_of(hit)) return "it is covered at " + at + " by " + describe(hit);
    return {};
}

bool ScreenFixture::press(std::string_view name_or_path, Pointer kind) {
    auto* control = find<Control>(name_or_path);
    if (!control) return false;
    std::string why = why_not_pressable(control);
    if (!why.empty()) {
        ADD_FAILURE() << "cannot press \"" << name_or_path << "\": " << why;
        return false;
    }
    // No frame runs between the check and this tap, so the centre is still the point that was
    // checked.
    tap(control->get_global_rect().center(), kind);
    return true;
}

// No virtual time passes between press and release; the single frame comes after both.
void ScreenFixture::tap(Vector2 at, Pointer kind) {
    pointer_down(at, kind);
    pointer_up(at, kind);
    tree().frame(SceneTree::FRAME_SECONDS);
}

// The frames run while the button is down, so whatever counts the time held sees it pass before
// the release.
void ScreenFixture::long_press(Vector2 at, double seconds, Pointer kind) {
    pointer_down(at, kind);
    advance(seconds);
    pointer_up(at, kind);
    tree().frame(SceneTree::FRAME_SECONDS);
}

void ScreenFixture::drag(Vector2 from, Vector2 to, double seconds, int steps, Pointer kind) {
    // Zero or negative steps would divide by zero below or send no move at all.
    steps = std::max(steps, 1);
    pointer_down(from, kind);
    for (int i = 1; i <= steps; ++i) {
        advance(seconds / steps);
        // Each point is worked out from the start, so rounding does not add up and the last move
        // has factor 1. From (0, 0) to (80, 0) in 8 steps over 0.2 s, each move goes 10 px further
        // after a wait of 0.025 s.
        pointer_move(from + (to - from) * (float(i) / float(steps)), kind);
    }
    pointer_up(to, kind);
    tree().frame(SceneTree::FRAME_SECONDS);
}

void ScreenFixture::pointer_down(Vector2 at, Pointer kind, int button) {
    _pointer = at;
    pointer_button(tree(), at, true, kind, button);
}

void ScreenFixture::pointer_move(Vector2 to, Pointer kind) {
    // The qualifier is needed because this method hides the free function of the same name.
    // _pointer still holds the previous position here, which gives the event its relative motion;
    // it is updated only afterwards.
    test::pointer_move(tree(), to, _pointer, kind);
    _pointer = to;
}

void ScreenFixture::pointer_up(Vector2 at, Pointer kind, int button) {
    _pointer = at;
    pointer_button(tree(), at, false, kind, button);
}

bool ScreenFixture::type_text(std::string_view name_or_path, const std::string& text) {
    auto* field = find<TextField>(name_or_path);
    if (!field || !press(name_or_path)) return false;
    // The text event names no target, so without the focus the text would not go to this field.
    if (!field->has_focus()) {
        ADD_FAILURE() << "\"" << name_or_path << "\" did not take the focus when pressed";
        return false;
    }
    InputEvent e;
    e.type = InputType::TEXT;
    e.text = text;
    // The whole text goes in as one event, and no frame follows; a test that needs one runs it
    // itself.
    tree().dispatch_input(e);
    return true;
}

// Sends the press alone, with no release and no frame after it.
void ScreenFixture::key(int32_t k) {
    InputEvent e;
    e.type = InputType::KEY;
    e.key = k;
    e.pressed = true;
    tree().dispatch_input(e);
}

void ScreenFixture::advance(double seconds) { tree().advance(seconds); }

double ScreenFixture::run_until_idle(double limit) { return tree().run_until_idle(limit); }

// Reads the file and not the store, so a change that has not been written yet does not appear.
ConfigFile ScreenFixture::read_save() const {
    ConfigFile cfg;
    cfg.load((data_dir() / SAVE_FILE).string());
    return cfg;
}

ConfigFile ScreenFixture::read_daily() const {
    ConfigFile cfg;
    cfg.load((data_dir() / DAILY_FILE).string());
    return cfg;
}

// Draws the tree as it stands without running a frame, so taking a picture does not move the
// game's time on.
std::unique_ptr<Renderer> ScreenFixture::render() {
    auto r = Renderer::create_headless();
    if (!r) return nullptr;
    r->begin_frame();
    r->draw_tree(tree());
    return r;
}

namespace {

// The window the game opens on a 1920 × 1080 display with nothing taking room from it.
Window::Size full_hd_window() { return Window::default_size({1920, 1080}, {1920, 1080}); }

// A null renderer counts as a failed shot, so a screenshot test fails where no headless renderer
// can be made.
bool capture(Renderer* r, const std::string& path, const std::string& name) {
    bool ok = r && r->capture_png(path);
    if (!ok) ADD_FAILURE() << "could not write the screenshot " << name;
    return ok;
}

}  // namespace

std::unique_ptr<Renderer> ScreenFixture::render_window() {
    Window::Size size = full_hd_window();
    auto r = Renderer::create_headless_output(size.width, size.height);
    if (!r) return nullptr;
    r->begin_frame();
    r->draw_tree(tree());
    return r;
}

bool ScreenFixture::screenshot(const std::string& name, const std::string& screen, const std::string& state) {
    // The temporary renderer lives until the end of this full expression, so the raw pointer stays
    // valid throughout capture.
    return capture(render().get(), screenshot_path(name, screen, state), name);
}

bool ScreenFixture::window_screenshot(const std::string& name, const std::string& screen, const std::string& state) {
    Window::Size size = full_hd_window();
    // Uses the same size as render_window, so the caption matches the picture. A view that is not
    // empty also puts the shot ahead of the plain ones of its screen.
    std::string view = "default window of a 1920 × 1080 display (" + std::to_string(size.width) + " × " +
                       std::to_string(size.height) + ")";
    return capture(render_window().get(), screenshot_path(name, screen, state, view), name);
}

}  // namespace cp::test
