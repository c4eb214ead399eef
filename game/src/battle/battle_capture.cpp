// The battle script's capture commands: the ball throw and its odds, and the
// caught creature (its index entry, nickname and storage).
#include "battle_script_commands_internal.h"

#include "battle/battle_bg.h"
#include "critter/critter_traits.h"
#include "critter/critterdex_page.h"
#include "frontend/naming_screen.h"
#include "gfx/menu.h"
#include "gfx/palette.h"
#include "gfx/string_util.h"
#include "online.h"
#include "overworld/overworld.h"
#include "party/critter_storage.h"
#include "party/pic_sprites.h"
#include "script/event_data.h"
#include "script/field_specials.h"
#include "system/bios.h"
#include "system/sound.h"
#include "vnt/hardware.h"

// --- Capture and the caught creature ---

#define CAPTURE_CHOOSER 5
#define BALL_ITEM_MASTER 1
#define BALL_ITEM_SAFARI 5
#define BALL_ITEM_LAST 12
#define CATCH_STATUS_DOUBLE (STATUS1_SLEEP | STATUS1_FREEZE)
#define CATCH_STATUS_HALF_MORE 0xD8
#define TYPE_NET_WATER 11
#define TYPE_NET_BUG 6
#define MAP_TYPE_UNDERWATER 5
#define FLAG_MET_STORAGE_KEEPER 0x834
#define SPECIAL_BATTLE_TYPES (BATTLE_TYPE_OLD_MAN_TUTORIAL | BATTLE_TYPE_CRITTERDUDE)

// Tenths of the species rate for items 2 to 5, indexed by item - 2: item 2 doubles the rate and
// item 4 leaves it as it is.
static const u8 sBallCatchBonuses[] = {20, 15, 10, 15};

// The caller sets gActiveBattler first, as the message goes out for that battler. Marking it lets
// commands that test gBattleControllerExecFlags wait for the animation.
static void SendBallThrowOutcome(u8 outcome)
{
    BtlController_EmitBallThrowAnim(BUFFER_A, outcome);
    MarkBattlerForControllerExec(gActiveBattler);
}

// The rate of the thrown item against the target before its health counts.
static u32 BallCatchRate(u16 item, const BattleCritter &target)
{
    u32 rate;
    // The Safari item ignores the species and works from the factor in gBattleStruct: a factor of
    // 3 gives 3825 / 100 = 38. The result is kept in a byte, which has room for factors up to 20
    // (255).
    if (item == BALL_ITEM_SAFARI)
        rate = (u8)(gBattleStruct->safariCatchFactor * 1275 / 100);
    else
        rate = target.species < NUM_SPECIES_INFO ? gSpeciesInfo[target.species].catchRate : 0;
    // The Safari rate is scaled here as well, so 38 becomes 38 * 15 / 10 = 57.
    if (item >= 2 && item <= BALL_ITEM_SAFARI)
        return rate * sBallCatchBonuses[item - 2] / 10;
    switch (item)
    {
    case 6:
        return target.type1 == TYPE_NET_WATER || target.type2 == TYPE_NET_WATER || target.type1 == TYPE_NET_BUG ||
                       target.type2 == TYPE_NET_BUG
                   ? rate * 3
                   : rate;
    case 7:
        return GetCurrentMapType() == MAP_TYPE_UNDERWATER ? rate * 35 / 10 : rate;
    case 8:
        // Level 10 gives 30 tenths and level 30 gives 10. The bound keeps the factor from dropping
        // below one, and from wrapping in unsigned arithmetic above level 40.
        return target.level <= 30 ? rate * (40 - target.level) / 10 : rate;
    case 9:
        return GetSetCritterdexFlag(SpeciesToNationalCritterdexNum(target.species), FLAG_GET_CAUGHT) ? rate * 3 : rate;
    case 10:
    {
        // Tenths that grow with the battle: 15 after five turns, and no more than 40 from turn 30
        // on.
        u32 m = (u8)(gBattleResults.battleTurnCounter + 10);
        return rate * (m > 40 ? 40 : m) / 10;
    }
    case 11:
    case 12:
        return rate;
    // BALL_ITEM_MASTER also lands here. Its 0 has no effect on a throw, because
    // Cmd_handleballthrow does not consult the odds for that item.
    default:
        return 0;
    }
}

