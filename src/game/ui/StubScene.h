// StubScene: the stand-in for a screen that is not built yet, so the game can
// be clicked through from the first day. It shows the screen's title and one
// "返回" button (BackButton) that wipes back to the main menu. The main menu's
// stand-in instead shows one button per other screen, each named after the
// scene it opens.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Control.h"

namespace cp {

class StubScene : public Control {
public:
    struct Link {
        std::string scene;  // the registered scene name, also the button's node name
        std::string title;  // the button's text
    };

    // A stand-in titled `title`, with a "返回" button to MainMenu.
    StubScene(std::string scene_name, std::string title);
    // A stand-in titled `title`, with one button per link and no back button.
    StubScene(std::string scene_name, std::string title, std::vector<Link> links);

private:
    void _build(const std::string& title, const std::vector<Link>& links);
};

}  // namespace cp
