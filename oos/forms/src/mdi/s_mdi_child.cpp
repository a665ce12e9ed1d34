// The child window that script programs and the application's viewports
// use: a client area built from the construction geometry and a script
// identity.
#include "mdi/mdi_decor.h"

#include "forms/forms_classes.h"
#include "forms/forms_tooltip.h"
#include "runtime/mes_print.h"
#include "runtime/zor_version.h"

#include <Xm/BulletinB.h>
#include <Xm/Form.h>

// The file's stamp in the source-version list.
static const Zor_version source_version(__FILE__, __DATE__, __TIME__);

// This form leaves the child in its normal state. The script value is made after _construct, so
// script code gets no handle to a child that has not yet been added to its frame.
Forms_MDIChild::Forms_MDIChild(const char* name, int x, int y, int w, int h, Forms_MDIFrame* frame)
    : MDI_child(name)
{
    _construct(frame, x, y, w, h);
    mdi_make_self(_kexSelf, &att_forms_MDIChild, this);
}

// Takes the start state as well. If both flags are set, minimized wins and maximized is ignored.
Forms_MDIChild::Forms_MDIChild(Forms_MDIFrame* frame, int x, int y, int w, int h, const std::string& name,
                               Boolean minimized, Boolean maximized)
    : MDI_child(name.c_str())
{
    _construct(frame, x, y, w, h);
    if (minimized)
        minimize();
    else if (maximized)
        maximize();
    mdi_make_self(_kexSelf, &att_forms_MDIChild, this);
}

// Shared by both constructors. The start geometry has to be stored before the child is added to
// the frame, because _buildClientArea and Show read it from these fields. The frame must not be
// null; the check stands before the first use of the pointer.
void Forms_MDIChild::_construct(Forms_MDIFrame* frame, int x, int y, int w, int h)
{
    _initX = x;
    _initY = y;
    _initWidth = w;
    _initHeight = h;
    _kexFrame = frame;
    MDI_REQUIRE(frame != nullptr, "Forms_MDIChild::Forms_MDIChild");
    _kexFrameValue = frame->_kexSelf;
    frame->add(this);
}

Forms_MDIChild::~Forms_MDIChild()
{
    // Cuts the link from script values first, so a value that still holds the handle finds a null
    // object instead of a deleted child.
    mdi_clear_self(_kexSelf);
    if (_frame != nullptr) {
        // The icon's slot is given back while the child still belongs to the frame; _remove comes
        // after it.
        if (Widget icon = iconWidget())
            _frame->release_icon_position(icon);
        _frame->_remove(this);
    }
}

void Forms_MDIChild::_buildClientArea(Widget client)
{
    MDI_REQUIRE(base() != nullptr, "Forms_MDIChild::_buildClientArea");
    _client = client;
    XtManageChild(_client);
    // With this resource off, managing the base does not put it on the screen. MDI_base::map turns
    // it on again.
    XtVaSetValues(_base, XtNmappedWhenManaged, False, nullptr);
    // X does not allow windows of zero width or height, so the client widget gets at least 1: a
    // start width of 0 becomes 1, while 300 stays 300.
    XtVaSetValues(_client, XtNx, static_cast<Position>(_initX), XtNy, static_cast<Position>(_initY), XtNwidth,
                  static_cast<Dimension>(_initWidth > 0 ? _initWidth : 1), XtNheight,
                  static_cast<Dimension>(_initHeight > 0 ? _initHeight : 1), nullptr);
    setPosition(static_cast<Position>(_initX), static_cast<Position>(_initY));
    setSize(static_cast<Dimension>(_initWidth), static_cast<Dimension>(_initHeight));
    XtVaSetValues(_base, XmNresizable, False, nullptr);
    XtVaSetValues(_client, XmNresizable, False, nullptr);
}

// Returns the form that covers the client area and makes it on first use. The form is remembered
// as a script value, so a later call reuses it only if that value still resolves to an object of
// the form type; otherwise a new one is built. Null means that there is no client area yet.
Forms_Form* Forms_MDIChild::workForm()
{
    Kex_object_type* type = nullptr;
    if (Forms_Base* form = Forms_Base::from_value(&_workForm, &type); form != nullptr && type == &att_forms_Form)
        return static_cast<Forms_Form*>(form);
    if (_client == nullptr)
        return nullptr;
    // A board of the form's own making: wrapping a widget would register
    // the dialog that holds the frame as a top-level window of its own.
    auto* form = new Forms_Form(_client);
    // Zero margins and four form attachments make the board fill the client area and follow its
    // size. XmRESIZE_NONE keeps the board from resizing itself to fit its contents.
    XtVaSetValues(form->widget, XmNmarginWidth, 0, XmNmarginHeight, 0, XmNresizePolicy, XmRESIZE_NONE,
                  XmNtopAttachment, XmATTACH_FORM, XmNbottomAttachment, XmATTACH_FORM, XmNleftAttachment,
                  XmATTACH_FORM, XmNrightAttachment, XmATTACH_FORM, nullptr);
    XtManageChild(form->widget);
    // mdi_child_of_form compares this name with "MDI_child" before it looks for the owner, so the
    // two have to agree.
    form->name = className();
    _workForm = form->own_value;
    return form;
}

