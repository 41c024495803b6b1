// The run's QApplication: made before the first test and gone before Qt's own statics at exit.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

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
