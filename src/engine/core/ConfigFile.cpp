/*
 * Keeps sections of named values in insertion order and moves them to and from text through the
 * parser and the writer. Small lists are scanned; from INDEX_THRESHOLD entries on, an index maps
 * names to positions and must follow each insertion and removal. Writes go through store, which
 * sets the value together with its `shared` flag. That flag marks containers that may be held
 * elsewhere too: they are detached only when a caller is given a handle, which lets duplicate
 * leave them uncopied.
 */
#include "engine/core/ConfigFile.h"

#include <cstdio>

#include "engine/core/ConfigFileParser.h"
#include "engine/core/ConfigFileWriter.h"

namespace cp {

namespace {

// The helpers below serve both the section list and each section's keys.
template <class Index, class Items, class NameOf>
void rebuild_index(Index& index, const Items& items, size_t threshold, NameOf get_name) {
    // An empty index is the sign for find_index to scan, so a list below the threshold must end up
    // with none.
    index.clear();
    if (items.size() < threshold) return;
    index.reserve(items.size() * 2);
    for (size_t i = 0; i < items.size(); ++i) index.emplace(get_name(items[i]), i);
}

// Position of `name` in `items`, or items.size() when absent.
template <class Index, class Items, class NameOf>
size_t find_index(const Index& index, const Items& items, std::string_view name, NameOf get_name) {
    // A filled index covers the whole list, so a name it lacks is absent and no scan follows.
    if (!index.empty()) {
        auto it = index.find(name);
        return it == index.end() ? items.size() : it->second;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        if (get_name(items[i]) == name) return i;
    }
    return items.size();
}

const std::string& name_of(const auto& item) { return item.name; }

}  // namespace

// ---------------------------------------------------------------- Section

const Variant& ConfigFile::Key::handed_out() const {
    // The caller may keep and change what it gets, so a shared value is detached first. Clearing
    // the flag makes later calls return the same value without detaching again. This happens in a
    // const method, so reading through a const file can still write to it.
    if (shared) {
        value.unshare();
        shared = false;
    }
    return value;
}

// The result points into the key list, so adding or erasing keys can leave it dangling.
const ConfigFile::Key* ConfigFile::Section::find_key(std::string_view key) const {
    size_t i = find_index(index, keys, key, name_of<Key>);
    return i < keys.size() ? &keys[i] : nullptr;
}

// Hands out the value without detaching it, so a container reached this way may be shared and must
// only be read.
const Variant* ConfigFile::Section::find(std::string_view key) const {
    const Key* k = find_key(key);
    return k ? &k->value : nullptr;
}

// Finds the key or appends it with a null value, which store overwrites at once. The reference
// holds only until the key list changes.
ConfigFile::Key& ConfigFile::Section::slot(std::string_view key) {
    size_t i = find_index(index, keys, key, name_of<Key>);
    if (i < keys.size()) return keys[i];
    keys.push_back(Key{std::string(key), Variant(), false});
    // An existing index just gains the new position. When this key brings the list up to the
    // threshold, the index is built from all keys in one go.
    if (!index.empty()) {
        index.emplace(std::string(key), keys.size() - 1);
    } else if (keys.size() >= INDEX_THRESHOLD) {
        rebuild_index(index, keys, INDEX_THRESHOLD, name_of<Key>);
    }
    return keys.back();
}

bool ConfigFile::Section::erase(std::string_view key) {
    size_t i = find_index(index, keys, key, name_of<Key>);
    if (i >= keys.size()) return false;
    // The index entry goes first, while `key` is sure to be readable; it may view the very name
    // that is erased next.
    if (!index.empty()) index.erase(index.find(key));
    keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(i));
    // Below the threshold the index is emptied, which switches lookups back to scanning.
    if (keys.size() < INDEX_THRESHOLD) {
        index.clear();
    } else if (!index.empty()) {
        // Keys behind the gap have moved down by one. After erasing position 3 of 10, the names
        // once at 4 to 9 are re-entered as 3 to 8.
        for (size_t j = i; j < keys.size(); ++j) index.find(keys[j].name)->second = j;
    }
    return true;
}

// ---------------------------------------------------------------- sections

const ConfigFile::Section* ConfigFile::find_section(std::string_view name) const {
    size_t i = find_index(_section_index, _sections, name, name_of<Section>);
    return i < _sections.size() ? &_sections[i] : nullptr;
}

ConfigFile::Section* ConfigFile::find_section(std::string_view name) {
    // The cast only takes off the const added for the call; this object itself is not const.
    return const_cast<Section*>(static_cast<const ConfigFile*>(this)->find_section(name));
}

