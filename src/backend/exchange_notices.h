#pragma once
// The notices an exchange queues for the user when it fails or the service refuses.
#include "backend/records.h"
#include "core/error.h"

namespace zelv {

// "no_permission" when the account was refused access somewhere in the chain, else "no_service".
Problem problem_for_unreachable_service(const Error& error);

// The service did not know the request.
Problem old_service_problem();

// The service refused without saying why.
Problem failed_problem();

}  // namespace zelv
