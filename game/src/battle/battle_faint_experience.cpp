// The battle script's fainting and experience commands, the check for a lost
// side, and the level-up banner.
#include "battle_script_commands_internal.h"

#include "battle_scene/battle_gfx_sfx_util.h"
#include "constants/characters.h"
#include "critter/critter_traits.h"
#include "gfx/font.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "gfx/window.h"
#include "item/item.h"
#include "party/critter_icons.h"
#include "party/item_use_scene.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound.h"

// --- Fainting and experience ---

#define HOLD_EFFECT_EXP_SHARE 25
#define HOLD_EFFECT_LUCKY_EGG 40
// Cmd_getexp tests these battle type bits in state 0. If one of them is set, the sharing states
// are skipped and state 6 follows directly.
#define BATTLE_TYPES_WITHOUT_EXP 0x80982u
#define SONG_WILD_VICTORY 311
#define SE_LEVEL_UP_PAGE 5
#define STRINGID_CRITTERGAINEDEXP 13
#define STRINGID_EXP_PHRASE 329
#define STRINGID_EXP_PHRASE_BOOSTED 330
#define LEVELUP_REPLY 11
#define MOVE_STRUGGLE_ID 165
#define B_WIN_LEVEL_UP_BOX 12
#define B_WIN_LEVEL_UP_BANNER 13
// The banner's place is the horizontal scroll of BG2. 416 is the hidden end and 512 the shown end,
// so the way is 96 pixels long: twelve steps of 8 in, six steps of 16 out.
#define LEVEL_UP_BANNER_START 416
#define LEVEL_UP_BANNER_END 512
#define LEVEL_UP_BANNER_TAG 55130
#define LEVEL_UP_ICON_SHEET_SIZE 512
#define CHAR_LV_MARK 0x00

PC_ASSET_DATA(u8, sLevelUpBanner_Gfx, LEVEL_UP_BANNER_GFX_CAPACITY);
PC_ASSET_DATA(u16, sLevelUpBanner_Pal, 16);
PC_ASSET_DATA(OamData, sOamData_CritterIconOnLvlUpBanner, 1);

// One tag names both the tiles and the palette, so each path that removes the icon has to free
// both under LEVEL_UP_BANNER_TAG.
static const SpriteTemplate sSpriteTemplate_CritterIconOnLvlUpBanner = {
    LEVEL_UP_BANNER_TAG,
    LEVEL_UP_BANNER_TAG,
    sOamData_CritterIconOnLvlUpBanner,
    gDummySpriteAnimTable,
    nullptr,
    gDummySpriteAffineAnimTable,
    SpriteCB_CritterIconOnLvlUpBanner,
};

// The player's creature getting experience now.
Critter *ExpGetter(void)
{
    // The remainder keeps the index inside the party, because expGetterCritterId counts up to
    // PARTY_SIZE when Cmd_getexp has gone through the last slot.
    return &gPlayerParty[gBattleStruct->expGetterCritterId % PARTY_SIZE];
}

// The Enigma Berry's hold effect is read from the save block instead of the item table, so both
// sources have to be asked through here.
static u8 PartyHoldEffect(Critter *critter)
{
    u16 item = (u16)GetCritterData3(critter, CRITTER_FIELD_HELD_ITEM, nullptr);
    return item == ITEM_ENIGMA_BERRY ? gSaveBlock1Ptr->enigmaBerry.holdEffect : ItemId_GetHoldEffect(item);
}

// Sets the script position to a script the engine names, within the
// scripts; false (the script ended) when the label is absent.
static bool SetScriptPosition(PcAddr target)
{
    if (PcObjectRoom(target) == 0)
    {
        EndFailedScript("a jump leaves the scripts");
        return false;
    }
    gBattlescriptCurrInstr = target;
    return true;
}

// Writes a five-byte text entry with the move number low byte first. The buffer must have room for
// all five bytes.
static void PutMoveEntry(u8 *buffer, u16 move)
{
    buffer[0] = B_BUFF_PLACEHOLDER_BEGIN;
    buffer[1] = B_BUFF_MOVE;
    buffer[2] = (u8)move;
    buffer[3] = (u8)(move >> 8);
    buffer[4] = B_BUFF_EOS;
}

void PutNickEntry(u8 *buffer, u8 battler, u8 partySlot)
{
    buffer[0] = B_BUFF_PLACEHOLDER_BEGIN;
    buffer[1] = B_BUFF_CRITTER_NICK_WITH_PREFIX;
    buffer[2] = battler;
    buffer[3] = partySlot;
    buffer[4] = B_BUFF_EOS;
}

// Writes size + 5 bytes: four of header, the value low byte first, and the end mark. With size 4
// and value 300 (0x12C) the value bytes are 2C 01 00 00, nine bytes in all.
void PutNumberEntry(u8 *buffer, u8 size, u8 digits, u32 value)
{
    u32 i = 0;
    buffer[i++] = B_BUFF_PLACEHOLDER_BEGIN;
    buffer[i++] = B_BUFF_NUMBER;
    buffer[i++] = size;
    buffer[i++] = digits;
    for (u32 n = 0; n < size; n++)
        buffer[i++] = (u8)(value >> (8 * n));
    buffer[i] = B_BUFF_EOS;
}

