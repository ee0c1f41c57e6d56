// The header's profile: the rename popup, the round avatar with its frame
// and the avatar and frame picker.
#include "engine/core/Log.h"
#include "engine/render/Resources.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridContainer.h"
#include "engine/ui/Label.h"
#include "engine/ui/LineEdit.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PanelContainer.h"
#include "engine/ui/TextureRect.h"
#include "engine/ui/VBoxContainer.h"
#include "game/data/PetDatabase.h"
#include "game/player/AvatarStandIns.h"
#include "game/player/PlayerHomeLook.h"
#include "game/player/core/PlayerProfile.h"
#include "game/player/player_home.h"
#include "game/ui/GamePicture.h"
#include "game/ui/GameTheme.h"
#include "game/ui/ModalPanel.h"

namespace cp {

using namespace player_look;

namespace {

constexpr float CELL = 112;
constexpr float CELL_PICTURE = 88;
constexpr float FRAME_RING_MARGIN = 12;  // a drawn frame's ring past the header avatar
constexpr Color LOCKED_AVATAR{0.25f, 0.25f, 0.25f, 0.8f};
constexpr Color LOCKED_FRAME{0.4f, 0.4f, 0.4f, 0.8f};

// The name an avatar's drawn fallback shows.
std::string avatar_caption(int64_t id) {
    // Tested first, so the player's own avatar is never taken for a pet id.
    if (id == player::PLAYER_AVATAR_ID) return "玩家";
    if (id >= player::SKIN_AVATAR_BASE) {
        // A skin avatar's id is the base plus pet id times 100 plus the skin's index: base + 1203
        // is skin 3 of pet 12. This leaves room for indices 0 to 99. A skin without a name falls
        // back to its pet's name.
        int64_t key = id - player::SKIN_AVATAR_BASE;
        std::string skin = PetDatabase::get_skins(key / 100).at_or_null(key % 100).as_dict().get_string("name");
        return skin.empty() ? PetDatabase::get_pet_name(key / 100) : skin;
    }
    return PetDatabase::get_pet_name(id);
}

// Shared by the rename popup and the avatar picker, so a change here alters both.
ModalStyle popup_style() {
    ModalStyle style;
    style.close_on = BackdropClose::ANY_PRESS;
    style.panel = box(COLOR_PANEL, COLOR_RIM, 24, 28, 3);
    style.title_color = COLOR_GOLD;
    style.title_font_size = FONT_CARD_TITLE + 4;
    style.body_color = COLOR_TEXT;
    return style;
}

// The box is set in both cases, with a border of 0 when off, so a cell looks right whichever way
// it is called.
void gold_rim(Control* cell, bool on) {
    cell->add_theme_stylebox_override("panel", box(COLOR_CARD, on ? COLOR_GOLD : COLOR_CARD, 12, 6, on ? 3 : 0));
}

}  // namespace

// ---------------------------------------------------------------- name

void player_home::_setup_name_edit() {
    if (!_name_label) return;
    // The label has to take the pointer, or gui_input would not report presses on it.
    _name_label->set_mouse_filter(MOUSE_FILTER_STOP);
    ConnectOptions owned;
    owned.owner = this;
    _name_label->gui_input.connect(owned, [this](const InputEvent& e) {
        if (e.is_left_press()) _show_name_edit_popup();
    });
}

// Opens the rename popup. The confirm button and submitting the text in the field run the same
// confirm, so both follow the same rules for a refused or failed save.
void player_home::_show_name_edit_popup() {
    ModalPanel* popup = ModalPanel::open(this, "修改名字", popup_style());
    popup->set_name("NameEditPopup");
    VBoxContainer* rows = popup->get_content();
    auto* field = rows->make_child<LineEdit>("NameEdit");
    field->set_max_length(player::NAME_MAX_LENGTH);
    // A player without a name starts from the default one instead of an empty field.
    field->set_text(_page->player_name.empty() ? std::string(player::DEFAULT_PLAYER_NAME) : _page->player_name);
    field->set_custom_minimum_size({440, 64});
    field->add_theme_font_size_override("font_size", FONT_CARD_TITLE + 2);
    // The limit is written out as text here, while the field enforces NAME_MAX_LENGTH; the two
    // have to be changed together.
    GameTheme::add_label(rows, "Hint", "最多 12 个字符", FONT_SMALL, COLOR_TEXT2)
        ->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);

