/*
 * Turns arbitrary bytes into a record, checks that what was read is written to bytes that stay the
 * same after another reading, and builds the inputs such a run starts from. Both halves share one
 * layout, two head bytes and then the record: seed() puts together what rec_fuzz_one() takes
 * apart, so a change to one needs the same change in the other.
 */
#include "rec_fuzz.h"

#include "rec_fixture.h"

#include "d2con_values/v_contour_rec.h"
#include "d2con_values/v_plane_rec.h"

#include "dbm/zor_value.h"

#include <cstring>
#include <memory>

namespace {
// Nothing the readers print reaches the terminal.
struct Quiet : Mes_print_sink {
    // mes_set_print_sink() gives back the sink it replaces, and the destructor restores it on
    // every way out, the early returns included.
    Quiet() : previous(&mes_set_print_sink(*this)) {}
    ~Quiet() override { mes_set_print_sink(*previous); }
    void write(const char*, std::size_t) override {}
    Mes_print_sink* previous;
};

std::string seed(std::size_t index, const Rec_form& form, Zor_value* value)
{
    // The index has one byte here, so a list of more than 256 classes could not be addressed.
    const char head[2] = {static_cast<char>(index), static_cast<char>((form.lsb_first ? 1 : 0) | (form.derived ? 2 : 0))};
    return std::string(head, 2) + rec_write(value, form);
}
}  // namespace

std::string rec_fuzz_one(const uint8_t* data, std::size_t size)
{
    rec_register();
    if (size < 2)
        return {};
    Quiet quiet;
    // The remainder makes any first byte a valid index: with ten classes, 23 picks index 3.
    const Rec_class& c = rec_classes()[data[0] % rec_classes().size()];
    const Rec_form form{(data[1] & 1) != 0, (data[1] & 2) != 0, c.version, 2};
    const std::string record(reinterpret_cast<const char*>(data) + 2, size - 2);
    std::unique_ptr<Zor_value> value(c.make());
    // Input that the reader refuses is no finding; the property is about records that were taken.
    if (!rec_read(value.get(), record, form))
        return {};
    // The comparison starts from this write and not from the input, because writing may normalise
    // what was read, as it does with a point's construction word.
    const std::string first = rec_write(value.get(), form);
    std::unique_ptr<Zor_value> back(c.make());
    if (!rec_read(back.get(), first, form))
        return std::string("a written record is refused: ") + c.name + ": " + rec_hex(first);
    if (const std::string second = rec_write(back.get(), form); second != first)
        return std::string("a record read back is written to other bytes: ") + c.name + ": " + rec_hex(first) +
               " then " + rec_hex(second);
    return {};
}

std::vector<std::string> rec_fuzz_seeds()
{
    rec_register();
    std::vector<std::string> seeds;
    for (std::size_t i = 0; i < rec_classes().size(); ++i)
        for (bool lsb : {false, true})
            for (bool derived : {false, true}) {
                std::unique_ptr<Zor_value> value(rec_classes()[i].make());
                seeds.push_back(seed(i, Rec_form{lsb, derived, rec_classes()[i].version, 2}, value.get()));
            }
    // The table knows its class by name and the head byte by index, so the index is searched for.
    for (const Rec_layout& l : rec_layouts())
        for (std::size_t i = 0; i < rec_classes().size(); ++i)
            if (std::strcmp(rec_classes()[i].name, l.class_name) == 0)
                for (bool lsb : {false, true}) {
                    std::unique_ptr<Zor_value> value(rec_classes()[i].make());
                    l.fill(value.get());
                    seeds.push_back(seed(i, Rec_form{lsb, l.derived, rec_classes()[i].version, 2}, value.get()));
                }
    // Points whose construction word is not 0: it is read over, whatever it
    // holds, and written back as 0.
    for (std::size_t i = 0; i < rec_classes().size(); ++i)
        if (std::strcmp(rec_classes()[i].name, "point_rec") == 0)
            for (bool lsb : {false, true}) {
                std::unique_ptr<Zor_value> value(rec_classes()[i].make());
                std::string s = seed(i, Rec_form{lsb, true, rec_classes()[i].version, 2}, value.get());
                // A derived point starts with 9 bytes of drawable part (version 4, colour 4, form
                // byte 1), so the construction word fills bytes 9 to 12 of the record, behind the
                // two head bytes.
                if (s.size() >= 2 + 13)
                    s.replace(2 + 9, 4, "\x12\x34\x56\x78", 4);
                seeds.push_back(s);
            }
    // Contours and planes with their structure (elements without objects,
    // which the file form allows).
    for (std::size_t i = 0; i < rec_classes().size(); ++i)
        for (bool lsb : {false, true}) {
            std::unique_ptr<Zor_value> value(rec_classes()[i].make());
            if (auto* contour = dynamic_cast<D2con_contour_rec*>(value.get())) {
                auto* part = new contourpart_rec;
                for (int32_t sorted : {1, 4}) {
                    auto* e = new contourelement_rec;
                    // The last element is asked for anew on each turn, so that the second element
                    // is linked behind the first.
                    e->link(part, part->last_element(), nullptr, nullptr);
                    e->sorted = sorted;
                }
                contour->append_part(part);
            } else if (auto* plane = dynamic_cast<D2con_plane_rec*>(value.get())) {
                auto* outer = new planepart_rec;
                outer->append_element(new contourelement_rec);
                outer->append_inner(new planepart_rec);
                plane->append_planepart(outer);
            } else {
                continue;
            }
            seeds.push_back(seed(i, Rec_form{lsb, false, rec_classes()[i].version, 2}, value.get()));
        }
    return seeds;
}
