// ScreenFixture: the game as `cardpet` starts it, headless, for screen tests.
// A fresh temporary data folder with real save_data.cfg and daily_quests.cfg
// stores, a ManualClock, a seeded Rng, an empty asset root (every picture is
// missing), the services installed and the real scene registry. The game
// starts on first use (open, tree, context...), so a test may first write
// save files or set the clock. Input goes through the tree's real dispatch:
// press() clicks a control at its centre, so a hidden, covered or disabled
// control is not pressed and the test fails saying why.
//
//   TEST_F(MyScreenTest, ...) { open("DeckBuilder"); press("BackButton");
//       ASSERT_TRUE(wait_for_scene("MainMenu")); EXPECT_EQ(read_save()..., ...); }
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/Clock.h"
#include "engine/core/ConfigFile.h"
#include "engine/core/Rng.h"
#include "engine/scene/SceneTree.h"
#include "game/save/SaveStore.h"
#include "support/Pointer.h"
#include "support/TempAssets.h"
#include "support/TempDir.h"

namespace cp {
class Control;
class GameContext;
class Renderer;
}  // namespace cp

namespace cp::test {

class ScreenFixture : public ::testing::Test {
public:
    static constexpr uint64_t SEED = 20260101;

    ScreenFixture();
    ~ScreenFixture() override;
    void TearDown() override;

    // --- the game ---------------------------------------------------------
    // Installs the services and registers the scenes (once; later calls do nothing).
    void start();
    // Ends the run (tree, services and stores are freed; the files stay) and
    // starts anew on the same folders, as a second launch of the game would.
    void restart();
    SceneTree& tree();
    GameContext& context();
    SaveStore& save_store();   // save_data.cfg
    SaveStore& daily_store();  // daily_quests.cfg
    const std::filesystem::path& data_dir() const { return _data.path(); }
    TempAssets& assets() { return _assets; }

    ManualClock clock;  // 2026-01-01 00:00 UTC until a test moves it
    Rng rng{SEED};

    // --- screens ----------------------------------------------------------
    // Changes to the registered scene and runs one frame; fails the test (and
    // returns null) for an unknown name.
    Node* open(std::string_view scene_name);
    template <class T>
    T* open_as(std::string_view scene_name) {
        return _as<T>(open(scene_name), scene_name);
    }
    // Changes to an empty full-screen control ("TestScreen", a plain
    // background) for tests that put widgets on a screen of their own.
    Control* open_empty_screen();
    Node* scene();
    std::string scene_name();
    // Runs frames until the open scene is `name` (a wipe takes about 0.5 s);
    // false after `limit` seconds.
    bool wait_for_scene(std::string_view name, double limit = 3.0);

    // --- finding nodes ----------------------------------------------------
    // "Name" is searched depth first in the open scene, then in the global
    // nodes (popups, services); "A/B" is a path from the open scene. find()
    // fails the test when the node is missing or not a T; find_optional()
    // only returns null.
    template <class T = Node>
    T* find(std::string_view name_or_path) {
        Node* n = _lookup(name_or_path);
        if (!n) ADD_FAILURE() << "no node \"" << name_or_path << "\" in scene " << scene_name();
        return _as<T>(n, name_or_path);
    }
    template <class T = Node>
    T* find_optional(std::string_view name_or_path) {
        return dynamic_cast<T*>(_lookup(name_or_path));
    }

    // --- captions -----------------------------------------------------------
    // A table of what a screen shows: each node (a label or a button, found
    // by name below the node `within`, or in the open scene when `within` is
    // empty) is shown and reads its text.
    struct Caption {
        std::string_view node;
        std::string_view text;
    };
    void expect_captions(std::string_view within, std::initializer_list<Caption> table);

    // --- input --------------------------------------------------------------
    // Presses and releases at the control's centre, then runs one frame.
    // Fails the test (false) when the control is missing, hidden, disabled,
    // off the canvas or covered by another control there.
    bool press(std::string_view name_or_path, Pointer kind = Pointer::MOUSE);
    // Empty when press() would reach the control; else the reason it would not.
    std::string why_not_pressable(Control* control);
    // At a canvas point: a quick press and release, a press held for
    // `seconds` of frames, a drag in `steps` moves spread over `seconds`.
    void tap(Vector2 at, Pointer kind = Pointer::MOUSE);
    void long_press(Vector2 at, double seconds, Pointer kind = Pointer::MOUSE);
    void drag(Vector2 from, Vector2 to, double seconds = 0.2, int steps = 8, Pointer kind = Pointer::MOUSE);
    // The parts, for gestures the helpers above do not cover.
    void pointer_down(Vector2 at, Pointer kind = Pointer::MOUSE, int button = MOUSE_BUTTON_LEFT);
    void pointer_move(Vector2 to, Pointer kind = Pointer::MOUSE);
    void pointer_up(Vector2 at, Pointer kind = Pointer::MOUSE, int button = MOUSE_BUTTON_LEFT);
    // Focuses the text field by pressing it, then types `text` as committed
    // text input; false (and a failure) when it cannot be pressed.
    bool type_text(std::string_view name_or_path, const std::string& text);
    // A key press (Enter, Escape...) to the focused control.
    void key(int32_t key);

    // --- time ---------------------------------------------------------------
    // Frames of 1/60 s for `seconds` of virtual time (game and real clocks alike).
    void advance(double seconds);
    double run_until_idle(double limit = 30.0);

    // --- files --------------------------------------------------------------
    // The files as they are on disk now, read afresh (empty when missing).
    ConfigFile read_save() const;
    ConfigFile read_daily() const;

    // --- pictures -----------------------------------------------------------
    // Draws the current frame headless (for pixel checks); null without SDL.
    std::unique_ptr<Renderer> render();
    // The same as the game's window of its default size on a 1920 × 1080
    // display shows it: scaled and letterboxed, text rasterised at that size.
    std::unique_ptr<Renderer> render_window();
    // Writes the current frame to the gallery as `name` (a .png file name),
    // listed under `screen` with `state`; fails the test when it cannot.
    bool screenshot(const std::string& name, const std::string& screen, const std::string& state);
    // The same at the default window size of a 1920 × 1080 display, as a
    // player sees it; the gallery names the shot so.
    bool window_screenshot(const std::string& name, const std::string& screen, const std::string& state);

private:
    Node* _lookup(std::string_view name_or_path);
    template <class T>
    T* _as(Node* n, std::string_view what) {
        if (!n) return nullptr;
        T* t = dynamic_cast<T*>(n);
        if (!t) ADD_FAILURE() << "node \"" << what << "\" is not a " << typeid(T).name();
        return t;
    }

    TempDir _data{"cardpet-data"};
    TempAssets _assets;
    std::unique_ptr<SaveStore> _save, _daily;
    std::unique_ptr<SceneTree> _tree;
    GameContext* _context = nullptr;
    Vector2 _pointer;  // where the last pointer event was, for moves
};

}  // namespace cp::test
