// The trainer fan club: eight club members who become fans of the player
// through link battles and counter visits and drift away with play time.
#pragma once
#include "pc_asset.h"
#include "system/save_blocks.h"
#include "vnt/types.h"

#define FAN_CLUB_MEMBER_COUNT 8
#define FAN_CLUB_INCREMENT_COUNT 4
#define FAN_CLUB_NAMED_MEMBERS 3   // members 4-6 are named after link records
#define FAN_CLUB_TIMER_MAX 20
#define FAN_CLUB_MAX_PLAY_HOURS 998

#define VAR_FANCLUB_STATE 0x4038
#define VAR_FANCLUB_LOSE_FAN_TIMER 0x4039
#define VAR_FANCLUB_SCENE 0x4073
#define FLAG_FANCLUB_FIRST 0x6C   // 0x6C-0x6F, cleared at game clear
#define FLAG_FANCLUB_LAST 0x6F

// The club's state, kept in variable 0x4038: byte 0 the counter progress
// (bits 0-6) and the first-fans mark (bit 7), byte 1 one bit per member.
struct TrainerFanClub
{
    u8 timer : 7;
    u8 gotInitialFans : 1;
    u8 fanFlags;
};
static_assert(sizeof(TrainerFanClub) == 2);

// Game data: counter progress per visit kind, the members in the order they
// are offered to become or stop being fans, and for members 4-6 the link
// record that names them and the name used when it is empty.
PC_ASSET_EXTERN(u8, sCounterIncrements, FAN_CLUB_INCREMENT_COUNT);
PC_ASSET_EXTERN(u8, sFanClubMemberIdsGain, FAN_CLUB_MEMBER_COUNT);
PC_ASSET_EXTERN(u8, sFanClubMemberIdsLoss, FAN_CLUB_MEMBER_COUNT);
PC_ASSET_EXTERN(u8, sFanClubLinkTrainerIds, FAN_CLUB_NAMED_MEMBERS);
PC_ASSET_EXTERN(u8, sFanClubNpcTrainerIds, FAN_CLUB_NAMED_MEMBERS);
#define FAN_CLUB_NAME_CAPACITY 8   // chosen: a trainer's name and its end code
PC_ASSET_EXTERN(u8, gText_Ostrand, FAN_CLUB_NAME_CAPACITY);
PC_ASSET_EXTERN(u8, gText_Velkor, FAN_CLUB_NAME_CAPACITY);

// The operations on a state record.
void TryLoseFansFromPlayTimeAfterLinkBattle(TrainerFanClub *fanClub);
void TryLoseFansFromPlayTime(TrainerFanClub *fanClub);
void UpdateTrainerFansAfterLinkBattle(TrainerFanClub *fanClub);
void UpdateTrainerFanClubGameClear(TrainerFanClub *fanClub);
u8 TryGainNewFanFromCounter(TrainerFanClub *fanClub, u8 incrementId);
u8 PlayerGainRandomTrainerFan(TrainerFanClub *fanClub);
u8 PlayerLoseRandomTrainerFan(TrainerFanClub *fanClub);
u8 GetNumFansOfPlayerInTrainerFanClub(TrainerFanClub *fanClub);
// Member gSpecialVar_0x8004; a number of 8 or more is no fan.
bool8 IsFanClubMemberFanOfPlayer(TrainerFanClub *fanClub);
void SetInitialFansOfPlayer(TrainerFanClub *fanClub);
bool8 DidPlayerGetFirstFans(TrainerFanClub *fanClub);
void SetPlayerGotFirstFans(TrainerFanClub *fanClub);
// The member's name into gStringVar1: the name of link record
// whichLinkTrainer, or when that is empty the fallback whichNPCTrainer
// (1 and 2 the two club trainers, anything else the rival).
void BufferFanClubTrainerName(const LinkBattleRecords *linkRecords, u8 whichLinkTrainer, u8 whichNPCTrainer);

// The specials, on the saved state.
bool8 Script_IsFanClubMemberFanOfPlayer(void);
u8 Script_GetNumFansOfPlayerInTrainerFanClub(void);
void Script_BufferFanClubTrainerName(void);
void Script_TryLoseFansFromPlayTimeAfterLinkBattle(void);
void Script_TryLoseFansFromPlayTime(void);
void Script_SetPlayerGotFirstFans(void);
void Script_UpdateTrainerFanClubGameClear(void);
// Counter progress for visit kind gSpecialVar_0x8004; the new progress.
u8 Script_TryGainNewFanFromCounter(void);

// After every link battle, on gBattleOutcome.
void Special_UpdateTrainerFansAfterLinkBattle(void);
// A new game: no fans, no progress.
void ResetTrainerFanClub(void);
