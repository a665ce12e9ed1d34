// The interactive program as it is without the drawing module: what the
// module's registration adds to a start-up is measured beside it.

#include "engine_start/engine_start.h"

int main(int argc, char** argv)
{
    Engine_program_settings settings = engine_interactive_settings();
    settings.drawing_module = false;
    return engine_main(argc, argv, settings);
}