int Forms_MDIChild::mdi_get_border_width()
{
    ::mdi_update_sizes();
    return mdi_metrics().border_width;
}

int Forms_MDIChild::mdi_get_title_height()
{
    ::mdi_update_sizes();
    return mdi_metrics().title_height;
}

int Forms_MDIChild::get_Left()
{
    int x = 0, y = 0;
    get_position(&x, &y);
    return x;
}

int Forms_MDIChild::get_Top()
{
    int x = 0, y = 0;
    get_position(&x, &y);
    return y;
}

// Reads the position first so that the other coordinate is kept: at 40,60 a value of 100 moves the
// child to 100,60. The three setters of the other geometry values work the same way.
void Forms_MDIChild::set_Left(int value)
{
    int x = 0, y = 0;
    get_position(&x, &y);
    setPosition(static_cast<Position>(value), static_cast<Position>(y));
}

void Forms_MDIChild::set_Top(int value)
{
    int x = 0, y = 0;
    get_position(&x, &y);
    setPosition(static_cast<Position>(x), static_cast<Position>(value));
}

int Forms_MDIChild::get_Width()
{
    int w = 0, h = 0;
    get_size(&w, &h);
    return w;
}

int Forms_MDIChild::get_Height()
{
    int w = 0, h = 0;
    get_size(&w, &h);
    return h;
}

void Forms_MDIChild::set_Width(int value)
{
    int w = 0, h = 0;
    get_size(&w, &h);
    setSize(static_cast<Dimension>(value), static_cast<Dimension>(h));
}

void Forms_MDIChild::set_Height(int value)
{
    int w = 0, h = 0;
    get_size(&w, &h);
    setSize(static_cast<Dimension>(w), static_cast<Dimension>(value));
}

std::string Forms_MDIChild::get_Caption() const
{
    const char* text = titleText();
    // A std::string must not be built from a null pointer, so a missing title becomes an empty
    // string.
    return text != nullptr ? text : "";
}

bool Forms_MDIChild::set_Caption(const char* text)
{
    setTitle(text);
    return true;
}

// False means restore, whatever state the child is in; set_Maximized does the same.
void Forms_MDIChild::set_Minimized(bool value)
{
    if (value)
        minimize();
    else
        restore();
}

void Forms_MDIChild::set_Maximized(bool value)
{
    mes_printf("Forms_MDIChild::set_Maximized : %d\n", value ? 1 : 0);
    if (value)
        maximize();
    else
        restore();
}

// The tooltip belongs to the icon, not to the child's window. Null or empty text removes it. False
// is returned when there is no icon, and the script setter passes that result on.
bool Forms_MDIChild::set_Tooltip(const char* text)
{
    Widget icon = iconWidget();
    if (icon == nullptr) {
        mes_print("WARNING: Forms_MDIChild::set_Tooltip - cannot set tooltip: icon widget not exists.\n");
        return false;
    }
    if (text != nullptr && *text != '\0')
        Forms_Tooltip::add(icon, text);
    else
        Forms_Tooltip::remove(icon);
    return true;
}

std::string Forms_MDIChild::get_Tooltip() const
{
    Widget icon = iconWidget();
    if (icon == nullptr) {
        mes_print("WARNING: Forms_MDIChild::get_Tooltip - cannot set tooltip: icon widget not exists.\n");
        return "";
    }
    const char* text = Forms_Tooltip::find(icon);
    return text != nullptr ? text : "";
}

// Goes back to the start geometry each time, so moves and size changes made since then are
// dropped. Place and size are set before map, so the window appears where it belongs.
void Forms_MDIChild::Show()
{
    setPosition(static_cast<Position>(_initX), static_cast<Position>(_initY));
    setSize(static_cast<Dimension>(_initWidth), static_cast<Dimension>(_initHeight));
    map();
}
