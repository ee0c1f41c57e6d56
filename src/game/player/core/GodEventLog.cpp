/*
 * Lists a god's events with their seen state and replays one event's node graph as readable text.
 * rows joins the event pool with names, hints and saved counts. For the full text, a Walk starts
 * at the node "start", follows next, choices and random_branch depth first, and collects lines
 * that are joined at the end. The save's seen_lines decides which pool lines are spelled out and
 * which are masked.
 */
#include "game/player/core/GodEventLog.h"

#include <set>

#include "engine/core/utf8.h"
#include "game/data/GodDatabase.h"
#include "game/player/core/CardDex.h"
#include "game/player/core/PlayerSave.h"

namespace cp::player {

namespace {

// One walk of an event graph. Every node is walked at most once, so a graph
// that leads back to an earlier node, or two paths to one node, can never
// make the walk run on without end.
struct Walk {
    // Both references point at dictionaries held by the caller, which must stay alive for the
    // whole walk.
    const Dictionary& nodes;
    const Dictionary& seen_lines;  // node id -> list of shown positions
    std::string speaker;
    std::string player_name;
    std::vector<std::string> lines{};
    std::set<std::string> visited{};

    // Puts the player's name in place of each "xx" and the speaker in front. The search runs over
    // the source text, so an inserted name that itself contains "xx" is not replaced again. With
    // the name "Bo", "hi xx!" becomes "hi Bo!".
    std::string god_line(std::string_view text) const {
        std::string out;
        size_t from = 0;
        for (size_t at; (at = text.find("xx", from)) != std::string_view::npos; from = at + 2) {
            out.append(text.substr(from, at - from));
            out += player_name;
        }
        out.append(text.substr(from));
        return speaker + "：" + out;
    }

    // An entry is either a dictionary with a text or a plain string. Its position in the list is
    // what the save records as seen: with three entries and seen holding 0 and 2, the first and
    // third are shown and the second is masked. Reordering a pool therefore changes which lines
    // count as seen.
    void pool(const Array& entries, const Array& seen) {
        for (int64_t i = 0; i < entries.size(); ++i) {
            const Variant& e = entries[i];
            std::string text = e.is_dict() ? e.dict_ptr()->get_string("text") : e.as_string();
            lines.push_back(seen.has(i) ? god_line(text) : speaker + "：？？？");
        }
    }

    void choices(const Array& list) {
        std::vector<Dictionary> records;
        for (const Variant& c : list)
            if (c.is_dict()) records.push_back(c.as_dict());
        // Entries that are not dictionaries were dropped above, so this check is what makes
        // records[0] valid below.
        if (records.empty()) return;
        std::string said;
        for (const Dictionary& c : records) said += (said.empty() ? "" : "」或「") + c.get_string("text");
        lines.push_back("玩家：「" + said + "」");
        // Replies that all lead to the same node are not real branches: the talk goes on once,
        // without a heading. Otherwise each reply opens its own section, titled with the reply's
        // text.
        bool one_target = true;
        for (const Dictionary& c : records)
            one_target = one_target && c.get_string("next") == records[0].get_string("next");
        if (one_target) {
            node(records[0].get_string("next"), "");
            return;
        }
        for (const Dictionary& c : records) node(c.get_string("next"), c.get_string("text"));
    }

