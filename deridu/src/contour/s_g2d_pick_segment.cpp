// The segment of a picked contour nearest to the pick, in screen pixels.

#include "v3_contour/g2d_offset.h"

#include "v3_geo/g2d_elements.h"
#include "v3_geo/g2d_seams.h"
#include "v3_tables/v3_element.h"

// Fills out with the source data of the segment nearest to the pick and returns the same status it
// leaves in ok. The status drops to 0 once the contour is known to have segments, and only a hit
// sets it again, so a null layer counts as no hit.
std::uint8_t g2d_contour_pick_segment(v3_element* element, g2d_offset_selection* out, std::uint8_t* ok)
{
    const g2d_element_values* values = g2d_values();
    v3_element* picked = values != nullptr && values->parameter != nullptr
                             ? values->parameter(element, G2D_PARAMETER_PICKED_CONTOUR)
                             : nullptr;
    const g2d_contour_value* contour = g2d_contour_value_of(picked, ok);
    const g2d_coordinate_layer* layer = g2d_coordinates();
    if (*ok != 0 && contour->nodes != nullptr && contour->nodes->first_segment != nullptr) {
        *ok = 0;
        const g2d_segment* s0 = contour->nodes->first_segment;
        if (layer != nullptr) {
            // The world of the very first segment is used for converting the pick and for the
            // whole search.
            layer->set_state(s0->kind == G2D_SEGMENT_ARC ? s0->geometry.arc.world : s0->geometry.line.world);
            g2d_point w;
            layer->device_point_to_world(g2d_make_point(picked->pick[0], picked->pick[1]), &w);
            int px = 0;
            int py = 0;
            layer->screen_point(w, &px, &py);
            // The best distance so far is also handed to the distance functions. The strict
            // comparison below keeps the earlier segment when two are equally near.
            double best = 1e21;
            for (const g2d_contour_node* n = contour->nodes; n != nullptr; n = n->next) {
                for (const g2d_segment* x = n->first_segment; x != nullptr; x = x->next) {
                    std::uint8_t found = 0;
                    double d = 0.0;
                    if (x->kind == G2D_SEGMENT_LINE) {
                        d = g2d_line_screen_distance(px, py, &x->geometry.line, best, &found);
                    } else if (x->kind == G2D_SEGMENT_ARC) {
                        d = g2d_arc_screen_distance(px, py, &x->geometry.arc, best, &found);
                    } else {
                        continue;
                    }
                    if (found != 0 && d < best) {
                        out->junction = x->junction;
                        out->source_number_1 = x->source_number_1;
                        out->source_number_2 = x->source_number_2;
                        out->source_element_1 = x->source_element_1;
                        out->source_element_2 = x->source_element_2;
                        out->mark = x->mark;
                        *ok = G2D_OK;
                        best = d;
                    }
                }
            }
        }
    } else {
        *ok = 0;
    }
    // Every failure ends here, so out is filled in even without a hit: junction 1, no sources and
    // mark 0.
    if (*ok == 0) {
        out->junction = 1;
        out->source_number_1 = 0;
        out->source_number_2 = 0;
        out->source_element_1 = nullptr;
        out->source_element_2 = nullptr;
        out->mark = 0;
    }
    return *ok;
}
