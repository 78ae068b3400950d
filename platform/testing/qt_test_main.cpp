// main of window test binaries: starts the Application (offscreen unless QT_QPA_PLATFORM says
// otherwise) once for the whole binary, then runs the tests.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/application.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    orv::Application application(argc, argv);
    return RUN_ALL_TESTS();
}