// The command has two forms, chosen by its third byte. Nonzero leaves the current script for the
// target address if the battler is already marked as fainted; zero tests for a new faint and
// starts the matching faint script.
void Cmd_tryfaintcritter(void)
{
    const u8 *p = CommandBytes(7);
    if (p == nullptr)
        return;
    // The address in bytes 3 to 6 is used by the nonzero form alone; the other form takes its
    // script from the engine's labels.
    PcAddr target = PcLe32(p + 3);
    if (p[2] != 0)
    {
        gActiveBattler = GetBattlerForBattleScript(p[1]);
        if (gBattleScriptFailed)
            return;
        if (!(gHitMarker & HITMARKER_FAINTED(gActiveBattler)))
        {
            Advance(7);
            return;
        }
        BattleScriptsStack *stack = gBattleResources->battleScriptsStack;
        // The size is checked before it is lowered, since taking one from 0 would leave a wrong
        // stack depth for every later return.
        if (stack->size == 0 || stack->size > BATTLE_SCRIPTS_STACK_SIZE)
        {
            EndFailedScript("the script stack is empty");
            return;
        }
        // The top return position is dropped without being used: the script goes on at the target,
        // not at the place that was pushed.
        stack->size--;
        JumpTo(target);
        gSideStatuses[GetBattlerSide(gActiveBattler)] &= ~SIDE_STATUS_SPIKES_DAMAGED;
        return;
    }
    u8 battler, other;
    PcAddr script;
    if (p[1] == 1)
    {
        battler = Attacker();
        other = Target();
        script = PcAddrOf(BattleScript_FaintAttacker);
    }
    else
    {
        battler = Target();
        other = Attacker();
        script = PcAddrOf(BattleScript_FaintTarget);
    }
    gActiveBattler = battler;
    // A battler that is absent or still has HP is passed over, so running the command again for
    // one that has left the field does not count its faint twice.
    if ((gAbsentBattlerFlags & (1u << battler)) || Mon(battler).hp != 0)
    {
        Advance(7);
        return;
    }
    gHitMarker |= HITMARKER_FAINTED(battler);
    // The order matters. The position after this command is pushed before SetScriptPosition
    // overwrites gBattlescriptCurrInstr; the other way round, the faint script would return into
    // itself.
    if (!CountCommand() || !PushScript(gBattlescriptCurrInstr + 7) || !SetScriptPosition(script))
        return;
    if (GetBattlerSide(battler) == B_SIDE_PLAYER)
    {
        gHitMarker |= HITMARKER_PLAYER_FAINTED;
        // The counter stops at 255 instead of wrapping to 0.
        if (gBattleResults.playerFaintCounter < 255)
            gBattleResults.playerFaintCounter++;
        AdjustFriendshipOnBattleFaint(battler);
    }
    else
    {
        if (gBattleResults.opponentFaintCounter < 255)
            gBattleResults.opponentFaintCounter++;
        gBattleResults.lastOpponentSpecies = (u16)GetCritterData3(
            &gEnemyParty[gBattlerPartyIndexes[battler] % PARTY_SIZE], CRITTER_FIELD_SPECIES, nullptr);
        gBattleStruct->lastAttackerToFaintOpponent = gBattlerAttacker;
    }
    u8 attacker = Attacker();
    // The attacker must still have HP while the fainted battler has none, so in this branch the
    // fainted one is the target and other is the attacker.
    if ((gHitMarker & HITMARKER_DESTINYBOND) && Mon(attacker).hp != 0)
    {
        gHitMarker &= ~HITMARKER_DESTINYBOND;
        // The current position is by now the start of the faint script. Pushing it makes the
        // Destiny Bond script run first, then the faint script, then the command after this one.
        if (!PushScript(gBattlescriptCurrInstr) || !SetScriptPosition(PcAddrOf(BattleScript_DestinyBondTakesLife)))
            return;
        // The damage is the attacker's whole remaining HP, 57 for an attacker with 57 HP left.
        gBattleMoveDamage = Mon(other).hp;
    }
    // This may follow the Destiny Bond branch. If both apply, the Grudge script is entered last
    // and so runs first, and its return leads to the Destiny Bond script and from there to the
    // faint script.
    if ((gStatuses3[Target()] & STATUS3_GRUDGE) && !(gHitMarker & HITMARKER_NO_GRUDGE) &&
        GetBattlerSide(attacker) != GetBattlerSide(Target()) && Mon(attacker).hp != 0 &&
        gCurrentMove != MOVE_STRUGGLE_ID)
    {
        // The remainder keeps the chosen position inside the pp and moves arrays.
        u8 slot = gBattleStruct->chosenMovePositions[attacker] % MAX_CRITTER_MOVES;
        Mon(attacker).pp[slot] = 0;
        if (!PushScript(gBattlescriptCurrInstr) || !SetScriptPosition(PcAddrOf(BattleScript_GrudgeTakesPp)))
            return;
        gActiveBattler = attacker;
        // The PP requests are consecutive, one for each move slot, so slot 2 sends
        // REQUEST_PPMOVE1_BATTLE + 2. The value is a single byte, already set to 0 above.
        BtlController_EmitSetCritterData(BUFFER_A, (u8)(REQUEST_PPMOVE1_BATTLE + slot), 0, 1, &Mon(attacker).pp[slot]);
        MarkBattlerForControllerExec(attacker);
        PutMoveEntry(gBattleTextBuff1, Mon(attacker).moves[slot]);
    }
}

