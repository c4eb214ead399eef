// The trainer fan club: eight club members who become fans of the player
// through link battles and counter visits and drift away with play time.
#include "script/trainer_fan_club.h"

#include <cstring>

#include "battle/battle_main.h"
#include "constants/characters.h"
#include "gfx/string_util.h"
#include "script/event_data.h"
#include "system/random.h"

// Keeps one bit for each of eight members that says whether they are a fan, and moves fans in and
// out as the player plays. The working functions change a TrainerFanClub handed to them, while the
// specials at the end load that struct from VAR_FANCLUB_STATE, call a worker and, where it may
// have changed, store it back. The hour of the last play-time count lives apart in
// VAR_FANCLUB_LOSE_FAN_TIMER and is written at once. Counter visits and link battle results count
// only while VAR_FANCLUB_SCENE is 2; game clear brings the first three fans.
#define FAN_CLUB_SCENE_ACTIVE 2
#define FAN_CLUB_SCENE_CLEARED 1
#define FAN_CLUB_LOSS_STEPS 8
#define FAN_CLUB_KEPT_FANS 4        // play time takes no fan while this many or fewer remain
#define FAN_CLUB_HOURS_PER_FAN 12   // play time takes a fan every this many hours
#define FAN_CLUB_COUNTER_FANS 3     // the counter makes fans while fewer than this many
#define FAN_CLUB_INITIAL_FANS 7     // members 0, 1 and 2
#define FAN_CLUB_NPC_OSTRAND 1
#define FAN_CLUB_NPC_VELKOR 2
#define FAN_CLUB_FIRST_NAMED_MEMBER 4
#define FAN_CLUB_LINK_NAME_LENGTH 7
#define LINK_BATTLE_RECORD_COUNT 5

PC_ASSET_DATA(u8, sCounterIncrements, FAN_CLUB_INCREMENT_COUNT);
// The gain and loss tables list member numbers in the order they are tried, so the order sets the
// odds: early entries are favoured.
PC_ASSET_DATA(u8, sFanClubMemberIdsGain, FAN_CLUB_MEMBER_COUNT);
PC_ASSET_DATA(u8, sFanClubMemberIdsLoss, FAN_CLUB_MEMBER_COUNT);
// Both tables are indexed by member number minus 4, since only the later members talk about a
// named trainer.
PC_ASSET_DATA(u8, sFanClubLinkTrainerIds, FAN_CLUB_NAMED_MEMBERS);
PC_ASSET_DATA(u8, sFanClubNpcTrainerIds, FAN_CLUB_NAMED_MEMBERS);
PC_ASSET_DATA(u8, gText_Ostrand, FAN_CLUB_NAME_CAPACITY);
PC_ASSET_DATA(u8, gText_Velkor, FAN_CLUB_NAME_CAPACITY);

// --- Members ---

// Member numbers come from game data: one of 8 or more is nobody.
static bool8 IsFan(const TrainerFanClub *fanClub, u8 member)
{
    // The range test comes first, so the shift never runs with a member number of 8 or more.
    return member < FAN_CLUB_MEMBER_COUNT && (fanClub->fanFlags >> member) & 1;
}

static void SetFan(TrainerFanClub *fanClub, u8 member)
{
    if (member < FAN_CLUB_MEMBER_COUNT)
        fanClub->fanFlags |= (u8)(1 << member);
}

static void ClearFan(TrainerFanClub *fanClub, u8 member)
{
    if (member < FAN_CLUB_MEMBER_COUNT)
        fanClub->fanFlags &= (u8) ~(1 << member);
}

static u16 PlayTimeHours(void)
{
    return gSaveBlock2Ptr->playTimeHours;
}

// Walks the gain table and gives each member who is not yet a fan an even chance. With three
// candidates the odds are 1/2, 1/4 and 1/4, because the last one passed over is taken when every
// toss fails. Returns the member chosen.
u8 PlayerGainRandomTrainerFan(TrainerFanClub *fanClub)
{
    u8 remembered = 0;
    for (u8 i = 0; i < FAN_CLUB_MEMBER_COUNT; i++)
    {
        u8 member = sFanClubMemberIdsGain[i];
        if (member >= FAN_CLUB_MEMBER_COUNT || IsFan(fanClub, member))
            continue;
        if (Random() % 2)
        {
            SetFan(fanClub, member);
            return member;
        }
        remembered = i;
    }
    // If all eight are fans already, remembered is still 0: the first entry is set again, which
    // changes nothing, and its number is returned.
    SetFan(fanClub, sFanClubMemberIdsGain[remembered]);
    return sFanClubMemberIdsGain[remembered];
}

