// The table of specials: the game functions scripts call by number with
// `special` and `specialvar`, and the healing-centre attendant scripts that
// lead into online play.
#include "script/specials.h"

#include "battle/battle_setup.h"
#include "battle/battle_records.h"
#include "battle/battle_tower.h"
#include "battle/post_battle_event_funcs.h"
#include "battle/safari_zone.h"
#include "critter/breeding.h"
#include "critter/critter.h"
#include "critter/critterdex.h"
#include "critter/daycare.h"
#include "critter/egg_hatch.h"
#include "critter/move_relearner.h"
#include "field/field_effect.h"
#include "field/field_weather_effects.h"
#include "field/script_movement.h"
#include "frontend/credits.h"
#include "frontend/save_dialog.h"
#include "frontend/start_menu.h"
#include "item/berry.h"
#include "item/berry_powder.h"
#include "item/easy_chat.h"
#include "item/item.h"
#include "item/money.h"
#include "item/player_pc.h"
#include "item/hof_pc.h"
#include "item/prof_pc.h"
#include "link/cable_club.h"
#include "link/link.h"
#include "link/trade.h"
#include "link/wireless.h"
#include "multiplayer/berry_crush.h"
#include "multiplayer/ccardscan_tool.h"
#include "multiplayer/critter_jump.h"
#include "multiplayer/mystery_gift.h"
#include "multiplayer/trirunner_berry_picking.h"
#include "multiplayer/union_room.h"
#include "online.h"
#include "overworld/field_camera.h"
#include "overworld/field_input.h"
#include "overworld/field_fadetransition.h"
#include "field/field_moves.h"
#include "overworld/avatar_sequences.h"
#include "overworld/player_avatar.h"
#include "overworld/field_poison.h"
#include "overworld/field_screen_effect.h"
#include "overworld/field_special_scene.h"
#include "overworld/field_tasks.h"
#include "overworld/overworld.h"
#include "overworld/roamer.h"
#include "overworld/save_location.h"
#include "overworld/trainer_see.h"
#include "overworld/rematch.h"
#include "overworld/wild_encounter.h"
#include "party/critter_storage.h"
#include "party/storage_pc_menu.h"
#include "party/party_menu.h"
#include "party/party_menu_battle_entry.h"
#include "party/party_menu_specials.h"
#include "pc_asset.h"
#include "script/critter_size_record.h"
#include "script/event_data.h"
#include "script/fame_checker.h"
#include "script/field_specials.h"
#include "script/help_system.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "script/script_asm.h"
#include "script/script_critter_util.h"
#include "script/script_menu.h"
#include "script/trainer_fan_club.h"
#include "script/trainer_tower.h"
#include "system/main.h"
#include "system/save_placement.h"

// Turns a script's call by number into a call of a game function. The number is an index into
// sSpecials, whose entries take no arguments and return a u16; functions of that type stand in the
// table directly, and others go through a small wrapper made by one of the macros below. Numbers
// without a function of their own hold this one, which does nothing. gSpecials and gSpecialsEnd
// publish the bounds of the table. Apart from the table, InitAttendantScripts writes three short
// scripts that jump into the online ones.
u16 NullFieldSpecial(void)
{
    // The same answer the wrappers give for functions without a result, so a script that stores
    // the result of an empty number gets 0 instead of a leftover value.
    return 0;
}

// --- Wrappers ---
// The table holds one function type; a function without a result answers 0
// through its wrapper, one with a narrower result widens it.

#define SPECIAL_VOID(fn)          \
    static u16 Special_##fn(void) \
    {                             \
        fn();                     \
        return 0;                 \
    }
// The cast applies to what the function returns, not to the function. A TRUE of 1 stays 1, a
// negative -1 would arrive as 0xFFFF, and anything wider than 16 bits keeps only its low half:
// 0x12345 would become 0x2345. Use this form whenever a script has to read the answer.
#define SPECIAL_RESULT(fn)        \
    static u16 Special_##fn(void) \
    {                             \
        return (u16)fn();         \
    }
// Has no return statement, so it fits only a function that never comes back; in C++, running off
// the end of a function that should return a value is undefined behaviour. DoSoftReset is its
// single user.
#define SPECIAL_NORETURN(fn)      \
    static u16 Special_##fn(void) \
    {                             \
        fn();                     \
    }

