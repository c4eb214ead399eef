// Battle set-up from the field: trainer battles, scripted and legendary battles.
#pragma once
#include "vnt/types.h"

// Wild and roamer battles from the field. Not built yet: each records its
// call and starts nothing.
void StartWildBattle(void);
void StartRoamerBattle(void);
// TRUE when the trainer's beaten flag (0x500 + id) is set.
bool8 HasTrainerBeenFought(u16 trainerId);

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
