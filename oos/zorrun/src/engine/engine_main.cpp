// The interactive program: its whole life is the start-up library's.

#include "engine_start/engine_start.h"

int main(int argc, char** argv)
{
    return engine_main(argc, argv, engine_interactive_settings());
}
