// The link opponent's controller: the battlers of the other side in a link
// battle, run by another machine. It makes no choice and writes no reply but
// the data request's: it shows the commands on the opponent's and the
// player's handlers, draws the trainer from the link record, and ends every
// command with the link completion.
#include "battle_scene/battle_controller_link_opponent.h"

#include "battle/battle.h"
#include "battle/battle_sprite_callbacks.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_controller_opponent.h"
#include "battle_scene/battle_controller_player.h"
#include "battle_scene/battle_controllers.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle_scene/battle_interface.h"
#include "battle_scene/battler_pics.h"
#include "battle_scene/healthbox.h"
#include "constants/battle.h"
#include "critter/battle_critter.h"
#include "critter/critter_gfx.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "link/link.h"
#include "system/map_music.h"
#include "system/sound.h"
#include "system/sound_driver.h"

#include "battle_controller_link_internal.h"

#define UNION_ROOM_OPPONENT 0x0C00
#define SISTER_EDITION_FIRST 1
#define SISTER_EDITION_LAST 3
#define FACILITY_CLASS_SISTER_MALE 58
#define FACILITY_CLASS_SISTER_FEMALE 61
#define FACILITY_CLASS_OWN_MALE 134
#define FACILITY_CLASS_OWN_FEMALE 135
#define TRAINER_PIC_X 176
#define TRAINER_PIC_X_MULTI_LEFT 200
#define TRAINER_PIC_X_MULTI_RIGHT 152
#define SLIDE_IN_X2 (-240)
#define SLIDE_IN_STEP 2
#define SWITCH_IN_LAST_SLOT 5
#define TAG_SHINY_SPARKLE 10233
#define INTRO_END_DELAY 3
#define MAP_MUSIC_FADE_SPEED 5

static Critter *PartyCritterOf(u8 battler)
{
    return &gEnemyParty[gBattlerPartyIndexes[battler] % PARTY_SIZE];
}

void LinkOpponentBufferExecCompleted(void)
{
    u8 battler = Battler();
    gBattlerControllerFuncs[battler] = LinkOpponentBufferRunCommand;
    EndLinkCommand(battler);
}

void SetControllerToLinkOpponent(void)
{
    gBattlerSharedCompletion[Battler()] = LinkOpponentBufferExecCompleted;
    gBattlerControllerFuncs[Battler()] = LinkOpponentBufferRunCommand;
}

void LinkOpponentDummy(void)
{
}

// A command no machine should send ends the link; the battler waits on the
// link error screen instead of trying the command again.
static void RefuseCommand(const char *what)
{
    RefuseLinkPeerData(LINK_MASTER_ID, what);
    gBattlerControllerFuncs[Battler()] = LinkOpponentDummy;
}

// --- Wait states ---

// The HP bar's wait without the first battle's hand-over to the elder.
static void LinkOpponentCompleteOnHealthbarDone(void)
{
    u8 battler = Battler();
    u8 box = gHealthboxSpriteIds[battler];
    s32 hp = MoveBattleBar(battler, box, HEALTH_BAR, 0);
    SetHealthboxSpriteVisible(box);
    if (hp != -1)
        UpdateHpTextInHealthbox(box, (s16)hp, HP_CURRENT);
    else
        LinkOpponentBufferExecCompleted();
}

// --- Pictures ---

// The link record of the player whose trainer this battler shows: in a
// multi battle the one commanding it (the empty fifth record when none
// does), else the other player of the two.
static const LinkPlayer *OpponentLinkPlayer(u8 battler)
{
    if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
        return &gLinkPlayers[GetBattlerMultiplayerId(battler) % LINK_PLAYER_RECORDS];
    return &gLinkPlayers[(GetMultiplayerId() ^ 1) % LINK_PLAYER_RECORDS];
}

// A peer's gender above 1 reads as its low bit.
static u16 OpponentTrainerPicId(u8 battler)
{
    if (!(gBattleTypeFlags & BATTLE_TYPE_MULTI) && gTrainerBattleOpponent_A == UNION_ROOM_OPPONENT)
        return GetUnionRoomTrainerPic();
    const LinkPlayer *player = OpponentLinkPlayer(battler);
    bool8 female = player->gender & 1;
    u8 version = (u8)player->version;
    u8 facilityClass;
    if (version >= SISTER_EDITION_FIRST && version <= SISTER_EDITION_LAST)
        facilityClass = female ? FACILITY_CLASS_SISTER_FEMALE : FACILITY_CLASS_SISTER_MALE;
    else
        facilityClass = female ? FACILITY_CLASS_OWN_FEMALE : FACILITY_CLASS_OWN_MALE;
    return gFacilityClassToPicIndex[facilityClass];
}

