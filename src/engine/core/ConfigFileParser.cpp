/*
 * Reads the save text in one forward pass with a single cursor, _p, and stores entries in the
 * ConfigFile as it goes. The main loop skips blanks, then takes either a section header or a
 * key=value line; value() looks at one character and hands over to the reader for strings,
 * containers, numbers or words, which call value() again for nested items. The readers share the
 * cursor, the count of values and the first recorded error. They return false on a fault, or leave
 * it to the caller to ask failed(), and the cursor's place is not restored, so a caller must stop
 * at once.
 */
#include "engine/core/ConfigFileParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

#include "engine/core/ByteScan.h"
#include "engine/core/utf8.h"

namespace cp {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
// Plain ASCII ranges: a byte of a multi-byte UTF-8 character fails these tests whether char is
// signed or not, so it ends an identifier.
bool is_ident_start(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool is_ident_char(char c) { return is_ident_start(c) || is_digit(c); }

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The one-letter escapes the reader understands, besides \uXXXX.
constexpr std::pair<char, char> ESCAPES[] = {
    {'"', '"'}, {'\\', '\\'}, {'/', '/'}, {'\'', '\''}, {'n', '\n'}, {'t', '\t'}, {'r', '\r'}, {'b', '\b'}, {'f', '\f'},
};

// Returns 0 for an unknown letter. That works as the "no" answer because no entry in the table
// decodes to a zero byte.
char simple_escape(char c) {
    for (auto [letter, plain] : ESCAPES) {
        if (letter == c) return plain;
    }
    return 0;
}

}  // namespace

// Several names share a reader, so the name itself is lost: Vector2i becomes a Vector2 with float
// parts, and the packed and typed arrays become a plain Array. Writing such a value back gives the
// plain form.
const ConfigFileParser::Constructor ConfigFileParser::CONSTRUCTORS[] = {
    {"Color", &ConfigFileParser::parse_color},
    {"Vector2", &ConfigFileParser::parse_vector2},
    {"Vector2i", &ConfigFileParser::parse_vector2},
    {"PackedStringArray", &ConfigFileParser::parse_packed_strings},
    {"PackedInt32Array", &ConfigFileParser::parse_packed_ints},
    {"PackedInt64Array", &ConfigFileParser::parse_packed_ints},
    {"PackedFloat32Array", &ConfigFileParser::parse_packed_reals},
    {"PackedFloat64Array", &ConfigFileParser::parse_packed_reals},
    {"Array", &ConfigFileParser::parse_typed_array},
};

// Keeps pointers into the text and copies nothing, so the text must outlive the parser, including
// a later error_line(), which counts line breaks in it.
ConfigFileParser::ConfigFileParser(ConfigFile& cfg, std::string_view text)
    : _cfg(cfg), _begin(text.data()), _p(text.data()), _end(text.data() + text.size()) {}

int ConfigFileParser::error_line() const {
    if (!_error_at) return 0;
    // The line is worked out only when asked for, so parsing carries no line counter. A fault
    // after two line breaks gives 1 + 2 = 3.
    return 1 + static_cast<int>(std::count(_begin, std::min(_error_at, _end), '\n'));
}

// Only the first fault is kept, since later ones tend to follow from it. The result is false in
// either case, so a reader can write "return fail(...)".
bool ConfigFileParser::fail(const char* at, std::string_view message) {
    if (!_error_at) {
        _error_at = at;
        _error = std::string(message);
    }
    return false;
}

// ---------------------------------------------------------------- layout

void ConfigFileParser::skip_space() {
    while (_p < _end && (*_p == ' ' || *_p == '\t')) ++_p;
}

// Stops on the line break without taking it; the next skip_blank() does that.
void ConfigFileParser::skip_comment() {
    const void* nl = std::memchr(_p, '\n', static_cast<size_t>(_end - _p));
    _p = nl ? static_cast<const char*>(nl) : _end;
}

// Also used between the items of arrays, dictionaries and argument lists, which is why these may
// run over several lines and hold comments.
void ConfigFileParser::skip_blank() {
    while (_p < _end) {
        char c = *_p;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++_p;
        } else if (c == ';' || c == '#') {
            skip_comment();
        } else {
            return;
        }
    }
}

