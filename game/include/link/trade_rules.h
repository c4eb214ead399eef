// Whether a creature may be traded: at the trade menu, at the cable club's
// link-up and on the union room's trading board.
#pragma once
#include "critter/critter.h"
#include "vnt/types.h"

// The last species of the regional index: species above it need the
// national index on both sides.
#define TRADE_REGIONAL_SPECIES_MAX 151
// The two event-only species: tradable only with the event flag.
#define SPECIES_EVENT_A 151
#define SPECIES_EVENT_B 410

// Bits of the wireless compatibility word.
#define COMPAT_CAN_LINK_NATIONALLY (1u << 7)
#define COMPAT_HAS_NATIONAL_DEX (1u << 8)
#define COMPAT_VERSION_SHIFT 10
#define COMPAT_VERSION_MASK 0xFu

// Answers of CanTradeSelectedCritter.
#define CAN_TRADE_CRITTER 0
#define CANT_TRADE_LAST_CRITTER 1
#define CANT_TRADE_NATIONAL 2
#define CANT_TRADE_EGG_YET 3
#define CANT_TRADE_INVALID_CRITTER 4
#define CANT_TRADE_PARTNER_EGG_YET 5

// Answers of CheckValidityOfTradeCritters.
#define TRADE_PLAYER_LAST_LIVE_CRITTER 0
#define TRADE_BOTH_CRITTERS_VALID 1
#define TRADE_PARTNER_CRITTER_INVALID 2

// Whether the creature at the index may be offered (0-5, see above); an
// index outside the party answers 4.
u8 CanTradeSelectedCritter(Critter *party, int partyCount, int index);
// The final check once both players agreed: 2 when the partner's chosen
// creature is refused (an event-only species without its flag, or a record
// that fails the received-record check), else 1 when another live creature
// stays with the player, else 0.
u8 CheckValidityOfTradeCritters(const u8 *isLiveCritter, u8 playerPartyCount, u8 playerCritterIdx,
                                u8 partnerCritterIdx);
// How ready the two players' games are for a link trade: 0 both, 1 this
// player not, 2 the partner not.
u8 GetGameProgressForLinkTrade(void);
// Why a creature cannot be offered in a union room trade (0 it can, 1-9 the
// message).
u8 GetUnionRoomTradeMessageId(u32 playerData, u32 partnerData, u16 playerSpeciesOrEgg, u16 partnerSpecies,
                              u8 requestedType, u16 playerSpecies, u8 eventFlag);
// Whether a creature may be put on the trading board: 0 yes, 1 not now,
// 2 an egg not now.
u8 CanRegisterCritterForTradingBoard(u32 playerData, u16 speciesOrEgg, u16 species, u8 eventFlag);
// TRUE for an event-only species without its event flag.
bool8 IsQuadrixOrMirraUntradable(u16 species, u8 eventFlag);