static void LinkOpponentHandleDrawTrainerPic(void)
{
    u8 battler = Battler();
    s16 x = TRAINER_PIC_X;
    if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
        x = GetBattlerPosition(battler) == B_POSITION_OPPONENT_LEFT ? TRAINER_PIC_X_MULTI_LEFT
                                                                    : TRAINER_PIC_X_MULTI_RIGHT;
    CreateTrainerFrontSprite(OpponentTrainerPicId(battler), x, GetBattlerSpriteSubpriority(battler), SLIDE_IN_X2,
                             SLIDE_IN_STEP);
    gBattlerControllerFuncs[battler] = LinkCompleteOnBattlerSpriteCallbackDummy;
}

static void LinkOpponentHandleLoadCritterSprite(void)
{
    u8 battler = Battler();
    Critter *critter = PartyCritterOf(battler);
    u16 species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
    BattleLoadOpponentCritterSpriteGfx(critter, battler);
    SetMultiuseSpriteTemplateToCritter(species, GetBattlerPosition(battler));
    u8 spriteId = CreateSprite(&gMultiuseSpriteTemplate, GetBattlerSpriteCoord(battler, BATTLER_COORD_X_2),
                               GetBattlerSpriteDefault_Y(battler), GetBattlerSpriteSubpriority(battler));
    gBattlerSpriteIds[battler] = spriteId;
    if (Sprite *sprite = SpriteOf(spriteId))
    {
        sprite->x2 = SLIDE_IN_X2;
        sprite->data[0] = battler;
        sprite->oam.paletteNum = battler;
        StartSpriteAnim(sprite, gBattleCritterForms[battler]);
    }
    SetBattlerShadowSpriteCallback(battler, species);
    gBattlerControllerFuncs[battler] = TryShinyAnimAfterCritterAnim;
}

// --- Creatures in and out ---

static void LinkOpponentHandleSwitchInAnim(void)
{
    const u8 *cmd = Command();
    if (cmd[1] > SWITCH_IN_LAST_SLOT)
    {
        RefuseCommand("a switch-in to a party slot past the party");
        return;
    }
    OpponentStartSwitchIn(Battler(), cmd[1], cmd[2]);
}

static void LinkOpponentHandleHealthBarUpdate(void)
{
    OpponentHandleHealthBarUpdate();
    gBattlerControllerFuncs[Battler()] = LinkOpponentCompleteOnHealthbarDone;
}

// --- Intro ---

// In a multi battle the right battler's trainer is the second of the two:
// it waits for its healthbox a frame longer, and the left one alone ends
// the sparkles and resumes the music.
static void Intro_WaitForShinyAnimAndHealthbox(void)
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
    bool8 left = GetBattlerPosition(battler) == B_POSITION_OPPONENT_LEFT;
    if (left)
    {
        if (!BoxInfo(battler)->finishedShinyCritterAnim || !BoxInfo(partner)->finishedShinyCritterAnim)
            return;
        BoxInfo(battler)->triedShinyCritterAnim = FALSE;
        BoxInfo(battler)->finishedShinyCritterAnim = FALSE;
        BoxInfo(partner)->triedShinyCritterAnim = FALSE;
        BoxInfo(partner)->finishedShinyCritterAnim = FALSE;
        FreeSpriteTilesByTag(TAG_SHINY_SPARKLE);
        FreeSpritePaletteByTag(TAG_SHINY_SPARKLE);
    }
    if (gBattleTypeFlags & BATTLE_TYPE_MULTI)
    {
        if (left)
            sq4MPlayContinue(&gMPlayInfo_BGM);
    }
    else
    {
        sq4MPlayVolumeControl(&gMPlayInfo_BGM, 0xFFFF, 256);
    }
    BoxInfo(battler)->introEndDelay = INTRO_END_DELAY;
    gBattlerControllerFuncs[battler] = Intro_DelayAndEnd;
}

// The sparkle is tried for the partner too (in a single battle the absent
// one), so the wait above always ends.
static void Intro_TryShinyAnimShowHealthbox(void)
{
    u8 battler = Battler();
    u8 partner = battler ^ BIT_FLANK;
    if (BoxInfo(battler)->ballAnimActive || BoxInfo(partner)->ballAnimActive)
        return;
    if (!BoxInfo(battler)->triedShinyCritterAnim)
        TryShinyAnimation(battler, PartyCritterOf(battler));
    if (!BoxInfo(partner)->triedShinyCritterAnim)
        TryShinyAnimation(partner, PartyCritterOf(partner));
    if ((gBattleTypeFlags & BATTLE_TYPE_MULTI) && GetBattlerPosition(battler) == B_POSITION_OPPONENT_RIGHT)
    {
        if (++BoxInfo(battler)->introEndDelay == 1)
            return;
        BoxInfo(battler)->introEndDelay = 0;
    }
    if (!SingleOrMulti())
        OpponentShowHealthboxAfterRelease(partner);
    OpponentShowHealthboxAfterRelease(battler);
    gBattleSpritesDataPtr->animationData->introAnimActive = FALSE;
    gBattlerControllerFuncs[battler] = Intro_WaitForShinyAnimAndHealthbox;
}

