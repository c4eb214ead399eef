// Process services: restarting this process, running a child and finding a
// program.
#pragma once
#include <string>

// Replaces this process with a new run of its own executable and its own
// original command line (descriptors are close-on-exec). Returns only on
// failure.
void PcExecSelf(void);

// Runs the program at path with argv (argv[0] included, null-terminated),
// inheriting the standard streams, and waits for it. Returns its exit code;
// a child ended by a signal counts as 2; -1 when it could not start.
int PcSpawnAndWait(const char *path, char *const argv[]);

// The same, with the child started in workDir (null: this process's working
// directory).
int PcSpawnAndWaitIn(const char *path, char *const argv[], const char *workDir);

// The full path of an executable named `name` in a PATH folder; empty when
// there is none. Empty folder entries (which would mean the working
// directory) and relative ones are not searched.
std::string PcFindProgram(const char *name);

// Runs the program with argv (no shell), its standard input and error on
// /dev/null, and collects its standard output; true when it exited 0.
bool PcRunForOutput(const char *program, char *const argv[], std::string *output);

// SIGINT and SIGTERM ask the run to stop (a headless run ends as a closed
// window does) instead of killing it; PcStopRequested tells whether one came.
void PcStopSignalsInstall(void);
bool PcStopRequested(void);
