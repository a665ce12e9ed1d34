// The saved outline styles of the shape commands.

#include "d2con_core/s_saved_style.h"

#include "d23bs_values/v_styletype_rec.h"

#include <map>
#include <memory>

namespace {

// One event loop runs the dialog: the list needs no lock.
std::map<uint32_t, std::unique_ptr<D23bs_styletype_rec>>& saved_styles()
{
    static std::map<uint32_t, std::unique_ptr<D23bs_styletype_rec>> styles;
    return styles;
}

}  // namespace

void d2con_save_style(uint32_t action_nr, const Zor_value* style)
{
    auto copy = std::make_unique<D23bs_styletype_rec>();
    // A null style or one of another kind still stores a record with default contents, so a lookup
    // after saving finds one. Saving again under the same number destroys the earlier record.
    if (const auto* given = dynamic_cast<const D23bs_styletype_rec*>(style))
        copy->assign(*given);
    saved_styles()[action_nr] = std::move(copy);
}

// The list keeps ownership. The pointer is good until the style of the same number is saved again
// or dropped; entries for other numbers do not affect it.
D23bs_styletype_rec* d2con_saved_style(uint32_t action_nr)
{
    auto found = saved_styles().find(action_nr);
    return found != saved_styles().end() ? found->second.get() : nullptr;
}

void d2con_drop_saved_style(uint32_t action_nr)
{
    saved_styles().erase(action_nr);
}

void d2con_adopt_spec_if_unchanged(D23bs_styletype_rec& working, const D23bs_styletype_rec* saved,
                                   const D23bs_styletype_rec* spec)
{
    if (saved == nullptr || spec == nullptr)
        return;
    // A working style that still equals the saved one has not been edited and may follow the
    // specification. With saved A and specification B, a working A becomes B, while a working C is
    // left alone.
    if (working == *saved && !(*saved == *spec))
        working.assign(*spec);
}
