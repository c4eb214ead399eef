// The link opponent's and the link partner's controllers' shared handlers and
// wait states: the end of a command over the link, the move, status, hit and
// general animations, the party summary's hiding, the sprite's invisibility
// and the commands that only complete.
#include "link/link.h"
#include "pc_fatal.h"

#include "battle_controller_link_internal.h"

#define LINK_COMPLETION_BYTES 4

void EndLinkCommand(u8 battler)
{
    if (gBattleTypeFlags & BATTLE_TYPE_LINK)
    {
        u8 done[LINK_COMPLETION_BYTES] = {GetMultiplayerId(), 0, 0, 0};
        PrepareBufferDataTransferLink(LINK_RECORD_DONE, sizeof(done), done);
        gBattleBufferA[battler][0] = CONTROLLER_TERMINATOR_NOP;
    }
    else
    {
        gBattleControllerExecFlags &= ~(1u << battler);
    }
}

// The completion of the battler's own link controller.
static void Completed(void)
{
    void (*completed)(void) = gBattlerSharedCompletion[Battler()];
    if (completed == nullptr)
        PcFatal("battle: link battler %u runs a shared handler with no controller installed", (unsigned)Battler());
    completed();
}

// --- Wait states ---

void LinkCompleteOnBattlerSpriteCallbackDummy(void)
{
    Sprite *sprite = SpriteOf(gBattlerSpriteIds[Battler()]);
    if (sprite == nullptr || sprite->callback == SpriteCallbackDummy)
        Completed();
}

static void CompleteOnFinishedStatusAnimation(void)
{
    if (!BoxInfo(Battler())->statusAnimActive)
        Completed();
}

static void CompleteOnFinishedBattleAnimation(void)
{
    if (!BoxInfo(Battler())->animFromTableActive)
        Completed();
}

static void DoMoveAnimation(void)
{
    BtlController_DoMoveAnimation(Completed);
}

static void DoHitAnimBlinkSpriteEffect(void)
{
    BtlController_DoHitAnimBlink(Completed);
}

// --- Handlers ---

void LinkHandleMoveAnimation(void)
{
    BtlController_HandleMoveAnimation(Completed, DoMoveAnimation);
}

void LinkHandleStatusAnimation(void)
{
    BtlController_HandleStatusAnimation(CompleteOnFinishedStatusAnimation);
}

void LinkHandleHitAnimation(void)
{
    BtlController_HandleHitAnimation(Completed, DoHitAnimBlinkSpriteEffect);
}

void LinkHandleHidePartyStatusSummary(void)
{
    BtlController_HidePartyStatusSummary();
    Completed();
}

void LinkHandleSpriteInvisibility(void)
{
    BtlController_SetSpriteInvisibility();
    Completed();
}

void LinkHandleBattleAnimation(void)
{
    BtlController_HandleBattleAnimation(Completed, CompleteOnFinishedBattleAnimation);
}

void LinkHandleComplete(void)
{
    Completed();
}

void LinkCmdEnd(void)
{
}
