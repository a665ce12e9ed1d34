// Showing an image file with its description.

#include "basic_image/v_image.h"

#include "basic_image_x/bim_ximage.h"
#include "pixels/bim_pixels_internal.h"

#include "dbm/zor_application.h"
#include "frame_connect/his_viewer.h"
#include "frame/zor_color.h"
#include "raster/zbm_viewer.h"

#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <X11/Xutil.h>

#include <memory>
#include <string>

namespace {

// Appends one translated line to the text; when no translation comes back, nothing is added.
void add_line(Zor_dynstring* text, int number, const char* label, const char* value)
{
    const char* line = mes_translate_message(dbm_find_application("basic"), number, MES_LABEL, label, value);
    *text += line != nullptr ? line : "";
}

// The picture the viewer redraws on exposure, replaced by the next one.
struct Kept_picture {
    XImage* image = nullptr;
    ~Kept_picture() { replace(nullptr); }
    // Takes ownership of the new image and destroys the held one first, so the image already held
    // must not be passed again. Null just empties the holder.
    void replace(XImage* next)
    {
        if (image != nullptr)
            XDestroyImage(image);
        image = next;
    }
};
Kept_picture& kept_picture()
{
    static Kept_picture kept;
    return kept;
}

// Lets the raster code's viewer interface reach show_bitmap, with error messages switched on.
class Image_viewer : public Zbm_viewer_interface {
public:
    zor_boolean show_file(const char* path, const char* text) override { return show_bitmap(path, text, true); }
};

} // namespace

// Replaces the text by an optional title and five lines on type, description, file, size and
// colours.
void Basic_image::bitmap_string(Zor_dynstring* text, const char* title) const
{
    if (text == nullptr) {
        mes_print("ERROR: wrong use of Basic_image::bitmap_string.\n");
        return;
    }
    *text = "";
    if (title != nullptr && *title != 0) {
        *text += title;
        *text += "\n\n";
    }
    std::string file = filename.content();
    // Only paths longer than 100 characters are cut down to the part behind the last slash;
    // shorter ones appear in full.
    if (file.size() > 100) {
        const std::size_t slash = file.rfind('/');
        if (slash != std::string::npos)
            file = file.substr(slash + 1);
    }
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    int used = 0;
    for (const Basic_colormap_entry& e : colormap)
        used += e.pixel != -1;
    add_line(text, 274, "Bitmap type   : %s\n", type.content());
    add_line(text, 275, "Description   : %s\n", description.content());
    add_line(text, 276, "Filename      : %s\n", file.c_str());
    add_line(text, 277, "Size (pixels) : %s\n", size.c_str());
    add_line(text, 278, "Used colors   : %s\n", std::to_string(used).c_str());
}

// Reads the file into a temporary image value, describes it and opens the viewer with picture and
// text. It returns false when no name is given or the file cannot be turned into an X image.
zor_boolean show_bitmap(const char* name, const char* title, zor_boolean verbose)
{
    if (name == nullptr || *name == 0) {
        if (verbose)
            mes_print("ERROR: Basic_image::show_bitmap - no filename was specified.\n");
        return false;
    }
    std::unique_ptr<Basic_image> image(new Basic_image);
    image->filename = name;
    // The former state is remembered and put back, rather than simply switched off, so a caller
    // that had raised the switch finds it unchanged.
    const bool was = bim::showing_switch();
    bim::showing_switch() = true;
    XImage* eight = image->ximage_from_bitmap(verbose);
    bim::showing_switch() = was;
    if (eight == nullptr) {
        if (verbose)
            mes_print("ERROR: Basic_image::show_bitmap - ximage_from_bitmap has failed.\n");
        return false;
    }
    Zor_dynstring text;
    if (title != nullptr) {
        text = title;
        text += "\n";
    }
    Zor_dynstring description;
    image->bitmap_string(&description, nullptr);
    text += description;
    // The viewer draws at the screen's depth.
    XImage* shown = bim::display_form(col_get_default_display(), eight);
    // The display form has pixels of its own, so the 8-bit image can go now.
    XDestroyImage(eight);
    // The viewer redraws from this image after the function has returned, so it is handed to the
    // holder and not destroyed here.
    kept_picture().replace(shown);
    his_set_current_picture(shown);
    his_text_viewer(text.content(), shown);
    his_set_current_picture(shown);
    return true;
}

void bim_install_viewer()
{
    // Static, because its address is handed over and has to stay valid after this function
    // returns.
    static Image_viewer viewer;
    zbm_install_viewer(&viewer, "basic image");
}
