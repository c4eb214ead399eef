// The union room chat's sprites: the keyboard cursor with its open and
// closed shapes, the pointers under the entry line, the R-button sign and
// the icon that tells what R does.
#include "multiplayer/union_room_chat_objects.h"

#include <cstring>

#include "gfx/palette.h"
#include "multiplayer/union_room_chat.h"
#include "system/decompress.h"
#include "system/heap.h"

// Loads the chat's sprite graphics and keeps the sprites it makes in one heap block, sObjectsWork.
// UnionRoomChat_TryAllocSpriteWork has to succeed before the creation functions can store
// anything; without the block they return at once. The keyboard cursor, blink and icon functions
// are called from outside and read the chat's page, cursor position and message length when they
// run. The two pointers under the entry line move themselves through sprite callbacks.
PC_ASSET_DATA(u32, sSelectorCursor_Gfx, UR_CHAT_LZ_WORDS(4096));
PC_ASSET_DATA(u32, sCharacterSelectCursor_Gfx, UR_CHAT_LZ_WORDS(64));
PC_ASSET_DATA(u32, sTextEntryCursor_Gfx, UR_CHAT_LZ_WORDS(64));
PC_ASSET_DATA(u32, sRButton_Gfx, UR_CHAT_LZ_WORDS(128));
PC_ASSET_DATA(u32, gUnionRoomChat_Icons_Gfx, UR_CHAT_LZ_WORDS(1024));
PC_ASSET_DATA(u16, sUnionRoomChatInterfacePal, 16);

UnionRoomChat3 *sObjectsWork;

#define TAG_SELECTOR_CURSOR 0
#define TAG_CHARACTER_SELECT_CURSOR 1
#define TAG_TEXT_ENTRY_CURSOR 2
#define TAG_R_BUTTON 3
#define TAG_ICONS 4
#define TAG_PALETTE 0

// These are indexes into sSpriteAnims_SelectorCursor, so the two have to keep the same order.
#define CURSOR_SMALL_OPEN 0
#define CURSOR_SMALL_CLOSED 1
#define CURSOR_LARGE_OPEN 2
#define CURSOR_LARGE_CLOSED 3
#define ICON_TOGGLE_CASE 0
#define ICON_REGISTER 3
// Number of UnionRoomChat_AnimateSelectorCursorReopen calls it takes to reopen the cursor; the
// last of them swaps the image.
#define BLINK_FRAMES 4

// The middle value is the unpacked size in bytes at 32 bytes per 4bpp tile: four cursor frames of
// 32 tiles give 4 * 32 * 32 = 4096.
static const CompressedSpriteSheet sSpriteSheets[] = {
    {sSelectorCursor_Gfx, 4096, TAG_SELECTOR_CURSOR},
    {sCharacterSelectCursor_Gfx, 64, TAG_CHARACTER_SELECT_CURSOR},
    {sTextEntryCursor_Gfx, 64, TAG_TEXT_ENTRY_CURSOR},
    {sRButton_Gfx, 128, TAG_R_BUTTON},
    {gUnionRoomChat_Icons_Gfx, 1024, TAG_ICONS},
};

static const SpritePalette sSpritePalette = {sUnionRoomChatInterfacePal, TAG_PALETTE};

// OAM shapes and sizes: 64 x 32 wide, 8 x 16 tall, 16 x 16 square, 32 x 16 wide.
static const OamData sOam_64x32 = {0, OAM_AFFINE_OFF, 0, 0, 0, OAM_WIDE, 0, 0, 3, 0, 1, 0, 0};
static const OamData sOam_8x16 = {0, OAM_AFFINE_OFF, 0, 0, 0, OAM_TALL, 0, 0, 0, 0, 1, 0, 0};
static const OamData sOam_16x16 = {0, OAM_AFFINE_OFF, 0, 0, 0, OAM_SQUARE, 0, 0, 1, 0, 1, 0, 0};
static const OamData sOam_32x16 = {0, OAM_AFFINE_OFF, 0, 0, 0, OAM_WIDE, 0, 0, 2, 0, 1, 0, 0};

