// A frame that shows what the last drawn one did is not drawn again; any visible difference is.
#include <gtest/gtest.h>

#include "platform/window/draw_record.h"

namespace zelv::platform {
namespace {

// Draws a small scene in an ImGui context without a renderer and hands the draw data to a
// DrawRecord. Its changed method compares a frame with the one it saw before and then keeps the
// new one. The tests vary one property of the scene at a time, so a missed difference points to
// that property.
struct Scene {
    ImVec2 display{440, 820};
    ImVec2 box{20, 20};
    ImU32 colour = IM_COL32(200, 30, 30, 255);
    ImVec4 clip{0, 0, 440, 820};
    const char* text = "Cancel";
};

class DrawRecordTest : public ::testing::Test {
protected:
    DrawRecordTest() : context_(ImGui::CreateContext()) {
        // Keeps ImGui from reading or writing a settings file.
        ImGui::GetIO().IniFilename = nullptr;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Asking for the pixels builds the font atlas. No renderer does it here, and NewFrame
        // needs it.
        ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    ~DrawRecordTest() override { ImGui::DestroyContext(context_); }

    // The result belongs to ImGui and is valid until the next NewFrame, so compare it before
    // drawing again.
    const ImDrawData& frame(const Scene& s) {
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = s.display;
        io.DeltaTime = 1.0f / 60;
        ImGui::NewFrame();
        ImDrawList* list = ImGui::GetForegroundDrawList();
        list->PushClipRect(ImVec2(s.clip.x, s.clip.y), ImVec2(s.clip.z, s.clip.w));
        list->AddRectFilled(s.box, ImVec2(s.box.x + 100, s.box.y + 40), s.colour, 10);
        list->AddText(ImVec2(s.box.x + 10, s.box.y + 10), IM_COL32_WHITE, s.text);
        list->PopClipRect();
        ImGui::Render();
        return *ImGui::GetDrawData();
    }

private:
    ImGuiContext* context_;
};

TEST_F(DrawRecordTest, OnlyAVisibleDifferenceCounts) {
    DrawRecord record;
    const Scene base;
    EXPECT_TRUE(record.changed(frame(base))) << "the first frame";
    EXPECT_FALSE(record.changed(frame(base))) << "the same frame again";

    struct Case {
        const char* reason;
        Scene scene;
    };
    Scene moved = base, recoloured = base, clipped = base, resized = base, retexted = base;
    moved.box.y += 1;
    recoloured.colour = IM_COL32(200, 30, 31, 255);
    // The box ends at y 60, so a clip bottom of 400 cuts nothing off; the rectangle itself counts
    // as a difference.
    clipped.clip.w = 400;
    resized.display.y = 821;
    retexted.text = "Cancek";
    const Case cases[] = {
        {"a shape moved by one point", moved},
        {"a colour one step apart", recoloured},
        {"another clip rectangle", clipped},
        {"another display size", resized},
        {"another glyph", retexted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_TRUE(record.changed(frame(c.scene)));
        // Going back differs only if the changed frame was remembered. It also leaves the record
        // at the base scene for the next case.
        EXPECT_TRUE(record.changed(frame(base))) << "and back";
        EXPECT_FALSE(record.changed(frame(base)));
    }
}

TEST_F(DrawRecordTest, AfterForgettingTheNextFrameIsDrawn) {
    DrawRecord record;
    const Scene base;
    EXPECT_TRUE(record.changed(frame(base)));
    // Without this call the same scene would count as unchanged.
    record.forget();
    EXPECT_TRUE(record.changed(frame(base)));
    EXPECT_FALSE(record.changed(frame(base)));
}

}  // namespace
}  // namespace zelv::platform
