// Control: the base of every widget. It has a rectangle in its parent's
// space, set either by anchors and offsets (relative to the parent's size)
// or by a container; a minimum size its content needs; scale and rotation
// about a pivot; size flags for containers; a mouse filter; a tooltip; and
// per-control theme overrides. Layout is resolved lazily: any change marks
// the control, and the next read of geometry (or the frame's draw walk, or
// flush_layout()) lays out everything marked, so a screen built this frame
// has its sizes before it is drawn.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/CanvasItem.h"
#include "engine/scene/Signal.h"
#include "engine/ui/Layout.h"
#include "engine/ui/StyleBox.h"
#include "engine/ui/Theme.h"

namespace cp {

class Container;

class Control : public CanvasItem {
public:
    using enum LayoutPreset;
    using enum LayoutPresetMode;
    using enum SizeFlags;
    using enum GrowDirection;
    enum FocusMode { FOCUS_NONE, FOCUS_CLICK, FOCUS_ALL };
    static constexpr MouseFilter MOUSE_FILTER_STOP = MouseFilter::STOP;
    static constexpr MouseFilter MOUSE_FILTER_PASS = MouseFilter::PASS;
    static constexpr MouseFilter MOUSE_FILTER_IGNORE = MouseFilter::IGNORE;

    Control();
    explicit Control(std::string name);
    ~Control() override;

    // --- rectangle (parent space) -------------------------------------------
    Vector2 get_position() const;
    void set_position(Vector2 p);  // keeps the size; offsets follow
    Vector2 get_size() const;
    void set_size(Vector2 s);  // never below the combined minimum size
    Rect2 get_rect() const { return Rect2(get_position(), get_size()); }
    void set_rect(const Rect2& r);
    Vector2 get_global_position() const;
    void set_global_position(Vector2 p);
    // Bounding box of the control in canvas pixels (after scale and rotation).
    Rect2 get_global_rect() const;
    // The parent's size for anchoring: the parent control's, else the canvas.
    Vector2 get_parent_area_size() const;

    // --- minimum size ---------------------------------------------------------
    Vector2 get_custom_minimum_size() const { return _custom_min; }
    void set_custom_minimum_size(Vector2 s);
    // The larger of the custom minimum and what the content needs.
    Vector2 get_combined_minimum_size() const;
    // What the content needs (text, styles, children of a container).
    virtual Vector2 get_minimum_size() const { return {}; }
    // Call when what get_minimum_size returns may have changed.
    void update_minimum_size();

    // --- visual transform (no effect on layout) --------------------------------
    Vector2 get_scale() const { return _scale; }
    void set_scale(Vector2 s);
    float get_rotation() const { return _rotation; }  // radians
    void set_rotation(float radians);
    float get_rotation_degrees() const;
    void set_rotation_degrees(float degrees);
    Vector2 get_pivot_offset() const { return _pivot; }
    void set_pivot_offset(Vector2 p);
    Transform2D get_transform() const override;

    // --- anchors and offsets -------------------------------------------------
    float get_anchor(Edge side) const { return _anchors.side[side]; }
    // With keep_offset the offset stays and the control moves; otherwise the
    // offset changes so the control stays where it is.
    void set_anchor(Edge side, float anchor, bool keep_offset = false);
    float get_offset(Edge side) const { return _offsets.side[side]; }
    void set_offset(Edge side, float offset);
    void set_anchors_preset(LayoutPreset preset, bool keep_offsets = false);
    void set_offsets_preset(LayoutPreset preset, LayoutPresetMode mode = PRESET_MODE_MINSIZE, float margin = 0);
    void set_anchors_and_offsets_preset(LayoutPreset preset, LayoutPresetMode mode = PRESET_MODE_MINSIZE,
                                        float margin = 0);
    GrowDirection get_h_grow_direction() const { return _grow_h; }
    void set_h_grow_direction(GrowDirection d);
    GrowDirection get_v_grow_direction() const { return _grow_v; }
    void set_v_grow_direction(GrowDirection d);

    // --- size flags (read by containers) ---------------------------------------
    int get_h_size_flags() const { return _h_flags; }
    void set_h_size_flags(int flags);
    int get_v_size_flags() const { return _v_flags; }
    void set_v_size_flags(int flags);
    float get_stretch_ratio() const { return _stretch_ratio; }
    void set_stretch_ratio(float r);

    // --- input --------------------------------------------------------------
    MouseFilter get_mouse_filter() const { return _mouse_filter; }
    void set_mouse_filter(MouseFilter f) { _mouse_filter = f; }
    FocusMode get_focus_mode() const { return _focus_mode; }
    void set_focus_mode(FocusMode m) { _focus_mode = m; }
    void grab_focus();
    void release_focus();
    bool has_focus() const;
    // Marks the event being handled so nothing else sees it.
    void accept_event();
    bool is_hovered() const { return _hovered; }
    const std::string& get_tooltip_text() const { return _tooltip; }
    void set_tooltip_text(std::string text) { _tooltip = std::move(text); }
    bool is_clipping_contents() const { return _clip_contents; }
    void set_clip_contents(bool on);

    // Visibility: these also re-lay out a container parent and emit visibility_changed.
    void set_visible(bool v);
    void show() { set_visible(true); }
    void hide() { set_visible(false); }

