// portex_exe: the converter of former-generation models. Of its modes only
// "-classic" is here: it runs the V3 system on the user's arguments.

#include "runtime/fut.h"
#include "runtime/mes_print.h"
#include "v3_start/v3_start.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    fut_init();
    // The V3 system finds its installation beside the program.
    std::string program = fut_get_install_dir();
    if (!program.empty() && program.back() != '/')
        program += '/';
    program += "portex_exe";
    if (argc < 2 || std::string(argv[1]) != "-classic") {
        mes_printf("portex_exe converts nothing yet: only -classic runs\n");
        return 3;
    }
    std::vector<const char*> args{program.c_str()};
    for (int i = 2; i < argc && args.size() < 20; ++i)
        if (std::string(argv[i]) != "-classic")
            args.push_back(argv[i]);
    return v3_main(static_cast<int>(args.size()), args.data());
}
