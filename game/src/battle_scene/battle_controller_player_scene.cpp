// The local player's handlers of the engine's scene commands with their wait
// states: trainer pictures, creature sprites, send-out, switch-out and
// fainting, ball throws, animations, texts, the HP and experience bars with
// the level-up, the intro's ball throw, the party summary, the end of a link
// battle and the link standby message.
#include "battle_scene/battle_controller_player.h"

#include <cstdio>
#include <cstring>

#include "battle/battle_main.h"
#include "battle/battle_message.h"
#include "battle/battle_script_commands.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battle_interface.h"
#include "battle_scene/healthbox.h"
#include "gfx/palette.h"
#include "gfx/text_printer.h"
#include "link/wireless.h"
#include "party/item_use_scene.h"
#include "pc_dma.h"
#include "system/map_music.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "system/util.h"
#include "travel.h"

#include "battle_controller_player_internal.h"

// --- The scene's handlers ---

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
// A health bar update whose payload holds this value starts from 0 HP and writes 0 into the HP
// text at once, instead of counting down from the creature's current HP.
#define HP_BAR_EMPTY_AT_ONCE 0x7FFF
#define SLIDE_OFF_SCREEN_Y 160
#define SUMMARY_DELAY_FRAMES 92
#define SEND_OUT_DELAY_FRAMES 31
#define DMA3_CHUNK_BYTES 4096
// The copied data follows one command byte, four address bytes and two size bytes: 1 + 4 + 2 = 7.
#define DMA3_DATA_OFFSET 7
// The top bit of the 32-bit control word starts the transfer. The low half holds the count in
// 16-bit units, which is why byte sizes are halved before they are combined with it.
#define DMA_ENABLE_16BIT 0x80000000u
#define LINK_SISTER_EDITION_FIRST 1
#define LINK_SISTER_EDITION_LAST 3
#define SWITCH_IN_LAST_SLOT 5

// The battler indexes the array directly here and in BoxInfo, so it must already be a valid
// battler number.
static BattleSpriteInfo *SpriteInfo(u8 battler)
{
    return &gBattleSpritesDataPtr->battlerData[battler];
}

static BattleHealthboxInfo *BoxInfo(u8 battler)
{
    return &gBattleSpritesDataPtr->healthBoxesData[battler];
}

// The battler's picture sprite, or null when it has none (id 64 and above).
Sprite *BattlerSprite(u8 battler)
{
    u8 id = gBattlerSpriteIds[battler];
    return id < MAX_SPRITES ? &gSprites[id] : nullptr;
}

static Sprite *HealthboxSprite(u8 battler)
{
    u8 id = gHealthboxSpriteIds[battler];
    return id < MAX_SPRITES ? &gSprites[id] : nullptr;
}

// Null when the battler's party index lies outside the party. Callers have to test for that;
// StartSendOutAnim falls back to species 0.
Critter *PartyCritterOf(u8 battler)
{
    u16 index = gBattlerPartyIndexes[battler];
    return index < PARTY_SIZE ? &gPlayerParty[index] : nullptr;
}

// Accepts null, so the result of BattlerSprite can be passed on unchecked. The matrix is released
// while the sprite still exists, because it is found through the sprite.
static void FreeBattlerSprite(Sprite *sprite)
{
    if (sprite == nullptr)
        return;
    FreeSpriteOamMatrix(sprite);
    DestroySprite(sprite);
}

