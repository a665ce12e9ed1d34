#include "core/gdg_offset_refusal.h"

#include <cstdio>

GDGObject GDGRefusedOffset(const GDGObject*, double, const GDGVector&, bool* grew)
{
    std::fprintf(stderr, "ERROR: GDGObjectOffset - no offset curve for this kind of object\n");
    if (grew)
        *grew = false;
    return GDGObject{};
}
