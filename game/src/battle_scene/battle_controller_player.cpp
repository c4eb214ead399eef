// The local player's controller: the run-command and completion functions,
// the 57 command handlers with their wait states and the creature data
// requests on the player's party.
#include "battle_scene/battle_controller_player.h"

#include <cstdio>
#include <cstring>

#include "battle/battle.h"
#include "battle/battle_bg.h"
#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "battle/battle_sprite_callbacks.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_controllers.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battle_interface.h"
#include "battle_scene/battler_pics.h"
#include "battle_scene/healthbox.h"
#include "battle_scene/party_status_summary.h"
#include "critter/critter_gfx.h"
#include "gfx/sprite.h"
#include "gfx/text_printer.h"
#include "gfx/window.h"
#include "link/wireless.h"
#include "pc_addr.h"
#include "pc_dma.h"
#include "system/map_music.h"
#include "system/save_blocks.h"
#include "system/util.h"
#include "travel.h"
#include "constants/battle.h"
#include "gfx/palette.h"
#include "gfx/task.h"
#include "link/link.h"
#include "overworld/overworld.h"
#include "party/party_menu.h"
#include "system/sound.h"
#include "system/sound_driver.h"

#define LINK_BLOCK_CONTROLLER_DONE 2
#define FAINTING_CRY_PAN (-25)
#define CRY_MODE_FAINT 5
#define SE_PAN_PLAYER (-64)
#define SE_PAN_OPPONENT 63
#define PARTY_NO_CHOICE 6
#define MOVE_CHOICE_REPLY 10
#define MOVE_MENU_CANCELLED 0xFFFF

static u8 Battler(void)
{
    return gActiveBattler % MAX_BATTLERS_COUNT;
}

static const u8 *Command(void)
{
    return gBattleBufferA[Battler()];
}

static u16 Payload16(u32 at)
{
    return (u16)(Command()[at] | (Command()[at + 1] << 8));
}

void PlayerBufferExecCompleted(void)
{
    u8 battler = Battler();
    gBattlerControllerFuncs[battler] = PlayerBufferRunCommand;
    if (gBattleTypeFlags & BATTLE_TYPE_LINK)
    {
        u8 done[4] = {GetMultiplayerId(), 0, 0, 0};
        PrepareBufferDataTransferLink(LINK_BLOCK_CONTROLLER_DONE, sizeof(done), done);
        gBattleBufferA[battler][0] = CONTROLLER_TERMINATOR_NOP;
    }
    else
    {
        gBattleControllerExecFlags &= ~(1u << battler);
    }
}

void SetControllerToPlayer(void)
{
    gBattlerControllerFuncs[Battler()] = PlayerBufferRunCommand;
    gDoingBattleAnim = FALSE;
}

void Task_PlayerController_RestoreBgmAfterCry(u8 taskId)
{
    if (!IsCryPlayingOrClearCrySongs())
    {
        sq4MPlayVolumeControl(&gMPlayInfo_BGM, 0xFFFF, 256);
        DestroyTask(taskId);
    }
}

// --- Creature data requests ---

static void LowHpAfterSet(Critter *critter)
{
    HandleLowHpMusicChange(critter, Battler());
}

u32 CopyPlayerCritterData(u8 partyIndex, u8 *dst)
{
    return CopyCritterRequestAnswer(&gPlayerParty[partyIndex % PARTY_SIZE], Command(), dst);
}

void SetPlayerCritterData(u8 partyIndex)
{
    SetCritterRequestFields(&gPlayerParty[partyIndex % PARTY_SIZE], Command());
}

static void PlayerHandleGetCritterData(void)
{
    HandleGetCritterRequest(gPlayerParty, "player");
    PlayerBufferExecCompleted();
}

static void PlayerHandleGetRawCritterData(void)
{
    HandleGetRawCritterRequest(gPlayerParty, "player");
    PlayerBufferExecCompleted();
}

static void PlayerHandleSetCritterData(void)
{
    HandleSetCritterRequest(gPlayerParty, "player", LowHpAfterSet);
    PlayerBufferExecCompleted();
}

static void PlayerHandleSetRawCritterData(void)
{
    HandleSetRawCritterRequest(gPlayerParty, "player");
    PlayerBufferExecCompleted();
}

// --- The scene's handlers ---

#define SE_SELECT 5
#define SE_FAINT 16
#define SPECIAL_ANIM_CRITTER_TO_SUBST_RETURN 1
#define SPECIAL_ANIM_BALL_THROW 3
#define SPECIAL_ANIM_SUBST_TO_CRITTER 5
#define SPECIAL_ANIM_CRITTER_TO_SUBST 6
#define BALL_3_SHAKES_SUCCESS 4
#define BALL_GHOST_DODGE 6
#define TAG_SHINY_SPARKLE 10233
#define TAG_TRAINER_THROW_PALETTE 0xD6F8
#define THROW_KIND_PLAYER 0xFF
#define HP_BAR_EMPTY_AT_ONCE 0x7FFF
#define SLIDE_OFF_SCREEN_Y 160
#define SUMMARY_DELAY_FRAMES 92
#define SEND_OUT_DELAY_FRAMES 31
#define DMA3_CHUNK_BYTES 4096
#define DMA3_DATA_OFFSET 7
#define DMA_ENABLE_16BIT 0x80000000u
#define LINK_SISTER_EDITION_FIRST 1
#define LINK_SISTER_EDITION_LAST 3
#define SWITCH_IN_LAST_SLOT 5

static BattleSpriteInfo *SpriteInfo(u8 battler)
{
    return &gBattleSpritesDataPtr->battlerData[battler];
}

static BattleHealthboxInfo *BoxInfo(u8 battler)
{
    return &gBattleSpritesDataPtr->healthBoxesData[battler];
}

// The battler's picture sprite, or null when it has none (id 64 and above).
static Sprite *BattlerSprite(u8 battler)
{
    u8 id = gBattlerSpriteIds[battler];
    return id < MAX_SPRITES ? &gSprites[id] : nullptr;
}

static Sprite *HealthboxSprite(u8 battler)
{
    u8 id = gHealthboxSpriteIds[battler];
    return id < MAX_SPRITES ? &gSprites[id] : nullptr;
}

static Critter *PartyCritterOf(u8 battler)
{
    u16 index = gBattlerPartyIndexes[battler];
    return index < PARTY_SIZE ? &gPlayerParty[index] : nullptr;
}

static void FreeBattlerSprite(Sprite *sprite)
{
    if (sprite == nullptr)
        return;
    FreeSpriteOamMatrix(sprite);
    DestroySprite(sprite);
}

