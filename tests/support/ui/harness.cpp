/*
 * Runs UI scenes without a real window, on an ImGui context per harness and a simulated clock.
 * frame() draws the scene into one page window that fills the display and leaves draw data, which
 * snapshot() turns into an image. The input helpers change ImGui's input state and then run
 * frames, because ImGui sees input only when a frame starts. Helpers that take a name look it up
 * before they run a frame, so the element must have been drawn by an earlier one.
 */
#include "support/ui/harness.h"

#include <algorithm>

#include "ui/font_set.h"
#include "ui/toolkit_setup.h"
#include "ui/visuals.h"

namespace zelv::testing {

namespace {

// The atlas is built once per test program and shared by every context.
struct SharedFonts {
    ImFontAtlas atlas;
    FontSet fonts;
    Texture texture;
    SharedFonts() {
        fonts = install_fonts(atlas, 1.0f);
        unsigned char* pixels = nullptr;
        atlas.GetTexDataAsRGBA32(&pixels, &texture.width, &texture.height);
        // The pixels belong to the atlas, so it must live as long as the texture is used.
        texture.rgba = pixels;
    }
};

SharedFonts& shared_fonts() {
    static SharedFonts* fonts = new SharedFonts();  // lives to the end of the program
    return *fonts;
}

const char* get_clipboard(void* user) { return static_cast<std::string*>(user)->c_str(); }

void set_clipboard(void* user, const char* text) { *static_cast<std::string*>(user) = text; }

}  // namespace

UiHarness::UiHarness(ImVec2 display)
    : context_(ImGui::CreateContext(&shared_fonts().atlas)), ui_(shared_fonts().fonts), display_(display) {
    ImGuiIO& io = this->io();
    prepare_io(io);
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;  // the rasteriser honours it
    // Each key maps to itself, so press() and type() can index KeysDown with ImGuiKey values
    // directly.
    for (int k = 0; k < ImGuiKey_COUNT; ++k) io.KeyMap[k] = k;
    io.GetClipboardTextFn = get_clipboard;
    io.SetClipboardTextFn = set_clipboard;
    // Each harness has its own clipboard string, which keeps tests away from the system's
    // clipboard and from each other.
    io.ClipboardUserData = &clipboard_;
    // This is ImGui's position for no mouse, so nothing is hovered until move_to() is called.
    io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
    apply_visuals(ImGui::GetStyle(), palette_);
}

UiHarness::~UiHarness() { ImGui::DestroyContext(context_); }

ImGuiIO& UiHarness::io() {
    // Several harnesses may live at once: each works on its own context.
    ImGui::SetCurrentContext(context_);
    return ImGui::GetIO();
}

void UiHarness::set_palette(const Palette& palette) {
    ImGui::SetCurrentContext(context_);
    // The ImGui style is applied again only on a change between light and dark. Other differences
    // between palettes reach the scene through palette_ alone.
    if (palette.is_dark != palette_.is_dark) apply_visuals(ImGui::GetStyle(), palette);
    palette_ = palette;
}

void UiHarness::record_shapes(bool on) {
    ui_.set_shape_log(on ? &shapes_ : nullptr);
}

void UiHarness::frame() {
    ImGuiIO& io = this->io();
    io.DisplaySize = display_;
    // ImGui needs a time step above zero; if the clock has not moved since the last frame, the
    // step is 0.0001 s.
    io.DeltaTime = static_cast<float>(std::max(1e-4, now_ - last_frame_));
    last_frame_ = now_;
    // The log thus holds the shapes of the latest frame only.
    shapes_.clear();
    ImGui::NewFrame();
    ui_.begin_frame(now_, animate_, palette_);
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(display_);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(20, 20));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::Begin("page", nullptr, PAGE_WINDOW_FLAGS);
    if (scene_) scene_(ui_, palette_);
    ImGui::End();
    // Must match the four pushes above; a style variable added there needs a higher count here.
    ImGui::PopStyleVar(4);
    ui_.end_frame();
    ImGui::Render();
    now_ += FRAME_SECONDS;
}

