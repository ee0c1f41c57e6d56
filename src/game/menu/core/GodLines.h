// GodLines: how a god's lines are prepared for the dialogue box: the
// player's name put in for the placeholder "xx", and a long text cut into
// sentence pages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cp {

class GodLines {
public:
    static constexpr std::string_view NAME_PLACEHOLDER = "xx";
    // The name shown for a player who has none (or still the page's placeholder).
    static constexpr std::string_view DEFAULT_NAME = "契约者";
    static constexpr std::string_view UNNAMED = "玩家名称";

    // Every "xx" becomes `name`, in one pass from the left: the name is
    // inserted as plain text and never searched again, so a name that holds
    // "xx" itself shows unchanged.
    static std::string _replace_player_name(std::string_view text, std::string_view name);
    // The name to show for a stored player/name.
    static std::string display_name(std::string_view stored_name);
    // Sentences in order: a text is cut at line breaks and after each of
    // "。！？…" together with the marks that follow it directly; pieces are
    // trimmed and blank ones dropped.
    static std::vector<std::string> _split_long_text(std::string_view text);
};

}  // namespace cp