// Keeps one entry to a line: after the value only spaces, a comment, a line break or the end of
// the text may follow, so "a=1 b=2" is refused at the b. A carriage return counts only right
// before a newline.
bool ConfigFileParser::expect_line_end() {
    skip_space();
    if (at_end()) return true;
    if (*_p == ';' || *_p == '#') {
        skip_comment();
        return true;
    }
    if (*_p == '\r') ++_p;
    if (!at_end() && *_p == '\n') {
        ++_p;
        return true;
    }
    return fail(_p, "行尾有多余的内容");
}

// Tests for the end before reading the character. On a mismatch the cursor stays put, so the error
// points at what was found instead.
bool ConfigFileParser::expect(char c, std::string_view message) {
    if (at_end() || *_p != c) return fail(_p, message);
    ++_p;
    return true;
}

// ---------------------------------------------------------------- lines

bool ConfigFileParser::run() {
    // The whole text is checked once up front, so the string, key and section readers can copy
    // runs of bytes without looking at the encoding again.
    size_t bad = utf8::invalid_offset(std::string_view(_begin, static_cast<size_t>(_end - _begin)));
    if (bad != std::string_view::npos) return fail(_begin + bad, "无效的 UTF-8 编码");
    if (_end - _p >= 3 && std::memcmp(_p, "\xEF\xBB\xBF", 3) == 0) _p += 3;

    std::string section;  // keys before any header belong to the section ""
    // Index of the current section in _cfg._sections, or -1 while it is not known. It saves a
    // lookup by name for each key, and a header resets it because the name has changed.
    int section_slot = -1;
    while (true) {
        skip_blank();
        if (at_end()) return true;
        if (*_p == '[') {
            if (!parse_section_header(section) || !expect_line_end()) return false;
            section_slot = -1;
            continue;
        }
        // Entries read before a fault are already in _cfg, and nothing here takes them out again.
        if (!parse_entry(section, section_slot)) return false;
    }
}

// One key=value line. A null value erases the key, exactly as set_value does,
// so reading a file and setting its values one by one give the same content.
bool ConfigFileParser::parse_entry(std::string_view section, int& section_slot) {
    std::string key;
    if (!parse_key(key)) return false;
    skip_space();
    if (!expect('=', "缺少 '='")) return false;
    skip_space();
    // The value has to begin on the key's own line. Without this test a line break would be
    // reported as an unrecognised value.
    if (at_end() || *_p == '\n' || *_p == '\r') return fail(_p, "缺少值");
    Variant item;
    // The value is read completely before the file is touched, so a faulty line neither adds a key
    // nor replaces an earlier value.
    value(item, 0);
    if (failed() || !expect_line_end()) return false;
    if (item.is_null()) {
        _cfg.erase_section_key(section, key);
        // The erase may change the list of sections, so the remembered index is dropped and the
        // next stored key looks its section up again.
        section_slot = -1;
        return true;
    }
    // The section is created only when a value is stored in it: a header with no keys, or with
    // null values alone, adds none.
    if (section_slot < 0) {
        ConfigFile::Section& s = _cfg.ensure_section(section);
        // Kept as an index, not a pointer, since the vector may move its elements when it grows.
        section_slot = static_cast<int>(&s - _cfg._sections.data());
    }
    // A key that occurs twice gets the same slot, so the later line wins and the key keeps its
    // first position.
    ConfigFile::Key& slot = _cfg._sections[static_cast<size_t>(section_slot)].slot(key);
    slot.value = std::move(item);
    // The value was just built here and nobody else holds it. The slot may be an old one still
    // marked as shared, so the mark has to be cleared.
    slot.shared = false;
    return true;
}

