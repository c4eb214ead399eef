// Rebuilding the battle screen after a menu opened from a battle (the bag,
// the party menu, the summary screen): one step a frame, the backgrounds,
// healthboxes, the battlers' pictures and shadows, the action cursor and the
// wireless indicator, then the display fades back in and the battle's main
// callback resumes.
#include "battle_scene/reshow_battle_screen.h"

#include <cstring>

#include "battle/battle.h"
#include "battle/battle_bg.h"
#include "battle/battle_main.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_controller_player.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battler_pics.h"
#include "battle_scene/healthbox.h"
#include "constants/battle.h"
#include "critter/critter.h"
#include "critter/critter_gfx.h"
#include "gfx/bg.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "link/link.h"
#include "link/wireless.h"
#include "script/help_system.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "travel.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

// Help contexts of the battle kinds.
#define HELP_CONTEXT_BATTLE_OTHER 23
#define HELP_CONTEXT_BATTLE_TRAINER_SINGLE 24
#define HELP_CONTEXT_BATTLE_TRAINER_DOUBLE 25
#define HELP_CONTEXT_BATTLE_SAFARI 26

#define OLD_MAN_BACK_PIC 5
#define RESHOW_DISPCNT 0xB040   // one-dimensional sprite tiles, sprites, window 0, sprite window
#define RESHOW_FADE_BLEND 0xFF

void ReshowBattleScreenDummy(void)
{
}

// Prepares the rebuild and hands it to CB2_ReshowBattleScreenAfterMenu. Both step counters must be
// zero before that callback first runs, and palette transfers stay off until the last step allows
// them again.
void ReshowBattleScreenAfterMenu(void)
{
    gPaletteFade.bufferTransferDisabled = TRUE;
    SetHBlankCallback(nullptr);
    SetGpuReg(REG_OFFSET_MOSAIC, 0);
    gBattleScripting.reshowMainState = 0;
    gBattleScripting.reshowHelperState = 0;
    // Link battles leave the help context as it was.
    if (!(gBattleTypeFlags & BATTLE_TYPE_LINK))
    {
        // Both bits must be set, so the masked value is compared with the whole pair. This test
        // comes before the plain trainer one, which a trainer double battle would also pass.
        if ((gBattleTypeFlags & (BATTLE_TYPE_TRAINER | BATTLE_TYPE_DOUBLE)) ==
            (BATTLE_TYPE_TRAINER | BATTLE_TYPE_DOUBLE))
            SetHelpContext(HELP_CONTEXT_BATTLE_TRAINER_DOUBLE);
        else if (gBattleTypeFlags & BATTLE_TYPE_TRAINER)
            SetHelpContext(HELP_CONTEXT_BATTLE_TRAINER_SINGLE);
        else if (gBattleTypeFlags & BATTLE_TYPE_SAFARI)
            SetHelpContext(HELP_CONTEXT_BATTLE_SAFARI);
        else
            SetHelpContext(HELP_CONTEXT_BATTLE_OTHER);
    }
    SetMainCallback2(CB2_ReshowBattleScreenAfterMenu);
}

void SetCB2ToReshowScreenAfterMenu(void)
{
    // Only installs the callback; the setup itself runs when the main loop next calls it.
    SetMainCallback2(ReshowBattleScreenAfterMenu);
}

void SetCB2ToReshowScreenAfterMenu2(void)
{
    SetMainCallback2(ReshowBattleScreenAfterMenu);
}

void ReshowBattleScreen_TurnOnDisplay(void)
{
    EnableInterrupts(INTR_FLAG_VBLANK);
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
    SetGpuReg(REG_OFFSET_BLDY, 0);
    SetGpuReg(REG_OFFSET_WININ, 0x3F);
    SetGpuReg(REG_OFFSET_WINOUT, 0x3F);
    SetGpuReg(REG_OFFSET_WIN0H, 0);
    SetGpuReg(REG_OFFSET_WIN0V, 0);
    SetGpuReg(REG_OFFSET_WIN1H, 0);
    SetGpuReg(REG_OFFSET_WIN1V, 0);
    // Adds to the bits already in the register instead of replacing them, so layers switched on
    // earlier stay on.
    SetGpuRegBits(REG_OFFSET_DISPCNT, RESHOW_DISPCNT);
}

// --- The battlers ---

static Critter *BattlerCritter(u8 battler)
{
    // A party index out of range falls back to slot 0, so the result always points into one of the
    // two party arrays.
    u16 slot = gBattlerPartyIndexes[battler];
    if (slot >= PARTY_SIZE)
        slot = 0;
    return GetBattlerSide(battler) == B_SIDE_PLAYER ? &gPlayerParty[slot] : &gEnemyParty[slot];
}

