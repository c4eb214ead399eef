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
#include "battle/battle_script_commands.h"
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
#include "battle_scene/reshow_battle_screen.h"
#include "critter/critter_info.h"
#include "critter/evolution_scene.h"
#include "constants/characters.h"
#include "gfx/bg.h"
#include "gfx/string_util.h"
#include "item/item.h"
#include "item/item_menu.h"
#include "party/party_menu_battle.h"
#include "party/item_use_scene.h"
#include "script/event_data.h"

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
    if (gBattlerSharedCompletion[battler] != nullptr)
    {
        gBattlerSharedCompletion[battler]();
        return;
    }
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
    gBattlerSharedCompletion[Battler()] = nullptr;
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

void PlayerHandleGetCritterData(void)
{
    HandleGetCritterRequest(gPlayerParty, "player");
    PlayerBufferExecCompleted();
}

static void PlayerHandleGetRawCritterData(void)
{
    HandleGetRawCritterRequest(gPlayerParty, "player");
    PlayerBufferExecCompleted();
}

void PlayerHandleSetCritterData(void)
{
    HandleSetCritterRequest(gPlayerParty, "player", LowHpAfterSet);
    PlayerBufferExecCompleted();
}

void PlayerHandleSetRawCritterData(void)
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

void FreeTrainerSpriteAfterSlide(void)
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

void StartSendOutAnim(u8 battler, bool8 dontClearSubstituteBit)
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

void ShowHealthboxAfterRelease(u8 battler)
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

void PlayerHandleReturnCritterToBall(void)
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

void PlayerHandleFaintAnimation(void)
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
    BtlController_DoMoveAnimation(PlayerBufferExecCompleted);
}

static void PlayerHandleMoveAnimation(void)
{
    BtlController_HandleMoveAnimation(PlayerBufferExecCompleted, PlayerDoMoveAnimation);
}

// --- Texts ---

void PlayerHandlePrintString(void)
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

void CompleteOnHealthbarDone(void)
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

void PlayerHandleStatusIconUpdate(void)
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
    BtlController_HandleStatusAnimation(CompleteOnFinishedStatusAnimation);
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
    BtlController_DoHitAnimBlink(PlayerBufferExecCompleted);
}

static void PlayerHandleHitAnimation(void)
{
    BtlController_HandleHitAnimation(PlayerBufferExecCompleted, DoHitAnimBlinkSpriteEffect);
}

// --- Intro: the trainer throws the first ball ---

void LoadSendOutCritterWithoutTrainer(u8 battler)
{
    battler %= MAX_BATTLERS_COUNT;
    Critter *critter = PartyCritterOf(battler);
    if (critter != nullptr)
        BattleLoadPlayerCritterSpriteGfx(critter, battler);
}

void SpriteCB_FreePlayerSpriteLoadCritterSprite(Sprite *sprite)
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