// Expects the cursor on '['. A bare name is trimmed at both ends but keeps inner spaces: "[ my
// list ]" gives "my list". It ends at a quote or bracket as well, so names with those characters
// must be quoted. Only the quoted form can name the empty section, as [""].
bool ConfigFileParser::parse_section_header(std::string& name) {
    ++_p;
    skip_space();
    if (!at_end() && *_p == '"') {
        if (!parse_string(name)) return false;
    } else {
        const char* start = _p;
        while (_p < _end && *_p != ']' && *_p != '\n' && *_p != '"' && *_p != '[') ++_p;
        const char* stop = _p;
        while (stop > start && (stop[-1] == ' ' || stop[-1] == '\t' || stop[-1] == '\r')) --stop;
        if (stop == start) return fail(start, "节名为空");
        for (const char* c = start; c < stop; ++c) {
            if (static_cast<unsigned char>(*c) < 0x20) return fail(c, "节名中有控制字符");
        }
        name.assign(start, stop);
    }
    skip_space();
    return expect(']', "节名缺少 ']'");
}

// The caller has made sure there is a character to read. A bare key ends at the first space, so
// "my key=1" yields "my" and then fails for want of '='; such a key needs quotes.
bool ConfigFileParser::parse_key(std::string& key) {
    if (*_p == '"') return parse_string(key);
    const char* start = _p;
    while (_p < _end && *_p != '=' && *_p != ' ' && *_p != '\t' && *_p != '\n' && *_p != '\r') {
        if (static_cast<unsigned char>(*_p) < 0x20) return fail(_p, "键名中有控制字符");
        ++_p;
    }
    if (_p == start) return fail(start, "缺少键名");
    key.assign(start, _p);
    return true;
}

// ---------------------------------------------------------------- values

// Each value is built in place in `out` (an array's new item, a
// dictionary's new entry), with no temporary to move; a failure leaves the
// error recorded.
void ConfigFileParser::value(Variant& out, int depth) {
    if (at_end()) {
        fail(_p, "缺少值");
        return;
    }
    // Counts containers, their items, dictionary keys and, through parse_argument_list(),
    // constructor arguments, over the whole text. Many small lists therefore reach the limit just
    // as one long list does.
    if (++_values > ConfigFile::MAX_VALUES) {
        fail(_p, "数据太多");
        return;
    }
    char c = *_p;
    if (c == '&') {  // a string name reads as a plain string
        ++_p;
        if (at_end() || *_p != '"') {
            fail(_p, "'&' 后应为字符串");
            return;
        }
        c = '"';
    }
    if (c == '"') {
        // Most strings hold no escapes: build the value straight from the text.
        const char* run = _p + 1;
        const char* stop = bytescan::find_quote_or_backslash(run, _end);
        // When the first special byte is not the closing quote, or the run is too long, the cursor
        // has not moved yet, so parse_string() starts again from the opening quote and either
        // decodes the escapes or reports the fault.
        if (stop < _end && *stop == '"' && static_cast<size_t>(stop - run) <= ConfigFile::MAX_STRING_BYTES) {
            _p = stop + 1;
            out.emplace<std::string>(run, static_cast<size_t>(stop - run));
            return;
        }
        parse_string(out.emplace<std::string>());
        return;
    }
    if (c == '[') {
        parse_array(out.emplace<Array>(), depth);
        return;
    }
    if (c == '{') {
        parse_dictionary(out.emplace<Dictionary>(), depth);
        return;
    }
    if (is_digit(c) || c == '-' || c == '+' || c == '.')
        number_value(out);
    else if (is_ident_start(c))
        parse_word(out, depth);
    else
        fail(_p, "无法识别的值");
}

std::string_view ConfigFileParser::read_identifier() {
    const char* start = _p;
    while (_p < _end && is_ident_char(*_p)) ++_p;
    return std::string_view(start, static_cast<size_t>(_p - start));
}

