// Test kit: builds the runtime on the headless backend.
#include "tests/testkit/testkit.h"

namespace testkit {

HeadlessTest::HeadlessTest() : HeadlessTest(std::make_unique<rt::headless::HeadlessBackend>()) {}

HeadlessTest::HeadlessTest(std::unique_ptr<rt::headless::HeadlessBackend> backend) {
    backend_ = backend.get();
    runtime_ = std::make_unique<rt::Runtime>(std::move(backend));
}

HeadlessTest::~HeadlessTest() = default;

void HeadlessTest::RunUntil(double t) {
    double limit = backend_->timeLimit;
    backend_->timeLimit = t;
    try {
        runtime_->Run([&] { return backend_->Now() >= t; });
    } catch (const rt::headless::StopRun&) {
    } catch (const rt::headless::Stall&) {
        // Nothing left to happen before t: time simply passes.
    }
    backend_->timeLimit = limit;
    backend_->SetNow(t);
}

}  // namespace testkit