// The order of this list means nothing; a function's number comes from its place in the table
// alone. IsEnigmaBerryValid, for one, is second here but number 50 there. What matters is the
// choice of macro. SPECIAL_VOID always answers 0, so HasAtLeastOneBerry and
// HasEnoughCrittersForDoubleBattle give a script nothing through their return value, whatever they
// find. The table must name the Special_ version of a function listed here.
SPECIAL_VOID(HealPlayerParty)
SPECIAL_RESULT(IsEnigmaBerryValid)
SPECIAL_VOID(RegisteredItemHandleBikeSwap)
SPECIAL_RESULT(IsEnoughForCostInVar0x8005)
SPECIAL_VOID(SubtractMoneyFromVar0x8005)
SPECIAL_VOID(HasAtLeastOneBerry)
SPECIAL_VOID(DisplayBerryPowderVendorMenu)
SPECIAL_VOID(RemoveBerryPowderVendorMenu)
SPECIAL_RESULT(Script_HasEnoughBerryPowder)
SPECIAL_RESULT(Script_TakeBerryPowder)
SPECIAL_VOID(PrintPlayerBerryPowderAmount)
SPECIAL_VOID(CloseLink)
SPECIAL_VOID(SavePlayerParty)
SPECIAL_VOID(LoadPlayerParty)
SPECIAL_VOID(ChooseHalfPartyForBattle)
SPECIAL_VOID(HasEnoughCrittersForDoubleBattle)
SPECIAL_VOID(GetHornaxSizeRecordInfo)
SPECIAL_VOID(CompareHornaxSize)
SPECIAL_VOID(GetFlopfinSizeRecordInfo)
SPECIAL_VOID(CompareFlopfinSize)
SPECIAL_RESULT(CalculatePlayerPartyCount)
SPECIAL_VOID(DrawWholeMapView)
SPECIAL_VOID(Overworld_PlaySpecialMapMusic)
SPECIAL_RESULT(Script_IsFanClubMemberFanOfPlayer)
SPECIAL_RESULT(Script_GetNumFansOfPlayerInTrainerFanClub)
SPECIAL_VOID(Script_BufferFanClubTrainerName)
SPECIAL_VOID(Script_TryLoseFansFromPlayTimeAfterLinkBattle)
SPECIAL_VOID(Script_TryLoseFansFromPlayTime)
SPECIAL_VOID(Script_SetPlayerGotFirstFans)
SPECIAL_VOID(Script_UpdateTrainerFanClubGameClear)
SPECIAL_RESULT(Script_TryGainNewFanFromCounter)
SPECIAL_VOID(TeachMoveRelearnerMove)
SPECIAL_VOID(ChooseBattleTowerPlayerParty)
SPECIAL_VOID(ReducePlayerPartyToThree)
SPECIAL_RESULT(CreatePCMenu)
SPECIAL_NORETURN(DoSoftReset)
SPECIAL_RESULT(GetPlayerFacingDirection)
SPECIAL_VOID(StartDroughtWeatherBlend)
SPECIAL_VOID(LoadPlayerBag)
SPECIAL_RESULT(HasAllVardaCritters)
SPECIAL_RESULT(DoesPartyHaveEnigmaBerry)
SPECIAL_VOID(EnableNationalCritterdex)
SPECIAL_VOID(SetWalkingIntoSignVars)
SPECIAL_VOID(DisableMsgBoxWalkaway)
SPECIAL_VOID(OverworldWhiteOutGetMoneyLoss)
SPECIAL_VOID(Script_SetHelpContext)
SPECIAL_VOID(BackupHelpContext)
SPECIAL_VOID(RestoreHelpContext)
SPECIAL_RESULT(ValidateSavedWonderCard)
SPECIAL_VOID(QuestLog_CutRecording)
SPECIAL_RESULT(OpenMuseumFossilPic)
SPECIAL_RESULT(CloseMuseumFossilPic)
SPECIAL_VOID(SetHelpContextForMap)
SPECIAL_RESULT(IsNationalCritterdexEnabled)
SPECIAL_VOID(HelpSystem_Disable)
SPECIAL_VOID(HelpSystem_Enable)
SPECIAL_VOID(DrawWavehorseDestinationMenu)
SPECIAL_RESULT(GetSelectedWavehorseDestination)
SPECIAL_RESULT(HasAllCritters)
// The creature's species and item come from script variables.
static u16 Special_CreateEnemyEventCritter(void)
{
    // Written by hand because the call has a condition: the request in the script variables is
    // tested first, and the creature is created only if it passes. The text names this special to
    // the check, and the two variables carry the species and the item.
    if (ScriptCritterRequestFits("special CreateEnemyEventCritter", gSpecialVar_0x8004, gSpecialVar_0x8006))
        CreateEnemyEventCritter();
    // The answer is 0 whether or not a creature was created, so a script cannot learn from it that
    // the request was turned down.
    return 0;
}
// The day-care functions need wrappers of both kinds: GetDaycareState and the level and creature
// counts return an answer, while the others listed with SPECIAL_VOID answer 0.
// TakeCritterFromDaycare and TakeCritterFromRoute5Daycare are missing here because they already
// have the table's type and stand in it directly.
SPECIAL_VOID(GetDaycareCritterNicknames)
SPECIAL_RESULT(GetDaycareState)
SPECIAL_VOID(RejectEggFromDayCare)
SPECIAL_VOID(GiveEggFromDaycare)
SPECIAL_VOID(SetDaycareCompatibilityString)
SPECIAL_VOID(StoreSelectedCritterInDaycare)
SPECIAL_VOID(ChooseSendDaycareCritter)
SPECIAL_VOID(ShowDaycareLevelMenu)
SPECIAL_RESULT(GetNumLevelsGainedFromDaycare)
SPECIAL_VOID(GetDaycareCost)
SPECIAL_VOID(ScriptHatchCritter)
SPECIAL_VOID(EggHatch)
SPECIAL_VOID(Script_FacePlayer)
SPECIAL_VOID(Script_ClearHeldMovement)
SPECIAL_RESULT(DaycareCritterReceivedMail)
SPECIAL_RESULT(GetDaycareCritterCount)
SPECIAL_VOID(PutCritterInRoute5Daycare)
SPECIAL_VOID(GetCostToWithdrawRoute5DaycareCritter)
SPECIAL_RESULT(IsThereCritterInRoute5Daycare)
SPECIAL_RESULT(GetNumLevelsGainedForRoute5DaycareCritter)

