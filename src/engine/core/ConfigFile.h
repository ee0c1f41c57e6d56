// ConfigFile: the sectioned key=value text format both save files use.
// Sections and keys keep the order in which they were first set (or read);
// that order is the order written, so the same content gives the same bytes.
//
// A value may be shared: its arrays and dictionaries are held by other files
// too (a duplicate(), a save store's load) or by a caller that stored them
// with share_value. Nothing writes a shared value in place: a file hands it
// out (get_value, get_array, get_dict) only once it holds copies of its own
// of what another handle still holds, so a copy costs only what is taken out
// of it, and a caller may change what it got as always.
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
    // The stored value read in place, nullptr when missing: for a reader that
    // only looks (a count over a long list copies nothing). It may be shared:
    // what the caller keeps of it, it never changes in place.
    const Variant* find_value(std::string_view section, std::string_view key) const;
    // Stores `value` as a shared value (null erases). The file keeps a list or
    // dictionary of its own at the top, so the caller may go on changing its
    // own; what lies inside stays shared with the caller, which never changes
    // it in place again (it puts a changed copy in its place instead).
    void share_value(std::string_view section, std::string_view key, const Variant& value);
    // share_value for a list or dictionary the caller never changes in place
    // again, not even at the top (it only drops or replaces its handle): the
    // file holds that very one, without a copy of its top.
    void share_whole_value(std::string_view section, std::string_view key, const Variant& value);
    bool has_section(std::string_view section) const;
    bool has_section_key(std::string_view section, std::string_view key) const;
    void erase_section(std::string_view section);
    void erase_section_key(std::string_view section, std::string_view key);
    std::vector<std::string> get_sections() const;
    std::vector<std::string> get_section_keys(std::string_view section) const;
    void clear();

    // A copy that no change to this file or to a handle taken from it ever
    // reaches, nor the other way round: shared values are shared (each file
    // copies them when it hands them out), the others are copied deeply.
    ConfigFile duplicate() const;
    // The same for one section alone: a file that holds only that section
    // (none when it is absent), for a reader of a few keys of a big file.
    ConfigFile duplicate_section(std::string_view section) const;
    // Makes this file's values its own, as duplicate() would, in place: the
    // arrays and dictionaries another handle still holds are copied, unless
    // they were stored with share_value. Afterwards every value is shared, so
    // the duplicates made of this file cost nothing until a value is taken out.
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

    // One key and its value. `shared` as the class comment says; a value is
    // handed out through a const file too, so both may change there (the
    // content stays the same).
    struct Key {
        std::string name;
        mutable Variant value;
        mutable bool shared = false;

        // The value, made this file's own first when it is shared.
        const Variant& handed_out() const;
    };

    struct Section {
        std::string name;
        std::vector<Key> keys;
        NameIndex index;

        const Key* find_key(std::string_view key) const;
        const Variant* find(std::string_view key) const;
        Key& slot(std::string_view key);  // inserts null when absent
        bool erase(std::string_view key);
        void copy_unshared_values();
    };
    // Stores `value` as it is (null erases), as a shared value or not.
    void store(std::string_view section, std::string_view key, const Variant& value, bool shared);
    // The value a getter hands out, nullptr when missing.
    const Variant* handed_out(std::string_view section, std::string_view key) const;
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