// The cursor sheet holds four 64 x 32 frames (32 tiles each), the icon sheet
// four 32 x 16 frames (8 tiles each), in animation order.
static const AnimCmd sAnim_SelectorCursorSmallOpen[] = {ANIM_FRAME(0, 0), ANIM_END};
static const AnimCmd sAnim_SelectorCursorSmallClosed[] = {ANIM_FRAME(32, 0), ANIM_END};
static const AnimCmd sAnim_SelectorCursorLargeOpen[] = {ANIM_FRAME(64, 0), ANIM_END};
static const AnimCmd sAnim_SelectorCursorLargeClosed[] = {ANIM_FRAME(96, 0), ANIM_END};
static const AnimSeq sSpriteAnims_SelectorCursor[] = {
    sAnim_SelectorCursorSmallOpen, sAnim_SelectorCursorSmallClosed, sAnim_SelectorCursorLargeOpen,
    sAnim_SelectorCursorLargeClosed};

// Frame offsets count tiles, so ICON_REGISTER, index 3, starts at tile 3 * 8 = 24.
static const AnimCmd sAnim_ToggleCase[] = {ANIM_FRAME(0, 2), ANIM_END};
static const AnimCmd sAnim_Dummy1[] = {ANIM_FRAME(8, 2), ANIM_END};
static const AnimCmd sAnim_Dummy2[] = {ANIM_FRAME(16, 2), ANIM_END};
static const AnimCmd sAnim_Register[] = {ANIM_FRAME(24, 2), ANIM_END};
static const AnimSeq sSpriteAnimTable_UnionRoomChatIcons[] = {sAnim_ToggleCase, sAnim_Dummy1, sAnim_Dummy2,
                                                              sAnim_Register};

static const SpriteTemplate sSpriteTemplate_SelectorCursor = {
    TAG_SELECTOR_CURSOR, TAG_PALETTE, &sOam_64x32, sSpriteAnims_SelectorCursor, nullptr,
    gDummySpriteAffineAnimTable, SpriteCallbackDummy};
static const SpriteTemplate sSpriteTemplate_TextEntryCursor = {
    TAG_TEXT_ENTRY_CURSOR, TAG_PALETTE, &sOam_8x16, nullptr, nullptr, gDummySpriteAffineAnimTable,
    SpriteCB_TextEntryCursor};
static const SpriteTemplate sSpriteTemplate_CharacterSelectCursor = {
    TAG_CHARACTER_SELECT_CURSOR, TAG_PALETTE, &sOam_8x16, nullptr, nullptr, gDummySpriteAffineAnimTable,
    SpriteCB_CharacterSelectCursor};
