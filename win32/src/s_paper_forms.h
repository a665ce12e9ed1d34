#pragma once

// The paper forms of a printer of the system's spooler (CUPS): the names
// "lpoptions -p PRINTER -l" offers for its page size, each with its size
// and printable area from the printer's description (its PPD, where this
// user may read it), else from a name that tells its size (a standard
// name such as "A4" or "Letter", a self-describing one such as
// "iso_a4_210x297mm", a custom "Custom.WxH"). Sizes are in thousandths of a
// millimetre; the printable area runs from the sheet's top left corner. A
// form whose size nothing tells has its sizes 0.

#include <cstdint>
#include <string>
#include <vector>

struct Kexwin_paper_form {
    std::string name;
    int32_t width = 0;
    int32_t height = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// False when the spooler cannot be asked or does not know the printer.
bool kexwin_paper_forms(const std::string& printer, std::vector<Kexwin_paper_form>* forms);
