/*
 * Builds the whole node tree in the constructor: a backdrop, then a centred panel whose rows are
 * title, content and buttons. Callers fill it afterwards through set_body, get_content and
 * add_button. Presses on the backdrop and on closing buttons both end in close(), where the
 * _closing flag lets only the first call through. The raw pointers kept here refer to nodes in
 * that tree, so they are valid only while those nodes live.
 */
#include "game/ui/ModalPanel.h"

#include <memory>

#include "engine/core/utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/CenterContainer.h"
#include "engine/ui/ColorRect.h"
#include "engine/ui/HBoxContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/ScrollContainer.h"
#include "engine/ui/VBoxContainer.h"
#include "game/services/ButtonStyler.h"
#include "game/ui/DragScroll.h"
#include "game/ui/GameTheme.h"

namespace cp {

namespace {

constexpr Vector2 BUTTON_SIZE{200, 72};

template <class T>
T* passive(T* c) {
    c->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return c;
}

}  // namespace

// _style is initialised before _build runs, which reads its colours, sizes and spacings.
ModalPanel::ModalPanel(std::string title, ModalStyle style) : Control(NODE_NAME), _style(style) { _build(title); }

ModalPanel* ModalPanel::open(Node* parent, std::string title, ModalStyle style) {
    if (!parent) return nullptr;
    return parent->add_child(std::make_unique<ModalPanel>(std::move(title), style));
}

void ModalPanel::_build(const std::string& title) {
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    set_mouse_filter(MOUSE_FILTER_IGNORE);

    auto* backdrop = make_child<ColorRect>("Backdrop");
    backdrop->set_color(_style.backdrop);
    backdrop->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    backdrop->set_mouse_filter(MOUSE_FILTER_STOP);
    ConnectOptions owned;
    owned.owner = this;
    backdrop->gui_input.connect(owned, [this](const InputEvent& e) { _on_backdrop_input(e); });
    _backdrop = backdrop;

    // The centring container spans the full screen over the backdrop, so it has to ignore the
    // mouse for presses beside the panel to reach the backdrop.
    auto* centre = passive(make_child<CenterContainer>("Centre"));
    centre->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    _panel = centre->make_child<PanelContainer>("Panel");
    _panel->add_theme_stylebox_override("panel", _style.panel ? _style.panel : GameTheme::panel_style());
    _panel->set_custom_minimum_size({_style.min_width, 0});

    auto* rows = passive(_panel->make_child<VBoxContainer>("Rows"));
    rows->add_theme_constant_override("separation", _style.row_spacing);
    _title = passive(rows->make_child<Label>("Title"));
    GameTheme::style_label(_title, _style.title_font_size, _style.title_color);
    _title->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    set_title(title);

    _content = passive(rows->make_child<VBoxContainer>("Content"));
    _content->add_theme_constant_override("separation", _style.content_spacing);
    _buttons = passive(rows->make_child<HBoxContainer>("Buttons"));
    _buttons->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    _buttons->add_theme_constant_override("separation", 32);
    _buttons->hide();  // until a button is added
}

// Needs _title to exist, so _build calls it only after making the label.
void ModalPanel::set_title(const std::string& title) {
    _title->set_text(title);
    _title->set_visible(!title.empty());
}

std::unique_ptr<Label> ModalPanel::_make_text(const std::string& text, float width) const {
    auto label = std::make_unique<Label>();
    label->set_text(text);
    GameTheme::style_label(label.get(), _style.body_font_size, _style.body_color);
    label->set_autowrap_mode(AUTOWRAP_WORD_SMART);
    label->set_custom_minimum_size({width, 0});
    label->set_mouse_filter(MOUSE_FILTER_IGNORE);
    return label;
}

// The body is the first row of the content.
void ModalPanel::set_body(const std::string& text, bool scroll) {
    if (_body) _body->free();
    // The old body may be the very node _scroll points to; without this reset, replacing a
    // scrolling body with plain text would leave get_scroll() returning a freed node.
    _scroll = nullptr;
    if (!scroll) {
        // Index 0 keeps the body above rows the caller has already added, even when it is set late
        // or replaced.
        _body = _content->add_child(_make_text(text, _style.body_width), 0);
        _body->set_name("Body");
        return;
    }
    auto* area = _content->add_child(std::make_unique<ScrollContainer>("Body"), 0);
    area->set_custom_minimum_size(_style.scroll_size);
    area->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    area->set_mouse_filter(MOUSE_FILTER_PASS);
    DragScroll::attach(area);
    auto* paragraphs = passive(area->make_child<VBoxContainer>("Paragraphs"));
    paragraphs->add_theme_constant_override("separation", int(_style.paragraph_spacing));
    paragraphs->set_h_size_flags(SIZE_EXPAND_FILL);
    size_t start = 0;
    // Start may equal the size, for an empty text or one ending in a line break; the last piece is
    // then empty and dropped. For "a\n\nb" (size 4) start runs 0, 2, 3, giving "a", a dropped
    // blank and "b", then becomes 5 and ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string piece = text.substr(start, end - start);
        // Stripping serves only the blank test; the paragraph keeps its own edge spaces. With the
        // default area 440 wide, its minimum width is 412.
        if (!utf8::strip_edges(piece).empty()) paragraphs->add_child(_make_text(piece, _style.scroll_size.x - 28));
        start = end + 1;
    }
    _body = area;
    _scroll = area;
}

Button* ModalPanel::add_button(const std::string& text, std::function<void()> on_press, bool closes, std::string name) {
    auto* b = _buttons->make_child<Button>(name.empty() ? text : std::move(name));
    b->set_text(text);
    b->set_custom_minimum_size(BUTTON_SIZE);
    if (_style.button_look)
        _style.button_look(b);
    else
        ButtonStyler::style_button(b);
    _buttons->show();
    ConnectOptions owned;
    owned.owner = this;
    NodeRef<ModalPanel> self(this);
    b->pressed.connect(owned, [self, on_press = std::move(on_press), closes] {
        if (on_press) on_press();
        // The reference is resolved after the callback because on_press may have freed the modal.
        // If on_press merely closed it, this second close() does nothing.
        if (ModalPanel* m = self.get(); m && closes) m->close();
    });
    return b;
}

void ModalPanel::_on_backdrop_input(const InputEvent& e) {
    // Releases and pointer movements stop here, whatever the closing rule.
    bool press = (e.type == InputType::MOUSE_BUTTON || e.type == InputType::TOUCH) && e.pressed;
    if (!press || _style.close_on == BackdropClose::NEVER) return;
    if (_style.close_on == BackdropClose::LEFT_PRESS && !e.is_left_press()) return;
    close();
}

void ModalPanel::close() {
    if (_closing) return;
    // Set before `closed` is emitted, so a handler that calls close() again returns at once.
    _closing = true;
    hide();
    // Deletion is deferred, so the layer is hidden first to vanish immediately, and it still
    // exists while the handlers of `closed` run.
    queue_free();
    closed.emit();
}

}  // namespace cp