// The reference is good until a section is added or removed, since either can move the others.
ConfigFile::Section& ConfigFile::ensure_section(std::string_view name) {
    if (Section* s = find_section(name)) return *s;
    _sections.push_back(Section{std::string(name), {}, {}});
    if (!_section_index.empty()) {
        _section_index.emplace(std::string(name), _sections.size() - 1);
    } else if (_sections.size() >= INDEX_THRESHOLD) {
        rebuild_index(_section_index, _sections, INDEX_THRESHOLD, name_of<Section>);
    }
    return _sections.back();
}

void ConfigFile::remove_section_at(size_t i) {
    _sections.erase(_sections.begin() + static_cast<std::ptrdiff_t>(i));
    // Later sections have shifted, so their positions are recomputed from scratch; this also drops
    // the index when the list falls below the threshold.
    rebuild_index(_section_index, _sections, INDEX_THRESHOLD, name_of<Section>);
}

// ---------------------------------------------------------------- public API

const Variant* ConfigFile::handed_out(std::string_view section, std::string_view key) const {
    const Section* s = find_section(section);
    const Key* k = s ? s->find_key(key) : nullptr;
    return k ? &k->handed_out() : nullptr;
}

Variant ConfigFile::get_value(std::string_view section, std::string_view key, const Variant& def) const {
    // The copy may still refer to the stored array or dictionary, so the value has to go through
    // handed_out first.
    const Variant* v = handed_out(section, key);
    return v ? *v : def;
}

// The lookup for reading only: it leaves a shared value shared, so the caller must not change
// containers through it.
const Variant* ConfigFile::find_value(std::string_view section, std::string_view key) const {
    const Section* s = find_section(section);
    return s ? s->find(key) : nullptr;
}

void ConfigFile::set_value(std::string_view section, std::string_view key, const Variant& value) {
    store(section, key, value, false);
}

// Arrays and dictionaries are stored as a duplicate made with `false`, so the file gets an outer
// container of its own. The flag then has the rest detached before anything is handed out.
void ConfigFile::share_value(std::string_view section, std::string_view key, const Variant& value) {
    if (const Array* a = value.array_ptr())
        store(section, key, a->duplicate(false), true);
    else if (const Dictionary* d = value.dict_ptr())
        store(section, key, d->duplicate(false), true);
    else
        store(section, key, value, true);
}

void ConfigFile::share_whole_value(std::string_view section, std::string_view key, const Variant& value) {
    // No duplicate is made here, so the file may go on holding the caller's own container. The
    // caller must not change it afterwards.
    store(section, key, value, true);
}

void ConfigFile::store(std::string_view section, std::string_view key, const Variant& value, bool shared) {
    // Storing null means erasing, which may remove the section as well. Testing this before
    // ensure_section keeps a null from creating an empty section.
    if (value.is_null()) {
        erase_section_key(section, key);
        return;
    }
    Key& k = ensure_section(section).slot(key);
    k.value = value;
    // The flag is replaced with each write, so set_value on a key that was shared makes it
    // unshared again.
    k.shared = shared;
}

bool ConfigFile::has_section(std::string_view section) const { return find_section(section) != nullptr; }

bool ConfigFile::has_section_key(std::string_view section, std::string_view key) const {
    const Section* s = find_section(section);
    return s && s->find(key);
}

void ConfigFile::erase_section(std::string_view section) {
    // Sections lie in one contiguous block, so subtracting its start from the pointer gives the
    // position.
    if (const Section* s = find_section(section)) remove_section_at(static_cast<size_t>(s - _sections.data()));
}

// A section lives only while it holds keys, so erasing its last key removes it.
void ConfigFile::erase_section_key(std::string_view section, std::string_view key) {
    Section* s = find_section(section);
    // When nothing was erased the section is left alone, so removal follows only from losing a
    // last key.
    if (!s || !s->erase(key)) return;
    if (s->keys.empty()) remove_section_at(static_cast<size_t>(s - _sections.data()));
}

std::vector<std::string> ConfigFile::get_sections() const {
    std::vector<std::string> out;
    out.reserve(_sections.size());
    for (const auto& s : _sections) out.push_back(s.name);
    return out;
}

std::vector<std::string> ConfigFile::get_section_keys(std::string_view section) const {
    std::vector<std::string> out;
    if (const Section* s = find_section(section)) {
        out.reserve(s->keys.size());
        for (const Key& k : s->keys) out.push_back(k.name);
    }
    return out;
}

// Sections and index are emptied together, since old positions would point past the end. The error
// line and message are kept; parse sets them after its own calls.
void ConfigFile::clear() {
    _sections.clear();
    _section_index.clear();
    _text_size_hint = 0;
}

// In a copy of a section: the arrays and dictionaries that are not shared
// get copies of their own, since a handle to them may be out there.
void ConfigFile::Section::copy_unshared_values() {
    for (Key& k : keys) {
        // A shared value stays common to both copies. The flag was copied with it, so each side
        // detaches its own before handing it out.
        if (k.shared) continue;
        if (const Array* a = k.value.array_ptr())
            k.value = a->duplicate(true);
        else if (const Dictionary* d = k.value.dict_ptr())
            k.value = d->duplicate(true);
    }
}

