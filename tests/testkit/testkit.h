// Test kit: a fresh runtime on the headless backend for each test, and small helpers to read it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/headless/headless_backend.h"
#include "platform/runtime/runtime.h"

namespace testkit {

// Each test gets its own runtime; the forms of the previous test are gone.
class HeadlessTest : public ::testing::Test {
protected:
    HeadlessTest();
    // On a backend of the test's own, built on the headless one.
    explicit HeadlessTest(std::unique_ptr<rt::headless::HeadlessBackend> backend);
    ~HeadlessTest() override;

    rt::headless::HeadlessBackend& screen() { return *backend_; }
    rt::Runtime& runtime() { return *runtime_; }
    // Serves the loop until the virtual clock reaches t (timers and script included).
    void RunUntil(double t);

private:
    rt::headless::HeadlessBackend* backend_;
    std::unique_ptr<rt::Runtime> runtime_;
};

}  // namespace testkit
