// main of window test binaries on the Win32 backend: starts the Application once for the whole
// binary, then runs the tests.
#include <gtest/gtest.h>

#include "platform/application.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    orv::Application application(argc, argv);
    return RUN_ALL_TESTS();
}
