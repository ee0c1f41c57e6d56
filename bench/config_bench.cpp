// Reading and writing a large, realistic save: 8 pets each with a collection
// of 400 card records and a deck of 18, plus the other sections filled. The
// second size doubles everything to show the cost grows linearly.
//
// The reader is measured side by side with RapidJSON's DOM parser (with its
// UTF-8 check on) reading the same save written as JSON; RapidJSON is used
// here and nowhere in the game.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <memory>
#include <string>

#include "engine/core/ConfigFile.h"

namespace {

using cp::Array;
using cp::Color;
using cp::ConfigFile;
using cp::Dictionary;

const char* const CARD_NAMES[] = {"烈焰冲击", "寒冰护盾", "治愈之光", "雷霆一击", "暗影步", "铁壁", "狂暴", "毒雾"};

Dictionary card(int i) {
    const char* base = CARD_NAMES[i % 8];
    int level = 1 + i % 3;
    return Dictionary{
        {"name", std::string(base) + "+" + std::to_string(level)},
        {"base_name", base},
        {"level", level},
        {"cost", 1 + i % 5},
        {"damage", 4 + i % 17},
        {"effect", i % 12},
        {"color", Color(0.9f, 0.3f + 0.01f * static_cast<float>(i % 50), 0.2f, 1.0f)},
        {"front_texture", "assets/cards/card_" + std::to_string(i % 64) + ".png"},
        {"exp_gain", 10 + i % 7},
        {"card_type", i % 2 ? "attack" : "skill"},
        {"desc", "造成" + std::to_string(4 + i % 17) + "点伤害，并使敌方灼烧2回合。"},
        {"is_talent", i % 29 == 0},
    };
}

ConfigFile make_save(int scale) {
    ConfigFile cfg;
    cfg.set_value("player", "points", 123456);
    cfg.set_value("player", "pet_id", 3);
    cfg.set_value("player", "name", "契约者小明");
    cfg.set_value("player", "equipped_title", "欧皇");
    for (int p = 0; p < 8 * scale; ++p) {
        const std::string id = std::to_string(p);
        cfg.set_value("pets", "pet_" + id + "_level", 10 + p);
        cfg.set_value("pets", "pet_" + id + "_exp", 1234 + p);
        cfg.set_value("pets", "pet_" + id + "_affection", 0.5 + p);
        Array collection, deck;
        for (int c = 0; c < 400; ++c) collection.push_back(card(p * 400 + c));
        for (int c = 0; c < 18; ++c) deck.push_back(card(c));
        cfg.set_value("pets", "collection_" + id, collection);
        cfg.set_value("pets", "deck_" + id, deck);
        cfg.set_value("stories", "pet_" + id, Array{true, false, true, false});
    }
    for (int i = 0; i < 40 * scale; ++i) cfg.set_value("stats", "stat_" + std::to_string(i), i * 37);
    for (int i = 0; i < 55 * scale; ++i) {
        std::string name = "成就·" + std::to_string(i) + "！";
        cfg.set_value("achievements", name, i % 2 == 0);
        cfg.set_value("achievement_new", name, i % 5 == 0);
    }
    Array records;
    for (int i = 0; i < 300 * scale; ++i)
        records.push_back(Dictionary{{"name", CARD_NAMES[i % 8]}, {"rarity", i % 4}, {"time", 1767225600 + i * 60}});
    cfg.set_value("shop", "gacha_records", records);
    cfg.set_value("shop", "tickets", 4);
    for (const char* god : {"speed", "duidui", "qiandai"}) {
        Array log;
        for (int i = 0; i < 60 * scale; ++i)
            log.push_back(Dictionary{{"event", "神明的低语"}, {"choice", i % 3}, {"lines", Array{"你好", "再见"}}});
        cfg.set_value(std::string("god_log_") + god, "entries", log);
        cfg.set_value("god_affection", god, 7);
    }
    for (const char* item : {"乌迦尔之泉", "逢留果", "哎呀哎呀草", "经验药水", "洗髓丹"}) cfg.set_value("bag", item, 3);
    cfg.set_value("settings", "battle_speed", 1.5);
    cfg.set_value("music", "volume_db", -6.0);
    return cfg;
}

// The same content as JSON: one object per section, colours and vectors as
// arrays of their components, dictionary keys as strings.
void write_json(rapidjson::Writer<rapidjson::StringBuffer>& w, const cp::Variant& v) {
    switch (v.get_type()) {
        case cp::VariantType::NIL:
            w.Null();
            break;
        case cp::VariantType::BOOL:
            w.Bool(v.as_bool());
            break;
        case cp::VariantType::INT:
            w.Int64(v.as_int());
            break;
        case cp::VariantType::FLOAT:
            w.Double(v.as_float());
            break;
        case cp::VariantType::STRING:
            w.String(v.as_string().c_str(), static_cast<unsigned>(v.as_string().size()));
            break;
        case cp::VariantType::COLOR: {
            cp::Color c = v.as_color();
            w.StartArray();
            for (float f : {c.r, c.g, c.b, c.a}) w.Double(f);
            w.EndArray();
            break;
        }
        case cp::VariantType::VECTOR2:
            w.StartArray();
            w.Double(v.as_vector2().x);
            w.Double(v.as_vector2().y);
            w.EndArray();
            break;
        case cp::VariantType::ARRAY:
            w.StartArray();
            for (const cp::Variant& item : v.as_array()) write_json(w, item);
            w.EndArray();
            break;
        case cp::VariantType::DICTIONARY:
            w.StartObject();
            for (const auto& [k, item] : v.as_dict()) {
                std::string key = k.is_string() ? k.as_string() : k.to_string();
                w.Key(key.c_str(), static_cast<unsigned>(key.size()));
                write_json(w, item);
            }
            w.EndObject();
            break;
    }
}

std::string as_json(const ConfigFile& cfg) {
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> w(out);
    w.StartObject();
    for (const std::string& section : cfg.get_sections()) {
        w.Key(section.c_str(), static_cast<unsigned>(section.size()));
        w.StartObject();
        for (const std::string& key : cfg.get_section_keys(section)) {
            w.Key(key.c_str(), static_cast<unsigned>(key.size()));
            write_json(w, cfg.get_value(section, key));
        }
        w.EndObject();
    }
    w.EndObject();
    return std::string(out.GetString(), out.GetSize());
}

// Saves read per second is the figure to compare between the two readers;
// bytes per second differ because the JSON text has another length.
void count_saves(benchmark::State& state, size_t text_size) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text_size));
    state.counters["saves_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["file_MB"] = static_cast<double>(text_size) / 1e6;
}

