#pragma once
// Lookups in the shapes a frame drew.
#include <algorithm>
#include <string_view>
#include <vector>

#include "ui/painter.h"

namespace zelv::testing {

inline const Shape* text_shape(const ShapeLog& log, std::string_view text) {
    const auto it =
        std::find_if(log.begin(), log.end(), [&](const Shape& s) { return s.kind == ShapeKind::text && s.text == text; });
    return it == log.end() ? nullptr : &*it;
}

inline bool drew_text(const ShapeLog& log, std::string_view text) { return text_shape(log, text) != nullptr; }

template <class Pred>
std::vector<const Shape*> shapes_where(const ShapeLog& log, Pred pred) {
    std::vector<const Shape*> found;
    for (const Shape& s : log) {
        if (pred(s)) found.push_back(&s);
    }
    return found;
}

// The shape drawn with exactly that rectangle.
inline const Shape* shape_at(const ShapeLog& log, ShapeKind kind, Rect rect) {
    for (const Shape& s : log) {
        if (s.kind == kind && s.rect == rect) return &s;
    }
    return nullptr;
}

// A field's frame stroke: the last rectangle stroke drawn inside its rectangle.
inline const Shape* field_stroke(const ShapeLog& log, Rect frame) {
    const Shape* found = nullptr;
    for (const Shape& s : log) {
        if (s.kind == ShapeKind::rect_stroke && s.rect == frame && s.align == StrokeAlign::inside) found = &s;
    }
    return found;
}

}  // namespace zelv::testing
