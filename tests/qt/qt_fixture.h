// Test fixtures: a fresh runtime on the Qt backend for each test, over the one QApplication of the run; a game folder.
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

// A temporary working folder holding the shipped word lists, lisezmoi.txt and the built kvr.mdb, current
// while it lives, as the player's folder is for the real program.
class ShippedFolder {
public:
    ShippedFolder();
    ~ShippedFolder();
    ShippedFolder(const ShippedFolder&) = delete;
    ShippedFolder& operator=(const ShippedFolder&) = delete;

private:
    std::filesystem::path previous_, folder_;
};