static bool8 UnidentifiedGhostBattle(void)
{
    // True only when the ghost flag is set and the legendary flag is not; with both set, the
    // battler is loaded and placed as usual.
    return (gBattleTypeFlags & (BATTLE_TYPE_GHOST | BATTLE_TYPE_LEGENDARY)) == BATTLE_TYPE_GHOST;
}

static u8 PlayerGender(void)
{
    return gSaveBlock2Ptr != nullptr ? gSaveBlock2Ptr->playerGender : 0;
}

// The trainer back picture battler 0 shows instead of a creature, or -1.
static s32 PlayerBackPicOf(u8 battler)
{
    // Only battler 0 can be replaced by a trainer picture. The safari test comes first and wins if
    // both flags are set.
    if (battler != 0)
        return -1;
    if (gBattleTypeFlags & BATTLE_TYPE_SAFARI)
    {
        u8 gender = PlayerGender();
        return PcTravelBackPic(gender, gender);
    }
    if (gBattleTypeFlags & BATTLE_TYPE_OLD_MAN_TUTORIAL)
        return OLD_MAN_BACK_PIC;
    return -1;
}

static BattleSpriteInfo *SpriteInfoOf(u8 battler)
{
    // Null while the battle sprite data is not allocated, so every use has to check for it.
    return gBattleSpritesDataPtr != nullptr ? &gBattleSpritesDataPtr->battlerData[battler] : nullptr;
}

static bool8 BehindSubstitute(u8 battler)
{
    BattleSpriteInfo *info = SpriteInfoOf(battler);
    return info != nullptr && info->behindSubstitute;
}

// Loads the graphics that CreateBattlerSprite will need. FALSE means only that there is no such
// battler, which lets the step loop move on within the same frame.
static bool8 LoadBattlerSpriteGfx(u8 battler)
{
    if (battler >= gBattlersCount)
        return FALSE;
    if (GetBattlerSide(battler) != B_SIDE_PLAYER)
    {
        // The order sets the priority: an unidentified ghost hides a substitute, and a substitute
        // hides the creature's own picture.
        if (UnidentifiedGhostBattle())
            DecompressGhostFrontPic(BattlerCritter(battler), battler);
        else if (BehindSubstitute(battler))
            BattleLoadSubstituteOrCritterSpriteGfx(battler, FALSE);
        else
            BattleLoadOpponentCritterSpriteGfx(BattlerCritter(battler), battler);
    }
    else
    {
        // CreateBattlerSprite asks the same function, so the palette loaded here and the picture
        // shown there belong to the same trainer.
        s32 backPic = PlayerBackPicOf(battler);
        if (backPic >= 0)
            DecompressTrainerBackPalette((u16)backPic, 0);
        else if (BehindSubstitute(battler))
            BattleLoadSubstituteOrCritterSpriteGfx(battler, FALSE);
        else
            BattleLoadPlayerCritterSpriteGfx(BattlerCritter(battler), battler);
    }
    gBattleScripting.reshowHelperState = 0;
    return TRUE;
}

#define TRAINER_BACK_X 80

