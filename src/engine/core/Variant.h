// Variant, Array and Dictionary: the dynamic values every record, save file
// and rule of the game is made of. Array and Dictionary are shared handles:
// copying one shares the data, duplicate(true) makes a deep copy.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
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
    void set(Variant&& key, Variant&& value);  // moves both (the parser's path)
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
    bool has(const char (&key)[N]) const { return _find_text(std::string_view(key, std::char_traits<char>::length(key))) != nullptr; }
    template <size_t N>
    const Variant* getptr(const char (&key)[N]) const { return _find_text(std::string_view(key, std::char_traits<char>::length(key))); }
    template <size_t N>
    int64_t get_int(const char (&key)[N], int64_t def = 0) const { return _int_of(getptr(key), def); }
    template <size_t N>
    double get_float(const char (&key)[N], double def = 0.0) const { return _float_of(getptr(key), def); }
    template <size_t N>
    bool get_bool(const char (&key)[N], bool def = false) const { return _bool_of(getptr(key), def); }
    template <size_t N>
    std::string get_string(const char (&key)[N], std::string_view def = {}) const { return _string_of(getptr(key), def); }

    bool same_handle(const Dictionary& o) const { return _p == o._p; }
    bool operator==(const Dictionary& o) const;  // same keys in any order, equal values
    bool operator!=(const Dictionary& o) const { return !(*this == o); }
    size_t hash() const;

    const std::vector<Entry>& entries() const;
    std::vector<Entry>::const_iterator begin() const;
    std::vector<Entry>::const_iterator end() const;

private:
    const Variant* _find_text(std::string_view key) const;
    static int64_t _int_of(const Variant* v, int64_t def);
    static double _float_of(const Variant* v, double def);
    static bool _bool_of(const Variant* v, bool def);
    static std::string _string_of(const Variant* v, std::string_view def);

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
    const Array* array_ptr() const { return std::get_if<Array>(&_v); }
    const Dictionary* dict_ptr() const { return std::get_if<Dictionary>(&_v); }

    // Text for messages and logs: ints plainly, reals in their shortest form
    // (a whole real without fraction: 2.0 -> "2"), strings unquoted, bools as
    // "true"/"false", null as "null", containers in a literal-like form.
    std::string to_string() const;

    // Strict equality: same type and value (deep for containers).
    bool operator==(const Variant& o) const;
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

}  // namespace cp
