// The union room chat's sprites: the keyboard cursor, the two pointers under
// the entry line, the R-button sign and the icon of what R does.
#pragma once
#include "gfx/sprite.h"
#include "pc_asset.h"
#include "vnt/types.h"

// The record holds pointers to sprites, not the sprites themselves, so a pointer must not be
// followed once its sprite has been destroyed.
struct UnionRoomChat3
{
    Sprite *selectorCursorSprite;
    Sprite *characterSelectCursorSprite;
    Sprite *textEntryCursorSprite;
    Sprite *rButtonSprite;
    Sprite *chatIconsSprite;
    u16 cursorBlinkTimer;
};

extern UnionRoomChat3 *sObjectsWork;

// Worst-case size in words of n bytes packed as LZ77 without a single back-reference: a 4-byte
// header, the n literals and one flag byte per eight of them, rounded up to whole words. For n =
// 64 that is 4 + 64 + 8 = 76 bytes, or 19 words. The argument is the unpacked size in bytes and is
// evaluated twice.
#define UR_CHAT_LZ_WORDS(n) ((4 + (n) + ((n) + 7) / 8 + 3) / 4)
PC_ASSET_EXTERN(u32, sSelectorCursor_Gfx, UR_CHAT_LZ_WORDS(4096));
PC_ASSET_EXTERN(u32, sCharacterSelectCursor_Gfx, UR_CHAT_LZ_WORDS(64));
PC_ASSET_EXTERN(u32, sTextEntryCursor_Gfx, UR_CHAT_LZ_WORDS(64));
PC_ASSET_EXTERN(u32, sRButton_Gfx, UR_CHAT_LZ_WORDS(128));
PC_ASSET_EXTERN(u32, gUnionRoomChat_Icons_Gfx, UR_CHAT_LZ_WORDS(1024));
PC_ASSET_EXTERN(u16, sUnionRoomChatInterfacePal, 16);

bool8 UnionRoomChat_TryAllocSpriteWork(void);
void UnionRoomChat_FreeSpriteWork(void);
void UnionRoomChat_CreateSelectorCursorObj(void);
void UnionRoomChat_SpawnTextEntryPointerSprites(void);
void CreatePageSwitchUISprites(void);
void UnionRoomChat_ToggleSelectorCursorObjVisibility(bool32 hide);
void UnionRoomChat_MoveSelectorCursorObj(void);
void UnionRoomChat_SetSelectorCursorClosedImage(void);
bool32 UnionRoomChat_AnimateSelectorCursorReopen(void);
void UnionRoomChat_UpdateObjPalCycle(int mode);
void UpdateVisibleUnionRoomChatIcon(void);
void SpriteCB_TextEntryCursor(Sprite *sprite);
void SpriteCB_CharacterSelectCursor(Sprite *sprite);