void Cmd_dofaintanimation(void)
{
    const u8 *p = CommandBytes(2);
    // While a controller is busy the command returns without advancing, so the same command is
    // read again on the next run. The other commands here wait in the same way.
    if (p == nullptr || gBattleControllerExecFlags != 0)
        return;
    gActiveBattler = GetBattlerForBattleScript(p[1]);
    if (gBattleScriptFailed)
        return;
    BtlController_EmitFaintAnimation(BUFFER_A);
    MarkBattlerForControllerExec(gActiveBattler);
    Advance(2);
}

void Cmd_cleareffectsonfaint(void)
{
    const u8 *p = CommandBytes(2);
    if (p == nullptr || gBattleControllerExecFlags != 0)
        return;
    gActiveBattler = GetBattlerForBattleScript(p[1]);
    if (gBattleScriptFailed)
        return;
    // The status is cleared before the emit, which is given the address of this field and four
    // bytes to send.
    Mon(gActiveBattler).status1 = 0;
    BtlController_EmitSetCritterData(BUFFER_A, REQUEST_STATUS_BATTLE, 0, 4, &Mon(gActiveBattler).status1);
    MarkBattlerForControllerExec(gActiveBattler);
    FaintClearSetData();
    Advance(2);
}

// Battlers 0 and 2 are the player's places on the field, and place 2 counts in double battles
// only. Cmd_drawlvlupbox uses the answer to leave out the banner for a creature the player can
// already see.
bool8 IsCritterGettingExpSentOut(void)
{
    u8 slot = gBattleStruct->expGetterCritterId;
    if (gBattlerPartyIndexes[0] == slot)
        return TRUE;
    return (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) && gBattlerPartyIndexes[2] == slot;
}

// Adds half and rounds down. Boosts are applied one after another, each rounding by itself: 100
// becomes 150, then 225, then 337.
static u32 Boost(u32 amount)
{
    return amount * 150 / 100;
}

// Hands out the experience of the defeated creature (one share per
// participant, one per exp-share holder), one party slot at a time.
static void GiveExpToSlot(u8 fainted)
{
    BattleStruct *bs = gBattleStruct;
    u8 slot = bs->expGetterCritterId % PARTY_SIZE;
    Critter *mon = &gPlayerParty[slot];
    u8 holdEffect = PartyHoldEffect(mon);
    // Bit 0 belongs to the current slot because each way out of this function shifts the mask
    // right once. With a mask of binary 101, slots 0 and 2 took part.
    bool participated = (bs->sentInCritters & 1) != 0;
    if ((holdEffect != HOLD_EFFECT_EXP_SHARE && !participated) ||
        GetCritterData3(mon, CRITTER_FIELD_LEVEL, nullptr) == MAX_LEVEL)
    {
        bs->sentInCritters >>= 1;
        // State 5 takes a nonzero value as experience still to be given, so it must be 0 here for
        // the loop to move on to the next slot.
        gBattleMoveDamage = 0;
        gBattleScripting.getexpState = 5;
        return;
    }
    // The victory song starts at the first slot that gets this far. The counter keeps later slots
    // from starting it again, and battler 0 must still have HP.
    if (!(gBattleTypeFlags & (BATTLE_TYPE_TRAINER | BATTLE_TYPE_CRITTERDUDE)) && gBattleCritters[0].hp != 0 &&
        bs->wildVictorySong == 0)
    {
        BattleStopLowHpSound();
        PlayBGM(SONG_WILD_VICTORY);
        bs->wildVictorySong++;
    }
    // A creature without HP gets no message, experience or EVs, but still passes through states 3
    // and 4, which test its HP again and send nothing.
    if (GetCritterData3(mon, CRITTER_FIELD_HP, nullptr) != 0)
    {
        // An exp-share holder that also fought gets both parts; one that stayed out starts from 0
        // and gets gExpShareExp alone.
        u32 amount = participated ? bs->expValue : 0;
        if (holdEffect == HOLD_EFFECT_EXP_SHARE)
            amount += gExpShareExp;
        else if (holdEffect == HOLD_EFFECT_LUCKY_EGG)
            amount = Boost(amount);
        if (gBattleTypeFlags & BATTLE_TYPE_TRAINER)
            amount = Boost(amount);
        u16 phrase = STRINGID_EXP_PHRASE;
        if (IsTradedCritter(mon) && !(gBattleTypeFlags & BATTLE_TYPE_CRITTERDUDE))
        {
            amount = Boost(amount);
            phrase = STRINGID_EXP_PHRASE_BOOSTED;
        }
        gBattleMoveDamage = (s32)amount;
        // The battler picked here shows the gain. It is 2 in a double battle if this slot stands
        // there and is present, or if battler 0 is absent; in all other cases, a benched
        // creature's included, it is 0.
        if ((gBattleTypeFlags & BATTLE_TYPE_DOUBLE) &&
            ((gBattlerPartyIndexes[2] == slot && !(gAbsentBattlerFlags & (1u << 2))) ||
             (gAbsentBattlerFlags & (1u << 0))))
            bs->expGetterBattlerId = 2;
        else
            bs->expGetterBattlerId = 0;
        PutNickEntry(gBattleTextBuff1, bs->expGetterBattlerId, slot);
        gBattleTextBuff2[0] = B_BUFF_PLACEHOLDER_BEGIN;
        gBattleTextBuff2[1] = B_BUFF_STRING;
        // The phrase number goes in low byte first: 329 (0x149) is stored as 49 01.
        gBattleTextBuff2[2] = (u8)phrase;
        gBattleTextBuff2[3] = (u8)(phrase >> 8);
        gBattleTextBuff2[4] = B_BUFF_EOS;
        PutNumberEntry(gBattleTextBuff3, 4, 5, amount);
        PrepareStringBattle(STRINGID_CRITTERGAINEDEXP, bs->expGetterBattlerId);
        CritterGainEVs(mon, gBattleCritters[fainted].species);
    }
    bs->sentInCritters >>= 1;
    gBattleScripting.getexpState = 3;
}

