// Process services: restarting this process and running a child.
#pragma once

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
