// The battle content's animation scripts, assembled with the animation
// assembler into the script block: one a move by its kind (a hit, a status
// move, a stat move, a two-turn move; battle/moves.inc), the stat change and
// the conditions, and the special ones: the ball throw, the send-out with
// the trainer, the switch-out and the level-up.
#include "battle_content.h"

#include <cstring>
#include <functional>

#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_asm.h"
#include "battle_anim/battle_anim_critter_movement.h"
#include "battle_anim/battle_anim_special.h"
#include "battle_anim/battle_anim_status_effects.h"
#include "battle_anim/battle_anim_utility_funcs.h"

namespace devcart_battle {

// Assembles the battle animation scripts into one shared block and points the move, general,
// condition and special tables at them. Block lays each script behind the last and returns its
// address, which InstallAnimations stores in a table. The small helpers write the flashes and
// shakes that scripts have in common. Each table is first filled with a script that only ends, so
// entries without an animation of their own still lead to a valid one. A single Block has to serve
// the whole run, because making another clears the scripts already laid down.
u32 DevcartMoveCount();
bool DevcartMoveAnim(u32 index, u16 *move, u8 *kind, u16 *colour);

namespace {

// The numbers matter: DevcartMoveAnim hands the kind over as a plain byte, so the order here has
// to agree with the values it gives.
enum AnimKind
{
    ANIM_HIT,
    ANIM_STATUS,
    ANIM_STAT_UP,
    ANIM_STAT_DOWN,
    ANIM_CHARGE,
};

// These name a side to the shake task. The blend task uses the selections below for the same
// sides, so the two sets must not be mixed.
constexpr s16 ANIM_ATTACKER = 0;
constexpr s16 ANIM_TARGET = 1;
// Palette selections of the blend task.
constexpr s16 F_PAL_ATTACKER = 2;
constexpr s16 F_PAL_TARGET = 4;

// Lays the scripts one after another into the block.
class Block
{
public:
    // Add finds the end of a script by looking for the last byte that is not 0, so the block has
    // to start out all zeros.
    Block() { memset(gBattleAnimScripts, 0, sizeof(gBattleAnimScripts)); }
    // Runs build at once, in the space still free, and returns the address where the script
    // starts. The name is only handed to the assembler.
    PcAddr Add(const char *name, const std::function<void(ScriptAsm *)> &build)
    {
        ScriptAsm a;
        ScriptAsmBegin(&a, gBattleAnimScripts + used_, sizeof(gBattleAnimScripts) - used_, name);
        build(&a);
        ScriptAsmFinish(&a);
        PcAddr at = PcAddrOf(gBattleAnimScripts + used_);
        u32 n = sizeof(gBattleAnimScripts) - used_;
        // Searches back from the end of the block, since everything behind the new script is still
        // 0. Zeros that end the script itself are skipped along with the free space.
        while (n > 0 && gBattleAnimScripts[used_ + n - 1] == 0)
            n--;
        // Rounds up to the next multiple of 4 that is greater than n: 7 gives 8, and 8 gives 12.
        // At least one zero byte therefore stays behind the last one found, in case the script
        // ends in a zero, and even a script of only zeros takes 4 bytes.
        used_ += (n + 4) & ~3u;
        return at;
    }

private:
    u32 used_ = 0;
};

// The target (or attacker) flashes in the colour and shakes.
void Hit(ScriptAsm *a, s16 colour)
{
    // The blend and the shake are created without a wait between them, so they run together. The
    // second blend has 0 and 12 swapped to take the colour away again, and must wait until the
    // first is done with the same palette.
    AA_createvisualtask(a, ScrTaskFunc(AnimTask_BlendBattleAnimPal), 10, AnimArgs{F_PAL_TARGET, 1, 0, 12, colour});
    AA_createvisualtask(a, ScrTaskFunc(AnimTask_ShakeCritter), 2, AnimArgs{ANIM_TARGET, 3, 0, 6, 1});
    AA_waitforvisualfinish(a);
    AA_createvisualtask(a, ScrTaskFunc(AnimTask_BlendBattleAnimPal), 10, AnimArgs{F_PAL_TARGET, 1, 12, 0, colour});
    AA_waitforvisualfinish(a);
}

void Status(ScriptAsm *a, s16 colour)
{
    // Two pulses on the target, each waiting for its rise before its fall. Nothing shakes, which
    // sets it apart from a hit.
    for (int i = 0; i < 2; i++)
    {
        AA_createvisualtask(a, ScrTaskFunc(AnimTask_BlendBattleAnimPal), 10, AnimArgs{F_PAL_TARGET, 2, 0, 10, colour});
        AA_waitforvisualfinish(a);
        AA_createvisualtask(a, ScrTaskFunc(AnimTask_BlendBattleAnimPal), 10, AnimArgs{F_PAL_TARGET, 2, 10, 0, colour});
        AA_waitforvisualfinish(a);
    }
}

// The side is passed twice, as a palette selection for the blend and as a battler for the shake;
// both have to mean the same one. The shake has its amount in the other of the two places Hit
// uses, 0 and 2 against 3 and 0.
void StatChange(ScriptAsm *a, s16 selection, s16 who, s16 colour)
{
    AA_createvisualtask(a, ScrTaskFunc(AnimTask_BlendBattleAnimPal), 10, AnimArgs{selection, 2, 0, 9, colour});
    AA_createvisualtask(a, ScrTaskFunc(AnimTask_ShakeCritter), 2, AnimArgs{who, 0, 2, 4, 2});
    AA_waitforvisualfinish(a);
    AA_createvisualtask(a, ScrTaskFunc(AnimTask_BlendBattleAnimPal), 10, AnimArgs{selection, 2, 9, 0, colour});
    AA_waitforvisualfinish(a);
}

}   // namespace

void InstallAnimations()
{
    Block block;
    PcAddr none = block.Add("none", [](ScriptAsm *a) { AA_end(a); });
    // Comes before the loop over the moves, which would otherwise have its entries overwritten.
    for (PcAddr &entry : gBattleAnims_Moves)
        entry = none;
    for (u32 i = 0; i < DevcartMoveCount(); i++)
    {
        u16 move = 0, colour = 0;
        u8 kind = 0;
        DevcartMoveAnim(i, &move, &kind, &colour);
        // The script arguments are signed 16-bit values; the cast keeps the bits of the colour.
        s16 c = (s16)colour;
        // Each move gets a script of its own, even when another has the same kind and colour.
        PcAddr script = block.Add("move", [kind, c](ScriptAsm *a) {
            switch (kind)
            {
            case ANIM_STATUS:
                Status(a, c);
                break;
            case ANIM_STAT_UP:
                StatChange(a, F_PAL_ATTACKER, ANIM_ATTACKER, c);
                break;
            case ANIM_STAT_DOWN:
                StatChange(a, F_PAL_TARGET, ANIM_TARGET, c);
                break;
            case ANIM_CHARGE:
                // The first turn gathers (the attacker glows), the second hits.
                AA_choosetwoturnanim(a, ScrLabel("gather"), ScrLabel("strike"));
                // Both turns lie in one script behind the choice: the first plays from here, the
                // second from the other label.
                ScriptAsmLabel(a, "gather");
                StatChange(a, F_PAL_ATTACKER, ANIM_ATTACKER, c);
                // Without this end the first turn would run on into the strike. The strike needs
                // none of its own, as it leaves the switch for the shared end below.
                AA_end(a);
                ScriptAsmLabel(a, "strike");
                Hit(a, c);
                break;
            // Takes ANIM_HIT, which has no case of its own, and any kind not known here.
            default:
                Hit(a, c);
                break;
            }
            AA_end(a);
        });
        // Indexed by the move number that was handed back, not by the loop counter; if two records
        // name one move, the later script stands.
        gBattleAnims_Moves[move] = script;
    }

    // The general animations: the stat change has its task, the rest end.
    for (PcAddr &entry : gBattleAnims_General)
        entry = none;
    // Only this entry is replaced. The task is given no arguments from the script.
    gBattleAnims_General[1] = block.Add("stats change", [](ScriptAsm *a) {
        AA_createvisualtask(a, ScrTaskFunc(AnimTask_StatsChange), 5, AnimArgs{});
        AA_waitforvisualfinish(a);
        AA_end(a);
    });

    // The conditions: the creature pulses in the condition's colour.
    const s16 statusColours[ANIM_STATUS_COUNT] = {0x6010, 0x7E10, 0x011F, 0x5C1F, 0x4A52, 0x03FF, 0x7F80, 0x2108, 0x4008};
    // The colours are matched to the conditions by position alone, so a change in the order of
    // conditions needs the same change in the list.
    for (u32 i = 0; i < ANIM_STATUS_COUNT; i++)
    {
        s16 c = statusColours[i];
        gBattleAnims_StatusConditions[i] = block.Add("condition", [c](ScriptAsm *a) {
            // The pulse is applied to the attacker's palette, rising to 9 and falling back to 0
            // after the wait.
            AA_createvisualtask(a, ScrTaskFunc(AnimTask_BlendBattleAnimPal), 10, AnimArgs{F_PAL_ATTACKER, 2, 0, 9, c});
            AA_waitforvisualfinish(a);
            AA_createvisualtask(a, ScrTaskFunc(AnimTask_BlendBattleAnimPal), 10, AnimArgs{F_PAL_ATTACKER, 2, 9, 0, c});
            AA_waitforvisualfinish(a);
            AA_end(a);
        });
    }

    // The special animations: 0 level-up, 1 and 2 switch-out, 3 ball throw,
    // 4 the send-out with the trainer, 5 and 6 the decoy.
    for (PcAddr &entry : gBattleAnims_Special)
        entry = none;
    // The flash needs the palettes that the first task loads, so they are freed only after the
    // wait. The delay between loading and flashing lets the first task run before the second is
    // created.
    gBattleAnims_Special[0] = block.Add("level up", [](ScriptAsm *a) {
        AA_createvisualtask(a, ScrTaskFunc(AnimTask_LoadHealthboxPalsForLevelUp), 2, AnimArgs{});
        AA_delay(a, 0);
        AA_createvisualtask(a, ScrTaskFunc(AnimTask_FlashHealthboxOnLevelUp), 5, AnimArgs{0, 0});
        AA_waitforvisualfinish(a);
        AA_createvisualtask(a, ScrTaskFunc(AnimTask_FreeHealthboxPalsForLevelUp), 2, AnimArgs{});
        AA_end(a);
    });
    // The shrink starts 10 frames after the ball effect, and the single wait covers both. The
    // script is built once and shared by the two entries below.
    PcAddr switchOut = block.Add("switch out", [](ScriptAsm *a) {
        AA_createvisualtask(a, ScrTaskFunc(AnimTask_SwitchOutBallEffect), 2, AnimArgs{});
        AA_delay(a, 10);
        AA_createvisualtask(a, ScrTaskFunc(AnimTask_SwitchOutShrinkCritter), 2, AnimArgs{});
        AA_waitforvisualfinish(a);
        AA_end(a);
    });
    gBattleAnims_Special[1] = switchOut;
    gBattleAnims_Special[2] = switchOut;
    // The graphics are loaded before the throw and freed only once it has finished, since the
    // throw draws with them.
    gBattleAnims_Special[3] = block.Add("ball throw", [](ScriptAsm *a) {
        AA_createvisualtask(a, ScrTaskFunc(AnimTask_LoadBallGfx), 2, AnimArgs{});
        AA_delay(a, 0);
        AA_createvisualtask(a, ScrTaskFunc(AnimTask_ThrowBall), 2, AnimArgs{});
        AA_waitforvisualfinish(a);
        AA_createvisualtask(a, ScrTaskFunc(AnimTask_FreeBallGfx), 2, AnimArgs{});
        AA_end(a);
    });
    // Has the same steps as the ball throw but starts another task. Entries 5 and 6 are not set
    // after this and keep the empty script.
    gBattleAnims_Special[4] = block.Add("send out", [](ScriptAsm *a) {
        AA_createvisualtask(a, ScrTaskFunc(AnimTask_LoadBallGfx), 2, AnimArgs{});
        AA_delay(a, 0);
        AA_createvisualtask(a, ScrTaskFunc(AnimTask_ThrowBallSpecial), 2, AnimArgs{});
        AA_waitforvisualfinish(a);
        AA_createvisualtask(a, ScrTaskFunc(AnimTask_FreeBallGfx), 2, AnimArgs{});
        AA_end(a);
    });
}

}   // namespace devcart_battle
