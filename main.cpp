/*
 * Hands the program's arguments to ProgramEntry and returns its exit status.
 */
#include "app/game.h"

int main(int argc, char** argv) { return ProgramEntry(argc, argv); }
