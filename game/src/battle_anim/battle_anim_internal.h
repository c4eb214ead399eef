// What the animation script interpreter's modules share: the headers they
// use, the running script's cursor and waits, its operand readers and
// checks, its own tasks, and the commands the table in battle_anim.cpp names.
#pragma once

#include "battle_anim/battle_anim.h"
#include "battle_anim/battle_anim_orbs.h"
#include "battle_anim/battle_anim_posing.h"
#include "battle_anim/battle_anim_special.h"
#include "battle_anim/battle_anim_effect_common.h"
#include "battle_anim/battle_anim_hearts_notes.h"
#include "battle_anim/battle_anim_projectiles.h"
#include "battle_anim/battle_anim_fire.h"
#include "battle_anim/battle_anim_music_notes.h"
#include "battle_anim/battle_anim_flying.h"
#include "battle_anim/battle_anim_effects_3.h"
#include "battle_anim/battle_anim_ice.h"
#include "battle_anim/battle_anim_psychic.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "battle/battle_main.h"
#include "battle_scene/battle_gfx_sfx_util.h"
#include "battle/battle_bg.h"
#include "battle_scene/battle_interface.h"
#include "battle_scene/battle_intro.h"
#include "constants/battle.h"
#include "critter/critter.h"
#include "gfx/dma3_manager.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/scanline_effect.h"
#include "gfx/sprite.h"
#include "gfx/task.h"
#include "system/bios.h"
#include "system/decompress.h"
#include "system/sound.h"
#include "system/sound_driver.h"

#define ANIM_BG_TASK_NONE 0xFF
// The command's fixed bytes are there, or a fault is reported.
#define NEED_COMMAND(op)                  \
    if (!AnimHaveBytes(sCommandSize[op])) \
        return;

void AnimAdvance(u32 bytes);
Sprite *AnimBattlerSprite(u8 battler);
bool8 AnimCopyArgs(const u8 *p);
u32 AnimListCommandSize(u32 listAt);
void AnimOwnTask(u8 taskId);
u16 AnimRead16(const u8 *p);
u32 AnimRead32(const u8 *p);
bool8 SoundHoldsScript(void);
void StopSoundEffects(void);
extern s8 sAnimFramesToWait;
extern const u8 *sBattleAnimScriptPtr;
extern u16 sSoundAnimFramesToWait;
bool8 AnimHaveBytes(u32 n);
extern const u8 sCommandSize[BATTLE_ANIM_COMMAND_COUNT];
void AnimCmd_nop(void);
void AnimCmd_blendoff(void);
void AnimCmd_changebg(void);
void AnimCmd_clearcritterbg(void);
void AnimCmd_clearcritterbg_static(void);
void AnimCmd_createsoundtask(void);
void AnimCmd_critterbg(void);
void AnimCmd_critterbg_static(void);
void AnimCmd_fadetobg(void);
void AnimCmd_fadetobgfromset(void);
void AnimCmd_invisible(void);
void AnimCmd_loopsewithpan(void);
void AnimCmd_panse(void);
void AnimCmd_panse_adjustall(void);
void AnimCmd_panse_adjustnone(void);
void AnimCmd_playse(void);
void AnimCmd_playsewithpan(void);
void AnimCmd_restorebg(void);
void AnimCmd_setalpha(void);
void AnimCmd_setbldcnt(void);
void AnimCmd_setpan(void);
void AnimCmd_splitbgprio(void);
void AnimCmd_splitbgprio_all(void);
void AnimCmd_splitbgprio_foes(void);
void AnimCmd_stopsound(void);
void AnimCmd_teamattack_moveback(void);
void AnimCmd_teamattack_movefwd(void);
void AnimCmd_visible(void);
void AnimCmd_waitbgfadein(void);
void AnimCmd_waitbgfadeout(void);
void AnimCmd_waitplaysewithpan(void);
void AnimCmd_waitsound(void);

// Reports a fault of the running script once and ends it as at its end.
void __attribute__((format(printf, 1, 2))) AnimFault(const char *fmt, ...);