// Mirrors the gain function over the loss table, but never takes the last fan: with exactly one
// left it returns 0 and changes nothing.
u8 PlayerLoseRandomTrainerFan(TrainerFanClub *fanClub)
{
    if (GetNumFansOfPlayerInTrainerFanClub(fanClub) == 1)
        return 0;
    u8 remembered = 0;
    for (u8 i = 0; i < FAN_CLUB_MEMBER_COUNT; i++)
    {
        u8 member = sFanClubMemberIdsLoss[i];
        if (!IsFan(fanClub, member))
            continue;
        if (Random() % 2)
        {
            ClearFan(fanClub, member);
            return member;
        }
        remembered = i;
    }
    u8 member = sFanClubMemberIdsLoss[remembered];
    // With no fans at all the loop passes over nobody and remembered stays 0, so the entry looked
    // up here need not be a fan.
    if (IsFan(fanClub, member))
        ClearFan(fanClub, member);
    return member;
}

u8 GetNumFansOfPlayerInTrainerFanClub(TrainerFanClub *fanClub)
{
    u8 count = 0;
    for (u8 member = 0; member < FAN_CLUB_MEMBER_COUNT; member++)
        count += IsFan(fanClub, member);
    return count;
}

bool8 IsFanClubMemberFanOfPlayer(TrainerFanClub *fanClub)
{
    // The whole variable is tested before it is narrowed; otherwise 256 would be cut to 0 and
    // answer for member 0.
    return gSpecialVar_0x8004 < FAN_CLUB_MEMBER_COUNT && IsFan(fanClub, (u8)gSpecialVar_0x8004);
}

void SetInitialFansOfPlayer(TrainerFanClub *fanClub)
{
    // 7 is binary 111, so members 0, 1 and 2 are added and any other fans stay.
    fanClub->fanFlags |= FAN_CLUB_INITIAL_FANS;
}

bool8 DidPlayerGetFirstFans(TrainerFanClub *fanClub)
{
    return fanClub->gotInitialFans;
}

void SetPlayerGotFirstFans(TrainerFanClub *fanClub)
{
    fanClub->gotInitialFans = TRUE;
}

// --- Play time, the counter, link battles and game clear ---

// One fan goes for every 12 hours since the last count, while more than
// four remain; at most eight in one go. The hours are compared signed, so
// a last count ahead of the play time takes no fan.
static void LoseFansFromPlayTime(TrainerFanClub *fanClub)
{
    for (u8 step = 0; step < FAN_CLUB_LOSS_STEPS; step++)
    {
        // At four fans or fewer the count restarts from the present hour, so hours played
        // meanwhile are not saved up against fans won later.
        if (GetNumFansOfPlayerInTrainerFanClub(fanClub) <= FAN_CLUB_KEPT_FANS)
        {
            VarSet(VAR_FANCLUB_LOSE_FAN_TIMER, PlayTimeHours());
            return;
        }
        u16 lastCount = VarGet(VAR_FANCLUB_LOSE_FAN_TIMER);
        if ((s32)PlayTimeHours() - (s32)lastCount < FAN_CLUB_HOURS_PER_FAN)
            return;
        PlayerLoseRandomTrainerFan(fanClub);
        // Moves on by 12 rather than to the present hour, so the remainder carries over. With 8
        // fans, a last count of 10 and 40 hours played, two fans go (22, then 34) and the 6 hours
        // left wait for the next call.
        VarSet(VAR_FANCLUB_LOSE_FAN_TIMER, (u16)(lastCount + FAN_CLUB_HOURS_PER_FAN));
    }
}

void TryLoseFansFromPlayTimeAfterLinkBattle(TrainerFanClub *fanClub)
{
    if (!DidPlayerGetFirstFans(fanClub))
        return;
    TryLoseFansFromPlayTime(fanClub);
    // Set whatever the call above did, so a link battle drops any leftover hours and starts a
    // fresh 12-hour wait.
    VarSet(VAR_FANCLUB_LOSE_FAN_TIMER, PlayTimeHours());
}

void TryLoseFansFromPlayTime(TrainerFanClub *fanClub)
{
    // Past the highest play hour the function does nothing, and the last count stays as it was.
    if (PlayTimeHours() <= FAN_CLUB_MAX_PLAY_HOURS)
        LoseFansFromPlayTime(fanClub);
}

