// Storage screen graphics: the icon pool, box and party icons, the box task,
// scrolling, wallpapers and title (not built yet: every step is done at once
// and draws nothing).
#include "party/storage_graphics.h"

void InitCritterIconFields(void) {}
void CreateInitBoxTask(u8 boxId) { (void)boxId; }
bool8 IsInitBoxActive(void) { return FALSE; }
void SetUpScrollToBox(u8 boxId) { (void)boxId; }
bool8 ScrollToBox(void) { return FALSE; }
void AnimateBoxScrollArrows(bool8 animate) { (void)animate; }
void SetMovingCritterPriority(u8 priority) { (void)priority; }
void SetMovingCritterSprite(u8 mode, u8 position) { (void)mode, (void)position; }
void SetPlacedCritterSprite(u8 boxId, u8 position) { (void)boxId, (void)position; }
void SetShiftCritterSpritePtr(u8 boxId, u8 position) { (void)boxId, (void)position; }
bool8 ShiftCritters(void) { return FALSE; }
void DestroyMovingCritterIcon(void) {}
void DestroyPartyCritterIcon(u8 partyId) { (void)partyId; }
void CreateBoxCritterIconAtPos(u8 boxPosition) { (void)boxPosition; }
void CreateMovingCritterIcon(void) {}
void DoReleaseCritterAnim(u8 mode, u8 position) { (void)mode, (void)position; }
bool8 TryHideReleaseCritterSprite(void) { return FALSE; }
void DestroyReleaseCritterIcon(void) {}
