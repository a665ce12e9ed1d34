// Reading a whole T32 file into elements.

#include "v2uru_t32/t32_reader.h"

#include "v2uru_t32/t32_body.h"
#include "v2uru_t32/t32_detail.h"
#include "v2uru_t32/t32_dimension.h"
#include "v2uru_t32/t32_edge.h"
#include "v2uru_t32/t32_file.h"
#include "v2uru_t32/t32_hatch.h"
#include "v2uru_t32/t32_head.h"
#include "v2uru_t32/t32_segment.h"
#include "v2uru_t32/t32_sheet.h"

#include <new>

// Reads a T32 file into a list of elements in file order, each kept with its record number.
// t32_read_file goes from tag line to tag line, t32_new_element makes the object for the number,
// or gives null for an unknown one, and the element's own read then takes its field lines. They
// share the T32_File, whose status ends the loop once it is false.
std::unique_ptr<T32_Base> t32_new_element(int32_t record_number)
{
    try {
        switch (static_cast<T32_record_number>(record_number)) {
        case T32_record_number::head: return std::make_unique<T32_Head>();
        case T32_record_number::layout: return std::make_unique<T32_Layout>();
        case T32_record_number::colour: return std::make_unique<T32_Colour>();
        case T32_record_number::view: return std::make_unique<T32_View>();
        case T32_record_number::body: return std::make_unique<T32_Body>();
        case T32_record_number::edge: return std::make_unique<T32_Edge>();
        case T32_record_number::segment: return std::make_unique<T32_Segment>();
        case T32_record_number::outcont: return std::make_unique<T32_Outcont>();
        case T32_record_number::incont: return std::make_unique<T32_Incont>();
        case T32_record_number::dimension: return std::make_unique<T32_Dimension>();
        case T32_record_number::conli: return std::make_unique<T32_Conli>();
        case T32_record_number::hatch: return std::make_unique<T32_Hatch>();
        case T32_record_number::defsect_inf: return std::make_unique<T32_DefSect_Inf>();
        case T32_record_number::sect_inf: return std::make_unique<T32_Sect_Inf>();
        case T32_record_number::info: return std::make_unique<T32_Info>();
        case T32_record_number::defdet_inf: return std::make_unique<T32_DefDet_Inf>();
        case T32_record_number::det_inf: return std::make_unique<T32_Det_Inf>();
        case T32_record_number::text: return std::make_unique<T32_Text>();
        case T32_record_number::rep_inf: return std::make_unique<T32_Rep_Inf>();
        }
    } catch (const std::bad_alloc&) {
        t32_report("Insufficient Memory");
    }
    return nullptr;
}

T32_read_result t32_read_file(const char* path)
{
    T32_read_result result;
    T32_File file;
    file.open_read(path);
    if (!file.get_status())
        return result;
    bool whole = true;
    for (int32_t number = file.read_record_number(); number != -1; number = file.read_record_number()) {
        std::unique_ptr<T32_Base> element = t32_new_element(number);
        // An unknown record is passed over: the next read_record_number() skips its lines up to
        // the following tag.
        if (!element)
            continue;
        // An element that reports an error makes the result incomplete, but reading goes on while
        // the file's status is good.
        if (element->read(file) != 0)
            whole = false;
        // The element during which the file failed is dropped; those before it stay in the result.
        if (!file.get_status())
            break;
        try {
            result.elements.emplace_back(number, std::move(element));
        } catch (const std::bad_alloc&) {
            t32_report("Insufficient Memory");
            whole = false;
            break;
        }
    }
    // Has to be worked out before close(), which sets the status back to true.
    result.complete = whole && file.get_status();
    file.close();
    return result;
}
