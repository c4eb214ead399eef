// Trades with characters of the game world: the traded creature, its mail
// and the trade scene the event scripts start through four specials.
#pragma once
#include <cstddef>

#include "critter/critter.h"
#include "pc_asset.h"
#include "system/save_blocks.h"
#include "vnt/types.h"

#define NUM_INGAME_TRADES 9
// Entries of the mail table (the game data holds one).
#define NUM_INGAME_TRADE_MAIL_MESSAGES 1
#define INGAME_TRADE_MAIL_WORDS 10
#define INGAME_TRADE_NAME_LENGTH 11
// Met location of a creature received in an in-game trade.
#define METLOC_IN_GAME_TRADE 254

struct InGameTrade
{
    u8 nickname[INGAME_TRADE_NAME_LENGTH];
    u8 padding_0B;
    u16 species;
    u8 ivs[6];
    u8 abilityNum;
    u8 padding_15[3];
    u32 otId;
    u8 conditions[5];   // cool, beauty, cute, smart, tough
    u8 padding_21[3];
    u32 personality;
    u16 heldItem;
    u8 mailNum;
    u8 otName[INGAME_TRADE_NAME_LENGTH];
    u8 otGender;
    u8 sheen;
    u16 requestedSpecies;
    u8 padding_3A[2];
};
static_assert(sizeof(InGameTrade) == 60);
static_assert(offsetof(InGameTrade, species) == 12);
static_assert(offsetof(InGameTrade, ivs) == 14);
static_assert(offsetof(InGameTrade, abilityNum) == 20);
static_assert(offsetof(InGameTrade, otId) == 24);
static_assert(offsetof(InGameTrade, conditions) == 28);
static_assert(offsetof(InGameTrade, personality) == 36);
static_assert(offsetof(InGameTrade, heldItem) == 40);
static_assert(offsetof(InGameTrade, mailNum) == 42);
static_assert(offsetof(InGameTrade, otName) == 43);
static_assert(offsetof(InGameTrade, otGender) == 54);
static_assert(offsetof(InGameTrade, sheen) == 55);
static_assert(offsetof(InGameTrade, requestedSpecies) == 56);

PC_ASSET_EXTERN(InGameTrade, sInGameTrades, NUM_INGAME_TRADES);
PC_ASSET_EXTERN(u16, sInGameTradeMailMessages, NUM_INGAME_TRADE_MAIL_MESSAGES *INGAME_TRADE_MAIL_WORDS);

// Specials. Each reads the trade index (gSpecialVar_0x8004, 0-8) and the
// player's party slot (gSpecialVar_0x8005, 0-5); outside those it answers 0
// with empty texts and does nothing.
// gStringVar1 = the requested species' name, gStringVar2 = the offered
// species' name; answers the requested species.
u16 GetInGameTradeSpeciesInfo(void);
// Builds the offered creature into the first slot of the enemy party.
u16 CreateInGameTradeCritter(void);
// Starts the trade scene.
u16 DoInGameTradeScene(void);
// The species of the creature in the slot, 0 for an egg.
u16 GetTradeSpecies(void);

void CreateInGameTradeCritterInternal(u8 whichPlayerCritter, u8 whichInGameTrade);
// Fills the mail the offered creature holds: the words of its entry (none
// for an entry past the table), the first owner's name and trainer id (most
// significant byte first), species and item.
void GetInGameTradeMail(Mail *mail, const InGameTrade *trade);
// gStringVar1 = nickname of the creature in the slot, gStringVar2 = the
// offered species' name.
void BufferInGameTradeCritterName(void);
// The trade's texts for the scene: gStringVar1 its trainer's name, gStringVar3
// its nickname, gStringVar2 the nickname of the player's creature.
void BufferInGameTradeSceneTexts(void);

void Task_InGameTrade(u8 taskId);
void CB2_InitInGameTrade(void);
void CB2_InGameTrade(void);