// Keywords and constructors. Anything else (objects, resources, scripts) is
// refused: the file holds data only.
bool ConfigFileParser::parse_word(Variant& out, int depth) {
    const char* start = _p;
    std::string_view word = read_identifier();
    if (word == "true" || word == "false") {
        out = Variant(word == "true");
        return true;
    }
    if (word == "null") {
        out = Variant();
        return true;
    }
    if (word == "inf" || word == "nan") {
        // Goes back to the start of the word so that unsigned inf and nan take the same path as
        // "-inf", which reaches number_value() directly.
        _p = start;
        return number_value(out);
    }
    for (const Constructor& ctor : CONSTRUCTORS) {
        if (ctor.name == word) return (this->*ctor.parse)(out, depth);
    }
    // The name is cut to 40 bytes to keep the message short. Identifiers are ASCII here, so the
    // cut cannot split a character.
    return fail(start, "不支持的类型：" + std::string(word.substr(0, 40)));
}

// Expects the cursor on the opening quote. Copies whole runs up to the next quote or backslash and
// decodes one escape between runs: for "a\nb" it assigns a, adds a line break, then appends b. Raw
// line breaks are accepted as part of the text.
bool ConfigFileParser::parse_string(std::string& out) {
    const char* open = _p++;
    const char* run = _p;
    _p = bytescan::find_quote_or_backslash(_p, _end);
    out.assign(run, _p);
    while (true) {
        // Measured on the decoded bytes and tested before the closing quote is accepted, so a
        // string of exactly MAX_STRING_BYTES passes. An overlong or unclosed string is reported at
        // its opening quote, not where the text ran out.
        if (out.size() > ConfigFile::MAX_STRING_BYTES) return fail(open, "字符串太长");
        if (at_end()) return fail(open, "字符串没有结束");
        if (*_p == '"') {
            ++_p;
            return true;
        }
        ++_p;  // the backslash
        if (at_end()) return fail(open, "字符串没有结束");
        char e = *_p++;
        if (e == 'u') {
            if (!parse_unicode_escape(out)) return false;
        } else if (char plain = simple_escape(e)) {
            out += plain;
        } else {
            return fail(_p - 2, "无效的转义字符");
        }
        run = _p;
        _p = bytescan::find_quote_or_backslash(_p, _end);
        out.append(run, _p);
    }
}

// Shifts in four bits per digit: "00e9" gives 0, 0, 14, then 14 * 16 + 9 = 233. The cursor moves
// only once all four digits are good.
bool ConfigFileParser::parse_hex4(uint32_t& out) {
    if (_end - _p < 4) return fail(_p, "无效的 \\u 转义");
    out = 0;
    for (int i = 0; i < 4; ++i) {
        int h = hex_value(_p[i]);
        if (h < 0) return fail(_p, "无效的 \\u 转义");
        out = (out << 4) | static_cast<uint32_t>(h);
    }
    _p += 4;
    return true;
}

// \uXXXX, with a surrogate pair for characters beyond the basic plane. A lone
// surrogate is refused: it has no UTF-8 form.
bool ConfigFileParser::parse_unicode_escape(std::string& out) {
    // The cursor stands after the 'u', so this is the backslash, where surrogate faults are
    // reported.
    const char* at = _p - 2;
    uint32_t cp = 0;
    if (!parse_hex4(cp)) return false;
    if (cp >= 0xDC00 && cp <= 0xDFFF) return fail(at, "无效的 \\u 转义");
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        uint32_t low = 0;
        if (_end - _p < 2 || _p[0] != '\\' || _p[1] != 'u') return fail(at, "无效的 \\u 转义");
        _p += 2;
        if (!parse_hex4(low)) return false;
        if (low < 0xDC00 || low > 0xDFFF) return fail(at, "无效的 \\u 转义");
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    utf8::append(out, static_cast<char32_t>(cp));
    return true;
}

