// Battle set-up from the field: trainer battles, scripted and legendary battles (not built yet).
#include "battle/battle_setup.h"

#include "overworld/overworld.h"
#include "script/event_data.h"

#define TRAINER_FLAGS_START 0x500

u16 GetTrainerBattleMode(void)
{
    FieldPlaceholderCalled("GetTrainerBattleMode");
    return 0;
}

u16 ShowTrainerIntroSpeech(void)
{
    FieldPlaceholderCalled("ShowTrainerIntroSpeech");
    return 0;
}

u16 ShowTrainerCantBattleSpeech(void)
{
    FieldPlaceholderCalled("ShowTrainerCantBattleSpeech");
    return 0;
}

u16 Script_HasTrainerBeenFought(void)
{
    FieldPlaceholderCalled("Script_HasTrainerBeenFought");
    return 0;
}

u16 PlayTrainerEncounterMusic(void)
{
    FieldPlaceholderCalled("PlayTrainerEncounterMusic");
    return 0;
}

u16 StartRematchBattle(void)
{
    FieldPlaceholderCalled("StartRematchBattle");
    return 0;
}

u16 StartOldManTutorialBattle(void)
{
    FieldPlaceholderCalled("StartOldManTutorialBattle");
    return 0;
}

u16 SetCB2WhiteOut(void)
{
    FieldPlaceholderCalled("SetCB2WhiteOut");
    return 0;
}

u16 EnterHallOfFame(void)
{
    FieldPlaceholderCalled("EnterHallOfFame");
    return 0;
}

u16 StartTerroxTidalonBattle(void)
{
    FieldPlaceholderCalled("StartTerroxTidalonBattle");
    return 0;
}

u16 StartLegendaryBattle(void)
{
    FieldPlaceholderCalled("StartLegendaryBattle");
    return 0;
}

u16 StartGolmarBattle(void)
{
    FieldPlaceholderCalled("StartGolmarBattle");
    return 0;
}

u16 SetUpTrainerMovement(void)
{
    FieldPlaceholderCalled("SetUpTrainerMovement");
    return 0;
}

u16 StartReefholdBattle(void)
{
    FieldPlaceholderCalled("StartReefholdBattle");
    return 0;
}

u16 StartBonegrimBattle(void)
{
    FieldPlaceholderCalled("StartBonegrimBattle");
    return 0;
}

u16 SetBattledTrainerFlag(void)
{
    FieldPlaceholderCalled("SetBattledTrainerFlag");
    return 0;
}

// --- Field battles not built yet ---

void StartWildBattle(void)
{
    FieldPlaceholderCalled("StartWildBattle");
}

void StartRoamerBattle(void)
{
    FieldPlaceholderCalled("StartRoamerBattle");
}

bool8 HasTrainerBeenFought(u16 trainerId)
{
    return FlagGet((u16)(TRAINER_FLAGS_START + trainerId));
}