// Reads as 0 while no save block exists.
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
        // Versions 1 to 3 use the pair of pictures two places further on: gender 1 then gives id
        // 3, while with another version it stays 1.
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
    // Like the other wait states, this is polled through gBattlerControllerFuncs until it reports
    // completion. A missing sprite counts as finished, otherwise the command would stay pending
    // forever.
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
    // The picture has arrived when its horizontal offset is back at 0; its callback is not looked
    // at.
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
    // Either sign ends the wait: no battle animation running at all, or this battler's special
    // animation over. A caller must therefore set gDoingBattleAnim before it installs this state,
    // as StartBallThrow does.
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
    // Moves the centre up for larger pictures: size 8 gives (28 - 8) * 4 = 80, size 7 gives 84.
    s16 y = (s16)((28 - gTrainerBackPicCoords[picId].size) * 4);
    DecompressTrainerBackPalette(picId, battler);
    SetMultiuseSpriteTemplateToTrainerBack(picId, GetBattlerPosition(battler));
    u8 spriteId = CreateSprite(&gMultiuseSpriteTemplate, x, y, subpriority);
    // Stored before the range check, so that after a failed creation BattlerSprite returns null
    // and the wait state ends at once.
    gBattlerSpriteIds[battler] = spriteId;
    if (spriteId >= MAX_SPRITES)
        return;
    Sprite *sprite = &gSprites[spriteId];
    // The palette was loaded above into the slot numbered like the battler, so the sprite has to
    // use that same slot.
    sprite->oam.paletteNum = battler;
    // The offset and the step carry opposite signs in both calls, 240 with -2 and -96 with 2, so
    // the picture slides towards offset 0.
    sprite->x2 = x2;
    sprite->data[0] = step;
    sprite->callback = SpriteCB_TrainerSlideIn;
}