bool ConfigFileParser::parse_array(Array& out, int depth) {
    const char* open = _p;
    // Containers may stand at depths 0 to 63, so 64 can be nested. The writer makes the same test;
    // change both together or it may write files that cannot be read.
    if (depth >= ConfigFile::MAX_DEPTH) return fail(open, "嵌套太深");
    ++_p;
    std::vector<Variant>& items = out.items();
    skip_blank();
    if (!at_end() && *_p == ']') {
        ++_p;
        return true;
    }
    while (true) {
        // The reference stays valid while the item is read, because nested readers fill the item
        // itself and do not add to this list.
        value(items.emplace_back(), depth + 1);
        if (failed()) return false;
        skip_blank();
        if (at_end()) return fail(open, "数组没有结束");
        if (*_p == ',') {
            ++_p;
            skip_blank();
            if (at_end()) return fail(open, "数组没有结束");
            // One comma after the last item is allowed, so [1,] has one item. [,] fails, because
            // value() finds a comma where an item should begin.
            if (*_p == ']') {
                ++_p;
                return true;
            }
        } else if (*_p == ']') {
            ++_p;
            return true;
        } else {
            return fail(_p, "数组中缺少 ','");
        }
    }
}

bool ConfigFileParser::parse_dictionary(Dictionary& out, int depth) {
    const char* open = _p;
    if (depth >= ConfigFile::MAX_DEPTH) return fail(open, "嵌套太深");
    ++_p;
    // Containers inside this one use deeper slots, so they cannot overwrite this size. In a list
    // of records with 12 keys the first reserves 8 and the following ones 12; after one with 100
    // keys the next reserves 32. An empty dictionary leaves the size as it was.
    size_t& size_here = _dict_size[depth];
    out.reserve(size_here > 0 ? static_cast<int64_t>(std::min<size_t>(size_here, 32)) : 8);
    skip_blank();
    if (!at_end() && *_p == '}') {
        ++_p;
        return true;
    }
    while (true) {
        Dictionary::Entry& entry = out.append_entry();
        // A key is read like any other value, so it may be a number or even a container, not just
        // a string.
        value(entry.first, depth + 1);
        if (failed()) return false;
        skip_blank();
        if (!expect(':', "字典中缺少 ':'")) return false;
        skip_blank();
        value(entry.second, depth + 1);
        if (failed()) return false;
        // Called only after both key and value have been read; before that the new entry is still
        // incomplete.
        out.settle_last();
        skip_blank();
        if (at_end()) return fail(open, "字典没有结束");
        if (*_p == ',') {
            ++_p;
            skip_blank();
            if (at_end()) return fail(open, "字典没有结束");
            if (*_p == '}') {
                ++_p;
                size_here = static_cast<size_t>(out.size());
                return true;
            }
        } else if (*_p == '}') {
            ++_p;
            size_here = static_cast<size_t>(out.size());
            return true;
        } else {
            return fail(_p, "字典中缺少 ','");
        }
    }
}

// ---------------------------------------------------------------- numbers

// Finds the extent of a number: [+-] then inf, nan, or digits with an
// optional fraction and exponent. Conversion is left to the caller.
bool ConfigFileParser::scan_number(NumberText& t) {
    // Accepts more than a valid number, such as "1.2.3" or "1e", and leaves it to convert_number()
    // to refuse those. What it does settle is the extent, whether the text is an integer, and that
    // something follows the sign.
    const char* start = _p;
    const char* q = _p;
    if (q < _end && (*q == '+' || *q == '-')) ++q;
    t.is_int = true;
    if (_end - q >= 3 && (std::memcmp(q, "inf", 3) == 0 || std::memcmp(q, "nan", 3) == 0)) {
        q += 3;
        t.is_int = false;
    } else {
        const char* digits = q;
        while (q < _end) {
            if (is_digit(*q)) {
                ++q;
            } else if (*q == '.') {
                t.is_int = false;
                ++q;
            } else if (*q == 'e' || *q == 'E') {
                t.is_int = false;
                ++q;
                if (q < _end && (*q == '+' || *q == '-')) ++q;
            } else {
                break;
            }
        }
        if (q == digits) return fail(start, "无效的数字");
    }
    // Refuses "12abc" as a whole instead of reading 12 and stumbling over the rest.
    if (q < _end && is_ident_char(*q)) return fail(start, "无效的数字");
    if (static_cast<size_t>(q - start) > ConfigFile::MAX_NUMBER_CHARS) return fail(start, "数字太长");
    t.begin = start;
    t.end = q;
    _p = q;
    return true;
}

