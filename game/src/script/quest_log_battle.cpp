// The quest log's battle outcomes: a won or caught battle, or a link battle
// with its outcome and the players' names, becomes a quest-log event.
#include "script/quest_log_events.h"

#include <cstring>

#include "battle/battle.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "constants/characters.h"
#include "critter/critter.h"
#include "link/link.h"
#include "multiplayer/union_room.h"
#include "overworld/overworld.h"

#define B_OUTCOME_CAUGHT_CRITTER 7
// The seven classes from 0x54 to 0x5A map to their own event ids; class 0x56, for instance, reads
// entry 2. The range test in TrySetQuestLogBattleEvent keeps the subtraction from leaving the
// table.
#define TRAINER_CLASS_FIRST_EVENT 0x54
#define TRAINER_CLASS_EVENT_COUNT 7

PC_ASSET_DATA(u8, sQuestLogTrainerClassEvents, TRAINER_CLASS_EVENT_COUNT);

// Returns species 0 for a battler id outside gBattleCritters, so an absent position or
// BATTLER_NONE can be passed in without a check by the caller.
static u16 SpeciesOfBattler(u8 battler)
{
    return battler < MAX_BATTLERS_COUNT ? gBattleCritters[battler].species : 0;
}

// 0 above two thirds of the hit points, 1 in between, 2 below a third.
static u8 HpFractionId(u32 hp, u32 maxHP)
{
    // Integer division sets the bounds: with 100 maximum hit points a third is 33, so 66 gives 0,
    // 65 and 33 give 1, and 32 gives 2. The result indexes three-entry text tables at playback and
    // must stay within 0 to 2.
    u32 third = maxHP / 3;
    return (u8)((hp < 2 * third ? 1 : 0) + (hp < third ? 1 : 0));
}

void TrySetQuestLogBattleEvent(void)
{
    // Link battles leave here because TrySetQuestLogLinkBattleEvent records them in a record of a
    // different layout.
    if (gBattleTypeFlags & (BATTLE_TYPE_LINK | BATTLE_TYPE_OLD_MAN_TUTORIAL | BATTLE_TYPE_CRITTERDUDE))
        return;
    if (gBattleOutcome != B_OUTCOME_WON && gBattleOutcome != B_OUTCOME_CAUGHT_CRITTER)
        return;
    if (gBattleTypeFlags & BATTLE_TYPE_TRAINER)
    {
        QuestLogEvent_TrainerBattle record = {};
        u8 trainerClass = GetTrainerClassOf(gTrainerBattleOpponent_A);
        u16 eventId = QL_EVENT_DEFEATED_TRAINER;
        if (trainerClass >= TRAINER_CLASS_FIRST_EVENT &&
            trainerClass < TRAINER_CLASS_FIRST_EVENT + TRAINER_CLASS_EVENT_COUNT)
            eventId = sQuestLogTrainerClassEvents[trainerClass - TRAINER_CLASS_FIRST_EVENT];
        record.trainerId = gTrainerBattleOpponent_A;
        record.speciesOpponent = gBattleResults.lastOpponentSpecies;
        u8 left = GetBattlerAtPosition(B_POSITION_PLAYER_LEFT);
        u32 hp, maxHP;
        if (gBattleTypeFlags & BATTLE_TYPE_DOUBLE)
        {
            u8 right = GetBattlerAtPosition(B_POSITION_PLAYER_RIGHT);
            // The work area may already be freed at the battle's end.
            u8 finisher = gBattleStruct != nullptr ? gBattleStruct->lastAttackerToFaintOpponent : BATTLER_NONE;
            // The battler that felled the last opponent is credited if it is on the player's side.
            // Failing that, the left battler is taken while it still has hit points, then the
            // right one.
            if (finisher < MAX_BATTLERS_COUNT && GetBattlerSide(finisher) == B_SIDE_PLAYER)
                record.speciesPlayer = SpeciesOfBattler(finisher);
            else if (left < MAX_BATTLERS_COUNT && gBattleCritters[left].hp != 0)
                record.speciesPlayer = SpeciesOfBattler(left);
            else
                record.speciesPlayer = SpeciesOfBattler(right);
            // Both battlers count as one pool: 30 of 100 and 60 of 80 make 90 of 180, which lies
            // between the bounds 60 and 120 and so gives 1.
            hp = (left < MAX_BATTLERS_COUNT ? gBattleCritters[left].hp : 0) +
                 (right < MAX_BATTLERS_COUNT ? gBattleCritters[right].hp : 0);
            maxHP = (left < MAX_BATTLERS_COUNT ? gBattleCritters[left].maxHP : 0) +
                    (right < MAX_BATTLERS_COUNT ? gBattleCritters[right].maxHP : 0);
        }
        else
        {
            record.speciesPlayer = SpeciesOfBattler(left);
            hp = left < MAX_BATTLERS_COUNT ? gBattleCritters[left].hp : 0;
            maxHP = left < MAX_BATTLERS_COUNT ? gBattleCritters[left].maxHP : 0;
        }
        record.mapSec = GetCurrentRegionMapSectionId();
        record.hpFractionId = HpFractionId(hp, maxHP);
        // The record lives on this stack frame, so the receiver has to copy what it keeps; the
        // trainer path does so into sDeferredEvent.
        SetQuestLogEvent(eventId, reinterpret_cast<const u16 *>(&record));
        return;
    }
    QuestLogEvent_WildBattle record = {};
    u16 species = (u16)GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_SPECIES, nullptr);
    // One of the two species is filled and the other stays 0 from the initializer, which tells a
    // defeat from a catch.
    if (gBattleOutcome == B_OUTCOME_WON)
        record.defeatedSpecies = species;
    else
        record.caughtSpecies = species;
    record.mapSec = GetCurrentRegionMapSectionId();
    SetQuestLogEvent(QL_EVENT_DEFEATED_WILD_CRITTER, reinterpret_cast<const u16 *>(&record));
}

