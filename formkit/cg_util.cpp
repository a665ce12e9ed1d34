// The Cg support functions. The four tables are singly linked lists behind
// empty head cells, newest entry first, made on first use and never torn
// down; cells are allocated with XtMalloc and freed with XtFree.
//
// This library stands alone (dialog code links it without the rest of the
// system), so its few diagnostics go to the standard streams.

#include "formkit/cg_util.h"

#include <Xm/Xm.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Number of entries in the table that CvtXmStringTableToString is to read. That converter does not
// look for the closing null, so the count must be set to match before each such conversion.
int GlbItemCount = 0;

namespace {

CgTimerType CgTimerTable = nullptr;
CgIHType CgIHTable = nullptr;
CgActiveTimerType CgActiveTimerTable = nullptr;
CgActiveIHType CgActiveIHTable = nullptr;

// The last result of each converter.
XmStringTable result_Str_StrTab = nullptr;
// Holds the pointer whose address is handed out when the caller gives no place. The next
// conversion of this kind overwrites it, so the pointer must be taken out before converting again.
String result_StrTab_Str = nullptr;

// Xt gets the address of the count, not its value, so the converter sees what GlbItemCount holds
// at the time of the conversion.
XtConvertArgRec item_count_argument[] = {{XtAddress, reinterpret_cast<XtPointer>(&GlbItemCount), sizeof(int)}};

// XtCalloc fills the cell with zeros, so a fresh head cell has a null next. No constructor runs,
// so T must be a plain struct.
template <class T>
T* new_cell()
{
    return static_cast<T*>(static_cast<void*>(XtCalloc(1, sizeof(T))));
}

void CgEventTabsInit()
{
    // All four heads are made together, so this one stands for the others.
    if (CgTimerTable != nullptr)
        return;
    CgTimerTable = new_cell<CgTimerStruct>();
    CgIHTable = new_cell<CgIHStruct>();
    CgActiveTimerTable = new_cell<CgActiveTimerStruct>();
    CgActiveIHTable = new_cell<CgActiveIHStruct>();
}

// Destroy callback of a widget given to CgSetTimer: drops one timer entry, then ends the widget's
// running timeouts.
void CgDeleteFromTimerTab(Widget w, XtPointer, XtPointer)
{
    if (CgTimerTable != nullptr)
        for (CgTimerType before = CgTimerTable, c = before->next; c != nullptr; before = c, c = c->next)
            if (c->wid == w) {
                // Since the search starts at the head cell, before always exists and the first
                // entry needs no case of its own.
                before->next = c->next;
                XtFree(reinterpret_cast<char*>(c));
                // One entry per call is enough, because CgSetTimer adds one callback for each
                // entry. Leaving here also keeps the loop from reading the freed cell.
                break;
            }
    CgDeactivateTimeOut(w);
}

// The counterpart for input handlers. Its last step also closes the descriptors and removes the
// pipes still held for the widget.
void CgDeleteFromIHTab(Widget w, XtPointer, XtPointer)
{
    if (CgIHTable != nullptr)
        for (CgIHType before = CgIHTable, c = before->next; c != nullptr; before = c, c = c->next)
            if (c->wid == w) {
                before->next = c->next;
                XtFree(reinterpret_cast<char*>(c));
                break;
            }
    CgDeactivateInput(w);
}

// A converter's result handed back the way Xt asks: into the caller's
// place when it gives one large enough (else its size is said and the
// conversion fails), otherwise as the address of the converter's cell.
// The caller's place is asked first, so that a result that cannot be
// handed back is never built (it would be lost).
template <class T>
bool room_for(XrmValuePtr to)
{
    if (to->addr != nullptr && to->size < sizeof(T)) {
        to->size = sizeof(T);
        return false;
    }
    return true;
}

template <class T>
Boolean done(XrmValuePtr to, T* cell, T value)
{
    if (to->addr != nullptr) {
        *reinterpret_cast<T*>(to->addr) = value;
    } else {
        *cell = value;
        // The address must outlive this call, hence the converter's static cell and not the local
        // value.
        to->addr = reinterpret_cast<XPointer>(cell);
    }
    to->size = sizeof(T);
    return True;
}

// Splits a text into items at commas and newlines and builds a null-terminated table of Motif
// strings, which goes to whoever receives the result.
Boolean CvtStringToXmStringTable(Display*, XrmValuePtr, Cardinal* nargs, XrmValuePtr from, XrmValuePtr to,
                                 XtPointer*)
{
    if (nargs != nullptr && *nargs != 0) {
        std::fputs("StringToXmStringTable: No arguments needed for conversion\n", stdout);
        std::fflush(stdout);
        return False;
    }
    if (!room_for<XmStringTable>(to))
        return False;
    const std::string text(from != nullptr && from->addr != nullptr ? static_cast<const char*>(from->addr) : "");
    // Starting with one item means that an empty text gives one empty item, and "a," gives "a" and
    // an empty one.
    std::vector<std::string> items(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A backslash escapes a comma and nothing else: "a\,b,c" gives the items "a,b" and "c".
        // Before another character, or at the end of the text, it is kept as it stands.
        if (c == '\\' && i + 1 < text.size() && text[i + 1] == ',') {
            items.back() += ',';
            ++i;
        } else if (c == '\n' || c == ',') {
            items.emplace_back();
        } else {
            items.back() += c;
        }
    }
    // One place more than there are items, for the null that marks the end.
    auto* table = reinterpret_cast<XmStringTable>(XtMalloc(static_cast<Cardinal>((items.size() + 1) * sizeof(XmString))));
    for (std::size_t i = 0; i < items.size(); ++i)
        table[i] = XmStringCreateLtoR(const_cast<char*>(items[i].c_str()), const_cast<char*>(XmFONTLIST_DEFAULT_TAG));
    table[items.size()] = nullptr;
    return done(to, &result_Str_StrTab, table);
}

// Joins the items into one newly allocated text with a newline after each, the last included: "a"
// and "b" give "a\nb\n".
Boolean CvtXmStringTableToString(Display*, XrmValuePtr args, Cardinal* nargs, XrmValuePtr from, XrmValuePtr to,
                                 XtPointer*)
{
    if (nargs == nullptr || *nargs != 1 || args == nullptr || args[0].addr == nullptr) {
        std::fputs("1 Argument fuer Konvertierung noetig !\n", stdout);
        std::fflush(stdout);
        return False;
    }
    if (!room_for<String>(to))
        return False;
    const int count = *reinterpret_cast<const int*>(args[0].addr);
    // from->addr points to a variable holding the table, not to the table itself, hence the extra
    // dereference. A missing source gives an empty text whatever the count says.
    const XmStringTable source =
        from != nullptr && from->addr != nullptr ? *reinterpret_cast<XmStringTable*>(from->addr) : nullptr;
    std::string all;
    for (int i = 0; i < count && source != nullptr; ++i) {
        char* text = nullptr;
        // An entry that is null or yields no text still adds its newline below, so the following
        // items keep their line numbers.
        if (source[i] != nullptr && XmStringGetLtoR(source[i], const_cast<char*>(XmFONTLIST_DEFAULT_TAG), &text) &&
            text != nullptr) {
            all += text;
            XtFree(text);
        }
        all += '\n';
    }
    // The copy is needed because the buffer of the local string ends with this function.
    String result = XtNewString(all.c_str());
    return done(to, &result_StrTab_Str, result);
}

}  // namespace