    void node(const std::string& id, const std::string& title) {
        const Variant* v = nodes.getptr(id);
        // The id is recorded before its links are followed, which is what ends a loop. Missing ids
        // and nodes that are not dictionaries end the path silently.
        if (!v || !v->is_dict() || !visited.insert(id).second) return;
        const Dictionary& n = *v->dict_ptr();
        // Only a node with something to print gets a heading. One holding just random_branch or
        // next prints none, and its title is not handed on.
        if (!title.empty() && (n.has("text") || n.has("text_pool") || n.has("random_pool") || n.has("choices"))) {
            if (!lines.empty()) lines.emplace_back();
            lines.push_back("【" + title + "】");
        }
        Array seen = seen_lines.get_array(id);
        if (n.has("text")) lines.push_back(god_line(n.get_string("text")));
        if (n.has("text_pool")) pool(n.get_array("text_pool"), seen);
        if (n.has("random_pool")) pool(n.get_array("random_pool"), seen);
        // The ways onward are tried in a fixed order: random_branch, then choices, then next. The
        // first one present wins, and every random branch is walked, since the log shows all
        // outcomes.
        if (n.has("random_branch")) {
            for (const Variant& b : n.get_array("random_branch")) {
                std::string next = b.is_dict() ? b.dict_ptr()->get_string("next") : std::string();
                node(next, GodEventLog::node_label(next));
            }
            return;
        }
        if (n.has("choices")) {
            choices(n.get_array("choices"));
            return;
        }
        std::string next = n.get_string("next");
        if (!next.empty() && next != "__END__") node(next, "");
    }
};

std::string section_of(std::string_view god_id) { return "god_log_" + std::string(god_id); }

}  // namespace

std::string GodEventLog::node_label(std::string_view node_id) {
    static const std::pair<std::string_view, std::string_view> kLabels[] = {
        {"start", "开场"},
        {"q1", "追问一"},
        {"q2", "追问二"},
        {"q3", "追问三"},
        {"end", "结尾"},
        {"roll", "随机分支"},
        {"return", "归还"},
        {"keep", "不还"},
        {"brave", "勇敢回应"},
        {"cute", "夸奖"},
        {"not_cute", "嫌弃"},
        {"give", "给予"},
        {"deny", "拒绝"},
        {"deny_roll", "拒绝分支"},
        {"deny_penalty", "拒绝惩罚"},
        {"call_sauce", "叫怼酱"},
        {"call_boss", "叫怼总"},
        {"fail_roll", "拒绝分支"},
        {"fail", "拒绝"},
        {"fail_penalty", "拒绝惩罚"},
        {"touch_roll", "贴贴分支"},
        {"touch_high", "贴贴·亲近"},
        {"touch_normal", "贴贴·疏远"},
        {"kiss", "亲亲"},
        {"hug", "抱抱"},
        {"angel", "小天使"},
        {"fool", "小傻子"},
        {"touch", "贴贴"},
    };
    // These two labels contain a god's name from GodDatabase, so they are built here and not kept
    // in the fixed table.
    if (node_id == "call_speed") return "叫" + GodDatabase::get_god_name("speed");
    if (node_id == "call_duidui") return "叫" + GodDatabase::get_god_name("duidui");
    for (const auto& [id, label] : kLabels)
        if (id == node_id) return std::string(label);
    return {};
}

std::vector<GodLogRow> GodEventLog::rows(const ConfigFile& cfg, std::string_view god_id, std::string_view search_text) {
    std::string section = section_of(god_id);
    Array seen = cfg.get_array(section, "seen_events");
    Dictionary counts = cfg.get_dict(section, "event_counts");
    Dictionary meta = GodDatabase::get_event_meta(god_id);
    Dictionary hints = GodDatabase::get_event_hint(god_id);
    std::string keyword = CardDex::search_keyword(search_text);
    std::vector<GodLogRow> out;
    for (const Variant& v : GodDatabase::get_event_pool(god_id)) {
        GodLogRow row;
        row.event = v.as_dict();
        row.id = row.event.get_string("id");
        row.name = meta.get_dict(row.id).get_string("name", "???");
        row.hint = hints.get_string(row.id);
        row.seen = seen.has(row.id);
        row.count = counts.get_int(row.id, 0);
        if (!keyword.empty() && CardDex::lower(row.name).find(keyword) == std::string::npos) continue;
        out.push_back(std::move(row));
    }
    return out;
}

std::string GodEventLog::_generate_speed_event_text(const ConfigFile& cfg, std::string_view god_id,
                                                    const Dictionary& event) {
    const Variant* nodes = event.getptr("nodes");
    if (!nodes || !nodes->is_dict()) return {};
    // Nested by event id, then node id, then the list of shown positions.
    Dictionary seen_lines = cfg.get_dict(section_of(god_id), "seen_lines").get_dict(event.get_string("id"));
    Walk walk{*nodes->dict_ptr(), seen_lines, GodDatabase::get_god_name(god_id), display_name(cfg)};
    walk.node("start", "开场");
    std::string text;
    for (const std::string& line : walk.lines) text += (text.empty() ? "" : "\n") + line;
    return utf8::strip_edges(text);
}

std::string GodEventLog::hint_body(std::string_view hint) {
    return "尚未触发这个事件。\n\n提示：" + std::string(hint) + "\n\n试着多戳戳吧～";
}

}  // namespace cp::player
