#pragma once

// kexwin, the standalone KEX interpreter for graphical programs (forms,
// raster images): one program file run with the script widgets, the
// raster images and the interpreter, without the object system. On this
// platform the host layer is the POSIX one; the Windows services are given
// their Linux meaning where they have one (the receiver protocol over the
// X server, running programs, the spooler's printers).

// The entry: the run's exit status.
int kexwin_main(int argc, char** argv, char** envp);
// Options and the program run: 0 after a help option or a program that
// ran; non-zero without a program file, with one that cannot be read, or
// when the program failed.
int kexwin_run(int argc, char** argv);
void kexwin_usage(const char* program_path);
// The "-bug" probe: about 4 KB of stack each level, a "+" each.
void kexwin_stack_probe(int depth);

// The built-ins of this host: "init_receiver" and "send_message" (table
// "eve_standard_functions") and the "sys functions" exec, enum_printers and
// enum_forms with their Linux meaning.
void kexwin_register_builtins();
