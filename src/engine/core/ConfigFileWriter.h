// ConfigFileWriter: turns a ConfigFile into the save text format. The output
// depends only on the content (sections and keys in their stored order), so
// the same content always gives the same bytes, and it always reads back.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/ConfigFile.h"

namespace cp {

class ConfigFileWriter {
public:
    static std::string encode(const ConfigFile& cfg);
    static void append_value(std::string& out, const Variant& v, int depth = 0);
    static void append_string(std::string& out, std::string_view s);
    static void append_name(std::string& out, std::string_view name);  // bare when plain, else quoted
    static void append_real(std::string& out, double d);
    static void append_real(std::string& out, float f);
    static void append_int(std::string& out, int64_t i);
    static bool is_plain_name(std::string_view name);

private:
    static void append_array(std::string& out, const Array& a, int depth);
    static void append_dictionary(std::string& out, const Dictionary& d, int depth);
};

}  // namespace cp
