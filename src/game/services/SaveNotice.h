// SaveNotice: the global node "SaveNotice", the same above every screen, that
// tells the player what the save files' rules (SaveNotices) report: a
// damaged or restored file, a failed write, saving working again. Each
// message is a toast near the top of the screen, on real time, one after
// another so that none hides another; it never takes pointer input.
#pragma once

#include <deque>
#include <string>

#include "engine/scene/CanvasItem.h"
#include "engine/scene/Node.h"
#include "game/services/core/SaveNotices.h"
#include "game/ui/Toast.h"

namespace cp {

class SceneTree;

class SaveNotice : public CanvasLayer {
public:
    static constexpr const char* GLOBAL_NAME = "SaveNotice";
    static constexpr int LAYER = 1090;  // above the screens and popups, below the wipe

    SaveNotice(SaveStore& save, SaveStore& daily);

    static SaveNotice* get(SceneTree* tree);
    // How each message looks and how long it stays.
    static ToastStyle style();
    static double shown_seconds();

    // The message on screen now; empty when none is.
    std::string get_shown_text() const;
    bool is_showing() const;

    void _process(double delta) override;

private:
    SaveNotices _rules;
    std::deque<std::string> _queue;
    NodeRef<Toast> _shown;
};

}  // namespace cp
