// Test fixture: a fresh runtime on the Qt backend for each test, over the one QApplication of the run.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/qt/qt_backend.h"
#include "platform/runtime/runtime.h"

class QtTest : public ::testing::Test {
protected:
    QtTest() {
        auto backend = std::make_unique<rt::qt::QtBackend>();
        backend_ = backend.get();
        runtime_ = std::make_unique<rt::Runtime>(std::move(backend));
    }

    rt::qt::QtBackend& screen() { return *backend_; }

private:
    rt::qt::QtBackend* backend_;
    std::unique_ptr<rt::Runtime> runtime_;
};

// A working folder holding the shipped data and the built database, as a player's first run has; the
// current directory while it lives.
class GameFolder {
public:
    GameFolder();
    ~GameFolder();
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

private:
    std::filesystem::path previous_, folder_;
};
