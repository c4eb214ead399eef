// Battler posing: the bow and tip templates with the bow's tag (game
// data), and the tasks and callbacks that pose a battler's own picture.
#pragma once
#include "battle_anim/battle_anim_effect_common.h"

// --- Game data ---
// The bow's tile and palette tag.
PC_ASSET_EXTERN(u16, gBowCritterTag, 1);

// Its tags are gBowCritterTag's, set by SetPosingTemplateTags.
extern SpriteTemplate gBowCritterSpriteTemplate;
// Copies the pack's tag into the template whose tags are game data; run
// before each animation.
void SetPosingTemplateTags(void);
extern const SpriteTemplate sTipCritterSpriteTemplate;

void AnimTask_SkullBashPosition(u8 taskId);
void AnimTask_SkullBashPositionSet(u8 taskId);
void AnimTask_SkullBashPositionReset(u8 taskId);
void AnimBowCritter(Sprite *sprite);
void AnimBowCritter_Step1(Sprite *sprite);
void AnimBowCritter_Step1_Callback(Sprite *sprite);
void AnimBowCritter_Step2(Sprite *sprite);
void AnimBowCritter_Step3(Sprite *sprite);
void AnimBowCritter_Step3_Callback(Sprite *sprite);
void AnimBowCritter_Step4(Sprite *sprite);
void AnimTipCritter(Sprite *sprite);
void AnimTipCritter_Step(Sprite *sprite);
// Holds the shrunk picture until the script writes -1 into args[7].
void AnimTask_ShrinkTargetCopy(u8 taskId);
void AnimTask_DuplicateAndShrinkToPos_Step1(u8 taskId);
void AnimTask_DuplicateAndShrinkToPos_Step2(u8 taskId);
void AnimTask_DoubleTeam(u8 taskId);
void AnimTask_DoubleTeam_Step(u8 taskId);
void AnimDoubleTeam(Sprite *sprite);
void AnimTask_HideBattlersHealthbox(u8 taskId);
void AnimTask_ShowBattlersHealthbox(u8 taskId);
