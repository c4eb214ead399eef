// Event flag ids: the saved flag range and the flags more than one subsystem reads or writes.
#pragma once

#define FLAGS_COUNT 0x900                       // saved flags 0x000-0x8FF; flag 0 is no flag

#define FLAG_NATIONAL_INDEX 0x840               // one of the three national index markers
#define FLAG_SHOWN_BOX_WAS_FULL_MESSAGE 0x843   // the box-was-full message has been shown