// Rebuilds one battler's picture and records its sprite id. It needs the graphics from
// LoadBattlerSpriteGfx, which is why the four load steps come before the four create steps.
static bool8 CreateBattlerSprite(u8 battler)
{
    if (battler >= gBattlersCount)
        return FALSE;
    u8 y;
    if (UnidentifiedGhostBattle())
        y = GetGhostSpriteDefault_Y(battler);
    else if (BehindSubstitute(battler))
        y = GetSubstituteSpriteDefault_Y(battler);
    else
        y = GetBattlerSpriteDefault_Y(battler);

    s32 backPic = PlayerBackPicOf(battler);
    u8 spriteId;
    if (backPic >= 0)
    {
        // The number indexes gTrainerBackPicCoords, so one past the table falls back to picture 0.
        u16 pic = backPic < TRAINER_BACK_PIC_COUNT ? (u16)backPic : 0;
        SetMultiuseSpriteTemplateToTrainerBack(pic, GetBattlerPosition(0));
        // Smaller pictures are placed lower: a size of 8 gives y 80 and a size of 7 gives y 84.
        // The y chosen above is not used for a trainer.
        s16 backY = (s16)((28 - gTrainerBackPicCoords[pic].size) * 4);
        spriteId = CreateSprite(&gMultiuseSpriteTemplate, TRAINER_BACK_X, backY, GetBattlerSpriteSubpriority(0));
        gBattlerSpriteIds[battler] = spriteId;
        if (spriteId < MAX_SPRITES)
        {
            gSprites[spriteId].oam.paletteNum = 0;
            gSprites[spriteId].callback = SpriteCallbackDummy;
            gSprites[spriteId].data[0] = 0;
        }
    }
    else
    {
        Critter *critter = BattlerCritter(battler);
        // TRUE is returned for a fainted battler too, because the battler exists and its step is
        // done; FALSE is kept for indexes past the count.
        if (GetCritterData2(critter, CRITTER_FIELD_HP, nullptr) == 0)
        {
            // Fainted: no sprite. The old id named a sprite of the menu's
            // time, gone with the reset; it must not name a new one.
            gBattlerSpriteIds[battler] = MAX_SPRITES;
            return TRUE;
        }
        u16 species = (u16)GetCritterData2(critter, CRITTER_FIELD_SPECIES, nullptr);
        SetMultiuseSpriteTemplateToCritter(species, GetBattlerPosition(battler));
        spriteId = CreateSprite(&gMultiuseSpriteTemplate, GetBattlerSpriteCoord(battler, BATTLER_COORD_X_2), y,
                                GetBattlerSpriteSubpriority(battler));
        gBattlerSpriteIds[battler] = spriteId;
        if (spriteId < MAX_SPRITES)
        {
            Sprite *sprite = &gSprites[spriteId];
            // Each battler uses the palette with its own number, 0 to 3, which matches the four
            // palettes reserved in step 4.
            sprite->oam.paletteNum = battler;
            sprite->callback = SpriteCallbackDummy;
            sprite->data[0] = battler;
            sprite->data[2] = (s16)species;
            StartSpriteAnim(sprite, gBattleCritterForms[battler]);
        }
    }
    // Restores the stored visibility, so a battler marked invisible before the menu opened does
    // not reappear. This covers the trainer picture as well.
    BattleSpriteInfo *info = SpriteInfoOf(battler);
    if (spriteId < MAX_SPRITES && info != nullptr)
        gSprites[spriteId].invisible = info->invisible;
    return TRUE;
}

static bool8 CreateHealthboxSprite(u8 battler)
{
    if (battler >= gBattlersCount)
        return FALSE;
    bool8 safari = (gBattleTypeFlags & BATTLE_TYPE_SAFARI) != 0;
    u8 healthboxId;
    if (safari && battler == 0)
        healthboxId = CreateSafariPlayerHealthboxSprites();
    else if (!safari && battler == 0 && (gBattleTypeFlags & BATTLE_TYPE_OLD_MAN_TUTORIAL))
        return TRUE;   // the old man's throw needs no box
    else
        healthboxId = CreateBattlerHealthboxSprites(battler);
    // The id is stored even when creation failed, replacing the one from before the menu.
    gHealthboxSpriteIds[battler] = healthboxId;
    if (healthboxId >= MAX_SPRITES)
        return TRUE;
    InitBattlerHealthboxCoords(battler);
    SetHealthboxSpriteVisible(healthboxId);
    Critter *critter = BattlerCritter(battler);
    bool8 playerSide = GetBattlerSide(battler) == B_SIDE_PLAYER;
    // The player's safari box gets only the safari text, as it does not show a creature's values.
    // For the same reason the HP test below passes it over.
    UpdateHealthboxAttribute(healthboxId, critter, (safari && playerSide) ? HEALTHBOX_SAFARI_ALL_TEXT : HEALTHBOX_ALL);
    // A fainted battler still gets a healthbox, only hidden, whereas its picture is not created at
    // all.
    if (!(safari && playerSide) && GetCritterData2(critter, CRITTER_FIELD_HP, nullptr) == 0)
        SetHealthboxSpriteInvisible(healthboxId);
    return TRUE;
}

// --- The rebuild ---

static void ResetBattleScroll(void)
{
    gBattle_BG0_X = gBattle_BG0_Y = 0;
    gBattle_BG1_X = gBattle_BG1_Y = 0;
    gBattle_BG2_X = gBattle_BG2_Y = 0;
    gBattle_BG3_X = gBattle_BG3_Y = 0;
}

