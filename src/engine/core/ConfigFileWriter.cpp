/*
 * Turns a ConfigFile into text by appending to one string: encode() walks sections and keys in
 * stored order, and append_value() picks the form for each value and recurses through the array
 * and dictionary writers. The output has to stay within what ConfigFileParser accepts, so quoting,
 * escapes, number forms and the depth limit here must change together with the reader. Values are
 * read where they are stored, so writing a shared one copies no container.
 */
#include "engine/core/ConfigFileWriter.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/core/ByteScan.h"
#include "engine/core/Log.h"

namespace cp {

namespace {

// Marks the bytes a name may hold without quotes. None of them ends a bare key or section name in
// the reader, so a name made of them alone comes back whole.
struct ByteTables {
    bool plain_name[256] = {};
    ByteTables() {
        for (int c = 'a'; c <= 'z'; ++c) plain_name[c] = true;
        for (int c = 'A'; c <= 'Z'; ++c) plain_name[c] = true;
        for (int c = '0'; c <= '9'; ++c) plain_name[c] = true;
        for (char c : std::string_view("_/.-")) plain_name[static_cast<unsigned char>(c)] = true;
    }
};
const ByteTables TABLES;

// Bytes with a short escape; every other byte that needs one is \u00XX.
constexpr std::pair<unsigned char, const char*> SHORT_ESCAPES[] = {
    {'"', "\\\""},
    {'\\', "\\\\"},
    {'\n', "\\n"},
    {'\t', "\\t"},
};

void append_escape(std::string& out, unsigned char c) {
    for (auto [byte, text] : SHORT_ESCAPES) {
        if (byte == c) {
            out += text;
            return;
        }
    }
    static const char HEX[] = "0123456789abcdef";
    const char buf[6] = {'\\', 'u', '0', '0', HEX[c >> 4], HEX[c & 15]};
    out.append(buf, sizeof buf);
}

// Special reals are written as words; the rest as the shortest text that
// reads back to the same value, plus ".0" when that text looks like an
// integer, so a real never comes back as an int.
template <class T>
void append_floating(std::string& out, T d, bool mark_real) {
    if (std::isnan(d)) {
        out += "nan";
        return;
    }
    if (std::isinf(d)) {
        out += d > 0 ? "inf" : "-inf";
        return;
    }
    char buf[64];
    char* end = std::to_chars(buf, buf + sizeof buf, d).ptr;
    out.append(buf, end);
    // 3.0 comes out as "3" and gets ".0"; 1e+30 has an exponent, which already makes the reader
    // take it as a real.
    if (mark_real && !std::memchr(buf, '.', static_cast<size_t>(end - buf)) &&
        !std::memchr(buf, 'e', static_cast<size_t>(end - buf)))
        out += ".0";
}

}  // namespace

bool ConfigFileWriter::is_plain_name(std::string_view name) {
    // The reader refuses an empty bare name, so an empty one is written as "".
    if (name.empty()) return false;
    for (char c : name) {
        if (!TABLES.plain_name[static_cast<unsigned char>(c)]) return false;
    }
    return true;
}

void ConfigFileWriter::append_name(std::string& out, std::string_view name) {
    if (is_plain_name(name))
        out.append(name);
    else
        append_string(out, name);
}

// Copies the stretches between bytes that need escaping in one go. When the last byte needs an
// escape, p equals end and the next round appends nothing and stops.
void ConfigFileWriter::append_string(std::string& out, std::string_view s) {
    out += '"';
    const char* p = s.data();
    const char* end = p + s.size();
    while (true) {
        const char* stop = bytescan::find_escape(p, end);
        out.append(p, static_cast<size_t>(stop - p));
        if (stop == end) break;
        append_escape(out, static_cast<unsigned char>(*stop));
        p = stop + 1;
    }
    out += '"';
}

void ConfigFileWriter::append_real(std::string& out, double d) { append_floating(out, d, true); }
// Color and vector parts get no ".0": the reader takes them as floats in any case, so Color(1, 0,
// 0, 1) loses nothing.
void ConfigFileWriter::append_real(std::string& out, float f) { append_floating(out, f, false); }

void ConfigFileWriter::append_int(std::string& out, int64_t i) {
    // The longest int64, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room.
    char buf[24];
    char* end = std::to_chars(buf, buf + sizeof buf, i).ptr;
    out.append(buf, end);
}

void ConfigFileWriter::append_array(std::string& out, const Array& a, int depth) {
    out += '[';
    bool first = true;
    for (const Variant& v : a) {
        if (!first) out += ", ";
        first = false;
        append_value(out, v, depth + 1);
    }
    out += ']';
}

void ConfigFileWriter::append_dictionary(std::string& out, const Dictionary& d, int depth) {
    if (d.empty()) {
        out += "{}";
        return;
    }
    // Line breaks inside a value are fine, because the reader skips blanks of every kind between
    // entries.
    out += "{\n";
    bool first = true;
    for (const auto& [k, v] : d) {
        if (!first) out += ",\n";
        first = false;
        append_value(out, k, depth + 1);
        out += ": ";
        append_value(out, v, depth + 1);
    }
    out += "\n}";
}

void ConfigFileWriter::append_value(std::string& out, const Variant& v, int depth) {
    switch (v.get_type()) {
        case VariantType::NIL:
            out += "null";
            return;
        case VariantType::BOOL:
            out += v.as_bool() ? "true" : "false";
            return;
        case VariantType::INT:
            append_int(out, v.as_int());
            return;
        case VariantType::FLOAT:
            append_real(out, v.as_float());
            return;
        case VariantType::STRING:
            append_string(out, v.as_string());
            return;
        case VariantType::COLOR: {
            Color c = v.as_color();
            out += "Color(";
            const float parts[4] = {c.r, c.g, c.b, c.a};
            for (int i = 0; i < 4; ++i) {
                if (i) out += ", ";
                append_real(out, parts[i]);
            }
            out += ')';
            return;
        }
        case VariantType::VECTOR2: {
            Vector2 p = v.as_vector2();
            out += "Vector2(";
            append_real(out, p.x);
            out += ", ";
            append_real(out, p.y);
            out += ')';
            return;
        }
        case VariantType::ARRAY:
        case VariantType::DICTIONARY:
            // A value nested past what the reader accepts (or one that holds
            // itself) would make an unreadable file; write null there instead.
            if (depth >= ConfigFile::MAX_DEPTH) {
                log_warning("存档数据嵌套过深，该值已写为 null");
                out += "null";
            } else if (v.is_array()) {
                append_array(out, v.as_array(), depth);
            } else {
                append_dictionary(out, v.as_dict(), depth);
            }
            return;
    }
}

std::string ConfigFileWriter::encode(const ConfigFile& cfg) {
    std::string out;
    // Adds a sixteenth and 64 bytes for growth since the last time: a hint of 16000 reserves
    // 17064. With no hint yet, 64 bytes are reserved and the string grows as needed.
    out.reserve(cfg._text_size_hint + cfg._text_size_hint / 16 + 64);
    bool first = true;
    for (const auto& section : cfg._sections) {
        if (!first) out += '\n';
        first = false;
        out += '[';
        append_name(out, section.name);
        out += "]\n\n";
        for (const auto& key : section.keys) {
            append_name(out, key.name);
            out += '=';
            // Starts at depth 0, as the reader does for the value of a key, so both count nesting
            // alike.
            append_value(out, key.value, 0);
            out += '\n';
        }
    }
    // The hint is mutable, so encoding changes this one field even through a const reference; the
    // content stays as it was.
    cfg._text_size_hint = out.size();
    return out;
}

}  // namespace cp
