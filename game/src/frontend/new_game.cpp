// The front end's game-state resets: the boot-time reset of menu and party
// globals, the default options, the trainer id functions, and the data of a
// brand-new game placed in the start room.
#include "frontend/new_game.h"

#include <cstddef>
#include <cstring>

#include "battle/battle_main.h"
#include "battle/battle_records.h"
#include "critter/critter.h"
#include "item/berry.h"
#include "item/berry_pouch.h"
#include "item/berry_powder.h"
#include "item/easy_chat.h"
#include "item/item.h"
#include "item/mail_data.h"
#include "item/money.h"
#include "item/player_pc.h"
#include "item/tm_case.h"
#include "multiplayer/critter_jump.h"
#include "multiplayer/mystery_gift.h"
#include "multiplayer/union_room.h"
#include "multiplayer/union_room_chat.h"
#include "overworld/overworld.h"
#include "overworld/renewable_hidden_items.h"
#include "overworld/roamer.h"
#include "overworld/wild_encounter.h"
#include "party/critter_storage.h"
#include "script/critter_size_record.h"
#include "script/event_data.h"
#include "script/fame_checker.h"
#include "script/quest_log.h"
#include "script/script.h"
#include "script/trainer_fan_club.h"
#include "script/trainer_tower.h"
#include "system/main.h"
#include "system/play_time.h"
#include "system/random.h"
#include "system/save_blocks.h"
#include "system/save_placement.h"

// Resets the globals and save-block fields that must hold known values at boot and when a new game
// begins. The two entry points differ in reach: ResetMenuAndCritterGlobals writes no save-block
// field itself, while NewGameInitData rebuilds the player's progress through gSaveBlock1Ptr and
// gSaveBlock2Ptr, using the smaller resets here as steps. Options stand apart, since
// NewGameInitData calls neither SetDefaultOptions nor Sav2_ClearSetDefault. Both save-block
// pointers must be valid before the functions that write through them run.
PC_ASSET_DATA(u8, EventScript_ResetAllMapFlags, EVENT_SCRIPT_RESET_ALL_MAP_FLAGS_SIZE);

bool8 gDifferentSaveFile;

// The options word follows the button mode: text speed bits 0-2, window
// frame 3-7, sound 8, battle style 9, battle scene off 10, region map zoom
// 11; bits 12-15 are not options and keep their value.
#define OPTIONS_WORD_OFFSET 20
#define OPTIONS_KEPT_BITS 0xF000
#define OPTIONS_TEXT_SPEED_SHIFT 0
#define OPTIONS_FRAME_SHIFT 3
#define OPTIONS_SOUND_SHIFT 8
#define OPTIONS_BATTLE_STYLE_SHIFT 9
#define OPTIONS_BATTLE_SCENE_OFF_SHIFT 10
#define OPTIONS_REGION_MAP_ZOOM_SHIFT 11
// The options word is reached by raw byte offset, so these checks tie that offset to the struct:
// the word starts one byte past optionsButtonMode and ends where reserved_0016 begins. Moving
// either field stops the build instead of letting SetDefaultOptions overwrite a neighbour.
static_assert(offsetof(SaveBlock2, optionsButtonMode) + 1 == OPTIONS_WORD_OFFSET);
static_assert(offsetof(SaveBlock2, reserved_0016) == OPTIONS_WORD_OFFSET + 2);

#define OPTIONS_TEXT_SPEED_MID 1
#define OPTIONS_SOUND_MONO 0
#define OPTIONS_BATTLE_STYLE_SHIFT_MODE 0

// The start room and the starting money.
#define START_MAP_GROUP 4
#define START_MAP_NUM 1
#define START_X 6
#define START_Y 6
#define START_MONEY 3000

// --- Boot-time resets ---

void ResetMenuAndCritterGlobals(void)
{
    // Cleared here and set to TRUE by NewGameInitData, so the flag tells a fresh boot from a
    // session in which a new game was started.
    gDifferentSaveFile = FALSE;
    ZeroPlayerPartyCritters();
    ZeroEnemyPartyCritters();
    ResetBagCursorPositions();
    ResetTMCaseCursorPos();
    BerryPouch_CursorResetToTop();
    ResetQuestLog();
    SeedWildEncounterRng(Random());
    ResetSpecialVars();
}

void SetDefaultOptions(void)
{
    u8 *save = reinterpret_cast<u8 *>(gSaveBlock2Ptr);
    gSaveBlock2Ptr->optionsButtonMode = OPTIONS_BUTTON_MODE_HELP;
    u16 word;
    memcpy(&word, save + OPTIONS_WORD_OFFSET, sizeof(word));
    // Only the text speed adds a set bit, because the other defaults are all 0. An old word of
    // 0xAFFF becomes 0xA000 | 1 = 0xA001.
    word = (u16)((word & OPTIONS_KEPT_BITS) | (OPTIONS_TEXT_SPEED_MID << OPTIONS_TEXT_SPEED_SHIFT) | (0 << OPTIONS_FRAME_SHIFT) | (OPTIONS_SOUND_MONO << OPTIONS_SOUND_SHIFT) | (OPTIONS_BATTLE_STYLE_SHIFT_MODE << OPTIONS_BATTLE_STYLE_SHIFT) | (0 << OPTIONS_BATTLE_SCENE_OFF_SHIFT) | (0 << OPTIONS_REGION_MAP_ZOOM_SHIFT));
    memcpy(save + OPTIONS_WORD_OFFSET, &word, sizeof(word));
}

