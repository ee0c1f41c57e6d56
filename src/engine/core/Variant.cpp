/*
 * Implements the tagged Variant value and the two containers it can hold. Array and Dictionary
 * reach their data through a shared pointer, so copied handles see each other's changes until
 * duplicate() or unshare() separates them. A Dictionary keeps its entries in one vector with a tag
 * for each at the same position, plus a filter and, once large enough, an index; a change to the
 * keys has to keep all of these in step. Reads with a missing key, a bad position or the wrong
 * type give a default instead of failing.
 */
#include "engine/core/Variant.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "engine/core/ByteScan.h"

namespace cp {

namespace {

// One null that lives until the program ends, so at_or_null() can return a reference even for a
// position outside the array.
const Variant& null_variant() {
    static const Variant v;
    return v;
}

// The order of calls matters: feeding in 1 then 2 normally gives another result than 2 then 1,
// which suits arrays.
size_t mix(size_t h, size_t v) { return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)); }

std::string shortest_double(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
    char buf[64];
    // Without a precision argument to_chars writes the shortest text that reads back as the same
    // double: 0.1 gives "0.1" and 1.0 gives "1".
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, res.ptr);
}

// "(a, b, ...)" for the components of a colour or vector.
std::string join_numbers(std::initializer_list<double> parts) {
    std::string out = "(";
    for (double d : parts) {
        if (out.size() > 1) out += ", ";
        out += shortest_double(d);
    }
    out += ')';
    return out;
}

}  // namespace

