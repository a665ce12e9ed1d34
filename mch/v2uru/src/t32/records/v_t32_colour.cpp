// The colour record: four colour values, or none.

#include "v2uru_t32/t32_edge.h"
#include "v2uru_t32/t32_file.h"

// Holds four colour values and moves them to and from the file, with -1 as the first value
// standing for no colour.
void T32_Colour::set(int32_t colour1, int32_t colour2, int32_t colour3, int32_t colour4)
{
    colour1_ = colour1;
    colour2_ = colour2;
    colour3_ = colour3;
    colour4_ = colour4;
}

int T32_Colour::write(T32_File& file)
{
    file.write_line("##2#");
    file.write_long(colour1_);
    // The -1 stands alone in the record, and read relies on this to know that no further values
    // follow.
    if (colour1_ != -1) {
        file.write_long(colour2_);
        file.write_long(colour3_);
        file.write_long(colour4_);
    }
    return 0;
}

int T32_Colour::read(T32_File& file)
{
    colour1_ = file.read_long();
    if (colour1_ != -1) {
        colour2_ = file.read_long();
        colour3_ = file.read_long();
        colour4_ = file.read_long();
    } else {
        colour2_ = colour3_ = colour4_ = -1;
    }
    return 0;
}