    // --- theme overrides (this control only) -----------------------------------
    void add_theme_color_override(std::string_view name, Color c);
    void add_theme_constant_override(std::string_view name, int v);
    void add_theme_font_size_override(std::string_view name, int size);
    void add_theme_stylebox_override(std::string_view name, StyleBoxPtr style);
    void add_theme_icon_override(std::string_view name, TexturePtr icon);
    void remove_theme_color_override(std::string_view name);
    void remove_theme_constant_override(std::string_view name);
    void remove_theme_font_size_override(std::string_view name);
    void remove_theme_stylebox_override(std::string_view name);
    void remove_theme_icon_override(std::string_view name);
    bool has_theme_color_override(std::string_view name) const { return _colors.find(name); }
    bool has_theme_constant_override(std::string_view name) const { return _constants.find(name); }
    bool has_theme_font_size_override(std::string_view name) const { return _font_sizes.find(name); }
    bool has_theme_stylebox_override(std::string_view name) const { return _styles.find(name); }
    // The override, else the default theme's entry for this widget type.
    Color get_theme_color(std::string_view name) const;
    int get_theme_constant(std::string_view name) const;
    int get_theme_font_size(std::string_view name = "font_size") const;
    StyleBoxPtr get_theme_stylebox(std::string_view name) const;  // null when none
    TexturePtr get_theme_icon(std::string_view name) const;       // null when none
    // The type name the default theme is looked up with ("Button", "Label"...).
    virtual std::string_view get_theme_type() const { return "Control"; }

    // --- signals ---------------------------------------------------------------
    Signal<> resized;
    Signal<> mouse_entered;
    Signal<> mouse_exited;
    Signal<> focus_entered;
    Signal<> focus_exited;
    Signal<> visibility_changed;
    Signal<const InputEvent&> gui_input;

    // --- layout pass ---------------------------------------------------------
    // Marks this control's children for placing again.
    void queue_layout();
    // Lays out every marked control now (all trees); geometry getters call it.
    static void flush_layout();
    static bool is_layout_pending();

    // --- CanvasItem ------------------------------------------------------------
    MouseFilter get_pick_filter() const override { return _mouse_filter; }
    bool _has_point(Vector2 local) const override;
    // Emits gui_input; subclasses call this first, then handle the event
    // unless a handler accepted it.
    void _gui_input(InputEvent& event) override;
    void _mouse_entered() override;
    void _mouse_exited() override;
    void _focus_entered() override;
    void _focus_exited() override;
    std::string _get_tooltip(Vector2 local) const override { return _tooltip; }
    bool _clips_children() const override { return _clip_contents; }
    Rect2 _get_clip_rect() const override { return Rect2({}, _size); }
    // position, size, scale, rotation, rotation_degrees, pivot_offset,
    // custom_minimum_size (and ":x"/":y" of the vectors), then CanvasItem's.
    bool set_property(std::string_view name, const Variant& value) override;
    Variant get_property(std::string_view name) const override;
    // Subclasses that override these call the base.
    void _enter_tree() override;
    void _exit_tree() override;

protected:
    // Called during layout right after the size changed (before resized is emitted).
    virtual void _size_changed() {}
    // Called when the visibility of this control changed through Control.
    virtual void _visibility_changed() {}
    // Places the children: anchored children against this control's size.
    // Containers place theirs instead.
    virtual void _layout_children();
    // Geometry without resolving pending layout (for use inside layout and drawing).
    Vector2 size_now() const { return _size; }
    // Sets the rectangle from a container or the layout pass; true when the size changed.
    bool _set_rect_from_layout(const Rect2& r);
    bool _input_handled() const;

private:
    friend class Container;
    void _init_control();
    void _resolve_anchored_rect();
    void _layout_subtree();
    void _place(const Rect2& r);
    // Marks the minimum size stale up the container chain, to be measured at the next pass.
    void _defer_minimum_size_update();
    void _after_visibility_change();
    Container* _parent_container() const;
    static void _ensure_layout() {
        if (_pending()) flush_layout();
    }
    static bool _pending();

    Anchors _anchors;
    Offsets _offsets;
    Vector2 _pos, _size;
    Vector2 _custom_min;
    mutable Vector2 _min_cache;
    mutable bool _min_dirty = true;
    Vector2 _scale{1, 1};
    float _rotation = 0;
    Vector2 _pivot;
    GrowDirection _grow_h = GROW_DIRECTION_END, _grow_v = GROW_DIRECTION_END;
    int _h_flags = SIZE_FILL, _v_flags = SIZE_FILL;
    float _stretch_ratio = 1;
    MouseFilter _mouse_filter = MouseFilter::STOP;
    FocusMode _focus_mode = FOCUS_NONE;
    std::string _tooltip;
    bool _clip_contents = false;
    bool _hovered = false;
    bool _layout_queued = false;
    bool _size_dirty = false;  // size changed since this control last placed its children
    uint64_t _layout_stamp = 0;

    OverrideList<Color> _colors;
    OverrideList<int> _constants;
    OverrideList<int> _font_sizes;
    OverrideList<StyleBoxPtr> _styles;
    OverrideList<TexturePtr> _icons;
};

}  // namespace cp
