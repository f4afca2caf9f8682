/*
 * Flattens a frame's draw data into bytes and compares them with the previous frame's. The two
 * buffers swap roles after each comparison, so their memory is reused.
 */
#include "platform/window/draw_record.h"

#include <cstring>

namespace zelv::platform {

namespace {

template <class T>
void append(std::vector<unsigned char>& out, const T* items, std::size_t count) {
    // Copies raw memory, so T must have no padding.
    const auto* bytes = reinterpret_cast<const unsigned char*>(items);
    out.insert(out.end(), bytes, bytes + count * sizeof(T));
}

template <class T>
void append(std::vector<unsigned char>& out, const T& item) {
    append(out, &item, 1);
}

}  // namespace

bool DrawRecord::changed(const ImDrawData& data) {
    now_.clear();
    append(now_, data.DisplayPos);
    append(now_, data.DisplaySize);
    append(now_, data.FramebufferScale);
    for (int l = 0; l < data.CmdListsCount; ++l) {
        const ImDrawList& list = *data.CmdLists[l];
        // The counts go in as well, so that the same bytes split differently between buffers do
        // not compare equal.
        append(now_, list.VtxBuffer.Size);
        append(now_, list.VtxBuffer.Data, static_cast<std::size_t>(list.VtxBuffer.Size));
        append(now_, list.IdxBuffer.Size);
        append(now_, list.IdxBuffer.Data, static_cast<std::size_t>(list.IdxBuffer.Size));
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            // Field by field: the struct has padding, whose bytes are anything.
            append(now_, cmd.ClipRect);
            // Only the id is recorded, not the pixels, which is why a replaced texture needs
            // forget().
            append(now_, cmd.TextureId);
            append(now_, cmd.VtxOffset);
            append(now_, cmd.IdxOffset);
            append(now_, cmd.ElemCount);
            append(now_, cmd.UserCallback);
        }
    }
    // Comparing sizes first keeps memcmp inside both buffers; after forget() they always differ,
    // as now_ holds at least the display fields.
    const bool same = now_.size() == last_.size() && std::memcmp(now_.data(), last_.data(), now_.size()) == 0;
    now_.swap(last_);
    return !same;
}

}  // namespace zelv::platform