    // The handlers hold references that turn null once the popup or field is freed, so a late call
    // ends at the check in confirm.
    NodeRef<ModalPanel> self(popup);
    NodeRef<LineEdit> edit(field);
    auto confirm = [this, self, edit] {
        ModalPanel* p = self.get();
        LineEdit* f = edit.get();
        if (!p || !f) return;
        switch (_page->_save_player_name(f->get_text())) {
            case player::PlayerPage::RenameResult::REFUSED:
                return;  // nothing left after trimming: the popup stays open
            case player::PlayerPage::RenameResult::NOT_WRITTEN:
                // The popup stays open with the typed text, so the player can try again.
                _show_reward_toast(std::string(player::SAVE_NOT_WRITTEN));
                return;
            case player::PlayerPage::RenameResult::SAVED:
                // Shows the name as _page holds it after saving, which may differ from the typed
                // text because it is trimmed.
                _name_label->set_text(_page->player_name);
                p->close();
        }
    };
    // The popup has to survive a refused or failed save, so confirm closes it itself, and only
    // once the name is saved.
    popup->add_button("确定", confirm, false, "ConfirmButton");
    popup->add_button("取消", {}, true, "CancelButton");
    ConnectOptions owned;
    owned.owner = popup;
    field->text_submitted.connect(owned, [confirm](const std::string&) { confirm(); });
    // Whenever the field gains the focus its text is selected a frame later,
    // so typing replaces it.
    auto select_later = [edit]() -> Task<> {
        co_await next_frame();
        if (LineEdit* f = edit.get()) f->select_all();
    };
    field->focus_entered.connect(owned, [select_later] { select_later(); });
    // Comes after focus_entered is connected, so this first focus selects the text too.
    field->grab_focus();
}

// ---------------------------------------------------------------- avatar

void player_home::_setup_avatar_click() {
    if (!_avatar) {
        log_warning("[头像] Avatar 节点未找到，请检查路径");
        return;
    }
    // Needed for gui_input to report presses on the avatar.
    _avatar->set_mouse_filter(MOUSE_FILTER_STOP);
    ConnectOptions owned;
    owned.owner = this;
    _avatar->gui_input.connect(owned, [this](const InputEvent& e) {
        if (e.is_left_press()) _show_avatar_picker();
    });
}

// A missing picture shows the chosen avatar's own drawn stand-in, so a
// change of avatar is seen; the frame is drawn over either.
void player_home::_refresh_avatar_display() {
    // Before the page is loaded there is no avatar choice to show, so the header is left as it is.
    if (!_avatar || !_page->loaded) return;
    int64_t id = _page->player_avatar_id;
    std::string path = player::avatar_texture_path(id);
    if (!Resources::load_texture(path)) Resources::warn_missing("[头像] 图片不存在：", path);
    // The picture node is made on the first call and reused afterwards, so later calls change just
    // its content.
    auto* image = _avatar->get_node_as<GamePicture>("AvatarImage");
    if (!image) {
        image = _avatar->add_child(std::make_unique<GamePicture>("AvatarImage", GamePicture::Kind::AVATAR));
        image->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
        image->set_mouse_filter(MOUSE_FILTER_IGNORE);
        // First among the children, so the frame and anything else on the avatar is drawn over it.
        _avatar->move_child(image, 0);
    }
    image->set_round(true);
    image->set_picture(path, avatar_caption(id), avatar_color(id));
    // Takes away the panel's own box, which would otherwise show behind the round picture.
    _avatar->add_theme_stylebox_override("panel", std::make_shared<StyleBoxEmpty>());
    _refresh_avatar_frame();
}

// A frame whose picture is missing is drawn as its ring around the avatar.
void player_home::_refresh_avatar_frame() {
    if (!_avatar) return;
    // Removed before anything else, so changing to no frame leaves none behind and two frames
    // never lie on each other.
    if (Node* old = _avatar->get_node("AvatarFrame")) old->free();
    // The id is read from the save rather than from a member, so a new choice has to be written
    // before this is called.
    const player::AvatarFrame* frame = player::find_frame(player::current_frame_id(_page->save().load()));
    // An unknown id and the "none" frame, which has no picture path, both leave the avatar bare.
    if (!frame || frame->path.empty()) return;
    Vector2 centre = _avatar->get_size() / 2;
    TexturePtr texture = Resources::load_texture(frame->path);
    if (!texture) {
        // On an avatar 100 wide and high the ring is 124 across and starts at 50 - 62 = -12, so it
        // reaches 12 past each side.
        float size = _avatar->get_size().x + 2 * FRAME_RING_MARGIN;
        add_frame_stand_in(_avatar, "AvatarFrame", *frame, size)->set_position(centre - Vector2(size, size) / 2);
        return;
    }
    auto* picture = _avatar->make_child<TextureRect>("AvatarFrame");
    picture->set_texture(texture);
    picture->set_mouse_filter(MOUSE_FILTER_IGNORE);
    Vector2 size = texture->get_size();
    // Keeps the picture's own size and centres it: a 140 square on a 100 square avatar starts at
    // -20, -20, before the frame's offset moves it.
    picture->set_rect(Rect2(centre - size / 2 + frame->offset, size));
}

