/*
 * Collects the widgets of a frame in the order they are added, then lets callers amend or look
 * them up. Names may come before their widget and wait in early_names_, while tooltips and values
 * need the node to exist already. Lookups by id take the latest node, lookups by name the first.
 */
#include "ui/access.h"

#include <algorithm>

namespace zelv {

void AccessRecord::clear() {
    nodes_.clear();
    early_names_.clear();
}

// A waiting name overrides the one the node brings. The returned reference holds only until the
// next add or clear, since the vector may move its nodes.
AccessNode& AccessRecord::add(AccessNode node) {
    for (auto it = early_names_.begin(); it != early_names_.end(); ++it) {
        if (it->first == node.id) {
            node.name = std::move(it->second);
            // Erasing invalidates the iterator, so the loop must end right after it.
            early_names_.erase(it);
            break;
        }
    }
    return nodes_.emplace_back(std::move(node));
}

AccessNode* AccessRecord::find_mutable(WidgetId id) {
    // The latest node of that id: the widget just drawn.
    const auto it = std::find_if(nodes_.rbegin(), nodes_.rend(), [id](const AccessNode& n) { return n.id == id; });
    return it == nodes_.rend() ? nullptr : &*it;
}

void AccessRecord::set_name(WidgetId id, std::string_view name) {
    if (AccessNode* node = find_mutable(id)) {
        node->name.assign(name);
        return;
    }
    early_names_.emplace_back(id, std::string(name));
}

void AccessRecord::set_tooltip(WidgetId id, std::string_view tooltip) {
    if (AccessNode* node = find_mutable(id)) node->tooltip.assign(tooltip);
}

void AccessRecord::set_value(WidgetId id, std::string_view value, bool masked) {
    AccessNode* node = find_mutable(id);
    if (!node) return;
    node->masked = masked;
    // Clearing also removes text stored before the field became masked.
    if (masked) {
        node->value.clear();
    } else {
        node->value.assign(value);
    }
}

const AccessNode* AccessRecord::find(WidgetId id) const {
    const auto it = std::find_if(nodes_.rbegin(), nodes_.rend(), [id](const AccessNode& n) { return n.id == id; });
    return it == nodes_.rend() ? nullptr : &*it;
}

const AccessNode* AccessRecord::find(std::string_view name) const {
    const auto it = std::find_if(nodes_.begin(), nodes_.end(), [name](const AccessNode& n) { return n.name == name; });
    return it == nodes_.end() ? nullptr : &*it;
}

}  // namespace zelv
