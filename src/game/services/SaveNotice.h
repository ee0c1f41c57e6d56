// SaveNotice: the global node "SaveNotice", the same above every screen, that
// tells the player what the save files' rules (SaveNotices) report: a
// damaged or restored file, a failed write, saving working again. Each
// message shows for a few seconds of real time near the top of the screen,
// one after another, and never takes pointer input.
#pragma once

#include <deque>
#include <string>

#include "engine/scene/CanvasItem.h"
#include "game/services/core/SaveNotices.h"

namespace cp {

class Label;
class Panel;
class SceneTree;

class SaveNotice : public CanvasLayer {
public:
    static constexpr const char* GLOBAL_NAME = "SaveNotice";
    static constexpr int LAYER = 1090;  // above the screens and popups, below the wipe
    static constexpr double SHOW_SECONDS = 4.0;

    SaveNotice(SaveStore& save, SaveStore& daily);

    static SaveNotice* get(SceneTree* tree);

    // The message on screen now; empty when none is.
    const std::string& get_shown_text() const;
    bool is_showing() const;

    void _ready() override;
    void _process(double delta) override;

private:
    void _build();
    void _show_next();

    SaveNotices _rules;
    std::deque<std::string> _queue;
    Panel* _panel = nullptr;
    Label* _label = nullptr;
    double _left = 0;  // real seconds the current message stays
};

}  // namespace cp