// --- The table ---

static const SpecialFunc sSpecials[] = {
    Special_HealPlayerParty,                                 // 0
    SetCableClubWarp,                                        // 1
    DoCableClubWarp,                                         // 2
    ReturnFromLinkRoom,                                      // 3
    CleanupLinkRoomState,                                    // 4
    ExitLinkRoom,                                            // 5
    NullFieldSpecial,                                        // 6
    NullFieldSpecial,                                        // 7
    NullFieldSpecial,                                        // 8
    NullFieldSpecial,                                        // 9
    NullFieldSpecial,                                        // 10
    NullFieldSpecial,                                        // 11
    NullFieldSpecial,                                        // 12
    NullFieldSpecial,                                        // 13
    NullFieldSpecial,                                        // 14
    NullFieldSpecial,                                        // 15
    NullFieldSpecial,                                        // 16
    NullFieldSpecial,                                        // 17
    NullFieldSpecial,                                        // 18
    NullFieldSpecial,                                        // 19
    NullFieldSpecial,                                        // 20
    NullFieldSpecial,                                        // 21
    NullFieldSpecial,                                        // 22
    NullFieldSpecial,                                        // 23
    NullFieldSpecial,                                        // 24
    NullFieldSpecial,                                        // 25
    NullFieldSpecial,                                        // 26
    NullFieldSpecial,                                        // 27
    TryBattleLinkup,                                         // 28
    TryTradeLinkup,                                          // 29
    TryRecordMixLinkup,                                      // 30
    Special_CloseLink,                                       // 31
    EnterDuelhallPlayerSpot,                                 // 32
    EnterTradeSeat,                                          // 33
    StartWiredCableClubTrade,                                // 34
    CableClub_AskSaveTheGame,                                // 35
    NullFieldSpecial,                                        // 36
    NullFieldSpecial,                                        // 37
    NullFieldSpecial,                                        // 38
    Special_SavePlayerParty,                                 // 39
    Special_LoadPlayerParty,                                 // 40
    Special_ChooseHalfPartyForBattle,                        // 41
    Script_ShowLinkTrainerCard,                              // 42
    NullFieldSpecial,                                        // 43
    NullFieldSpecial,                                        // 44
    NullFieldSpecial,                                        // 45
    NullFieldSpecial,                                        // 46
    NullFieldSpecial,                                        // 47
    NullFieldSpecial,                                        // 48
    NullFieldSpecial,                                        // 49
    Special_IsEnigmaBerryValid,                              // 50
    GetTrainerBattleMode,                                    // 51
    ShowTrainerIntroSpeech,                                  // 52
    ShowTrainerCantBattleSpeech,                             // 53
    Script_HasTrainerBeenFought,                             // 54
    EndTrainerApproach,                                      // 55
    PlayTrainerEncounterMusic,                               // 56
    ShouldTryRematchBattle,                                  // 57
    IsTrainerReadyForRematch,                                // 58
    StartRematchBattle,                                      // 59
    ShowCritterStorageSystemPC,                              // 60
    Special_HasEnoughCrittersForDoubleBattle,                // 61
    NullFieldSpecial,                                        // 62
    NullFieldSpecial,                                        // 63
    NullFieldSpecial,                                        // 64
    NullFieldSpecial,                                        // 65
    NullFieldSpecial,                                        // 66
    NullFieldSpecial,                                        // 67
    NullFieldSpecial,                                        // 68
    HasLeadCritterBeenRenamed,                               // 69
    NullFieldSpecial,                                        // 70
    NullFieldSpecial,                                        // 71
    NullFieldSpecial,                                        // 72
    NullFieldSpecial,                                        // 73
    NullFieldSpecial,                                        // 74
    NullFieldSpecial,                                        // 75
    NullFieldSpecial,                                        // 76
    NullFieldSpecial,                                        // 77
    NullFieldSpecial,                                        // 78
    NullFieldSpecial,                                        // 79
    NullFieldSpecial,                                        // 80
    NullFieldSpecial,                                        // 81
    NullFieldSpecial,                                        // 82
    NullFieldSpecial,                                        // 83
    NullFieldSpecial,                                        // 84
    NullFieldSpecial,                                        // 85
    NullFieldSpecial,                                        // 86
    NullFieldSpecial,                                        // 87
    NullFieldSpecial,                                        // 88
    NullFieldSpecial,                                        // 89
    NullFieldSpecial,                                        // 90
    NullFieldSpecial,                                        // 91
    TryContestLinkup,                                        // 92
    Field_AskSaveTheGame,                                    // 93
    DoWateringBerryTreeAnim,                                 // 94
    ShowEasyChatScreen,                                      // 95
    ShowEasyChatMessage,                                     // 96
    NullFieldSpecial,                                        // 97
    NullFieldSpecial,                                        // 98
    NullFieldSpecial,                                        // 99
    NullFieldSpecial,                                        // 100
    NullFieldSpecial,                                        // 101
    NullFieldSpecial,                                        // 102
    NullFieldSpecial,                                        // 103
    NullFieldSpecial,                                        // 104
    NullFieldSpecial,                                        // 105
    NullFieldSpecial,                                        // 106
    NullFieldSpecial,                                        // 107
    NullFieldSpecial,                                        // 108
    NullFieldSpecial,                                        // 109
    NullFieldSpecial,                                        // 110
    NullFieldSpecial,                                        // 111
    NullFieldSpecial,                                        // 112
    NullFieldSpecial,                                        // 113
    NullFieldSpecial,                                        // 114
    NullFieldSpecial,                                        // 115
    NullFieldSpecial,                                        // 116
    NullFieldSpecial,                                        // 117
    NullFieldSpecial,                                        // 118
    Special_GetHornaxSizeRecordInfo,                         // 119
    Special_CompareHornaxSize,                               // 120
    Special_GetFlopfinSizeRecordInfo,                        // 121
    Special_CompareFlopfinSize,                              // 122
    NameRaterWasNicknameChanged,                             // 123
    BufferCritterNickname,                                   // 124
    IsCritterOTIDNotPlayers,                                 // 125
    NullFieldSpecial,                                        // 126
    NullFieldSpecial,                                        // 127
    BufferRandomHobbyOrLifestyleString,                      // 128
    NullFieldSpecial,                                        // 129
    Special_RegisteredItemHandleBikeSwap,                    // 130
    Special_CalculatePlayerPartyCount,                       // 131
    CountPartyNonEggCritters,                                // 132
    CountPartyAliveNonEggCritters_IgnoreVar0x8004Slot,       // 133
    NullFieldSpecial,                                        // 134
    NullFieldSpecial,                                        // 135
    NullFieldSpecial,                                        // 136
    NullFieldSpecial,                                        // 137
    NullFieldSpecial,                                        // 138
    NullFieldSpecial,                                        // 139
    NullFieldSpecial,                                        // 140
    ShowFieldMessageStringVar4,                              // 141
    Special_DrawWholeMapView,                                // 142
    GetPlayerXY,                                             // 143
    NullFieldSpecial,                                        // 144
    NullFieldSpecial,                                        // 145
    NullFieldSpecial,                                        // 146
    GetPlayerTrainerIdOnesDigit,                             // 147
    BufferBigGuyOrBigGirlString,                             // 148
    BufferSonOrDaughterString,                               // 149
    SetHiddenItemFlag,                                       // 150
    NullFieldSpecial,                                        // 151
    NullFieldSpecial,                                        // 152
    Special_Overworld_PlaySpecialMapMusic,                   // 153
    NullFieldSpecial,                                        // 154
    NullFieldSpecial,                                        // 155
    NullFieldSpecial,                                        // 156
    StartOldManTutorialBattle,                               // 157
    ChangeCritterNickname,                                   // 158
    ChoosePartyCritter,                                      // 159
    NullFieldSpecial,                                        // 160
    NullFieldSpecial,                                        // 161
    NullFieldSpecial,                                        // 162
    Special_Script_IsFanClubMemberFanOfPlayer,               // 163
    Special_Script_GetNumFansOfPlayerInTrainerFanClub,       // 164
    Special_Script_BufferFanClubTrainerName,                 // 165
    Special_Script_TryLoseFansFromPlayTimeAfterLinkBattle,   // 166
    Special_Script_TryLoseFansFromPlayTime,                  // 167
    Special_Script_SetPlayerGotFirstFans,                    // 168
    Special_Script_UpdateTrainerFanClubGameClear,            // 169
    Special_Script_TryGainNewFanFromCounter,                 // 170
    RockSmashWildEncounter,                                  // 171
    NullFieldSpecial,                                        // 172
    NullFieldSpecial,                                        // 173
    NullFieldSpecial,                                        // 174
    NullFieldSpecial,                                        // 175
    NullFieldSpecial,                                        // 176
    NullFieldSpecial,                                        // 177
    NullFieldSpecial,                                        // 178
    NullFieldSpecial,                                        // 179
    GetBattleOutcome,                                        // 180
    Special_GetDaycareCritterNicknames,                      // 181
    Special_GetDaycareState,                                 // 182
    Special_RejectEggFromDayCare,                            // 183
    Special_GiveEggFromDaycare,                              // 184
    Special_SetDaycareCompatibilityString,                   // 185
    GetSelectedCritterNicknameAndSpecies,                    // 186
    Special_StoreSelectedCritterInDaycare,                   // 187
    Special_ChooseSendDaycareCritter,                        // 188
    Special_ShowDaycareLevelMenu,                            // 189
    Special_GetNumLevelsGainedFromDaycare,                   // 190
    Special_GetDaycareCost,                                  // 191
    TakeCritterFromDaycare,                                  // 192
    Special_ScriptHatchCritter,                              // 193
    Special_EggHatch,                                        // 194
    Special_DaycareCritterReceivedMail,                      // 195
    ShowBattleRecords,                                       // 196
    Special_IsEnoughForCostInVar0x8005,                      // 197
    Special_SubtractMoneyFromVar0x8005,                      // 198
    TryFieldPoisonWhiteOut,                                  // 199
    SetCB2WhiteOut,                                          // 200
    NullFieldSpecial,                                        // 201
    NullFieldSpecial,                                        // 202
    NullFieldSpecial,                                        // 203
    NullFieldSpecial,                                        // 204
    EnterSafariMode,                                         // 205
    ExitSafariMode,                                          // 206
    NullFieldSpecial,                                        // 207
    NullFieldSpecial,                                        // 208
    NullFieldSpecial,                                        // 209
    NullFieldSpecial,                                        // 210
    NullFieldSpecial,                                        // 211
    GetCritterdexCount,                                      // 212
    GetProfEldersRatingMessage,                              // 213
    AnimatePcTurnOn,                                         // 214
    AnimatePcTurnOff,                                        // 215
    GetElevatorFloor,                                        // 216
    NullFieldSpecial,                                        // 217
    NullFieldSpecial,                                        // 218
    ChooseCritterForMoveRelearner,                           // 219
    SelectMoveDeleterMove,                                   // 220
    MoveDeleterForgetMove,                                   // 221
    BufferMoveDeleterNicknameAndMove,                        // 222
    GetNumMovesSelectedCritterHas,                           // 223
    Special_TeachMoveRelearnerMove,                          // 224
    NullFieldSpecial,                                        // 225
    NullFieldSpecial,                                        // 226
    GetPlayerAvatarBike,                                     // 227
    NullFieldSpecial,                                        // 228
    NullFieldSpecial,                                        // 229
    GetLeadCritterFriendship,                                // 230
    BattleTowerMapScript2,                                   // 231
    ChooseNextBattleTowerTrainer,                            // 232
    CheckPartyBattleTowerBanlist,                            // 233
    PrintBattleTowerTrainerGreeting,                         // 234
    BufferCardscanTrainerGreeting,                           // 235
    StartSpecialBattle,                                      // 236
    SetBattleTowerProperty,                                  // 237
    BattleTowerUtil,                                         // 238
    SetBattleTowerParty,                                     // 239
    SaveBattleTowerProgress,                                 // 240
    BattleTower_SoftReset,                                   // 241
    DetermineBattleTowerPrize,                               // 242
    GiveBattleTowerPrize,                                    // 243
    AwardBattleTowerRibbons,                                 // 244
    Special_ChooseBattleTowerPlayerParty,                    // 245
    ValidateCardscanTrainer,                                 // 246
    NullFieldSpecial,                                        // 247
    Special_ReducePlayerPartyToThree,                        // 248
    BedroomPC,                                               // 249
    PlayerPC,                                                // 250
    ShowTownMap,                                             // 251
    GetInGameTradeSpeciesInfo,                               // 252
    CreateInGameTradeCritter,                                // 253
    DoInGameTradeScene,                                      // 254
    GetTradeSpecies,                                         // 255
    NullFieldSpecial,                                        // 256
    NullFieldSpecial,                                        // 257
    NullFieldSpecial,                                        // 258
    NullFieldSpecial,                                        // 259
    NullFieldSpecial,                                        // 260
    NullFieldSpecial,                                        // 261
    Special_CreatePCMenu,                                    // 262
    HallOfFamePCBeginFade,                                   // 263
    ShowDiploma,                                             // 264
    NullFieldSpecial,                                        // 265
    NullFieldSpecial,                                        // 266
    NullFieldSpecial,                                        // 267
    NullFieldSpecial,                                        // 268
    NullFieldSpecial,                                        // 269
    LookThroughPorthole,                                     // 270
    Special_DoSoftReset,                                     // 271
    EnterHallOfFame,                                         // 272
    AnimateElevator,                                         // 273
    NullFieldSpecial,                                        // 274
    SpawnCameraObject,                                       // 275
    RemoveCameraObject,                                      // 276
    NullFieldSpecial,                                        // 277
    NullFieldSpecial,                                        // 278
    NullFieldSpecial,                                        // 279
    NullFieldSpecial,                                        // 280
    NullFieldSpecial,                                        // 281
    NullFieldSpecial,                                        // 282
    NullFieldSpecial,                                        // 283
    NullFieldSpecial,                                        // 284
    BufferCardscanTrainerName,                               // 285
    GetRandomSlotMachineId,                                  // 286
    Special_GetPlayerFacingDirection,                        // 287
    NullFieldSpecial,                                        // 288
    NullFieldSpecial,                                        // 289
    NullFieldSpecial,                                        // 290
    NullFieldSpecial,                                        // 291
    LeadCritterHasEffortRibbon,                              // 292
    GiveLeadCritterEffortRibbon,                             // 293
    AreLeadCritterEVsMaxedOut,                               // 294
    Special_Script_FacePlayer,                               // 295
    Special_Script_ClearHeldMovement,                        // 296
    InitRoamer,                                              // 297
    NullFieldSpecial,                                        // 298
    PlayerHasGrassCritterInParty,                            // 299
    NullFieldSpecial,                                        // 300
    NullFieldSpecial,                                        // 301
    IsStarterFirstStageInParty,                              // 302
    NullFieldSpecial,                                        // 303
    IsThereRoomInAnyBoxForMoreCritter,                       // 304
    NullFieldSpecial,                                        // 305
    DrawElevatorCurrentFloorWindow,                          // 306
    NullFieldSpecial,                                        // 307
    IsCritterpoxInParty,                                     // 308
    SetRimefallCaveCrackedIceMetatiles,                      // 309
    ShakeScreen,                                             // 310
    StartTerroxTidalonBattle,                                // 311
    StartLegendaryBattle,                                    // 312
    StartGolmarBattle,                                       // 313
    SetUpTrainerMovement,                                    // 314
    NullFieldSpecial,                                        // 315
    NullFieldSpecial,                                        // 316
    Special_StartDroughtWeatherBlend,                        // 317
    DoDiveWarp,                                              // 318
    DoFallWarp,                                              // 319
    NullFieldSpecial,                                        // 320
    NullFieldSpecial,                                        // 321
    SetCardscanTrainerGfxId,                                 // 322
    StartReefholdBattle,                                     // 323
    NullFieldSpecial,                                        // 324
    NullFieldSpecial,                                        // 325
    NullFieldSpecial,                                        // 326
    GetPartyCritterSpecies,                                  // 327
    IsSelectedCritterEgg,                                    // 328
    NullFieldSpecial,                                        // 329
    NullFieldSpecial,                                        // 330
    Special_LoadPlayerBag,                                   // 331
    Script_FadeOutMapMusic,                                  // 332
    NullFieldSpecial,                                        // 333
    NullFieldSpecial,                                        // 334
    Special_HasAllVardaCritters,                             // 335
    IsCritterOTNameNotPlayers,                               // 336
    NullFieldSpecial,                                        // 337
    Dummy_TryEnableMarqueeTrainerBattleTower,                // 338
    Special_DoesPartyHaveEnigmaBerry,                        // 339
    NullFieldSpecial,                                        // 340
    SetPostgameFlags,                                        // 341
    StartBonegrimBattle,                                     // 342
    ForcePlayerOntoBike,                                     // 343
    FieldSpecial_ListMenu,                                   // 344
    ReturnToListMenu,                                        // 345
    DoPicboxCancel,                                          // 346
    SetPortvaleTrashCans,                                    // 347
    FrostsprayIslandsB4F_CurrentDumpsPlayerOnLand,           // 348
    SampleSaltmereCritterAndReward,                          // 349
    CheckAddCoins,                                           // 350
    Special_GetDaycareCritterCount,                          // 351
    CloseElevatorCurrentFloorWindow,                         // 352
    ForcePlayerToStartSurfing,                               // 353
    GetStarterSpecies,                                       // 354
    SetSeenCritter,                                          // 355
    RoRovuzeResetObjectMovementAfterChargeComplete,          // 356
    ShouldShowBoxWasFullMessage,                             // 357
    ChangeBoxCritterNickname,                                // 358
    UpdateTrainerCardPhotoIcons,                             // 359
    StickerManGetBragFlags,                                  // 360
    SetUsedCrtrCenterQuestLogEvent,                          // 361
    IsWirelessAdapterConnected,                              // 362
    TryBecomeLinkLeader,                                     // 363
    TryJoinLinkGroup,                                        // 364
    RunUnionRoom,                                            // 365
    ShowWirelessCommunicationScreen,                         // 366
    Special_EnableNationalCritterdex,                        // 367
    Special_SetWalkingIntoSignVars,                          // 368
    Special_DisableMsgBoxWalkaway,                           // 369
    RoRovuzeFreezeObjectsAfterChargeComplete,                // 370
    SetFlavorTextFlagFromSpecialVars,                        // 371
    UpdatePickStateFromSpecialVar8005,                       // 372
    Special_OverworldWhiteOutGetMoneyLoss,                   // 373
    Special_PutCritterInRoute5Daycare,                       // 374
    Special_GetCostToWithdrawRoute5DaycareCritter,           // 375
    Special_IsThereCritterInRoute5Daycare,                   // 376
    Special_GetNumLevelsGainedForRoute5DaycareCritter,       // 377
    TakeCritterFromRoute5Daycare,                            // 378
    DoWavehorseFerryScene,                                   // 379
    DoesPlayerPartyContainSpecies,                           // 380
    Special_Script_SetHelpContext,                           // 381
    Special_BackupHelpContext,                               // 382
    Special_RestoreHelpContext,                              // 383
    Special_ValidateSavedWonderCard,                         // 384
    SetUnlockedCritterdexFlags,                              // 385
    InitUnionRoom,                                           // 386
    BufferUnionRoomPlayerName,                               // 387
    QuestLog_StartRecordingInputsAfterDeferredEvent,         // 388
    GetMartClerkObjectId,                                    // 389
    GetMysteryGiftCardStat,                                  // 390
    GetQuestLogState,                                        // 391
    Special_QuestLog_CutRecording,                           // 392
    WonderNews_GetRewardInfo,                                // 393
    GetPCBoxToSendCritter,                                   // 394
    Special_OpenMuseumFossilPic,                             // 395
    Special_CloseMuseumFossilPic,                            // 396
    ChooseCritterForMoveTutor,                               // 397
    ChooseCritterForWirelessMinigame,                        // 398
    SetBattledTrainerFlag,                                   // 399
    Special_SetHelpContextForMap,                            // 400
    DoSSCorvinaDepartureCutscene,                            // 401
    IsCritterJumpSpeciesInParty,                             // 402
    Special_IsNationalCritterdexEnabled,                     // 403
    CallTrainerTowerFunc,                                    // 404
    ShowCritterJumpRecords,                                  // 405
    BufferTMHMMoveName,                                      // 406
    PosieMassageServices,                                    // 407
    Special_HelpSystem_Disable,                              // 408
    Special_HelpSystem_Enable,                               // 409
    SetPostgameFlags,                                        // 410
    Special_HasAtLeastOneBerry,                              // 411
    Special_DisplayBerryPowderVendorMenu,                    // 412
    Special_RemoveBerryPowderVendorMenu,                     // 413
    Special_Script_HasEnoughBerryPowder,                     // 414
    Special_Script_TakeBerryPowder,                          // 415
    Special_PrintPlayerBerryPowderAmount,                    // 416
    DoCritterLeagueLightingEffect,                           // 417
    ShowVezevEzidaRankings,                                  // 418
    CapeholmGetMoveToTeachLeadCritter,                       // 419
    HasLearnedAllMovesFromCapeholmTutor,                     // 420
    DoCredits,                                               // 421
    ShowTrirunnerBerryPickingRecords,                        // 422
    Special_DrawWavehorseDestinationMenu,                    // 423
    Special_GetSelectedWavehorseDestination,                 // 424
    GetWavehorseNumber,                                      // 425
    Special_GetPlayerFacingDirection,                        // 426
    DoQuadrixTriangleInteraction,                            // 427
    SetQuadrixTrianglePalette,                               // 428
    IsPlayerLeftOfPortvaleSailor,                            // 429
    IsBadEggInParty,                                         // 430
    ReadTrainerTowerAndValidate,                             // 431
    Special_HasAllCritters,                                  // 432
    IsPlayerNotInTrainerTowerLobby,                          // 433
    BrailleCursorToggle,                                     // 434
    Script_ResetUnionRoomTrade,                              // 435
    PlayerPartyContainsSpeciesWithPlayerID,                  // 436
    AnimateTeleporterHousing,                                // 437
    IsTrirunnerInParty,                                      // 438
    AnimateTeleporterCable,                                  // 439
    InitElevatorFloorSelectMenuPos,                          // 440
    UpdateIsoldeDollCollection,                              // 441
    LoopWingFlapSound,                                       // 442
    Special_CreateEnemyEventCritter,                         // 443
    Online_OpenScreen,                                       // 444
    Online_IsConnected,                                      // 445
    Online_BufferServerName,                                 // 446
    Online_BufferTarget,                                     // 447
    Online_SendRequest,                                      // 448
    Online_AcceptRequest,                                    // 449
    Online_DeclineRequest,                                   // 450
    Online_SessionKind,                                      // 451
    Online_StartBattle,                                      // 452
    Online_StartTrade,                                       // 453
    Online_HasAccount,                                       // 454
    Online_BlindTrade,                                       // 455
    Online_CollectMail,                                      // 456
    Online_OpenTradepost,                                    // 457
    Online_TradepostCheckOffer,                              // 458
    Online_TradepostDeposit,                                 // 459
    Online_TradepostOffer,                                   // 460
    Online_TradepostWithdraw,                                // 461
    Online_AddFriend,                                        // 462
    Online_OpenMarket,                                       // 463
    Online_GuideWalk,                                        // 464
    Online_GuideRemove,                                      // 465
    Online_ReturnOffline,                                    // 466
};
// Stops the build when an entry is added or dropped without changing SPECIALS_COUNT. By the
// numbers beside the entries the table runs from 0 to 466, which makes 467. The check sees only
// the total: two swapped entries, or a wrong number in a comment, pass unnoticed. Inserting in the
// middle shifts every later number, so that scripts holding the old ones call the wrong function;
// a new special therefore belongs at the end, and a retired one should leave NullFieldSpecial in
// its place.
static_assert(sizeof(sSpecials) / sizeof(sSpecials[0]) == SPECIALS_COUNT);