static void ShareExp(u8 fainted)
{
    BattleStruct *bs = gBattleStruct;
    // The enemy places are battlers 1 and 3, which give index 0 and 1: each enemy place has its
    // own mask of the creatures that faced it.
    u8 sentIn = gSentCrittersToOpponent[(fainted / 2) % 2];
    u32 viaSentIn = 0, viaExpShare = 0;
    for (u8 i = 0; i < PARTY_SIZE; i++)
    {
        Critter *mon = &gPlayerParty[i];
        // Empty slots and creatures without HP are not counted, so the living ones divide the
        // whole amount. A creature at the top level is counted, though GiveExpToSlot gives it
        // nothing.
        if (GetCritterData3(mon, CRITTER_FIELD_SPECIES, nullptr) == 0 ||
            GetCritterData3(mon, CRITTER_FIELD_HP, nullptr) == 0)
            continue;
        if (sentIn & (1u << i))
            viaSentIn++;
        if (PartyHoldEffect(mon) == HOLD_EFFECT_EXP_SHARE)
            viaExpShare++;
    }
    u16 species = gBattleCritters[fainted].species;
    // A yield of 64 at level 20 gives 64 * 20 / 7 = 182. A species outside the table yields 0, and
    // the minimum of 1 below then applies.
    u32 exp = (species < NUM_SPECIES_INFO ? gSpeciesInfo[species].expYield : 0) * gBattleCritters[fainted].level / 7;
    u32 share = exp;
    if (viaExpShare != 0)
    {
        // Any holder splits the amount into two halves. With 182, one holder and two participants,
        // share is 91, the holder's part is 91 and each participant's part is 91 / 2 = 45.
        share = (u16)(exp / 2);
        u32 each = share / viaExpShare;
        gExpShareExp = (u16)(each != 0 ? each : 1);
    }
    else
    {
        gExpShareExp = 0;
    }
    // With no living participant the division is avoided and the value is 1; a part that rounds
    // down to 0 is raised to 1 as well.
    u32 value = viaSentIn != 0 ? share / viaSentIn : 1;
    bs->expValue = (u16)(value != 0 ? value : 1);
    bs->sentInCritters = sentIn;
    bs->expGetterCritterId = 0;
}

// After a level-up the party entry holds the new numbers, while the battle works on its own copy.
// This brings over level, HP and stats and leaves the copy's other fields alone.
static void RefreshBattlerFromParty(u8 battler, Critter *mon)
{
    BattleCritter &b = gBattleCritters[battler];
    b.level = (u8)GetCritterData3(mon, CRITTER_FIELD_LEVEL, nullptr);
    b.hp = (u16)GetCritterData3(mon, CRITTER_FIELD_HP, nullptr);
    b.maxHP = (u16)GetCritterData3(mon, CRITTER_FIELD_MAX_HP, nullptr);
    b.attack = (u16)GetCritterData3(mon, CRITTER_FIELD_ATTACK, nullptr);
    b.defense = (u16)GetCritterData3(mon, CRITTER_FIELD_DEFENSE, nullptr);
    b.speed = (u16)GetCritterData3(mon, CRITTER_FIELD_SPEED, nullptr);
    b.spAttack = (u16)GetCritterData3(mon, CRITTER_FIELD_SP_ATTACK, nullptr);
    b.spDefense = (u16)GetCritterData3(mon, CRITTER_FIELD_SP_DEFENSE, nullptr);
}