// Hands back default_str itself, not a copy, so the result lives just as long as the caller's
// text.
char* CgGetNlsString(char*, int, int, char* default_str) { return default_str; }

// Remembers the procedure for the widget without starting a timer. A second call for the same
// widget adds a newer entry, which CgGetTimerProc then finds first.
void CgSetTimer(Widget w, CgProcType timer_proc)
{
    CgEventTabsInit();
    auto* cell = new_cell<CgTimerStruct>();
    cell->wid = w;
    cell->proc = timer_proc;
    cell->next = CgTimerTable->next;
    CgTimerTable->next = cell;
    XtAddCallback(w, XtNdestroyCallback, CgDeleteFromTimerTab, nullptr);
}

CgProcType CgGetTimerProc(Widget w)
{
    for (CgTimerType c = CgTimerTable != nullptr ? CgTimerTable->next : nullptr; c != nullptr; c = c->next)
        if (c->wid == w)
            return c->proc;
    return nullptr;
}

// Records a timeout that has already been given its id. The table owns the returned cell, which
// CgRemoveActiveTimer and CgDeactivateTimeOut free, so the caller must not free it or use it after
// them.
CgActiveTimerType CgSetActiveTimer(Widget w, int intervall, XtIntervalId timer_id)
{
    CgEventTabsInit();
    auto* cell = new_cell<CgActiveTimerStruct>();
    cell->wid = w;
    cell->intervall = intervall;
    cell->timer_id = timer_id;
    cell->next = CgActiveTimerTable->next;
    CgActiveTimerTable->next = cell;
    return cell;
}

