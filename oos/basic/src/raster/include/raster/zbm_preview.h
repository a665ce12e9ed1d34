#pragma once

// Where the image reader of model files gets a model's preview. The model
// image of a model file (with its stored versions) belongs to the basic
// module's image value; that layer installs its subclass at start-up. The
// base class is the batch behaviour without it: no model file has a preview.

#include "runtime/zor_interfaces.h"
#include "runtime/zor_types.h"

class Zor_bitmap;

class Zbm_preview_interface {
public:
    static constexpr const char* interface_name = "raster model preview";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Zbm_preview_interface() = default;

    // Fills `image` (8 bits a pixel with its colour map) with the preview of
    // the model file `path` (expanded), or of its stored version `version`
    // when that is not empty; false when there is no such preview.
    virtual zor_boolean model_preview(const char* /*path*/, const char* /*version*/, Zor_bitmap* /*image*/)
    {
        return false;
    }
};

Zbm_preview_interface& zbm_preview();
// Installs the preview source (null puts the batch default back); answers
// the one installed before.
Zbm_preview_interface* zbm_install_preview(Zbm_preview_interface* source, const char* owner);