ConfigFile ConfigFile::duplicate() const {
    // The plain copy brings the indexes along; they hold positions and not pointers, so they fit
    // the new lists unchanged.
    ConfigFile out = *this;
    for (auto& s : out._sections) s.copy_unshared_values();
    return out;
}

void ConfigFile::unshare() {
    for (auto& s : _sections)
        for (Key& k : s.keys) {
            // Handles to an unflagged value may have been given out, so it is detached before
            // being flagged. With each key flagged, a following duplicate copies no containers
            // until one is handed out.
            if (!k.shared) k.value.unshare();
            k.shared = true;
        }
}

ConfigFile ConfigFile::duplicate_section(std::string_view section) const {
    ConfigFile out;
    if (const Section* s = find_section(section)) {
        // The outer index stays empty for this one section, so lookups scan. An absent section
        // gives an empty file.
        out._sections.push_back(*s);
        out._sections.back().copy_unshared_values();
    }
    return out;
}

// The scalar getters use the plain lookup, since a number, bool or string is returned by value and
// nothing needs detaching. A missing key or a value of another type gives the default.
int64_t ConfigFile::get_int(std::string_view section, std::string_view key, int64_t def) const {
    const Section* s = find_section(section);
    const Variant* v = s ? s->find(key) : nullptr;
    return (v && v->is_number()) ? v->as_int() : def;
}

double ConfigFile::get_float(std::string_view section, std::string_view key, double def) const {
    const Section* s = find_section(section);
    const Variant* v = s ? s->find(key) : nullptr;
    return (v && v->is_number()) ? v->as_float() : def;
}

bool ConfigFile::get_bool(std::string_view section, std::string_view key, bool def) const {
    const Section* s = find_section(section);
    const Variant* v = s ? s->find(key) : nullptr;
    return (v && v->is_bool()) ? v->as_bool() : def;
}

std::string ConfigFile::get_string(std::string_view section, std::string_view key, std::string_view def) const {
    const Section* s = find_section(section);
    const Variant* v = s ? s->find(key) : nullptr;
    return (v && v->is_string()) ? v->as_string() : std::string(def);
}

// Detaches before returning, as the caller may change the array. For a missing key or another type
// the result is a new empty array with no tie to the file, so filling it stores nothing.
Array ConfigFile::get_array(std::string_view section, std::string_view key) const {
    const Variant* v = handed_out(section, key);
    return (v && v->is_array()) ? v->as_array() : Array();
}

Dictionary ConfigFile::get_dict(std::string_view section, std::string_view key) const {
    const Variant* v = handed_out(section, key);
    return (v && v->is_dict()) ? v->as_dict() : Dictionary();
}

// ---------------------------------------------------------------- text and files

Error ConfigFile::parse(std::string_view text) {
    // The old content goes before parsing starts, so `text` must not view strings held by this
    // object.
    clear();
    ConfigFileParser parser(*this, text);
    if (parser.run()) {
        _text_size_hint = text.size();
        _error_line = 0;
        _error_message.clear();
        return OK;
    }
    // The parser writes straight into this object, so a failure partway leaves entries behind.
    // Clearing again means a failed parse yields an empty file, never half of one.
    clear();
    _error_line = parser.error_line();
    _error_message = parser.error_message();
    return ERR_PARSE;
}

std::string ConfigFile::encode_to_text() const { return ConfigFileWriter::encode(*this); }

std::string ConfigFile::encode_value(const Variant& v) {
    std::string out;
    ConfigFileWriter::append_value(out, v);
    return out;
}

Error ConfigFile::load(const std::string& path) {
    // Binary mode passes the bytes on unchanged, without line-end translation on any platform.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        clear();
        return ERR_FILE_NOT_FOUND;
    }
    std::string text;
    char buf[1 << 16];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    // fread returns 0 for both end of file and failure, and only ferror tells them apart. It has
    // to be asked before the stream is closed.
    bool read_failed = std::ferror(f) != 0;
    std::fclose(f);
    if (read_failed) {
        clear();
        _error_line = 0;
        _error_message = "读取失败";
        return ERR_PARSE;
    }
    return parse(text);
}

Error ConfigFile::save(const std::string& path) const {
    // The text is complete before "wb" empties the file, so an exception while encoding leaves the
    // old content on disk.
    std::string text = encode_to_text();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return ERR_CANT_WRITE;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose comes first in the expression, so the file is closed even after a short write. It
    // also flushes the buffer, so a full disk may show up only here.
    ok = (std::fclose(f) == 0) && ok;
    return ok ? OK : ERR_CANT_WRITE;
}

}  // namespace cp
