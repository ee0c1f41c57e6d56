// ConfigFile: the sectioned key=value text format both save files use.
// Sections and keys keep the order in which they were first set (or read);
// that order is the order written, so the same content gives the same bytes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/TextMap.h"
#include "engine/core/Variant.h"

namespace cp {

enum Error { OK = 0, ERR_FILE_NOT_FOUND, ERR_PARSE, ERR_CANT_WRITE };

class ConfigFile {
public:
    // Limits the reader enforces so a damaged or hostile file cannot exhaust
    // the stack or memory; the writer never produces anything beyond them.
    static constexpr int MAX_DEPTH = 64;                  // nested arrays/dictionaries
    static constexpr size_t MAX_STRING_BYTES = 16 << 20;  // one decoded string
    static constexpr size_t MAX_NUMBER_CHARS = 1024;      // one number literal
    static constexpr size_t MAX_VALUES = 4 << 20;         // values in one file (a big save has ~100k)

    Error load(const std::string& path);
    Error parse(std::string_view text);
    // Plain (non-atomic) write; the save store does the atomic dance itself.
    Error save(const std::string& path) const;
    std::string encode_to_text() const;

    // After a failed parse: the 1-based line and a short reason.
    int error_line() const { return _error_line; }
    const std::string& error_message() const { return _error_message; }

    Variant get_value(std::string_view section, std::string_view key, const Variant& def = Variant()) const;
    void set_value(std::string_view section, std::string_view key, const Variant& value);  // null erases
    bool has_section(std::string_view section) const;
    bool has_section_key(std::string_view section, std::string_view key) const;
    void erase_section(std::string_view section);
    void erase_section_key(std::string_view section, std::string_view key);
    std::vector<std::string> get_sections() const;
    std::vector<std::string> get_section_keys(std::string_view section) const;
    void clear();

    // A copy whose arrays and dictionaries share nothing with this one.
    ConfigFile duplicate() const;
    // The same for one section alone: a file that holds only that section
    // (none when it is absent), for a reader of a few keys of a big file.
    ConfigFile duplicate_section(std::string_view section) const;
    // Makes this file share nothing, as duplicate() would, in place: only the
    // arrays and dictionaries another handle also holds are copied.
    void unshare();

    // Typed reads: the default when missing or of another type; ints and
    // reals convert into each other (saturating), nothing else converts.
    int64_t get_int(std::string_view section, std::string_view key, int64_t def = 0) const;
    double get_float(std::string_view section, std::string_view key, double def = 0.0) const;
    bool get_bool(std::string_view section, std::string_view key, bool def = false) const;
    std::string get_string(std::string_view section, std::string_view key, std::string_view def = {}) const;
    Array get_array(std::string_view section, std::string_view key) const;
    Dictionary get_dict(std::string_view section, std::string_view key) const;

    // Encodes one value as the file writes it (used by tests and tools).
    static std::string encode_value(const Variant& v);

private:
    friend class ConfigFileParser;
    friend class ConfigFileWriter;

    using NameIndex = TextMap<size_t>;

    // Small sections are searched linearly; big ones (a god's event log, a
    // hand-edited file) keep a name index so loading stays linear in size.
    static constexpr size_t INDEX_THRESHOLD = 16;

    struct Section {
        std::string name;
        std::vector<std::pair<std::string, Variant>> keys;
        NameIndex index;

        const Variant* find(std::string_view key) const;
        Variant& slot(std::string_view key);  // inserts null when absent
        bool erase(std::string_view key);
        void own_values();
    };
    const Section* find_section(std::string_view name) const;
    Section* find_section(std::string_view name);
    Section& ensure_section(std::string_view name);
    void remove_section_at(size_t i);

    std::vector<Section> _sections;
    NameIndex _section_index;
    // Size of the text this content was last read from or written as: the
    // writer reserves that much up front instead of growing a big buffer.
    mutable size_t _text_size_hint = 0;
    int _error_line = 0;
    std::string _error_message;
};

}  // namespace cp