// Runs as a state machine, one step for each run of the command. States 2 to 5 loop over the party
// slots, and state 6 ends the command. getexpState must be 0 when a new faint is handled; no case
// here sets it back.
void Cmd_getexp(void)
{
    const u8 *p = CommandBytes(2);
    if (p == nullptr)
        return;
    gBattlerFainted = GetBattlerForBattleScript(p[1]);
    if (gBattleScriptFailed)
        return;
    u8 fainted = gBattlerFainted;
    BattleStruct *bs = gBattleStruct;
    switch (gBattleScripting.getexpState)
    {
    case 0:
        if (GetBattlerSide(fainted) != B_SIDE_OPPONENT || (gBattleTypeFlags & BATTLE_TYPES_WITHOUT_EXP))
        {
            gBattleScripting.getexpState = 6;
        }
        else
        {
            // Marks the defeated creature by its enemy party slot, one bit each: slot 3 sets the
            // value 8.
            bs->givenExpCritters |= (u8)(1u << (gBattlerPartyIndexes[fainted] % PARTY_SIZE));
            gBattleScripting.getexpState = 1;
        }
        break;
    case 1:
        // The shares are worked out once per faint, in a state of their own, because ShareExp also
        // sets the slot loop back to slot 0.
        ShareExp(fainted);
        gBattleScripting.getexpState = 2;
        [[fallthrough]];
    case 2:
        if (gBattleControllerExecFlags == 0)
            GiveExpToSlot(fainted);
        break;
    case 3:
        if (gBattleControllerExecFlags == 0)
        {
            u8 getter = bs->expGetterBattlerId % MAX_BATTLERS_COUNT;
            Critter *mon = ExpGetter();
            // Clears the old reply first. If no update is sent below, state 4 would otherwise read
            // an earlier level-up reply as a new one.
            gBattleBufferB[getter][0] = 0;
            if (GetCritterData3(mon, CRITTER_FIELD_HP, nullptr) != 0 &&
                GetCritterData3(mon, CRITTER_FIELD_LEVEL, nullptr) != MAX_LEVEL)
            {
                // The stats have to be saved before the update is sent, since they are the old
                // values that the first level-up page compares with the new ones.
                GetCritterLevelUpWindowStats(mon, gBattleResources->beforeLvlUp->stats);
                gActiveBattler = getter;
                BtlController_EmitExpUpdate(BUFFER_A, bs->expGetterCritterId, (u16)(s16)gBattleMoveDamage);
                MarkBattlerForControllerExec(getter);
            }
            gBattleScripting.getexpState = 4;
        }
        break;
    case 4:
        if (gBattleControllerExecFlags == 0)
        {
            u8 getter = bs->expGetterBattlerId % MAX_BATTLERS_COUNT;
            u8 slot = bs->expGetterCritterId % PARTY_SIZE;
            Critter *mon = ExpGetter();
            gActiveBattler = getter;
            const u8 *reply = gBattleBufferB[getter];
            if (reply[0] == CONTROLLER_TWORETURNVALUES && reply[1] == LEVELUP_REPLY)
            {
                if ((gBattleTypeFlags & BATTLE_TYPE_TRAINER) && gBattlerPartyIndexes[getter] == slot)
                    HandleLowHpMusicChange(mon, getter);
                PutNickEntry(gBattleTextBuff1, getter, slot);
                PutNumberEntry(gBattleTextBuff2, 1, 3, GetCritterData3(mon, CRITTER_FIELD_LEVEL, nullptr));
                // The position of this command itself is pushed, not the one after it. When the
                // level-up script returns, getexp runs again and goes on in state 5.
                if (!CountCommand() || !PushScript(gBattlescriptCurrInstr) ||
                    !SetScriptPosition(PcAddrOf(BattleScript_LevelUp)))
                    return;
                gLeveledUpInBattle |= (u8)(1u << slot);
                // The reply carries the experience left after the level was reached, low byte
                // first: 2C 01 is 300. State 5 sends it through state 3 again, so one gain can
                // raise several levels, one at a time.
                gBattleMoveDamage = reply[2] | reply[3] << 8;
                AdjustFriendship(mon, 0);
                // A creature on the field needs its battle copy renewed. One on the bench has
                // none, and one whose battle copy has 0 HP is left as it is.
                if (gBattlerPartyIndexes[0] == slot && gBattleCritters[0].hp != 0)
                    RefreshBattlerFromParty(0, mon);
                if ((gBattleTypeFlags & BATTLE_TYPE_DOUBLE) && gBattlerPartyIndexes[2] == slot &&
                    gBattleCritters[2].hp != 0)
                    RefreshBattlerFromParty(2, mon);
            }
            else
            {
                gBattleMoveDamage = 0;
            }
            gBattleScripting.getexpState = 5;
        }
        break;
    case 5:
        if (gBattleMoveDamage != 0)
        {
            gBattleScripting.getexpState = 3;
        }
        else
        {
            // State 2 follows for slots 1 to 5; when the count reaches 6 the loop ends in state 6.
            bs->expGetterCritterId++;
            gBattleScripting.getexpState = bs->expGetterCritterId < PARTY_SIZE ? 2 : 6;
        }
        break;
    case 6:
        if (gBattleControllerExecFlags == 0)
        {
            // Reached from state 0 too, so item and ability are cleared even when no experience is
            // given.
            gBattleCritters[fainted].item = 0;
            gBattleCritters[fainted].ability = 0;
            Advance(2);
        }
        break;
    default:
        EndFailedScript("the experience state is unknown");
        break;
    }
}