// Adds the points for one counter visit and returns the timer. An unknown increment id adds
// nothing, and outside scene 2 the timer is returned unchanged.
u8 TryGainNewFanFromCounter(TrainerFanClub *fanClub, u8 incrementId)
{
    if (VarGet(VAR_FANCLUB_SCENE) != FAN_CLUB_SCENE_ACTIVE)
        return fanClub->timer;
    u8 increment = incrementId < FAN_CLUB_INCREMENT_COUNT ? sCounterIncrements[incrementId] : 0;
    // Summed in 32 bits, so the total cannot wrap before it is compared with the maximum.
    u32 sum = fanClub->timer + increment;
    if (sum < FAN_CLUB_TIMER_MAX)
    {
        fanClub->timer = (u8)sum;
        return fanClub->timer;
    }
    if (GetNumFansOfPlayerInTrainerFanClub(fanClub) < FAN_CLUB_COUNTER_FANS)
    {
        PlayerGainRandomTrainerFan(fanClub);
        // Points beyond the maximum are dropped with the reset, not carried into the next round.
        fanClub->timer = 0;
    }
    else
    {
        // The timer waits at its maximum, so once the fans fall below three the next visit wins
        // one even if it adds no points.
        fanClub->timer = FAN_CLUB_TIMER_MAX;
    }
    return fanClub->timer;
}

void UpdateTrainerFansAfterLinkBattle(TrainerFanClub *fanClub)
{
    if (VarGet(VAR_FANCLUB_SCENE) != FAN_CLUB_SCENE_ACTIVE)
        return;
    // Play time is settled before the result, so a fan won in this battle cannot be taken by the
    // same call's hour count.
    TryLoseFansFromPlayTimeAfterLinkBattle(fanClub);
    // Any outcome but a win costs a fan. The floor of four does not hold here; only the last fan
    // is kept.
    if (gBattleOutcome == B_OUTCOME_WON)
        PlayerGainRandomTrainerFan(fanClub);
    else
        PlayerLoseRandomTrainerFan(fanClub);
}

void UpdateTrainerFanClubGameClear(TrainerFanClub *fanClub)
{
    // The first-fans mark makes this a one-time step: a later game clear leaves fans, timer, flags
    // and scene alone.
    if (DidPlayerGetFirstFans(fanClub))
        return;
    SetPlayerGotFirstFans(fanClub);
    SetInitialFansOfPlayer(fanClub);
    // Starts the hour count now, so the time played before game clear takes no fans.
    VarSet(VAR_FANCLUB_LOSE_FAN_TIMER, PlayTimeHours());
    for (u16 flag = FLAG_FANCLUB_FIRST; flag <= FLAG_FANCLUB_LAST; flag++)
        FlagClear(flag);
    VarSet(VAR_FANCLUB_SCENE, FAN_CLUB_SCENE_CLEARED);
}

// --- Names ---

// Copies a name of at most `length` characters and ends it.
static void CopyName(u8 *dest, const u8 *src, u32 length)
{
    // Writes up to length + 1 bytes, so dest needs room for the end mark too.
    u32 i = 0;
    for (; i < length && src[i] != EOS; i++)
        dest[i] = src[i];
    dest[i] = EOS;
}

void BufferFanClubTrainerName(const LinkBattleRecords *linkRecords, u8 whichLinkTrainer, u8 whichNPCTrainer)
{
    // A record number from game data beyond the five records reads as empty.
    const u8 *name = whichLinkTrainer < LINK_BATTLE_RECORD_COUNT ? linkRecords->entries[whichLinkTrainer].name : nullptr;
    if (name == nullptr || name[0] == EOS)
    {
        if (whichNPCTrainer == FAN_CLUB_NPC_OSTRAND)
            CopyName(gStringVar1, gText_Ostrand, FAN_CLUB_NAME_CAPACITY - 1);
        else if (whichNPCTrainer == FAN_CLUB_NPC_VELKOR)
            CopyName(gStringVar1, gText_Velkor, FAN_CLUB_NAME_CAPACITY - 1);
        else
            CopyName(gStringVar1, gSaveBlock1Ptr->rivalName, PLAYER_NAME_LENGTH);
        return;
    }
    memcpy(gStringVar1, name, FAN_CLUB_LINK_NAME_LENGTH);
    // All seven bytes were copied, so a full-length name has no end mark of its own; this one also
    // bounds the search below.
    gStringVar1[FAN_CLUB_LINK_NAME_LENGTH] = EOS;
    // A name opened with the 0x15 control code gets its closing code before
    // the end.
    if (gStringVar1[0] == EXT_CTRL_CODE_BEGIN && gStringVar1[1] == TEXTCODE_JAPANESE_ON)
    {
        // Starts after the two opening bytes. With five characters behind them end is 7 and the
        // last byte written is index 9, so gStringVar1 needs at least ten bytes.
        u32 end = 2;
        while (gStringVar1[end] != EOS)
            end++;
        gStringVar1[end] = EXT_CTRL_CODE_BEGIN;
        gStringVar1[end + 1] = TEXTCODE_JAPANESE_OFF;
        gStringVar1[end + 2] = EOS;
    }
}

