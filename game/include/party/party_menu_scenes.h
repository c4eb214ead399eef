// The party menu's own first tasks: the first battle's party hint, the demo
// battle that plays the menu by itself, and the multi battle showcase.
#pragma once
#include "gfx/window.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define PARTY_SCENE_TEXT_CAPACITY 256   // chosen: a voice-over message

// --- Game data ---
PC_ASSET_EXTERN(u8, gText_ElderImportantToGetToKnowCritterThroughly, PARTY_SCENE_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ElderThisIsListOfCritter, PARTY_SCENE_TEXT_CAPACITY);
PC_ASSET_EXTERN(WindowTemplate, sWindowTemplate_FirstBattleElderVoiceover, 1);

// --- The first battle's party hint ---
// One step a frame; data word 0 keeps the voice-over window.
void Task_FirstBattleEnterParty_WaitFadeIn(u8 taskId);
void Task_FirstBattleEnterParty_DarkenScreen(u8 taskId);
void Task_FirstBattleEnterParty_WaitDarken(u8 taskId);
void Task_FirstBattleEnterParty_CreatePrinter(u8 taskId);
void Task_FirstBattleEnterParty_RunPrinterMsg1(u8 taskId);
void Task_FirstBattleEnterParty_LightenFirstCritterIcon(u8 taskId);
void Task_FirstBattleEnterParty_WaitLightenFirstCritterIcon(u8 taskId);
void Task_FirstBattleEnterParty_StartPrintMsg2(u8 taskId);
void Task_FirstBattleEnterParty_RunPrinterMsg2(u8 taskId);
void Task_FirstBattleEnterParty_FadeNormal(u8 taskId);
void Task_FirstBattleEnterParty_WaitFadeNormal(u8 taskId);
void PartyMenu_Elder_PrintText(u8 windowId, const u8 *text);
u8 FirstBattleEnterParty_CreateWindowAndMsg1Printer(void);
void FirstBattleEnterParty_DestroyVoiceoverWindow(u8 windowId);

// --- The demo battle ---
// Data word 0 counts the frames without a fade; B at any of them aborts.
void Task_PartyMenu_Critterdude(u8 taskId);
void Task_PartyMenu_CritterdudeStep(u8 taskId);
void Task_PartyMenuFromBag_Critterdude(u8 taskId);
void Task_PartyMenuFromBag_CritterdudeStep(u8 taskId);
// TRUE after starting the abort on a newly pressed B.
bool8 PartyMenuCritterdudeIsCancelled(u8 taskId);
// The exit callback after an abort: back to the tutorial television with
// the saved party.
void PartyMenuHandleCritterdudeCancel(void);

// --- The multi battle showcase ---
void ShowPartyMenuToShowcaseMultiBattleParty(void);
void Task_InitMultiPartnerPartySlideIn(u8 taskId);
void Task_MultiPartnerPartySlideIn(u8 taskId);
void Task_WaitAfterMultiPartnerPartySlideIn(u8 taskId);
void SlideMultiPartyMenuBoxSpritesOneStep(u8 taskId);
// Sets the sprite's x offset when x is not negative.
void MoveMultiPartyMenuBoxSprite(u8 spriteId, s16 x);