void PlayerHandleDrawTrainerPic(void)
{
    u8 battler = Battler();
    s16 x = 80;
    // In a multi battle the two trainers on the player's side stand next to each other, at 32 and
    // 90; any other case keeps 80.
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

void PlayerHandleTrainerSlide(void)
{
    // Enters from the left, at a fixed place and depth that do not depend on the battle type.
    CreateTrainerSprite(80, 30, -96, 2);
    gBattlerControllerFuncs[Battler()] = CompleteOnBattlerSpriteCallbackDummy2;
}

void FreeTrainerSpriteAfterSlide(void)
{
    // Holds until the slide has handed over to SpriteCallbackDummy. Without a sprite it falls
    // through, and FreeBattlerSprite copes with the null.
    Sprite *sprite = BattlerSprite(Battler());
    if (sprite != nullptr && sprite->callback != SpriteCallbackDummy)
        return;
    BattleGfxSfxDummy3(PlayerGender());
    FreeBattlerSprite(sprite);
    PlayerBufferExecCompleted();
}

void PlayerHandleTrainerSlideBack(void)
{
    Sprite *sprite = BattlerSprite(Battler());
    if (sprite != nullptr)
    {
        // Folds the offset into the base position first, so that the move starts from where the
        // picture is seen.
        SetSpritePrimaryCoordsFromSecondaryCoords(sprite);
        // Parameters of the linear move: a length of 50, the target x of -40, which is left of the
        // screen, and the sprite's own y as target, so the move is level.
        sprite->data[0] = 50;
        sprite->data[2] = -40;
        sprite->data[4] = sprite->y;
        sprite->callback = StartAnimLinearTranslation;
        // The callback stored here takes over when the move ends. FreeTrainerSpriteAfterSlide
        // looks for exactly this one, so the two must change together.
        StoreSpriteCallbackInData6(sprite, SpriteCallbackDummy);
        StartSpriteAnim(sprite, 1);
    }
    gBattlerControllerFuncs[Battler()] = FreeTrainerSpriteAfterSlide;
}

// --- Creature sprites ---

void PlayerHandleLoadCritterSprite(void)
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

// Creates two sprites: the creature, invisible at first, and an invisible watcher that learns the
// ball and creature sprite ids through its data words. The watcher's id goes into
// gBattleControllerData, where ReleaseSprite finds it. The party slot is read from byte 1 of the
// battler's command buffer, so a caller without a command of that layout must write it there
// first. The creature's graphics are loaded by the callers.
void StartSendOutAnim(u8 battler, bool8 dontClearSubstituteBit)
{
    ClearTemporarySpeciesSpriteData(battler, dontClearSubstituteBit);
    // Must come before PartyCritterOf, which looks the creature up through this index.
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
    // The throw function takes no battler argument, so the active battler is switched for the call
    // and put back afterwards; callers may be working with another one.
    u8 saved = gActiveBattler;
    gActiveBattler = battler;
    u8 ball = DoCritterBallSendOutAnimation(0, THROW_KIND_PLAYER);
    gActiveBattler = saved;
    // Filled in last, because the ball's result is known only after the throw has been started.
    if (releaseId < MAX_SPRITES)
        gSprites[releaseId].data[0] = ball;
}

// The ball-release watcher of a battler, or null when it could not be made.
static Sprite *ReleaseSprite(u8 battler)
{
    u8 id = gBattleControllerData[battler];
    return id < MAX_SPRITES ? &gSprites[id] : nullptr;
}

// Ends the release phase of one send-out: it destroys the watcher, so it must run once per
// StartSendOutAnim, and its callers change state right after it. The box gets its contents before
// it is made visible, so no old values show.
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

// A battler without a healthbox counts as done, which keeps the states that wait on this from
// hanging.
static bool8 HealthboxSlideDone(u8 battler)
{
    Sprite *box = HealthboxSprite(battler);
    return box == nullptr || box->callback == SpriteCallbackDummy;
}

static void SwitchIn_HandleSoundAndEnd(void)
{
    u8 battler = Battler();
    // The music is turned back up only after the cry has ended, so that the two do not compete.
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
    // Needs both the box at rest and the shiny check finished. The flag comes from
    // TryShinyAnimation, which the previous state has to have called.
    if (!HealthboxSlideDone(battler) || !BoxInfo(battler)->finishedShinyCritterAnim)
        return;
    // Both flags are cleared for the next send-out; a tried flag left set would make that one skip
    // its check. The sparkle graphics are freed only now, since the animation draws with them
    // until it has finished.
    BoxInfo(battler)->triedShinyCritterAnim = FALSE;
    BoxInfo(battler)->finishedShinyCritterAnim = FALSE;
    FreeSpriteTilesByTag(TAG_SHINY_SPARKLE);
    FreeSpritePaletteByTag(TAG_SHINY_SPARKLE);
    // The creature came out as itself, so a substitute that was kept across the switch is put back
    // in front of it here.
    if (SpriteInfo(battler)->behindSubstitute)
        InitAndLaunchSpecialAnimation(battler, battler, battler, SPECIAL_ANIM_CRITTER_TO_SUBST);
    gBattlerControllerFuncs[battler] = SwitchIn_HandleSoundAndEnd;
}

static void SwitchIn_TryShinyAnimShowHealthbox(void)
{
    u8 battler = Battler();
    BattleHealthboxInfo *box = BoxInfo(battler);
    Critter *critter = PartyCritterOf(battler);
    // May start on an earlier pass than the healthbox below, as it waits for the ball animation
    // but not for the watcher. The tried flag keeps later passes from starting it again.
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

// Starts a chain of states: SwitchIn_TryShinyAnimShowHealthbox waits for the ball and shows the
// box, SwitchIn_CleanShinyAnimShowSubstitute waits for the box and the sparkle, and
// SwitchIn_HandleSoundAndEnd waits for the cry and completes the command.
void PlayerHandleSwitchInAnim(void)
{
    u8 battler = Battler();
    const u8 *cmd = Command();
    // The slot indexes gPlayerParty directly below. A refused command is still completed, so the
    // battle does not wait for it.
    if (cmd[1] > SWITCH_IN_LAST_SLOT)
    {
        fprintf(stderr, "player controller: switch-in party slot %u is no slot\n", cmd[1]);
        PlayerBufferExecCompleted();
        return;
    }
    // A nonzero byte 2 keeps the substitute bit. StartSendOutAnim clears the same data again, so
    // it has to receive the same byte.
    ClearTemporarySpeciesSpriteData(battler, cmd[2]);
    gBattlerPartyIndexes[battler] = cmd[1];
    BattleLoadPlayerCritterSpriteGfx(&gPlayerParty[cmd[1]], battler);
    // The cursors belonged to the creature that left; the new one starts at the first action and
    // the first move.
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

// Polled in two steps. The first brings the creature back from behind a substitute, if there is
// one; the second waits for that animation and then starts the return to the ball. Without a
// substitute there is nothing to wait for, and the second step goes ahead on the next pass.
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
            // PlayerHandleFaintAnimation shares this counter and expects to find 0 in it, so it is
            // reset before leaving.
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
    // A nonzero byte 1 asks for removal without an animation.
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
    // The sprite is kept while its y with offset is at most 160, the height of the screen: 160
    // still waits, 161 ends the slide.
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

// Runs over several passes. While it returns without completing or installing another state, the
// command stays pending and the handler is entered again; animationState tells the first pass from
// the later ones.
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
    // Holds the fall back until the substitute has been swapped for the creature, so that the
    // creature is what slides down.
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
    // Has to be set before CompleteOnSpecialAnimDone is installed, because that state takes a
    // cleared flag as the end of the animation.
    gDoingBattleAnim = TRUE;
    // The outcome is passed through shared animation data, not as an argument, so it must be in
    // place before the launch.
    gBattleSpritesDataPtr->animationData->ballThrowCaseId = caseId;
    InitAndLaunchSpecialAnimation(battler, battler, GetBattlerAtPosition(B_POSITION_OPPONENT_LEFT),
                                  SPECIAL_ANIM_BALL_THROW);
    gBattlerControllerFuncs[battler] = CompleteOnSpecialAnimDone;
}

void PlayerHandleSuccessBallThrowAnim(void)
{
    StartBallThrow(BALL_3_SHAKES_SUCCESS);
}

// An outcome above the last one (a link master's byte) reads as 0.
void PlayerHandleBallThrowAnim(void)
{
    u8 caseId = Command()[1];
    StartBallThrow(caseId <= BALL_GHOST_DODGE ? caseId : 0);
}

// --- Move animation ---

static void PlayerDoMoveAnimation(void)
{
    BtlController_DoMoveAnimation(PlayerBufferExecCompleted);
}

// The shared BtlController function does the work and is given the player's own completion
// function and the state to poll. The hit, status and general animation handlers follow the same
// pattern.
void PlayerHandleMoveAnimation(void)
{
    BtlController_HandleMoveAnimation(PlayerBufferExecCompleted, PlayerDoMoveAnimation);
}

// --- Texts ---

void PlayerHandlePrintString(void)
{
    u16 stringId = Payload16(2);
    // A scroll left over from the action or move menu would shift the text window out of view.
    gBattle_BG0_X = 0;
    gBattle_BG0_Y = 0;
    // Expands the message into gDisplayedStringBattle, which is what gets printed below.
    BufferStringBattle(stringId);
    // The text goes to window 0; bit 0x40 in the same byte asks for the coloured form.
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
    // Each pass moves the bar one step and returns the value to show, or -1 when the bar has
    // arrived. The HP number thus counts along with the bar, and the low HP music is settled only
    // once the final state is visible.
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

void PlayerHandleHealthBarUpdate(void)
{
    u8 battler = Battler();
    LoadBattleBarGfx(0);
    // Signed, and taken off the current HP: with 20 HP a value of 5 ends at 15, and -5 ends at 25.
    s16 value = (s16)Payload16(2);
    // The creature's stored HP is read as the starting point of the bar; this handler does not
    // write it.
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
    // While a sound effect is playing the handler returns without completing, and is entered again
    // on a later pass.
    if (IsBattleSEPlaying(battler))
        return;
    Critter *critter = PartyCritterOf(battler);
    if (critter != nullptr)
        UpdateHealthboxAttribute(gHealthboxSpriteIds[battler], critter, HEALTHBOX_STATUS_ICON);
    // No animation belongs to an icon update. Clearing the flag lets the wait state installed
    // below end on its first pass.
    BoxInfo(battler)->statusAnimActive = FALSE;
    gBattlerControllerFuncs[battler] = CompleteOnFinishedStatusAnimation;
}

void PlayerHandleStatusAnimation(void)
{
    BtlController_HandleStatusAnimation(CompleteOnFinishedStatusAnimation);
}

// --- Copy into emulated memory ---

// The size of the emulated area an address lies in, or 0 for none.
static u32 EmulatedAreaSize(u32 address)
{
    // The top byte of the address selects the area: 0x06001000 gives 6, video memory. Addresses in
    // work RAM or the cartridge match no case and get 0, which the caller refuses.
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
void PlayerHandleDMA3Transfer(void)
{
    const u8 *cmd = Command();
    // Little-endian: the bytes 00 10 00 06 become 0x06001000.
    u32 dest = (u32)cmd[1] | ((u32)cmd[2] << 8) | ((u32)cmd[3] << 16) | ((u32)cmd[4] << 24);
    u32 size = (u32)(cmd[5] | (cmd[6] << 8));
    u32 area = EmulatedAreaSize(dest);
    u32 offset = dest & 0xFFFFFF;
    u8 *target = (u8 *)PcPtrAt(dest);
    // The offset is compared with the area before the subtraction, because the values are unsigned
    // and a larger offset would wrap to a huge remainder. Palette address 0x05000300 has offset
    // 0x300 and leaves 0x100 bytes, so a size of 0x101 is refused.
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
    // The count is in 16-bit units, so a size of 8 gives 4. A zero count is skipped, since the
    // hardware's DMA channel 3 takes 0 as the largest count, 0x10000 units.
    if (size / 2 != 0)
        PcDmaSet(3, src, target, DMA_ENABLE_16BIT | (size / 2));
    PlayerBufferExecCompleted();
}

// --- Hit ---

static void DoHitAnimBlinkSpriteEffect(void)
{
    BtlController_DoHitAnimBlink(PlayerBufferExecCompleted);
}

void PlayerHandleHitAnimation(void)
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

// Takes over when the trainer's move in the intro ends and replaces the trainer's graphics with
// the creature's. The trainer is reached through the argument and not through gBattlerSpriteIds,
// whose entry StartSendOutAnim overwrites with the creature's sprite.
void SpriteCB_FreePlayerSpriteLoadCritterSprite(Sprite *sprite)
{
    // PlayerHandleIntroTrainerBallThrow left the battler in data[5]. It is read first, because the
    // sprite is destroyed below.
    u8 battler = (u8)(sprite->data[5] % MAX_BATTLERS_COUNT);
    FreeSpriteOamMatrix(sprite);
    // The palette slot is looked up by the number in the sprite, so this too has to happen before
    // the destruction.
    FreeSpritePaletteByTag(GetSpritePaletteTagByPaletteNum(sprite->oam.paletteNum));
    DestroySprite(sprite);
    Critter *critter = PartyCritterOf(battler);
    if (critter != nullptr)
        BattleLoadPlayerCritterSpriteGfx(critter, battler);
    Sprite *critterSprite = BattlerSprite(battler);
    if (critterSprite != nullptr)
        StartSpriteAnim(critterSprite, 0);
}

// True when this player sends out one creature: in a single battle, or in a multi battle, where
// another trainer handles the partner. With the double flag alone it is false, and both creatures
// belong to this player.
static bool8 SingleOrMulti(void)
{
    return !(gBattleTypeFlags & BATTLE_TYPE_DOUBLE) || (gBattleTypeFlags & BATTLE_TYPE_MULTI);
}

void Intro_DelayAndEnd(void)
{
    BattleHealthboxInfo *box = BoxInfo(Battler());
    // The counter passes below zero before it ends: set to 3, it goes to 2, 1, 0 and then 255, so
    // the command completes on the fourth pass.
    if (--box->introEndDelay == (u8)-1)
    {
        box->introEndDelay = 0;
        PlayerBufferExecCompleted();
    }
}

static void Intro_WaitForShinyAnimAndHealthbox(void)
{
    u8 battler = Battler();
    // Toggling the flank bit gives the other battler on the same side, and toggling it again leads
    // back.
    u8 partner = battler ^ BIT_FLANK;
    bool8 slid = SingleOrMulti() ? HealthboxSlideDone(battler)
                                 : (HealthboxSlideDone(battler) && HealthboxSlideDone(partner));
    if (IsCryPlayingOrClearCrySongs())
        return;
    // The partner's shiny flag is required in single battles too. Intro_TryShinyAnimShowHealthbox
    // therefore runs the check for both battlers whatever the battle type.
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
    // The partner's HP also counts for the music here, in multi battles as well when the double
    // flag is set.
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
    // Both balls must be finished, since one state serves both creatures and moves on only once.
    if (BoxInfo(battler)->ballAnimActive || BoxInfo(partner)->ballAnimActive)
        return;
    // The check runs for both, so the wait below always ends; an index past
    // the party reads the first slot.
    if (!BoxInfo(battler)->triedShinyCritterAnim)
        TryShinyAnimation(battler, &gPlayerParty[gBattlerPartyIndexes[battler] % PARTY_SIZE]);
    if (!BoxInfo(partner)->triedShinyCritterAnim)
        TryShinyAnimation(partner, &gPlayerParty[gBattlerPartyIndexes[partner] % PARTY_SIZE]);
    // The partner's watcher and box are handled here only when this player sent out both
    // creatures.
    if (!SingleOrMulti())
        ShowHealthboxAfterRelease(partner);
    ShowHealthboxAfterRelease(battler);
    gBattleSpritesDataPtr->animationData->introAnimActive = FALSE;
    gBattlerControllerFuncs[battler] = Intro_WaitForShinyAnimAndHealthbox;
}

static void Task_StartSendOutAnim(u8 taskId)
{
    // The first 31 runs only count; the send-out happens on the 32nd.
    if (gTasks[taskId].data[1] < SEND_OUT_DELAY_FRAMES)
    {
        gTasks[taskId].data[1]++;
        return;
    }
    u8 saved = gActiveBattler;
    u8 battler = (u8)(gTasks[taskId].data[0] % MAX_BATTLERS_COUNT);
    gActiveBattler = battler;
    // StartSendOutAnim takes the party slot from this byte, and no switch-in command has filled it
    // during the intro.
    gBattleBufferA[battler][1] = (u8)gBattlerPartyIndexes[battler];
    StartSendOutAnim(battler, FALSE);
    if (!SingleOrMulti())
    {
        // The partner has no trainer sprite whose callback would load the graphics, so they are
        // loaded here before its send-out.
        u8 partner = battler ^ BIT_FLANK;
        gActiveBattler = partner;
        gBattleBufferA[partner][1] = (u8)gBattlerPartyIndexes[partner];
        Critter *critter = PartyCritterOf(partner);
        if (critter != nullptr)
            BattleLoadPlayerCritterSpriteGfx(critter, partner);
        StartSendOutAnim(partner, FALSE);
        gActiveBattler = battler;
    }
    // One battler's state watches over both send-outs, so the partner's controller function is
    // left alone.
    gBattlerControllerFuncs[battler] = Intro_TryShinyAnimShowHealthbox;
    gActiveBattler = saved;
    DestroyTask(taskId);
}

// Sets two things going side by side: the trainer's picture moves away and then loads the
// creature's graphics, while Task_StartSendOutAnim counts down to the ball throw. The battler's
// own controller function idles until that task installs Intro_TryShinyAnimShowHealthbox.
void PlayerHandleIntroTrainerBallThrow(void)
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
        // The slot numbered like the battler is about to be used by the creature. The trainer gets
        // a palette slot of its own, so that its colours hold until it is gone; if none is free,
        // it keeps the old slot.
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
    // The party summary is still on screen; switching its task to the hiding function lets it
    // leave while the throw runs.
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
    // Compared before it is incremented: starting from 0, the values 0 to 92 wait and the 94th
    // pass completes.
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
    // With byte 1 set there is nothing to draw for the player's side, and the command ends at
    // once.
    if (cmd[1] != 0 && GetBattlerSide(battler) == B_SIDE_PLAYER)
    {
        PlayerBufferExecCompleted();
        return;
    }
    BoxInfo(battler)->partyStatusSummaryShown = TRUE;
    HpAndStatus party[PARTY_SIZE];
    // Copied into a local array, because the records start at byte 4 of a plain byte buffer.
    memcpy(party, cmd + 4, sizeof(party));
    gBattlerStatusSummaryTaskId[battler] = CreatePartyStatusSummarySprites(battler, party, cmd[1], cmd[2]);
    // A nonzero byte 2 skips the delay: the timer starts at 93, already above the limit, and the
    // first pass completes.
    BoxInfo(battler)->partyStatusDelayTimer = cmd[2] != 0 ? SUMMARY_DELAY_FRAMES + 1 : 0;
    gBattlerControllerFuncs[battler] = EndDrawPartyStatusSummary;
}

// --- General animation ---

void PlayerHandleBattleAnimation(void)
{
    BtlController_HandleBattleAnimation(PlayerBufferExecCompleted, CompleteOnFinishedBattleAnimation);
}

// --- End of a link battle ---

static void EndBattleReturnToCallbacks(void)
{
    // The low health sound repeats, so it has to be stopped explicitly before the battle is left.
    sq4SongNumStop(SE_LOW_HEALTH);
    gMain.inBattle = FALSE;
    gMain.callback1 = gPreBattleCallback1;
}

static void SetLinkBattleEndCallbacks(void)
{
    // Two ways to learn that the link is down: by cable the remote players' flag drops to 0, by
    // wireless the link task reports that it has finished. Until then nothing is torn down.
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

// Polled after the fade has been started. A battle without a link returns to the saved callback
// directly; a link battle first asks for the link to be closed and leaves the waiting to
// SetLinkBattleEndCallbacks.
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
    // Installed after the completion call, so that this state is the one left in place for the
    // next pass.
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
// Experience still to be given, signed.
#define tExpGain data[1]
#define tExpBattler data[2]
// Runs counted before the experience bar starts to move.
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
    // Levels above the maximum read the row's last used entry, so asking for level + 1 stays
    // within the table.
    return gExperienceTables[growthRate][level < MAX_LEVEL ? level : MAX_LEVEL];
}

// Every path of the experience task ends here. The handler left the battler with
// BattleControllerDummy, so without this step the command would never complete.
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
    // Computed in 64 bits, so that a large total plus the signed gain cannot wrap. Reaching the
    // threshold exactly counts as a new level.
    if ((s64)exp + gain >= (s64)next)
    {
        SetCritterData(critter, CRITTER_FIELD_EXPERIENCE, &next);
        CalculateCritterStats(critter);
        u8 saved = gActiveBattler;
        gActiveBattler = ExpTaskBattler(taskId);
        // Experience 950 with a gain of 80 and a threshold of 1000 stores 1000 and reports 80 - 50
        // = 30 as still to give. The reply goes out for the active battler, hence the switch
        // around it.
        BtlController_EmitTwoReturnValues(1, LEVEL_UP_REPLY, (u16)(gain - (s32)(next - exp)));
        gActiveBattler = saved;
        return TRUE;
    }
    u32 total = (u32)((s64)exp + gain);
    SetCritterData(critter, CRITTER_FIELD_EXPERIENCE, &total);
    return FALSE;
}

// True when the gaining creature stands next to the task's battler in a double battle; the
// level-up is then shown on the partner.
static bool8 ExpGoesToPartner(u8 taskId)
{
    u8 partner = ExpTaskBattler(taskId) ^ BIT_FLANK;
    return (gBattleTypeFlags & BATTLE_TYPE_DOUBLE) && gTasks[taskId].tExpSlot == gBattlerPartyIndexes[partner];
}

static void Task_GiveExpToCritter(u8 taskId)
{
    u8 battler = ExpTaskBattler(taskId);
    s16 slot = gTasks[taskId].tExpSlot;
    // Only a creature on the field in a single battle gets the moving bar. Otherwise the
    // experience is added at once, and a level-up is animated only if the creature is on the field
    // in a double battle.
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
    // The bar covers the current level only. With the level starting at 800, the next at 1000 and
    // 950 points held, the maximum is 200 and the start 150. The gain is negated because the bar
    // subtracts its change, so a gain of 40 fills it to 190.
    SetBattleBarStruct(battler, gHealthboxSpriteIds[battler], (s32)(next - base), (s32)(exp - base),
                       -gTasks[taskId].tExpGain);
    PlaySE(SE_EXP_FILL);
    gTasks[taskId].func = Task_GiveExpWithExpBar;
}

static void Task_GiveExpWithExpBar(u8 taskId)
{
    // Thirteen runs pass before the bar's first step, on the fourteenth.
    if (gTasks[taskId].tExpDelay < EXP_BAR_START_DELAY)
    {
        gTasks[taskId].tExpDelay++;
        return;
    }
    u8 battler = ExpTaskBattler(taskId);
    u8 box = gHealthboxSpriteIds[battler];
    s32 value = MoveBattleBar(battler, box, EXP_BAR, 0);
    SetHealthboxSpriteVisible(box);
    // The experience itself is stored only after the bar has stopped; up to then the creature
    // keeps its old total.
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
    // Redraws the whole box, since the recalculated stats may have changed the level, the HP and
    // the maximum HP together.
    UpdateHealthboxAttribute(gHealthboxSpriteIds[battler], ExpTaskCritter(taskId), HEALTHBOX_ALL);
    gTasks[taskId].func = DestroyExpTaskAndCompleteOnInactiveTextPrinter;
}

static void DestroyExpTaskAndCompleteOnInactiveTextPrinter(u8 taskId)
{
    u8 battler = ExpTaskBattler(taskId);
    // Despite its name the function first branches off to the sparkle when the battler's sprite
    // can be seen; that task then ends through EndExpTask itself.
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
    // Returns a pointer, so that one lookup serves saving, moving and restoring the scroll.
    if (toBg2)
        return vertical ? &gBattle_BG2_Y : &gBattle_BG2_X;
    return vertical ? &gBattle_BG1_Y : &gBattle_BG1_X;
}

static void Task_CreateLevelUpVerticalStripes(u8 taskId)
{
    u8 battler = ExpTaskBattler(taskId);
    // Fetched again on each run, as the task lasts many frames; it ends early if the sprite is
    // gone.
    Sprite *sprite = BattlerSprite(battler);
    if (sprite == nullptr)
    {
        EndExpTask(taskId);
        return;
    }
    // The copy goes to the background that matches the sprite's depth: rank 1 uses background 1,
    // other ranks background 2.
    bool8 toBg2 = GetBattlerSpriteBGPriorityRank(battler) != 1;
    Task *task = &gTasks[taskId];
    switch (task->tExpStep)
    {
    case 0:
        // Waits for the message to finish before the background scroll is touched.
        if (IsTextPrinterActive(0))
            return;
        // Saved for the last step, which casts them back to the same 16 bits. The new scroll puts
        // background point 32, 32 at the sprite's centre: for x 72 it is 32 - 72 = -40, stored as
        // 65496.
        task->tExpSavedX = (s16)*CarryingBgScroll(toBg2, FALSE);
        task->tExpSavedY = (s16)*CarryingBgScroll(toBg2, TRUE);
        *CarryingBgScroll(toBg2, FALSE) = (u16)(32 - (sprite->x + sprite->x2));
        *CarryingBgScroll(toBg2, TRUE) = (u16)(32 - (sprite->y + sprite->y2));
        task->tExpStep++;
        break;
    case 1:
        // Done one run after the scroll is set, so that the copy appears in the right place.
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
        // The sprite is shown again before its copy on the background is removed two steps later;
        // the empty step between them keeps the creature from vanishing for a moment.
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
    // The scroll goes back only after the background has been cleared, otherwise the copy would be
    // seen to jump.
    default:
        *CarryingBgScroll(toBg2, FALSE) = (u16)task->tExpSavedX;
        *CarryingBgScroll(toBg2, TRUE) = (u16)task->tExpSavedY;
        EndExpTask(taskId);
        break;
    }
}

// The gain ([2..3], signed) goes to party slot [1]; a slot past the party or
// a creature at the top level gets nothing.
void PlayerHandleExpUpdate(void)
{
    u8 battler = Battler();
    u8 slot = Command()[1];
    // The slot test comes first, so the level is not read from beyond the party.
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
    // The words are set right after creation, before the task has run for the first time. They are
    // the only way the command's data reaches the task functions.
    gTasks[taskId].tExpSlot = slot;
    gTasks[taskId].tExpGain = (s16)Payload16(2);
    gTasks[taskId].tExpBattler = battler;
    // Nothing is polled for this battler while the task works; EndExpTask installs the state that
    // completes the command.
    gBattlerControllerFuncs[battler] = BattleControllerDummy;
}

#define LINK_STANDBY_MSG_STOP_BOUNCE 0
#define LINK_STANDBY_STOP_BOUNCE_ONLY 1
#define LINK_STANDBY_MSG_ONLY 2

// Printed only in link battles.
void PrintLinkStandbyMsg(void)
{
    if (!(gBattleTypeFlags & BATTLE_TYPE_LINK))
        return;
    gBattle_BG0_X = 0;
    gBattle_BG0_Y = 0;
    BattlePutTextOnWindow(gText_LinkStandby, 0);
}

void PlayerHandleLinkStandbyMsg(void)
{
    u8 battler = Battler();
    // A mode outside the three cases does nothing, but the command is still completed below.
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
