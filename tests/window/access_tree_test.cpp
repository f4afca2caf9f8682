// The record of a frame as the tree that screen readers get.
#include <gtest/gtest.h>

#include "window/access_tree.h"

namespace zelv {
namespace {

// Three nodes cover the cases: a focused button that can be pressed, a plain label and a button
// that is off. The elements must come out in the order they were added, with the ids unchanged.
TEST(AccessTreeFromRecord, KeepsOrderIdsNamesPlacesAndStates) {
    AccessRecord record;
    AccessNode sw{};
    sw.id = 0x9000a001;
    sw.role = Role::button;
    sw.name = "Switch between light and dark";
    sw.rect = Rect{{432, 4}, {460, 32}};
    sw.focusable = sw.clickable = true;
    sw.focused = true;
    record.add(sw);
    AccessNode row{};
    row.id = 12;
    row.role = Role::label;
    row.name = "Server: example.net";
    row.rect = Rect{{20, 60}, {460, 78}};
    record.add(row);
    AccessNode busy{};
    busy.id = 13;
    busy.role = Role::button;
    busy.name = "Checking your code";
    // The other two nodes leave enabled alone, and the first is expected to come out enabled, so
    // the default is on and has to be cleared here.
    busy.enabled = false;
    busy.focusable = true;
    record.add(busy);

    const platform::AccessTree tree = access_tree(record, 1.25f);
    EXPECT_EQ(tree.scale, 1.25f);
    ASSERT_EQ(tree.elements.size(), 3u);
    const platform::AccessElement& a = tree.elements[0];
    EXPECT_EQ(a.id, 0x9000a001u);
    EXPECT_EQ(a.role, platform::AccessRole::button);
    EXPECT_EQ(a.name, "Switch between light and dark");
    // Two corners become a corner and a size: 460 - 432 and 32 - 4 give 28 by 28. The scale of
    // 1.25 travels beside the places and is not multiplied into them.
    EXPECT_EQ(a.rect, (platform::PointRect{432, 4, 28, 28}));
    EXPECT_TRUE(a.focusable && a.focused && a.invokable && a.enabled);
    const platform::AccessElement& b = tree.elements[1];
    EXPECT_EQ(b.role, platform::AccessRole::text);
    // No text was given as a value, so the element has none.
    EXPECT_FALSE(b.focusable || b.invokable || b.value);
    EXPECT_EQ(b.rect, (platform::PointRect{20, 60, 440, 18}));
    EXPECT_FALSE(tree.elements[2].enabled);
    EXPECT_FALSE(tree.elements[2].invokable) << "a busy button cannot be pressed";
}

}  // namespace
}  // namespace zelv
