// Variant, Array and Dictionary: the dynamic values every record, save file
// and rule of the game is made of. Array and Dictionary are shared handles:
// copying one shares the data, duplicate(true) makes a deep copy.
#pragma once

#include <cassert>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace cp {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    bool operator==(const Vector2&) const = default;
    Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator*(const Vector2& o) const { return {x * o.x, y * o.y}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
};

enum class VariantType { NIL, BOOL, INT, FLOAT, STRING, COLOR, VECTOR2, ARRAY, DICTIONARY };

class Variant;
struct ArrayData;
struct DictionaryData;

// Ordered list of Variants behind a shared handle.
class Array {
public:
    Array();
    Array(std::initializer_list<Variant> items);

    int64_t size() const;
    bool empty() const;
    Variant& operator[](int64_t i);             // no bounds check beyond assert
    const Variant& operator[](int64_t i) const;
    const Variant& at_or_null(int64_t i) const;  // null for an index out of range

    void push_back(const Variant& v);
    void append(const Variant& v) { push_back(v); }
    void append_array(const Array& other);
    void insert(int64_t pos, const Variant& v);
    void remove_at(int64_t pos);
    bool erase(const Variant& v);  // removes the first equal element
    Variant pop_back();
    Variant pop_front();
    Variant pop_at(int64_t pos);
    void clear();
    void resize(int64_t n);
    bool has(const Variant& v) const;
    int64_t find(const Variant& v, int64_t from = 0) const;  // -1 when absent
    int64_t count(const Variant& v) const;
    const Variant& front() const;
    const Variant& back() const;
    Array slice(int64_t begin, int64_t end) const;  // [begin, end), clamped
    Array duplicate(bool deep = false) const;
    void reverse();

    bool same_handle(const Array& o) const { return _p == o._p; }
    bool operator==(const Array& o) const;
    bool operator!=(const Array& o) const { return !(*this == o); }
    size_t hash() const;

    std::vector<Variant>& items();
    const std::vector<Variant>& items() const;
    std::vector<Variant>::iterator begin();
    std::vector<Variant>::iterator end();
    std::vector<Variant>::const_iterator begin() const;
    std::vector<Variant>::const_iterator end() const;

private:
    friend class Variant;  // unshare() asks whether another handle holds the data
    std::shared_ptr<ArrayData> _p;
};

// Insertion-ordered map from Variant keys to Variants behind a shared handle.
// Keys are compared by type and value: int 1, real 1.0 and "1" are three keys.
class Dictionary {
public:
    using Entry = std::pair<Variant, Variant>;

    Dictionary();
    Dictionary(std::initializer_list<Entry> entries);

    int64_t size() const;
    bool empty() const;
    bool has(const Variant& key) const;
    const Variant* getptr(const Variant& key) const;  // nullptr when absent
    Variant* getptr(const Variant& key);
    Variant get(const Variant& key) const;  // null when absent
    Variant get(const Variant& key, const Variant& def) const;
    Variant& operator[](const Variant& key);  // inserts null when absent
    void set(const Variant& key, const Variant& value);
    void set(Variant&& key, Variant&& value);  // moves both
    // The save reader's way in: a new last entry to read a key and a value
    // into, then settle_last() to take it as set(key, value) would, a key
    // that repeats an earlier one giving that one the new value.
    Entry& append_entry();
    void settle_last();
    void reserve(int64_t n);
    bool erase(const Variant& key);
    void clear();
    Array keys() const;
    Array values() const;
    Dictionary duplicate(bool deep = false) const;
    void merge(const Dictionary& other, bool overwrite = false);

    // Typed reads: the default when absent or of another type; int and real
    // convert into each other (saturating), nothing else converts.
    int64_t get_int(const Variant& key, int64_t def = 0) const;
    double get_float(const Variant& key, double def = 0.0) const;
    bool get_bool(const Variant& key, bool def = false) const;
    std::string get_string(const Variant& key, std::string_view def = {}) const;
    Array get_array(const Variant& key) const;          // a new empty array by default
    Dictionary get_dict(const Variant& key) const;      // a new empty dictionary by default

