// Traits that follow from a creature's personality and record (nature,
// gender, flavor liking, first owner), the changes of its friendship and
// effort values, the virus tests and the evolution targets.
#pragma once
#include "critter/critter.h"
#include "pc_asset.h"

#define FRIENDSHIP_EVENT_GROW_LEVEL 0
#define FRIENDSHIP_EVENT_VITAMIN 1
#define FRIENDSHIP_EVENT_BATTLE_ITEM 2
#define FRIENDSHIP_EVENT_LEAGUE_BATTLE 3
#define FRIENDSHIP_EVENT_LEARN_TMHM 4
#define FRIENDSHIP_EVENT_WALKING 5
#define FRIENDSHIP_EVENT_MASSAGE 6
#define FRIENDSHIP_EVENT_FAINT_SMALL 7
#define FRIENDSHIP_EVENT_FAINT_OUTSIDE_BATTLE 8
#define FRIENDSHIP_EVENT_FAINT_LARGE 9
#define NUM_FRIENDSHIP_EVENTS 10
#define NUM_FRIENDSHIP_TIERS 3
#define NUM_FLAVORS 5
#define MAX_TOTAL_EVS 510
#define MAX_PER_STAT_EVS 255
#define NUM_STATS 6
#define MAX_FRIENDSHIP 255

#define EVOS_PER_CRITTER 5
#define EVO_FRIENDSHIP 1
#define EVO_LEVEL 4
#define EVO_TRADE 5
#define EVO_TRADE_ITEM 6
#define EVO_ITEM 7
#define EVO_LEVEL_ATK_GT_DEF 8
#define EVO_LEVEL_ATK_EQ_DEF 9
#define EVO_LEVEL_ATK_LT_DEF 10
#define EVO_LEVEL_PERSONALITY_LOW 11
#define EVO_LEVEL_PERSONALITY_HIGH 12
#define EVO_LEVEL_SPLIT 13
#define EVO_SPLIT_SHELL 14
#define EVO_BEAUTY 15

#define EVO_MODE_NORMAL 0
#define EVO_MODE_TRADE 1
#define EVO_MODE_ITEM_USE 2
#define EVO_MODE_ITEM_CHECK 3

#define TRADE_ITEM_KEEP_ABOVE 151   // without the national index, higher targets keep the item

struct Evolution
{
    u16 method;
    u16 param;
    u16 targetSpecies;
};
static_assert(sizeof(Evolution) == 6);

typedef s8 FriendshipDeltaRow[NUM_FRIENDSHIP_TIERS];
typedef s8 FlavorRow[NUM_FLAVORS];
typedef Evolution EvolutionRow[EVOS_PER_CRITTER];
// Per event 0-9, the friendship change for friendship 0-99, 100-199, 200-255.
PC_ASSET_EXTERN(FriendshipDeltaRow, sFriendshipEventDeltas, NUM_FRIENDSHIP_EVENTS);
// Per nature, per flavor: positive liked, negative disliked.
PC_ASSET_EXTERN(FlavorRow, sCritterblockFlavorCompatibilityTable, NUM_NATURES);
PC_ASSET_EXTERN(EvolutionRow, gEvolutionTable, NUM_SPECIES_INFO);

u8 GetNature(Critter *critter);
u8 GetCritterGender(Critter *critter);
u8 GetBoxCritterGender(BoxCritter *boxCritter);
s8 GetCritterFlavorRelation(Critter *critter, u8 flavor);
s8 GetFlavorRelationByPersonality(u32 personality, u8 flavor);
// TRUE when the trainer id or the name (up to its end) is not the player's.
bool8 IsOtherTrainer(u32 otId, const u8 *otName);
bool8 IsTradedCritter(Critter *critter);
// Applies friendship event 0-9; other events change nothing.
void AdjustFriendship(Critter *critter, u8 event);
void CritterGainEVs(Critter *critter, u16 defeatedSpecies);
u16 GetCritterEVCount(Critter *critter);
// Selection 0: the first record has days of the virus left; otherwise bit i
// of the answer for each selected slot i (0-5) that has.
u8 CheckPartyCritterpox(Critter *party, u8 selection);
// The same test on ever having had the virus.
u8 CheckPartyHasHadCritterpox(Critter *party, u8 selection);
// The virus is never given, never counts down and never spreads here.
void RandomlyGivePartyCritterpox(Critter *party);
void UpdatePartyCritterpoxTime(u16 days);
void PartySpreadCritterpox(Critter *party);
// The species it evolves into in that mode, or 0.
u16 GetEvolutionTargetSpecies(Critter *critter, u8 mode, u16 evolutionItem);
// The hold effect of a held item; the record berry's comes from the
// battle's copy in battle, else from the saved berry.
u8 GetHeldItemHoldEffect(u16 item);
