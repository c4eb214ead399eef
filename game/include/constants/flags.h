// Event flag ids: the saved flag range and the flags more than one subsystem reads or writes.
#pragma once

#define FLAGS_COUNT 0x900   // saved flags 0x000-0x8FF; flag 0 is no flag

#define FLAG_NATIONAL_INDEX 0x840               // one of the three national index markers
#define FLAG_SHOWN_BOX_WAS_FULL_MESSAGE 0x843   // the box-was-full message has been shown
#define FLAG_SYS_GOT_BERRY_POUCH 0x847          // the berry pouch is in the bag
#define TRAINER_FLAGS_START 0x500               // a trainer's beaten flag is this + its id
#define TEMP_FLAGS_COUNT 0x20                   // flags 0x00-0x1F, cleared on every map change
#define SPECIAL_FLAGS_START 0x4000              // special flags, never saved
#define SPECIAL_FLAGS_COUNT 0x80
// Field states the map loads and warps reset.
#define FLAG_SYS_SAFARI_MODE 0x800
#define FLAG_SYS_ON_CYCLING_ROAD 0x802
#define FLAG_SYS_USE_STRENGTH 0x805
#define FLAG_SYS_FLASH_ACTIVE 0x806
#define FLAG_SYS_QL_DEPARTED 0x808
#define FLAG_SYS_UNKNOWN_830 0x830
#define FLAG_DONT_TRANSITION_MUSIC 0x4001   // special: warps and crossings keep the music
