// GodEventView: what the gods' dialogue events show on the main menu, so
// the event rules never touch a widget. The main menu implements it with
// its portrait, name and points labels, toasts and the god's dialogue box;
// tests use a recording view. pause() is the only call that takes time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/time/Task.h"

namespace cp {

// One answer button: its label and where it leads (a node id, "__END__" or
// "__ADVANCE__").
struct GodChoice {
    std::string text;
    std::string next;
    bool operator==(const GodChoice&) const = default;
};

class GodEventView {
public:
    virtual ~GodEventView() = default;

    // One line with its buttons (at least one), replacing the box that is up.
    // A press hands the button's target to GodEventRunner::_on_speed_choice.
    virtual void _show_speed_dialogue(const std::string& text, const std::vector<GodChoice>& choices) = 0;
    // Forgets the box that is up (if any), fading it out over `fade`
    // seconds, or removing it at once for 0.
    virtual void close_speed_dialogue(double fade) = 0;
    virtual bool picture_exists(const std::string& path) const = 0;
    // Puts the picture on the portrait; false when it does not load.
    virtual bool show_god_picture(const std::string& path) = 0;
    // The squash that marks a change of mood.
    virtual void play_mood_bounce() = 0;
    virtual void show_god_name(const std::string& name) = 0;
    virtual void show_points(int64_t points) = 0;
    virtual void show_message(const std::string& text) = 0;
    virtual Task<> pause(double seconds) = 0;
};

}  // namespace cp