static u8 PlayerGender(void)
{
    return gSaveBlock2Ptr != nullptr ? gSaveBlock2Ptr->playerGender : 0;
}

// A back picture id past its table (a peer's gender) reads as 0.
static u8 TrainerBackPicId(void)
{
    u8 id;
    if (gBattleTypeFlags & BATTLE_TYPE_LINK)
    {
        const LinkPlayer *player = &gLinkPlayers[GetMultiplayerId() % LINK_PLAYER_RECORDS];
        u8 version = (u8)player->version;
        id = player->gender;
        if (version >= LINK_SISTER_EDITION_FIRST && version <= LINK_SISTER_EDITION_LAST)
            id = (u8)(player->gender + 2);
    }
    else
    {
        u8 gender = PlayerGender();
        id = (u8)PcTravelBackPic(gender, gender);
    }
    return id < TRAINER_BACK_PIC_COUNT ? id : 0;
}

// --- Wait states ---

static void CompleteOnBattlerSpriteCallbackDummy(void)
{
    Sprite *sprite = BattlerSprite(Battler());
    if (sprite == nullptr || sprite->callback == SpriteCallbackDummy)
        PlayerBufferExecCompleted();
}

static void CompleteOnBattlerSpriteCallbackDummy2(void)
{
    CompleteOnBattlerSpriteCallbackDummy();
}

static void CompleteOnBattlerSpritePosX_0(void)
{
    Sprite *sprite = BattlerSprite(Battler());
    if (sprite == nullptr || sprite->x2 == 0)
        PlayerBufferExecCompleted();
}

static void CompleteOnInactiveTextPrinter2(void)
{
    if (!IsTextPrinterActive(0))
        PlayerBufferExecCompleted();
}

static void CompleteOnSpecialAnimDone(void)
{
    if (!gDoingBattleAnim || !BoxInfo(Battler())->specialAnimActive)
        PlayerBufferExecCompleted();
}

static void CompleteOnFinishedStatusAnimation(void)
{
    if (!BoxInfo(Battler())->statusAnimActive)
        PlayerBufferExecCompleted();
}

static void CompleteOnFinishedBattleAnimation(void)
{
    if (!BoxInfo(Battler())->animFromTableActive)
        PlayerBufferExecCompleted();
}

// --- Trainer pictures ---

static void CreateTrainerSprite(s16 x, u8 subpriority, s16 x2, s16 step)
{
    u8 battler = Battler();
    u8 picId = TrainerBackPicId();
    s16 y = (s16)((28 - gTrainerBackPicCoords[picId].size) * 4);
    DecompressTrainerBackPalette(picId, battler);
    SetMultiuseSpriteTemplateToTrainerBack(picId, GetBattlerPosition(battler));
    u8 spriteId = CreateSprite(&gMultiuseSpriteTemplate, x, y, subpriority);
    gBattlerSpriteIds[battler] = spriteId;
    if (spriteId >= MAX_SPRITES)
        return;
    Sprite *sprite = &gSprites[spriteId];
    sprite->oam.paletteNum = battler;
    sprite->x2 = x2;
    sprite->data[0] = step;
    sprite->callback = SpriteCB_TrainerSlideIn;
}

static void PlayerHandleDrawTrainerPic(void)
{
    u8 battler = Battler();
    s16 x = 80;
    if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
    {
        u8 position = GetBattlerPosition(battler);
        if (position == B_POSITION_PLAYER_LEFT)
            x = 32;
        else if (position == B_POSITION_PLAYER_RIGHT)
            x = 90;
    }
    CreateTrainerSprite(x, GetBattlerSpriteSubpriority(battler), 240, -2);
    gBattlerControllerFuncs[battler] = CompleteOnBattlerSpriteCallbackDummy;
}

static void PlayerHandleTrainerSlide(void)
{
    CreateTrainerSprite(80, 30, -96, 2);
    gBattlerControllerFuncs[Battler()] = CompleteOnBattlerSpriteCallbackDummy2;
}

static void FreeTrainerSpriteAfterSlide(void)
{
    Sprite *sprite = BattlerSprite(Battler());
    if (sprite != nullptr && sprite->callback != SpriteCallbackDummy)
        return;
    BattleGfxSfxDummy3(PlayerGender());
    FreeBattlerSprite(sprite);
    PlayerBufferExecCompleted();
}

static void PlayerHandleTrainerSlideBack(void)
{
    Sprite *sprite = BattlerSprite(Battler());
    if (sprite != nullptr)
    {
        SetSpritePrimaryCoordsFromSecondaryCoords(sprite);
        sprite->data[0] = 50;
        sprite->data[2] = -40;
        sprite->data[4] = sprite->y;
        sprite->callback = StartAnimLinearTranslation;
        StoreSpriteCallbackInData6(sprite, SpriteCallbackDummy);
        StartSpriteAnim(sprite, 1);
    }
    gBattlerControllerFuncs[Battler()] = FreeTrainerSpriteAfterSlide;
}

// --- Creature sprites ---

static void PlayerHandleLoadCritterSprite(void)
{
    u8 battler = Battler();
    Critter *critter = PartyCritterOf(battler);
    if (critter != nullptr)
        BattleLoadPlayerCritterSpriteGfx(critter, battler);
    Sprite *sprite = BattlerSprite(battler);
    if (sprite != nullptr)
        sprite->oam.paletteNum = battler;
    gBattlerControllerFuncs[battler] = CompleteOnBattlerSpritePosX_0;
}

static void StartSendOutAnim(u8 battler, bool8 dontClearSubstituteBit)
{
    ClearTemporarySpeciesSpriteData(battler, dontClearSubstituteBit);
    gBattlerPartyIndexes[battler] = gBattleBufferA[battler][1];
    Critter *critter = PartyCritterOf(battler);
    u16 species = critter != nullptr ? (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr) : 0;
    u8 releaseId = CreateInvisibleSpriteWithCallback(SpriteCB_WaitForBattlerBallReleaseAnim);
    gBattleControllerData[battler] = releaseId;
    SetMultiuseSpriteTemplateToCritter(species, GetBattlerPosition(battler));
    u8 spriteId = CreateSprite(&gMultiuseSpriteTemplate, GetBattlerSpriteCoord(battler, BATTLER_COORD_X_2),
                               GetBattlerSpriteDefault_Y(battler), GetBattlerSpriteSubpriority(battler));
    gBattlerSpriteIds[battler] = spriteId;
    if (releaseId < MAX_SPRITES)
        gSprites[releaseId].data[1] = spriteId;
    if (spriteId < MAX_SPRITES)
    {
        Sprite *sprite = &gSprites[spriteId];
        sprite->data[0] = battler;
        sprite->data[2] = (s16)species;
        sprite->oam.paletteNum = battler;
        StartSpriteAnim(sprite, gBattleCritterForms[battler]);
        sprite->invisible = TRUE;
        sprite->callback = SpriteCallbackDummy;
    }
    u8 saved = gActiveBattler;
    gActiveBattler = battler;
    u8 ball = DoCritterBallSendOutAnimation(0, THROW_KIND_PLAYER);
    gActiveBattler = saved;
    if (releaseId < MAX_SPRITES)
        gSprites[releaseId].data[0] = ball;
}

