#include "game/ui/GamePicture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/utf8.h"
#include "engine/render/PixelTexture.h"
#include "engine/render/Resources.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "game/ui/GameTheme.h"

namespace cp {

namespace {

// How each kind lays its fallback out, as shares of the picture's size.
struct FallbackLook {
    float corner;       // corner radius, of the shorter side
    float initial;      // font size of the first character, of the shorter side
    float band_top;     // the name's band, top and bottom edge as shares of the height
    float band_bottom;  // (equal: no name)
    float name;         // font size of the name, of the width
};

FallbackLook look_of(GamePicture::Kind kind) {
    switch (kind) {
        case GamePicture::Kind::PET_PORTRAIT:
            return {0.06f, 0.5f, 0.78f, 0.96f, 0.1f};
        case GamePicture::Kind::CARD_FACE:
            return {0.08f, 0.45f, 0.04f, 0.26f, 0.13f};
        case GamePicture::Kind::ITEM_ICON:
            return {0.2f, 0.5f, 0, 0, 0};
        case GamePicture::Kind::AVATAR:
            return {0.5f, 0.5f, 0, 0, 0};
    }
    return {};
}

// Card faces are pale under dark text, wherever they are shown.
StandInLook::Tone tone_of(GamePicture::Kind kind) {
    return kind == GamePicture::Kind::CARD_FACE ? StandInLook::Tone::LIGHT : StandInLook::Tone::EITHER;
}

}  // namespace

GamePicture::GamePicture(std::string name, Kind kind) : Control(std::move(name)), _kind(kind) {
    _picture = make_child<TextureRect>("Picture");
    _picture->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    _picture->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    _picture->set_stretch_mode(TextureRect::STRETCH_KEEP_ASPECT_CENTERED);
    _picture->set_mouse_filter(MOUSE_FILTER_IGNORE);

    _panel = make_child<Panel>("Fallback");
    _panel->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    _panel->set_mouse_filter(MOUSE_FILTER_IGNORE);
    _initial = _panel->make_child<Label>("FallbackInitial");
    _initial->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    _text = _panel->make_child<Label>("FallbackText");
    for (Label* l : {_initial, _text}) {
        l->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
        l->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
        l->set_mouse_filter(MOUSE_FILTER_IGNORE);
    }
    _text->set_autowrap_mode(AUTOWRAP_WORD_SMART);
    FallbackLook look = look_of(kind);
    _text->set_anchor(SIDE_TOP, look.band_top);
    _text->set_anchor(SIDE_BOTTOM, look.band_bottom);
    _text->set_anchor(SIDE_RIGHT, 1);
    _panel->hide();
}

void GamePicture::set_picture(std::string_view path, std::string label, Color color) {
    _label = std::move(label);
    _color = color;
    _look = StandInLook::of(color, tone_of(_kind));
    // Resources refuses a path that would leave the asset root and treats it as missing.
    TexturePtr texture = path.empty() ? nullptr : Resources::load_texture(path);
    if (texture && _round) {
        if (TexturePtr round = PixelTexture::round_masked(texture, "GamePicture.round:" + std::string(path)))
            texture = round;
        _picture->set_stretch_mode(TextureRect::STRETCH_KEEP_ASPECT_COVERED);
    }
    _picture->set_texture(texture);
    _picture->set_visible(texture != nullptr);
    _fallback_shown = texture == nullptr;
    _panel->set_visible(_fallback_shown);
    if (_fallback_shown) _refresh_fallback();
}

void GamePicture::set_stretch_mode(TextureRect::StretchMode mode) { _picture->set_stretch_mode(mode); }

void GamePicture::_size_changed() {
    if (_fallback_shown) _refresh_fallback();
}

// Sizes follow the picture's size, so one kind reads well from a 64 px icon
// to a full-height portrait.
void GamePicture::_refresh_fallback() {
    FallbackLook look = look_of(_kind);
    Vector2 size = size_now();
    float shorter = std::max(1.0f, std::min(size.x, size.y));
    _panel->add_theme_stylebox_override(
        "panel", GameTheme::rimmed_style(_look.fill, _look.rim, std::max(2.0f, std::round(shorter * 0.03f)),
                                         std::round(shorter * look.corner)));
    bool named = look.band_bottom > look.band_top && !_label.empty();
    _initial->set_text(utf8::substr(_label, 0, 1));
    GameTheme::style_label(_initial, std::max(8, int(shorter * look.initial)), _look.mark);
    _text->set_visible(named);
    _text->set_text(_label);
    GameTheme::style_label(_text, std::clamp(int(size.x * look.name), 12, 64), _look.ink);
}

}  // namespace cp
