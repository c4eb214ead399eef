// Event variable ids: the saved variable range and the variables more than one subsystem reads or
// writes.
#pragma once

#define VARS_START 0x4000
#define VARS_COUNT 0x100   // saved variables 0x4000-0x40FF

#define VAR_PC_BOX_TO_SEND_CRITTER 0x4037   // the box that receives creatures sent to the PC
#define VAR_NATIONAL_INDEX 0x404E           // one of the three national index markers
#define TEMP_VARS_COUNT 0x10                // 0x4000-0x400F, cleared on every map change
// Field states warps reset.
#define VAR_MAP_SCENE_UNKNOWN_404D 0x404D
#define VAR_MAP_SCENE_UNKNOWN_405E 0x405E
#define VAR_MAP_SCENE_UNKNOWN_406E 0x406E
