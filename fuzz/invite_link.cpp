// The invite-link reader takes text from the command line, the inbox and the clipboard.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/invite.h"
#include "proto/pair_code.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)zelv::looks_like_invite(text);
    (void)zelv::clean_name(text);
    if (const auto decoded = zelv::percent_decode(text)) {
        if (decoded->size() > text.size()) std::abort();
    }
    const auto values = zelv::invite_form_values(text);
    if (const auto* invite = std::get_if<zelv::Invite>(&values)) {
        // Whatever is accepted must be what the setup form can submit as it is.
        const auto code = zelv::parse_pair_code(invite->code);
        if (!code || zelv::format_pair_code(*code) != invite->code) std::abort();
        if (invite->server.empty() || invite->server.size() > text.size()) std::abort();
        if (invite->name && invite->name->empty()) std::abort();
    }
    return 0;
}
