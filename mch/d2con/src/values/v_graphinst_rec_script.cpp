// The script form of the graphical instance's record: the world, the two
// steps with their counts, the further steps and the member group.

#include "d2con_values/v_graphinst_rec.h"

#include "s_record_io.h"

#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

namespace {
void store_matrix(Kex_symbol_rec* group, const GDGMatrix& m)
{
    // The matrix becomes a list of its own and takes up one item of the group, which is how
    // read_matrix expects it.
    Kex_symbol_rec list;
    m.to_kex_list(&list);
    kex_store_group_symbol(group, &list);
}

bool read_count(Kex_symbol_rec* cell, int16_t* count)
{
    // Read into a full integer first, then narrowed to 16 bits. The target changes only on
    // success.
    int32_t value = 0;
    if (!d2con_read_integer(cell, &value))
        return false;
    *count = static_cast<int16_t>(value);
    return true;
}

bool read_matrix(Kex_symbol_rec* cell, GDGMatrix* m)
{
    return cell != nullptr && m->from_kex_list(cell);
}
}  // namespace

void D2con_graphinst_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason* reason)
{
    kex_init_group_return(cell);
    g2d_drawable::write_to_symbol(cell);
    basic_store_integer(cell, count1);
    store_matrix(cell, step1);
    basic_store_integer(cell, count2);
    store_matrix(cell, step2);
    // Every count is written, also a 0, but a matrix follows only a count that is not 0. Counts of
    // 3 and 0 thus give: 3, matrix, 0. The reader has to use the same test to stay in step.
    for (std::size_t k = 0; k < extra_capacity; ++k) {
        basic_store_integer(cell, extra_counts[k]);
        if (extra_counts[k] != 0)
            store_matrix(cell, extra_steps[k]);
    }
    Kex_symbol_rec group;
    members.WRITE_TO_SYMBOL(&group, reason);
    kex_store_group_symbol(cell, &group);
}

zor_boolean D2con_graphinst_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason* reason)
{
    D2con_group_items items(cell);
    // The drawable part takes its items from the same sequence, so the reads below go on where it
    // stopped.
    if (!items.is_group || !g2d_drawable::read_from_symbol(items))
        return false;
    // Counts, steps and members are collected in locals and taken over only after the last check.
    // A refused symbol therefore leaves those members as they were.
    int16_t n1 = 0, n2 = 0;
    GDGMatrix s1, s2;
    if (!read_count(items.next(), &n1) || !read_matrix(items.next(), &s1) || !read_count(items.next(), &n2) ||
        !read_matrix(items.next(), &s2))
        return false;
    std::array<int16_t, extra_capacity> counts{};
    std::array<GDGMatrix, extra_capacity> steps{};
    for (std::size_t k = 0; k < extra_capacity; ++k) {
        if (!read_count(items.next(), &counts[k]))
            return false;
        if (counts[k] != 0 && !read_matrix(items.next(), &steps[k]))
            return false;
    }
    Kex_symbol_rec* group_cell = items.next();
    Basic_group_rec group;
    // The group must be the last item. Anything after it makes the whole read fail.
    if (group_cell == nullptr || !group.READ_FROM_SYMBOL(group_cell, reason) || items.more())
        return false;
    count1 = n1;
    count2 = n2;
    step1 = s1;
    step2 = s2;
    for (std::size_t k = 0; k < extra_capacity; ++k) {
        extra_counts[k] = counts[k];
        // With a count of 0 or less the step already in the record stays; the count says that it
        // is not in use.
        if (counts[k] > 0)
            extra_steps[k] = steps[k];
    }
    members = group;
    // The symbol form carries neither of the two position lists, so entries made for the earlier
    // pattern have no counterpart in what was just read.
    clear_lists();
    return true;
}

void D2con_graphinst_rec::register_class()
{
    basic_record_pool<D2con_graphinst_rec>("graphinst_rec");
    basic_register_script_type("D2con_graphinst_rec", {});
    static const Zor_version stamp("mch/d2con/src/v_graphinst_rec", __DATE__, __TIME__);
}