namespace {

// One cell of the picker's grids: the gold rim when current and a column
// for the picture (added by the caller) and the name under it.
VBoxContainer* picker_cell(GridContainer* grid, const std::string& node_name, bool current) {
    auto* cell = grid->make_child<PanelContainer>(node_name);
    gold_rim(cell, current);
    auto* column = cell->make_child<VBoxContainer>("Column");
    column->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return column;
}

// Locked is tested before current, so a locked cell's name is grey in either case.
void add_cell_name(VBoxContainer* column, const std::string& text, bool open, bool current) {
    Label* name = GameTheme::add_label(column, "Name", text, FONT_SMALL,
                                       !open     ? COLOR_TEXT2
                                       : current ? COLOR_GOLD
                                                 : COLOR_TEXT);
    name->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    name->set_custom_minimum_size({CELL, 0});
}

// The square a cell's picture and lock sit in; the press lands on it.
Control* picker_face(VBoxContainer* column) {
    auto* face = column->make_child<Control>("Picture");
    face->set_custom_minimum_size({CELL_PICTURE, CELL_PICTURE});
    face->set_h_size_flags(Control::SIZE_SHRINK_CENTER);
    // Starts out ignoring the pointer; _connect_picker_choice turns that round for a face that can
    // be picked.
    face->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return face;
}

// The "none" frame's face: the text "无".
Control* no_frame_face(VBoxContainer* column) {
    // Has the same node name and size as picker_face's square, so the cell lines up with its
    // neighbours.
    Label* none = GameTheme::add_label(column, "Picture", "无", 40, COLOR_TEXT2);
    none->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    none->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    none->set_custom_minimum_size({CELL_PICTURE, CELL_PICTURE});
    none->set_h_size_flags(Control::SIZE_SHRINK_CENTER);
    return none;
}

// A frame's picture, or its drawn ring around a plain disc standing for the avatar.
void frame_art(Control* face, const player::AvatarFrame& frame) {
    if (TexturePtr texture = Resources::load_texture(frame.path)) {
        auto* picture = face->make_child<TextureRect>("Art");
        picture->set_texture(texture);
        // Lets the picture shrink below its own size, so a large frame can't stretch the cell; the
        // stretch mode then fits it in without distortion.
        picture->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
        picture->set_stretch_mode(TextureRect::STRETCH_KEEP_ASPECT_CENTERED);
        picture->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
        picture->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
        return;
    }
    // Named "Art" like the picture above, since _fill_frame_grid looks it up by that name to dim a
    // locked frame.
    auto* art = face->make_child<Control>("Art");
    art->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    art->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    // 16% of 88 is 14.08 on each side, which leaves a disc 59.84 across. Its corner radius of 44 -
    // 14.08 = 29.92 is half of that, so it is round.
    float inset = CELL_PICTURE * 0.16f;
    auto* disc = art->make_child<Panel>("Disc");
    disc->set_rect(Rect2(inset, inset, CELL_PICTURE - 2 * inset, CELL_PICTURE - 2 * inset));
    disc->add_theme_stylebox_override("panel", box(COLOR_PANEL, COLOR_PANEL, CELL_PICTURE / 2 - inset, 0, 0));
    disc->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    // Added after the disc, so the ring is drawn over it.
    add_frame_stand_in(art, "Frame", frame, CELL_PICTURE);
}

// Dimmed as the rules say, and a lock over it.
void show_locked(Control* face, Control* art, Color dim) {
    art->set_modulate(dim);
    // The lock is put on the face and not on the art, so the dimming doesn't reach it.
    add_lock_mark(face);
}

// Both grids use these columns and gaps. The separator in _show_avatar_picker is sized from the
// same figures, 4 * 112 + 3 * 14 = 490, and has to follow a change here.
GridContainer* picker_grid(VBoxContainer* rows, const char* name) {
    auto* g = rows->make_child<GridContainer>(name);
    g->set_columns(4);
    g->add_theme_constant_override("h_separation", 14);
    g->add_theme_constant_override("v_separation", 10);
    return g;
}

}  // namespace

