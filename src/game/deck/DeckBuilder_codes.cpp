// DeckBuilder: the deck share code's two popups, opened from the plan panel
// and lying above it. Export shows the deck's code with a button that puts
// it on the clipboard; import takes a pasted or typed code and rebuilds the
// deck from the player's own copies. A press on either backdrop closes it.
#include "engine/core/utf8.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextEdit.h"
#include "engine/ui/VBoxContainer.h"
#include "game/deck/DeckBuilder.h"
#include "game/deck/core/DeckCode.h"
#include "game/ui/GameTheme.h"
#include "game/ui/ModalPanel.h"

namespace cp {

namespace {

constexpr Vector2 CODE_BOX{640, 170};

ModalPanel* code_popup(CanvasLayer* layer, const char* name, const char* title) {
    ModalStyle style;
    style.close_on = BackdropClose::ANY_PRESS;
    style.min_width = 720;
    ModalPanel* popup = ModalPanel::open(layer, title, style);
    popup->set_name(name);
    return popup;
}

TextEdit* code_box(ModalPanel* popup, const char* name) {
    auto* box = popup->get_content()->make_child<TextEdit>(name);
    box->set_custom_minimum_size(CODE_BOX);
    box->set_line_wrapping_mode(TextEdit::LINE_WRAPPING_BOUNDARY);
    GameTheme::style_text_field(box, 28);
    return box;
}

}  // namespace

void DeckBuilder::_on_export_deck_code() {
    if (_store->player_deck.empty()) {
        show_message("当前卡组为空，无法导出");
        return;
    }
    std::string code = DeckCode::_encode_deck_to_code(_store->player_deck);
    ModalPanel* popup = code_popup(_modal_layer, "ExportPopup", "牌组码（复制后分享给好友）");
    TextEdit* box = code_box(popup, "CodeText");
    box->set_text(code);
    box->set_editable(false);
    popup->add_button(
        "复制到剪贴板",
        [this, code] {
            set_clipboard_text(code);
            show_message("已复制到剪贴板");
        },
        false, "CopyCodeBtn");
    popup->add_button("关闭", {}, true, "CloseCodeBtn");
}

void DeckBuilder::_on_import_deck_code() {
    ModalPanel* popup = code_popup(_modal_layer, "ImportPopup", "粘贴牌组码");
    TextEdit* box = code_box(popup, "ImportText");
    box->set_placeholder("在此粘贴牌组码...");
    // One code point past the longest code: a longer paste is cut, and
    // refused as no code, without laying out a megabyte of text.
    box->set_max_length(DeckCode::MAX_CODE_POINTS + 1);
    box->focus_entered.connect(this, [this, box] { _select_all_next_frame(box); });
    auto* hint = popup->get_content()->make_child<Label>("ImportHint");
    hint->set_text("导入后会覆盖当前卡组");
    GameTheme::style_label(hint, 24, GameTheme::GREY);
    hint->set_mouse_filter(MOUSE_FILTER_IGNORE);
    popup->add_button(
        "从剪贴板粘贴", [this] { _on_import_paste(); }, false, "PasteCodeBtn");
    popup->add_button(
        "确认导入", [this] { _on_import_confirm(); }, false, "ConfirmImportBtn");
    popup->add_button("取消", {}, true, "CancelImportBtn");
    _import_popup = popup;
}

// Clipboard text that is no UTF-8, or longer than any code, is refused here.
void DeckBuilder::_on_import_paste() {
    ModalPanel* popup = _import_popup.get();
    if (!popup) return;
    std::string text = get_clipboard_text();
    if (!DeckCode::is_acceptable_text(text)) {
        show_message("牌组码无效");
        return;
    }
    if (auto* box = dynamic_cast<TextEdit*>(popup->find_child("ImportText"))) box->set_text(text);
}

void DeckBuilder::_on_import_confirm() {
    ModalPanel* popup = _import_popup.get();
    auto* box = popup ? dynamic_cast<TextEdit*>(popup->find_child("ImportText")) : nullptr;
    if (!box) return;
    Array records = DeckCode::_decode_deck_code(box->get_text());
    if (records.empty()) {
        show_message("牌组码无效");
        return;
    }
    std::string message = DeckCode::import_into(*_store, records);
    refresh_ui();
    popup->close();
    show_message(message);
}

}  // namespace cp