// The table itself is private to this module; others reach it through this pointer. Both the
// pointer and the entries are const, so the table cannot be changed through it.
const SpecialFunc *const gSpecials = sSpecials;
// Points one past the last entry, so it serves as a limit and must not be called through. A number
// n is valid when gSpecials + n lies below it: with 467 entries, 466 passes and 467 is the first
// to fail. It is computed from SPECIALS_COUNT, which the assertion above keeps equal to the real
// size.
const SpecialFunc *const gSpecialsEnd = sSpecials + SPECIALS_COUNT;

// --- Attendant scripts ---
// Map data names these scripts; each is a goto into online play and an end,
// written once the asset pack has filled the game data.

PC_ASSET_DATA(u8, Common_EventScript_WirelessClubAttendant, ATTENDANT_SCRIPT_SIZE);
// Has the same fixed capacity as the other two attendant scripts, as WriteRedirect assumes
// ATTENDANT_SCRIPT_SIZE for whichever buffer it gets.
PC_ASSET_DATA(u8, Common_EventScript_UnionRoomAttendant, ATTENDANT_SCRIPT_SIZE);
// Whatever the buffer held before, InitAttendantScripts writes the redirect from its first byte,
// so a script that starts here goes straight to the online one.
PC_ASSET_DATA(u8, Common_EventScript_DirectCornerAttendant, ATTENDANT_SCRIPT_SIZE);

