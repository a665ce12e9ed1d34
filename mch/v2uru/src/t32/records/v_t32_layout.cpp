// The layout record, and the triple that layouts and views share.

#include "v2uru_t32/t32_sheet.h"
#include "v2uru_t32/t32_file.h"

// Writes and reads the layout record ##1#, and the triple that closes its fields. A first number
// of -1 means that the other two are absent: {5, 7, 8} takes three numbers, but {-1, 7, 8} is
// written as -1 alone and comes back as {-1, -1, -1}. Writer and reader must make the same test,
// or whatever follows the triple is read from the wrong place.
void t32_write_triple(T32_File& file, const T32_triple_numbers& triple)
{
    file.write_long(triple[0]);
    if (triple[0] != -1) {
        file.write_long(triple[1]);
        file.write_long(triple[2]);
    }
}

T32_triple_numbers t32_read_triple(T32_File& file)
{
    // Preset so that the short form, which stores only the first number, still gives defined
    // values for the other two.
    T32_triple_numbers triple{-1, -1, -1};
    triple[0] = file.read_long();
    if (triple[0] != -1) {
        triple[1] = file.read_long();
        triple[2] = file.read_long();
    }
    return triple;
}

void T32_Layout::set_real12(const T32_point& point)
{
    real1_ = point.x;
    real2_ = point.y;
}

// A state outside -1 to 1 is not refused but stored as -1, so 2 replaces an earlier 1 by -1.
void T32_Layout::set_state(int32_t state) { state_ = state >= -1 && state <= 1 ? state : -1; }

int T32_Layout::write(T32_File& file)
{
    file.write_line("##1#");
    file.write_text(name_);
    file.write_text(ident_);
    file.write_real(real1_);
    file.write_real(real2_);
    file.write_real(real3_);
    file.write_long(state_);
    write_full_numbers(file, false);
    t32_write_triple(file, triple_);
    return 0;
}

int T32_Layout::read(T32_File& file)
{
    file.read_text(&name_);
    file.read_text(&ident_);
    real1_ = file.read_real();
    real2_ = file.read_real();
    real3_ = file.read_real();
    state_ = file.read_long();
    read_full_numbers(file, false);
    triple_ = t32_read_triple(file);
    return 0;
}
