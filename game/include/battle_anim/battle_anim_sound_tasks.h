// The sound tasks of animation scripts: creature cries played high, twice
// or with an echo, sound effects on one effect player, the travelling pan
// that other effects read, a repeated sound whose pan travels, and the
// two-part sound of the fire blast.
#pragma once
#include "vnt/types.h"

void SoundTask_PlayCryHighPitch(u8 taskId);
void SoundTask_PlayDoubleCry(u8 taskId);
void SoundTask_WaitForCry(u8 taskId);
void SoundTask_PlayCryWithEcho(u8 taskId);
void SoundTask_PlaySE1WithPanning(u8 taskId);
void SoundTask_PlaySE2WithPanning(u8 taskId);
// Ends when the pan reaches or passes the target (which it then holds), or
// at once for a step of 0.
void SoundTask_AdjustPanningVar(u8 taskId);
void SoundTask_LoopSEAdjustPanning(u8 taskId);
void SoundTask_FireBlast(u8 taskId);
