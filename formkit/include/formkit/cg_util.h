#pragma once

// The Cg support functions of Motif dialog code: a stub for national-
// language strings, the timer and input-handler procedures registered per
// widget and forgotten with it, the bookkeeping of running Xt timers and
// input sources (stopped, and their named pipes removed, when their widget
// is destroyed), two resource converters between a text and an
// XmStringTable, and a resource value given as text turned into an Arg for
// widget creation.
//
// A text becomes a table by cutting it at commas and line feeds ("\," is a
// comma inside an item); a table becomes its items' texts, each followed
// by a line feed, for the first GlbItemCount items.
//
// Single-threaded: everything runs on the thread of the Xt application
// context. Exported with C linkage, as dialog code of any language calls it.

#include <X11/Intrinsic.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*CgProcType)(Widget, XtPointer, XtPointer);

typedef struct CgTimerStruct {
    Widget wid;
    CgProcType proc;
    struct CgTimerStruct* next;
} CgTimerStruct, *CgTimerType;

typedef struct CgIHStruct {
    Widget wid;
    CgProcType proc;
    struct CgIHStruct* next;
} CgIHStruct, *CgIHType;

typedef struct CgActiveTimerStruct {
    Widget wid;
    int intervall;
    XtIntervalId timer_id;
    struct CgActiveTimerStruct* next;
} CgActiveTimerStruct, *CgActiveTimerType;

typedef struct CgActiveIHStruct {
    Widget wid;
    int fildes;
    XtInputId input_id;
    char* pipename;
    struct CgActiveIHStruct* next;
} CgActiveIHStruct, *CgActiveIHType;

// The item count the table-to-text converter reads (0 after
// CgAddConverters).
extern int GlbItemCount;

// The default text: no catalogue is read.
char* CgGetNlsString(char* catalog_name, int set_id, int text_id, char* default_str);

void CgSetTimer(Widget w, CgProcType timer_proc);
// The newest timer procedure of the widget, none.
CgProcType CgGetTimerProc(Widget w);
CgActiveTimerType CgSetActiveTimer(Widget w, int intervall, XtIntervalId timer_id);
// Forgets a timer that has fired (the timer itself is not touched).
void CgRemoveActiveTimer(XtIntervalId timer_id);
// Removes every running timer of the widget.
void CgDeactivateTimeOut(Widget w);

void CgSetInputHandler(Widget w, CgProcType input_proc);
CgProcType CgGetIHProc(Widget w);
CgActiveIHType CgSetActiveIH(Widget w, int f_descriptor, char* pipename, XtInputId inputId);
// Removes every running input source of the widget: the source, its file
// descriptor closed and its named pipe deleted.
void CgDeactivateInput(Widget w);

// Registers the two converters, once.
void CgAddConverters(void);
// Converts a value between two representations; true when the conversion
// gave a value.
Boolean CgConvertAndStore(Widget object, String from_type_str, XrmValuePtr from, String to_type_str, XrmValuePtr to);
// The Arg named attr_name with attr_val (a text) converted to attr_type;
// the Arg stays as it was when the value cannot be converted (four lines
// on standard error say what).
void CgConvertValue(Widget w, ArgList argptr, char* attr_name, char* attr_val, char* attr_type);

#ifdef __cplusplus
}
#endif