void Sav2_ClearSetDefault(void)
{
    // The clear has to come first, or it would wipe the defaults. It also decides what
    // SetDefaultOptions finds in the four bits it preserves.
    ClearSav2();
    SetDefaultOptions();
}

// --- Trainer id ---

void SetTrainerId(u32 trainerId, u8 *dst)
{
    // Stores the lowest byte first whatever the host byte order, so 0x12345678 becomes 78 56 34
    // 12. The destination needs room for four bytes and no alignment.
    dst[0] = (u8)trainerId;
    dst[1] = (u8)(trainerId >> 8);
    dst[2] = (u8)(trainerId >> 16);
    dst[3] = (u8)(trainerId >> 24);
}

void CopyTrainerId(u8 *dst, const u8 *src)
{
    for (s32 i = 0; i < TRAINER_ID_LENGTH; i++)
        dst[i] = src[i];
}

void InitPlayerTrainerId(void)
{
    // The random half is widened to u32 before the shift, so a value with its top bit set does not
    // shift into the sign of an int.
    u32 trainerId = ((u32)Random() << 16) | GetGeneratedTrainerIdLower();
    SetTrainerId(trainerId, gSaveBlock2Ptr->playerTrainerId);
}

// --- New game ---

void ClearCritterdexFlags(void)
{
    // Only the owned and seen arrays are zeroed; other critterdex fields are left alone.
    memset(gSaveBlock2Ptr->critterdex.owned, 0, sizeof(gSaveBlock2Ptr->critterdex.owned));
    memset(gSaveBlock2Ptr->critterdex.seen, 0, sizeof(gSaveBlock2Ptr->critterdex.seen));
}

void ClearBattleTower(void)
{
    memset(&gSaveBlock2Ptr->battleTower, 0, sizeof(gSaveBlock2Ptr->battleTower));
}

void WarpToPlayersRoom(void)
{
    // WarpIntoMap takes no arguments, so the destination has to be set before it is called.
    SetWarpDestination(START_MAP_GROUP, START_MAP_NUM, -1, START_X, START_Y);
    WarpIntoMap();
}

void ResetMiniGamesResults(void)
{
    VezevEzida *presses = &gSaveBlock2Ptr->vezevEzida;
    memset(presses, 0, sizeof(*presses));
    // Written after the memset, because the memset covers berryPowderAmount too and would erase
    // whatever SetBerryPowder stored.
    SetBerryPowder(&presses->berryPowderAmount, 0);
    ResetCritterJumpRecords();
    memset(&gSaveBlock2Ptr->berryPick, 0, sizeof(gSaveBlock2Ptr->berryPick));
}

void NewGameInitData(void)
{
    u8 rivalName[PLAYER_NAME_LENGTH + 1];
    // The rival's name lives in save block 1, so it is held on the stack while that block is reset
    // and put back near the end. Both copies move the full fixed size, terminator slot included.
    memcpy(rivalName, gSaveBlock1Ptr->rivalName, sizeof(rivalName));
    gDifferentSaveFile = TRUE;
    gSaveBlock2Ptr->encryptionKey = 0;
    ZeroPlayerPartyCritters();
    ZeroEnemyPartyCritters();
    ClearBattleTower();
    // Must precede every step that fills save block 1, such as the starting money and
    // registeredItem, or their values would be lost.
    ClearSav1();
    ClearMailData();
    gSaveBlock2Ptr->unkFlag1 = TRUE;
    gSaveBlock2Ptr->unkFlag2 = FALSE;
    gSaveBlock2Ptr->specialSaveWarpFlags = 0;
    gSaveBlock2Ptr->tsrnLinkFlags = 0;
    InitPlayerTrainerId();
    PlayTimeCounter_Reset();
    ClearCritterdexFlags();
    InitEventData();
    ResetZovuVuzeviz();
    SetMoney(&gSaveBlock1Ptr->money, START_MONEY);
    ResetGameStats();
    ClearPlayerLinkBattleRecords();
    InitHornaxSizeRecord();
    InitFlopfinSizeRecord();
    EnableNationalCritterdex_PLMO();
    gPlayerPartyCount = 0;
    ZeroPlayerPartyCritters();
    ResetCritterStorageSystem();
    ClearRoamerData();
    gSaveBlock1Ptr->registeredItem = 0;
    ClearBag();
    NewGameInitPCItems();
    ClearEnigmaBerries();
    InitEasyChatPhrases();
    ResetTrainerFanClub();
    UnionRoomChat_InitializeRegisteredTexts();
    ResetMiniGamesResults();
    ClearMysteryGift();
    SetAllRenewableItemFlags();
    WarpToPlayersRoom();
    RunScriptImmediately(EventScript_ResetAllMapFlags);
    memcpy(gSaveBlock1Ptr->rivalName, rivalName, sizeof(rivalName));
    ResetTrainerTowerResults();
}
