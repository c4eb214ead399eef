// The link partner's controller: in a multi battle, the battler of the other
// player on this player's side, run by that player's machine. It makes no
// choice and writes no reply but the data request's: it shows the commands
// on the player's handlers, draws the partner from its link record, sends
// its creature out without a sparkle, and ends every command with the link
// completion.
#include "battle_scene/battle_controller_link_partner.h"

#include "battle/battle.h"
#include "battle/battle_sprite_callbacks.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_controller_player.h"
#include "battle_scene/battle_controllers.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battle_interface.h"
#include "battle_scene/battler_pics.h"
#include "battle_scene/healthbox.h"
#include "battle_scene/party_status_summary.h"
#include "constants/battle.h"
#include "critter/battle_critter.h"
#include "critter/critter_gfx.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "link/link.h"
#include "system/sound.h"

#include "battle_controller_link_internal.h"

#define SISTER_EDITION_FIRST 1
#define SISTER_EDITION_LAST 3
#define SISTER_BACK_PIC_OFFSET 2
#define TRAINER_PIC_X_LEFT 32
#define TRAINER_PIC_X_RIGHT 90
#define TRAINER_PIC_Y_BASE 28
#define TRAINER_SLIDE_IN_X2 240
#define TRAINER_SLIDE_IN_STEP (-2)
#define TRAINER_SLIDE_BACK_FRAMES 35
#define TRAINER_SLIDE_BACK_X (-40)
#define THROW_SLIDE_FRAMES 50
#define THROW_SLIDE_X (-40)
#define TAG_PARTNER_THROW_PALETTE 0xD6F9
#define CRITTER_SLIDE_IN_X2 (-240)
#define SEND_OUT_DELAY_FRAMES 24
#define SEND_OUT_TASK_PRIORITY 5
#define RESTORE_BGM_TASK_PRIORITY 10
#define SWITCH_IN_LAST_SLOT 5
#define SPECIAL_ANIM_CRITTER_TO_SUBST 6
#define TAG_SHINY_SPARKLE 10233
#define HP_BAR_EMPTY_AT_ONCE 0x7FFF
#define INTRO_END_DELAY 3

static BattleSpriteInfo *SpriteInfo(u8 battler)
{
    return &gBattleSpritesDataPtr->battlerData[battler];
}

static Critter *PartyCritterOf(u8 battler)
{
    return &gPlayerParty[gBattlerPartyIndexes[battler] % PARTY_SIZE];
}

void LinkPartnerBufferExecCompleted(void)
{
    u8 battler = Battler();
    gBattlerControllerFuncs[battler] = LinkPartnerBufferRunCommand;
    EndLinkCommand(battler);
}

void SetControllerToLinkPartner(void)
{
    gBattlerSharedCompletion[Battler()] = LinkPartnerBufferExecCompleted;
    gBattlerControllerFuncs[Battler()] = LinkPartnerBufferRunCommand;
}

void LinkPartnerDummy(void)
{
}

// A command no machine should send ends the link; the battler waits on the
// link error screen instead of trying the command again.
static void RefuseCommand(const char *what)
{
    RefuseLinkPeerData(LINK_MASTER_ID, what);
    gBattlerControllerFuncs[Battler()] = LinkPartnerDummy;
}

// The partner's back picture from its link record (the empty fifth record
// when no link player commands the battler); a gender above 1 reads as its
// low bit.
static u8 PartnerBackPicId(u8 battler)
{
    const LinkPlayer *player = &gLinkPlayers[GetBattlerMultiplayerId(battler) % LINK_PLAYER_RECORDS];
    u8 id = player->gender & 1;
    u8 version = (u8)player->version;
    if (version >= SISTER_EDITION_FIRST && version <= SISTER_EDITION_LAST)
        id = (u8)(id + SISTER_BACK_PIC_OFFSET);
    return id < TRAINER_BACK_PIC_COUNT ? id : 0;
}

