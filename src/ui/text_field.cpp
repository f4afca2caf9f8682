// The text field: Dear ImGui's InputText over a std::string, tied into our focus order and
// drawn in the form's field frame.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "ui/kit.h"

namespace zelv {

namespace {

constexpr float MARGIN_X = 12;
constexpr float MARGIN_Y = 11;
constexpr float CORNER_RADIUS = 10;
// ImGui's cursor blink: shown for 0.8 s of every 1.2 s.
constexpr float BLINK_PERIOD = 1.2f;
constexpr float BLINK_SHOWN = 0.8f;

struct Edit {
    std::string* text = nullptr;
    bool edited = false;
};

int on_input_event(ImGuiInputTextCallbackData* data) {
    auto* edit = static_cast<Edit*>(data->UserData);
    if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
        // As imgui_stdlib does: ImGui wrote into the string's buffer and asks for its length.
        edit->text->resize(static_cast<std::size_t>(data->BufTextLen));
        data->Buf = edit->text->data();
    } else if (data->EventFlag == ImGuiInputTextFlags_CallbackEdit) {
        edit->edited = true;
    }
    return 0;
}

// Puts `text` into the field being edited, the cursor collapsed at its end. The undo history
// goes: its positions belong to the text replaced.
void load_text(ImGuiInputTextState& state, std::string_view text) {
    state.TextW.resize(static_cast<int>(text.size()) + 1);  // no more characters than bytes
    const char* used = text.data();
    state.CurLenW = ImTextStrFromUtf8(state.TextW.Data, state.TextW.Size, text.data(), text.data() + text.size(), &used);
    state.CurLenA = static_cast<int>(used - text.data());
    state.TextA.resize(state.CurLenA + 1);
    std::memcpy(state.TextA.Data, text.data(), static_cast<std::size_t>(state.CurLenA));
    state.TextA[state.CurLenA] = 0;
    state.TextAIsValid = true;
    state.Stb.cursor = state.Stb.select_start = state.Stb.select_end = state.CurLenW;
    state.Stb.has_preferred_x = 0;
    state.Stb.undostate.undo_point = 0;
    state.Stb.undostate.undo_char_point = 0;
    state.Stb.undostate.redo_point = STB_TEXTEDIT_UNDOSTATECOUNT;
    state.Stb.undostate.redo_char_point = STB_TEXTEDIT_UNDOCHARCOUNT;
    state.CursorFollow = true;
    state.CursorAnimReset();
}

// Seconds until the blinking cursor next shows or hides.
double next_blink(float anim) {
    if (anim <= 0) return BLINK_SHOWN - anim;
    const float t = std::fmod(anim, BLINK_PERIOD);
    return t <= BLINK_SHOWN ? BLINK_SHOWN - t : BLINK_PERIOD - t;
}

Colour stroke_colour(const Palette& palette, bool problem, bool focused) {
    return problem ? palette.bad : focused ? palette.accent : palette.border;
}

}  // namespace

TextFieldInteraction draw_text_field(Ui& ui, const Palette& palette, std::string_view salt, std::string& text,
                                     const TextFieldOptions& options) {
    ImGuiContext& g = *GImGui;
    const WidgetId id = ui.make_id(salt);
    const Rect frame = ui.place(ui.available_width(), options.font.size + 2 * MARGIN_Y);
    TextFieldInteraction r;
    static_cast<Interaction&>(r) =
        ui.interact(id, frame, Sense::edit, Role::field, options.name, {.enabled = options.enabled});
    // A text that assistive technology set counts as typed; a field that takes no typing
    // takes none of it either.
    std::optional<std::string> given = ui.take_new_value(id);
    if (given && (!options.enabled || ui.disabled())) given.reset();
    if (given) text = std::move(*given);

    // Our focus order decides: a field that lost focus (Tab moved on, it was disabled) stops
    // editing before it reads this frame's typing; one that got it by Tab starts editing. A
    // click starts editing through ImGui itself, with the cursor where it landed.
    const bool was_editing = g.ActiveIdPreviousFrame == id;
    bool activate = false;
    if (g.ActiveId == id && !r.has_focus) {
        ImGui::ClearActiveID();
    } else if (g.ActiveId == id) {
        ImGuiInputTextState* state = ImGui::GetInputTextState(id);
        if (state && state->TextAIsValid && std::string_view(state->TextA.Data, static_cast<std::size_t>(state->CurLenA)) != text) {
            load_text(*state, text);  // the caller changed the text since the last frame
        }
    } else if (r.has_focus && !(r.hovered && ImGui::GetIO().MouseClicked[0])) {
        activate = true;
    }

    ImGui::BeginDisabled(!options.enabled);
    Painter painter = ui.painter();
    painter.rect_fill(frame, CORNER_RADIUS, palette.sunken);

    const std::string hint(options.hint);
    float margin_x = MARGIN_X;
    if (options.centred) {
        const float shown = painter.measure(options.font, text.empty() ? std::string_view(hint) : std::string_view(text)).x;
        margin_x = std::max(MARGIN_X, std::floor((frame.width() - shown) / 2));
    }
    ImGuiInputTextFlags flags = ImGuiInputTextFlags_CallbackResize | ImGuiInputTextFlags_CallbackEdit;
    if (options.masked) flags |= ImGuiInputTextFlags_Password;  // ImGui then refuses copy and cut
    Edit edit{&text, false};
    ImGui::PushFont(ui.fonts().get(options.font));
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(margin_x, MARGIN_Y));
    ImGui::PushStyleColor(ImGuiCol_FrameBg, IM_COL32(0, 0, 0, 0));  // the frame is ours
    // An empty label makes ImGui's id the top of the id stack: our id.
    ImGui::PushOverrideID(id);
    if (activate) g.NavActivateInputId = id;
    const bool returned = ImGui::InputTextEx("", hint.empty() ? nullptr : hint.c_str(), text.data(),
                                             static_cast<int>(text.capacity()) + 1, frame.size(), flags,
                                             on_input_event, &edit);
    if (activate) g.NavActivateInputId = 0;
    ImGui::PopID();
    ImGui::PopStyleColor();
    ImGui::PopStyleVar();
    ImGui::PopFont();

    const bool editing = g.ActiveId == id;
    r.changed = returned || edit.edited || given.has_value();
    r.focus_lost = was_editing && !editing;
    r.submitted = r.focus_lost && (ImGui::IsKeyPressedMap(ImGuiKey_Enter, false) ||
                                   ImGui::IsKeyPressedMap(ImGuiKey_KeyPadEnter, false));
    // Enter or Escape ended the editing: the field lets the keyboard go.
    if (r.focus_lost && r.has_focus) ui.release_focus(id);
    if (editing && g.IO.ConfigInputTextCursorBlink) {
        if (const ImGuiInputTextState* state = ImGui::GetInputTextState(id)) ui.need_frame_in(next_blink(state->CursorAnim));
    }

    const bool strong = options.problem || editing;
    painter.rect_stroke(frame, CORNER_RADIUS, strong ? 1.5f : 1.0f, stroke_colour(palette, options.problem, editing),
                        StrokeAlign::inside);
    ImGui::EndDisabled();
    ui.set_field_value(id, text, options.masked);
    return r;
}

}  // namespace zelv
