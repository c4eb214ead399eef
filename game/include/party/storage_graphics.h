// Storage screen graphics: the icon pool, box and party icons, the box task,
// scrolling, wallpapers and title (not built yet: every step is done at once
// and draws nothing).
#pragma once
#include "vnt/types.h"

void InitCritterIconFields(void);
void CreateInitBoxTask(u8 boxId);
bool8 IsInitBoxActive(void);
void SetUpScrollToBox(u8 boxId);
// TRUE while the scroll runs.
bool8 ScrollToBox(void);
void AnimateBoxScrollArrows(bool8 animate);
void SetMovingCritterPriority(u8 priority);
void SetMovingCritterSprite(u8 mode, u8 position);
void SetPlacedCritterSprite(u8 boxId, u8 position);
void SetShiftCritterSpritePtr(u8 boxId, u8 position);
// TRUE while the shift of the icons runs.
bool8 ShiftCritters(void);
void DestroyMovingCritterIcon(void);
void DestroyPartyCritterIcon(u8 partyId);
void CreateBoxCritterIconAtPos(u8 boxPosition);
void CreateMovingCritterIcon(void);
void DoReleaseCritterAnim(u8 mode, u8 position);
// TRUE while the release animation runs.
bool8 TryHideReleaseCritterSprite(void);
void DestroyReleaseCritterIcon(void);
