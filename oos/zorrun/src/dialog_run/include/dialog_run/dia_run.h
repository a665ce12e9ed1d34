#pragma once

// The interactive part of a program run and the main loop.
//
// dia_run is called once by the program's entry point after the models of
// the command line are loaded: it brings up the graphics of every
// application, runs the start KEX file, reports the interfaces a program
// with a display must install that nothing installed and enters the main
// loop (not in batch mode), writes the layers back ("-writeback"), runs the
// stop KEX file and tells the help viewer to stop. The main loop runs the
// create, edit and delete mode dialogs and switches between them on the
// mode events.
//
// A KEX file of the run gets an argument vector of at most
// dia_max_run_arguments entries: the path as given, then the program's own
// arguments 1, 2, ...

#include "dbm/dbm_defs.h"
#include "runtime/zor_dynstring.h"
#include "runtime/zor_interfaces.h"

#include <string>
#include <vector>

inline constexpr int dia_max_run_arguments = 20;

// The run; 0 when everything it wrote was written, 1 when a write-back
// failed (each failure is reported). Without graphics only a batch run runs
// its start and stop files (and its write-back). *program_status, when
// given, gets the status of the first start or stop file that failed (-3:
// it could not be read), else 0.
//
// Before the main loop an interactive run checks that every interface a
// display program needs is installed. With `interfaces_required` (the
// program's own start-up, which installs all of them) one that is missing
// is a fault of the start-up: each is reported as "ERROR: the interface
// %s  is not installed", the run ends there (no main loop, no write-back,
// no stop file) and answers dia_run_interfaces_missing. Without it each is
// a warning and the run goes on (the demos and stand-ins of the frame's
// program).
inline constexpr int dia_run_interfaces_missing = -100;
int dia_run(const char* start_file, const char* stop_file, zor_boolean graphics, int* program_status = nullptr,
            zor_boolean interfaces_required = false);
// The graphical start of the run on an open display: the frame's events,
// the icon caches and help, the applications' graphics and the first
// drawing of the loaded layers. Once per process; false (and graphics
// stay off) when it cannot be done. dia_run calls it; a batch run that
// opens its display late calls it then.
zor_boolean dia_start_graphics();
// Returns when it takes a stop_event.
void dia_main_loop();
// Draws every object of the layer for the first time; in batch mode the
// layers inside it too.
void dia_draw_layer_contents(Zor_object* layer);
// With the 3D switch on: every application hears of the basic node "file".
void dia_notify_file_node();
// Writes the model of one loaded layer back to its file. True when it was
// written or had nothing to write (not to be written, no file name); false,
// with the reason reported, when the write was refused or failed.
zor_boolean dia_write_back_layer(Zor_object* layer);

// A start or stop file: "Processing KEX file", then the file runs with the
// bounded argument vector; a file that cannot be read is reported. The
// interpreter's answer.
int dia_run_kex_file(const char* path);
// The argument vector of a run's KEX file.
std::vector<std::string> dia_run_arguments(const char* path, int argc, char* const* argv);

// What the run and the main loop need of the basic module. The base is a
// program without it: every layer with a file name is written back, the
// file name is the layer's own, access is the reservation service's.
class Dia_run_interface {
public:
    static constexpr const char* interface_name = "dialog run";
    static constexpr Zor_interface_need need = Zor_interface_need::display;
    virtual ~Dia_run_interface() = default;
    // The layer's user record is flagged as not to be written.
    virtual zor_boolean not_to_be_written(Zor_object* /*layer*/) { return false; }
    // The layer's file name (its symbolic name of kind "model"), expanded;
    // empty when it has none.
    virtual Zor_dynstring layer_file_name(Zor_object* layer);
    // Write access to a model opened read-only, and its release.
    virtual zor_boolean grant_write_access(const char* path);
    virtual void release_write_access(const char* /*path*/) {}
    // The location table's record of the access and its update after the
    // write; the file name kept in the basic module's settings.
    virtual void record_access(const char* /*path*/) {}
    virtual void update_location_table(const char* /*path*/) {}
    virtual void record_settings_file_name(const char* /*path*/) {}
    // The action node that a pseudo_temp_act_event carries; the base asks
    // the events' data (none without the basic module).
    virtual zor_node_rec* action_of_event(Zor_event* event);
};
Dia_run_interface& dia_run_services();
Dia_run_interface* dia_install_run_services(Dia_run_interface* services, const char* owner);

// The interfaces this library declares (runtime/zor_interfaces.h).
std::span<const Zor_interface_declaration> dialog_run_interfaces();
// The start-up check of an interactive program, once everything is
// installed: declares this library's interfaces beside those the start-up
// declared already and reports each one a program with a display must
// install that nothing installed (as a warning, or with `fault` as an
// error); answers how many.
int dia_report_missing_interfaces(zor_boolean fault = false);
