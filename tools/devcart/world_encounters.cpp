// The development cartridge's wild creatures: the route's tall grass holds
// each edition's own mix (the other edition's mix as its other table): the
// three first creatures and BURROWEE in both, CRAGNUB and DUSKMOTH in
// kestrel's only, VOLTWREN and GLOAMKIT in linnet's only; the land roll
// table, and the repel's end.
#include <cstring>

#include "overworld/wild_encounter.h"
#include "pc_addr.h"
#include "script/script_asm.h"
#include "world_content.h"

namespace devcart_world {

constexpr u8 kRouteGrassRate = 20;

// The route's twelve land slots by edition: species and levels. The first
// slots are the common ones.
struct Slot
{
    u16 species;
    u8 minLevel, maxLevel;
};
static const Slot kKestrelGrass[LAND_WILD_COUNT] = {
    {1, 2, 3},
    {3, 2, 3},
    {1, 3, 4},
    {3, 3, 4},
    {5, 2, 4},
    {7, 2, 4},
    {5, 3, 5},
    {7, 3, 5},
    {2, 4, 5},
    {6, 4, 5},
    {6, 5, 5},
    {5, 5, 5},
};
static const Slot kLinnetGrass[LAND_WILD_COUNT] = {
    {2, 2, 3},
    {4, 2, 3},
    {2, 3, 4},
    {4, 3, 4},
    {8, 2, 4},
    {7, 2, 4},
    {8, 3, 5},
    {7, 3, 5},
    {1, 4, 5},
    {3, 4, 5},
    {4, 5, 5},
    {8, 5, 5},
};

static void InstallTable(WildCritterHeader *headers, WildCritterInfo *infos, WildCritter *slots, const Slot *grass)
{
    for (u32 s = 0; s < LAND_WILD_COUNT; s++)
        slots[s] = WildCritter{grass[s].minLevel, grass[s].maxLevel, grass[s].species};
    infos[0].encounterRate = kRouteGrassRate;
    infos[0].wildCritter = PcAddrOf(&slots[0]);
    headers[0] = WildCritterHeader{};
    headers[0].mapGroup = kOutdoorGroup;
    headers[0].mapNum = kRoute;
    headers[0].landCrittersInfo = PcAddrOf(&infos[0]);
    headers[1] = WildCritterHeader{};
    headers[1].mapGroup = 0xFF;   // the end of the list
}

void InstallEncounters(int edition)
{
    memset(gWildCritterHeaders, 0, sizeof(gWildCritterHeaders));
    memset(gWildCritterHeadersOtherVersion, 0, sizeof(gWildCritterHeadersOtherVersion));
    memset(gWildCritterInfos, 0, sizeof(gWildCritterInfos));
    memset(gWildCritterInfosOtherVersion, 0, sizeof(gWildCritterInfosOtherVersion));
    memset(gWildCritterSlots, 0, sizeof(gWildCritterSlots));
    memset(gWildCritterSlotsOtherVersion, 0, sizeof(gWildCritterSlotsOtherVersion));
    bool linnet = edition == 2;
    InstallTable(gWildCritterHeaders, gWildCritterInfos, gWildCritterSlots, linnet ? kLinnetGrass : kKestrelGrass);
    InstallTable(gWildCritterHeadersOtherVersion, gWildCritterInfosOtherVersion, gWildCritterSlotsOtherVersion,
                 linnet ? kKestrelGrass : kLinnetGrass);
    // Rolls 20-97 not fixed by the game: slot 1 to 39, then ten a slot up
    // to slot 5, then five each for 6 and 7, four for 8, the rest slot 9.
    for (u32 i = 0; i < LAND_ROLL_COUNT; i++)
    {
        u32 r = i + 20;
        sLandRollSlots[i] = (u8)(r < 40 ? 1 : r < 80 ? 2 + (r - 40) / 10
                                          : r < 85   ? 6
                                          : r < 90   ? 7
                                          : r < 94   ? 8
                                                     : 9);
    }

    ScriptAsm a;
    memset(EventScript_RepelWoreOff, 0, EVENT_SCRIPT_REPEL_WORE_OFF_SIZE);
    ScriptAsmBegin(&a, EventScript_RepelWoreOff, EVENT_SCRIPT_REPEL_WORE_OFF_SIZE, "repel wore off");
    SA_lockall(&a);
    SA_message(&a, ScrLabel("text"));
    SA_waitmessage(&a);
    SA_waitbuttonpress(&a);
    SA_releaseall(&a);
    SA_end(&a);
    ScriptAsmLabel(&a, "text");
    AsmText(&a, "The repel wore off.");
    ScriptAsmFinish(&a);
}

}   // namespace devcart_world
