// The specials that run after decisive battles: entering the hall of fame
// and starting the white-out.
#include "battle/post_battle_event_funcs.h"
#include "critter/critter.h"
#include "frontend/hall_of_fame.h"
#include "overworld/overworld.h"
#include "script/event_data.h"
#include "script/script_critter_util.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/save_placement.h"

#define FLAG_SYS_GAME_CLEAR 0x82C
#define FLAG_SYS_CHAMPION_RIBBON_GIVEN 0x83B
#define GAME_STAT_FIRST_HOF_PLAY_TIME 1
#define GAME_STAT_RECEIVED_RIBBONS 42
#define HEAL_LOCATION_AFTER_HALL_OF_FAME 1

u16 EnterHallOfFame(void)
{
    HealPlayerParty();
    // The flag has to be read before it is set below, because its old value tells a first clear
    // from a repeat.
    if (FlagGet(FLAG_SYS_GAME_CLEAR))
    {
        gHasHallOfFameRecords = TRUE;
    }
    else
    {
        gHasHallOfFameRecords = FALSE;
        FlagSet(FLAG_SYS_GAME_CLEAR);
    }

    // Zero means no time is stored yet, so later visits keep the first one.
    if (GetGameStat(GAME_STAT_FIRST_HOF_PLAY_TIME) == 0)
    {
        // Hours sit above bit 16, minutes in bits 8 to 15 and seconds in the low byte: 10:05:30
        // becomes 655360 + 1280 + 30 = 656670.
        u32 time = ((u32)gSaveBlock2Ptr->playTimeHours << 16) | ((u32)gSaveBlock2Ptr->playTimeMinutes << 8) |
                   gSaveBlock2Ptr->playTimeSeconds;
        SetGameStat(GAME_STAT_FIRST_HOF_PLAY_TIME, time);
    }

    SetContinueGameWarpStatus();
    SetContinueGameWarpToHealLocation(HEAL_LOCATION_AFTER_HALL_OF_FAME);

    bool marked = false;
    for (u8 i = 0; i < PARTY_SIZE; i++)
    {
        Critter *critter = &gPlayerParty[i];
        // Empty slots, eggs and creatures that already have the ribbon are skipped.
        if (GetCritterData2(critter, CRITTER_FIELD_HAS_SPECIES, nullptr) &&
            !GetCritterData2(critter, CRITTER_FIELD_HEADER_IS_EGG, nullptr) &&
            !GetCritterData2(critter, CRITTER_FIELD_CHAMPION_RIBBON, nullptr))
        {
            u8 ribbon = 1;
            SetCritterData(critter, CRITTER_FIELD_CHAMPION_RIBBON, &ribbon);
            marked = true;
        }
    }
    // The statistic rises by one per visit, however many creatures were given the ribbon, and not
    // at all if none was.
    if (marked)
    {
        IncrementGameStat(GAME_STAT_RECEIVED_RIBBONS);
        FlagSet(FLAG_SYS_CHAMPION_RIBBON_GIVEN);
    }

    SetMainCallback2(CB2_DoHallOfFameScreen);
    return FALSE;
}

u16 SetCB2WhiteOut(void)
{
    SetMainCallback2(CB2_WhiteOut);
    return FALSE;
}