// The ball-release watcher of a battler, or null when it could not be made.
static Sprite *ReleaseSprite(u8 battler)
{
    u8 id = gBattleControllerData[battler];
    return id < MAX_SPRITES ? &gSprites[id] : nullptr;
}

static void ShowHealthboxAfterRelease(u8 battler)
{
    Sprite *release = ReleaseSprite(battler);
    if (release != nullptr)
        DestroySprite(release);
    Critter *critter = PartyCritterOf(battler);
    if (critter != nullptr)
        UpdateHealthboxAttribute(gHealthboxSpriteIds[battler], critter, HEALTHBOX_ALL);
    StartHealthboxSlideIn(battler);
    SetHealthboxSpriteVisible(gHealthboxSpriteIds[battler]);
}

static bool8 HealthboxSlideDone(u8 battler)
{
    Sprite *box = HealthboxSprite(battler);
    return box == nullptr || box->callback == SpriteCallbackDummy;
}

static void SwitchIn_HandleSoundAndEnd(void)
{
    u8 battler = Battler();
    if (BoxInfo(battler)->specialAnimActive || IsCryPlayingOrClearCrySongs())
        return;
    sq4MPlayVolumeControl(&gMPlayInfo_BGM, 0xFFFF, 256);
    Critter *critter = PartyCritterOf(battler);
    if (critter != nullptr)
        HandleLowHpMusicChange(critter, battler);
    PlayerBufferExecCompleted();
}

static void SwitchIn_CleanShinyAnimShowSubstitute(void)
{
    u8 battler = Battler();
    if (!HealthboxSlideDone(battler) || !BoxInfo(battler)->finishedShinyCritterAnim)
        return;
    BoxInfo(battler)->triedShinyCritterAnim = FALSE;
    BoxInfo(battler)->finishedShinyCritterAnim = FALSE;
    FreeSpriteTilesByTag(TAG_SHINY_SPARKLE);
    FreeSpritePaletteByTag(TAG_SHINY_SPARKLE);
    if (SpriteInfo(battler)->behindSubstitute)
        InitAndLaunchSpecialAnimation(battler, battler, battler, SPECIAL_ANIM_CRITTER_TO_SUBST);
    gBattlerControllerFuncs[battler] = SwitchIn_HandleSoundAndEnd;
}

static void SwitchIn_TryShinyAnimShowHealthbox(void)
{
    u8 battler = Battler();
    BattleHealthboxInfo *box = BoxInfo(battler);
    Critter *critter = PartyCritterOf(battler);
    if (!box->ballAnimActive && !box->triedShinyCritterAnim && critter != nullptr)
        TryShinyAnimation(battler, critter);
    Sprite *release = ReleaseSprite(battler);
    if ((release == nullptr || release->callback == SpriteCallbackDummy) && !box->ballAnimActive)
    {
        ShowHealthboxAfterRelease(battler);
        CopyBattleSpriteInvisibility(battler);
        gBattlerControllerFuncs[battler] = SwitchIn_CleanShinyAnimShowSubstitute;
    }
}

static void PlayerHandleSwitchInAnim(void)
{
    u8 battler = Battler();
    const u8 *cmd = Command();
    if (cmd[1] > SWITCH_IN_LAST_SLOT)
    {
        fprintf(stderr, "player controller: switch-in party slot %u is no slot\n", cmd[1]);
        PlayerBufferExecCompleted();
        return;
    }
    ClearTemporarySpeciesSpriteData(battler, cmd[2]);
    gBattlerPartyIndexes[battler] = cmd[1];
    BattleLoadPlayerCritterSpriteGfx(&gPlayerParty[cmd[1]], battler);
    gActionSelectionCursor[battler] = 0;
    gMoveSelectionCursor[battler] = 0;
    StartSendOutAnim(battler, cmd[2]);
    gBattlerControllerFuncs[battler] = SwitchIn_TryShinyAnimShowHealthbox;
}

static void HideBattlerAndHealthbox(u8 battler)
{
    FreeBattlerSprite(BattlerSprite(battler));
    SetHealthboxSpriteInvisible(gHealthboxSpriteIds[battler]);
}

static void FreeCritterSpriteAfterSwitchOutAnim(void)
{
    u8 battler = Battler();
    if (BoxInfo(battler)->specialAnimActive)
        return;
    HideBattlerAndHealthbox(battler);
    PlayerBufferExecCompleted();
}

static void DoSwitchOutAnimation(void)
{
    u8 battler = Battler();
    BattleHealthboxInfo *box = BoxInfo(battler);
    switch (box->animationState)
    {
    case 0:
        if (SpriteInfo(battler)->behindSubstitute)
            InitAndLaunchSpecialAnimation(battler, battler, battler, SPECIAL_ANIM_SUBST_TO_CRITTER);
        box->animationState = 1;
        break;
    case 1:
        if (!box->specialAnimActive)
        {
            box->animationState = 0;
            InitAndLaunchSpecialAnimation(battler, battler, battler, SPECIAL_ANIM_CRITTER_TO_SUBST_RETURN);
            gBattlerControllerFuncs[battler] = FreeCritterSpriteAfterSwitchOutAnim;
        }
        break;
    }
}

static void PlayerHandleReturnCritterToBall(void)
{
    u8 battler = Battler();
    if (Command()[1] != 0)
    {
        HideBattlerAndHealthbox(battler);
        PlayerBufferExecCompleted();
        return;
    }
    BoxInfo(battler)->animationState = 0;
    gBattlerControllerFuncs[battler] = DoSwitchOutAnimation;
}

static void FreeCritterSpriteAfterFaintAnim(void)
{
    u8 battler = Battler();
    Sprite *sprite = BattlerSprite(battler);
    if (sprite != nullptr && sprite->y + sprite->y2 <= SLIDE_OFF_SCREEN_Y)
        return;
    if (sprite != nullptr)
    {
        FreeOamMatrix(sprite->oam.matrixNum);
        DestroySprite(sprite);
    }
    SetHealthboxSpriteInvisible(gHealthboxSpriteIds[battler]);
    PlayerBufferExecCompleted();
}

