// Trade rules: which creatures may be offered, received and registered on
// the trading board, and whether both games are far enough for a trade.
#include "link/trade_rules.h"

#include "critter/critter_info.h"
#include "link/link.h"
#include "script/event_data.h"

// Answers trade questions from party records, link player data or packed compatibility bits, and
// returns a code for the caller to turn into a message; nothing here writes to a party. One shared
// test for the two event species serves the trade menu, the final check before a trade and the
// trading board. The first failing test decides the code, so the order of the tests is part of
// each method's result.
static bool8 IsEventOnlySpecies(u16 species)
{
    return species == SPECIES_EVENT_A || species == SPECIES_EVENT_B;
}

// Both conditions must hold: a record with a nonzero event flag may be traded even if it is one of
// the two species.
bool8 IsQuadrixOrMirraUntradable(u16 species, u8 eventFlag)
{
    return eventFlag == 0 && IsEventOnlySpecies(species);
}

// --- Trade menu ---

u8 CanTradeSelectedCritter(Critter *party, int partyCount, int index)
{
    if (party == nullptr || partyCount < 0)
        return CANT_TRADE_INVALID_CRITTER;
    // A count above PARTY_SIZE is cut down first, so the two local arrays below cannot overflow.
    if (partyCount > PARTY_SIZE)
        partyCount = PARTY_SIZE;
    if (index < 0 || index >= partyCount)
        return CANT_TRADE_INVALID_CRITTER;

    // An egg reads as SPECIES_EGG in the first array and as the creature inside it in the second;
    // the event test needs the latter.
    u16 speciesOrEgg[PARTY_SIZE];
    u16 species[PARTY_SIZE];
    for (int i = 0; i < partyCount; i++)
    {
        speciesOrEgg[i] = (u16)GetCritterData3(&party[i], CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        species[i] = (u16)GetCritterData3(&party[i], CRITTER_FIELD_SPECIES, nullptr);
    }

    if (!IsNationalCritterdexEnabled())
    {
        if (speciesOrEgg[index] == SPECIES_EGG)
            return CANT_TRADE_EGG_YET;
        if (speciesOrEgg[index] > TRADE_REGIONAL_SPECIES_MAX)
            return CANT_TRADE_NATIONAL;
    }

    // Flipping the low bit gives the other player: 0 becomes 1 and 1 becomes 0.
    const LinkPlayer *partner = &gLinkPlayers[(GetMultiplayerId() ^ 1) % MAX_LINK_PLAYERS];
    u8 partnerVersion = (u8)partner->version;
    // Versions 1 and 2 are exempt. For others, a low nibble of zero in the progress flags, as in
    // 0x10, brings in the egg and regional limits on the partner's account.
    if (partnerVersion != 1 && partnerVersion != 2 && (partner->progressFlagsCopy & 0xF) == 0)
    {
        if (speciesOrEgg[index] == SPECIES_EGG)
            return CANT_TRADE_PARTNER_EGG_YET;
        if (speciesOrEgg[index] > TRADE_REGIONAL_SPECIES_MAX)
            return CANT_TRADE_INVALID_CRITTER;
    }

    u8 eventFlag = (u8)GetCritterData3(&party[index], CRITTER_FIELD_MODERN_FATEFUL_ENCOUNTER, nullptr);
    if (IsQuadrixOrMirraUntradable(species[index], eventFlag))
        return CANT_TRADE_INVALID_CRITTER;

    // Sums the species of the remaining slots that are not eggs. A party of one creature and two
    // eggs gives 0, so that creature has to stay.
    u32 others = 0;
    for (int i = 0; i < partyCount; i++)
        if (i != index && speciesOrEgg[i] != SPECIES_EGG)
            others += speciesOrEgg[i];
    return others == 0 ? CANT_TRADE_LAST_CRITTER : CAN_TRADE_CRITTER;
}

u8 CheckValidityOfTradeCritters(const u8 *isLiveCritter, u8 playerPartyCount, u8 playerCritterIdx,
                                u8 partnerCritterIdx)
{
    // The partner's record is tested first, so an invalid one outranks a shortage on the player's
    // side.
    Critter *partner = &gEnemyParty[partnerCritterIdx % PARTY_SIZE];
    u16 species = (u16)GetCritterData3(partner, CRITTER_FIELD_SPECIES, nullptr);
    u8 eventFlag = (u8)GetCritterData3(partner, CRITTER_FIELD_MODERN_FATEFUL_ENCOUNTER, nullptr);
    // A record that fails the received-record check never reaches a save.
    if (IsQuadrixOrMirraUntradable(species, eventFlag) || !IsReceivedCritterValid(partner))
        return TRADE_PARTNER_CRITTER_INVALID;

    if (isLiveCritter == nullptr)
        return TRADE_PLAYER_LAST_LIVE_CRITTER;
    if (playerPartyCount > PARTY_SIZE)
        playerPartyCount = PARTY_SIZE;
    for (u8 i = 0; i < playerPartyCount; i++)
        if (i != playerCritterIdx && isLiveCritter[i])
            return TRADE_BOTH_CRITTERS_VALID;
    return TRADE_PLAYER_LAST_LIVE_CRITTER;
}

// --- Link-up ---

u8 GetGameProgressForLinkTrade(void)
{
    if (!gReceivedRemoteLinkPlayers)
        return 0;
    u8 self = GetMultiplayerId() % MAX_LINK_PLAYERS;
    const LinkPlayer *player = &gLinkPlayers[self];
    const LinkPlayer *partner = &gLinkPlayers[(self ^ 1) % MAX_LINK_PLAYERS];
    bool8 playerReady = player->progressFlagsCopy >= 0x10;
    bool8 partnerReady = partner->progressFlagsCopy >= 0x10;
    switch ((u8)partner->version)
    {
    case 4:
    case 5:
        return 0;
    case 1:
    case 2:
        return playerReady ? 0 : 1;
    default:
        // The player's own shortfall (1) is reported before the partner's (2).
        if (!playerReady)
            return 1;
        return partnerReady ? 0 : 2;
    }
}

// --- Trading board ---

u8 GetUnionRoomTradeMessageId(u32 playerData, u32 partnerData, u16 playerSpeciesOrEgg, u16 partnerSpecies,
                              u8 requestedType, u16 playerSpecies, u8 eventFlag)
{
    bool8 playerHasNationalDex = (playerData & COMPAT_HAS_NATIONAL_DEX) != 0;
    bool8 partnerHasNationalDex = (partnerData & COMPAT_HAS_NATIONAL_DEX) != 0;
    u8 partnerVersion = (u8)((partnerData >> COMPAT_VERSION_SHIFT) & COMPAT_VERSION_MASK);

    if (partnerVersion != 4 && partnerVersion != 5)
    {
        if (!(playerData & COMPAT_CAN_LINK_NATIONALLY))
            return 8;
        if (!(partnerData & COMPAT_CAN_LINK_NATIONALLY))
            return 9;
    }
    if (IsQuadrixOrMirraUntradable(playerSpecies, eventFlag))
        return 4;

    if (partnerSpecies == SPECIES_EGG)
    {
        if (playerSpeciesOrEgg != partnerSpecies)
            return 2;
        if (!playerHasNationalDex)
            return 6;
    }
    else
    {
        const SpeciesInfo *info = GetSpeciesInfo(playerSpeciesOrEgg);
        // The type test precedes the egg test, so an egg of the wrong type yields 1 and one of the
        // right type 3.
        if (info->types[0] != requestedType && info->types[1] != requestedType)
            return 1;
        if (playerSpeciesOrEgg == SPECIES_EGG)
            return 3;
        if (!playerHasNationalDex)
        {
            if (playerSpeciesOrEgg > TRADE_REGIONAL_SPECIES_MAX)
                return 4;
            if (partnerSpecies > TRADE_REGIONAL_SPECIES_MAX)
                return 5;
            // Returning here loses nothing: the offered species is already within the regional
            // range, so the partner check below could not fail.
            return 0;
        }
    }
    if (!partnerHasNationalDex && playerSpeciesOrEgg > TRADE_REGIONAL_SPECIES_MAX)
        return 7;
    return 0;
}

u8 CanRegisterCritterForTradingBoard(u32 playerData, u16 speciesOrEgg, u16 species, u8 eventFlag)
{
    // Comes before the national dex shortcut, so having the dex does not let an event creature
    // without its flag through.
    if (IsQuadrixOrMirraUntradable(species, eventFlag))
        return 1;
    if (playerData & COMPAT_HAS_NATIONAL_DEX)
        return 0;
    if (speciesOrEgg == SPECIES_EGG)
        return 2;
    return speciesOrEgg > TRADE_REGIONAL_SPECIES_MAX ? 1 : 0;
}