// Forgets the record without calling XtRemoveTimeOut, which fits a timeout that has fired, since
// Xt drops those by itself.
void CgRemoveActiveTimer(XtIntervalId timer_id)
{
    if (CgActiveTimerTable == nullptr)
        return;
    for (CgActiveTimerType before = CgActiveTimerTable, c = before->next; c != nullptr; before = c, c = c->next)
        if (c->timer_id == timer_id) {
            before->next = c->next;
            XtFree(reinterpret_cast<char*>(c));
            return;
        }
}

// Cancels all timeouts recorded for the widget, so the walk goes on after a match.
void CgDeactivateTimeOut(Widget w)
{
    if (CgActiveTimerTable == nullptr)
        return;
    for (CgActiveTimerType before = CgActiveTimerTable, c = before->next; c != nullptr;) {
        if (c->wid != w) {
            before = c;
            c = c->next;
            continue;
        }
        before->next = c->next;
        XtRemoveTimeOut(c->timer_id);
        XtFree(reinterpret_cast<char*>(c));
        // The freed cell cannot lead on, so the walk resumes from its predecessor, which stays
        // where it is after a removal.
        c = before->next;
    }
}

void CgSetInputHandler(Widget w, CgProcType input_proc)
{
    CgEventTabsInit();
    auto* cell = new_cell<CgIHStruct>();
    cell->wid = w;
    cell->proc = input_proc;
    cell->next = CgIHTable->next;
    CgIHTable->next = cell;
    XtAddCallback(w, XtNdestroyCallback, CgDeleteFromIHTab, nullptr);
}

CgProcType CgGetIHProc(Widget w)
{
    for (CgIHType c = CgIHTable != nullptr ? CgIHTable->next : nullptr; c != nullptr; c = c->next)
        if (c->wid == w)
            return c->proc;
    return nullptr;
}

// Records a running input source. The pipe name is copied, while the descriptor is taken over:
// CgDeactivateInput closes it, so the caller must not close it as well.
CgActiveIHType CgSetActiveIH(Widget w, int f_descriptor, char* pipename, XtInputId inputId)
{
    CgEventTabsInit();
    auto* cell = new_cell<CgActiveIHStruct>();
    cell->wid = w;
    cell->fildes = f_descriptor;
    cell->input_id = inputId;
    cell->pipename = pipename != nullptr ? XtNewString(pipename) : nullptr;
    cell->next = CgActiveIHTable->next;
    CgActiveIHTable->next = cell;
    return cell;
}

void CgDeactivateInput(Widget w)
{
    if (CgActiveIHTable == nullptr)
        return;
    for (CgActiveIHType before = CgActiveIHTable, c = before->next; c != nullptr;) {
        if (c->wid != w) {
            before = c;
            c = c->next;
            continue;
        }
        before->next = c->next;
        // Xt stops watching the descriptor before it is closed; the other order would leave it
        // waiting on a closed or reused number.
        XtRemoveInput(c->input_id);
        // A negative descriptor marks a source with nothing to close.
        if (c->fildes >= 0)
            close(c->fildes);
        if (c->pipename != nullptr) {
            // The name is still needed to remove the pipe from the file system, so it is freed
            // afterwards.
            unlink(c->pipename);
            XtFree(c->pipename);
        }
        XtFree(reinterpret_cast<char*>(c));
        c = before->next;
    }
}

