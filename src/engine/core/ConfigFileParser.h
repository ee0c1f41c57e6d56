// ConfigFileParser: reads the save text format into a ConfigFile. It reads
// data only (plain literals and a fixed list of value constructors) and
// stops at the first fault with its line, never crashing on hostile input:
// depth and literal sizes are bounded and every read is range-checked.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/ConfigFile.h"

namespace cp {

class ConfigFileParser {
public:
    ConfigFileParser(ConfigFile& cfg, std::string_view text);
    bool run();
    int error_line() const;
    const std::string& error_message() const { return _error; }

private:
    struct NumberText {
        const char* begin = nullptr;
        const char* end = nullptr;
        bool is_int = true;
    };
    using ConstructorFn = bool (ConfigFileParser::*)(Variant&, int);
    struct Constructor {
        std::string_view name;
        ConstructorFn parse;
    };
    static const Constructor CONSTRUCTORS[];

    bool fail(const char* at, std::string_view message);
    bool at_end() const { return _p >= _end; }
    void skip_space();  // spaces and tabs within the line
    void skip_blank();  // spaces, line breaks and comments
    void skip_comment();
    bool expect_line_end();
    bool expect(char c, std::string_view message);

    bool parse_entry(std::string_view section, int& section_slot);
    bool parse_section_header(std::string& name);
    bool parse_key(std::string& key);
    void value(Variant& out, int depth);
    bool failed() const { return _error_at != nullptr; }
    bool parse_string(std::string& out);
    bool parse_unicode_escape(std::string& out);
    bool parse_hex4(uint32_t& out);
    bool parse_array(Array& out, int depth);
    bool parse_dictionary(Dictionary& out, int depth);
    bool parse_word(Variant& out, int depth);
    std::string_view read_identifier();

    bool scan_number(NumberText& t);
    template <class T>
    bool convert_number(const NumberText& t, T& out);
    bool number_value(Variant& out);
    static bool small_int(const NumberText& t, int64_t& out);
    bool real_component(float& out);
    bool real_value(double& out);

    bool parse_color(Variant& out, int depth);
    bool parse_vector2(Variant& out, int depth);
    bool parse_packed_strings(Variant& out, int depth);
    bool parse_packed_ints(Variant& out, int depth);
    bool parse_packed_reals(Variant& out, int depth);
    bool parse_typed_array(Variant& out, int depth);
    template <class ReadItem>
    bool parse_argument_list(ReadItem read_item);

    ConfigFile& _cfg;
    const char* _begin;
    const char* _p;
    const char* _end;
    size_t _values = 0;
    // Size of the last dictionary read at each depth: records in a list
    // have the same keys, so the next one gets room for as many at once
    // (up to a few dozen; a big one grows as usual).
    size_t _dict_size[ConfigFile::MAX_DEPTH + 1] = {};
    const char* _error_at = nullptr;
    std::string _error;
};

}  // namespace cp