static void PlayerHandleFaintAnimation(void)
{
    u8 battler = Battler();
    BattleHealthboxInfo *box = BoxInfo(battler);
    if (box->animationState == 0)
    {
        if (SpriteInfo(battler)->behindSubstitute)
            InitAndLaunchSpecialAnimation(battler, battler, battler, SPECIAL_ANIM_SUBST_TO_CRITTER);
        box->animationState = 1;
        return;
    }
    if (box->specialAnimActive)
        return;
    box->animationState = 0;
    Critter *critter = PartyCritterOf(battler);
    if (critter != nullptr)
        HandleLowHpMusicChange(critter, battler);
    PlaySE12WithPanning(SE_FAINT, SE_PAN_PLAYER);
    Sprite *sprite = BattlerSprite(battler);
    if (sprite != nullptr)
    {
        sprite->data[1] = 0;
        sprite->data[2] = 5;
        sprite->callback = SpriteCB_FaintSlideAnim;
    }
    gBattlerControllerFuncs[battler] = FreeCritterSpriteAfterFaintAnim;
}

// --- Ball throws ---

static void StartBallThrow(u8 caseId)
{
    u8 battler = Battler();
    gDoingBattleAnim = TRUE;
    gBattleSpritesDataPtr->animationData->ballThrowCaseId = caseId;
    InitAndLaunchSpecialAnimation(battler, battler, GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT),
                                  SPECIAL_ANIM_BALL_THROW);
    gBattlerControllerFuncs[battler] = CompleteOnSpecialAnimDone;
}

static void PlayerHandleSuccessBallThrowAnim(void)
{
    StartBallThrow(BALL_3_SHAKES_SUCCESS);
}

// An outcome above the last one (a link master's byte) reads as 0.
static void PlayerHandleBallThrowAnim(void)
{
    u8 caseId = Command()[1];
    StartBallThrow(caseId <= BALL_GHOST_DODGE ? caseId : 0);
}

// --- Move animation ---

static void PlayerDoMoveAnimation(void)
{
    u8 battler = Battler();
    const u8 *cmd = Command();
    u16 move = (u16)(cmd[1] | (cmd[2] << 8));
    u8 multihit = cmd[11];
    BattleSpriteInfo *info = SpriteInfo(battler);
    BattleHealthboxInfo *box = BoxInfo(battler);
    switch (box->animationState)
    {
    case 0:
        if (info->behindSubstitute && !info->flag_x8)
        {
            info->flag_x8 = 1;
            InitAndLaunchSpecialAnimation(battler, battler, battler, SPECIAL_ANIM_SUBST_TO_CRITTER);
        }
        box->animationState = 1;
        break;
    case 1:
        if (!box->specialAnimActive)
        {
            SetBattlerSpriteAffineMode(0);
            DoMoveAnim(move);
            box->animationState = 2;
        }
        break;
    case 2:
        if (gAnimScriptCallback != nullptr)
            gAnimScriptCallback();
        if (!gAnimScriptActive)
        {
            SetBattlerSpriteAffineMode(1);
            if (info->behindSubstitute && multihit < 2)
            {
                InitAndLaunchSpecialAnimation(battler, battler, battler, SPECIAL_ANIM_CRITTER_TO_SUBST);
                info->flag_x8 = 0;
            }
            box->animationState = 3;
        }
        break;
    case 3:
        if (!box->specialAnimActive)
        {
            CopyAllBattleSpritesInvisibilities();
            TrySetBehindSubstituteSpriteBit(battler, move);
            box->animationState = 0;
            PlayerBufferExecCompleted();
        }
        break;
    }
}

static void PlayerHandleMoveAnimation(void)
{
    u8 battler = Battler();
    if (IsBattleSEPlaying(battler))
        return;
    u8 *cmd = gBattleBufferA[battler];
    u16 move = (u16)(cmd[1] | (cmd[2] << 8));
    gAnimMoveTurn = cmd[3];
    gAnimMovePower = (u16)(cmd[4] | (cmd[5] << 8));
    gAnimMoveDmg = (s32)((u32)cmd[6] | ((u32)cmd[7] << 8) | ((u32)cmd[8] << 16) | ((u32)cmd[9] << 24));
    gAnimFriendship = cmd[10];
    gWeatherMoveAnim = (u16)(cmd[12] | (cmd[13] << 8));
    gAnimDisableStructPtr = (DisableStruct *)&cmd[16];
    gTransformedPersonalities[battler] = gAnimDisableStructPtr->transformedCritterPersonality;
    if (IsMoveWithoutAnimation(move, gAnimMoveTurn))
    {
        PlayerBufferExecCompleted();
        return;
    }
    BoxInfo(battler)->animationState = 0;
    gBattlerControllerFuncs[battler] = PlayerDoMoveAnimation;
}

// --- Texts ---

static void PlayerHandlePrintString(void)
{
    u16 stringId = Payload16(2);
    gBattle_BG0_X = 0;
    gBattle_BG0_Y = 0;
    BufferStringBattle(stringId);
    u8 window = 0;
    if (BattleStringShouldBeColored(stringId))
        window |= 0x40;
    BattlePutTextOnWindow(gDisplayedStringBattle, window);
    gBattlerControllerFuncs[Battler()] = CompleteOnInactiveTextPrinter2;
}

// --- HP bar ---

static void CompleteOnHealthbarDone(void)
{
    u8 battler = Battler();
    u8 box = gHealthboxSpriteIds[battler];
    s32 hp = MoveBattleBar(battler, box, HEALTH_BAR, 0);
    SetHealthboxSpriteVisible(box);
    if (hp != -1)
    {
        UpdateHpTextInHealthbox(box, (s16)hp, HP_CURRENT);
        return;
    }
    Critter *critter = PartyCritterOf(battler);
    if (critter != nullptr)
        HandleLowHpMusicChange(critter, battler);
    PlayerBufferExecCompleted();
}