void CgAddConverters(void)
{
    static bool added = false;
    if (added)
        return;
    added = true;
    // The first call resets the count, so a caller must set GlbItemCount after it.
    GlbItemCount = 0;
    // With XtCacheNone Xt keeps no results, and each conversion runs the converter anew.
    XtSetTypeConverter(XtRString, XmRXmStringTable, CvtStringToXmStringTable, nullptr, 0, XtCacheNone, nullptr);
    XtSetTypeConverter(XmRXmStringTable, XtRString, CvtXmStringTableToString, item_count_argument, 1, XtCacheNone,
                       nullptr);
}

// Converts through Xt, except when both type names are equal, where the value is just passed on.
Boolean CgConvertAndStore(Widget object, String from_type_str, XrmValuePtr from, String to_type_str, XrmValuePtr to)
{
    // A gadget has no window of its own, so its parent widget stands in for it.
    Widget w = object != nullptr && XmIsGadget(object) ? XtParent(object) : object;
    if (XrmStringToQuark(from_type_str) != XrmStringToQuark(to_type_str))
        return XtConvertAndStore(w, from_type_str, from, to_type_str, to);
    if (to->addr != nullptr) {
        if (to->size < from->size) {
            // Reports the size needed, following the same convention as the converters.
            to->size = from->size;
            return False;
        }
        std::memcpy(to->addr, from->addr, from->size);
        to->size = from->size;
    } else {
        to->size = from->size;
        // Without a place from the caller the result shares the source's memory and lives no
        // longer than it does.
        to->addr = from->addr;
    }
    return True;
}

// Turns an attribute given as text into an Arg of the wanted type. When the conversion fails it
// reports to stderr and leaves *argptr as it was.
void CgConvertValue(Widget w, ArgList argptr, char* attr_name, char* attr_val, char* attr_type)
{
    if (argptr == nullptr || attr_val == nullptr || attr_type == nullptr)
        return;
    // The size counts the closing zero, as Xt expects for strings.
    XrmValue from{static_cast<unsigned int>(std::strlen(attr_val) + 1), attr_val};
    // A null address asks for the result in the converter's own storage, so it is read out below
    // before another conversion can replace it.
    XrmValue to{0, nullptr};
    CgAddConverters();
    if (!CgConvertAndStore(w, const_cast<char*>(XtRString), &from, attr_type, &to) || to.addr == nullptr) {
        std::fprintf(stderr, "CgConvertValue: Conversion failed for object %s\n", w != nullptr ? XtName(w) : "");
        std::fprintf(stderr, "                attribute name  - %s\n", attr_name != nullptr ? attr_name : "");
        std::fprintf(stderr, "                attribute value - %s\n", attr_val);
        std::fprintf(stderr, "                attribute type  - %s\n", attr_type);
        std::fflush(stderr);
        return;
    }
    XtArgVal value = 0;
    // For the string type the conversion passes attr_val straight through, so the Arg points at
    // the caller's text, which must last until the Arg has been used.
    if (std::strcmp(attr_type, XtRString) == 0) {
        // A text stays a text: the Arg carries its address.
        value = reinterpret_cast<XtArgVal>(to.addr);
    } else {
        // Small values are widened with their sign to the size of XtArgVal: the two bytes 0xFFFF
        // become -1, not 65535.
        switch (to.size) {
        case 0:
            break;
        case 1:
            value = *reinterpret_cast<const signed char*>(to.addr);
            break;
        case 2: {
            int16_t v = 0;
            // Copied bytewise, so the source address need not be aligned for the type.
            std::memcpy(&v, to.addr, sizeof v);
            value = v;
            break;
        }
        case 4: {
            int32_t v = 0;
            std::memcpy(&v, to.addr, sizeof v);
            value = v;
            break;
        }
        default:
            // Pointers and longs come whole; nothing beyond the value is read.
            std::memcpy(&value, to.addr, to.size < sizeof value ? to.size : sizeof value);
            break;
        }
    }
    // The Arg keeps the pointer attr_name, not a copy, so the name must outlive it too.
    XtSetArg(*argptr, attr_name, value);
}