// Full health leaves a third of the rate and low health nearly all of it. With item 4, a species
// rate of 45 and 100 of 100 HP the odds are 100 * 45 / 300 = 15; at 1 HP they are 44. Status is
// applied last, so sleep turns 15 into 30.
u32 CalculateBallCatchOdds(u16 item, u8 target)
{
    const BattleCritter &mon = gBattleCritters[target % MAX_BATTLERS_COUNT];
    u32 rate = BallCatchRate(item, mon);
    u32 maxHp = mon.maxHP != 0 ? mon.maxHP : 1;
    // HP above the maximum would let the unsigned subtraction below wrap to a huge value.
    u32 hp = mon.hp > maxHp ? maxHp : mon.hp;
    u32 odds = (3 * maxHp - 2 * hp) * rate / (3 * maxHp);
    if (mon.status1 & CATCH_STATUS_DOUBLE)
        odds *= 2;
    if (mon.status1 & CATCH_STATUS_HALF_MORE)
        odds = odds * 15 / 10;
    return odds;
}

// The threshold a random number must stay under for one shake, from the fourth root of the odds,
// so that four passes in a row come out near odds / 255. Odds of 15 give roots 1055 and 32, then
// 0xFFFF0 / 32 = 32767, about one half for each shake.
u32 BallShakeThreshold(u32 odds)
{
    if (odds == 0)
        return 0;
    u16 o2 = Sqrt(Sqrt(0xFF0000 / odds));
    return o2 != 0 ? 0xFFFF0 / o2 : 0xFFFF0;
}

// Safari throws are not counted, and each counter stops at 255 instead of wrapping.
static void CountCatchAttempt(u16 item)
{
    if (item == BALL_ITEM_SAFARI)
        return;
    if (item == BALL_ITEM_MASTER)
        gBattleResults.usedMasterBall = TRUE;
    // Only balls from 2 to 12 have an attempt counter.
    else if (item >= 2 && item <= BALL_ITEM_LAST && gBattleResults.catchAttempts[item - 2] < 255)
        gBattleResults.catchAttempts[item - 2]++;
}

void Cmd_handleballthrow(void)
{
    // Returning without moving the script makes this command run again, until no controller is
    // busy.
    if (gBattleControllerExecFlags != 0)
        return;
    gActiveBattler = gBattlerAttacker;
    gBattlerTarget = (u8)(gBattlerAttacker ^ BIT_SIDE);
    // The ghost, trainer and tutorial cases are settled before any odds, so they leave the attempt
    // counters alone.
    if (gBattleTypeFlags & BATTLE_TYPE_GHOST)
    {
        SendBallThrowOutcome(BALL_GHOST_DODGE);
        JumpLabel(BattleScript_GhostBallDodge);
        return;
    }
    if (gBattleTypeFlags & BATTLE_TYPE_TRAINER)
    {
        SendBallThrowOutcome(BALL_TRAINER_BLOCK);
        JumpLabel(BattleScript_TrainerBallBlock);
        return;
    }
    if (gBattleTypeFlags & SPECIAL_BATTLE_TYPES)
    {
        SendBallThrowOutcome(BALL_3_SHAKES_SUCCESS);
        JumpLabel(BattleScript_OldMan_Critterdude_CaughtMessage);
        return;
    }
    u16 item = gLastUsedItem;
    u32 odds = CalculateBallCatchOdds(item, gBattlerTarget);
    CountCatchAttempt(item);
    u8 shakes = BALL_3_SHAKES_SUCCESS;
    if (item != BALL_ITEM_MASTER && odds <= 254)
    {
        // Odds of 0 cannot catch: the throw fails before any shake.
        u32 threshold = BallShakeThreshold(odds);
        shakes = 0;
        // The first failed check ends the loop, so 0 to 3 is the number of shakes before the
        // creature breaks out, and only 4 is a catch.
        while (threshold != 0 && shakes < 4 && Random() < threshold)
            shakes++;
        if (shakes < 4)
        {
            SendBallThrowOutcome(shakes);
            gBattleCommunication[CAPTURE_CHOOSER] = shakes;
            JumpLabel(BattleScript_ShakeBallThrow);
            return;
        }
        shakes = BALL_3_SHAKES_SUCCESS;
    }
    SendBallThrowOutcome(shakes);
    // The ball is written to the party record, which Cmd_givecaughtcritter later hands over.
    SetCritterData(&gEnemyParty[gBattlerPartyIndexes[gBattlerTarget] % PARTY_SIZE], CRITTER_FIELD_CRITTERBALL, &item);
    // Tells the script whether the party still has room (1) or is full (0).
    gBattleCommunication[CAPTURE_CHOOSER] = CalculatePlayerPartyCount() < PARTY_SIZE ? 1 : 0;
    JumpLabel(BattleScript_SuccessBallThrow);
}

