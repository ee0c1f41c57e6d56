// The player page driven as a player would: opening it from the main menu,
// the header, the statistics page, renaming, the avatar picker, titles and
// the swipe rule.
#include <gtest/gtest.h>

#include "PlayerHomeFixture.h"
#include "engine/core/ColorMath.h"
#include "engine/core/Log.h"
#include "engine/ui/LineEdit.h"
#include "game/ui/GamePicture.h"
#include "game/ui/ModalPanel.h"
#include "game/ui/StandInLook.h"

namespace cp {
namespace {

using test::PlayerHomeTest;

// The warning lines logged while it lives.
struct Warnings {
    // Members are initialised in declaration order, so this vector has to stay above `old`: the
    // initialiser of `old` installs the sink, and a warning can be stored from then on.
    std::vector<std::string> lines;
    // The lambda holds `this`, so the object must stay where it was built. A copied or moved one
    // would leave the installed sink writing to the first.
    LogSink old = set_log_sink([this](std::string_view level, std::string_view msg) {
        // Lines of other levels are dropped, not passed to the former sink. The message is a view,
        // so its text is copied into a string that outlives the call.
        if (level == "warning") lines.emplace_back(msg);
    });
    // The destructor body runs before the members are destroyed, so the former sink is back in
    // place while `lines` still exists.
    ~Warnings() { set_log_sink(old); }
};

// The save shared by the statistics and title tests. Their expected texts are worked out from
// these numbers, so a change here has to be followed there.
void a_mid_game_save(ConfigFile& c) {
    c.set_value("player", "name", "阿宁");
    c.set_value("player", "points", 1234);
    c.set_value("pets", "unlocked", Array{2, 0, 5});
    c.set_value("player", "pet_id", 2);
    // One card here and two in the deck below, all with different names, give the page's "🎴 3" and
    // "3 / 3": the deck counts as well as the collection. The first deck card has no base_name and
    // is counted all the same.
    c.set_value("pets", "collection_2", Array{Dictionary{{"name", "爪击"}, {"base_name", "爪击"}}});
    c.set_value("pets", "deck_2",
                Array{Dictionary{{"name", "叶绿素"}}, Dictionary{{"name", "守护"}, {"base_name", "守护"}}});
    c.set_value("stats", "total_battles", 3);
    // Two wins in the three battles above are 2 / 3 = 0.6667, shown as "66.7%".
    c.set_value("stats", "wins", 2);
    c.set_value("stats", "current_win_streak", 1);
    c.set_value("stats", "max_win_streak", 2);
    c.set_value("stats", "total_damage", 812);
    c.set_value("stats", "max_single_damage", 37);
    // Pet 0 is a real pet, 乌黔, not a sign for none: the row has to read "37（乌黔）".
    c.set_value("stats", "max_single_damage_pet", 0);
    c.set_value("stats", "most_used_pet", 2);
    c.set_value("stats", "most_used_pet_count", 3);
    c.set_value("stats", "total_signin_days", 12);
    // Just the cleared flag is written, with no highest difficulty beside it. The page is still
    // expected to name the boss at the lowest one, "N0 泫".
    c.set_value("star_tower", "layer_2_cleared", true);
    c.set_value("gacha", "total_pulls", 10);
    c.set_value("gacha", "char_pulls", 1);
    c.set_value("gacha", "blue_pulls", 2);
    c.set_value("titles", "卡宠大师", true);
    // This mark is what the tests count on for the red dot: it shows while the title is new and
    // has to be gone once the title's window was opened.
    c.set_value("title_new", "卡宠大师", true);
    c.set_value("infos", "关于星塔", true);
}

// With no pictures at all the page says nothing on stderr: the missing
// avatar is drawn, not warned about.
TEST_F(PlayerHomeTest, OpensFromTheMenuWithItsDataPageAndGoesBack) {
    Warnings warnings;
    // The callback sets no key of its own, so the labels checked below are those of a player
    // without any history.
    write_save([](ConfigFile&) {});
    open("MainMenu");
    ASSERT_TRUE(press("MyPageBtn"));
    ASSERT_TRUE(wait_for_scene("player_home"));
    advance(0.6);
    EXPECT_EQ(text_of("ContractLabel"), "契约卡宠：乌黔");
    EXPECT_EQ(text_of("MoneyLabel"), "💰 0");
    EXPECT_EQ(text_of("CollectionLabel"), "🎴 0");
    EXPECT_EQ(text_of("NameLabel"), "玩家名称");
    EXPECT_EQ(text_of("EquippedTitleLabel"), "🏷\uFE0F 无称号");
    EXPECT_TRUE(find<Control>("DataPage")->is_visible());
    EXPECT_FALSE(find<Control>("AchPage")->is_visible());
    // The menu's opening unlocked 初拥, which is still new.
    EXPECT_NE(find_optional<Node>("RedDot"), nullptr);
    ASSERT_TRUE(press("BackBtn"));
    ASSERT_TRUE(wait_for_scene("MainMenu"));
    // The whole list is compared, not its size, so a failure prints the warnings themselves.
    EXPECT_EQ(warnings.lines, std::vector<std::string>{});
}

// The captions of the bottom bar, the data page's sections, the rename
// popup, the avatar picker, an achievement's window and the sub-tab bars,
// each where it is shown.
TEST_F(PlayerHomeTest, CaptionsOfThePagesAndTheirWindows) {
    // Unlocked but not claimed: this is what makes the achievement's window offer its claim button
    // further down.
    write_save([](ConfigFile& c) { c.set_value("achievements", "首战告捷", true); });
    open_page();
    expect_captions("BottomNav", {{"DataBtn", "数据"}, {"AchBtn", "成就"}, {"DexBtn", "图鉴"}});
    for (auto [section, title] :
         {std::pair{"DetailSection", "📜 详细记录"}, std::pair{"CollectionSection", "📦 收集 & 长期"},
          std::pair{"GachaSection", "🎰 抽卡数据"}})
        expect_captions(section, {{"SectionTitle", title}});
    // Each chip's node is named after its caption, so one word gives both the lookup and the text:
    // Chip_总抽 must read "总抽 0", since the save holds no pulls.
    for (std::string chip : {"总抽", "角色", "武器", "装备", "紫卡", "粉卡", "蓝卡", "绿卡", "白卡"})
        expect_captions("Chip_" + chip, {{"Text", chip + " 0"}});

    ASSERT_TRUE(press("NameLabel"));
    expect_captions(
        "NameEditPopup",
        {{"Title", "修改名字"}, {"Hint", "最多 12 个字符"}, {"ConfirmButton", "确定"}, {"CancelButton", "取消"}});
    ASSERT_TRUE(press("CancelButton"));
    // The popup gets time to go away before the next press, because a widget covered by a window
    // cannot be pressed.
    advance(0.4);
    ASSERT_TRUE(press("Avatar"));
    expect_captions("AvatarPickerPopup",
                    {{"Title", "选择头像"}, {"FrameTitle", "选择头像框"}, {"CloseButton", "关闭"}});
    ASSERT_TRUE(press("CloseButton"));
    advance(0.4);

    go_to("AchBtn");
    expect_captions("AchSubNav", {{"AchSubBtn", "成就"}, {"TitleSubBtn2", "一键领取"}});
    ASSERT_TRUE(press_in_page("Ach_首战告捷"));
    // The window is built untitled and named when shown: its gold title reads the name.
    expect_captions("AchModal", {{"Title", "首战告捷"}, {"ClaimButton", "领取奖励"}, {"CloseButton", "关闭"}});
    // Claiming keeps the same window open and shows the claimed label, so the captions can be read
    // again before it is closed.
    ASSERT_TRUE(press("ClaimButton"));
    advance(0.2);
    expect_captions("AchModal", {{"Title", "首战告捷"}, {"ClaimedLabel", "已领取"}});
    ASSERT_TRUE(press("CloseButton"));
    advance(0.4);

    go_to("DexBtn");
    expect_captions("DexSubNav", {{"InfoSubBtn", "情报"}, {"InfoSubBtn2", "主神"}});
}

TEST_F(PlayerHomeTest, TheDataPageShowsTheStatistics) {
    write_save(a_mid_game_save);
    open_page();
    EXPECT_EQ(text_of("NameLabel"), "阿宁");
    EXPECT_EQ(text_of("ContractLabel"), "契约卡宠：何木子");
    EXPECT_EQ(text_of("MoneyLabel"), "💰 1234");
    EXPECT_EQ(text_of("CollectionLabel"), "🎴 3");
    // Many entries have a child called Value or Text, so the lookup goes through the entry's own
    // node. A search of the whole page for Value could find another entry's number.
    EXPECT_EQ(find<Control>("Core_win_rate")->get_node_as<Label>("Value")->get_text(), "66.7%");
    EXPECT_EQ(find<Control>("Core_max_boss")->get_node_as<Label>("Value")->get_text(), "N0 泫");
    EXPECT_EQ(find<Control>("Row_单局最高伤害")->get_node_as<Label>("Value")->get_text(), "37（乌黔）");
    EXPECT_EQ(find<Control>("Row_拥有卡牌数与种类")->get_node_as<Label>("Value")->get_text(), "3 / 3");
    EXPECT_EQ(find<Control>("Chip_总抽")->get_node_as<Label>("Text")->get_text(), "总抽 10");
    EXPECT_NE(find_optional<Node>("RedDot"), nullptr) << "the new title";
    screenshot("player_home_data.png", "player_home", "statistics page of a mid-game save");
    auto* scroll = find<ScrollContainer>("PageScroll");
    // A position far beyond the page's length brings its end into view without the test having to
    // know how long the page is.
    scroll->set_v_scroll(10000);
    advance(0.1);
    screenshot("player_home_data_end.png", "player_home", "statistics page scrolled to the gacha counters");
}

TEST_F(PlayerHomeTest, ShotAtTheDefaultWindowSize) {
    write_save(a_mid_game_save);
    open_page();
    EXPECT_TRUE(window_screenshot("player_home_window.png", "player_home", "statistics page of a mid-game save"));
}

TEST_F(PlayerHomeTest, RenamingTrimsLimitsAndRefusesBlankNames) {
    write_save([](ConfigFile&) {});
    open_page();
    ASSERT_TRUE(press("NameLabel"));
    auto* field = find<LineEdit>("NameEdit");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->get_text(), "玩家名称");
    advance(0.05);
    EXPECT_EQ(field->get_selected_text(), "玩家名称") << "the text is selected so typing replaces it";
    // The field takes 12 characters, counted as characters and not bytes, and the leading blanks
    // count too: 2 blanks and the first 10 of the 14 typed are kept. Trimming comes later, on
    // confirming, so the saved name has 10 characters and not 12.
    type_into_focus("  一二三四五六七八九十十一十二");
    EXPECT_EQ(field->get_text(), "  一二三四五六七八九十");
    key(KEY_ENTER);
    advance(0.1);
    EXPECT_EQ(find_optional<Node>("NameEditPopup"), nullptr);
    EXPECT_EQ(text_of("NameLabel"), "一二三四五六七八九十");
    EXPECT_EQ(read_save().get_string("player", "name"), "一二三四五六七八九十");

