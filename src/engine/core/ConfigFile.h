// ConfigFile: the sectioned key=value text format both save files use.
// Sections and keys keep the order in which they were first set (or read);
// that order is the order written, so the same content gives the same bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Variant.h"

namespace cp {

enum Error { OK = 0, ERR_FILE_NOT_FOUND, ERR_PARSE, ERR_CANT_WRITE };

class ConfigFile {
public:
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
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, Variant>> keys;
    };
    const Section* find_section(std::string_view name) const;
    Section* find_section(std::string_view name);

    std::vector<Section> _sections;
    int _error_line = 0;
    std::string _error_message;
};

}  // namespace cp