    // The same reads for a string-literal key, without building a Variant
    // for the key: card records are read this way on every step of a duel.
    // (A template on char arrays, so an integer key 0 never lands here.)
    template <size_t N>
    bool has(const char (&key)[N]) const;
    template <size_t N>
    const Variant* getptr(const char (&key)[N]) const;
    template <size_t N>
    int64_t get_int(const char (&key)[N], int64_t def = 0) const { return _int_of(getptr(key), def); }
    template <size_t N>
    double get_float(const char (&key)[N], double def = 0.0) const { return _float_of(getptr(key), def); }
    template <size_t N>
    bool get_bool(const char (&key)[N], bool def = false) const { return _bool_of(getptr(key), def); }
    template <size_t N>
    std::string get_string(const char (&key)[N], std::string_view def = {}) const { return _string_of(getptr(key), def); }
    // The text get_string would read (empty when absent or not text), read
    // in place: no copy is made. The view lasts while the entry does.
    template <size_t N>
    std::string_view get_text(const char (&key)[N]) const;
    template <size_t N>
    void set(const char (&key)[N], Variant value);

    bool same_handle(const Dictionary& o) const { return _p == o._p; }
    bool operator==(const Dictionary& o) const;  // same keys in any order, equal values
    // True when this holds exactly the entries of `o` in the same order, each
    // of the same type and value (a real's sign too), none of them a list or
    // a dictionary: a deep copy of `o` would then be this again, byte for
    // byte once written. A record holding a list or a dictionary is not
    // compared (false).
    bool same_entries(const Dictionary& o) const;
    bool operator!=(const Dictionary& o) const { return !(*this == o); }
    size_t hash() const;

    const std::vector<Entry>& entries() const;
    // Each entry's key tag, in entry order: DictionaryData::text_tag of a
    // string key, 0 for any other key.
    const std::vector<uint32_t>& key_tags() const;
    std::vector<Entry>::const_iterator begin() const;
    std::vector<Entry>::const_iterator end() const;

private:
    const Variant* _find_indexed(std::string_view key) const;
    static int64_t _int_of(const Variant* v, int64_t def);
    static double _float_of(const Variant* v, double def);
    static bool _bool_of(const Variant* v, bool def);
    static std::string _string_of(const Variant* v, std::string_view def);

    friend class Variant;  // unshare() asks whether another handle holds the data
    std::shared_ptr<DictionaryData> _p;
};

class Variant {
public:
    Variant() = default;
    Variant(std::nullptr_t) {}
    Variant(bool b) : _v(b) {}
    template <class T>
        requires(std::integral<T> && !std::same_as<T, bool>)
    Variant(T i) : _v(static_cast<int64_t>(i)) {}
    template <class T>
        requires std::floating_point<T>
    Variant(T d) : _v(static_cast<double>(d)) {}
    Variant(const char* s) : _v(std::string(s)) {}
    Variant(std::string s) : _v(std::move(s)) {}
    Variant(std::string_view s) : _v(std::string(s)) {}
    Variant(const Color& c) : _v(c) {}
    Variant(const Vector2& v) : _v(v) {}
    Variant(Array a) : _v(std::move(a)) {}
    Variant(Dictionary d) : _v(std::move(d)) {}

    VariantType get_type() const { return static_cast<VariantType>(_v.index()); }
    bool is_null() const { return get_type() == VariantType::NIL; }
    bool is_bool() const { return get_type() == VariantType::BOOL; }
    bool is_int() const { return get_type() == VariantType::INT; }
    bool is_float() const { return get_type() == VariantType::FLOAT; }
    bool is_number() const { return is_int() || is_float(); }
    bool is_string() const { return get_type() == VariantType::STRING; }
    bool is_color() const { return get_type() == VariantType::COLOR; }
    bool is_vector2() const { return get_type() == VariantType::VECTOR2; }
    bool is_array() const { return get_type() == VariantType::ARRAY; }
    bool is_dict() const { return get_type() == VariantType::DICTIONARY; }