// Whether every party entry with a species that is no egg has 0 HP; the sum
// is kept in 32 bits, so six stored values cannot wrap to 0.
static bool PartyDown(Critter *party)
{
    // A party with no entries that count leaves the sum at 0 and is therefore down.
    u32 hp = 0;
    for (u8 i = 0; i < PARTY_SIZE; i++)
        if (GetCritterData3(&party[i], CRITTER_FIELD_SPECIES, nullptr) != 0 &&
            !GetCritterData3(&party[i], CRITTER_FIELD_IS_EGG, nullptr))
            hp += GetCritterData3(&party[i], CRITTER_FIELD_HP, nullptr);
    return hp == 0;
}

// Steps by two to stay on one side: from 0 it looks at battlers 0 and 2, from 1 at battlers 1 and
// 3.
static u8 FaintedWithoutReplacement(u8 first)
{
    u8 count = 0;
    for (u8 i = first; i < gBattlersCount && i < MAX_BATTLERS_COUNT; i += 2)
        if ((gHitMarker & HITMARKER_FAINTED(i)) && !gSpecialStatuses[i].faintedHasReplacement)
            count++;
    return count;
}

void Cmd_checkteamslost(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr || gBattleControllerExecFlags != 0)
        return;
    // The two tests are independent, so if both parties are down, both outcome bits are set.
    if (PartyDown(gPlayerParty))
        gBattleOutcome |= B_OUTCOME_LOST;
    if (PartyDown(gEnemyParty))
        gBattleOutcome |= B_OUTCOME_WON;
    if (gBattleOutcome == 0 && (gBattleTypeFlags & BATTLE_TYPE_LINK))
    {
        u8 player = FaintedWithoutReplacement(0);
        u8 opponent = FaintedWithoutReplacement(1);
        // A multi battle jumps when any two battlers lack a replacement; other link battles need
        // one on each side. With two on the player's side and none opposite, only the multi battle
        // jumps.
        bool jump = (gBattleTypeFlags & BATTLE_TYPE_MULTI) ? player + opponent > 1 : player != 0 && opponent != 0;
        if (jump)
        {
            JumpTo(PcLe32(p + 1));
            return;
        }
    }
    Advance(5);
}

// --- The level-up banner ---

void SpriteCB_CritterIconOnLvlUpBanner(Sprite *sprite)
{
    // The icon follows the banner's scroll: at 512 the offset is 416 - 512 = -96, which puts it at
    // x 160.
    sprite->x2 = (s16)(sprite->data[1] - (s16)gBattle_BG2_X);
    if (sprite->x2 != 0)
    {
        // Notes that the icon has moved. The offset is also 0 before the slide begins, and without
        // this flag the icon would be removed on its first frame.
        sprite->data[0] = 1;
    }
    else if (sprite->data[0] != 0)
    {
        DestroySprite(sprite);
        FreeSpriteTilesByTag(LEVEL_UP_BANNER_TAG);
        FreeSpritePaletteByTag(LEVEL_UP_BANNER_TAG);
    }
}

// A banner icon that gets no sprite is left out; the banner still slides.
void PutCritterIconOnLvlUpBanner(void)
{
    Critter *mon = ExpGetter();
    u16 species = (u16)GetCritterData3(mon, CRITTER_FIELD_SPECIES, nullptr);
    u32 personality = GetCritterData3(mon, CRITTER_FIELD_PERSONALITY, nullptr);
    const u8 *icon = GetCritterIconPtr(species, personality, 1);
    const u16 *palette = GetValidCritterIconPalettePtr(species);
    if (icon == nullptr || palette == nullptr)
        return;
    SpriteSheet sheet = {icon, LEVEL_UP_ICON_SHEET_SIZE, LEVEL_UP_BANNER_TAG};
    SpritePalette pal = {palette, LEVEL_UP_BANNER_TAG};
    LoadSpriteSheet(&sheet);
    LoadSpritePalette(&pal);
    u8 spriteId = CreateSprite(&sSpriteTemplate_CritterIconOnLvlUpBanner, 256, 10, 0);
    // Without a sprite the callback that frees the tiles and palette will not run, so they are
    // freed here.
    if (spriteId >= MAX_SPRITES)
    {
        FreeSpriteTilesByTag(LEVEL_UP_BANNER_TAG);
        FreeSpritePaletteByTag(LEVEL_UP_BANNER_TAG);
        return;
    }
    gSprites[spriteId].data[0] = 0;
    // Stores the scroll at which the offset is 0, so InitLevelUpBanner has to set gBattle_BG2_X
    // before it calls this function.
    gSprites[spriteId].data[1] = (s16)gBattle_BG2_X;
}

