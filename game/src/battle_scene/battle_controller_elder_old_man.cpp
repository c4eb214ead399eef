// The one-time hints of the scripted first battle and the elder's
// commentary that other controllers hand over to. The first battle's
// controller is not built yet: the commentary records its call and
// completes the command at once through the battler's side.
#include "battle_scene/battle_controller_elder_old_man.h"

#include "battle/battle.h"
#include "battle_anim/battle_anim.h"
#include "battle_scene/battle_controller_opponent.h"
#include "battle_scene/battle_controller_player.h"
#include "overworld/overworld.h"

static u8 sHintFlags;

u8 BtlCtrl_ElderOldMan_TestState2Flag(u8 mask)
{
    return sHintFlags & mask;
}

void BtlCtrl_ElderOldMan_SetState2Flag(u8 mask)
{
    sHintFlags |= mask;
}

void ClearElderHintFlagsForTest(void)
{
    sHintFlags = 0;
}

static void CompleteCommentary(const char *name)
{
    FieldPlaceholderCalled(name);
    if (GetBattlerSide(gActiveBattler % MAX_BATTLERS_COUNT) == B_SIDE_OPPONENT)
        OpponentBufferExecCompleted();
    else
        PlayerBufferExecCompleted();
}

void PrintElderText_InflictingDamageIsKey(void)
{
    CompleteCommentary("PrintElderText_InflictingDamageIsKey");
}

void PrintElderText_ElderNoRunningFromATrainer(void)
{
    CompleteCommentary("PrintElderText_ElderNoRunningFromATrainer");
}

void PrintElderText_HowDisappointing(void)
{
    CompleteCommentary("PrintElderText_HowDisappointing");
}
