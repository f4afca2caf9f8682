#pragma once
// One reply of the service, and the update records it may carry.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "backend/enum_words.h"
#include "backend/records.h"

namespace zelv {

enum class UpdateOutcome : std::uint8_t { up_to_date, available, installing };
enum class InstallResult : std::uint8_t { installing, installed, restart_needed, failed, refused };

template <>
struct EnumWords<UpdateOutcome> {
    static constexpr std::array<std::string_view, 3> words{"up_to_date", "available", "installing"};
};
template <>
struct EnumWords<InstallResult> {
    static constexpr std::array<std::string_view, 5> words{"installing", "installed", "restart_needed", "failed",
                                                           "refused"};
};

// One attempt at updating the service.
struct Attempt {
    std::string version;
    std::string from;
    std::uint64_t started = 0;
    InstallResult result = InstallResult::installing;
    std::string detail;
    std::string log;
    bool operator==(const Attempt&) const = default;
};

// The answer to an update request.
struct Report {
    std::string running;
    std::optional<std::string> latest;
    UpdateOutcome outcome = UpdateOutcome::up_to_date;
    std::optional<Attempt> last;
    bool operator==(const Report&) const = default;
};

namespace response {
// The Status and the Report sit behind owning pointers, so moving a reply moves a pointer.
// A decoded reply never holds a null pointer.
struct Ok {
    std::unique_ptr<Status> status;
};
struct Update {
    std::unique_ptr<Report> update;
};
struct Error {
    std::string message;  // the service's own text: never shown, never stored
    std::optional<Problem> problem;
};
}  // namespace response

using Response = std::variant<response::Ok, response::Update, response::Error>;

}  // namespace zelv
