#include "game/services/SaveNotice.h"

#include "engine/scene/SceneTree.h"
#include "engine/ui/Label.h"

namespace cp {

SaveNotice::SaveNotice(SaveStore& save, SaveStore& daily) : CanvasLayer(GLOBAL_NAME), _rules({&save, &daily}) {
    set_layer(LAYER);
}

SaveNotice* SaveNotice::get(SceneTree* tree) { return tree ? tree->get_global_as<SaveNotice>(GLOBAL_NAME) : nullptr; }

// The game's toast, wide enough for a file name in one line, above where the
// screens show theirs, and long enough to read a sentence.
ToastStyle SaveNotice::style() {
    ToastStyle s;
    s.font_size = 26;
    s.max_width = 1600;
    s.top_ratio = 0.04f;
    s.hold = 3.5;
    s.real_time = true;
    return s;
}

double SaveNotice::shown_seconds() {
    ToastStyle s = style();
    return s.fade_in + s.hold + s.fade_out;
}

std::string SaveNotice::get_shown_text() const { return is_showing() ? _shown.get()->get_label()->get_text() : ""; }

bool SaveNotice::is_showing() const { return _shown.get() && !_shown.get()->is_queued_for_deletion(); }

void SaveNotice::_process(double) {
    for (std::string& message : _rules.poll()) _queue.push_back(std::move(message));
    if (is_showing() || _queue.empty()) return;
    _shown = NodeRef<Toast>(Toast::show(this, std::move(_queue.front()), style()));
    _queue.pop_front();
}

}  // namespace cp
