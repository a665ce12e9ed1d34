#pragma once

// The defaults a dimension takes when the user gives none: the settings of
// its properties (control settings of its kind, font "Helvetica", no pre
// text, no tolerance, no comment, the model's italic angle and width
// factor, the text height "std_textheight") and those of the dimension
// commands' parameters that a user rarely changes (the automatic
// direction, no displacement of the text, long witness lines, no spacing
// of baseline dimensions). They hang on the nodes as the module's own
// optionals, so that the dialog asks only for the elements and the
// position; a model's or a setting command's optional goes before them,
// and a KEX program that passes every argument is not touched by them.
//
// Their objects live in the model of the optionals and carry fixed
// identities: in a model the object of the same identity is taken (the
// module's globals are made in every model), and one that is missing is
// copied there on its first use.

// Hangs the defaults on the nodes: called when the model of the optionals
// is made (the module's INIT_NEW_FILE in that model); nothing elsewhere.
void v2uru_install_command_defaults();