static void ShowShadowsCursorAndIndicator(void)
{
    LoadAndCreateEnemyShadowSprites();
    u8 opponent = GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT);
    // The position lookup may give an index past the battler arrays, so it is checked before use.
    // The right-hand opponent is looked up only in double battles.
    if (opponent < MAX_BATTLERS_COUNT)
        SetBattlerShadowSpriteCallback(opponent,
                                       (u16)GetCritterData2(BattlerCritter(opponent), CRITTER_FIELD_SPECIES, nullptr));
    if (gBattleTypeFlags & BATTLE_TYPE_DOUBLE)
    {
        opponent = GetBattlerAtPosition(B_POSITION_OPPONENT_RIGHT);
        if (opponent < MAX_BATTLERS_COUNT)
            SetBattlerShadowSpriteCallback(
                opponent, (u16)GetCritterData2(BattlerCritter(opponent), CRITTER_FIELD_SPECIES, nullptr));
    }
    // Puts the cursor back on the action last stored for the battler whose menu was open; the
    // remainder keeps the index inside the array.
    ActionSelectionCreateCursorAt(gActionSelectionCursor[gBattlerInMenuId % MAX_BATTLERS_COUNT], 0);
    if (gWirelessCommType != 0 && gReceivedRemoteLinkPlayers != 0)
    {
        LoadWirelessStatusIndicatorSpriteGfx();
        CreateWirelessStatusIndicatorSprite(0, 0);
    }
}

// One step; FALSE when it was a battler step past the count, which costs
// no frame.
static bool8 RunReshowStep(u8 step)
{
    // The caller has already advanced the main state when a step runs, so during step 6 it holds
    // 7. Steps depend on the ones before them and cannot be reordered freely.
    switch (step)
    {
    case 0:
        ResetSpriteData();
        break;
    case 1:
        // The vertical blank callback stays off while the screen is rebuilt and returns in step
        // 20.
        SetVBlankCallback(nullptr);
        ScanlineEffect_Clear();
        BattleInitBgsAndWindows();
        SetBgAttribute(1, BG_ATTR_CHARBASEINDEX, 0);
        SetBgAttribute(2, BG_ATTR_CHARBASEINDEX, 0);
        ShowBg(0);
        ShowBg(1);
        ShowBg(2);
        ShowBg(3);
        ResetPaletteFade();
        ResetBattleScroll();
        break;
    case 2:
        // Has to come before step 3 and all later loads, as it would wipe whatever they put in
        // video memory.
        memset(gPcVram, 0, PC_VRAM_SIZE);
        break;
    case 3:
        LoadBattleTextboxAndBackground();
        break;
    case 4:
        FreeAllSpritePalettes();
        // Set after the palettes are freed and before any battler or healthbox graphics are
        // loaded.
        gReservedSpritePaletteCount = 4;
        break;
    case 5:
        ClearSpritesHealthboxAnimData();
        break;
    case 6:
        // Loads one part per call. Until the loader reports the end, the helper state moves to the
        // next part and the main state goes back from 7 to 6, so each part takes a frame of its
        // own.
        if (BattleLoadAllHealthBoxesGfx(gBattleScripting.reshowHelperState))
            gBattleScripting.reshowHelperState = 0;
        else
        {
            gBattleScripting.reshowHelperState++;
            gBattleScripting.reshowMainState--;   // the step repeats
        }
        break;
    case 7:
    case 8:
    case 9:
    case 10:
        // Steps 7 to 10 stand for battlers 0 to 3. With two battlers, steps 9 and 10 return FALSE
        // and step 11 runs in the same frame.
        return LoadBattlerSpriteGfx((u8)(step - 7));
    case 11:
    case 12:
    case 13:
    case 14:
        return CreateBattlerSprite((u8)(step - 11));
    case 15:
    case 16:
    case 17:
    case 18:
        return CreateHealthboxSprite((u8)(step - 15));
    case 19:
        ShowShadowsCursorAndIndicator();
        break;
    case 20:
        // The last step. The display is turned on and the fade begun before palette transfers are
        // allowed again, and the battle's callback replaces this one, so no further step runs.
        SetVBlankCallback(VBlankCB_Battle);
        ReshowBattleScreen_TurnOnDisplay();
        BeginHardwarePaletteFade(RESHOW_FADE_BLEND, 0, 16, 0, 1);
        gPaletteFade.bufferTransferDisabled = FALSE;
        SetMainCallback2(BattleMainCB2);
        BattleInterfaceSetWindowPals();
        break;
    }
    return TRUE;
}

// Each call advances until one step returns TRUE. With two battlers, six of the 21 steps are
// passed over, so the rebuild takes 15 frames plus one for each repeat of step 6.
void CB2_ReshowBattleScreenAfterMenu(void)
{
    // Battler steps past the count are passed over within the frame.
    while (!RunReshowStep(gBattleScripting.reshowMainState++))
        ;
}
