// Battle set-up from the field: trainer battles, scripted and legendary battles.
#pragma once
#include "vnt/types.h"

// Specials not built yet: each records its call and answers 0.
u16 GetTrainerBattleMode(void);
u16 ShowTrainerIntroSpeech(void);
u16 ShowTrainerCantBattleSpeech(void);
u16 Script_HasTrainerBeenFought(void);
u16 PlayTrainerEncounterMusic(void);
u16 StartRematchBattle(void);
u16 StartOldManTutorialBattle(void);
u16 SetCB2WhiteOut(void);
u16 EnterHallOfFame(void);
u16 StartTerroxTidalonBattle(void);
u16 StartLegendaryBattle(void);
u16 StartGolmarBattle(void);
u16 SetUpTrainerMovement(void);
u16 StartReefholdBattle(void);
u16 StartBonegrimBattle(void);
u16 SetBattledTrainerFlag(void);

// --- Trainer battles from sight (not built yet) ---
// Whether the trainer whose script this is was beaten: answers what the
// tests set (FALSE at first).
bool8 GetTrainerFlagFromScriptPointer(const u8 *data);
void SetTrainerBeatenForTest(bool8 beaten);
// Records the object and its script and starts nothing.
void ConfigureAndSetUpOneTrainerBattle(u8 trainerObjEventId, const u8 *trainerScript);
struct TrainerBattleSetUpRecord
{
    u32 count;
    u8 objectEventId;
    const u8 *script;
};
extern TrainerBattleSetUpRecord gTrainerBattleSetUpForTest;
