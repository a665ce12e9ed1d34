/*
 * Decodes a fuzz input into a record class, a byte form and a payload for the round-trip check,
 * and produces seeds in that same layout. Both directions index the table of v2r_classes(), so a
 * seed's first byte leads back to the class that wrote it. The seeds come from records as their
 * factories make them and from the fill functions of filled(), which are matched to the table by
 * class name. Both entry points register the modules before they make a record.
 */
#include "v2r_fuzz.h"

#include "v2r_fixture.h"

#include "v2uru_values/v_balloon_records.h"
#include "v2uru_values/v_command_records.h"
#include "v2uru_values/v_control_rec.h"
#include "v2uru_values/v_cotabcontrol_rec.h"
#include "v2uru_values/v_fork_rec.h"
#include "v2uru_values/v_measure_rec.h"
#include "v2uru_values/v_position_records.h"

#include "dbm/zor_value.h"

#include <functional>
#include <memory>

namespace {
// The two head bytes must stay in step with what v2r_fuzz_one decodes: class index 2, least
// significant byte first and not derived gives 02 01. The version is not stored; the reading side
// takes it from the class table.
std::string seed(std::size_t index, const V2r_form& form, Zor_value* value)
{
    const char head[2] = {static_cast<char>(index), static_cast<char>((form.lsb_first ? 1 : 0) | (form.derived ? 2 : 0))};
    return std::string(head, 2) + v2r_write(value, form);
}

// An unknown name gives 0, the first class. The fill functions cast the value without a check, so
// a name used in filled() has to be present in v2r_classes() and belong to the type it casts to.
std::size_t index_of(const char* name)
{
    for (std::size_t i = 0; i < v2r_classes().size(); ++i)
        if (std::string(v2r_classes()[i].name) == name)
            return i;
    return 0;
}

// Filled records of the classes, by class name.
struct Filled {
    const char* name;
    std::function<void(Zor_value*)> fill;
};

const std::vector<Filled>& filled()
{
    static const std::vector<Filled> records = [] {
        std::vector<Filled> r;
        // kind is captured by value, because the fill functions run only after this loop has
        // ended.
        for (uint32_t kind = 0; kind < v2uru_measure_kind_count; ++kind)
            r.push_back({"measure_rec", [kind](Zor_value* v) {
                             auto* m = static_cast<V2uru_measure_rec*>(v);
                             m->kind = m->control.kind = static_cast<measure_kind>(kind);
                             m->p1 = {1, 2, 0};
                             m->p2 = {5, 2, 0};
                             m->p4 = {1, 4, 0};
                             m->witness1.set_points(m->p1, m->p4);
                             m->witness1.add_clip(0.5, 0.5);
                             m->witness1.add_clip(1.5, 0.25);
                             m->witness2.set_points(m->p2, m->p5);
                             m->witness2.set_bend({5, 3, 0}, {6, 3, 0}, {6, 4, 0});
                             ClipWit::append(m->manipulators, std::make_unique<ClipWit>(1, 0.5, 0.5));
                             ClipWit::append(m->manipulators, std::make_unique<BendWit>(2, 1, 1, 90));
                             // Cycles through 0, 1 and 2 over the kinds, so kind 3 is back at 0;
                             // the arc point is filled in only when the number is not 0.
                             m->warc = static_cast<int16_t>(kind % 3);
                             if (m->warc != 0)
                                 m->arc_points()[0] = {1, 1, 0};
                             m->control.first_arrow = control_rec::arrow_udo;
                             m->control.first_udo = "end";
                             m->set_font("Courier");
                         }});
        r.push_back({"control_rec", [](Zor_value* v) {
                         auto* c = static_cast<V2uru_control_rec*>(v);
                         c->second_arrow = control_rec::arrow_udo;
                         c->second_udo = "mark";
                         c->unitcomment = "mm";
                         c->show_point = true;
                     }});
        r.push_back({"cotabcontrol_rec", [](Zor_value* v) { static_cast<V2uru_cotabcontrol_rec*>(v)->tol = true; }});
        for (int32_t kind = 0; kind <= 3; ++kind)
            r.push_back({"posttext_rec", [kind](Zor_value* v) {
                             auto* t = static_cast<V2uru_posttext_rec*>(v);
                             t->kind = kind;
                             t->text1 = "-0.1";
                             t->text2 = "+0.2";
                         }});
        r.push_back({"posmeas_rec", [](Zor_value* v) { static_cast<V2uru_posmeas_rec*>(v)->set_vector(1, 2, 3); }});
        r.push_back({"posball_rec", [](Zor_value* v) { static_cast<V2uru_posball_rec*>(v)->v2uru_set_vector(4, 5, 0); }});
        r.push_back({"rawval_rec", [](Zor_value* v) {
                         auto* raw = static_cast<V2uru_rawval_rec*>(v);
                         raw->text1 = "Ra 3.2";
                         raw->text2 = "Rz 12";
                     }});
        r.push_back({"balloondisp_rec", [](Zor_value* v) { static_cast<V2uru_balloondisp_rec*>(v)->form = 2; }});
        r.push_back({"fork_rec", [](Zor_value* v) {
                         auto* f = static_cast<V2uru_fork_rec*>(v);
                         f->w_fork = fork_rec::kind_fork;
                         fork_line_appender add(f->lines);
                         add.append()->text = "111";
                         add.append()->text = "3x";
                     }});
        return r;
    }();
    return records;
}
}  // namespace