    // Conversions never fail: a value of another type gives the type's zero
    // (empty string, new empty Array/Dictionary). as_int/as_float convert
    // between numbers, saturating at the int64 limits; as_bool is truthiness.
    bool as_bool() const;
    int64_t as_int() const;
    double as_float() const;
    const std::string& as_string() const;
    Color as_color() const;
    Vector2 as_vector2() const;
    Array as_array() const;
    Dictionary as_dict() const;
    // The contained container without copying its handle; null for another type.
    const std::string* string_ptr() const { return std::get_if<std::string>(&_v); }
    const Array* array_ptr() const { return std::get_if<Array>(&_v); }
    const Dictionary* dict_ptr() const { return std::get_if<Dictionary>(&_v); }

    // Makes this a T built from `args`, in place (the save reader's way to
    // fill values without a temporary to move).
    template <class T, class... Args>
    T& emplace(Args&&... args) {
        return _v.emplace<T>(std::forward<Args>(args)...);
    }

    // Text for messages and logs: ints plainly, reals in their shortest form
    // (a whole real without fraction: 2.0 -> "2"), strings unquoted, bools as
    // "true"/"false", null as "null", containers in a literal-like form.
    std::string to_string() const;

    // Afterwards this value shares no array or dictionary with any handle
    // outside it, as a deep duplicate would: a container that another handle
    // also holds is replaced by a deep copy, one held only here is kept and
    // its values are looked at in turn. A store that keeps what a change left
    // behind copies only what the change put in or took out this way.
    void unshare();

    // Strict equality: same type and value (deep for containers).
    bool operator==(const Variant& o) const;
    // The same value as the file would write it: equal, and a real of the
    // same sign (0.0 and -0.0 are equal but written differently). Never true
    // for a list or a dictionary, which this does not compare.
    bool same_scalar(const Variant& o) const;
    bool operator!=(const Variant& o) const { return !(*this == o); }
    size_t hash() const;

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, Color, Vector2, Array, Dictionary> _v;
};

// Saturating double -> int64 conversion (truncation toward zero), NaN gives 0.
int64_t saturating_int(double d);

struct VariantHash {
    size_t operator()(const Variant& v) const { return v.hash(); }
};

// An array's items, in the header so that size, indexing and iteration,
// which every rule loop does, are inline.
struct ArrayData {
    std::vector<Variant> items;
};

inline int64_t Array::size() const { return static_cast<int64_t>(_p->items.size()); }
inline bool Array::empty() const { return _p->items.empty(); }
inline Variant& Array::operator[](int64_t i) {
    assert(i >= 0 && i < size());
    return _p->items[static_cast<size_t>(i)];
}
inline const Variant& Array::operator[](int64_t i) const {
    assert(i >= 0 && i < size());
    return _p->items[static_cast<size_t>(i)];
}
inline std::vector<Variant>& Array::items() { return _p->items; }
inline const std::vector<Variant>& Array::items() const { return _p->items; }
inline std::vector<Variant>::iterator Array::begin() { return _p->items.begin(); }
inline std::vector<Variant>::iterator Array::end() { return _p->items.end(); }
inline std::vector<Variant>::const_iterator Array::begin() const { return _p->items.begin(); }
inline std::vector<Variant>::const_iterator Array::end() const { return _p->items.end(); }

// How a dictionary keeps its entries. Small dictionaries (card records have
// about 12 keys) are searched linearly, which beats hashing at that size;
// past the threshold an index is kept. It sits in the header so that reads
// by a string literal are inline: most of them ask for a key the record does
// not have, and the filter answers those without a call.
struct DictionaryData {
    static constexpr size_t INDEX_THRESHOLD = 24;
    std::vector<Dictionary::Entry> entries;
    // One small tag per entry (length and three characters of a string key,
    // 0 for other keys), scanned before any full comparison.
    std::vector<uint32_t> tags;
    // Two bits per string key in two words, set from its tag: most reads of
    // a card record ask for an optional key it does not have, and this
    // answers nearly all of them without scanning.
    uint64_t filter[2] = {0, 0};
    std::unordered_map<Variant, size_t, VariantHash> index;