// --- Trainer pictures ---

static void LinkPartnerHandleDrawTrainerPic(void)
{
    u8 battler = Battler();
    s16 x = GetBattlerPosition(battler) == B_POSITION_PLAYER_LEFT ? TRAINER_PIC_X_LEFT : TRAINER_PIC_X_RIGHT;
    u8 picId = PartnerBackPicId(battler);
    DecompressTrainerBackPalette(picId, battler);
    SetMultiuseSpriteTemplateToTrainerBack(picId, GetBattlerPosition(battler));
    s16 y = (s16)((TRAINER_PIC_Y_BASE - gTrainerBackPicCoords[picId].size) * 4);
    u8 spriteId = CreateSprite(&gMultiuseSpriteTemplate, x, y, GetBattlerSpriteSubpriority(battler));
    gBattlerSpriteIds[battler] = spriteId;
    if (Sprite *sprite = SpriteOf(spriteId))
    {
        sprite->oam.paletteNum = battler;
        sprite->x2 = TRAINER_SLIDE_IN_X2;
        sprite->data[0] = TRAINER_SLIDE_IN_STEP;
        sprite->callback = SpriteCB_TrainerSlideIn;
    }
    gBattlerControllerFuncs[battler] = LinkCompleteOnBattlerSpriteCallbackDummy;
}

static void LinkPartnerHandleTrainerSlideBack(void)
{
    if (Sprite *sprite = SpriteOf(gBattlerSpriteIds[Battler()]))
    {
        SetSpritePrimaryCoordsFromSecondaryCoords(sprite);
        sprite->data[0] = TRAINER_SLIDE_BACK_FRAMES;
        sprite->data[2] = TRAINER_SLIDE_BACK_X;
        sprite->data[4] = sprite->y;
        sprite->callback = StartAnimLinearTranslation;
        StoreSpriteCallbackInData6(sprite, SpriteCallbackDummy);
    }
    gBattlerControllerFuncs[Battler()] = FreeTrainerSpriteAfterSlide;
}

// --- Creature sprites ---

static void WaitForCritterAnimAfterLoad(void)
{
    Sprite *sprite = SpriteOf(gBattlerSpriteIds[Battler()]);
    if (sprite == nullptr || (sprite->animEnded && sprite->x2 == 0))
        LinkPartnerBufferExecCompleted();
}

static void LinkPartnerHandleLoadCritterSprite(void)
{
    u8 battler = Battler();
    Critter *critter = PartyCritterOf(battler);
    u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
    BattleLoadPlayerCritterSpriteGfx(critter, battler);
    SetMultiuseSpriteTemplateToCritter(species, GetBattlerPosition(battler));
    u8 spriteId = CreateSprite(&gMultiuseSpriteTemplate, GetBattlerSpriteCoord(battler, BATTLER_COORD_X_2),
                               GetBattlerSpriteDefault_Y(battler), GetBattlerSpriteSubpriority(battler));
    gBattlerSpriteIds[battler] = spriteId;
    if (Sprite *sprite = SpriteOf(spriteId))
    {
        sprite->x2 = CRITTER_SLIDE_IN_X2;
        sprite->data[0] = battler;
        sprite->oam.paletteNum = battler;
        StartSpriteAnim(sprite, gBattleCritterForms[battler]);
    }
    gBattlerControllerFuncs[battler] = WaitForCritterAnimAfterLoad;
}

// --- Switch-in: the healthbox follows the sparkle, the cry is not awaited ---

static void SwitchIn_WaitAndEnd(void)
{
    if (!BoxInfo(Battler())->specialAnimActive)
        LinkPartnerBufferExecCompleted();
}

static void SwitchIn_ShowSubstitute(void)
{
    u8 battler = Battler();
    if (!HealthboxSlideDone(battler))
        return;
    if (SpriteInfo(battler)->behindSubstitute)
        InitAndLaunchSpecialAnimation(battler, battler, battler, SPECIAL_ANIM_CRITTER_TO_SUBST);
    gBattlerControllerFuncs[battler] = SwitchIn_WaitAndEnd;
}