// A left press on `face` saves the choice, shows it and closes the picker;
// a failed write only says so.
void player_home::_connect_picker_choice(Control* face, ModalPanel* picker, std::function<bool()> save_choice,
                                         std::function<void()> show_choice) {
    face->set_mouse_filter(MOUSE_FILTER_STOP);
    NodeRef<ModalPanel> self(picker);
    ConnectOptions owned;
    // Owned by the picker, so the press handler ends with it.
    owned.owner = picker;
    face->gui_input.connect(owned, [this, self, save_choice, show_choice](const InputEvent& e) {
        if (!e.is_left_press()) return;
        // Saving comes first because show_choice draws from what was saved. On a failure the
        // picker stays open and the header keeps the old choice.
        if (!save_choice()) {
            _show_reward_toast(std::string(player::SAVE_NOT_WRITTEN));
            return;
        }
        show_choice();
        if (ModalPanel* p = self.get()) p->close();
    });
}

void player_home::_show_avatar_picker() {
    ModalPanel* picker = ModalPanel::open(this, "选择头像", popup_style());
    picker->set_name("AvatarPickerPopup");
    VBoxContainer* rows = picker->get_content();
    // Loaded once for both grids, so they show the same state of the save.
    ConfigFile cfg = _page->save().load();
    _fill_avatar_grid(picker, picker_grid(rows, "AvatarGrid"), cfg);
    _add_separator(rows, 4 * CELL + 3 * 14);
    Label* frames_title = GameTheme::add_label(rows, "FrameTitle", "选择头像框", FONT_CARD_TITLE + 4, COLOR_GOLD);
    frames_title->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    _fill_frame_grid(picker, picker_grid(rows, "FrameGrid"), cfg);
    picker->add_button("关闭", {}, true, "CloseButton");
}

void player_home::_fill_avatar_grid(ModalPanel* picker, GridContainer* grid, const ConfigFile& cfg) {
    for (const player::AvatarPickerEntry& entry :
         player::avatar_picker_entries(cfg, _page->_unlocked_pets_cache, _page->asset_exists())) {
        // A locked avatar gets no gold rim, even if its id is the one in use.
        bool current = entry.unlocked && entry.id == _page->player_avatar_id;
        VBoxContainer* column = picker_cell(grid, "Avatar_" + std::to_string(entry.id), current);
        Control* face = picker_face(column);
        auto* picture = face->add_child(std::make_unique<GamePicture>("Art", GamePicture::Kind::AVATAR));
        picture->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
        picture->set_mouse_filter(MOUSE_FILTER_IGNORE);
        // A locked avatar's stand-in shows no name under its lock.
        picture->set_picture(entry.tex_path, entry.unlocked ? entry.name : "", avatar_color(entry.id));
        add_cell_name(column, entry.unlocked ? entry.name : "未解锁", entry.unlocked, current);
        // A locked avatar gets no press handler, and its face goes on ignoring the pointer.
        if (!entry.unlocked) {
            show_locked(face, picture, LOCKED_AVATAR);
            continue;
        }
        // The handler runs long after the loop, so it keeps the id itself and not the entry.
        int64_t id = entry.id;
        _connect_picker_choice(
            face, picker, [this, id] { return _page->_save_avatar_id(id); }, [this] { _refresh_avatar_display(); });
    }
}

// The "none" frame shows "无" and picks "none", locked or not. Every other
// frame shows its picture, or its drawn ring when the picture is missing,
// and a locked one is dimmed under a lock and picks nothing.
void player_home::_fill_frame_grid(ModalPanel* picker, GridContainer* grid, const ConfigFile& cfg) {
    // Both sets of facts come from the cfg passed in, so the grid marks a frame as current
    // according to the save, not to what the header happens to show.
    std::set<std::string, std::less<>> unlocked = player::_get_unlocked_frames(cfg);
    std::string current_frame = player::current_frame_id(cfg);
    for (const player::AvatarFrame& frame : player::AVATAR_FRAMES()) {
        bool open = unlocked.contains(frame.id);
        bool current = open && current_frame == frame.id;
        VBoxContainer* column = picker_cell(grid, "Frame_" + std::string(frame.id), current);
        // An empty path marks the "none" frame, which gets its text face and no "Art" child; the
        // locked branch below looks for "Art" and so must leave this frame out.
        Control* face = frame.path.empty() ? no_frame_face(column) : picker_face(column);
        if (!frame.path.empty()) frame_art(face, frame);
        add_cell_name(column, std::string(frame.name), open, current);
        if (!open && !frame.path.empty()) {
            // A locked frame takes the pointer but picks nothing.
            show_locked(face, face->get_node_as<Control>("Art"), LOCKED_FRAME);
            face->set_mouse_filter(MOUSE_FILTER_STOP);
            continue;
        }
        // The "none" frame is saved under the fixed word "none", whatever id it has in the table.
        std::string id = frame.path.empty() ? "none" : std::string(frame.id);
        _connect_picker_choice(
            face, picker, [this, id] { return _page->_save_avatar_frame(id); }, [this] { _refresh_avatar_frame(); });
    }
}

}  // namespace cp