// Works from the attacker, not gBattlerTarget, so gBattlerAttacker must still be the thrower. The
// pointer leads into gEnemyParty itself, so writes change the creature.
static Critter *CaughtCritter(void)
{
    u8 battler = (u8)((gBattlerAttacker ^ BIT_SIDE) % MAX_BATTLERS_COUNT);
    return &gEnemyParty[gBattlerPartyIndexes[battler] % PARTY_SIZE];
}

static void CopyBoxName(u8 *dest, u16 box)
{
    // A box number past the boxes gives an empty name.
    const u8 *name = box < TOTAL_BOXES_COUNT ? GetBoxNamePtr((u8)box) : nullptr;
    if (name != nullptr)
        StringCopy(dest, name);
    else
        dest[0] = EOS;
}

// A zero result from GiveCritterToPlayer leaves the chooser as it was. Otherwise the chooser ends
// at 0 or 1, or at 2 or 3 when the box was full; the odd values mean that FLAG_MET_STORAGE_KEEPER
// is set.
void Cmd_givecaughtcritter(void)
{
    u8 battler = (u8)((gBattlerAttacker ^ BIT_SIDE) % MAX_BATTLERS_COUNT);
    Critter *critter = CaughtCritter();
    Online_ShinyEvent(battler, critter, TRUE);
    if (GiveCritterToPlayer(critter) != 0)
    {
        CopyBoxName(gStringVar1, VarGet(VAR_PC_BOX_TO_SEND_CRITTER));
        GetCritterData3(critter, CRITTER_FIELD_NICKNAME, gStringVar2);
        if (ShouldShowBoxWasFullMessage())
        {
            CopyBoxName(gStringVar3, GetPCBoxToSendCritter());
            gBattleCommunication[CAPTURE_CHOOSER] = 2;
        }
        else
            gBattleCommunication[CAPTURE_CHOOSER] = 0;
        if (FlagGet(FLAG_MET_STORAGE_KEEPER))
            gBattleCommunication[CAPTURE_CHOOSER]++;
    }
    gBattleResults.caughtCritterSpecies = gBattleCritters[battler].species;
    GetCritterData3(critter, CRITTER_FIELD_NICKNAME, gBattleResults.caughtCritterNick);
    Advance(1);
}

// Jumps to the operand's address when the species was caught before; otherwise records it and goes
// on to the next command.
void Cmd_trysetcaughtcritterdexflags(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    u16 species = (u16)GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_SPECIES, nullptr);
    u32 personality = GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_PERSONALITY, nullptr);
    u16 number = SpeciesToNationalCritterdexNum(species);
    if (GetSetCritterdexFlag(number, FLAG_GET_CAUGHT))
    {
        JumpTo(PcLe32(p + 1));
        return;
    }
    HandleSetCritterdexFlag(number, FLAG_SET_CAUGHT, personality);
    Advance(5);
}

static bool DexTaskRuns(u8 taskId)
{
    return taskId < NUM_TASKS && gTasks[taskId].isActive;
}

