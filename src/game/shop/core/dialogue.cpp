// The merchant's dialogue engine: queued lines with expression tags, option
// sets on the four buttons, clicks that advance, and the merchant's faces.
#include "game/shop/core/StoreCore.h"

namespace cp {

namespace {

// "normal" has to stay in this table, since set_merchant_expression falls back to it for names not
// found here.
constexpr std::pair<std::string_view, const char*> EXPRESSION_PATHS[] = {
    {"normal", "assets/merchant_normal.png"},
    {"surprise", "assets/merchant_surprise.png"},
    {"disgust", "assets/merchant_disgust.png"},
    {"sly", "assets/merchant_sly.png"},
};

Array string_array(std::initializer_list<const char*> texts) {
    Array a;
    for (const char* t : texts) a.push_back(t);
    return a;
}

}  // namespace

const Array& StoreCore::opening_lines() {
    static const Array lines = string_array(
        {"我说了今天不开业！", "是你？好吧好吧，我知道你的诉求，勉为其难开业一小会吧",
         "咳，我也不是背信弃义之人，以后需要机缘和货物可以找我哦～", "但一口价，不二改", "小本生意，体谅体谅啦～"});
    return lines;
}

const Array& StoreCore::enter_lines() {
    static const Array lines = string_array({"机缘请去别处购买，是你啊？今天来买些什么？",
                                             "啧啧，怎么又被你碰巧撞见了，我也是走不了了，说吧，想买点什么？",
                                             "我这可都是上等好货，绝不出错哦"});
    return lines;
}

const Array& StoreCore::click_idle_lines() {
    static const Array lines =
        string_array({"好想喝不加柠檬的柠檬水哦", "（打哈欠）今天不营业", "小本生意，多多关照啦"});
    return lines;
}

std::string StoreCore::expression_path(std::string_view name) {
    for (const auto& [n, path] : EXPRESSION_PATHS)
        if (n == name) return path;
    // The empty path doubles as the sign of an unknown expression, which set_merchant_expression
    // tests for.
    return {};
}

std::pair<std::string, std::string> StoreCore::split_expression_tag(std::string_view line) {
    // Three characters is the shortest possible tag, "[x]". For "[sly]Hi" the bracket closes at 4,
    // giving "sly" and "Hi"; "[]Hi" closes at 1 and is returned whole, brackets included.
    if (line.size() >= 3 && line.front() == '[') {
        size_t close = line.find(']');
        if (close != std::string_view::npos && close > 1)
            return {std::string(line.substr(1, close - 1)), std::string(line.substr(close + 1))};
    }
    return {std::string(), std::string(line)};
}

void StoreCore::play_dialog_sequence(const Array& lines, std::function<void()> finish,
                                     std::function<void()> line_advanced) {
    // With nothing to say the finish step runs at once, and a sequence already under way keeps its
    // queue and callbacks.
    if (lines.empty()) {
        if (finish) finish();
        return;
    }
    dialog_state = DialogState::SIMPLE;
    // _show_next removes lines as it shows them. The copy keeps that from emptying the caller's
    // list, which can be one of the shared static ones such as opening_lines.
    dialog_queue = lines.duplicate(false);
    dialog_callback = std::move(finish);
    _line_advanced_callback = std::move(line_advanced);
    _show_next();
}

void StoreCore::_show_next() {
    if (dialog_queue.empty()) {
        // State and callbacks are reset before the finish step runs, so whatever that step sets up
        // is not overwritten afterwards.
        dialog_state = DialogState::IDLE;
        _line_advanced_callback = nullptr;
        // Taken out first: the finish step may start the next sequence.
        std::function<void()> finish = std::move(dialog_callback);
        // Moving from a std::function does not guarantee that it is left empty, so it is cleared
        // explicitly; otherwise the finish step could run twice.
        dialog_callback = nullptr;
        if (finish) finish();
        return;
    }
    Variant item = dialog_queue.pop_front();
    // An option set halts the queue: the state becomes INFO_OPTIONS, in which presses on the
    // dialog box are ignored until an option is chosen.
    if (item.is_array()) {
        _display_options(item.as_array());
        return;
    }
    auto [expression, text] = split_expression_tag(item.as_string());
    // The face belongs to a single line. One without a tag returns it to normal, whatever the line
    // before had set.
    set_merchant_expression(expression.empty() ? "normal" : expression);
    dialog_text = text;
}

void StoreCore::_hide_all_option_buttons() {
    for (OptionButton& b : option_buttons) b.visible = false;
}

void StoreCore::_display_options(const Array& options) {
    current_options = options;
    dialog_state = DialogState::INFO_OPTIONS;
    info_mode_type = 2;
    info_panel_visible = true;
    _hide_all_option_buttons();
    // Four options fill InfoOption4..1; fewer use InfoOption3, 2, 1 in turn.
    int64_t first_button = options.size() >= 4 ? 3 : 2;
    // Two options land on indices 2 and 1, that is InfoOption3 and InfoOption2; from a fifth
    // option on there is no button left. The order is reversed, so bound_index carries the
    // option's own index.
    for (int64_t i = 0; i < options.size() && first_button - i >= 0; ++i) {
        OptionButton& b = option_buttons[static_cast<size_t>(first_button - i)];
        b.text = options[i].as_dict().get_string("text");
        b.visible = true;
        b.bound_index = i;
    }
}

void StoreCore::press_option_button(int button) {
    if (button < 0 || button >= static_cast<int>(option_buttons.size())) return;
    const OptionButton& b = option_buttons[static_cast<size_t>(button)];
    // A hidden button keeps the bound_index of its last use, so visibility has to be checked
    // before passing it on.
    if (b.visible) _on_option_button_pressed(b.bound_index);
}

void StoreCore::_on_option_button_pressed(int64_t index) {
    // The same buttons serve two lists: in mode 1 the index picks one of the entries for sale, in
    // mode 2 an answer from current_options. In mode 0 a press does nothing.
    if (info_mode_type == 1) {
        _on_info_entry_selected(index);
    } else if (info_mode_type == 2) {
        _on_info_sub_option_selected(index);
    }
}

bool StoreCore::dialog_continues_on_press() const {
    return dialog_state == DialogState::SIMPLE || dialog_state == DialogState::INFO_LINES;
}

void StoreCore::_on_merchant_dialog_clicked() {
    if (!dialog_continues_on_press()) return;
    // Runs before the next line appears, and also on the press that closes the sequence. Five
    // plain lines therefore report five times, the fifth just before the finish step.
    if (_line_advanced_callback) _line_advanced_callback();
    _show_next();
}

void StoreCore::set_merchant_expression(std::string_view name) {
    std::string_view known = expression_path(name).empty() ? "normal" : name;
    if (known == current_expression) return;
    current_expression = std::string(known);
}

}  // namespace cp