static void PlayerHandleHealthBarUpdate(void)
{
    u8 battler = Battler();
    LoadBattleBarGfx(0);
    s16 value = (s16)Payload16(2);
    Critter *critter = PartyCritterOf(battler);
    s32 maxHp = critter != nullptr ? (s32)GetCritterData3(critter, CRITTER_FIELD_MAX_HP, nullptr) : 0;
    s32 hp = critter != nullptr ? (s32)GetCritterData3(critter, CRITTER_FIELD_HP, nullptr) : 0;
    if (value != HP_BAR_EMPTY_AT_ONCE)
    {
        SetBattleBarStruct(battler, gHealthboxSpriteIds[battler], maxHp, hp, value);
    }
    else
    {
        SetBattleBarStruct(battler, gHealthboxSpriteIds[battler], maxHp, 0, value);
        UpdateHpTextInHealthbox(gHealthboxSpriteIds[battler], 0, HP_CURRENT);
    }
    gBattlerControllerFuncs[battler] = CompleteOnHealthbarDone;
}

// --- Status ---

static void PlayerHandleStatusIconUpdate(void)
{
    u8 battler = Battler();
    if (IsBattleSEPlaying(battler))
        return;
    Critter *critter = PartyCritterOf(battler);
    if (critter != nullptr)
        UpdateHealthboxAttribute(gHealthboxSpriteIds[battler], critter, HEALTHBOX_STATUS_ICON);
    BoxInfo(battler)->statusAnimActive = FALSE;
    gBattlerControllerFuncs[battler] = CompleteOnFinishedStatusAnimation;
}

static void PlayerHandleStatusAnimation(void)
{
    u8 battler = Battler();
    if (IsBattleSEPlaying(battler))
        return;
    const u8 *cmd = Command();
    u32 status = (u32)cmd[2] | ((u32)cmd[3] << 8) | ((u32)cmd[4] << 16) | ((u32)cmd[5] << 24);
    InitAndLaunchChosenStatusAnimation(cmd[1], status);
    gBattlerControllerFuncs[battler] = CompleteOnFinishedStatusAnimation;
}

// --- Copy into emulated memory ---

// The size of the emulated area an address lies in, or 0 for none.
static u32 EmulatedAreaSize(u32 address)
{
    switch (address >> 24)
    {
    case 0x04: return 0x400;     // I/O
    case 0x05: return 0x400;     // palette
    case 0x06: return 0x18000;   // video memory
    case 0x07: return 0x400;     // sprite attributes
    default: return 0;
    }
}

// Only data inside the command slot, and only into one emulated area.
static void PlayerHandleDMA3Transfer(void)
{
    const u8 *cmd = Command();
    u32 dest = (u32)cmd[1] | ((u32)cmd[2] << 8) | ((u32)cmd[3] << 16) | ((u32)cmd[4] << 24);
    u32 size = (u32)(cmd[5] | (cmd[6] << 8));
    u32 area = EmulatedAreaSize(dest);
    u32 offset = dest & 0xFFFFFF;
    u8 *target = (u8 *)PcPtrAt(dest);
    if (size > BATTLE_BUFFER_SLOT_SIZE - DMA3_DATA_OFFSET || area == 0 || offset > area || size > area - offset
        || target == nullptr)
    {
        fprintf(stderr, "player controller: refused copy of %u bytes to 0x%08X\n", size, dest);
        PlayerBufferExecCompleted();
        return;
    }
    // The data starts at an odd offset of the slot; a 16-bit copy would
    // round it down, so it goes through an aligned buffer.
    alignas(4) static u8 sCopyStage[BATTLE_BUFFER_SLOT_SIZE];
    memcpy(sCopyStage, cmd + DMA3_DATA_OFFSET, size);
    const u8 *src = sCopyStage;
    while (size > DMA3_CHUNK_BYTES)
    {
        PcDmaSet(3, src, target, DMA_ENABLE_16BIT | (DMA3_CHUNK_BYTES / 2));
        src += DMA3_CHUNK_BYTES;
        target += DMA3_CHUNK_BYTES;
        size -= DMA3_CHUNK_BYTES;
    }
    if (size / 2 != 0)
        PcDmaSet(3, src, target, DMA_ENABLE_16BIT | (size / 2));
    PlayerBufferExecCompleted();
}

// --- Hit ---

static void DoHitAnimBlinkSpriteEffect(void)
{
    Sprite *sprite = BattlerSprite(Battler());
    if (sprite == nullptr)
    {
        gDoingBattleAnim = FALSE;
        PlayerBufferExecCompleted();
        return;
    }
    if (sprite->data[1] == 32)
    {
        sprite->invisible = FALSE;
        sprite->data[1] = 0;
        gDoingBattleAnim = FALSE;
        PlayerBufferExecCompleted();
        return;
    }
    if (sprite->data[1] % 4 == 0)
        sprite->invisible ^= 1;
    sprite->data[1]++;
}

static void PlayerHandleHitAnimation(void)
{
    u8 battler = Battler();
    Sprite *sprite = BattlerSprite(battler);
    if (sprite == nullptr || sprite->invisible)
    {
        PlayerBufferExecCompleted();
        return;
    }
    gDoingBattleAnim = TRUE;
    sprite->data[1] = 0;
    DoHitAnimHealthboxEffect(battler);
    gBattlerControllerFuncs[battler] = DoHitAnimBlinkSpriteEffect;
}

// --- Intro: the trainer throws the first ball ---

static void SpriteCB_FreePlayerSpriteLoadCritterSprite(Sprite *sprite)
{
    u8 battler = (u8)(sprite->data[5] % MAX_BATTLERS_COUNT);
    FreeSpriteOamMatrix(sprite);
    FreeSpritePaletteByTag(GetSpritePaletteTagByPaletteNum(sprite->oam.paletteNum));
    DestroySprite(sprite);
    Critter *critter = PartyCritterOf(battler);
    if (critter != nullptr)
        BattleLoadPlayerCritterSpriteGfx(critter, battler);
    Sprite *critterSprite = BattlerSprite(battler);
    if (critterSprite != nullptr)
        StartSpriteAnim(critterSprite, 0);
}

static bool8 SingleOrMulti(void)
{
    return !(gBattleTypeFlags & BATTLE_TYPE_DOUBLE) || (gBattleTypeFlags & BATTLE_TYPE_MULTI);
}

static void Intro_DelayAndEnd(void)
{
    BattleHealthboxInfo *box = BoxInfo(Battler());
    if (--box->introEndDelay == (u8)-1)
    {
        box->introEndDelay = 0;
        PlayerBufferExecCompleted();
    }
}