    ASSERT_TRUE(press("NameLabel"));
    // Three blanks are trimmed to nothing, which must be refused and not saved as an empty name.
    find<LineEdit>("NameEdit")->set_text("   ");
    ASSERT_TRUE(press("ConfirmButton"));
    advance(0.4);
    // The wait before this is as long as the one after Cancel below, where the popup is gone.
    // Finding it here therefore means the name was refused, not that the popup is still closing.
    EXPECT_NE(find_optional<Node>("NameEditPopup"), nullptr) << "a blank name keeps the popup open";
    screenshot("player_home_rename.png", "player_home", "rename popup");
    ASSERT_TRUE(press("CancelButton"));
    advance(0.4);
    EXPECT_EQ(find_optional<Node>("NameEditPopup"), nullptr);
    // One read covers both ways out: neither the refused blank name nor the cancelled edit may
    // have reached the file.
    EXPECT_EQ(read_save().get_string("player", "name"), "一二三四五六七八九十");
}

TEST_F(PlayerHomeTest, TheAvatarPickerOffersUnlockedAvatarsAndClaimedFrames) {
    write_save([](ConfigFile& c) {
        c.set_value("pets", "unlocked", Array{0, 3});
        // The dictionary goes from a pet's id, as an integer key, to the list of its unlocked
        // skins: pet 0 has skins 0 and 1.
        c.set_value("pets", "skins_unlocked", Dictionary{{int64_t{0}, Array{0, 1}}});
        c.set_value("achievements", "首战告捷", true);
        c.set_value("achievements_claimed", "首战告捷", true);
        // This one is unlocked but not claimed, while 首战告捷 above is both. A frame opens on the
        // claim, so frame_3 can be chosen below and frame_4 stays locked although its picture
        // exists.
        c.set_value("achievements", "欧皇", true);
    });
    assets().write_picture("assets/pets/skins/avatars/pet_0_skin_1_avatar.png", 64, 64, Color(0.9f, 0.6f, 0.2f));
    assets().write_picture("assets/pets/avatars/pet_avatar_3.png", 96, 64, Color(0.3f, 0.7f, 0.4f));
    assets().write_picture("assets/frames/frame_3.png", 150, 150, Color(0.9f, 0.8f, 0.1f, 0.5f));
    assets().write_picture("assets/frames/frame_4.png", 150, 150, Color(0.9f, 0.3f, 0.1f, 0.5f));
    open_page();
    ASSERT_TRUE(press("Avatar"));
    ASSERT_NE(find_optional<Node>("AvatarPickerPopup"), nullptr);
    EXPECT_EQ(find<Control>("Avatar_1000")->get_node_as<Label>("Column/Name")->get_text(), "玩家");
    EXPECT_EQ(find<Control>("Avatar_1")->get_node_as<Label>("Column/Name")->get_text(), "未解锁");
    EXPECT_EQ(find<Control>("Avatar_2001")->get_node_as<Label>("Column/Name")->get_text(), "有钱");
    EXPECT_EQ(find<Control>("Frame_none")->get_node_as<Label>("Column/Picture")->get_text(), "无");
    EXPECT_NE(find<Control>("Frame_frame_1")->find_child("Lock"), nullptr) << "locked, its picture missing";
    EXPECT_NE(find<Control>("Frame_frame_4")->find_child("Lock"), nullptr) << "locked, with its picture";
    EXPECT_EQ(find<Control>("Frame_frame_3")->find_child("Lock"), nullptr);
    EXPECT_NE(find<Control>("Avatar_1")->find_child("Lock"), nullptr);
    EXPECT_EQ(find<Control>("Avatar_0")->find_child("Lock"), nullptr);
    screenshot("player_home_avatar_picker.png", "player_home", "avatar picker: locked pets, a skin, frames");
    // The tap lands on the picture inside the entry, as a player's would, so the press has to get
    // through the child to the entry.
    tap_on(find<Control>("Frame_frame_4")->get_node_as<Control>("Column/Picture"));
    EXPECT_NE(find_optional<Node>("AvatarPickerPopup"), nullptr) << "a locked frame does nothing";
    tap_on(find<Control>("Frame_frame_3")->get_node_as<Control>("Column/Picture"));
    advance(0.1);
    EXPECT_EQ(read_save().get_string("player", "avatar_frame"), "frame_3");
    // Choosing a frame has closed the picker, so it is opened again for the avatar. Each choice is
    // saved on its own, without a confirming button.
    ASSERT_TRUE(press("Avatar"));
    tap_on(find<Control>("Avatar_3")->get_node_as<Control>("Column/Picture"));
    advance(0.1);
    EXPECT_EQ(read_save().get_int("player", "avatar_id"), 3);
    auto* frame = find<Control>("AvatarFrame");
    EXPECT_EQ(frame->get_size(), Vector2(150, 150));
    // 64 is the avatar's centre and 75 half the frame, which puts the frame at -11; this frame's
    // own shift of (2, -1) makes that (-9, -12). The drawn frame_2 in the next test has no such
    // shift and lies on the centre.
    EXPECT_EQ(frame->get_position(), Vector2(64 - 75 + 2, 64 - 75 - 1));
    screenshot("player_home_header_avatar.png", "player_home", "round avatar with frame 牌没问题");
}

// Gives the border colour for `rim` and the fill otherwise. A panel whose style is not a flat box
// gives transparent black, so two such rings would count as equal and fail the comparison of the
// frames.
Color panel_colour(Control* panel, bool rim) {
    auto* box = dynamic_cast<StyleBoxFlat*>(panel->get_theme_stylebox("panel").get());
    if (!box) return Color(0, 0, 0, 0);
    return rim ? box->border_color : box->bg_color;
}

// With no pictures at all, the header shows the chosen avatar's own drawn
// stand-in and the chosen frame's ring, so each choice is seen; the frames
// are drawn apart from each other and a locked one wears a lock.
TEST_F(PlayerHomeTest, WithoutPicturesEachAvatarAndFrameChoiceShowsInTheHeader) {
    write_save([](ConfigFile& c) {
        c.set_value("pets", "unlocked", Array{0, 3});
        // Just the claims are written, not the unlocks, and frame_2 has to open from that alone.
        // 欧皇 is left out, so frame_4 keeps its lock.
        for (const char* a : {"初代卡宠", "非酋", "首战告捷"}) c.set_value("achievements_claimed", a, true);
    });
    open_page();
    // Looked up afresh at each use, so that no pointer is kept across a choice, after which the
    // header may have been built anew.
    auto header_image = [&] { return find<Control>("Avatar")->get_node_as<GamePicture>("AvatarImage"); };
    ASSERT_NE(header_image(), nullptr);
    EXPECT_TRUE(header_image()->is_fallback());
    EXPECT_EQ(header_image()->get_label_text(), "玩家");
    Color player_colour = header_image()->get_color();

    ASSERT_TRUE(press("Avatar"));
    tap_on(find<Control>("Avatar_3")->get_node_as<Control>("Column/Picture"));
    EXPECT_EQ(read_save().get_int("player", "avatar_id"), 3);
    EXPECT_EQ(header_image()->get_label_text(), "有白");
    EXPECT_NE(header_image()->get_color(), player_colour);
    EXPECT_EQ(header_image()->get_node_as<Label>("Fallback/FallbackInitial")->get_text(), "有");

    ASSERT_TRUE(press("Avatar"));
    std::vector<Color> rings;
    std::vector<std::string> initials;
    for (const char* id : {"frame_1", "frame_2", "frame_3", "frame_4", "frame_5"}) {
        auto* frame = find<Control>(std::string("Frame_") + id)->get_node_as<Control>("Column/Picture/Art/Frame");
        ASSERT_NE(frame, nullptr) << id;
        rings.push_back(panel_colour(frame->get_node_as<Control>("Ring"), true));
        auto* initial = frame->get_node_as<Label>("Badge/Initial");
        initials.push_back(initial->get_text());
        // The initial is measured against the fill of the badge it stands on, not against the
        // ring, whose colour is compared separately below.
        EXPECT_GE(color_math::contrast_ratio(initial->get_theme_color("font_color"),
                                             panel_colour(frame->get_node_as<Control>("Badge"), false)),
                  StandInLook::MIN_CONTRAST)
            << id;
    }
    EXPECT_EQ(initials, (std::vector<std::string>{"我", "初", "牌", "欧", "非"}));
    // Each pair is compared once, ten pairs for five frames, so two alike are found wherever they
    // stand in the list.
    for (size_t a = 0; a < rings.size(); ++a)
        for (size_t b = a + 1; b < rings.size(); ++b) EXPECT_NE(rings[a], rings[b]) << a << " " << b;
    EXPECT_NE(find<Control>("Frame_frame_4")->find_child("Lock"), nullptr);
    EXPECT_EQ(find<Control>("Frame_frame_2")->find_child("Lock"), nullptr);
    screenshot("player_home_picker_drawn.png", "player_home",
               "avatar picker without pictures: drawn avatars and frames, locks");

    tap_on(find<Control>("Frame_frame_4")->get_node_as<Control>("Column/Picture"));
    EXPECT_NE(find_optional<Node>("AvatarPickerPopup"), nullptr) << "a locked frame does nothing";
    // The picker is still the one opened above, because the tap on the locked frame did not close
    // it.
    tap_on(find<Control>("Frame_frame_2")->get_node_as<Control>("Column/Picture"));
    advance(0.1);
    EXPECT_EQ(read_save().get_string("player", "avatar_frame"), "frame_2");
    auto* header_frame = find<Control>("Avatar")->get_node_as<Control>("AvatarFrame");
    ASSERT_NE(header_frame, nullptr);
    EXPECT_EQ(header_frame->get_node_as<Label>("Badge/Initial")->get_text(), "初");
    // Centres are compared because the frame is larger than the avatar, so their corners differ
    // even when the frame sits right.
    EXPECT_EQ(header_frame->get_global_rect().center(), find<Control>("Avatar")->get_global_rect().center());
    screenshot("player_home_header_drawn.png", "player_home", "header without pictures: 有白 in the frame 初代卡宠");
}

TEST_F(PlayerHomeTest, ATitleIsWornFromItsWindow) {
    write_save(a_mid_game_save);
    open_page();
    go_to("AchBtn");
    ASSERT_TRUE(press("TitleSubBtn"));
    EXPECT_TRUE(find<Control>("TitleList")->is_visible());
    ASSERT_TRUE(press("Title_卡宠大师"));
    // The fallback is true, so a missing key fails as well: opening the window has to write false,
    // not just remove the mark.
    EXPECT_FALSE(read_save().get_bool("title_new", "卡宠大师", true));
    EXPECT_EQ(find_optional<Node>("RedDot"), nullptr);
    EXPECT_EQ(text_of("WearButton"), "佩戴称号");
    screenshot("player_home_title_modal.png", "player_home", "title window before wearing");
    ASSERT_TRUE(press("WearButton"));
    advance(0.4);
    EXPECT_EQ(text_of("EquippedTitleLabel"), "🏷\uFE0F 卡宠大师");
    // Wearing the title closes the window by itself, so the title is pressed again to see how the
    // window looks for a worn one.
    EXPECT_FALSE(find<Control>("Modal")->is_visible());
    ASSERT_TRUE(press("Title_卡宠大师"));
    EXPECT_EQ(text_of("WearButton"), "✅ 已佩戴");
    EXPECT_TRUE(find<Button>("WearButton")->is_disabled());
    // An empty answer would mean the entry can be pressed. The open window has to block the list
    // behind it.
    EXPECT_NE(why_not_pressable(find<Control>("Title_武器大师")), "") << "covered by the window";
    ASSERT_TRUE(press("CloseButton"));
    advance(0.4);
    // The data page is visited in between, so the check below shows that the sub-tab survives
    // leaving the page and not merely closing a window.
    ASSERT_TRUE(press("DataBtn"));
    advance(0.4);
    go_to("AchBtn");
    EXPECT_TRUE(find<Control>("TitleList")->is_visible()) << "the page keeps its last sub-tab";
}

TEST_F(PlayerHomeTest, ASwipeScrollsThePageAndOpensNothing) {
    write_save([](ConfigFile& c) {
        for (const char* n : {"初拥", "首战告捷", "进军", "勤勉", "告辞"}) {
            c.set_value("achievements", n, true);
            c.set_value("achievement_new", n, false);
        }
    });
    open_page();
    go_to("AchBtn");
    auto* scroll = find<ScrollContainer>("PageScroll");
    Vector2 item = find<Control>("Ach_告辞")->get_global_rect().center();
    // Scrolling moves global positions, so the page is put at its top before the place of the
    // first entry is read.
    scroll->set_v_scroll(0);
    Vector2 first = find<Control>("Ach_初拥")->get_global_rect().center();
    // The pointer moves up by 30, so the content follows it and the scroll value grows.
    drag(first, first + Vector2(0, -30));
    advance(0.1);
    EXPECT_GT(scroll->get_v_scroll(), 0);
    EXPECT_FALSE(find<Control>("Modal")->is_visible()) << "a drag of 30 opens nothing";
    int at = scroll->get_v_scroll();
    // The content now lies `at` units higher, so the start is moved up by as much to hit the same
    // entry again. With the 30 above, the two drags enclose the limit between tap and swipe: 8 is
    // still a tap, 30 no longer.
    drag(first + Vector2(0, -at), first + Vector2(0, -at - 8), 0.1, 2);
    advance(0.1);
    EXPECT_EQ(scroll->get_v_scroll(), at) << "8 units scroll nothing";
    EXPECT_TRUE(find<Control>("Modal")->is_visible()) << "and count as a tap";
    (void)item;
}

}  // namespace
}  // namespace cp
