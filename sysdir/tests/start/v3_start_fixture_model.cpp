// Writes a model of the basic application for the start-up's tests: the
// top layer with `count` layers in it, saved as "<model>.top"; with "list"
// in place of the count, reads the model and prints one line for each of
// its elements: the type's name, the definition's name and the number of
// its first parameter's entries.
//
// v3_start_fixture_model INSTALLATION_PROGRAM MODEL COUNT|list

#include "v3_base/v3_startup_flags.h"
#include "v3_basic/v3_basic.h"
#include "v3_model/v3_model_file.h"
#include "v3_model/v3_open.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: v3_start_fixture_model INSTALLATION_PROGRAM MODEL COUNT\n");
        return 2;
    }
    // The installation is the directory of the program named first.
    const char* args[] = {argv[1]};
    v3_store_arguments(1, args);
    v3_flags().batch = true;
    if (!v3_start_basic_system())
        return 1;
    std::string name = argv[2];
    v3_open_model(name);
    if (!v3_top_layer)
        return 1;
    if (std::string(argv[3]) == "list") {
        v3_traverse(v3_top_layer, v3_tables().all_types, nullptr, 2, 2, false, [](v3_element* e) {
            int entries = 0;
            if (e->parameters && e->parameters->kind == v3_slot_list)
                for (const v3_value_slot* s = e->parameters->sub(); s; s = s->next)
                    ++entries;
            std::printf("%s %s %d\n", e->primitive->text, e->definition ? e->definition->text : "-", entries);
        });
        return 0;
    }
    const long count = std::strtol(argv[3], nullptr, 10);
    for (long i = 0; i < count; ++i) {
        v3_element* e = nullptr;
        const std::string layer = "layer_" + std::to_string(i);
        v3_new_element(&e, v3_special().layer, v3_special().layer_definition, false, layer.c_str());
        v3_element_attach(v3_top_layer, e, true, 0, false);
    }
    return fil_write_all(v3_top_layer, name.c_str()) ? 0 : 1;
}