namespace {

// Reads inf/nan spellings; false when the text is an ordinary number.
template <class T>
bool special_real(const char* b, const char* e, T& out) {
    // The text must not be empty, which scan_number() ensures. The sign matters for inf only;
    // "-nan" gives the same value as "nan".
    bool neg = *b == '-';
    if (*b == '+' || *b == '-') ++b;
    if (e - b != 3) return false;
    if (std::memcmp(b, "inf", 3) == 0) {
        out = neg ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return true;
    }
    if (std::memcmp(b, "nan", 3) == 0) {
        out = std::numeric_limits<T>::quiet_NaN();
        return true;
    }
    return false;
}

// Returns the same kind of result for inf and nan as for ordinary numbers, so convert_number()
// needs only one set of checks.
template <class T>
std::from_chars_result convert(const char* b, const char* e, T& out) {
    if (*b == '+') ++b;  // from_chars takes no plus sign
    if constexpr (std::is_floating_point_v<T>) {
        if (special_real(b, e, out)) return {e, std::errc()};
    }
    return std::from_chars(b, e, out);
}

}  // namespace

// Up to 18 digits cannot overflow: add them up directly, the common case.
bool ConfigFileParser::small_int(const NumberText& t, int64_t& out) {
    const char* p = t.begin;
    bool neg = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    // The largest 18-digit number, 999999999999999999, is below the int64 limit of about 9.22e18.
    // Longer texts, leading zeros included, go to convert_number(), which detects overflow.
    if (t.end - p > 18) return false;
    int64_t v = 0;
    for (; p < t.end; ++p) v = v * 10 + (*p - '0');
    out = neg ? -v : v;
    return true;
}

template <class T>
bool ConfigFileParser::convert_number(const NumberText& t, T& out) {
    auto r = convert(t.begin, t.end, out);
    if (r.ec == std::errc::result_out_of_range) return fail(t.begin, "数字超出范围");
    // A conversion that stops early is an error too: "1.2.3" converts as 1.2 and leaves ".3"
    // unread, so r.ptr falls short of the end.
    if (r.ec != std::errc() || r.ptr != t.end) return fail(t.begin, "无效的数字");
    return true;
}

// A point or exponent makes a double, so 5 is an int while 5.0 and 5e0 are reals. An integer
// beyond int64, such as 9223372036854775808, is refused rather than turned into an inexact double.
bool ConfigFileParser::number_value(Variant& out) {
    NumberText t;
    if (!scan_number(t)) return false;
    if (t.is_int) {
        int64_t i = 0;
        if (small_int(t, i)) {
            out.emplace<int64_t>(i);
            return true;
        }
        if (!convert_number(t, i)) return false;
        out.emplace<int64_t>(i);
        return true;
    }
    double d = 0;
    if (!convert_number(t, d)) return false;
    out.emplace<double>(d);
    return true;
}

// Integers are welcome here: 3 reads as 3.0.
bool ConfigFileParser::real_value(double& out) {
    NumberText t;
    return scan_number(t) && convert_number(t, out);
}

// Colour and vector parts are floats; reading them straight as float keeps
// the shortest float text the writer uses exact.
bool ConfigFileParser::real_component(float& out) {
    NumberText t;
    return scan_number(t) && convert_number(t, out);
}

// ---------------------------------------------------------------- constructors

// "(item, item, ...)" with blanks allowed anywhere between the parts.
template <class ReadItem>
bool ConfigFileParser::parse_argument_list(ReadItem read_item) {
    skip_blank();
    if (!expect('(', "缺少 '('")) return false;
    const char* open = _p - 1;
    skip_blank();
    if (!at_end() && *_p == ')') {
        ++_p;
        return true;
    }
    while (true) {
        if (++_values > ConfigFile::MAX_VALUES) return fail(_p, "数据太多");
        // read_item must record an error whenever it returns false, as nothing is recorded here.
        // Unlike arrays, a list may not end in a comma: after one an item is read unconditionally,
        // and the readers in use refuse ')'.
        if (!read_item()) return false;
        skip_blank();
        if (at_end()) return fail(open, "缺少 ')'");
        if (*_p == ')') {
            ++_p;
            return true;
        }
        if (!expect(',', "参数之间缺少 ','")) return false;
        skip_blank();
    }
}

