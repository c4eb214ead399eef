// The party status summary: the tray with one ball per party slot that
// slides in beside a side's healthbox area at a trainer battle's start and
// when a trainer sends in a new creature, and its fade and slide away.
#pragma once
#include "battle_scene/battle_controllers.h"
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define TAG_PARTY_SUMMARY_BAR_PLAYER_GFX 55052
#define TAG_PARTY_SUMMARY_BAR_OPPONENT_GFX 55053
#define TAG_PARTY_SUMMARY_BAR_PLAYER_PAL 55056
#define TAG_PARTY_SUMMARY_BAR_OPPONENT_PAL 55057
#define TAG_PARTY_SUMMARY_BALL_PLAYER_PAL 55058
#define TAG_PARTY_SUMMARY_BALL_OPPONENT_PAL 55059
#define TAG_PARTY_SUMMARY_BALL_PLAYER_GFX 55060
#define TAG_PARTY_SUMMARY_BALL_OPPONENT_GFX 55061

// The first of the ball's four looks in the interface tiles (healthy,
// empty, status condition, fainted); chosen: the four elements before the
// caught-ball mark.
#define PARTY_SUMMARY_BALL_ELEMENT 66
#define PARTY_SUMMARY_BALL_LOOK_EMPTY 1
#define PARTY_SUMMARY_BALL_LOOK_STATUS 2
#define PARTY_SUMMARY_BALL_LOOK_FAINTED 3

// --- Game data ---
// The tray sheet, compressed (0x200 bytes once decompressed); chosen: room
// for it stored as literals.
#define PARTY_SUMMARY_BAR_GFX_SIZE 0x200
#define PARTY_SUMMARY_BAR_GFX_WORDS 148
PC_ASSET_EXTERN(u32, gBattleInterface_PartySummaryBar_Gfx, PARTY_SUMMARY_BAR_GFX_WORDS);
// OAM records: the tray's and a ball's.
PC_ASSET_EXTERN(OamData, sOamData_PartySummary, 2);
// The tray's subsprites while showing and while leaving, with their counts;
// chosen: at most 8 each.
#define PARTY_SUMMARY_SUBSPRITES 8
PC_ASSET_EXTERN(Subsprite, sStatusSummaryBar_Subsprites_Enter, PARTY_SUMMARY_SUBSPRITES);
PC_ASSET_EXTERN(Subsprite, sStatusSummaryBar_Subsprites_Exit, PARTY_SUMMARY_SUBSPRITES);
PC_ASSET_EXTERN(u8, sStatusSummaryBar_SubspriteCounts, 2);

// Creates the tray and its six balls from the party as sent by the engine;
// the summary task's id.
u8 CreatePartyStatusSummarySprites(u8 battlerId, const HpAndStatus *partyInfo, bool8 isSwitchingCritters,
                                   bool8 isBattleStart);
// Installed by the controllers as the summary task's function to hide it.
void Task_HidePartyStatusSummary(u8 taskId);
void Task_HidePartyStatusSummary_BattleStart_1(u8 taskId);
void Task_HidePartyStatusSummary_BattleStart_2(u8 taskId);
void Task_HidePartyStatusSummary_DuringBattle(u8 taskId);
void SpriteCB_PartySummaryBar(Sprite *sprite);
void SpriteCB_PartySummaryBar_Exit(Sprite *sprite);
void SpriteCB_PartySummaryBall_OnBattleStart(Sprite *sprite);
void SpriteCB_PartySummaryBall_Exit(Sprite *sprite);
void SpriteCB_PartySummaryBall_OnSwitchout(Sprite *sprite);
