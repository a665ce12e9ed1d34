/*
 * Fills offset cells that compute nothing: prints an error and clears the optional grew flag.
 */
#include "core/gdg_offset_refusal.h"

#include "runtime/mes_print.h"

GDGObject GDGRefusedOffset(const GDGObject*, double, const GDGVector&, bool* grew)
{
    mes_print("ERROR: GDGObjectOffset - no offset curve for this kind of object\n");
    if (grew)
        *grew = false;
    return GDGObject{};
}