void Intro_DelayAndEnd(void)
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
    else
    {
        LoadSendOutCritterWithoutTrainer(battler);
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

void PlayerHandleDrawPartyStatusSummary(void)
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
    BtlController_HandleBattleAnimation(PlayerBufferExecCompleted, CompleteOnFinishedBattleAnimation);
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

void SetBattleEndCallbacks(void)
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

void PlayerHandleEndLinkBattle(void)
{
    gBattleOutcome = Command()[1];
    FadeOutMapMusic(5);
    BeginFastPaletteFade(FAST_FADE_OUT_TO_BLACK);
    PlayerBufferExecCompleted();
    gBattlerControllerFuncs[Battler()] = SetBattleEndCallbacks;
}

// --- Experience bar and level-up ---

#define SE_EXP_FILL 27
#define SE_LEVEL_UP_SPARKLE 88
#define SPECIAL_ANIM_LVL_UP 0
#define EXP_BAR_START_DELAY 13
#define LEVEL_UP_REPLY 11
#define TAG_LEVEL_UP_SPARKLE 10000
#define EXP_TASK_PRIORITY 10

// Task words of the experience task.
#define tExpSlot data[0]
#define tExpGain data[1]
#define tExpBattler data[2]
#define tExpDelay data[10]
#define tExpSavedY data[13]
#define tExpSavedX data[14]
#define tExpStep data[15]

static void Task_PrepareToGiveExpWithExpBar(u8 taskId);
static void Task_GiveExpWithExpBar(u8 taskId);
static void Task_LaunchLvlUpAnim(u8 taskId);
static void Task_UpdateLvlInHealthbox(u8 taskId);
static void DestroyExpTaskAndCompleteOnInactiveTextPrinter(u8 taskId);
static void Task_CreateLevelUpVerticalStripes(u8 taskId);

static void CompleteOnInactiveTextPrinter(void)
{
    if (!IsTextPrinterActive(0))
        PlayerBufferExecCompleted();
}

static u8 ExpTaskBattler(u8 taskId)
{
    return (u8)gTasks[taskId].tExpBattler % MAX_BATTLERS_COUNT;
}

// The creature of the task; the handler only creates the task for slots 0-5.
static Critter *ExpTaskCritter(u8 taskId)
{
    return &gPlayerParty[(u16)gTasks[taskId].tExpSlot % PARTY_SIZE];
}

// Total experience at which `level` begins, by the species' growth rate; an
// unknown growth rate reads the first row.
static u32 ExpThreshold(u16 species, u8 level)
{
    u8 growthRate = species < NUM_SPECIES_INFO ? gSpeciesInfo[species].growthRate : 0;
    if (growthRate >= NUM_GROWTH_RATES)
        growthRate = 0;
    return gExperienceTables[growthRate][level < MAX_LEVEL ? level : MAX_LEVEL];
}

static void EndExpTask(u8 taskId)
{
    gBattlerControllerFuncs[ExpTaskBattler(taskId)] = CompleteOnInactiveTextPrinter;
    DestroyTask(taskId);
}

// Adds the task's gain to the creature. On reaching the next level's
// threshold the experience stops there, the stats are recalculated and the
// engine is told the amount still to give; returns TRUE then. Otherwise the
// whole gain is stored.
static bool8 AddExpAndCheckLevelUp(u8 taskId)
{
    Critter *critter = ExpTaskCritter(taskId);
    s32 gain = gTasks[taskId].tExpGain;
    u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
    u8 level = (u8)GetCritterData3(critter, CRITTER_FIELD_LEVEL, nullptr);
    u32 exp = GetCritterData3(critter, CRITTER_FIELD_EXPERIENCE, nullptr);
    u32 next = ExpThreshold(species, (u8)(level + 1));
    if ((s64)exp + gain >= (s64)next)
    {
        SetCritterData(critter, CRITTER_FIELD_EXPERIENCE, &next);
        CalculateCritterStats(critter);
        u8 saved = gActiveBattler;
        gActiveBattler = ExpTaskBattler(taskId);
        BtlController_EmitTwoReturnValues(1, LEVEL_UP_REPLY, (u16)(gain - (s32)(next - exp)));
        gActiveBattler = saved;
        return TRUE;
    }
    u32 total = (u32)((s64)exp + gain);
    SetCritterData(critter, CRITTER_FIELD_EXPERIENCE, &total);
    return FALSE;
}

static bool8 ExpGoesToPartner(u8 taskId)
{
    u8 partner = ExpTaskBattler(taskId) ^ BIT_FLANK;
    return (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) && gTasks[taskId].tExpSlot == gBattlerPartyIndexes[partner];
}

static void Task_GiveExpToCritter(u8 taskId)
{
    u8 battler = ExpTaskBattler(taskId);
    s16 slot = gTasks[taskId].tExpSlot;
    if (!(gBattleTypeFlags & BATTLE_TYPE_DOUBLE) && slot == gBattlerPartyIndexes[battler])
    {
        gTasks[taskId].func = Task_PrepareToGiveExpWithExpBar;
        return;
    }
    if (!AddExpAndCheckLevelUp(taskId))
    {
        EndExpTask(taskId);
        return;
    }
    bool8 shown = slot == gBattlerPartyIndexes[battler] || ExpGoesToPartner(taskId);
    if ((gBattleTypeFlags & BATTLE_TYPE_DOUBLE) && shown)
        gTasks[taskId].func = Task_LaunchLvlUpAnim;
    else
        gTasks[taskId].func = DestroyExpTaskAndCompleteOnInactiveTextPrinter;
}

static void Task_PrepareToGiveExpWithExpBar(u8 taskId)
{
    u8 battler = ExpTaskBattler(taskId);
    Critter *critter = ExpTaskCritter(taskId);
    u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
    u8 level = (u8)GetCritterData3(critter, CRITTER_FIELD_LEVEL, nullptr);
    u32 exp = GetCritterData3(critter, CRITTER_FIELD_EXPERIENCE, nullptr);
    u32 base = ExpThreshold(species, level);
    u32 next = ExpThreshold(species, (u8)(level + 1));
    SetBattleBarStruct(battler, gHealthboxSpriteIds[battler], (s32)(next - base), (s32)(exp - base),
                       -gTasks[taskId].tExpGain);
    PlaySE(SE_EXP_FILL);
    gTasks[taskId].func = Task_GiveExpWithExpBar;
}

static void Task_GiveExpWithExpBar(u8 taskId)
{
    if (gTasks[taskId].tExpDelay < EXP_BAR_START_DELAY)
    {
        gTasks[taskId].tExpDelay++;
        return;
    }
    u8 battler = ExpTaskBattler(taskId);
    u8 box = gHealthboxSpriteIds[battler];
    s32 value = MoveBattleBar(battler, box, EXP_BAR, 0);
    SetHealthboxSpriteVisible(box);
    if (value != -1)
        return;
    sq4SongNumStop(SE_EXP_FILL);
    if (AddExpAndCheckLevelUp(taskId))
        gTasks[taskId].func = Task_LaunchLvlUpAnim;
    else
        EndExpTask(taskId);
}

static void Task_LaunchLvlUpAnim(u8 taskId)
{
    u8 battler = ExpTaskBattler(taskId);
    if (ExpGoesToPartner(taskId))
        battler ^= BIT_FLANK;
    InitAndLaunchSpecialAnimation(battler, battler, battler, SPECIAL_ANIM_LVL_UP);
    gTasks[taskId].func = Task_UpdateLvlInHealthbox;
}

static void Task_UpdateLvlInHealthbox(u8 taskId)
{
    u8 battler = ExpTaskBattler(taskId);
    if (BoxInfo(battler)->specialAnimActive)
        return;
    if (ExpGoesToPartner(taskId))
        battler ^= BIT_FLANK;
    UpdateHealthboxAttribute(gHealthboxSpriteIds[battler], ExpTaskCritter(taskId), HEALTHBOX_ALL);
    gTasks[taskId].func = DestroyExpTaskAndCompleteOnInactiveTextPrinter;
}

static void DestroyExpTaskAndCompleteOnInactiveTextPrinter(u8 taskId)
{
    u8 battler = ExpTaskBattler(taskId);
    if (BattlerSprite(battler) != nullptr && IsBattlerSpriteVisible(battler))
    {
        gTasks[taskId].tExpStep = 0;
        gTasks[taskId].func = Task_CreateLevelUpVerticalStripes;
        return;
    }
    EndExpTask(taskId);
}

// The scroll of the background the creature is copied to for the sparkle.
static u16 *CarryingBgScroll(bool8 toBg2, bool8 vertical)
{
    if (toBg2)
        return vertical ? &gBattle_BG2_Y : &gBattle_BG2_X;
    return vertical ? &gBattle_BG1_Y : &gBattle_BG1_X;
}

static void Task_CreateLevelUpVerticalStripes(u8 taskId)
{
    u8 battler = ExpTaskBattler(taskId);
    Sprite *sprite = BattlerSprite(battler);
    if (sprite == nullptr)
    {
        EndExpTask(taskId);
        return;
    }
    bool8 toBg2 = GetBattlerSpriteBGPriorityRank(battler) != 1;
    Task *task = &gTasks[taskId];
    switch (task->tExpStep)
    {
    case 0:
        if (IsTextPrinterActive(0))
            return;
        task->tExpSavedX = (s16)*CarryingBgScroll(toBg2, FALSE);
        task->tExpSavedY = (s16)*CarryingBgScroll(toBg2, TRUE);
        *CarryingBgScroll(toBg2, FALSE) = (u16)(32 - (sprite->x + sprite->x2));
        *CarryingBgScroll(toBg2, TRUE) = (u16)(32 - (sprite->y + sprite->y2));
        task->tExpStep++;
        break;
    case 1:
        MoveBattlerSpriteToBG(battler, toBg2);
        task->tExpStep++;
        break;
    case 2:
        PlaySE(SE_LEVEL_UP_SPARKLE);
        if (IsCritterGettingExpSentOut())
            CreateLevelUpVerticalSpritesTask((u16)(sprite->x + sprite->x2), (u16)(sprite->y + sprite->y2),
                                             TAG_LEVEL_UP_SPARKLE, TAG_LEVEL_UP_SPARKLE, 1, 0);
        task->tExpStep++;
        break;
    case 3:
        if (LevelUpVerticalSpritesTaskIsRunning())
            return;
        sprite->invisible = FALSE;
        task->tExpStep++;
        break;
    case 4:
        task->tExpStep++;
        break;
    case 5:
        ResetBattleAnimBg(toBg2);
        task->tExpStep++;
        break;
    default:
        *CarryingBgScroll(toBg2, FALSE) = (u16)task->tExpSavedX;
        *CarryingBgScroll(toBg2, TRUE) = (u16)task->tExpSavedY;
        EndExpTask(taskId);
        break;
    }
}

// The gain ([2..3], signed) goes to party slot [1]; a slot past the party or
// a creature at the top level gets nothing.
static void PlayerHandleExpUpdate(void)
{
    u8 battler = Battler();
    u8 slot = Command()[1];
    if (slot >= PARTY_SIZE || GetCritterData3(&gPlayerParty[slot], CRITTER_FIELD_LEVEL, nullptr) >= MAX_LEVEL)
    {
        PlayerBufferExecCompleted();
        return;
    }
    LoadBattleBarGfx(1);
    u8 taskId = CreateTask(Task_GiveExpToCritter, EXP_TASK_PRIORITY);
    if (taskId >= NUM_TASKS)
    {
        PlayerBufferExecCompleted();
        return;
    }
    gTasks[taskId].tExpSlot = slot;
    gTasks[taskId].tExpGain = (s16)Payload16(2);
    gTasks[taskId].tExpBattler = battler;
    gBattlerControllerFuncs[battler] = BattleControllerDummy;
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

// --- The menus: actions, moves and targets ---

#define LAST_BALL_ITEM 12
#define CURSOR_PALETTE 17
#define CURSOR_ERASED_TILE 0x20
#define MOVE_CURSOR_BASE 0
#define SWAP_CURSOR_BASE 27
#define HELD_MOVE_MARK_BASE 29
#define MENU_BOUNCE_DELTA 7
#define TARGET_BOUNCE_DELTA 15
#define BOUNCE_AMPLITUDE 1
#define WIN_ACTION_PROMPT 1
#define WIN_ACTION_MENU 2
#define WIN_MOVE_NAME_FIRST 3
#define WIN_PP_LABEL 7
#define WIN_MOVE_TYPE 8
#define WIN_PP_NUMBERS 9
#define WIN_SWITCH_WHICH 11
#define BG0_Y_ACTION_MENU 160
#define BG0_Y_MOVE_MENU 320
#define MOVE_MENU_NO_PP_NUMBERS 1
// Target bits of a move: the user or a picked battler, the user alone, and
// every bit that leaves no target to pick.
#define TARGET_USER_OR_PICKED 0x02
#define TARGET_BOTH_FOES 0x08
#define TARGET_USER 0x10
#define TARGET_FOES_AND_ALLY 0x20
#define TARGET_FOES_FIELD 0x40
#define TARGET_NO_PICK_BITS 0x7D
// The move whose target depends on the user's types: a user of this type
// picks a foe, any other user aims at itself.
#define MOVE_TARGET_BY_TYPE 174
#define TYPE_PICKS_A_FOE 7
#define BATTLER_PALETTES_MASK 0xF0000u
#define PREVIEW_FADE_DELAY 8
#define PREVIEW_FADE_START 8
#define PP_SLASH_CHAR 0xBA
#define PARTY_MENU_CASE_SEND_OUT 1

PC_ASSET_DATA(u8, sTargetIdentities, MAX_BATTLERS_COUNT);

static ChooseMoveStruct MoveInfo(void)
{
    ChooseMoveStruct info;
    memcpy(&info, &gBattleBufferA[Battler()][4], sizeof(info));
    return info;
}

static void StoreMoveInfo(const ChooseMoveStruct &info)
{
    memcpy(&gBattleBufferA[Battler()][4], &info, sizeof(info));
}

static u8 MoveCursor(void)
{
    return gMoveSelectionCursor[Battler()] % MAX_CRITTER_MOVES;
}

static bool HidesPpNumbers(void)
{
    return Command()[2] == MOVE_MENU_NO_PP_NUMBERS;
}

static void PutCursorTiles(u8 x, u8 y, u16 first)
{
    const u16 tiles[2] = {first, (u16)(first + 1)};
    CopyToBgTilemapBufferRect_ChangePalette(0, tiles, x, y, 1, 2, CURSOR_PALETTE);
    CopyBgTilemapBufferToVram(0);
}

static void EraseCursorTiles(u8 x, u8 y)
{
    const u16 tiles[2] = {CURSOR_ERASED_TILE, CURSOR_ERASED_TILE};
    CopyToBgTilemapBufferRect_ChangePalette(0, tiles, x, y, 1, 2, CURSOR_PALETTE);
    CopyBgTilemapBufferToVram(0);
}

void ActionSelectionCreateCursorAt(u8 cursorPos, u8 unused)
{
    (void)unused;
    PutCursorTiles((u8)(16 + 7 * (cursorPos & 1)), (u8)(35 + (cursorPos & 2)), 1);
}

void ActionSelectionDestroyCursorAt(u8 cursorPos)
{
    EraseCursorTiles((u8)(16 + 7 * (cursorPos & 1)), (u8)(35 + (cursorPos & 2)));
}

void MoveSelectionCreateCursorAt(u8 cursorPos, u8 baseTileNum)
{
    PutCursorTiles((u8)(1 + 9 * (cursorPos & 1)), (u8)(55 + (cursorPos & 2)), (u16)(baseTileNum + 1));
}

void MoveSelectionDestroyCursorAt(u8 cursorPos)
{
    EraseCursorTiles((u8)(1 + 9 * (cursorPos & 1)), (u8)(55 + (cursorPos & 2)));
}

// The highlight fade ends any target highlight; the reset also stops a
// fade that is running.
static void HighlightFade(void)
{
    BeginNormalPaletteFade(BATTLER_PALETTES_MASK, 0, 0, 0, RGB_WHITE);
}

static void HighlightReset(void)
{
    ResetPaletteFadeControl();
    HighlightFade();
}

// The target kind of a move for this menu, with the type rule of
// MOVE_TARGET_BY_TYPE.
static u8 MenuMoveTarget(const ChooseMoveStruct &info, u16 move)
{
    if (move == MOVE_TARGET_BY_TYPE)
        return (info.critterType1 == TYPE_PICKS_A_FOE || info.critterType2 == TYPE_PICKS_A_FOE) ? 0 : TARGET_USER;
    return move < MOVES_COUNT ? gBattleMoves[move].target : 0;
}

static void ShowAsTarget(u8 battler, bool show)
{
    Sprite *sprite = battler < MAX_BATTLERS_COUNT ? BattlerSprite(battler) : nullptr;
    if (sprite != nullptr)
        sprite->callback = show ? SpriteCB_ShowAsMoveTarget : SpriteCB_HideAsMoveTarget;
}

static bool IsAbsent(u8 battler)
{
    return battler >= MAX_BATTLERS_COUNT || (gAbsentBattlerFlags & (1u << battler));
}

static void BounceBattler(u8 battler)
{
    DoBounceEffect(battler, BOUNCE_HEALTHBOX, MENU_BOUNCE_DELTA, BOUNCE_AMPLITUDE);
    DoBounceEffect(battler, BOUNCE_CRITTER, MENU_BOUNCE_DELTA, BOUNCE_AMPLITUDE);
}

// Action menu.

void HandleInputChooseAction(void)
{
    u8 battler = Battler();
    u16 keys = gMain.newKeys;
    u8 *cursor = &gActionSelectionCursor[battler];
    BounceBattler(battler);
    if (keys & A_BUTTON)
    {
        PlaySE(SE_SELECT);
        static const u8 kActions[4] = {B_ACTION_USE_MOVE, B_ACTION_USE_ITEM, B_ACTION_SWITCH, B_ACTION_RUN};
        BtlController_EmitTwoReturnValues(BUFFER_B, kActions[*cursor & 3], 0);
        PlayerBufferExecCompleted();
    }
    else if (keys & DPAD_LEFT)
    {
        if (*cursor & 1)
        {
            PlaySE(SE_SELECT);
            ActionSelectionDestroyCursorAt(*cursor);
            *cursor ^= 1;
            ActionSelectionCreateCursorAt(*cursor, 0);
        }
    }
    else if (keys & DPAD_RIGHT)
    {
        if (!(*cursor & 1))
        {
            PlaySE(SE_SELECT);
            ActionSelectionDestroyCursorAt(*cursor);
            *cursor ^= 1;
            ActionSelectionCreateCursorAt(*cursor, 0);
        }
    }
    else if (keys & DPAD_UP)
    {
        if (*cursor & 2)
        {
            PlaySE(SE_SELECT);
            ActionSelectionDestroyCursorAt(*cursor);
            *cursor ^= 2;
            ActionSelectionCreateCursorAt(*cursor, 0);
        }
    }
    else if (keys & DPAD_DOWN)
    {
        if (!(*cursor & 2))
        {
            PlaySE(SE_SELECT);
            ActionSelectionDestroyCursorAt(*cursor);
            *cursor ^= 2;
            ActionSelectionCreateCursorAt(*cursor, 0);
        }
    }
    else if (keys & B_BUTTON)
    {
        if (!(gBattleTypeFlags & BATTLE_TYPE_DOUBLE) || (gBattleTypeFlags & BATTLE_TYPE_MULTI) ||
            GetBattlerPosition(battler) != B_POSITION_PLAYER_RIGHT ||
            IsAbsent(GetBattlerAtPosition(B_POSITION_PLAYER_LEFT)))
            return;
        if (Command()[1] == B_ACTION_USE_ITEM)
        {
            u16 item = Payload16(2);
            if (item > LAST_BALL_ITEM)
                return;
            // In a link battle the partner's item comes from the master's
            // bytes; putting it back would add it to the saved bag.
            if (!(gBattleTypeFlags & BATTLE_TYPE_LINK))
                AddBagItem(item, 1);
        }
        PlaySE(SE_SELECT);
        BtlController_EmitTwoReturnValues(BUFFER_B, B_ACTION_CANCEL_PARTNER, 0);
        PlayerBufferExecCompleted();
    }
    else if (keys & START_BUTTON)
    {
        SwapHpBarsWithHpText();
    }
}

void HandleChooseActionAfterDma3(void)
{
    if (IsDma3ManagerBusyWithBgCopy())
        return;
    gBattle_BG0_X = 0;
    gBattle_BG0_Y = BG0_Y_ACTION_MENU;
    gBattlerControllerFuncs[Battler()] = HandleInputChooseAction;
}

static void PlayerHandleChooseAction(void)
{
    u8 battler = Battler();
    gBattlerControllerFuncs[battler] = HandleChooseActionAfterDma3;
    BattlePutTextOnWindow(gText_EmptyString3, B_WIN_MSG);
    BattlePutTextOnWindow(gText_BattleMenu, WIN_ACTION_MENU);
    for (u8 i = 0; i < 4; i++)
        ActionSelectionDestroyCursorAt(i);
    ActionSelectionCreateCursorAt(gActionSelectionCursor[battler], 0);
    BattleStringExpandPlaceholdersToDisplayedString(gText_WhatWillCrtrDo);
    BattlePutTextOnWindow(gDisplayedStringBattle, WIN_ACTION_PROMPT);
}

// Move menu drawing.

// Appends a text of at most srcSize bytes to gDisplayedStringBattle at
// length, ended within the buffer whatever the game data holds; returns
// the new length.
static u32 AppendText(u32 length, const u8 *src, u32 srcSize)
{
    const u32 last = sizeof(gDisplayedStringBattle) - 1;
    for (u32 i = 0; i < srcSize && src[i] != EOS && length < last; i++)
        gDisplayedStringBattle[length++] = src[i];
    gDisplayedStringBattle[length] = EOS;
    return length;
}

void MoveSelectionDisplayMoveNames(void)
{
    ChooseMoveStruct info = MoveInfo();
    gNumberOfMovesToChoose = 0;
    for (u8 i = 0; i < MAX_CRITTER_MOVES; i++)
    {
        MoveSelectionDestroyCursorAt(i);
        u16 move = info.moves[i];
        u32 length = AppendText(0, gText_MoveInterfaceDynamicColors, sizeof(gText_MoveInterfaceDynamicColors));
        if (move < MOVES_COUNT)
            AppendText(length, gMoveNames[move], sizeof(MoveName));
        BattlePutTextOnWindow(gDisplayedStringBattle, (u8)(WIN_MOVE_NAME_FIRST + i));
        if (move != 0)
            gNumberOfMovesToChoose++;
    }
}

void MoveSelectionDisplayPpNumber(void)
{
    if (HidesPpNumbers())
        return;
    SetPpNumbersPaletteInMoveSelection();
    ChooseMoveStruct info = MoveInfo();
    u8 slot = MoveCursor();
    u8 *text = ConvertIntToDecimalStringN(gDisplayedStringBattle, info.currentPp[slot], STR_CONV_MODE_RIGHT_ALIGN, 2);
    *text++ = PP_SLASH_CHAR;
    ConvertIntToDecimalStringN(text, info.maxPp[slot], STR_CONV_MODE_RIGHT_ALIGN, 2);
    BattlePutTextOnWindow(gDisplayedStringBattle, WIN_PP_NUMBERS);
}

void MoveSelectionDisplayMoveType(void)
{
    ChooseMoveStruct info = MoveInfo();
    u16 move = info.moves[MoveCursor()];
    u8 type = move < MOVES_COUNT ? gBattleMoves[move].type : 0;
    static const u8 kFontChange[] = {EXT_CTRL_CODE_BEGIN, 6, 1, EOS};
    u32 length = AppendText(0, gText_MoveInterfaceType, sizeof(gText_MoveInterfaceType));
    length = AppendText(length, kFontChange, sizeof(kFontChange));
    length = AppendText(length, gText_MoveInterfaceDynamicColors, sizeof(gText_MoveInterfaceDynamicColors));
    if (type < NUM_TYPE_NAMES)
        AppendText(length, gTypeNames[type], sizeof(TypeName));
    BattlePutTextOnWindow(gDisplayedStringBattle, WIN_MOVE_TYPE);
}

void InitMoveSelectionsVarsAndStrings(void)
{
    MoveSelectionDisplayMoveNames();
    gMultiUsePlayerCursor = 0xFF;
    MoveSelectionCreateCursorAt(MoveCursor(), MOVE_CURSOR_BASE);
    BattlePutTextOnWindow(gText_MoveInterfacePP, WIN_PP_LABEL);
    MoveSelectionDisplayPpNumber();
    MoveSelectionDisplayMoveType();
}

// Target preview: the battlers the move under the cursor hits fade in
// white; a running fade is left to finish, so the highlight pulses.
static u32 BattlerPaletteBit(u8 battler)
{
    return battler < MAX_BATTLERS_COUNT ? 0x10000u << battler : 0;
}

static void PreviewDeterminativeMoveTargets(void)
{
    u8 battler = Battler();
    ChooseMoveStruct info = MoveInfo();
    u16 move = info.moves[MoveCursor()];
    u8 target = MenuMoveTarget(info, move);
    u32 mask = 0;
    u8 start = PREVIEW_FADE_START;
    u8 foes = GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT);
    u8 foes2 = GetBattlerAtPosition(B_POSITION_OPPONENT_RIGHT);
    switch (target)
    {
    case 0:
    case 1:
    case TARGET_USER_OR_PICKED:
    case 4:
        mask = BATTLER_PALETTES_MASK;
        start = 0;
        break;
    case TARGET_BOTH_FOES:
    case TARGET_FOES_FIELD:
        mask = BattlerPaletteBit(foes) | BattlerPaletteBit(foes2);
        break;
    case TARGET_FOES_AND_ALLY:
        mask = BattlerPaletteBit(foes) | BattlerPaletteBit(foes2) |
               BattlerPaletteBit(GetBattlerAtPosition(GetBattlerPosition(battler) ^ BIT_FLANK));
        break;
    case TARGET_USER:
        switch (move)
        {
        case 114: case 195: case 201: case 240: case 241: case 258: case 300: case 346:
            mask = BATTLER_PALETTES_MASK;
            break;
        case 54: case 113: case 115: case 215: case 219: case 312:
            mask = BattlerPaletteBit(GetBattlerAtPosition(B_POSITION_PLAYER_LEFT)) |
                   BattlerPaletteBit(GetBattlerAtPosition(B_POSITION_PLAYER_RIGHT));
            break;
        case 270:
            mask = BattlerPaletteBit(GetBattlerAtPosition(GetBattlerPosition(battler) ^ BIT_FLANK));
            break;
        default:
            mask = BattlerPaletteBit(battler);
            break;
        }
        break;
    default:
        start = 0;
        break;
    }
    if (!gPaletteFade.active)
        BeginNormalPaletteFade(mask, PREVIEW_FADE_DELAY, start, 0, RGB_WHITE);
}

// Target choice.

// The next valid target from the cursor's entry of sTargetIdentities in
// one direction; after one round of the four entries the cursor stays.
static u8 StepTarget(u8 from, s8 direction, u8 moveTarget)
{
    u8 battler = Battler();
    s32 entry = 0;
    while (entry < MAX_BATTLERS_COUNT - 1 && sTargetIdentities[entry] != GetBattlerPosition(from))
        entry++;
    for (u8 step = 0; step < MAX_BATTLERS_COUNT; step++)
    {
        entry = (entry + direction + MAX_BATTLERS_COUNT) % MAX_BATTLERS_COUNT;
        u8 candidate = GetBattlerAtPosition(sTargetIdentities[entry]);
        if (candidate >= gBattlersCount || IsAbsent(candidate))
            continue;
        if (GetBattlerSide(candidate) != B_SIDE_PLAYER || candidate != battler ||
            (moveTarget & TARGET_USER_OR_PICKED))
            return candidate;
    }
    return from;
}

void HandleInputChooseTarget(void)
{
    u8 battler = Battler();
    u8 target = gMultiUsePlayerCursor;
    u16 keys = gMain.newKeys;
    if (target < MAX_BATTLERS_COUNT)
        DoBounceEffect(target, BOUNCE_HEALTHBOX, TARGET_BOUNCE_DELTA, BOUNCE_AMPLITUDE);
    for (u8 i = 0; i < MAX_BATTLERS_COUNT && i < gBattlersCount; i++)
        if (i != target)
            EndBounceEffect(i, BOUNCE_HEALTHBOX);
    if (keys & A_BUTTON)
    {
        PlaySE(SE_SELECT);
        ShowAsTarget(target, false);
        BtlController_EmitTwoReturnValues(BUFFER_B, MOVE_CHOICE_REPLY, (u16)(MoveCursor() | (target << 8)));
        if (target < MAX_BATTLERS_COUNT)
            EndBounceEffect(target, BOUNCE_HEALTHBOX);
        PlayerBufferExecCompleted();
    }
    else if (keys & B_BUTTON)
    {
        PlaySE(SE_SELECT);
        ShowAsTarget(target, false);
        gBattlerControllerFuncs[battler] = HandleInputChooseMove;
        BounceBattler(battler);
        if (target < MAX_BATTLERS_COUNT)
            EndBounceEffect(target, BOUNCE_HEALTHBOX);
    }
    else if (keys & (DPAD_LEFT | DPAD_UP | DPAD_RIGHT | DPAD_DOWN))
    {
        PlaySE(SE_SELECT);
        ShowAsTarget(target, false);
        ChooseMoveStruct info = MoveInfo();
        u8 moveTarget = MenuMoveTarget(info, info.moves[MoveCursor()]);
        s8 direction = (keys & (DPAD_LEFT | DPAD_UP)) ? -1 : 1;
        gMultiUsePlayerCursor = StepTarget(target, direction, moveTarget);
        ShowAsTarget(gMultiUsePlayerCursor, true);
    }
}

// Move menu input.

// A on the move menu: the reply at once, or the target cursor.
static void ChooseMoveUnderCursor(void)
{
    u8 battler = Battler();
    ChooseMoveStruct info = MoveInfo();
    u8 slot = MoveCursor();
    u16 move = info.moves[slot];
    u8 target = MenuMoveTarget(info, move);
    u8 foeSide = (u8)(GetBattlerSide(battler) ^ BIT_SIDE);
    gMultiUsePlayerCursor = (target & TARGET_USER) ? battler : GetBattlerAtPosition(foeSide);
    bool pick;
    if (!Command()[1])
        pick = (target & TARGET_USER_OR_PICKED) && !Command()[2];
    else if (target & TARGET_USER)
        pick = false;
    else if (info.currentPp[slot] == 0)
        pick = false;
    else if (!(target & (TARGET_USER | TARGET_USER_OR_PICKED)) && CountAliveCrittersInBattle(0) <= 1)
    {
        gMultiUsePlayerCursor = GetDefaultMoveTarget(battler);
        pick = false;
    }
    else
        pick = !(target & TARGET_NO_PICK_BITS);
    HighlightReset();
    if (!pick)
    {
        BtlController_EmitTwoReturnValues(BUFFER_B, MOVE_CHOICE_REPLY, (u16)(slot | (gMultiUsePlayerCursor << 8)));
        PlayerBufferExecCompleted();
        return;
    }
    gBattlerControllerFuncs[battler] = HandleInputChooseTarget;
    if (target & (TARGET_USER | TARGET_USER_OR_PICKED))
        gMultiUsePlayerCursor = battler;
    else if (IsAbsent(GetBattlerAtPosition(foeSide)))
        gMultiUsePlayerCursor = GetBattlerAtPosition((u8)(foeSide | BIT_FLANK));
    else
        gMultiUsePlayerCursor = GetBattlerAtPosition(foeSide);
    ShowAsTarget(gMultiUsePlayerCursor, true);
}

static void MoveTheMoveCursor(u8 flip)
{
    u8 *cursor = &gMoveSelectionCursor[Battler()];
    MoveSelectionDestroyCursorAt(*cursor);
    *cursor ^= flip;
    PlaySE(SE_SELECT);
    MoveSelectionCreateCursorAt(*cursor, MOVE_CURSOR_BASE);
    MoveSelectionDisplayPpNumber();
    MoveSelectionDisplayMoveType();
    HighlightFade();
}

void HandleInputChooseMove(void)
{
    u8 battler = Battler();
    u16 keys = gMain.newKeys;
    u8 cursor = MoveCursor();
    if (gBattleTypeFlags & BATTLE_TYPE_DOUBLE)
        PreviewDeterminativeMoveTargets();
    if (keys & A_BUTTON)
    {
        PlaySE(SE_SELECT);
        ChooseMoveUnderCursor();
    }
    else if (keys & B_BUTTON)
    {
        PlaySE(SE_SELECT);
        BtlController_EmitTwoReturnValues(BUFFER_B, MOVE_CHOICE_REPLY, MOVE_MENU_CANCELLED);
        PlayerBufferExecCompleted();
        HighlightReset();
    }
    else if (keys & DPAD_LEFT)
    {
        if (cursor & 1)
            MoveTheMoveCursor(1);
    }
    else if (keys & DPAD_RIGHT)
    {
        if (!(cursor & 1) && (cursor ^ 1) < gNumberOfMovesToChoose)
            MoveTheMoveCursor(1);
    }
    else if (keys & DPAD_UP)
    {
        if (cursor & 2)
            MoveTheMoveCursor(2);
    }
    else if (keys & DPAD_DOWN)
    {
        if (!(cursor & 2) && (cursor ^ 2) < gNumberOfMovesToChoose)
            MoveTheMoveCursor(2);
    }
    else if (keys & SELECT_BUTTON)
    {
        if (gNumberOfMovesToChoose > 1 && !(gBattleTypeFlags & BATTLE_TYPE_LINK))
        {
            MoveSelectionCreateCursorAt(cursor, HELD_MOVE_MARK_BASE);
            gMultiUsePlayerCursor = cursor == 0 ? 1 : 0;
            MoveSelectionCreateCursorAt(gMultiUsePlayerCursor, SWAP_CURSOR_BASE);
            BattlePutTextOnWindow(gText_BattleSwitchWhich, WIN_SWITCH_WHICH);
            gBattlerControllerFuncs[battler] = HandleMoveSwitching;
        }
    }
}

void HandleChooseMoveAfterDma3(void)
{
    if (IsDma3ManagerBusyWithBgCopy())
        return;
    gBattle_BG0_X = 0;
    gBattle_BG0_Y = BG0_Y_MOVE_MENU;
    gBattlerControllerFuncs[Battler()] = HandleInputChooseMove;
}

static void PlayerHandleChooseMove(void)
{
    InitMoveSelectionsVarsAndStrings();
    gBattlerControllerFuncs[Battler()] = HandleChooseMoveAfterDma3;
}

// Move swapping.

static u8 SwapPpBonusFields(u8 bonuses, u8 a, u8 b)
{
    u8 fieldA = (u8)((bonuses >> (2 * a)) & 3);
    u8 fieldB = (u8)((bonuses >> (2 * b)) & 3);
    bonuses &= (u8)~((3 << (2 * a)) | (3 << (2 * b)));
    return (u8)(bonuses | (fieldA << (2 * b)) | (fieldB << (2 * a)));
}

static void SwapMoveSlots(u8 c, u8 m)
{
    u8 battler = Battler();
    ChooseMoveStruct info = MoveInfo();
    u16 move = info.moves[c];
    info.moves[c] = info.moves[m];
    info.moves[m] = move;
    u8 pp = info.currentPp[c];
    info.currentPp[c] = info.currentPp[m];
    info.currentPp[m] = pp;
    pp = info.maxPp[c];
    info.maxPp[c] = info.maxPp[m];
    info.maxPp[m] = pp;
    StoreMoveInfo(info);

    DisableStruct *disable = &gDisableStructs[battler];
    if (disable->mimickedMoves & (1u << c))
    {
        disable->mimickedMoves &= ~(1u << c);
        disable->mimickedMoves |= 1u << m;
    }
    MoveSelectionDisplayMoveNames();

    BattleCritter *critter = &gBattleCritters[battler];
    critter->ppBonuses = SwapPpBonusFields(critter->ppBonuses, c, m);
    for (u8 i = 0; i < MAX_CRITTER_MOVES; i++)
    {
        critter->moves[i] = info.moves[i];
        critter->pp[i] = info.currentPp[i];
    }
    if (critter->status2 & STATUS2_TRANSFORMED)
        return;
    Critter *party = PartyCritterOf(battler);
    if (party == nullptr)
        return;
    u32 moves[MAX_CRITTER_MOVES], pps[MAX_CRITTER_MOVES];
    for (u8 i = 0; i < MAX_CRITTER_MOVES; i++)
    {
        moves[i] = GetCritterData3(party, CRITTER_FIELD_MOVE1 + i, nullptr);
        pps[i] = GetCritterData3(party, CRITTER_FIELD_PP1 + i, nullptr);
    }
    u32 bonuses = SwapPpBonusFields((u8)GetCritterData3(party, CRITTER_FIELD_PP_BONUSES, nullptr), c, m);
    u32 t = moves[c];
    moves[c] = moves[m];
    moves[m] = t;
    t = pps[c];
    pps[c] = pps[m];
    pps[m] = t;
    for (u8 i = 0; i < MAX_CRITTER_MOVES; i++)
    {
        SetCritterData(party, CRITTER_FIELD_MOVE1 + i, &moves[i]);
        SetCritterData(party, CRITTER_FIELD_PP1 + i, &pps[i]);
    }
    SetCritterData(party, CRITTER_FIELD_PP_BONUSES, &bonuses);
}

static void BackToMoveInput(void)
{
    // The tutorial controller has its own move input; until it is built
    // its battles come back to this one.
    gBattlerControllerFuncs[Battler()] = HandleInputChooseMove;
}

void HandleMoveSwitching(void)
{
    u8 battler = Battler();
    u16 keys = gMain.newKeys;
    u8 c = MoveCursor();
    if (keys & (A_BUTTON | SELECT_BUTTON))
    {
        PlaySE(SE_SELECT);
        u8 m = gMultiUsePlayerCursor % MAX_CRITTER_MOVES;
        if (c != m)
            SwapMoveSlots(c, m);
        BackToMoveInput();
        gMoveSelectionCursor[battler] = m;
        c = m;
        MoveSelectionCreateCursorAt(m, MOVE_CURSOR_BASE);
        BattlePutTextOnWindow(gText_MoveInterfacePP, WIN_PP_LABEL);
        MoveSelectionDisplayPpNumber();
        MoveSelectionDisplayMoveType();
    }
    if (keys & B_BUTTON)
    {
        PlaySE(SE_SELECT);
        MoveSelectionDestroyCursorAt(gMultiUsePlayerCursor % MAX_CRITTER_MOVES);
        MoveSelectionCreateCursorAt(c, MOVE_CURSOR_BASE);
        BackToMoveInput();
        BattlePutTextOnWindow(gText_MoveInterfacePP, WIN_PP_LABEL);
        MoveSelectionDisplayPpNumber();
        MoveSelectionDisplayMoveType();
    }
    struct Step
    {
        u16 key;
        u8 flip;
        bool (*allowed)(u8 m);
    };
    static const Step kSteps[] = {
        {DPAD_LEFT, 1, [](u8 m) { return (m & 1) != 0; }},
        {DPAD_RIGHT, 1, [](u8 m) { return !(m & 1) && (m ^ 1) < gNumberOfMovesToChoose; }},
        {DPAD_UP, 2, [](u8 m) { return (m & 2) != 0; }},
        {DPAD_DOWN, 2, [](u8 m) { return !(m & 2) && (m ^ 2) < gNumberOfMovesToChoose; }},
    };
    for (const Step &step : kSteps)
    {
        u8 m = gMultiUsePlayerCursor % MAX_CRITTER_MOVES;
        if (!(keys & step.key) || !step.allowed(m))
            continue;
        if (m == c)
            MoveSelectionCreateCursorAt(m, HELD_MOVE_MARK_BASE);
        else
            MoveSelectionDestroyCursorAt(m);
        m ^= step.flip;
        gMultiUsePlayerCursor = m;
        PlaySE(SE_SELECT);
        MoveSelectionCreateCursorAt(m, m == c ? MOVE_CURSOR_BASE : SWAP_CURSOR_BASE);
    }
}

// Bag.

void CompleteWhenChoseItem(void)
{
    if (gMain.callback2 != BattleMainCB2 || gPaletteFade.active)
        return;
    BtlController_EmitOneReturnValue(BUFFER_B, gSpecialVar_ItemId);
    PlayerBufferExecCompleted();
}

void OpenBagAndChooseItem(void)
{
    if (gPaletteFade.active)
        return;
    gBattlerControllerFuncs[Battler()] = CompleteWhenChoseItem;
    ReshowBattleScreenDummy();
    FreeAllWindowBuffers();
    SetMainCallback2(CB2_BagMenuFromBattle);
}

static void PlayerHandleChooseItem(void)
{
    u8 battler = Battler();
    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
    gBattlerControllerFuncs[battler] = OpenBagAndChooseItem;
    gBattlerInMenuId = battler;
    for (u8 i = 0; i < 3; i++)
        gBattlePartyCurrentOrder[i] = Command()[1 + i];
}

// Party menu.

void WaitForCritterSelection(void)
{
    if (gMain.callback2 != BattleMainCB2 || gPaletteFade.active)
        return;
    if (gPartyMenuUseExitCallback == TRUE)
        BtlController_EmitChosenCritterReturnValue(BUFFER_B, gSelectedCritterPartyId, gBattlePartyCurrentOrder);
    else
        BtlController_EmitChosenCritterReturnValue(BUFFER_B, PARTY_NO_CHOICE, nullptr);
    if ((Command()[1] & 0xF) == PARTY_MENU_CASE_SEND_OUT)
        PrintLinkStandbyMsg();
    PlayerBufferExecCompleted();
}

void OpenPartyMenuToChooseCritter(void)
{
    if (gPaletteFade.active)
        return;
    u8 battler = Battler();
    gBattlerControllerFuncs[battler] = WaitForCritterSelection;
    u8 taskId = gBattleControllerData[battler];
    // Without its task (none was free) the case is read from the command.
    u8 partyCase = Command()[1] & 0xF;
    if (taskId < NUM_TASKS)
    {
        partyCase = (u8)gTasks[taskId].data[0];
        DestroyTask(taskId);
    }
    FreeAllWindowBuffers();
    OpenPartyMenuInTutorialBattle(partyCase);
}

static void PlayerHandleChooseCritter(void)
{
    u8 battler = Battler();
    const u8 *command = Command();
    // The slot to keep comes from the link master in a link battle.
    if (command[2] > PARTY_NO_CHOICE)
    {
        fprintf(stderr, "player controller: party slot %u to keep is no slot\n", command[2]);
        PlayerBufferExecCompleted();
        return;
    }
    u8 taskId = CreateTask(TaskDummy, 0xFF);
    if (taskId < NUM_TASKS)
        gTasks[taskId].data[0] = command[1] & 0xF;
    gBattleControllerData[battler] = taskId;
    if (gBattleStruct != nullptr)
    {
        gBattleStruct->battlerPreventingSwitchout = command[1] >> 4;
        gBattleStruct->playerPartyIdx = command[2];
        gBattleStruct->abilityPreventingSwitchout = command[3];
    }
    for (u8 i = 0; i < 3; i++)
        gBattlePartyCurrentOrder[i] = command[4 + i];
    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
    gBattlerControllerFuncs[battler] = OpenPartyMenuToChooseCritter;
    gBattlerInMenuId = battler;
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

void PlayerHandleClearUnkVar(void)
{
    gUnusedControllerStruct.unk = 0;
    PlayerBufferExecCompleted();
}

void PlayerHandleSetUnkVar(void)
{
    gUnusedControllerStruct.unk = Command()[1] & 0x7F;
    PlayerBufferExecCompleted();
}

void PlayerHandleClearUnkFlag(void)
{
    gUnusedControllerStruct.flag = 0;
    PlayerBufferExecCompleted();
}

void PlayerHandleToggleUnkFlag(void)
{
    gUnusedControllerStruct.flag ^= 1;
    PlayerBufferExecCompleted();
}

void PlayerHandlePlaySE(void)
{
    s8 pan = GetBattlerSide(Battler()) == B_SIDE_PLAYER ? SE_PAN_PLAYER : SE_PAN_OPPONENT;
    PlaySE12WithPanning(Payload16(1), pan);
    PlayerBufferExecCompleted();
}

void PlayerHandlePlayFanfare(void)
{
    PlayFanfare(Payload16(1));
    PlayerBufferExecCompleted();
}

void PlayerHandleFaintingCry(void)
{
    Critter *critter = OwnCritter();
    if (critter != nullptr)
        PlayCry_ByMode((u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr), FAINTING_CRY_PAN,
                       CRY_MODE_FAINT);
    PlayerBufferExecCompleted();
}

void PlayerHandleIntroSlide(void)
{
    HandleIntroSlide(Command()[1]);
    gIntroSlideFlags |= 1;
    PlayerBufferExecCompleted();
}

static void PlayerHandleHidePartyStatusSummary(void)
{
    BtlController_HidePartyStatusSummary();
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
    BtlController_SetSpriteInvisibility();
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

void PlayerBufferHandleCommand(u8 id)
{
    if (id < CONTROLLER_CMDS_COUNT)
        sPlayerBufferCommands[id]();
    else
        PlayerBufferExecCompleted();
}