bool ConfigFileParser::parse_color(Variant& out, int) {
    const char* start = _p;
    // Alpha starts at 1, so Color(1, 0, 0) is opaque red.
    float parts[4] = {0, 0, 0, 1};
    int n = 0;
    bool ok = parse_argument_list([&] {
        // Tested before parts[n++] is written, which keeps a fifth argument from landing outside
        // the array.
        if (n == 4) return fail(_p, "Color 的参数太多");
        return real_component(parts[n++]);
    });
    if (!ok) return false;
    if (n < 3) return fail(start, "Color 需要 3 或 4 个参数");
    out = Variant(Color(parts[0], parts[1], parts[2], parts[3]));
    return true;
}

bool ConfigFileParser::parse_vector2(Variant& out, int) {
    const char* start = _p;
    float parts[2] = {0, 0};
    int n = 0;
    bool ok = parse_argument_list([&] {
        if (n == 2) return fail(_p, "Vector2 的参数太多");
        return real_component(parts[n++]);
    });
    if (!ok) return false;
    if (n != 2) return fail(start, "Vector2 需要 2 个参数");
    out = Variant(Vector2(parts[0], parts[1]));
    return true;
}

bool ConfigFileParser::parse_packed_strings(Variant& out, int) {
    Array a;
    bool ok = parse_argument_list([&] {
        // Checked here because parse_string() takes the opening quote for granted.
        if (at_end() || *_p != '"') return fail(_p, "PackedStringArray 只能包含字符串");
        std::string s;
        if (!parse_string(s)) return false;
        a.items().emplace_back(std::move(s));
        return true;
    });
    if (ok) out = Variant(std::move(a));
    return ok;
}

bool ConfigFileParser::parse_packed_ints(Variant& out, int) {
    Array a;
    bool ok = parse_argument_list([&] {
        NumberText t;
        int64_t i = 0;
        if (!scan_number(t)) return false;
        // Without this a text like 1.5 would reach the integer conversion and be reported merely
        // as a bad number. Both integer widths come here and keep int64 items.
        if (!t.is_int) return fail(t.begin, "整数数组只能包含整数");
        if (!convert_number(t, i)) return false;
        a.items().emplace_back(i);
        return true;
    });
    if (ok) out = Variant(std::move(a));
    return ok;
}

bool ConfigFileParser::parse_packed_reals(Variant& out, int) {
    Array a;
    bool ok = parse_argument_list([&] {
        double d = 0;
        if (!real_value(d)) return false;
        a.items().emplace_back(d);
        return true;
    });
    if (ok) out = Variant(std::move(a));
    return ok;
}

// Array[Type]([...]) and Array([...]): read as a plain array; the element
// type is not checked, just as a plain array's is not.
bool ConfigFileParser::parse_typed_array(Variant& out, int depth) {
    skip_space();
    if (!at_end() && *_p == '[') {
        ++_p;
        skip_space();
        // The type must be present but is then dropped: Array[int]([1, 2]) gives the plain list 1,
        // 2.
        if (read_identifier().empty()) return fail(_p, "缺少数组元素类型");
        skip_space();
        if (!expect(']', "数组类型缺少 ']'")) return false;
    }
    skip_blank();
    if (!expect('(', "缺少 '('")) return false;
    const char* open = _p - 1;
    skip_blank();
    if (at_end() || *_p != '[') return fail(_p, "应为数组");
    Array a;
    // Passes its own depth on unchanged, so the Array(...) wrapper does not count as a level of
    // nesting.
    if (!parse_array(a, depth)) return false;
    skip_blank();
    if (at_end() || *_p != ')') return fail(open, "缺少 ')'");
    ++_p;
    out = Variant(std::move(a));
    return true;
}

}  // namespace cp
