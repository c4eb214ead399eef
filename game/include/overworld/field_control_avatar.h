// Field input and event triggers.
#pragma once
#include "vnt/types.h"

void RestartWildEncounterImmunitySteps(void);
