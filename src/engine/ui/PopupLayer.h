// PopupLayer: a drawing layer above every screen for things that float over
// it: the hover tooltip of controls with tooltip_text, and popups the game
// places there (menus, notices). One per tree, kept as the global node
// "PopupLayer"; created on first use.
#pragma once

#include <memory>

#include "engine/scene/CanvasItem.h"

namespace cp {

class SceneTree;
class Control;
class Label;
class PanelContainer;

class PopupLayer : public CanvasLayer {
public:
    static constexpr int LAYER = 1000;
    static constexpr double TOOLTIP_DELAY = 0.5;  // seconds of hovering, real time
    static constexpr float TOOLTIP_MAX_WIDTH = 480;

    PopupLayer();

    // The tree's layer; get() creates it when missing. Null without a tree.
    static PopupLayer* find(SceneTree* tree);
    static PopupLayer* get(SceneTree* tree);

    // Adds a popup above everything; it belongs to the layer from then on.
    Control* add_popup(std::unique_ptr<Control> popup);

    // Called by controls as the pointer enters and leaves them.
    void begin_tooltip(Control* owner);
    void end_tooltip(Control* owner);
    bool is_tooltip_visible() const;
    const Label* get_tooltip_label() const { return _label.get(); }

    void _process(double delta) override;
    void _input(InputEvent& event) override;

private:
    void _show_tooltip(Control* owner);
    void _hide_tooltip();

    NodeRef<Control> _owner;
    uint64_t _hover_start_ms = 0;
    // Weak: the game may clear the layer's children.
    NodeRef<PanelContainer> _panel;
    NodeRef<Label> _label;
};

}  // namespace cp
