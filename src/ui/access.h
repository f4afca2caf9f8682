#pragma once
// The accessibility record: every widget drawn in a frame with its role, name, place and
// state. Assistive technology reads it, and tests find and press widgets through it. A text
// field's value is in it unless the field is masked.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/geometry.h"
#include "ui/widget_id.h"

namespace zelv {

// `choice`: one of a set of which one is the current (a mode card, a tier segment), pressed to
// make it the current one.
enum class Role : std::uint8_t { button, label, field, link, choice };

struct AccessNode {
    WidgetId id = 0;
    Role role = Role::label;
    std::string name;
    std::string value;  // a text field's text; empty when masked
    Rect rect;
    bool enabled = true;
    bool selected = false;
    bool masked = false;  // a field whose text is hidden (a key)
    bool focusable = false;
    bool clickable = false;
    bool focused = false;
    bool hovered = false;
    std::string tooltip;
};

class AccessRecord {
public:
    void clear();
    AccessNode& add(AccessNode node);
    // Gives the widget its accessible name, replacing an earlier one; a name given before the
    // widget is drawn is applied when it is.
    void set_name(WidgetId id, std::string_view name);
    void set_tooltip(WidgetId id, std::string_view tooltip);
    // A masked field keeps no value, whatever it is given.
    void set_value(WidgetId id, std::string_view value, bool masked);

    std::span<const AccessNode> nodes() const { return nodes_; }
    const AccessNode* find(WidgetId id) const;
    const AccessNode* find(std::string_view name) const;

private:
    AccessNode* find_mutable(WidgetId id);

    std::vector<AccessNode> nodes_;
    std::vector<std::pair<WidgetId, std::string>> early_names_;
};

}  // namespace zelv