    static constexpr uint32_t text_tag(std::string_view k) {
        if (k.empty()) return 0x80000000u;
        uint32_t len = static_cast<uint32_t>(k.size() & 0x7F);
        uint32_t first = static_cast<unsigned char>(k.front());
        uint32_t mid = static_cast<unsigned char>(k[k.size() / 2]);
        uint32_t last = static_cast<unsigned char>(k.back());
        return 0x80000000u | (len << 24) | (first << 16) | (mid << 8) | last;
    }
    static uint32_t tag_of(const Variant& key) { return key.is_string() ? text_tag(key.as_string()) : 0; }
    static constexpr uint32_t mixed(uint32_t tag) { return tag * 0x9E3779B1u; }
    void add_to_filter(uint32_t tag) {
        if (tag == 0) return;
        uint32_t h = mixed(tag);
        filter[0] |= uint64_t{1} << (h >> 26);
        filter[1] |= uint64_t{1} << ((h >> 20) & 63);
    }
    bool may_hold(uint32_t tag) const {
        uint32_t h = mixed(tag);
        return ((filter[0] >> (h >> 26)) & (filter[1] >> ((h >> 20) & 63)) & 1) != 0;
    }
    void rebuild_filter() {
        filter[0] = filter[1] = 0;
        for (uint32_t t : tags) add_to_filter(t);
    }

    int64_t find(const Variant& key) const {
        if (!index.empty()) {
            auto it = index.find(key);
            return it == index.end() ? -1 : static_cast<int64_t>(it->second);
        }
        uint32_t tag = tag_of(key);
        if (tag != 0 && !may_hold(tag)) return -1;
        for (size_t i = 0; i < entries.size(); ++i) {
            if (tags[i] == tag && entries[i].first == key) return static_cast<int64_t>(i);
        }
        return -1;
    }
    // The scan after the filter let a string key through; `tag` is its
    // text_tag. Out of line: it is the less common path.
    const Variant* find_text(std::string_view key, uint32_t tag) const;
    void rebuild_index() {
        index.clear();
        if (entries.size() < INDEX_THRESHOLD) return;
        index.reserve(entries.size() * 2);
        for (size_t i = 0; i < entries.size(); ++i) index.emplace(entries[i].first, i);
    }
    template <class K, class V>
    Variant& insert(K&& key, V&& value) {
        entries.emplace_back(std::forward<K>(key), std::forward<V>(value));
        tags.push_back(tag_of(entries.back().first));
        add_to_filter(tags.back());
        if (!index.empty()) {
            index.emplace(entries.back().first, entries.size() - 1);
        } else if (entries.size() >= INDEX_THRESHOLD) {
            rebuild_index();
        }
        return entries.back().second;
    }
    void erase_at(size_t i) {
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        tags.erase(tags.begin() + static_cast<std::ptrdiff_t>(i));
        rebuild_filter();
        if (!index.empty()) rebuild_index();
    }
    void clear() {
        entries.clear();
        tags.clear();
        index.clear();
        filter[0] = filter[1] = 0;
    }
};

inline const std::vector<uint32_t>& Dictionary::key_tags() const { return _p->tags; }

template <size_t N>
inline const Variant* Dictionary::getptr(const char (&key)[N]) const {
    std::string_view k(key, std::char_traits<char>::length(key));
    uint32_t tag = DictionaryData::text_tag(k);  // folded to a constant for a literal
    if (!_p->index.empty()) return _find_indexed(k);
    return _p->may_hold(tag) ? _p->find_text(k, tag) : nullptr;
}
template <size_t N>
inline std::string_view Dictionary::get_text(const char (&key)[N]) const {
    const Variant* v = getptr(key);
    const std::string* s = v ? v->string_ptr() : nullptr;
    return s ? std::string_view(*s) : std::string_view();
}
template <size_t N>
inline bool Dictionary::has(const char (&key)[N]) const {
    return getptr(key) != nullptr;
}
template <size_t N>
inline void Dictionary::set(const char (&key)[N], Variant value) {
    // The const read finds the entry; this dictionary is ours to change.
    if (const Variant* v = static_cast<const Dictionary&>(*this).getptr(key)) {
        *const_cast<Variant*>(v) = std::move(value);
        return;
    }
    _p->insert(Variant(std::string_view(key, std::char_traits<char>::length(key))), std::move(value));
}

}  // namespace cp