// The position in this table is the first byte of an input, so inserting or reordering entries
// changes which class a kept input reaches. The number after a factory is the stored version given
// to the reader. The factories return plain new objects that the caller has to own.
const std::vector<Zor_record_class>& v2r_classes()
{
    static const std::vector<Zor_record_class> classes = {
        {"measure_rec", [] { return new V2uru_measure_rec; }, 5},
        {"control_rec", [] { return new V2uru_control_rec; }, 1},
        {"cotabcontrol_rec", [] { return new V2uru_cotabcontrol_rec; }},
        {"posttext_rec", [] { return new V2uru_posttext_rec; }},
        {"posmeas_rec", [] { return new V2uru_posmeas_rec; }, 1},
        {"posball_rec", [] { return new V2uru_posball_rec; }},
        {"rawval_rec", [] { return new V2uru_rawval_rec; }},
        {"obj_par_obj_rec", [] { return new V2uru_obj_par_obj_rec; }},
        {"balloondisp_rec", [] { return new V2uru_balloondisp_rec; }},
        {"balloonattrib_rec", [] { return new V2uru_balloonattrib_rec; }},
        {"fork_rec", [] { return new V2uru_fork_rec; }},
        {"nc_rec", [] { return new V2uru_nc_rec; }},
    };
    return classes;
}

std::string v2r_fuzz_one(const uint8_t* data, std::size_t size)
{
    v2r_register();
    if (size < 2)
        return {};
    // What the readers print stays here.
    V2r_capture quiet;
    // The modulo lets any byte pick a class: with twelve entries, 13 selects index 1, control_rec.
    const Zor_record_class& c = v2r_classes()[data[0] % v2r_classes().size()];
    const V2r_form form{(data[1] & 1) != 0, (data[1] & 2) != 0, c.version};
    const std::string record(reinterpret_cast<const char*>(data) + 2, size - 2);
    // Both lambdas use the one form, so the two writes being compared cannot differ through byte
    // order or the derived flag.
    return zor_record_round_trip(
        c, record, [&form](Zor_value* v) { return v2r_write(v, form); },
        [&form](Zor_value* v, const std::string& bytes) { return v2r_read(v, bytes, form); });
}

std::vector<std::string> v2r_fuzz_seeds()
{
    v2r_register();
    std::vector<std::string> seeds;
    for (std::size_t i = 0; i < v2r_classes().size(); ++i)
        for (bool lsb : {false, true})
            for (bool derived : {false, true}) {
                std::unique_ptr<Zor_value> value(v2r_classes()[i].make());
                seeds.push_back(seed(i, V2r_form{lsb, derived, v2r_classes()[i].version}, value.get()));
            }
    for (const Filled& f : filled()) {
        const std::size_t i = index_of(f.name);
        for (bool lsb : {false, true}) {
            // A new record for each byte order: the fills append clips, manipulators and fork
            // lines, which would pile up if a record were filled twice.
            std::unique_ptr<Zor_value> value(v2r_classes()[i].make());
            f.fill(value.get());
            seeds.push_back(seed(i, V2r_form{lsb, false, v2r_classes()[i].version}, value.get()));
        }
    }
    return seeds;
}