static const SpriteTemplate sSpriteTemplate_RButton = {
    TAG_R_BUTTON, TAG_PALETTE, &sOam_16x16, nullptr, nullptr, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
static const SpriteTemplate sSpriteTemplate_UnionRoomChatIcons = {
    TAG_ICONS, TAG_PALETTE, &sOam_32x16, sSpriteAnimTable_UnionRoomChatIcons, nullptr,
    gDummySpriteAffineAnimTable, SpriteCallbackDummy};

// The graphics are loaded before the allocation, so a FALSE result means that the block is
// missing, not the sheets. A second call would overwrite the pointer, so free the old block first.
bool8 UnionRoomChat_TryAllocSpriteWork(void)
{
    for (const CompressedSpriteSheet &sheet : sSpriteSheets)
        LoadCompressedSpriteSheet(&sheet);
    LoadSpritePalette(&sSpritePalette);
    sObjectsWork = (UnionRoomChat3 *)Alloc(sizeof(UnionRoomChat3));
    if (sObjectsWork == nullptr)
        return FALSE;
    // Zeroing leaves the sprite pointers null, which the later functions test before they touch a
    // sprite.
    memset(sObjectsWork, 0, sizeof(*sObjectsWork));
    return TRUE;
}

void UnionRoomChat_FreeSpriteWork(void)
{
    // Releases the work block only, not the sprites or their graphics. The null pointer afterwards
    // turns later calls into no-ops.
    Free(sObjectsWork);
    sObjectsWork = nullptr;
}

// The sprite of a created id, or null when none could be made.
static Sprite *Created(u8 spriteId)
{
    // CreateSprite reports a full sprite table with an id outside the array, which must not be
    // used as an index.
    return spriteId < MAX_SPRITES ? &gSprites[spriteId] : nullptr;
}

void UnionRoomChat_CreateSelectorCursorObj(void)
{
    if (sObjectsWork == nullptr)
        return;
    // The start position equals column 0, row 0 of a character page in
    // UnionRoomChat_MoveSelectorCursorObj.
    sObjectsWork->selectorCursorSprite = Created(CreateSprite(&sSpriteTemplate_SelectorCursor, 10, 24, 0));
}

void UnionRoomChat_SpawnTextEntryPointerSprites(void)
{
    if (sObjectsWork == nullptr)
        return;
    // 76 is also the base x in SpriteCB_TextEntryCursor; change both together.
    sObjectsWork->textEntryCursorSprite = Created(CreateSprite(&sSpriteTemplate_TextEntryCursor, 76, 152, 2));
    sObjectsWork->characterSelectCursorSprite =
        Created(CreateSprite(&sSpriteTemplate_CharacterSelectCursor, 64, 152, 1));
}

void CreatePageSwitchUISprites(void)
{
    if (sObjectsWork == nullptr)
        return;
    sObjectsWork->rButtonSprite = Created(CreateSprite(&sSpriteTemplate_RButton, 8, 152, 3));
    sObjectsWork->chatIconsSprite = Created(CreateSprite(&sSpriteTemplate_UnionRoomChatIcons, 32, 152, 4));
    // Hidden until UpdateVisibleUnionRoomChatIcon picks a frame that suits the page and the
    // message.
    if (sObjectsWork->chatIconsSprite != nullptr)
        sObjectsWork->chatIconsSprite->invisible = TRUE;
}

void UnionRoomChat_ToggleSelectorCursorObjVisibility(bool32 hide)
{
    if (sObjectsWork != nullptr && sObjectsWork->selectorCursorSprite != nullptr)
        sObjectsWork->selectorCursorSprite->invisible = hide ? TRUE : FALSE;
}

// Places the cursor with its open image. Column 3, row 2 gives x = 3 * 8 + 10 = 34 and y = 2 * 12
// + 24 = 48; on the register page the wide cursor covers the row, so the column is ignored.
void UnionRoomChat_MoveSelectorCursorObj(void)
{
    if (sObjectsWork == nullptr || sObjectsWork->selectorCursorSprite == nullptr)
        return;
    Sprite *cursor = sObjectsWork->selectorCursorSprite;
    u8 col, row;
    UnionRoomChat_GetCursorColAndRow(&col, &row);
    if (GetCurrentKeyboardPage() != UNION_ROOM_KB_PAGE_REGISTER)
    {
        StartSpriteAnim(cursor, CURSOR_SMALL_OPEN);
        cursor->x = (s16)(col * 8 + 10);
    }
    else
    {
        StartSpriteAnim(cursor, CURSOR_LARGE_OPEN);
        cursor->x = 24;
    }
    cursor->y = (s16)(row * 12 + 24);
}

// Starts a blink: shows the closed image in the width of the current page and restarts the count
// that UnionRoomChat_AnimateSelectorCursorReopen advances.
void UnionRoomChat_SetSelectorCursorClosedImage(void)
{
    if (sObjectsWork == nullptr)
        return;
    if (sObjectsWork->selectorCursorSprite != nullptr)
        StartSpriteAnim(sObjectsWork->selectorCursorSprite, GetCurrentKeyboardPage() == UNION_ROOM_KB_PAGE_REGISTER
                                                                ? CURSOR_LARGE_CLOSED
                                                                : CURSOR_SMALL_CLOSED);
    sObjectsWork->cursorBlinkTimer = 0;
}

// Call repeatedly after the closed image is set: three calls return TRUE, the fourth reopens the
// cursor and returns FALSE. Without a work block it returns FALSE, so a caller waiting for the end
// does not hang.
bool32 UnionRoomChat_AnimateSelectorCursorReopen(void)
{
    if (sObjectsWork == nullptr)
        return FALSE;
    if (++sObjectsWork->cursorBlinkTimer < BLINK_FRAMES)
        return TRUE;
    if (sObjectsWork->selectorCursorSprite != nullptr)
        StartSpriteAnim(sObjectsWork->selectorCursorSprite, GetCurrentKeyboardPage() == UNION_ROOM_KB_PAGE_REGISTER
                                                                ? CURSOR_LARGE_OPEN
                                                                : CURSOR_SMALL_OPEN);
    return FALSE;
}

void UnionRoomChat_UpdateObjPalCycle(int mode)
{
    u8 slot = IndexOfSpritePaletteTag(TAG_PALETTE);
    // A palette that is not loaded yields an index past the last slot and is caught here, as is a
    // mode other than 0 or 1.
    if (slot >= MAX_SPRITE_PALETTES || mode < 0 || mode > 1)
        return;
    // Sprite palettes start at colour 0x100 with 16 colours each. Slot 2 gives 0x100 + 32 + 1 =
    // 0x121, the slot's colour 1.
    u16 offset = (u16)(0x100 + slot * 16 + 1);
    // Mode 0 copies source colours 1 and 2, mode 1 copies 3 and 4; both land on colours 1 and 2 of
    // the loaded slot.
    LoadPalette(&sUnionRoomChatInterfacePal[1 + 2 * mode], offset, 2 * sizeof(u16));
}

void UpdateVisibleUnionRoomChatIcon(void)
{
    if (sObjectsWork == nullptr || sObjectsWork->chatIconsSprite == nullptr)
        return;
    Sprite *icon = sObjectsWork->chatIconsSprite;
    if (GetCurrentKeyboardPage() == UNION_ROOM_KB_PAGE_REGISTER)
    {
        // With an empty entry line there is nothing to register, so the icon is hidden.
        if (UnionRoomChat_LenMessageEntryBuffer() == 0)
        {
            icon->invisible = TRUE;
        }
        else
        {
            icon->invisible = FALSE;
            StartSpriteAnim(icon, ICON_REGISTER);
        }
    }
    else if (UnionRoomChat_GetWhetherShouldShowCaseToggleIcon() == 3)
    {
        // A result of 3 hides the icon; other results show the case icon.
        icon->invisible = TRUE;
    }
    else
    {
        icon->invisible = FALSE;
        StartSpriteAnim(icon, ICON_TOGGLE_CASE);
    }
}

// Follows the message length: 5 characters put the pointer at 5 * 8 + 76 = 116. A full line has no
// next position, so the pointer hides, and it returns once the text is shorter.
void SpriteCB_TextEntryCursor(Sprite *sprite)
{
    int count = UnionRoomChat_LenMessageEntryBuffer();
    if (count >= UR_CHAT_MAX_CHARS)
    {
        sprite->invisible = TRUE;
    }
    else
    {
        sprite->invisible = FALSE;
        sprite->x = (s16)(count * 8 + 76);
    }
}

// Every fifth call moves the sprite one pixel right through x2, which runs from 0 to 4 and back to
// 0, a cycle of 25 calls. The base x stays unchanged.
void SpriteCB_CharacterSelectCursor(Sprite *sprite)
{
    if (++sprite->data[0] > 4)
    {
        sprite->data[0] = 0;
        if (++sprite->x2 > 4)
            sprite->x2 = 0;
    }
}
