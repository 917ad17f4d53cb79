#include "app/App.h"

int main(int argc, char** argv) {
    return pond::RunApp(argc, argv);
}
