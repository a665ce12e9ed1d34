/*
 * Prints a complex number, leaving the stream in fixed notation.
 */
#include "gdglib/gdg_complex.h"

#include <ostream>

std::ostream& operator<<(std::ostream& out, const GDGComplex& z)
{
    out << " ( " << std::fixed << z.re << " , " << z.im << " )" << std::fixed;
    return out;
}