// Runs one step at a time, with the step in gBattleCommunication[0] and the index task in [1].
// Byte 0 must be 0 at the start and is left at 5, so it needs clearing before
// Cmd_trygivecaughtcritternick, which starts from the same byte.
void Cmd_displaydexinfo(void)
{
    u16 species = (u16)GetCritterData3(&gEnemyParty[0], CRITTER_FIELD_SPECIES, nullptr);
    switch (gBattleCommunication[0])
    {
    case 0:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_WHITE);
        gBattleCommunication[0] = 1;
        break;
    case 1:
        if (!gPaletteFade.active)
        {
            FreeAllWindowBuffers();
            gBattleCommunication[1] = DexScreen_RegisterCritterToCritterdex(species);
            gBattleCommunication[0] = 2;
        }
        break;
    case 2:
        // The battle picture may be rebuilt only once the index screen has handed the main
        // callback back and its task has ended.
        if (!gPaletteFade.active && gMain.callback2 == BattleMainCB2 && !DexTaskRuns(gBattleCommunication[1]))
        {
            memset(gPcVram, 0, PC_VRAM_SIZE);
            SetVBlankCallback(VBlankCB_Battle);
            gBattleCommunication[0] = 3;
        }
        break;
    case 3:
        InitBattleBgsVideo();
        LoadBattleTextboxAndBackground();
        gBattle_BG3_X = 256;
        gBattleCommunication[0] = 4;
        break;
    case 4:
        if (!IsDma3ManagerBusyWithBgCopy())
        {
            const BattleCritter &mon = gBattleCritters[1];
            CreateCritterPicSprite_HandleQuadrix(species, mon.otId, mon.personality, TRUE, 120, 64, 0, 0xFFFF);
            // The fade starts from full black, so the faded colours are blanked first to keep the
            // new picture from flashing up before it.
            CpuFill16(0, gPlttBufferFaded, 0x200);   // 512 bytes: the background half
            BeginNormalPaletteFade(0x1FFFF, 0, 16, 0, RGB_BLACK);
            ShowBg(0);
            ShowBg(3);
            gBattleCommunication[0] = 5;
        }
        break;
    case 5:
        if (!gPaletteFade.active)
            Advance(1);
        break;
    default:
        EndFailedScript("the index entry state is unknown");
        break;
    }
}

static void MoveYesNoCursor(u8 row)
{
    PlaySE(SE_SELECT);
    // Neither cursor call is given a row, so the old cursor is removed before the row byte changes
    // and the new one drawn after.
    BattleDestroyYesNoCursorAt();
    gBattleCommunication[1] = row;
    BattleCreateYesNoCursorAt();
}

// Row 0 is yes and row 1 is no, and B counts as no. A new name always ends in the jump; a refusal
// jumps too unless the party is full, when the script runs on past the command.
void Cmd_trygivecaughtcritternick(void)
{
    const u8 *p = CommandBytes(5);
    if (p == nullptr)
        return;
    Critter *critter = CaughtCritter();
    switch (gBattleCommunication[0])
    {
    case 0:
        HandleBattleWindow(23, 8, 29, 13, 0);
        BattlePutTextOnWindow(gText_BattleYesNoChoice, B_WIN_YESNO);
        gBattleCommunication[1] = 0;
        BattleCreateYesNoCursorAt();
        gBattleCommunication[0] = 1;
        break;
    case 1:
        if ((gMain.newKeys & DPAD_UP) && gBattleCommunication[1] != 0)
            MoveYesNoCursor(0);
        if ((gMain.newKeys & DPAD_DOWN) && gBattleCommunication[1] == 0)
            MoveYesNoCursor(1);
        if (gMain.newKeys & A_BUTTON)
        {
            PlaySE(SE_SELECT);
            if (gBattleCommunication[1] == 0)
            {
                BeginFastPaletteFade(FAST_FADE_OUT_TO_BLACK);
                gBattleCommunication[0] = 2;
            }
            else
                gBattleCommunication[0] = 4;
        }
        else if (gMain.newKeys & B_BUTTON)
        {
            PlaySE(SE_SELECT);
            gBattleCommunication[0] = 4;
        }
        break;
    case 2:
        if (!gPaletteFade.active)
        {
            GetCritterData3(critter, CRITTER_FIELD_NICKNAME, gBattleStruct->caughtCritterNick);
            // Ends the buffer whatever the nickname's length, before the naming screen starts from
            // it.
            gBattleStruct->caughtCritterNick[sizeof(gBattleStruct->caughtCritterNick) - 1] = EOS;
            FreeAllWindowBuffers();
            DoNamingScreen(NAMING_SCREEN_CAUGHT_CRITTER, gBattleStruct->caughtCritterNick,
                           (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr), GetCritterGender(critter),
                           GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr), BattleMainCB2);
            gBattleCommunication[0] = 3;
        }
        break;
    case 3:
        // The main callback returns to BattleMainCB2 when naming is over, and only then is the
        // buffer copied to the creature.
        if (gMain.callback2 == BattleMainCB2 && !gPaletteFade.active)
        {
            SetCritterData(critter, CRITTER_FIELD_NICKNAME, gBattleStruct->caughtCritterNick);
            JumpTo(PcLe32(p + 1));
        }
        break;
    case 4:
        if (CalculatePlayerPartyCount() == PARTY_SIZE)
            Advance(5);
        else
            JumpTo(PcLe32(p + 1));
        break;
    default:
        EndFailedScript("the nickname prompt state is unknown");
        break;
    }
}