// Casting NaN or a double outside the int64 range is undefined, so those cases are settled before
// the cast. The upper literal rounds to 2^63, one more than the largest int64, hence >= and not >.
// Values in range are cut toward zero: -2.7 gives -2.
int64_t saturating_int(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (d <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

// ---------------------------------------------------------------- Array

Array::Array() : _p(std::make_shared<ArrayData>()) {}
Array::Array(std::initializer_list<Variant> items) : _p(std::make_shared<ArrayData>()) {
    _p->items.assign(items.begin(), items.end());
}

const Variant& Array::at_or_null(int64_t i) const {
    if (i < 0 || i >= size()) return null_variant();
    return _p->items[static_cast<size_t>(i)];
}
void Array::push_back(const Variant& v) { _p->items.push_back(v); }
void Array::append_array(const Array& other) {
    std::vector<Variant> copy = other._p->items;  // other may be this array
    _p->items.insert(_p->items.end(), copy.begin(), copy.end());
}
void Array::insert(int64_t pos, const Variant& v) {
    // Positions outside the array are clamped to the nearer end here, while remove_at() ignores
    // them and pop_at() returns null.
    if (pos < 0) pos = 0;
    if (pos > size()) pos = size();
    _p->items.insert(_p->items.begin() + pos, v);
}
void Array::remove_at(int64_t pos) {
    if (pos < 0 || pos >= size()) return;
    _p->items.erase(_p->items.begin() + pos);
}
bool Array::erase(const Variant& v) {
    int64_t i = find(v);
    if (i < 0) return false;
    remove_at(i);
    return true;
}
Variant Array::pop_back() {
    if (empty()) return {};
    Variant v = std::move(_p->items.back());
    _p->items.pop_back();
    return v;
}
// Shifts all remaining items down by one, so unlike pop_back() it costs more the longer the array
// is.
Variant Array::pop_front() { return pop_at(0); }
Variant Array::pop_at(int64_t pos) {
    if (pos < 0 || pos >= size()) return {};
    Variant v = std::move(_p->items[static_cast<size_t>(pos)]);
    _p->items.erase(_p->items.begin() + pos);
    return v;
}
void Array::clear() { _p->items.clear(); }
// A negative size counts as 0; without that the cast would ask for a huge one. Growing fills up
// with nulls.
void Array::resize(int64_t n) { _p->items.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
bool Array::has(const Variant& v) const { return find(v) >= 0; }
// Matches by Variant's ==, which also compares the type: searching for int 1 passes over 1.0. A
// negative `from` starts at 0 and does not count from the end.
int64_t Array::find(const Variant& v, int64_t from) const {
    for (int64_t i = from < 0 ? 0 : from; i < size(); ++i) {
        if (_p->items[static_cast<size_t>(i)] == v) return i;
    }
    return -1;
}
int64_t Array::count(const Variant& v) const {
    int64_t n = 0;
    for (const auto& x : _p->items) n += (x == v);
    return n;
}
const Variant& Array::front() const { return at_or_null(0); }
// On an empty array the position is -1, which at_or_null() answers with null.
const Variant& Array::back() const { return at_or_null(size() - 1); }
// `e` is exclusive and both ends are clamped: slice(-3, 2) of five items gives the first two.
// Nested containers stay shared with the source.
Array Array::slice(int64_t b, int64_t e) const {
    Array out;
    b = std::max<int64_t>(0, b);
    e = std::min<int64_t>(size(), e);
    for (int64_t i = b; i < e; ++i) out.push_back(_p->items[static_cast<size_t>(i)]);
    return out;
}
// A shallow copy has its own list of items, but nested containers still point to the same data. A
// deep copy recurses into them, so the data must not contain itself.
Array Array::duplicate(bool deep) const {
    Array out;
    out._p->items.reserve(_p->items.size());
    for (const auto& v : _p->items) {
        if (deep && v.is_array()) out._p->items.push_back(v.as_array().duplicate(true));
        else if (deep && v.is_dict()) out._p->items.push_back(v.as_dict().duplicate(true));
        else out._p->items.push_back(v);
    }
    return out;
}
void Array::reverse() { std::reverse(_p->items.begin(), _p->items.end()); }
// Handles to the same data are equal without a look at the items. That also makes an array holding
// NaN equal to itself, though NaN == NaN is false.
bool Array::operator==(const Array& o) const { return _p == o._p || _p->items == o._p->items; }
size_t Array::hash() const {
    size_t h = 0xa11a7;
    for (const auto& v : _p->items) h = mix(h, v.hash());
    return h;
}

// ---------------------------------------------------------------- Dictionary

Dictionary::Dictionary() : _p(std::make_shared<DictionaryData>()) {}
Dictionary::Dictionary(std::initializer_list<Entry> entries) : _p(std::make_shared<DictionaryData>()) {
    reserve(static_cast<int64_t>(entries.size()));
    // Going through set() lets a repeated key overwrite the earlier value instead of adding a
    // second entry.
    for (const auto& e : entries) set(e.first, e.second);
}

int64_t Dictionary::size() const { return static_cast<int64_t>(_p->entries.size()); }
bool Dictionary::empty() const { return _p->entries.empty(); }
bool Dictionary::has(const Variant& key) const { return _p->find(key) >= 0; }
// The pointer leads into the entries vector, so it must not be kept across a call that adds or
// removes entries.
const Variant* Dictionary::getptr(const Variant& key) const {
    int64_t i = _p->find(key);
    return i < 0 ? nullptr : &_p->entries[static_cast<size_t>(i)].second;
}
Variant* Dictionary::getptr(const Variant& key) {
    int64_t i = _p->find(key);
    return i < 0 ? nullptr : &_p->entries[static_cast<size_t>(i)].second;
}
Variant Dictionary::get(const Variant& key) const {
    const Variant* v = getptr(key);
    return v ? *v : Variant();
}
Variant Dictionary::get(const Variant& key, const Variant& def) const {
    const Variant* v = getptr(key);
    return v ? *v : def;
}
// A missing key is added with a null value, so even a plain read through this operator can grow
// the dictionary. Use get() or getptr() to look without changing anything.
Variant& Dictionary::operator[](const Variant& key) {
    if (Variant* v = getptr(key)) return *v;
    return _p->insert(key, Variant());
}
void Dictionary::set(const Variant& key, const Variant& value) {
    if (Variant* v = getptr(key)) *v = value;
    else _p->insert(key, value);
}
void Dictionary::set(Variant&& key, Variant&& value) {
    // For a key already present only the value is replaced; the stored key and its tag stay as
    // they are.
    if (Variant* v = getptr(key)) *v = std::move(value);
    else _p->insert(std::move(key), std::move(value));
}

// First half of adding an entry in two steps: fill the returned entry, then call settle_last().
// Until then its tag is a placeholder and neither filter nor index knows the key, so do not look
// up or add anything in between.
Dictionary::Entry& Dictionary::append_entry() {
    _p->entries.emplace_back();
    _p->tags.push_back(0);  // until settled
    return _p->entries.back();
}

// Keys read from a file are nearly always new: the tag is worked out once,
// and the filter answers a new key without a scan of the others.
void Dictionary::settle_last() {
    // Second half of append_entry(): looks for an earlier entry with the same key, then either
    // folds the new one into it or registers it. All entries before the last must already be
    // settled.
    DictionaryData& d = *_p;
    const size_t last = d.entries.size() - 1;
    Entry& e = d.entries[last];
    int64_t earlier = -1;
    uint32_t tag = DictionaryData::tag_of(e.first);
    // The last entry is not in the index yet, so a hit here is an earlier one.
    if (!d.index.empty()) {
        auto it = d.index.find(e.first);
        if (it != d.index.end()) earlier = static_cast<int64_t>(it->second);
    } else if (tag == 0 || d.may_hold(tag)) {
        // Different keys can share a tag, so a matching tag only earns the full comparison of the
        // keys.
        for (size_t i = 0; i < last && earlier < 0; ++i)
            if (d.tags[i] == tag && d.entries[i].first == e.first) earlier = static_cast<int64_t>(i);
    }
    if (earlier >= 0) {
        // A repeated key keeps its first place and takes the latest value: a=1, b=2, a=3 ends as
        // a=3, b=2. Tag, filter and index need no update, since the earlier key did not change.
        d.entries[static_cast<size_t>(earlier)].second = std::move(e.second);
        d.entries.pop_back();
        d.tags.pop_back();
        return;
    }
    d.tags[last] = tag;
    d.add_to_filter(tag);
    // An existing index gets just the new entry; below that, reaching the threshold builds it for
    // all entries at once.
    if (!d.index.empty()) {
        d.index.emplace(e.first, last);
    } else if (d.entries.size() >= DictionaryData::INDEX_THRESHOLD) {
        d.rebuild_index();
    }
}
void Dictionary::reserve(int64_t n) {
    // A negative count cast to size_t would ask for an enormous reservation.
    if (n <= 0) return;
    _p->entries.reserve(static_cast<size_t>(n));
    _p->tags.reserve(static_cast<size_t>(n));
}
bool Dictionary::erase(const Variant& key) {
    int64_t i = _p->find(key);
    if (i < 0) return false;
    _p->erase_at(static_cast<size_t>(i));
    return true;
}
void Dictionary::clear() {
    _p->clear();
}
// The result is a separate list, so the dictionary can be changed while a caller walks it.
Array Dictionary::keys() const {
    Array a;
    a.items().reserve(_p->entries.size());
    for (const auto& e : _p->entries) a.push_back(e.first);
    return a;
}
Array Dictionary::values() const {
    Array a;
    a.items().reserve(_p->entries.size());
    for (const auto& e : _p->entries) a.push_back(e.second);
    return a;
}
Dictionary Dictionary::duplicate(bool deep) const {
    Dictionary out;
    // Room for one key more: a copied record often gains one at once (a
    // card's noted original cost), and would otherwise move all its entries.
    out._p->entries.reserve(_p->entries.size() + 1);
    for (const auto& [k, v] : _p->entries) {
        if (deep && v.is_array()) out._p->entries.emplace_back(k, v.as_array().duplicate(true));
        else if (deep && v.is_dict()) out._p->entries.emplace_back(k, v.as_dict().duplicate(true));
        else out._p->entries.emplace_back(k, v);
    }
    out._p->tags.reserve(_p->tags.size() + 1);
    // The copy has the same keys in the same order, so tags and filter carry over without being
    // worked out again. The spare slot reserved above survives, since assign does not give up
    // capacity.
    out._p->tags.assign(_p->tags.begin(), _p->tags.end());
    out._p->filter[0] = _p->filter[0];
    out._p->filter[1] = _p->filter[1];
    out._p->rebuild_index();
    return out;
}
void Dictionary::merge(const Dictionary& other, bool overwrite) {
    std::vector<Entry> copy = other._p->entries;  // other may be this dictionary
    for (const auto& [k, v] : copy) {
        // Without `overwrite`, keys already here keep their values, even null ones, since has()
        // asks only for the key.
        if (overwrite || !has(k)) set(k, v);
    }
}

// Falls back to `def` both for a missing key and for a value that is no number, where as_int()
// alone would give 0. A float is cut: 2.9 reads as 2.
int64_t Dictionary::_int_of(const Variant* v, int64_t def) { return (v && v->is_number()) ? v->as_int() : def; }
double Dictionary::_float_of(const Variant* v, double def) { return (v && v->is_number()) ? v->as_float() : def; }
// No conversion from other types: an int 1 gives `def`, not true.
bool Dictionary::_bool_of(const Variant* v, bool def) { return (v && v->is_bool()) ? v->as_bool() : def; }
std::string Dictionary::_string_of(const Variant* v, std::string_view def) {
    return (v && v->is_string()) ? v->as_string() : std::string(def);
}

int64_t Dictionary::get_int(const Variant& key, int64_t def) const { return _int_of(getptr(key), def); }
double Dictionary::get_float(const Variant& key, double def) const { return _float_of(getptr(key), def); }
bool Dictionary::get_bool(const Variant& key, bool def) const { return _bool_of(getptr(key), def); }
std::string Dictionary::get_string(const Variant& key, std::string_view def) const {
    return _string_of(getptr(key), def);
}

// The index is searched by Variant, so the text is first wrapped in one.
const Variant* Dictionary::_find_indexed(std::string_view key) const { return getptr(Variant(key)); }

namespace {

// Equal bytes, for keys whose tags already matched: keys of 4 to 16 bytes
// (nearly all) are compared as two overlapping words each, without a call.
bool same_bytes(const char* a, const char* b, size_t n) {
    // One word from the start and one from the end cover the whole key: for 11 bytes these are
    // bytes 0 to 7 and 3 to 10. Reading 3 to 7 twice does no harm and needs no loop over the rest.
    if (n >= 8 && n <= 16)
        return bytescan::load(a) == bytescan::load(b) && bytescan::load(a + n - 8) == bytescan::load(b + n - 8);
    // The same with 4-byte words: 6 bytes are read as 0 to 3 and 2 to 5. memcpy allows reads from
    // unaligned addresses.
    if (n >= 4 && n < 8) {
        uint32_t a0, b0, a1, b1;
        std::memcpy(&a0, a, 4);
        std::memcpy(&b0, b, 4);
        std::memcpy(&a1, a + n - 4, 4);
        std::memcpy(&b1, b + n - 4, 4);
        return a0 == b0 && a1 == b1;
    }
    return std::memcmp(a, b, n) == 0;
}

}  // namespace

// Runs over the compact tag list and touches an entry only when its tag matches. `tag` must be the
// one stored for this same text, or the key is not found. Keys that are not strings are skipped.
const Variant* DictionaryData::find_text(std::string_view key, uint32_t tag) const {
    const uint32_t* t = tags.data();
    size_t n = tags.size();
    for (size_t i = 0; i < n; ++i) {
        if (t[i] != tag) continue;
        const std::string* k = entries[i].first.string_ptr();
        if (k && k->size() == key.size() && same_bytes(k->data(), key.data(), key.size()))
            return &entries[i].second;
    }
    return nullptr;
}
Array Dictionary::get_array(const Variant& key) const {
    const Variant* v = getptr(key);
    // A stored array is returned as a handle to the same data, so changes to it show up in the
    // dictionary. The fallback is a new array tied to nothing: what is pushed into it is not
    // stored here.
    return (v && v->is_array()) ? v->as_array() : Array();
}
Dictionary Dictionary::get_dict(const Variant& key) const {
    const Variant* v = getptr(key);
    return (v && v->is_dict()) ? v->as_dict() : Dictionary();
}

bool Dictionary::operator==(const Dictionary& o) const {
    if (_p == o._p) return true;
    if (size() != o.size()) return false;
    // With equal sizes and no repeated keys, finding each entry in `o` is enough; the order of
    // entries plays no part.
    for (const auto& [k, v] : _p->entries) {
        const Variant* ov = o.getptr(k);
        if (!ov || !(*ov == v)) return false;
    }
    return true;
}
// Stricter than ==: the entries must come in the same order, and a value that is an array or
// dictionary makes the result false, even if both sides share its data.
bool Dictionary::same_entries(const Dictionary& o) const {
    const auto& x = _p->entries;
    const auto& y = o._p->entries;
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i) {
        if (!(x[i].first == y[i].first) || !x[i].second.same_scalar(y[i].second)) return false;
    }
    return true;
}
size_t Dictionary::hash() const {
    // Order-independent, matching operator==.
    size_t h = 0xd1c7;
    // A sum does not depend on the order of entries, while mix() ties each key to its value, so
    // swapping the values of two keys normally changes the result.
    for (const auto& [k, v] : _p->entries) h += mix(k.hash(), v.hash());
    return h;
}
const std::vector<Dictionary::Entry>& Dictionary::entries() const { return _p->entries; }
std::vector<Dictionary::Entry>::const_iterator Dictionary::begin() const { return _p->entries.begin(); }
std::vector<Dictionary::Entry>::const_iterator Dictionary::end() const { return _p->entries.end(); }

// ---------------------------------------------------------------- Variant

bool Variant::as_bool() const {
    // Scalars are true unless zero, and NaN counts as true because it differs from 0.0. Strings
    // and containers are true when not empty, even an array holding only null.
    switch (get_type()) {
        case VariantType::NIL: return false;
        case VariantType::BOOL: return std::get<bool>(_v);
        case VariantType::INT: return std::get<int64_t>(_v) != 0;
        case VariantType::FLOAT: return std::get<double>(_v) != 0.0;
        case VariantType::STRING: return !std::get<std::string>(_v).empty();
        // Only the colour with all four parts zero is false; opaque black is true.
        case VariantType::COLOR: return !(std::get<Color>(_v) == Color(0, 0, 0, 0));
        case VariantType::VECTOR2: return !(std::get<Vector2>(_v) == Vector2());
        case VariantType::ARRAY: return !std::get<Array>(_v).empty();
        case VariantType::DICTIONARY: return !std::get<Dictionary>(_v).empty();
    }
    return false;
}
int64_t Variant::as_int() const {
    if (is_int()) return std::get<int64_t>(_v);
    if (is_float()) return saturating_int(std::get<double>(_v));
    if (is_bool()) return std::get<bool>(_v) ? 1 : 0;
    return 0;
}
double Variant::as_float() const {
    if (is_float()) return std::get<double>(_v);
    // Beyond 2^53 not every int has a double of its own: 9007199254740993 becomes
    // 9007199254740992.
    if (is_int()) return static_cast<double>(std::get<int64_t>(_v));
    if (is_bool()) return std::get<bool>(_v) ? 1.0 : 0.0;
    return 0.0;
}
const std::string& Variant::as_string() const {
    // Static, so the reference returned for other types stays valid after the call.
    static const std::string empty;
    return is_string() ? std::get<std::string>(_v) : empty;
}
Color Variant::as_color() const { return is_color() ? std::get<Color>(_v) : Color(); }
Vector2 Variant::as_vector2() const { return is_vector2() ? std::get<Vector2>(_v) : Vector2(); }
Array Variant::as_array() const { return is_array() ? std::get<Array>(_v) : Array(); }
Dictionary Variant::as_dict() const { return is_dict() ? std::get<Dictionary>(_v) : Dictionary(); }

// The keys stay shared, as duplicate(true) leaves them.
void Variant::unshare() {
    if (Array* a = std::get_if<Array>(&_v)) {
        // Data held elsewhere too is replaced by a deep copy, which leaves nothing further to
        // separate below it. With a single owner the container stays in place and only its
        // children are checked, which saves copying the whole tree. The count is reliable only
        // while no other thread copies or drops a handle.
        if (a->_p.use_count() > 1) {
            *a = a->duplicate(true);
            return;
        }
        for (Variant& v : a->_p->items) v.unshare();
    } else if (Dictionary* d = std::get_if<Dictionary>(&_v)) {
        if (d->_p.use_count() > 1) {
            *d = d->duplicate(true);
            return;
        }
        for (Dictionary::Entry& e : d->_p->entries) e.second.unshare();
    }
}

std::string Variant::to_string() const {
    switch (get_type()) {
        case VariantType::NIL: return "null";
        case VariantType::BOOL: return std::get<bool>(_v) ? "true" : "false";
        case VariantType::INT: return std::to_string(std::get<int64_t>(_v));
        case VariantType::FLOAT: return shortest_double(std::get<double>(_v));
        case VariantType::STRING: return std::get<std::string>(_v);
        case VariantType::COLOR: {
            const Color& c = std::get<Color>(_v);
            return join_numbers({c.r, c.g, c.b, c.a});
        }
        case VariantType::VECTOR2: {
            const Vector2& p = std::get<Vector2>(_v);
            return join_numbers({p.x, p.y});
        }
        case VariantType::ARRAY: {
            std::string s = "[";
            bool first = true;
            for (const auto& v : std::get<Array>(_v)) {
                if (!first) s += ", ";
                first = false;
                // Inside a container strings get quotes, so the text 1 and the number 1 look
                // different; their content goes in unchanged. A string on its own is returned
                // bare.
                s += v.is_string() ? "\"" + v.as_string() + "\"" : v.to_string();
            }
            return s + "]";
        }
        case VariantType::DICTIONARY: {
            std::string s = "{";
            bool first = true;
            for (const auto& [k, v] : std::get<Dictionary>(_v)) {
                if (!first) s += ", ";
                first = false;
                s += k.is_string() ? "\"" + k.as_string() + "\"" : k.to_string();
                s += ": ";
                s += v.is_string() ? "\"" + v.as_string() + "\"" : v.to_string();
            }
            return s + "}";
        }
    }
    return {};
}

bool Variant::operator==(const Variant& o) const {
    // Values of different types are never equal, so int 1 and float 1.0 are two separate
    // dictionary keys. The check also ensures that the get_if calls on `o` below do not return
    // null.
    if (_v.index() != o._v.index()) return false;
    // Dictionary keys are nearly always strings or ints: compare those directly.
    if (const auto* s = std::get_if<std::string>(&_v)) return *s == *std::get_if<std::string>(&o._v);
    if (const auto* i = std::get_if<int64_t>(&_v)) return *i == *std::get_if<int64_t>(&o._v);
    if (is_float()) return std::get<double>(_v) == std::get<double>(o._v);  // -0.0 == 0.0
    return _v == o._v;
}

// Tells 0.0 from -0.0, which == treats as equal although they print as "0" and "-0". NaN is not
// the same as itself here, and containers always give false.
bool Variant::same_scalar(const Variant& o) const {
    if (is_array() || is_dict() || !(*this == o)) return false;
    return !is_float() || std::signbit(std::get<double>(_v)) == std::signbit(std::get<double>(o._v));
}

size_t Variant::hash() const {
    // Starting from the type index keeps values such as true and int 1 apart. Whatever == calls
    // equal has to hash alike, or lookups through the index would miss keys.
    size_t t = _v.index();
    switch (get_type()) {
        case VariantType::NIL: return 0x5eed;
        case VariantType::BOOL: return mix(t, std::get<bool>(_v));
        case VariantType::INT: return mix(t, std::hash<int64_t>()(std::get<int64_t>(_v)));
        case VariantType::FLOAT: {
            double d = std::get<double>(_v);
            // Not a no-op: for -0.0 the test holds and the assignment drops the sign.
            if (d == 0.0) d = 0.0;  // -0.0 and 0.0 are equal, so they hash alike
            return mix(t, std::hash<double>()(d));
        }
        case VariantType::STRING: return mix(t, std::hash<std::string>()(std::get<std::string>(_v)));
        case VariantType::COLOR: {
            const Color& c = std::get<Color>(_v);
            size_t h = mix(t, std::hash<float>()(c.r));
            h = mix(h, std::hash<float>()(c.g));
            h = mix(h, std::hash<float>()(c.b));
            return mix(h, std::hash<float>()(c.a));
        }
        case VariantType::VECTOR2: {
            const Vector2& p = std::get<Vector2>(_v);
            return mix(mix(t, std::hash<float>()(p.x)), std::hash<float>()(p.y));
        }
        case VariantType::ARRAY: return mix(t, std::get<Array>(_v).hash());
        case VariantType::DICTIONARY: return mix(t, std::get<Dictionary>(_v).hash());
    }
    return t;
}

}  // namespace cp