static void SwitchIn_ShowHealthbox(void)
{
    u8 battler = Battler();
    BattleHealthboxInfo *box = BoxInfo(battler);
    if (!box->finishedShinyCritterAnim)
        return;
    box->triedShinyCritterAnim = FALSE;
    box->finishedShinyCritterAnim = FALSE;
    FreeSpriteTilesByTag(TAG_SHINY_SPARKLE);
    FreeSpritePaletteByTag(TAG_SHINY_SPARKLE);
    CreateTask(Task_PlayerController_RestoreBgmAfterCry, RESTORE_BGM_TASK_PRIORITY);
    Critter *critter = PartyCritterOf(battler);
    HandleLowHpMusicChange(critter, battler);
    if (Sprite *sprite = SpriteOf(gBattlerSpriteIds[battler]))
        StartSpriteAnim(sprite, 0);
    UpdateHealthboxAttribute(gHealthboxSpriteIds[battler], critter, HEALTHBOX_ALL);
    StartHealthboxSlideIn(battler);
    SetHealthboxSpriteVisible(gHealthboxSpriteIds[battler]);
    CopyBattleSpriteInvisibility(battler);
    gBattlerControllerFuncs[battler] = SwitchIn_ShowSubstitute;
}

static void SwitchIn_TryShinyAnim(void)
{
    u8 battler = Battler();
    BattleHealthboxInfo *box = BoxInfo(battler);
    if (!box->ballAnimActive && !box->triedShinyCritterAnim)
        TryShinyAnimation(battler, PartyCritterOf(battler));
    Sprite *release = SpriteOf(gBattleControllerData[battler]);
    if ((release == nullptr || release->callback == SpriteCallbackDummy) && !box->ballAnimActive)
    {
        if (release != nullptr)
            DestroySprite(release);
        gBattlerControllerFuncs[battler] = SwitchIn_ShowHealthbox;
    }
}

// The cursors stay where the partner's machine left them.
static void LinkPartnerHandleSwitchInAnim(void)
{
    u8 battler = Battler();
    const u8 *cmd = Command();
    if (cmd[1] > SWITCH_IN_LAST_SLOT)
    {
        RefuseCommand("a switch-in to a party slot past the party");
        return;
    }
    ClearTemporarySpeciesSpriteData(battler, cmd[2]);
    gBattlerPartyIndexes[battler] = cmd[1];
    BattleLoadPlayerCritterSpriteGfx(&gPlayerParty[cmd[1]], battler);
    StartSendOutAnim(battler, cmd[2]);
    gBattlerControllerFuncs[battler] = SwitchIn_TryShinyAnim;
}

// --- HP bar: an emptied bar leaves the HP number to the bar ---

static void LinkPartnerHandleHealthBarUpdate(void)
{
    u8 battler = Battler();
    LoadBattleBarGfx(0);
    const u8 *cmd = Command();
    s16 value = (s16)(cmd[2] | (cmd[3] << 8));
    Critter *critter = PartyCritterOf(battler);
    s32 maxHp = (s32)GetCritterData3(critter, CRITTER_FIELD_MAX_HP, nullptr);
    s32 hp = value != HP_BAR_EMPTY_AT_ONCE ? (s32)GetCritterData3(critter, CRITTER_FIELD_HP, nullptr) : 0;
    SetBattleBarStruct(battler, gHealthboxSpriteIds[battler], maxHp, hp, value);
    gBattlerControllerFuncs[battler] = CompleteOnHealthbarDone;
}

// --- Intro: the partner throws, no sparkle, no change of music ---