static void Intro_WaitForShinyAnimAndHealthbox(void)
{
    u8 battler = Battler();
    u8 partner = battler ^ BIT_FLANK;
    bool8 slid = SingleOrMulti() ? HealthboxSlideDone(battler)
                                 : (HealthboxSlideDone(battler) && HealthboxSlideDone(partner));
    if (IsCryPlayingOrClearCrySongs())
        return;
    if (!slid || !BoxInfo(battler)->finishedShinyCritterAnim || !BoxInfo(partner)->finishedShinyCritterAnim)
        return;
    BoxInfo(battler)->triedShinyCritterAnim = FALSE;
    BoxInfo(battler)->finishedShinyCritterAnim = FALSE;
    BoxInfo(partner)->triedShinyCritterAnim = FALSE;
    BoxInfo(partner)->finishedShinyCritterAnim = FALSE;
    FreeSpriteTilesByTag(TAG_SHINY_SPARKLE);
    FreeSpritePaletteByTag(TAG_SHINY_SPARKLE);
    if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
        sq4MPlayContinue(&gMPlayInfo_BGM);
    else
        sq4MPlayVolumeControl(&gMPlayInfo_BGM, 0xFFFF, 256);
    Critter *critter = PartyCritterOf(battler);
    if (critter != nullptr)
        HandleLowHpMusicChange(critter, battler);
    if (gBattleTypeFlags & BATTLE_TYPE_DOUBLE)
    {
        Critter *partnerCritter = PartyCritterOf(partner);
        if (partnerCritter != nullptr)
            HandleLowHpMusicChange(partnerCritter, partner);
    }
    BoxInfo(battler)->introEndDelay = 3;
    gBattlerControllerFuncs[battler] = Intro_DelayAndEnd;
}

static void Intro_TryShinyAnimShowHealthbox(void)
{
    u8 battler = Battler();
    u8 partner = battler ^ BIT_FLANK;
    if (BoxInfo(battler)->ballAnimActive || BoxInfo(partner)->ballAnimActive)
        return;
    // The check runs for both, so the wait below always ends; an index past
    // the party reads the first slot.
    if (!BoxInfo(battler)->triedShinyCritterAnim)
        TryShinyAnimation(battler, &gPlayerParty[gBattlerPartyIndexes[battler] % PARTY_SIZE]);
    if (!BoxInfo(partner)->triedShinyCritterAnim)
        TryShinyAnimation(partner, &gPlayerParty[gBattlerPartyIndexes[partner] % PARTY_SIZE]);
    if (!SingleOrMulti())
        ShowHealthboxAfterRelease(partner);
    ShowHealthboxAfterRelease(battler);
    gBattleSpritesDataPtr->animationData->introAnimActive = FALSE;
    gBattlerControllerFuncs[battler] = Intro_WaitForShinyAnimAndHealthbox;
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
        Critter *critter = PartyCritterOf(partner);
        if (critter != nullptr)
            BattleLoadPlayerCritterSpriteGfx(critter, partner);
        StartSendOutAnim(partner, FALSE);
        gActiveBattler = battler;
    }
    gBattlerControllerFuncs[battler] = Intro_TryShinyAnimShowHealthbox;
    gActiveBattler = saved;
    DestroyTask(taskId);
}

static void PlayerHandleIntroTrainerBallThrow(void)
{
    u8 battler = Battler();
    Sprite *sprite = BattlerSprite(battler);
    if (sprite != nullptr)
    {
        SetSpritePrimaryCoordsFromSecondaryCoords(sprite);
        sprite->data[0] = 50;
        sprite->data[2] = -40;
        sprite->data[4] = sprite->y;
        sprite->data[5] = battler;
        sprite->callback = PlayerThrowBall_StartAnimLinearTranslation;
        StoreSpriteCallbackInData6(sprite, SpriteCB_FreePlayerSpriteLoadCritterSprite);
        StartSpriteAnim(sprite, 1);
        u8 palette = AllocSpritePalette(TAG_TRAINER_THROW_PALETTE);
        if (palette < MAX_SPRITE_PALETTES)
        {
            u8 gender = PlayerGender();
            u8 picId = (u8)PcTravelBackPic(gender, gender);
            DecompressTrainerBackPalette(picId < TRAINER_BACK_PIC_COUNT ? picId : 0, palette);
            sprite->oam.paletteNum = palette;
        }
    }
    u8 taskId = CreateTask(Task_StartSendOutAnim, 5);
    if (taskId < NUM_TASKS)
        gTasks[taskId].data[0] = battler;
    if (BoxInfo(battler)->partyStatusSummaryShown)
    {
        u8 summary = gBattlerStatusSummaryTaskId[battler];
        if (summary < NUM_TASKS)
            gTasks[summary].func = Task_HidePartyStatusSummary;
    }
    gBattleSpritesDataPtr->animationData->introAnimActive = TRUE;
    gBattlerControllerFuncs[battler] = BattleControllerDummy;
}

// --- Party status summary ---

static void EndDrawPartyStatusSummary(void)
{
    BattleHealthboxInfo *box = BoxInfo(Battler());
    if (box->partyStatusDelayTimer++ > SUMMARY_DELAY_FRAMES)
    {
        box->partyStatusDelayTimer = 0;
        PlayerBufferExecCompleted();
    }
}

static void PlayerHandleDrawPartyStatusSummary(void)
{
    u8 battler = Battler();
    const u8 *cmd = Command();
    if (cmd[1] != 0 && GetBattlerSide(battler) == B_SIDE_PLAYER)
    {
        PlayerBufferExecCompleted();
        return;
    }
    BoxInfo(battler)->partyStatusSummaryShown = TRUE;
    HpAndStatus party[PARTY_SIZE];
    memcpy(party, cmd + 4, sizeof(party));
    gBattlerStatusSummaryTaskId[battler] = CreatePartyStatusSummarySprites(battler, party, cmd[1], cmd[2]);
    BoxInfo(battler)->partyStatusDelayTimer = cmd[2] != 0 ? SUMMARY_DELAY_FRAMES + 1 : 0;
    gBattlerControllerFuncs[battler] = EndDrawPartyStatusSummary;
}

// --- General animation ---

static void PlayerHandleBattleAnimation(void)
{
    u8 battler = Battler();
    if (IsBattleSEPlaying(battler))
        return;
    const u8 *cmd = Command();
    u16 argument = (u16)(cmd[2] | (cmd[3] << 8));
    if (TryHandleLaunchBattleTableAnimation(battler, battler, battler, cmd[1], argument))
        PlayerBufferExecCompleted();
    else
        gBattlerControllerFuncs[battler] = CompleteOnFinishedBattleAnimation;
}

// --- End of a link battle ---

static void EndBattleReturnToCallbacks(void)
{
    sq4SongNumStop(SE_LOW_HEALTH);
    gMain.inBattle = FALSE;
    gMain.callback1 = gPreBattleCallback1;
}

