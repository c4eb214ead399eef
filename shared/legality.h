// The legality export: the game's rules and data as JSON.
#pragma once

// Writes the export to path; 0 on success.
int PcDumpLegality(const char *path);
