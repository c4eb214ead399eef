// The Hall of Fame: the induction after the final battle (the team stored,
// paraded, celebrated, then the warp to the credits) and the viewer of the
// stored teams opened from the player's PC.
#pragma once
#include "gfx/bg.h"
#include "gfx/sprite.h"
#include "gfx/window.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define HALL_OF_FAME_MAX_TEAMS 50
#define HOF_SECTION_SIZE 8192
#define HOF_CRITTER_SIZE 20
#define HOF_TEAM_SIZE (6 * HOF_CRITTER_SIZE)
#define HOF_TEXT_CAPACITY 160   // chosen: a line or two of the screen's texts
#define HOF_GFX_SIZE 0x2000     // chosen: the border's tiles
#define HOF_LZ_WORDS(size) (((size) + (size) / 8 + 8 + 3) / 4)
#define HOF_CONFETTI_ANIMS 17
#define HOF_CONFETTI_SHEET_SIZE 0x220   // chosen: 17 one-tile shapes
#define HOF_GAME_STAT_ENTERED 10
#define HOF_MUSIC 286
#define HOF_SE_SAVE 48
#define HOF_SE_APPLAUSE 98
#define HOF_SHOWN_BLEND 0x7716   // the colour shown creatures are tinted toward
#define HOF_CREDITS_VAR 0x4085
#define HOF_FLAG_NO_MAP_NAME 0x4000

// One creature of a stored team: a save record of 20 little-endian bytes.
// Bytes 8-9 hold the species in bits 0-8 and the level in bits 9-15.
struct HallofFameCritter
{
    u32 tid;
    u32 personality;
    u16 species;   // unpacked: 0 empty, SPECIES_EGG an egg
    u8 lvl;
    u8 nick[10];
};

struct HallofFameTeam
{
    HallofFameCritter critter[6];
};

struct HofGfx
{
    u16 state;
    u8 tilemap1[0x1000];
    u8 tilemap2[0x1000];
};

// --- Game data ---
PC_ASSET_EXTERN(u16, sHallOfFame_Pal, 16);
PC_ASSET_EXTERN(u32, sHallOfFame_Gfx, HOF_LZ_WORDS(HOF_GFX_SIZE));
PC_ASSET_EXTERN(BgTemplate, sHof_BgTemplates, 3);
PC_ASSET_EXTERN(WindowTemplate, sHofWindowTemplate, 1);
typedef u8 HofTextColors[3];
PC_ASSET_EXTERN(HofTextColors, sHofTextColors, 2);
PC_ASSET_EXTERN(u32, sHofConfetti_Gfx, HOF_LZ_WORDS(HOF_CONFETTI_SHEET_SIZE));
PC_ASSET_EXTERN(u16, sHofConfetti_Pal, 16);
PC_ASSET_EXTERN(OamData, sHofConfettiOamData, 1);
typedef AnimCmd HofConfettiAnim[2];   // a frame and the end
PC_ASSET_EXTERN(HofConfettiAnim, sHofConfettiAnims, HOF_CONFETTI_ANIMS);
typedef s16 HofPosition[4];   // start x, start y, destination x, destination y
PC_ASSET_EXTERN(HofPosition, sHallOfFame_CritterFullTeamPositions, 6);
PC_ASSET_EXTERN(HofPosition, sHallOfFame_CritterHalfTeamPositions, 6);
PC_ASSET_EXTERN(u8, gText_WelcomeToHOF, HOF_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_LeagueChamp, HOF_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Number, HOF_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Level, HOF_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_IDNumber, HOF_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Name, HOF_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_MainMenuTime, HOF_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_HOFNumber, HOF_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_UPDOWNPick_ABUTTONNext_BBUTTONBack, HOF_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_UPDOWNPick_ABUTTONBBUTTONCancel, HOF_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_ABUTTONExit, HOF_TEXT_CAPACITY);
PC_ASSET_EXTERN(u8, gText_HOFCorrupted, HOF_TEXT_CAPACITY);

// TRUE when the game had been cleared before this induction.
extern bool8 gHasHallOfFameRecords;

// --- The stored record ---
// A creature to and from its 20 stored bytes. A stored species beyond the
// species table reads as an empty slot.
void HofPackCritter(const HallofFameCritter *critter, u8 *out);
void HofUnpackCritter(const u8 *in, HallofFameCritter *critter);
void HofReadTeam(const u8 *section, u8 index, HallofFameTeam *team);
void HofWriteTeam(u8 *section, u8 index, const HallofFameTeam *team);
// The index the new team goes to: the first unused, or 49 after the oldest
// team has been dropped from a full record.
u8 HofMakeRoomForTeam(u8 *section);
// The newest used team, or -1 when none is.
s16 HofNewestTeam(const u8 *section);

// --- Screens ---
void CB2_DoHallOfFameScreen(void);
void CB2_InitHofPC(void);
void CB2_HofIdle(void);
void VBlankCB_HofIdle(void);
void SetWarpsToRollCredits(void);
void HallOfFame_PrintWelcomeText(u8 unused1, u8 unused2);
void HallOfFame_PrintCritterInfo(const HallofFameCritter *critter, u8 unused1, u8 unused2);
// The texts of a creature's data as printed: "number" and its three digits
// (three 0xAC without one), the nickname with an end byte, 0xBA, the species
// name and the gender character, "level" and the level, "id" and the low 16
// bits of the trainer id as five digits.
struct HofCritterTexts
{
    u8 number[24];
    u8 nick[11];
    u8 species[16];
    u8 level[24];
    u8 id[24];
};
void HofBuildCritterTexts(const HallofFameCritter *critter, HofCritterTexts *texts);
void HallOfFame_PrintPlayerInfo(u8 unused1, u8 unused2);
// The play time as the player card shows it: hours in three characters
// (leading zeros blank), 0xF0, two-digit minutes, then the end byte.
void HofFormatPlayTime(u16 hours, u8 minutes, u8 *out);

void Task_Hof_InitCritterData(u8 taskId);
void Task_HofPC_CopySaveData(u8 taskId);