static void Task_StartSendOutAnim(u8 taskId)
{
    u8 battler = (u8)(gTasks[taskId].data[0] % MAX_BATTLERS_COUNT);
    OpponentSendOutIntroCritters(battler);
    gBattlerControllerFuncs[battler] = Intro_TryShinyAnimShowHealthbox;
    DestroyTask(taskId);
}

static void LinkOpponentHandleIntroTrainerBallThrow(void)
{
    OpponentStartIntroBallThrow(Task_StartSendOutAnim, LinkOpponentDummy);
}

// --- End of the battle ---

// The master sends its own outcome: won and lost swap on this side, a draw
// stays, the mark of a forfeit (0x80) is kept. Any other value ends the link.
static void LinkOpponentHandleEndLinkBattle(void)
{
    u8 outcome = Command()[1];
    u8 result = outcome & (u8)~B_OUTCOME_LINK_BATTLE_RAN;
    if (result < B_OUTCOME_WON || result > B_OUTCOME_DREW)
    {
        RefuseCommand("a battle outcome that is neither a win, a loss nor a draw");
        return;
    }
    gBattleOutcome = result == B_OUTCOME_DREW ? outcome : (u8)(outcome ^ (B_OUTCOME_WON | B_OUTCOME_LOST));
    FadeOutMapMusic(MAP_MUSIC_FADE_SPEED);
    BeginFastPaletteFade(FAST_FADE_OUT_TO_BLACK);
    LinkOpponentBufferExecCompleted();
    gBattlerControllerFuncs[Battler()] = SetBattleEndCallbacks;
}

// --- Commands ---

static void (*const sLinkOpponentBufferCommands[CONTROLLER_CMDS_COUNT])(void) = {
    OpponentHandleGetCritterData,                  // 0
    LinkHandleComplete,                    // raw data: the owner answers
    OpponentHandleSetCritterData,
    OpponentHandleSetRawCritterData,
    LinkOpponentHandleLoadCritterSprite,
    LinkOpponentHandleSwitchInAnim,                // 5
    OpponentHandleReturnCritterToBall,
    LinkOpponentHandleDrawTrainerPic,
    LinkHandleComplete,                    // trainer slide
    OpponentHandleTrainerSlideBack,
    OpponentHandleFaintAnimation,                  // 10
    LinkHandleComplete,                    // palette fade
    LinkHandleComplete,                    // successful ball throw
    LinkHandleComplete,                    // ball throw
    LinkHandleComplete,                    // pause
    LinkHandleMoveAnimation,               // 15
    PlayerHandlePrintString,
    LinkHandleComplete,                    // print for the player only
    LinkHandleComplete,                    // choose action: the owner chooses
    LinkHandleComplete,                    // yes/no box
    LinkHandleComplete,                    // 20: choose move
    LinkHandleComplete,                    // open the bag
    LinkHandleComplete,                    // choose a creature
    LinkHandleComplete,                    // 23
    LinkOpponentHandleHealthBarUpdate,
    LinkHandleComplete,                    // 25: experience
    OpponentHandleStatusIconUpdate,
    LinkHandleStatusAnimation,
    LinkHandleComplete,                    // 28 to 36: nothing, no reply
    LinkHandleComplete,
    LinkHandleComplete,                    // 30
    LinkHandleComplete,
    LinkHandleComplete,
    LinkHandleComplete,
    LinkHandleComplete,
    LinkHandleComplete,                    // 35
    LinkHandleComplete,
    PlayerHandleClearUnkVar,
    PlayerHandleSetUnkVar,
    PlayerHandleClearUnkFlag,
    PlayerHandleToggleUnkFlag,                     // 40
    LinkHandleHitAnimation,
    LinkHandleComplete,                    // can't switch
    PlayerHandlePlaySE,
    PlayerHandlePlayFanfare,
    OpponentHandleFaintingCry,                     // 45
    PlayerHandleIntroSlide,
    LinkOpponentHandleIntroTrainerBallThrow,
    OpponentHandleDrawPartyStatusSummary,
    LinkHandleHidePartyStatusSummary,
    LinkHandleComplete,                    // 50: end bounce
    LinkHandleSpriteInvisibility,
    LinkHandleBattleAnimation,
    LinkHandleComplete,                    // link standby message
    LinkHandleComplete,                    // reset the selections
    LinkOpponentHandleEndLinkBattle,               // 55
    LinkCmdEnd,
};

void LinkOpponentBufferRunCommand(void)
{
    u8 battler = Battler();
    if (!(gBattleControllerExecFlags & (1u << battler)))
        return;
    u8 id = gBattleBufferA[battler][0];
    if (id < CONTROLLER_CMDS_COUNT)
        sLinkOpponentBufferCommands[id]();
    else
        LinkOpponentBufferExecCompleted();
}