// Parsing alone: freeing the parsed values afterwards is not timed here...
void BM_ConfigParse(benchmark::State& state) {
    const std::string text = make_save(static_cast<int>(state.range(0))).encode_to_text();
    for (auto _ : state) {
        auto cfg = std::make_unique<ConfigFile>();
        if (cfg->parse(text) != cp::OK) state.SkipWithError("parse failed");
        state.PauseTiming();
        cfg.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
}

// ...and here it is, as a screen's load-read-drop of the save costs.
void BM_ConfigParseAndFree(benchmark::State& state) {
    const std::string text = make_save(static_cast<int>(state.range(0))).encode_to_text();
    for (auto _ : state) {
        ConfigFile cfg;
        if (cfg.parse(text) != cp::OK) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(cfg);
    }
    count_saves(state, text.size());
}

// RapidJSON's DOM parse of the same save as JSON, validating UTF-8, with the
// document freed each time as above.
void BM_RapidJsonParseAndFree(benchmark::State& state) {
    const std::string json = as_json(make_save(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        rapidjson::Document doc;
        doc.Parse<rapidjson::kParseValidateEncodingFlag>(json.c_str(), json.size());
        if (doc.HasParseError()) state.SkipWithError("json parse failed");
        benchmark::DoNotOptimize(doc);
    }
    count_saves(state, json.size());
}

// The deep copy a load of an unchanged file hands out instead of parsing it
// again, freed as the screen drops it.
void BM_ConfigDuplicateAndFree(benchmark::State& state) {
    const ConfigFile cfg = make_save(static_cast<int>(state.range(0)));
    const size_t size = cfg.encode_to_text().size();
    for (auto _ : state) {
        ConfigFile copy = cfg.duplicate();
        benchmark::DoNotOptimize(copy);
    }
    count_saves(state, size);
}

void BM_ConfigEncode(benchmark::State& state) {
    const ConfigFile cfg = make_save(static_cast<int>(state.range(0)));
    size_t size = 0;
    for (auto _ : state) {
        std::string text = cfg.encode_to_text();
        size = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
    state.counters["file_MB"] = static_cast<double>(size) / 1e6;
}

}  // namespace

BENCHMARK(BM_ConfigParse)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConfigParseAndFree)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapidJsonParseAndFree)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConfigDuplicateAndFree)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConfigEncode)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