// Writes a two-command script, a goto to the target followed by an end, into a buffer that must
// have room for ATTENDANT_SCRIPT_SIZE bytes. Because the buffer itself is rewritten, its address
// stays the same, and map data that refers to it needs no change. The name labels the script for
// the script assembler.
static void WriteRedirect(u8 *script, const u8 *target, const char *name)
{
    // One record serves all calls, since it is static. Each call begins and finishes its own
    // script before the next one starts, so calls must not be nested or run at the same time.
    static ScriptAsm sAsm;
    // Ties the record to this buffer and its capacity, so it has to come before any command is
    // written.
    ScriptAsmBegin(&sAsm, script, ATTENDANT_SCRIPT_SIZE, name);
    // The goto takes a script address, not a plain pointer, which is why the target passes through
    // ScrAddr.
    SA_goto(&sAsm, ScrAddr(target));
    // Not reached in normal running, as the goto leaves for good; it closes the script so that the
    // commands do not run on into whatever follows.
    SA_end(&sAsm);
    // Must follow the last command, as it completes the script that ScriptAsmBegin opened; nothing
    // may be added after it.
    ScriptAsmFinish(&sAsm);
}

// Must run after the asset pack has been loaded, because loading later would overwrite the
// redirects. Running it again writes the same three redirects once more.
void InitAttendantScripts(void)
{
    // Sets up the online scripts before the redirects below are pointed at them, so an attendant
    // never leads to a script that has not been prepared.
    InitOnlineScripts();
    // The general attendant opens the online attendant's own script; the other two lead directly
    // to one particular service.
    WriteRedirect(Common_EventScript_WirelessClubAttendant, Online_EventScript_Attendant, "wireless club attendant");
    // The target differs from what the script's name suggests: this attendant leads to the global
    // trade script. The special RunUnionRoom keeps its own number in the table and is not
    // affected.
    WriteRedirect(Common_EventScript_UnionRoomAttendant, Online_EventScript_GlobalTrade, "union room attendant");
    // Here too the name and the destination differ, as this attendant leads to the market script.
    // To send an attendant elsewhere, change the target here; the map data can stay as it is.
    WriteRedirect(Common_EventScript_DirectCornerAttendant, Online_EventScript_Market, "direct corner attendant");
}
