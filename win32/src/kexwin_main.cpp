/*
 * Starts the program by handing the process's arguments and environment to kexwin_main.
 */
#include "kexwin.h"

int main(int argc, char** argv, char** envp) { return kexwin_main(argc, argv, envp); }