void InitLevelUpBanner(void)
{
    gBattle_BG2_Y = 0;
    gBattle_BG2_X = LEVEL_UP_BANNER_START;
    LoadPalette(sLevelUpBanner_Pal, 0x60, sizeof(sLevelUpBanner_Pal));
    CopyToWindowPixelBuffer(B_WIN_LEVEL_UP_BANNER, sLevelUpBanner_Gfx, sizeof(sLevelUpBanner_Gfx), 0);
    PutWindowTilemap(B_WIN_LEVEL_UP_BANNER);
    CopyWindowToVram(B_WIN_LEVEL_UP_BANNER, COPYWIN_FULL);
    PutCritterIconOnLvlUpBanner();
}

void DrawLevelUpBannerText(void)
{
    Critter *mon = ExpGetter();
    u8 nick[CRITTER_NAME_LENGTH + 2] = {};
    GetCritterData3(mon, CRITTER_FIELD_NICKNAME, nick);
    // The last byte is set to the end mark whatever was copied, so printing stops inside the
    // buffer.
    nick[CRITTER_NAME_LENGTH + 1] = EOS;
    u8 level = (u8)GetCritterData3(mon, CRITTER_FIELD_LEVEL, nullptr);
    u8 gender = GetCritterGender(mon);
    // The text goes over the banner's picture: its background colour is
    // the transparent one, so the picture shows between the glyphs.
    static const u8 sColors[3] = {0, 1, 2};
    AddTextPrinterParameterized4(B_WIN_LEVEL_UP_BANNER, FONT_SMALL, 32, 0, 0, 0, sColors, -1, nick);
    // The level line: the level mark, a blank, up to three digits and five
    // blanks; a gender overwrites it from the eighth character on.
    u8 line[24];
    // The longest line is the one with a gender: seven characters, seven bytes of colour codes and
    // symbol, and the end mark, 15 of the 24 bytes.
    u8 *txt = line;
    *txt++ = CHAR_EXTRA_SYMBOL;
    *txt++ = CHAR_LV_MARK;
    *txt++ = CHAR_SPACE;
    txt = ConvertIntToDecimalStringN(txt, level, STR_CONV_MODE_LEFT_ALIGN, 3);
    for (u32 i = 0; i < 5; i++)
        *txt++ = CHAR_SPACE;
    if (gender != CRITTER_GENDERLESS)
    {
        bool male = gender == CRITTER_MALE;
        // The fixed start keeps the symbol in one place whatever the number of digits. The mark,
        // the blank and the digits end at index 5 at the latest, and the blanks fill what is left
        // up to index 6.
        txt = line + 7;
        *txt++ = EXT_CTRL_CODE_BEGIN;
        *txt++ = TEXTCODE_FG_COLOR;
        *txt++ = male ? 12 : 14;
        *txt++ = EXT_CTRL_CODE_BEGIN;
        *txt++ = TEXTCODE_SHADOW_COLOR;
        *txt++ = male ? 13 : 15;
        *txt++ = male ? CHAR_MALE : CHAR_FEMALE;
    }
    *txt = EOS;
    AddTextPrinterParameterized4(B_WIN_LEVEL_UP_BANNER, FONT_SMALL, 32, 10, 0, 0, sColors, -1, line);
    CopyWindowToVram(B_WIN_LEVEL_UP_BANNER, COPYWIN_GFX);
}

// TRUE means call again. The text is drawn in the first step, while the scroll is still at its
// start, and the next step waits until that copy is done.
bool8 SlideInLevelUpBanner(void)
{
    if (IsDma3ManagerBusyWithBgCopy())
        return TRUE;
    if (gBattle_BG2_X == LEVEL_UP_BANNER_END)
        return FALSE;
    if (gBattle_BG2_X == LEVEL_UP_BANNER_START)
        DrawLevelUpBannerText();
    gBattle_BG2_X = (u16)(gBattle_BG2_X + 8);
    if (gBattle_BG2_X > LEVEL_UP_BANNER_END)
        gBattle_BG2_X = LEVEL_UP_BANNER_END;
    return TRUE;
}

// TRUE while the banner still moves out (16 pixels a frame).
static bool SlideOutLevelUpBanner(void)
{
    if (IsDma3ManagerBusyWithBgCopy())
        return true;
    // The scroll stops exactly at the start value, which brings the icon's offset back to 0 and
    // lets its callback remove it. A scroll already at or below the start is left alone and counts
    // as done.
    if (gBattle_BG2_X > LEVEL_UP_BANNER_START)
        gBattle_BG2_X = gBattle_BG2_X - 16 > LEVEL_UP_BANNER_START ? (u16)(gBattle_BG2_X - 16) : LEVEL_UP_BANNER_START;
    return gBattle_BG2_X > LEVEL_UP_BANNER_START;
}