static void Intro_WaitForHealthbox(void)
{
    u8 battler = Battler();
    u8 partner = battler ^ BIT_FLANK;
    bool8 slid = SingleOrMulti() ? HealthboxSlideDone(battler)
                                 : (HealthboxSlideDone(battler) && HealthboxSlideDone(partner));
    if (!slid)
    {
        IsCryPlayingOrClearCrySongs();
        return;
    }
    if (IsCryPlayingOrClearCrySongs())
        return;
    BoxInfo(battler)->introEndDelay = INTRO_END_DELAY;
    gBattlerControllerFuncs[battler] = Intro_DelayAndEnd;
}

// The healthbox slides in one frame after the ball animations end.
static void Intro_ShowHealthbox(void)
{
    u8 battler = Battler();
    u8 partner = battler ^ BIT_FLANK;
    if (BoxInfo(battler)->ballAnimActive || BoxInfo(partner)->ballAnimActive)
        return;
    if (++BoxInfo(battler)->introEndDelay == 1)
        return;
    BoxInfo(battler)->introEndDelay = 0;
    if (!SingleOrMulti())
        ShowHealthboxAfterRelease(partner);
    ShowHealthboxAfterRelease(battler);
    gBattleSpritesDataPtr->animationData->introAnimActive = FALSE;
    gBattlerControllerFuncs[battler] = Intro_WaitForHealthbox;
}

static void Task_StartSendOutAnim(u8 taskId)
{
    if (gTasks[taskId].data[1] < SEND_OUT_DELAY_FRAMES)
    {
        gTasks[taskId].data[1]++;
        return;
    }
    u8 saved = gActiveBattler;
    u8 battler = (u8)(gTasks[taskId].data[0] % MAX_BATTLERS_COUNT);
    gActiveBattler = battler;
    gBattleBufferA[battler][1] = (u8)gBattlerPartyIndexes[battler];
    StartSendOutAnim(battler, FALSE);
    if (!SingleOrMulti())
    {
        u8 partner = battler ^ BIT_FLANK;
        gActiveBattler = partner;
        gBattleBufferA[partner][1] = (u8)gBattlerPartyIndexes[partner];
        BattleLoadPlayerCritterSpriteGfx(PartyCritterOf(partner), partner);
        StartSendOutAnim(partner, FALSE);
        gActiveBattler = battler;
    }
    gBattlerControllerFuncs[battler] = Intro_ShowHealthbox;
    gActiveBattler = saved;
    DestroyTask(taskId);
}

static void LinkPartnerHandleIntroTrainerBallThrow(void)
{
    u8 battler = Battler();
    if (Sprite *sprite = SpriteOf(gBattlerSpriteIds[battler]))
    {
        SetSpritePrimaryCoordsFromSecondaryCoords(sprite);
        sprite->data[0] = THROW_SLIDE_FRAMES;
        sprite->data[2] = THROW_SLIDE_X;
        sprite->data[4] = sprite->y;
        sprite->data[5] = battler;
        sprite->callback = StartAnimLinearTranslation;
        StoreSpriteCallbackInData6(sprite, SpriteCB_FreePlayerSpriteLoadCritterSprite);
        StartSpriteAnim(sprite, 1);
        u8 palette = AllocSpritePalette(TAG_PARTNER_THROW_PALETTE);
        if (palette < MAX_SPRITE_PALETTES)
        {
            DecompressTrainerBackPalette(PartnerBackPicId(battler), palette);
            sprite->oam.paletteNum = palette;
        }
    }
    else
    {
        LoadSendOutCritterWithoutTrainer(battler);
    }
    u8 taskId = CreateTask(Task_StartSendOutAnim, SEND_OUT_TASK_PRIORITY);
    if (taskId < NUM_TASKS)
        gTasks[taskId].data[0] = battler;
    if (BoxInfo(battler)->partyStatusSummaryShown)
    {
        u8 summary = gBattlerStatusSummaryTaskId[battler];
        if (summary < NUM_TASKS)
            gTasks[summary].func = Task_HidePartyStatusSummary;
    }
    gBattleSpritesDataPtr->animationData->introAnimActive = TRUE;
    gBattlerControllerFuncs[battler] = LinkPartnerDummy;
}

