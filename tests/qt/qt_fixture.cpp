// The run's QApplication, made before the first test and gone before Qt's own statics at exit; the game folder.
#include "tests/qt/qt_fixture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <memory>

namespace fs = std::filesystem;

namespace {

class QtApplication : public ::testing::Environment {
public:
    void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[8] = "test_qt";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

// Google Test owns its environments.
[[maybe_unused]] const auto* const application = ::testing::AddGlobalTestEnvironment(new QtApplication);

}  // namespace

ShippedFolder::ShippedFolder() : previous_(fs::current_path()) {
    char pattern[] = "/tmp/parolix-qt-XXXXXX";
    folder_ = mkdtemp(pattern);
    for (const auto& f : fs::directory_iterator(fs::path(PAROLIX_SOURCE_DIR) / "resources/data"))
        fs::copy(f.path(), folder_ / f.path().filename());
    fs::copy(fs::path(PAROLIX_BINARY_DIR) / "kvr.mdb", folder_ / "kvr.mdb");
    fs::current_path(folder_);
}

ShippedFolder::~ShippedFolder() {
    fs::current_path(previous_);
    fs::remove_all(folder_);
}
