/*
 * Translates one frame's accessible nodes into platform elements, in the order they were recorded.
 * The tree is built from nothing on each call and keeps no state. Rectangles go over unscaled,
 * with the scale stored beside them.
 */
#include "window/access_tree.h"

namespace zelv {
namespace {

platform::AccessRole role_of(Role role) {
    switch (role) {
        case Role::button: return platform::AccessRole::button;
        case Role::label: return platform::AccessRole::text;
        case Role::field: return platform::AccessRole::edit;
        case Role::link: return platform::AccessRole::hyperlink;
        // Mode cards and tier segments: one of a set is on, and pressing another moves it.
        case Role::choice: return platform::AccessRole::radio_button;
    }
    // Reached only by a value outside the cases above, which then reads as plain text.
    return platform::AccessRole::text;
}

}  // namespace

platform::AccessTree access_tree(const AccessRecord& record, float scale) {
    platform::AccessTree tree;
    tree.scale = scale;
    tree.elements.reserve(record.nodes().size());
    for (const AccessNode& node : record.nodes()) {
        platform::AccessElement& e = tree.elements.emplace_back();
        e.id = node.id;
        e.role = role_of(node.role);
        e.name = node.name;
        if (node.role == Role::field) {
            e.masked = node.masked;
            // A masked field leaves its value unset, so the hidden text does not enter the tree;
            // `masked` alone tells of it.
            if (!node.masked) e.value = node.value;
        }
        e.rect = {node.rect.min.x, node.rect.min.y, node.rect.width(), node.rect.height()};
        e.enabled = node.enabled;
        e.focusable = node.focusable;
        e.focused = node.focused;
        e.selected = node.selected;
        e.invokable = node.clickable;
    }
    return tree;
}

}  // namespace zelv
