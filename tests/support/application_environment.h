#pragma once

#include <gtest/gtest.h>

#include <memory>

namespace testing_support {

// Gives a test program without the GUI test main its Qt application object
// (QCoreApplication, or QApplication for a host-like process) for the whole
// run: AddGlobalTestEnvironment(new ApplicationEnvironment<QCoreApplication>).
template <typename Application>
class ApplicationEnvironment : public testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        application_ = std::make_unique<Application>(argc, argv);
    }
    void TearDown() override { application_.reset(); }

private:
    std::unique_ptr<Application> application_;
};

}  // namespace testing_support
