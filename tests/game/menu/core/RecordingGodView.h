// A GodEventView that records what an event shows and answers nothing by
// itself: a test reads the last dialogue and presses one of its buttons.
// Every picture exists unless a test takes it away; pauses end at once.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "game/menu/core/GodEventView.h"

namespace cp::test {

class RecordingGodView : public GodEventView {
public:
    struct Dialogue {
        std::string text;
        std::vector<GodChoice> choices;
    };

    void _show_speed_dialogue(const std::string& text, const std::vector<GodChoice>& choices) override {
        dialogues.push_back({text, choices});
        box_up = true;
    }
    void close_speed_dialogue(double fade) override {
        if (box_up) closes.push_back(fade);
        box_up = false;
    }
    bool picture_exists(const std::string& path) const override { return !path.empty() && !missing.count(path); }
    bool show_god_picture(const std::string& path) override {
        pictures.push_back(path);
        return true;
    }
    void play_mood_bounce() override { ++bounces; }
    void show_god_name(const std::string& name) override { names.push_back(name); }
    void show_points(int64_t p) override { points.push_back(p); }
    void show_message(const std::string& text) override { messages.push_back(text); }
    Task<> pause(double seconds) override {
        pauses.push_back(seconds);
        co_return;
    }

    const Dialogue& last() const { return dialogues.back(); }

    std::set<std::string> missing;  // pictures that do not exist
    std::vector<Dialogue> dialogues;
    bool box_up = false;
    std::vector<double> closes;
    std::vector<std::string> pictures;
    int bounces = 0;
    std::vector<std::string> names;
    std::vector<int64_t> points;
    std::vector<std::string> messages;
    std::vector<double> pauses;
};

}  // namespace cp::test
