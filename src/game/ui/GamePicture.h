// GamePicture: a picture of the game (pet portrait, card face, item icon,
// avatar) that still looks deliberate when the picture is missing. It shows
// the file at `path` when the path is allowed (relative, inside the asset
// root) and loads; otherwise it draws the fallback: a rounded panel in the
// record's colour, muted (StandInLook), with a rim and the record's name in
// colours that read on it. Card faces are always pale under dark ink, so the
// texts their owners lay on them read too. Each kind lays the name out for
// its use: a portrait shows a large first character over the name, a card
// face the name in a band across its top, an item icon and an avatar their
// first character. A round picture (set_round) is cut to its inscribed circle on
// the CPU, once per file, and covers its square; an avatar's fallback is
// round already.
//
// Node names: Picture (the TextureRect), Fallback (the panel), FallbackInitial
// (the first character) and FallbackText (the name).
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Control.h"
#include "engine/ui/TextureRect.h"
#include "game/ui/StandInLook.h"

namespace cp {

class Label;
class Panel;

class GamePicture : public Control {
public:
    enum class Kind { PET_PORTRAIT, CARD_FACE, ITEM_ICON, AVATAR };

    GamePicture(std::string name, Kind kind);

    // Shows the picture, or the fallback in `color` with `label` when it is
    // missing or refused. An empty label draws the panel alone.
    void set_picture(std::string_view path, std::string label, Color color);
    bool is_fallback() const { return _fallback_shown; }
    Kind get_kind() const { return _kind; }
    const std::string& get_label_text() const { return _label; }
    Color get_color() const { return _color; }
    // The stand-in's colours (meaningful while the fallback is shown): an
    // owner that lays its own text on the face takes its ink from here.
    const StandInLook& get_look() const { return _look; }

    TextureRect* get_texture_rect() const { return _picture; }
    void set_stretch_mode(TextureRect::StretchMode mode);
    // Cut the pictures shown from now on to a circle (the square picture is
    // shown as it is when the cut cannot be made).
    void set_round(bool round) { _round = round; }
    bool is_round() const { return _round; }

protected:
    void _size_changed() override;

private:
    void _refresh_fallback();

    Kind _kind;
    std::string _label;
    Color _color{0.5f, 0.5f, 0.5f, 1};
    StandInLook _look;
    bool _fallback_shown = false;
    bool _round = false;
    TextureRect* _picture = nullptr;
    Panel* _panel = nullptr;
    Label* _initial = nullptr;
    Label* _text = nullptr;
};

}  // namespace cp