static void SetLinkBattleEndCallbacks(void)
{
    if (gWirelessCommType == 0)
    {
        if (gReceivedRemoteLinkPlayers != 0)
            return;
    }
    else if (!IsLinkTaskFinished())
    {
        return;
    }
    EndBattleReturnToCallbacks();
    SetMainCallback2(CB2_InitEndLinkBattle);
    FreeAllWindowBuffers();
}

static void SetBattleEndCallbacks(void)
{
    if (gPaletteFade.active)
        return;
    if (gBattleTypeFlags & BATTLE_TYPE_LINK)
    {
        if (gWirelessCommType != 0)
            SetLinkStandbyCallback();
        else
            SetCloseLinkCallback();
        gBattlerControllerFuncs[Battler()] = SetLinkBattleEndCallbacks;
        return;
    }
    EndBattleReturnToCallbacks();
    SetMainCallback2(gMain.savedCallback);
}

static void PlayerHandleEndLinkBattle(void)
{
    gBattleOutcome = Command()[1];
    FadeOutMapMusic(5);
    BeginFastPaletteFade(FAST_FADE_OUT_TO_BLACK);
    PlayerBufferExecCompleted();
    gBattlerControllerFuncs[Battler()] = SetBattleEndCallbacks;
}

static void PlayerHandleExpUpdate(void)
{
    FieldPlaceholderCalled("PlayerHandleExpUpdate");
    PlayerBufferExecCompleted();
}

#define LINK_STANDBY_MSG_STOP_BOUNCE 0
#define LINK_STANDBY_STOP_BOUNCE_ONLY 1
#define LINK_STANDBY_MSG_ONLY 2

// Printed only in link battles.
static void PrintLinkStandbyMsg(void)
{
    if (!(gBattleTypeFlags & BATTLE_TYPE_LINK))
        return;
    gBattle_BG0_X = 0;
    gBattle_BG0_Y = 0;
    BattlePutTextOnWindow(gText_LinkStandby, 0);
}

static void PlayerHandleLinkStandbyMsg(void)
{
    u8 battler = Battler();
    switch (Command()[1])
    {
    case LINK_STANDBY_MSG_STOP_BOUNCE:
        PrintLinkStandbyMsg();
        EndBounceEffect(battler, BOUNCE_HEALTHBOX);
        EndBounceEffect(battler, BOUNCE_CRITTER);
        break;
    case LINK_STANDBY_STOP_BOUNCE_ONLY:
        EndBounceEffect(battler, BOUNCE_HEALTHBOX);
        EndBounceEffect(battler, BOUNCE_CRITTER);
        break;
    case LINK_STANDBY_MSG_ONLY:
        PrintLinkStandbyMsg();
        break;
    }
    PlayerBufferExecCompleted();
}

// The menus: answered from the choice queue.
static void PlayerHandleChooseAction(void)
{
    FieldPlaceholderCalled("PlayerHandleChooseAction");
    ControllerChoice choice = TakeControllerChoice(Battler());
    BtlController_EmitTwoReturnValues(BUFFER_B, choice.action, 0);
    PlayerBufferExecCompleted();
}

static void PlayerHandleChooseMove(void)
{
    FieldPlaceholderCalled("PlayerHandleChooseMove");
    ControllerChoice choice = TakeControllerChoice(Battler());
    u16 value = choice.cancel ? MOVE_MENU_CANCELLED : (u16)(choice.moveSlot | (choice.target << 8));
    BtlController_EmitTwoReturnValues(BUFFER_B, MOVE_CHOICE_REPLY, value);
    PlayerBufferExecCompleted();
}

static void PlayerHandleChooseItem(void)
{
    FieldPlaceholderCalled("PlayerHandleChooseItem");
    ControllerChoice choice = TakeControllerChoice(Battler());
    BtlController_EmitOneReturnValue(BUFFER_B, choice.cancel ? 0 : choice.item);
    PlayerBufferExecCompleted();
}

static void PlayerHandleChooseCritter(void)
{
    FieldPlaceholderCalled("PlayerHandleChooseCritter");
    ControllerChoice choice = TakeControllerChoice(Battler());
    if (choice.cancel)
        BtlController_EmitChosenCritterReturnValue(BUFFER_B, PARTY_NO_CHOICE, nullptr);
    else
        BtlController_EmitChosenCritterReturnValue(BUFFER_B, choice.partySlot, gBattlePartyCurrentOrder);
    PlayerBufferExecCompleted();
}

// --- The commands that finish at once ---

static void PlayerHandlePaletteFade(void)
{
    BeginNormalPaletteFade(PALETTES_ALL, 2, 0, 16, RGB_BLACK);
    PlayerBufferExecCompleted();
}

static void PlayerHandleComplete(void)
{
    PlayerBufferExecCompleted();
}

static void PlayerHandlePrintSelectionString(void)
{
    if (GetBattlerSide(Battler()) == B_SIDE_PLAYER)
        PlayerHandlePrintString();
    else
        PlayerBufferExecCompleted();
}

static void PlayerHandleCmd23(void)
{
    BattleStopLowHpSound();
    BeginNormalPaletteFade(PALETTES_ALL, 2, 0, 16, RGB_BLACK);
    PlayerBufferExecCompleted();
}

// The battler's own party creature, or null when its index is no slot.
static Critter *OwnCritter(void)
{
    u8 index = gBattlerPartyIndexes[Battler()];
    if (index >= PARTY_SIZE)
        return nullptr;
    return &gPlayerParty[index];
}

static void PlayerHandleStatusXor(void)
{
    Critter *critter = OwnCritter();
    if (critter != nullptr)
    {
        u32 status = GetCritterData3(critter, CRITTER_FIELD_STATUS, nullptr) ^ Command()[1];
        SetCritterData(critter, CRITTER_FIELD_STATUS, &status);
    }
    PlayerBufferExecCompleted();
}

static void PlayerHandlePlayBGM(void)
{
    PlayBGM(Payload16(1));
    PlayerBufferExecCompleted();
}

static void PlayerHandleTwoReturnValues(void)
{
    BtlController_EmitTwoReturnValues(BUFFER_B, 0, 0);
    PlayerBufferExecCompleted();
}

static void PlayerHandleChosenCritterReturnValue(void)
{
    BtlController_EmitChosenCritterReturnValue(BUFFER_B, 0, nullptr);
    PlayerBufferExecCompleted();
}

static void PlayerHandleOneReturnValue(void)
{
    BtlController_EmitOneReturnValue(BUFFER_B, 0);
    PlayerBufferExecCompleted();
}

