// The controller program orvanel.
#include "controller/main/orvanel_app.h"

// `orvanel [FILE.sif | FILE.lcd]`: a file named on the command line (a file manager opening it)
// is loaded: a satellite information file as default data once the start-up connection is over,
// an LCD text file into the LCD font page at once.
int main(int argc, char** argv) {
    orv::Application application(argc, argv, "ORVANEL");  // takes the window system's options
    orv::COrvanelApp app;
    return app.Run(application, argc > 1 ? argv[1] : "");
}
