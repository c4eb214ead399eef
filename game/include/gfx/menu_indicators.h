// Scroll indicator arrows and list cursors: a pair of bouncing arrows shown
// and hidden from a watched scroll offset, and the list cursors (a bobbing
// red arrow, or a red outline built from 8 x 8 pieces). Each is owned by a
// task whose id is the handle.
#pragma once
#include "gfx/sprite.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "vnt/types.h"

#define SCROLL_ARROW_LEFT 0
#define SCROLL_ARROW_RIGHT 1
#define SCROLL_ARROW_UP 2
#define SCROLL_ARROW_DOWN 3

#define CURSOR_KIND_RED_OUTLINE 0
#define CURSOR_KIND_RED_ARROW 1

struct ScrollArrowsTemplate
{
    u8 firstArrowType;
    u8 firstX;
    u8 firstY;
    u8 secondArrowType;
    u8 secondX;
    u8 secondY;
    u16 fullyUpThreshold;
    u16 fullyDownThreshold;
    u16 tileTag;
    u16 palTag;   // SPRITE_TAG_NONE: loaded straight into sprite palette palNum
    u8 palNum;
};

// Per arrow type, from the game data.
struct ScrollIndicatorTemplate
{
    u8 animNum : 4;
    u8 bounceDir : 4;   // 0 sideways, 1 up and down, other values none
    u8 multiplier;
    s16 frequency;
};
static_assert(sizeof(ScrollIndicatorTemplate) == 4);

struct CursorStruct
{
    u8 left;
    u8 top;
    u16 rowWidth;   // pixels
    u16 rowHeight;
    u16 tileTag;
    u16 palTag;
    u8 palNum;
};

// The records kept in the owning task's data words.
struct ScrollIndicatorPair
{
    u8 field_0;
    PcAddr scrollOffset;   // the caller's u16
    u16 fullyUpThreshold;
    u16 fullyDownThreshold;
    u8 topSpriteId;
    u8 bottomSpriteId;
    u16 tileTag;
    u16 palTag;
};
static_assert(sizeof(ScrollIndicatorPair) <= 32);

// The outline's heap block starts with its SubspriteTable; the pieces follow.
struct RedOutlineCursor
{
    PcAddr subspritesPtr;
    u8 spriteId;
    u16 tileTag;
    u16 palTag;
};
static_assert(sizeof(RedOutlineCursor) <= 32);

struct RedArrowCursor
{
    u8 spriteId;
    u16 tileTag;
    u16 palTag;
};
static_assert(sizeof(RedArrowCursor) <= 32);

// Game data.
#define RED_ARROW_OTHER_GFX_WORDS 73    // chosen: 0x100 bytes as literals (292 bytes)
#define SELECTOR_OUTLINE_GFX_WORDS 73   // chosen: the same
#define RED_ARROW_GFX_WORDS 37          // chosen: 0x80 bytes as literals (148 bytes)
PC_ASSET_EXTERN(u16, sRedArrowPal, 16);
PC_ASSET_EXTERN(u32, sRedArrowOtherGfx, RED_ARROW_OTHER_GFX_WORDS);
PC_ASSET_EXTERN(u32, sSelectorOutlineGfx, SELECTOR_OUTLINE_GFX_WORDS);
PC_ASSET_EXTERN(u32, sRedArrowGfx, RED_ARROW_GFX_WORDS);
PC_ASSET_EXTERN(ScrollIndicatorTemplate, sScrollIndicatorTemplates, 4);
PC_ASSET_EXTERN(OamData, sOamData_ScrollArrowIndicator, 1);
PC_ASSET_EXTERN(OamData, sOamData_RedArrowCursor, 1);
// One-frame animations: a frame command and an end command each.
typedef AnimCmd OneFrameAnim[2];
PC_ASSET_EXTERN(OneFrameAnim, sAnimCmds_ScrollArrowIndicator, 4);
PC_ASSET_EXTERN(OneFrameAnim, sAnimCmds_RedArrowCursor, 1);

// Each constructor answers TASK_NONE (0xFF), having loaded and written
// nothing, when the task list is full.
u8 AddScrollIndicatorArrowPair(const ScrollArrowsTemplate *arrowInfo, u16 *scrollOffset);
u8 AddScrollIndicatorArrowPairParameterized(u32 arrowType, s32 commonPos, s32 firstPos, s32 secondPos,
                                            s32 fullyDownThreshold, s32 tileTag, s32 palTag, u16 *scrollOffset);
u8 AddScrollIndicatorArrowObject(u8 arrowDir, u8 x, u8 y, u16 tileTag, u16 palTag);
void RemoveScrollIndicatorArrowPair(u8 taskId);

u8 ListMenuAddCursorObjectInternal(const CursorStruct *cursor, u32 cursorKind);
void ListMenuUpdateCursorObject(u8 taskId, u16 x, u16 y, u32 cursorKind);
void ListMenuRemoveCursorObject(u8 taskId, u32 cursorKind);
u8 ListMenuAddRedOutlineCursorObject(const CursorStruct *cursor);
void ListMenuUpdateRedOutlineCursorObject(u8 taskId, u16 x, u16 y);
void ListMenuRemoveRedOutlineCursorObject(u8 taskId);
u8 ListMenuAddRedArrowCursorObject(const CursorStruct *cursor);
void ListMenuUpdateRedArrowCursorObject(u8 taskId, u16 x, u16 y);
void ListMenuRemoveRedArrowCursorObject(u8 taskId);

void Task_ScrollIndicatorArrowPair(u8 taskId);
void SpriteCallback_ScrollIndicatorArrow(Sprite *sprite);
void SpriteCallback_RedArrowCursor(Sprite *sprite);
