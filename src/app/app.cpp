#include "app/app.h"

#include <utility>

namespace zelv {

App::App(std::unique_ptr<Backend> backend_in, const Clock& clock) : backend(std::move(backend_in)), clock_(&clock) {}

App::~App() {
    // Members go in reverse order by default; the backend must go first.
    backend.reset();
}

}  // namespace zelv