// Copies seven bytes without adding an end mark; TranslateLinkPartnersName supplies it at
// playback. An id out of range leaves dest untouched.
static void CopyLinkName(u8 *dest, u8 linkPlayer)
{
    if (linkPlayer < MAX_LINK_PLAYERS)
        std::memcpy(dest, gLinkPlayers[linkPlayer].name, 7);
}

void TrySetQuestLogLinkBattleEvent(void)
{
    if (!(gBattleTypeFlags & BATTLE_TYPE_LINK))
        return;
    // Only the three real outcomes are recorded.
    if (gBattleOutcome < B_OUTCOME_WON || gBattleOutcome > B_OUTCOME_DREW)
        return;
    QuestLogEvent_LinkBattle record = {};
    // Stored from zero, since playback uses the value as an index into sBattleOutcomeTexts and
    // rejects anything above 2.
    record.outcome = (u8)(gBattleOutcome - 1);
    u16 eventId;
    u8 self = GetMultiplayerId();
    if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
    {
        // The partner is the player whose id differs from ours in bit 1; the
        // two others are the opponents. No such partner: empty names.
        u8 partner = MAX_LINK_PLAYERS;
        // Flipping bit 1 pairs id 0 with 2 and 1 with 3, so a player with id 1 looks for id 3.
        for (u8 i = 0; i < MAX_LINK_PLAYERS && self < MAX_LINK_PLAYERS; i++)
            if (i != self && gLinkPlayers[i].id == (gLinkPlayers[self].id ^ 2))
                partner = i;
        if (partner < MAX_LINK_PLAYERS)
        {
            CopyLinkName(record.playerNames[0], partner);
            // Row 0 holds the partner; the opponents fill rows 1 and 2 in link order, and the
            // bound on n protects the three-row array.
            u8 n = 1;
            for (u8 i = 0; i < MAX_LINK_PLAYERS && n < 3; i++)
                if (i != self && i != partner)
                    CopyLinkName(record.playerNames[n++], i);
        }
        else
        {
            std::memset(record.playerNames, EOS, sizeof(record.playerNames));
        }
        eventId = QL_EVENT_LINK_BATTLED_MULTI;
    }
    else
    {
        // With two players the ids are 0 and 1, so flipping bit 0 gives the other one.
        CopyLinkName(record.playerNames[0], (u8)(self ^ 1));
        // The double test comes first, so a double battle is logged as such even inside the Union
        // Room.
        if (gBattleTypeFlags & BATTLE_TYPE_DOUBLE)
            eventId = QL_EVENT_LINK_BATTLED_DOUBLE;
        else if (InUnionRoom() == TRUE)
            eventId = QL_EVENT_LINK_BATTLED_UNION;
        else
            eventId = QL_EVENT_LINK_BATTLED_SINGLE;
    }
    SetQuestLogEvent(eventId, reinterpret_cast<const u16 *>(&record));
}