// The first page gets the old stats, saved in state 3 of Cmd_getexp, along with the new ones; the
// second needs the new ones alone.
static void DrawLevelUpPage(bool first)
{
    u16 after[6];
    GetCritterLevelUpWindowStats(ExpGetter(), after);
    if (first)
        DrawLevelUpWindowPg1(B_WIN_LEVEL_UP_BOX, gBattleResources->beforeLvlUp->stats, after, 14, 13, 15);
    else
        DrawLevelUpWindowPg2(B_WIN_LEVEL_UP_BOX, after, 14, 13, 15);
}

// Handles one state per run and advances the script in state 10 only. States 1 and 2 show the
// banner, 3 to 8 the two stat pages, and 9 and 10 put the screen back.
void Cmd_drawlvlupbox(void)
{
    switch (gBattleScripting.drawlvlupboxState)
    {
    case 0:
        gBattleScripting.drawlvlupboxState = IsCritterGettingExpSentOut() ? 3 : 1;
        break;
    case 1:
        gBattle_BG2_Y = 96;
        SetBgAttribute(2, BG_ATTR_PRIORITY, 0);
        ShowBg(2);
        InitLevelUpBanner();
        gBattleScripting.drawlvlupboxState = 2;
        break;
    case 2:
        if (!SlideInLevelUpBanner())
            gBattleScripting.drawlvlupboxState = 3;
        break;
    case 3:
        gBattle_BG1_X = 0;
        // The box is built while BG1 is scrolled away; state 5 sets the scroll to 0 once the
        // copies are done, so the box appears finished.
        gBattle_BG1_Y = 256;
        SetBgAttribute(0, BG_ATTR_PRIORITY, 1);
        SetBgAttribute(1, BG_ATTR_PRIORITY, 0);
        ShowBg(0);
        ShowBg(1);
        HandleBattleWindow(18, 7, 29, 19, WINDOW_BG1);
        gBattleScripting.drawlvlupboxState = 4;
        break;
    case 4:
        DrawLevelUpPage(true);
        PutWindowTilemap(B_WIN_LEVEL_UP_BOX);
        CopyWindowToVram(B_WIN_LEVEL_UP_BOX, COPYWIN_FULL);
        gBattleScripting.drawlvlupboxState = 5;
        break;
    case 5:
    // Both waits share this code and count on the state numbers being consecutive: 5 leads to 6,
    // and 7 to 8.
    case 7:
        if (!IsDma3ManagerBusyWithBgCopy())
        {
            gBattle_BG1_Y = 0;
            gBattleScripting.drawlvlupboxState++;
        }
        break;
    case 6:
        // newKeys holds buttons pressed this frame, so holding one down from the first page does
        // not also close the second.
        if (gMain.newKeys != 0)
        {
            PlaySE(SE_LEVEL_UP_PAGE);
            DrawLevelUpPage(false);
            CopyWindowToVram(B_WIN_LEVEL_UP_BOX, COPYWIN_GFX);
            gBattleScripting.drawlvlupboxState = 7;
        }
        break;
    case 8:
        if (gMain.newKeys != 0)
        {
            PlaySE(SE_LEVEL_UP_PAGE);
            // The rectangle must match the one drawn in state 3, or parts of the frame would stay
            // on the screen.
            HandleBattleWindow(18, 7, 29, 19, WINDOW_BG1 | WINDOW_CLEAR);
            gBattleScripting.drawlvlupboxState = 9;
        }
        break;
    case 9:
        if (!SlideOutLevelUpBanner())
        {
            ClearWindowTilemap(B_WIN_LEVEL_UP_BANNER);
            CopyWindowToVram(B_WIN_LEVEL_UP_BANNER, COPYWIN_MAP);
            ClearWindowTilemap(B_WIN_LEVEL_UP_BOX);
            CopyWindowToVram(B_WIN_LEVEL_UP_BOX, COPYWIN_MAP);
            SetBgAttribute(2, BG_ATTR_PRIORITY, 2);
            ShowBg(2);
            gBattleScripting.drawlvlupboxState = 10;
        }
        break;
    case 10:
        // The priorities of BG0 and BG1 are swapped back only after the cleared tilemaps have been
        // copied, so the old box does not show in the new order.
        if (!IsDma3ManagerBusyWithBgCopy())
        {
            SetBgAttribute(0, BG_ATTR_PRIORITY, 0);
            SetBgAttribute(1, BG_ATTR_PRIORITY, 1);
            ShowBg(0);
            ShowBg(1);
            Advance(1);
        }
        break;
    default:
        EndFailedScript("the level-up box state is unknown");
        break;
    }
}

void Cmd_resetsentcrittersvalue(void)
{
    ResetSentCrittersToOpponentValue();
    Advance(1);
}
