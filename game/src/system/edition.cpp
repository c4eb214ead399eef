// Edition constants: compiled once per library with ORVANE_EDITION 1 or 2.
#include "system/edition.h"

#include "frontend/title_screen.h"

#if !defined(ORVANE_EDITION)
#error "ORVANE_EDITION must be 1 (kestrel) or 2 (linnet)"
#endif

#if ORVANE_EDITION == 1
// Defines the gEdition record of constants; the preprocessor keeps one of two initialisers, so
// code shared by both builds reads its differences here.
const Edition gEdition = {
    1,
    "kestrel",
    "Critter Kestrel",
    "varda",
    "kestrel.crtr",
    "Kestrel",
    0x1C000,
    6,
    Task_FlameSpawner,
    gTitleScreenFlameSheets,
    gTitleScreenFlamePals,
    4,
    "KQTE",
};
#elif ORVANE_EDITION == 2
// Values are matched by position, so a new field needs a value at the same place in both records.
const Edition gEdition = {
    2,
    "linnet",
    "Critter Linnet",
    "varda",
    "linnet.crtr",
    "Linnet",
    0x20000,
    3,
    Task_LeafSpawner,
    gTitleScreenLeafSheets,
    gTitleScreenLeafPals,
    5,
    "LNTE",
};
#else
#error "unknown ORVANE_EDITION"
#endif