// --- Specials ---

// The specials work on a copy of the saved state and store it back.
static TrainerFanClub LoadFanClub(void)
{
    TrainerFanClub fanClub;
    u16 value = VarGet(VAR_FANCLUB_STATE);
    // The load copies the struct's size and the store copies the variable's, so TrainerFanClub
    // must stay exactly two bytes and keep its layout, which is also the saved format.
    memcpy(&fanClub, &value, sizeof(fanClub));
    return fanClub;
}

static void StoreFanClub(const TrainerFanClub &fanClub)
{
    u16 value;
    memcpy(&value, &fanClub, sizeof(value));
    VarSet(VAR_FANCLUB_STATE, value);
}

bool8 Script_IsFanClubMemberFanOfPlayer(void)
{
    TrainerFanClub fanClub = LoadFanClub();
    return IsFanClubMemberFanOfPlayer(&fanClub);
}

u8 Script_GetNumFansOfPlayerInTrainerFanClub(void)
{
    TrainerFanClub fanClub = LoadFanClub();
    return GetNumFansOfPlayerInTrainerFanClub(&fanClub);
}

void Script_BufferFanClubTrainerName(void)
{
    u8 whichLinkTrainer = 0;
    u8 whichNPCTrainer = 0;
    // Members below 4 wrap round to a large number (3 gives 65535) and fail the test below. They
    // keep 0 for both ids, which means link record 0, or the rival's name if that is empty.
    u16 named = (u16)(gSpecialVar_0x8004 - FAN_CLUB_FIRST_NAMED_MEMBER);
    if (named < FAN_CLUB_NAMED_MEMBERS)
    {
        whichLinkTrainer = sFanClubLinkTrainerIds[named];
        whichNPCTrainer = sFanClubNpcTrainerIds[named];
    }
    BufferFanClubTrainerName(&gSaveBlock2Ptr->linkBattleRecords, whichLinkTrainer, whichNPCTrainer);
}

void Script_TryLoseFansFromPlayTimeAfterLinkBattle(void)
{
    TrainerFanClub fanClub = LoadFanClub();
    TryLoseFansFromPlayTimeAfterLinkBattle(&fanClub);
    StoreFanClub(fanClub);
}

void Script_TryLoseFansFromPlayTime(void)
{
    TrainerFanClub fanClub = LoadFanClub();
    TryLoseFansFromPlayTime(&fanClub);
    StoreFanClub(fanClub);
}

void Script_SetPlayerGotFirstFans(void)
{
    TrainerFanClub fanClub = LoadFanClub();
    SetPlayerGotFirstFans(&fanClub);
    StoreFanClub(fanClub);
}

void Script_UpdateTrainerFanClubGameClear(void)
{
    TrainerFanClub fanClub = LoadFanClub();
    UpdateTrainerFanClubGameClear(&fanClub);
    StoreFanClub(fanClub);
}

u8 Script_TryGainNewFanFromCounter(void)
{
    TrainerFanClub fanClub = LoadFanClub();
    u8 timer = TryGainNewFanFromCounter(&fanClub, (u8)gSpecialVar_0x8004);
    StoreFanClub(fanClub);
    return timer;
}

void Special_UpdateTrainerFansAfterLinkBattle(void)
{
    TrainerFanClub fanClub = LoadFanClub();
    UpdateTrainerFansAfterLinkBattle(&fanClub);
    StoreFanClub(fanClub);
}

void ResetTrainerFanClub(void)
{
    // Zero clears the fans, the first-fans mark and the counter timer in one write; the scene
    // variable is left alone.
    VarSet(VAR_FANCLUB_STATE, 0);
    VarSet(VAR_FANCLUB_LOSE_FAN_TIMER, 0);
}
