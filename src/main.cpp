/*
 * Starts the program through win_main and returns its exit code.
 */
#include "app/shell/win_main.h"

int main(int argc, char** argv) { return velloro::win_main(argc, argv); }