// --- End of the battle ---

// The partner is on this side: its outcome is this player's, as received.
// A value that is neither a win, a loss nor a draw ends the link.
static void LinkPartnerHandleEndLinkBattle(void)
{
    u8 result = Command()[1] & (u8)~B_OUTCOME_LINK_BATTLE_RAN;
    if (result < B_OUTCOME_WON || result > B_OUTCOME_DREW)
    {
        RefuseCommand("a battle outcome that is neither a win, a loss nor a draw");
        return;
    }
    PlayerHandleEndLinkBattle();
}

// --- Commands ---

static void (*const sLinkPartnerBufferCommands[CONTROLLER_CMDS_COUNT])(void) = {
    PlayerHandleGetCritterData,                 // 0
    LinkHandleComplete,                  // raw data: the owner answers
    PlayerHandleSetCritterData,
    PlayerHandleSetRawCritterData,
    LinkPartnerHandleLoadCritterSprite,
    LinkPartnerHandleSwitchInAnim,              // 5
    PlayerHandleReturnCritterToBall,
    LinkPartnerHandleDrawTrainerPic,
    LinkHandleComplete,                  // trainer slide
    LinkPartnerHandleTrainerSlideBack,
    PlayerHandleFaintAnimation,                 // 10
    LinkHandleComplete,                  // palette fade
    LinkHandleComplete,                  // successful ball throw
    LinkHandleComplete,                  // ball throw
    LinkHandleComplete,                  // pause
    LinkHandleMoveAnimation,             // 15
    PlayerHandlePrintString,
    LinkHandleComplete,                  // the partner's selection texts stay on its machine
    LinkHandleComplete,                  // choose action: the owner chooses
    LinkHandleComplete,                  // yes/no box
    LinkHandleComplete,                  // 20: choose move
    LinkHandleComplete,                  // open the bag
    LinkHandleComplete,                  // choose a creature
    LinkHandleComplete,                  // 23
    LinkPartnerHandleHealthBarUpdate,
    LinkHandleComplete,                  // 25: the partner's experience bar is not filled
    PlayerHandleStatusIconUpdate,
    LinkHandleStatusAnimation,
    LinkHandleComplete,                  // 28 to 36: nothing, no reply
    LinkHandleComplete,
    LinkHandleComplete,                  // 30
    LinkHandleComplete,
    LinkHandleComplete,
    LinkHandleComplete,
    LinkHandleComplete,
    LinkHandleComplete,                  // 35
    LinkHandleComplete,
    PlayerHandleClearUnkVar,
    PlayerHandleSetUnkVar,
    PlayerHandleClearUnkFlag,
    PlayerHandleToggleUnkFlag,                  // 40
    LinkHandleHitAnimation,
    LinkHandleComplete,                  // can't switch
    PlayerHandlePlaySE,
    PlayerHandlePlayFanfare,
    PlayerHandleFaintingCry,                    // 45
    PlayerHandleIntroSlide,
    LinkPartnerHandleIntroTrainerBallThrow,
    PlayerHandleDrawPartyStatusSummary,
    LinkHandleHidePartyStatusSummary,
    LinkHandleComplete,                  // 50: end bounce
    LinkHandleSpriteInvisibility,
    LinkHandleBattleAnimation,
    LinkHandleComplete,                  // link standby message
    LinkHandleComplete,                  // reset the selections
    LinkPartnerHandleEndLinkBattle,             // 55
    LinkCmdEnd,
};

void LinkPartnerBufferRunCommand(void)
{
    u8 battler = Battler();
    if (!(gBattleControllerExecFlags & (1u << battler)))
        return;
    u8 id = gBattleBufferA[battler][0];
    if (id < CONTROLLER_CMDS_COUNT)
        sLinkPartnerBufferCommands[id]();
    else
        LinkPartnerBufferExecCompleted();
}
