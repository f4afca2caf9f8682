#include "platform/window/frame_cycle.h"

#ifdef _WIN32
#include <windows.h>  // before GL/gl.h, which needs its calling conventions
#endif
#include <GL/gl.h>
#include <imgui_impl_opengl3.h>

#include <chrono>

#include "platform/window/points.h"
#include "platform/window/scoped_stop.h"

namespace zelv::platform {

namespace {

// Behind everything the client draws; the toolkit's usual clear colour (premultiplied).
constexpr float CLEAR_COLOUR[4] = {8 / 255.0f, 8 / 255.0f, 8 / 255.0f, 180 / 255.0f};

// Dear ImGui refuses a frame without time passing; two frames inside one tick of a coarse
// clock would otherwise stop the program.
constexpr float SHORTEST_FRAME = 1e-5f;

// The inner frame refers to the loop's locals: the window must not call it after the loop.
class InnerFrameReset {
public:
    explicit InnerFrameReset(NativeWindow& window) : window_(window) {}
    InnerFrameReset(const InnerFrameReset&) = delete;
    InnerFrameReset& operator=(const InnerFrameReset&) = delete;
    ~InnerFrameReset() { window_.set_inner_frame({}); }

private:
    NativeWindow& window_;
};

void draw(const ImDrawData& data) {
    const int width = static_cast<int>(data.DisplaySize.x * data.FramebufferScale.x);
    const int height = static_cast<int>(data.DisplaySize.y * data.FramebufferScale.y);
    glViewport(0, 0, width, height);
    glClearColor(CLEAR_COLOUR[0], CLEAR_COLOUR[1], CLEAR_COLOUR[2], CLEAR_COLOUR[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    // The back end only reads the draw data; its signature is not const.
    ImGui_ImplOpenGL3_RenderDrawData(const_cast<ImDrawData*>(&data));
}

}  // namespace

ToolkitContext::ToolkitContext() : context_(ImGui::CreateContext()) {
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
}

ToolkitContext::~ToolkitContext() { ImGui::DestroyContext(context_); }

double FrameCycle::input_time() const { return ImGui::GetTime(); }

Outcome FrameCycle::prepare_fonts() {
    const float scale = window_.scale();
    if (font_scale_ == scale) return ok_outcome();
    client_.build_fonts(scale);
    font_scale_ = scale;
    drawn_.forget();  // the same shapes look different with the new texture
    if (!device_objects_) {
        // The first time, with the shaders; the back end would otherwise make them (and a
        // second font texture) in its NewFrame.
        if (!ImGui_ImplOpenGL3_CreateDeviceObjects()) return Error::message("preparing the OpenGL shaders and font texture");
        device_objects_ = true;
    } else {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        if (!ImGui_ImplOpenGL3_CreateFontsTexture()) return Error::message("uploading the font texture");
    }
    // The texture holds the pixels now; the atlas keeps only what it needs to lay out text.
    ImGui::GetIO().Fonts->ClearTexData();
    return ok_outcome();
}

Outcome FrameCycle::run_frame() {
    const SteadyTime start = std::chrono::steady_clock::now();
    if (auto fonts = prepare_fonts(); !fonts) return std::move(fonts).with_context("building the fonts");
    ImGuiIO& io = ImGui::GetIO();
    ImGui_ImplOpenGL3_NewFrame();
    window_.new_frame();
    io_to_points(io, window_.scale());
    if (!(io.DeltaTime > 0)) io.DeltaTime = SHORTEST_FRAME;
    ImGui::NewFrame();
    delay_.reset();
    client_.frame(*this);
    ImGui::Render();
    const ImDrawData& data = *ImGui::GetDrawData();
    const bool damaged = window_.take_damage();
    if (drawn_.changed(data) || damaged) {
        draw(data);
        window_.swap_buffers();
    }
    due_.reset();
    if (delay_) due_ = start + *delay_;
    for (const Request r : requests_) {
        switch (r) {
            case Request::restore: window_.restore(); break;
            case Request::show: window_.show(); break;
            case Request::focus: window_.focus(); break;
        }
    }
    requests_.clear();
    return ok_outcome();
}

Outcome run_frames(WindowClient& client, NativeWindow& window) {
    // GLSL 1.30, the language of OpenGL 3.0.
    if (!ImGui_ImplOpenGL3_Init("#version 130")) return Error::message("starting Dear ImGui's OpenGL renderer");
    const ScopedStop<&ImGui_ImplOpenGL3_Shutdown> renderer;
    FrameCycle cycle(client, window);
    // A frame that failed inside one of the system's own loops ends the run once it is over.
    Outcome inner_failure = ok_outcome();
    window.set_inner_frame([&]() -> std::optional<SteadyTime> {
        if (!inner_failure || cycle.close_requested()) return std::nullopt;
        window.release_input();
        inner_failure = cycle.run_frame();
        return inner_failure ? cycle.next_frame_due() : std::nullopt;
    });
    const InnerFrameReset reset{window};
    window.show_at_start();
    bool frame_now = true;  // the first frame
    for (;;) {
        window.pump();
        if (!inner_failure) return inner_failure;
        if (window.closed() || cycle.close_requested()) return ok_outcome();
        frame_now = window.take_wake() || window.input_pending() || frame_now;
        const std::optional<SteadyTime> due = cycle.next_frame_due();
        if (!frame_now && due && std::chrono::steady_clock::now() >= *due) frame_now = true;
        if (!frame_now) {
            window.wait(due);
            continue;
        }
        frame_now = false;
        window.release_input();
        if (auto done = cycle.run_frame(); !done) return done;
    }
}

Outcome run_window(std::string_view app_name, const WindowOptions& options, WindowClient& client) {
    return run_native_window(app_name, options, client).with_context("running the window");
}

}  // namespace zelv::platform