static void PlayerHandleOneReturnValue_Duplicate(void)
{
    BtlController_EmitOneReturnValue_Duplicate(BUFFER_B, 0);
    PlayerBufferExecCompleted();
}

static void PlayerHandleClearUnkVar(void)
{
    gUnusedControllerStruct.unk = 0;
    PlayerBufferExecCompleted();
}

static void PlayerHandleSetUnkVar(void)
{
    gUnusedControllerStruct.unk = Command()[1] & 0x7F;
    PlayerBufferExecCompleted();
}

static void PlayerHandleClearUnkFlag(void)
{
    gUnusedControllerStruct.flag = 0;
    PlayerBufferExecCompleted();
}

static void PlayerHandleToggleUnkFlag(void)
{
    gUnusedControllerStruct.flag ^= 1;
    PlayerBufferExecCompleted();
}

static void PlayerHandlePlaySE(void)
{
    s8 pan = GetBattlerSide(Battler()) == B_SIDE_PLAYER ? SE_PAN_PLAYER : SE_PAN_OPPONENT;
    PlaySE12WithPanning(Payload16(1), pan);
    PlayerBufferExecCompleted();
}

static void PlayerHandlePlayFanfare(void)
{
    PlayFanfare(Payload16(1));
    PlayerBufferExecCompleted();
}

static void PlayerHandleFaintingCry(void)
{
    Critter *critter = OwnCritter();
    if (critter != nullptr)
        PlayCry_ByMode((u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr), FAINTING_CRY_PAN,
                       CRY_MODE_FAINT);
    PlayerBufferExecCompleted();
}

static void PlayerHandleIntroSlide(void)
{
    HandleIntroSlide(Command()[1]);
    gIntroSlideFlags |= 1;
    PlayerBufferExecCompleted();
}

static void PlayerHandleHidePartyStatusSummary(void)
{
    u8 battler = Battler();
    if (gBattleSpritesDataPtr != nullptr && gBattleSpritesDataPtr->healthBoxesData[battler].partyStatusSummaryShown)
    {
        u8 taskId = gBattlerStatusSummaryTaskId[battler];
        if (taskId < NUM_TASKS)
            gTasks[taskId].func = Task_HidePartyStatusSummary;
    }
    PlayerBufferExecCompleted();
}

static void PlayerHandleEndBounceEffect(void)
{
    EndBounceEffect(Battler(), BOUNCE_HEALTHBOX);
    EndBounceEffect(Battler(), BOUNCE_CRITTER);
    PlayerBufferExecCompleted();
}

static void PlayerHandleSpriteInvisibility(void)
{
    u8 battler = Battler();
    if (IsBattlerSpritePresent(battler) && gBattleSpritesDataPtr != nullptr)
    {
        gBattleSpritesDataPtr->battlerData[battler].invisible = Command()[1] & 1;
        CopyBattleSpriteInvisibility(battler);
    }
    PlayerBufferExecCompleted();
}

static void PlayerHandleResetActionMoveSelection(void)
{
    u8 battler = Battler();
    switch (Command()[1])
    {
    case RESET_ACTION_MOVE_SELECTION:
        gActionSelectionCursor[battler] = 0;
        gMoveSelectionCursor[battler] = 0;
        break;
    case RESET_ACTION_SELECTION:
        gActionSelectionCursor[battler] = 0;
        break;
    case RESET_MOVE_SELECTION:
        gMoveSelectionCursor[battler] = 0;
        break;
    }
    PlayerBufferExecCompleted();
}

static void PlayerHandleUnknownYesNoBox(void)
{
    // The engine never sends it; completing keeps the battler from waiting
    // for ever on a command that does nothing.
    PlayerBufferExecCompleted();
}

static void PlayerCmdEnd(void)
{
}

static void (*const sPlayerBufferCommands[CONTROLLER_CMDS_COUNT])(void) = {
    PlayerHandleGetCritterData,
    PlayerHandleGetRawCritterData,
    PlayerHandleSetCritterData,
    PlayerHandleSetRawCritterData,
    PlayerHandleLoadCritterSprite,
    PlayerHandleSwitchInAnim,
    PlayerHandleReturnCritterToBall,
    PlayerHandleDrawTrainerPic,
    PlayerHandleTrainerSlide,
    PlayerHandleTrainerSlideBack,
    PlayerHandleFaintAnimation,
    PlayerHandlePaletteFade,
    PlayerHandleSuccessBallThrowAnim,
    PlayerHandleBallThrowAnim,
    PlayerHandleComplete,
    PlayerHandleMoveAnimation,
    PlayerHandlePrintString,
    PlayerHandlePrintSelectionString,
    PlayerHandleChooseAction,
    PlayerHandleUnknownYesNoBox,
    PlayerHandleChooseMove,
    PlayerHandleChooseItem,
    PlayerHandleChooseCritter,
    PlayerHandleCmd23,
    PlayerHandleHealthBarUpdate,
    PlayerHandleExpUpdate,
    PlayerHandleStatusIconUpdate,
    PlayerHandleStatusAnimation,
    PlayerHandleStatusXor,
    PlayerHandleComplete,
    PlayerHandleDMA3Transfer,
    PlayerHandlePlayBGM,
    PlayerHandleComplete,
    PlayerHandleTwoReturnValues,
    PlayerHandleChosenCritterReturnValue,
    PlayerHandleOneReturnValue,
    PlayerHandleOneReturnValue_Duplicate,
    PlayerHandleClearUnkVar,
    PlayerHandleSetUnkVar,
    PlayerHandleClearUnkFlag,
    PlayerHandleToggleUnkFlag,
    PlayerHandleHitAnimation,
    PlayerHandleComplete,
    PlayerHandlePlaySE,
    PlayerHandlePlayFanfare,
    PlayerHandleFaintingCry,
    PlayerHandleIntroSlide,
    PlayerHandleIntroTrainerBallThrow,
    PlayerHandleDrawPartyStatusSummary,
    PlayerHandleHidePartyStatusSummary,
    PlayerHandleEndBounceEffect,
    PlayerHandleSpriteInvisibility,
    PlayerHandleBattleAnimation,
    PlayerHandleLinkStandbyMsg,
    PlayerHandleResetActionMoveSelection,
    PlayerHandleEndLinkBattle,
    PlayerCmdEnd,
};

void PlayerBufferRunCommand(void)
{
    u8 battler = Battler();
    if (!(gBattleControllerExecFlags & (1u << battler)))
        return;
    u8 id = gBattleBufferA[battler][0];
    if (id < CONTROLLER_CMDS_COUNT)
        sPlayerBufferCommands[id]();
    else
        PlayerBufferExecCompleted();
}
