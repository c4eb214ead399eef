// The healing machine and record machine effects, and the trainer and
// creature picture sprites of the field with the palette brightening.
#pragma once
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "vnt/types.h"

// Game data: the machines' frame images (ball, centre monitor, record
// monitor), the ball places on the tray by party slot and the glow's
// brightening factors (0-16) by colour phase.
#define HEAL_MACHINE_PICS_SIZE 0x640
struct HealMachineOffset
{
    s16 x;
    s16 y;
};
PC_ASSET_EXTERN(u8, gHealMachinePics, HEAL_MACHINE_PICS_SIZE);
PC_ASSET_EXTERN(HealMachineOffset, sCritterBallCoordOffsets, 6);
PC_ASSET_EXTERN(u8, sCritterBallGlowReds, 4);
PC_ASSET_EXTERN(u8, sCritterBallGlowGreens, 4);
PC_ASSET_EXTERN(u8, sCritterBallGlowBlues, 4);

// Field effect natives: each makes its task and answers 0. The id leaves
// the active list when the task ends.
u32 FldEff_CrittercenterHeal(void);
u32 FldEff_HallOfFameRecord(void);

// The invisible sprite that places numCritters balls on the tray at (x, y),
// flashes them and (playHealSe) plays the healing tune; its id, 64 for none.
u8 CreateGlowingCritterBallsEffect(u8 numCritters, s16 x, s16 y, bool8 playHealSe);
u8 CreateCrittercenterMonitorSprite(s16 x, s16 y);
u8 CreateHofMonitorSprite(s16 x, s16 y);

// Trainer front picture number trainerPicId as a sprite, decompressed
// through buffer (64 for none); and into video memory with its palette.
u8 CreateTrainerSprite(u8 trainerPicId, s16 x, s16 y, u8 subpriority, u8 *buffer);
void LoadTrainerGfx_TrainerCard(u8 trainerPicId, u16 paletteOffset, u8 *dest);
// A creature's front picture as a sprite at (x, y), its palette kept out of
// the weather's tint; its sprite id, or 64 for none. FieldMove takes a
// party creature's shiny palette.
u8 CreateCritterSprite_PicBox(u16 species, s16 x, s16 y);
u8 CreateCritterSprite_FieldMove(u16 species, u32 otId, u32 personality, s16 x, s16 y);
void FreeResourcesAndDestroySprite(Sprite *sprite, u8 spriteId);

// Brightens (toward white) or darkens colour index of the unfaded buffer
// into the faded buffer by a factor 0-16 per component.
void MultiplyInvertedPaletteRGBComponents(u16 index, u8 r, u8 g, u8 b);
void MultiplyPaletteRGBComponents(u16 index, u8 r, u8 g, u8 b);