void UiHarness::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

void UiHarness::move_to(ImVec2 pos) {
    io().MousePos = pos;
    frame();
}

void UiHarness::click_at(ImVec2 pos) {
    ImGuiIO& io = this->io();
    move_to(pos);
    // Press and release each get a frame of their own, after the one that moves the mouse. Set and
    // cleared between two frames, the button would go unnoticed.
    io.MouseDown[0] = true;
    frame();
    io.MouseDown[0] = false;
    frame();
}

bool UiHarness::hover(std::string_view name) {
    const AccessNode* n = node(name);
    if (!n) return false;
    move_to(n->rect.centre());
    return true;
}

bool UiHarness::click(std::string_view name) {
    const AccessNode* n = node(name);
    if (!n) return false;
    // The position is worked out before any frame runs, and the node is not used afterwards, as
    // the page is drawn anew.
    click_at(n->rect.centre());
    return true;
}

bool UiHarness::invoke(std::string_view name) {
    const AccessNode* n = node(name);
    if (!n) return false;
    // Presses the element by its id, without moving the mouse or touching its buttons.
    ui_.press_next_frame(n->id);
    frame();
    return true;
}

void UiHarness::press(ImGuiKey key, bool shift, bool ctrl) {
    ImGuiIO& io = this->io();
    io.KeyShift = shift;
    io.KeyCtrl = ctrl;
    io.KeysDown[key] = true;
    frame();
    io.KeysDown[key] = false;
    io.KeyShift = false;
    io.KeyCtrl = false;
    frame();
}

bool UiHarness::tab_to(std::string_view name) {
    std::size_t focusable = 0;
    for (const AccessNode& n : access().nodes()) focusable += n.focusable;
    // One check before any Tab and one after each, for a full round: with 3 focusable elements the
    // name is compared after 0, 1, 2 and 3 presses. That is enough even when nothing had the focus
    // at first. On failure the focus has moved on.
    for (std::size_t i = 0; i <= focusable; ++i) {
        const AccessNode* f = focused_node();
        if (f && f->name == name) return true;
        tab();
    }
    return false;
}

void UiHarness::type(std::string_view utf8) {
    ImGuiIO& io = this->io();
    const char* at = utf8.data();
    const char* const end = utf8.data() + utf8.size();
    while (at < end) {
        unsigned int c = 0;
        // Advances by the length of the character, two bytes for "é", and by at least one byte so
        // the loop ends even if the decoder reports none.
        at += std::max(1, ImTextCharFromUtf8(&c, at, end));
        const bool blank = c == ' ';
        // A space arrives as a key press and a character together, as from a keyboard; other
        // characters come without a key.
        io.KeysDown[ImGuiKey_Space] = blank;
        io.AddInputCharacter(c);
        frame();
        io.KeysDown[ImGuiKey_Space] = false;
    }
}

void UiHarness::paste(std::string_view utf8) {
    clipboard_.assign(utf8);
    press(ImGuiKey_V, false, true);
}

const AccessNode* UiHarness::focused_node() const {
    for (const AccessNode& n : access().nodes()) {
        if (n.focused) return &n;
    }
    return nullptr;
}

const ImDrawData& UiHarness::draw_data() const {
    // ImGui returns the draw data of the current context, and another harness may have run last.
    // At least one frame must have been drawn before.
    ImGui::SetCurrentContext(context_);
    return *ImGui::GetDrawData();
}

Image UiHarness::snapshot() const { return rasterise(draw_data(), shared_fonts().texture); }

ShapeLog shapes_drawn(const std::function<void(Painter&, const Palette&)>& draw, const Palette& palette) {
    UiHarness h;
    h.set_palette(palette);
    // Recording has to be on before the frame runs, since the log is filled while the scene draws.
    h.record_shapes(true);
    h.show([&](Ui& ui, const Palette& p) {
        Painter painter = ui.painter();
        draw(painter, p);
    });
    h.frame();
    // Returned by value, because the harness and its log end with this function.
    return h.shapes();
}

}  // namespace zelv::testing
