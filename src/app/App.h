#pragma once
// The program's entry: parses the command line and runs the window or the headless driver.
namespace pond {
int RunApp(int argc, char** argv);
}
