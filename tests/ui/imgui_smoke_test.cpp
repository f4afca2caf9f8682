// The toolkit works headless with the embedded fonts, on both builds.
#include <gtest/gtest.h>
#include <imgui.h>

#include "fonts.h"

namespace zelv {
namespace {

// Takes Dear ImGui from a new context to finished draw data with no window or renderer. Two
// embedded fonts go into the atlas, the atlas is built into a texture, and one frame draws text
// with the second font. The order matters: fonts are added before the build, and the build comes
// before NewFrame.
TEST(ImGuiSmoke, OneHeadlessFrameWithEmbeddedFonts) {
    IMGUI_CHECKVERSION();
    ImGuiContext* ctx = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    ImFontConfig cfg;
    // With the default of true the atlas would try to free this memory when it is destroyed.
    cfg.FontDataOwnedByAtlas = false;  // static arrays
    const auto regular = assets::inter_regular();
    const auto semi = assets::inter_semibold();
    ASSERT_GT(regular.size(), 10000u);
    ASSERT_GT(semi.size(), 10000u);
    ImFont* f1 = io.Fonts->AddFontFromMemoryTTF(const_cast<unsigned char*>(regular.data()),
                                                static_cast<int>(regular.size()), 14.0f, &cfg);
    ImFont* f2 = io.Fonts->AddFontFromMemoryTTF(const_cast<unsigned char*>(semi.data()),
                                                static_cast<int>(semi.size()), 28.0f, &cfg);
    ASSERT_NE(f1, nullptr);
    ASSERT_NE(f2, nullptr);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Asking for the pixels builds the atlas, which a renderer would otherwise trigger.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    ASSERT_NE(pixels, nullptr);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    ASSERT_TRUE(io.Fonts->IsBuilt());
    // The no-fallback lookup returns null for a missing glyph instead of a substitute.
    EXPECT_NE(f1->FindGlyphNoFallback('A'), nullptr);

    io.DisplaySize = ImVec2(400, 300);
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(400, 300));
    ImGui::Begin("smoke");
    ImGui::PushFont(f2);
    ImGui::TextUnformatted("Zelvane");
    ImGui::PopFont();
    ImGui::End();
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    ASSERT_NE(data, nullptr);
    EXPECT_GT(data->TotalVtxCount, 0);
    ImGui::DestroyContext(ctx);
}

}  // namespace
}  // namespace zelv
