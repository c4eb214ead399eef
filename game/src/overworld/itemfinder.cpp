// The itemfinder: the search for the nearest unfound hidden item around the
// player (also across map connections), its pings, arrows and star, and the
// dig-up of an item under the player.
#include "overworld/itemfinder.h"

#include <cstdlib>

#include "constants/field.h"
#include "field/script_movement.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_boxes.h"
#include "gfx/text_window.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "pc_addr.h"
#include "script/event_data.h"
#include "script/field_specials.h"
#include "script/script.h"
#include "system/sound.h"

// Answers a use of the itemfinder with a search, a run of pings and a message. The search measures
// hidden items in tiles from the player, keeps the nearest in the task's data words and also
// covers tiles past the map's edge that belong to connected maps; an item underfoot cuts it short.
// The task then counts frames in tCounter, makes a sound and a sprite per ping, and moves through
// its functions by changing its own func. Sprite tiles are loaded only when an item is found, so
// only those two endings free them.
#define MAP_OFFSET 7
#define SEARCH_HALF_WIDTH 7
#define SEARCH_HALF_HEIGHT 5
#define BG_EVENT_KIND_HIDDEN_ITEM 7
// In 1/256 pixel per callback: three calls add up to 300, which moves the sprite by one whole
// pixel.
#define ARROW_SPEED 100

PC_ASSET_DATA(u8, sArrowAndStarSpriteSheetTiles, ITEMFINDER_SHEET_BYTES);
PC_ASSET_DATA(u8, gText_NopeTheresNoResponse, ITEMFINDER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ItemfinderResponding, ITEMFINDER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_ItemfinderShakingWildly, ITEMFINDER_TEXT_CAPACITY);
PC_ASSET_DATA(u8, EventScript_ItemfinderDigUpUnderfootItem, EVENT_SCRIPT_CAPACITY);

// Task data words.
#define tItemDistanceX data[0]
#define tItemDistanceY data[1]
#define tItemFound data[2]
#define tCounter data[3]
#define tNumPingsLeft data[4]
#define tPingIndex data[5]
#define tUnderfoot data[6]
#define tStarSpriteId data[7]

// Sprite data words.
#define sSpeedX data[1]
#define sSpeedY data[2]
#define sOffsetX data[3]
#define sOffsetY data[4]
#define sStartX data[5]
#define sStartY data[6]
#define sAnimNum data[7]

// --- Arrow and star sprites ---

static const OamData sArrowAndStarOam = {.y = 0,
                                         .affineMode = OAM_AFFINE_NORMAL,
                                         .objMode = 0,
                                         .mosaic = 0,
                                         .bpp = 0,
                                         .shape = OAM_SQUARE,
                                         .x = 0,
                                         .matrixNum = 0,
                                         .size = 1,
                                         .tileNum = 0,
                                         .priority = 1,
                                         .paletteNum = 0,
                                         .affineParam = 0};

// Each image is 16x16 pixels, four tiles, so the frames start at tiles 0, 4, 8, 12 and 16 of the
// sheet.
static const AnimCmd sArrowAnim0[] = {ANIM_FRAME(0, 10), ANIM_END};
static const AnimCmd sArrowAnim1[] = {ANIM_FRAME(4, 10), ANIM_END};
static const AnimCmd sArrowAnim2[] = {ANIM_FRAME(8, 10), ANIM_END};
static const AnimCmd sArrowAnim3[] = {ANIM_FRAME(12, 10), ANIM_END};
static const AnimCmd sStarAnim[] = {ANIM_FRAME(16, 10), ANIM_END};
static const AnimSeq sArrowAndStarSpriteAnimTable[] = {sArrowAnim0, sArrowAnim1, sArrowAnim2, sArrowAnim3, sStarAnim};

// The arrow image points left; the others turn it.
static const AffineAnimCmd sAffineAnim_Left[] = {AFFINE_ANIM_FRAME(0x100, 0x100, 0, 0), AFFINE_ANIM_END};
// The third value is the rotation, with 256 to a full turn: 64 is a quarter turn, from left to
// down.
static const AffineAnimCmd sAffineAnim_Down[] = {AFFINE_ANIM_FRAME(0x100, 0x100, 64, 0), AFFINE_ANIM_END};
static const AffineAnimCmd sAffineAnim_Right[] = {AFFINE_ANIM_FRAME(0x100, 0x100, 128, 0), AFFINE_ANIM_END};
static const AffineAnimCmd sAffineAnim_Up[] = {AFFINE_ANIM_FRAME(0x100, 0x100, 192, 0), AFFINE_ANIM_END};
static const AffineAnimSeq sArrowAndStarSpriteAffineAnimTable[] = {sAffineAnim_Left, sAffineAnim_Down,
                                                                   sAffineAnim_Right, sAffineAnim_Up};
// These are indexes into sArrowAndStarSpriteAffineAnimTable and must follow its order.
#define AFFINE_LEFT 0
#define AFFINE_DOWN 1
#define AFFINE_RIGHT 2
#define AFFINE_UP 3
// The star's index in sArrowAndStarSpriteAnimTable, right after the four arrow images 0 to 3.
#define STAR_ANIM 4

static const SpriteSheet sArrowAndStarSpriteSheet = {sArrowAndStarSpriteSheetTiles, ITEMFINDER_SHEET_BYTES,
                                                     ITEMFINDER_TILE_TAG};

// Arrow and star share this template. It starts with the arrow's callback, which CreateStarSprite
// replaces.
const SpriteTemplate sSpriteTemplate_ArrowAndStar = {
    ITEMFINDER_TILE_TAG,
    SPRITE_TAG_NONE,
    &sArrowAndStarOam,
    sArrowAndStarSpriteAnimTable,
    nullptr,
    sArrowAndStarSpriteAffineAnimTable,
    SpriteCallback_Arrow,
};

void LoadArrowAndStarTiles(void)
{
    LoadSpriteSheet(&sArrowAndStarSpriteSheet);
}

void DestroyArrowAndStarTiles(void)
{
    FreeSpriteTilesByTag(ITEMFINDER_TILE_TAG);
}

// Moves the sprite by its speeds; TRUE once it has left the box around the
// player.
static bool8 MoveArrowOrStar(Sprite *sprite)
{
    // The offsets gather the speed in 1/256 pixel, so the fraction is not lost between calls.
    sprite->sOffsetX += sprite->sSpeedX;
    sprite->sOffsetY += sprite->sSpeedY;
    // The position is worked out afresh from the start each time. The division rounds towards
    // zero, so offsets 300 and -300 move the sprite by 1 and -1 and opposite directions run at the
    // same pace.
    sprite->x = sprite->sStartX + sprite->sOffsetX / 256;
    sprite->y = sprite->sStartY + sprite->sOffsetY / 256;
    return sprite->x < 105 || sprite->x > 132 || sprite->y < 61 || sprite->y > 88;
}

void SpriteCallback_Arrow(Sprite *sprite)
{
    // Removal is left to the next callback run, so the sprite still exists when this one returns.
    if (MoveArrowOrStar(sprite))
        sprite->callback = SpriteCallback_DestroyArrow;
}

void SpriteCallback_DestroyArrow(Sprite *sprite)
{
    // The matrix number is kept in the sprite, so the matrix must be freed before the sprite is
    // destroyed.
    FreeSpriteOamMatrix(sprite);
    DestroySprite(sprite);
}

void SpriteCallback_Star(Sprite *sprite)
{
    if (MoveArrowOrStar(sprite))
        sprite->callback = SpriteCallback_DestroyStar;
}

void SpriteCallback_DestroyStar(Sprite *sprite)
{
    FreeSpriteOamMatrix(sprite);
    DestroySprite(sprite);
}

// The arrow's speed and turn by its direction (0 none, 1 north, 2 east,
// 3 south, 4 west).
struct ArrowCourse
{
    // Speeds use the unit of ARROW_SPEED. affineAnim is one of the AFFINE_ indexes, whose order
    // differs from that of the directions.
    s16 speedX, speedY;
    u8 affineAnim;
};
static const ArrowCourse sArrowCourses[5] = {
    {0, 0, AFFINE_LEFT},
    {0, -ARROW_SPEED, AFFINE_UP},
    {ARROW_SPEED, 0, AFFINE_RIGHT},
    {0, ARROW_SPEED, AFFINE_DOWN},
    {-ARROW_SPEED, 0, AFFINE_LEFT},
};

void CreateArrowSprite(u8 animNum, u8 direction)
{
    u8 spriteId = CreateSprite(&sSpriteTemplate_ArrowAndStar, ITEMFINDER_ARROW_X, ITEMFINDER_ARROW_Y, 0);
    // With no free sprite the ping has its sound but no arrow.
    if (spriteId == SPRITE_NONE)
        return;
    Sprite *sprite = &gSprites[spriteId];
    StartSpriteAnim(sprite, animNum);
    sprite->sAnimNum = animNum;
    sprite->sStartX = sprite->x;
    sprite->sStartY = sprite->y;
    sprite->sOffsetX = 0;
    sprite->sOffsetY = 0;
    // Reached when the nearest item lies on the player's own tile but is not marked as underfoot,
    // which makes both distances 0.
    if (direction == 0)
    {
        // No direction: the arrow points the way the player faces.
        switch (GetPlayerFacingDirection())
        {
        case DIR_NORTH:
            direction = 1;
            break;
        case DIR_EAST:
            direction = 2;
            break;
        case DIR_WEST:
            direction = 4;
            break;
        default:
            direction = 3;
            break;
        }
    }
    // Keeps the index inside the five rows of sArrowCourses.
    if (direction > 4)
        direction = 3;
    const ArrowCourse &course = sArrowCourses[direction];
    sprite->sSpeedX = course.speedX;
    sprite->sSpeedY = course.speedY;
    // The image already points left, so that course needs no turn.
    if (course.affineAnim != AFFINE_LEFT)
        StartSpriteAffineAnim(sprite, course.affineAnim);
}

u8 CreateStarSprite(void)
{
    u8 spriteId = CreateSprite(&sSpriteTemplate_ArrowAndStar, ITEMFINDER_ARROW_X, ITEMFINDER_ARROW_Y, 0);
    if (spriteId == SPRITE_NONE)
        return spriteId;
    Sprite *sprite = &gSprites[spriteId];
    sprite->callback = SpriteCallback_Star;
    StartSpriteAnim(sprite, STAR_ANIM);
    sprite->sAnimNum = STAR_ANIM;
    sprite->sStartX = sprite->x;
    sprite->sStartY = sprite->y;
    sprite->sOffsetX = 0;
    sprite->sOffsetY = 0;
    sprite->sSpeedX = 0;
    // The star rises straight up, as negative y is towards the top of the screen.
    sprite->sSpeedY = -ARROW_SPEED;
    return spriteId;
}

// --- Search ---

// The background events of a map, checked against their place.
static const BgEvent *HiddenItemEvents(const MapEvents *events, u8 *count)
{
    *count = 0;
    // An empty result comes with a count of 0, so the callers' loops do not touch the null
    // pointer.
    if (events == nullptr || events->bgEventCount == 0)
        return nullptr;
    // bgEvents is an address, not a pointer. The count is cut to the whole records that fit in the
    // room left there: with room for 5 records and a count of 8, only 5 are read.
    u32 room = PcPlaceRoom(events->bgEvents);
    u32 fit = room / sizeof(BgEvent);
    *count = (u8)(events->bgEventCount < fit ? events->bgEventCount : fit);
    return *count != 0 ? (const BgEvent *)PcPtrAt(events->bgEvents) : nullptr;
}

static const MapEvents *EventsOfHeader(const MapHeader *header)
{
    if (header == nullptr)
        return nullptr;
    return (const MapEvents *)PcPtrAtChecked(header->events, sizeof(MapEvents));
}

// Keeps one item, the nearest by |dx| + |dy|. The first one found is taken as it is, which is why
// tItemFound must be FALSE when a search starts.
void RegisterHiddenItemRelativeCoordsIfCloser(u8 taskId, s16 dx, s16 dy)
{
    s16 *data = gTasks[taskId].data;
    if (!tItemFound)
    {
        tItemDistanceX = dx;
        tItemDistanceY = dy;
        tItemFound = TRUE;
        return;
    }
    s16 keptX = tItemDistanceX, keptY = tItemDistanceY;
    s32 newSum = abs(dx) + abs(dy), keptSum = abs(keptX) + abs(keptY);
    bool8 closer = newSum < keptSum;
    // On equal sums the smaller vertical distance wins: (3, 1) replaces (2, 2). If that ties too,
    // the item further south wins, so (2, 1) replaces (2, -1). Items that differ only in the sign
    // of dx leave the earlier one in place.
    if (newSum == keptSum)
        closer = abs(dy) < abs(keptY) || (abs(dy) == abs(keptY) && dy > keptY);
    if (closer)
    {
        tItemDistanceX = dx;
        tItemDistanceY = dy;
    }
}

// Unpacks the hidden item into the special variables (flag, item, and 1) and the item number as
// text into gStringVar1. They have to last until Task_ItemfinderUnderfootDigUpItem starts its
// script, as the packed value itself is not kept.
void SetUnderfootHiddenItem(u8 taskId, u32 hiddenItem)
{
    s16 *data = gTasks[taskId].data;
    u16 itemId = GetHiddenItemAttr(hiddenItem, HIDDEN_ITEM_ITEM);
    gSpecialVar_0x8004 = GetHiddenItemAttr(hiddenItem, HIDDEN_ITEM_FLAG);
    gSpecialVar_0x8005 = itemId;
    gSpecialVar_0x8006 = 1;
    ConvertIntToDecimalStringN(gStringVar1, itemId, STR_CONV_MODE_LEFT_ALIGN, 5);
    tItemDistanceX = 0;
    tItemDistanceY = 0;
    tItemFound = TRUE;
    tNumPingsLeft = 3;
    tUnderfoot = TRUE;
}

void SetNormalHiddenItem(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // The larger of the two axis distances sets the number of pings: (-3, 2) gives 4 pings, (-5,
    // 2) gives 2. The count must not pass 4, because tPingIndex picks the arrow image and index 4
    // is the star.
    s16 far = abs(tItemDistanceX) > abs(tItemDistanceY) ? abs(tItemDistanceX) : abs(tItemDistanceY);
    tNumPingsLeft = far <= 3 ? 4 : 2;
}

bool8 HiddenItemIsWithinRangeOfPlayer(const MapEvents *events, u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    s16 playerX, playerY;
    PlayerGetDestCoords(&playerX, &playerY);
    tItemFound = FALSE;
    u8 count;
    const BgEvent *bgEvents = HiddenItemEvents(events, &count);
    for (u8 i = 0; i < count; i++)
    {
        const BgEvent *event = &bgEvents[i];
        // A set flag marks an item already found.
        if (event->kind != BG_EVENT_KIND_HIDDEN_ITEM || FlagGet(GetHiddenItemAttr(event->bgUnion, HIDDEN_ITEM_FLAG)))
            continue;
        // Event coordinates count from the map's own corner, player coordinates include the border
        // of MAP_OFFSET tiles. An event at x 10 and a player at x 15 give dx = 10 + 7 - 15 = 2.
        s16 dx = (s16)(event->x + MAP_OFFSET - playerX);
        s16 dy = (s16)(event->y + MAP_OFFSET - playerY);
        // An underfoot item counts only on the player's exact tile and then overrides whatever was
        // registered before it. Anywhere else it is passed over, even if it is in range.
        if (GetHiddenItemAttr(event->bgUnion, HIDDEN_ITEM_UNDERFOOT) == TRUE)
        {
            if (dx == 0 && dy == 0)
            {
                SetUnderfootHiddenItem(taskId, event->bgUnion);
                return TRUE;
            }
        }
        else if (dx >= -SEARCH_HALF_WIDTH && dx <= SEARCH_HALF_WIDTH && dy >= -SEARCH_HALF_HEIGHT &&
                 dy <= SEARCH_HALF_HEIGHT)
        {
            RegisterHiddenItemRelativeCoordsIfCloser(taskId, dx, dy);
        }
    }
    // Runs after the map's own items and competes with them through the same data words, so a
    // nearer item across the border replaces the kept one.
    FindHiddenItemsInConnectedMaps(taskId);
    if (tItemFound == TRUE)
    {
        SetNormalHiddenItem(taskId);
        return TRUE;
    }
    return FALSE;
}

// Takes coordinates without the border. The first hidden item on the tile decides the answer, and
// an underfoot item gives FALSE, since it responds only to a player standing on it.
bool8 HiddenItemAtPos(const MapEvents *events, s16 x, s16 y)
{
    u8 count;
    const BgEvent *bgEvents = HiddenItemEvents(events, &count);
    for (u8 i = 0; i < count; i++)
    {
        const BgEvent *event = &bgEvents[i];
        if (event->kind != BG_EVENT_KIND_HIDDEN_ITEM || event->x != (u16)x || event->y != (u16)y)
            continue;
        if (GetHiddenItemAttr(event->bgUnion, HIDDEN_ITEM_UNDERFOOT) == TRUE)
            return FALSE;
        return !FlagGet(GetHiddenItemAttr(event->bgUnion, HIDDEN_ITEM_FLAG));
    }
    return FALSE;
}

// Turns a position in the current map's bordered coordinates into one of the connected map's own.
// connection must not be null, as its direction and offset are read here.
bool8 HiddenItemInConnectedMapAtPos(const MapConnection *connection, s32 x, s32 y)
{
    const MapHeader *connected = GetMapHeaderFromConnection(connection);
    const MapLayout *thisLayout = GetCurrentMapLayoutChecked();
    if (connected == nullptr || thisLayout == nullptr)
        return FALSE;
    const MapLayout *thatLayout = PcMapLayoutAt(connected->mapLayout);
    if (thatLayout == nullptr)
        return FALSE;
    s32 offset = (s32)connection->offset;
    s32 localX, localY;
    switch (connection->direction)
    {
    case CONNECTION_SOUTH:
        localX = x - offset - MAP_OFFSET;
        // The first row past the southern edge becomes row 0: with height 20, y 27 gives 27 - 20 -
        // 7 = 0.
        localY = y - thisLayout->height - MAP_OFFSET;
        break;
    case CONNECTION_NORTH:
        localX = x - offset - MAP_OFFSET;
        // To the north the connected map's own height counts: y 6 with height 40 gives 6 + 40 - 7
        // = 39, its last row. West does the same with the width.
        localY = y + thatLayout->height - MAP_OFFSET;
        break;
    case CONNECTION_WEST:
        localX = x + thatLayout->width - MAP_OFFSET;
        localY = y - offset - MAP_OFFSET;
        break;
    case CONNECTION_EAST:
        localX = x - thisLayout->width - MAP_OFFSET;
        localY = y - offset - MAP_OFFSET;
        break;
    default:
        return FALSE;
    }
    return HiddenItemAtPos(EventsOfHeader(connected), (s16)localX, (s16)localY);
}

void FindHiddenItemsInConnectedMaps(u8 taskId)
{
    const MapLayout *layout = GetCurrentMapLayoutChecked();
    if (layout == nullptr)
        return;
    s16 playerX, playerY;
    PlayerGetDestCoords(&playerX, &playerY);
    // Covers 15 by 11 tiles centred on the player, the same range as for the map's own items.
    for (s16 x = playerX - SEARCH_HALF_WIDTH; x <= playerX + SEARCH_HALF_WIDTH; x++)
    {
        for (s16 y = playerY - SEARCH_HALF_HEIGHT; y <= playerY + SEARCH_HALF_HEIGHT; y++)
        {
            // Tiles inside the current map are skipped, because HiddenItemIsWithinRangeOfPlayer
            // has already gone through that map's events.
            bool8 outside = x < MAP_OFFSET || x >= layout->width + MAP_OFFSET || y < MAP_OFFSET ||
                            y >= layout->height + MAP_OFFSET;
            if (!outside)
                continue;
            const MapConnection *connection = GetMapConnectionAtPos(x, y);
            if (connection != nullptr && HiddenItemInConnectedMapAtPos(connection, x, y) == TRUE)
                RegisterHiddenItemRelativeCoordsIfCloser(taskId, (s16)(x - playerX), (s16)(y - playerY));
        }
    }
}

// Returns the direction numbers of sArrowCourses. The longer axis decides and exact diagonals go
// to north or south: (3, -2) gives 2, east, while (3, -3) gives 1, north.
u8 GetPlayerDirectionTowardsHiddenItem(s16 dx, s16 dy)
{
    if (dx == 0 && dy == 0)
        return 0;
    if (dx >= 0 && dy < 0)
        return -dy < dx ? 2 : 1;
    if (dx >= 0)
        return dx <= dy ? 3 : 2;
    if (dy >= 0)
        return -dx > dy ? 4 : 3;
    return -dx > -dy ? 4 : 1;
}

// --- Use and answer ---

void ItemUseOnFieldCB_Itemfinder(u8 taskId)
{
    // The ping tasks rely on tCounter and tPingIndex starting at 0, and on tUnderfoot being clear
    // unless this search sets it.
    for (s16 &word : gTasks[taskId].data)
        word = 0;
    if (HiddenItemIsWithinRangeOfPlayer(EventsOfHeader(&gMapHeader), taskId) == TRUE)
    {
        LoadSpriteSheet(&sArrowAndStarSpriteSheet);
        if (gTasks[taskId].tUnderfoot == TRUE)
            gTasks[taskId].func = Task_ItemfinderUnderfootSoundsAndAnims;
        else
            gTasks[taskId].func = Task_ItemfinderResponseSoundsAndAnims;
    }
    else
    {
        DisplayItemMessageOnField(taskId, ITEMFINDER_FONT, gText_NopeTheresNoResponse, Task_NoResponse_CleanUp);
    }
}

static void ReleasePlayer(void)
{
    // The window goes first; then movement and the field controls are given back.
    ClearDialogWindowAndFrame(0, TRUE);
    ClearPlayerHeldMovementAndUnfreezeObjectEvents();
    UnlockPlayerFieldControls();
}

void Task_ItemfinderResponseSoundsAndAnims(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // Counter 0 passes the test, so the first ping comes at once. After the last ping one more
    // full interval goes by before tNumPingsLeft is found to be 0 and the message follows.
    if (tCounter % ITEMFINDER_PING_FRAMES == 0)
    {
        if (tNumPingsLeft == 0)
        {
            gTasks[taskId].func = Task_ItemfinderResponsePrintMessage;
            return;
        }
        PlaySE(SE_ITEMFINDER);
        // tPingIndex doubles as the arrow's image number, so each ping shows the next of the four
        // images. The direction comes from the distances stored at the time of the search.
        CreateArrowSprite((u8)tPingIndex, GetPlayerDirectionTowardsHiddenItem(tItemDistanceX, tItemDistanceY));
        tNumPingsLeft--;
        tPingIndex++;
    }
    tCounter++;
}

void Task_ItemfinderUnderfootSoundsAndAnims(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // The same timing as in Task_ItemfinderResponseSoundsAndAnims, with the three pings set by
    // SetUnderfootHiddenItem.
    if (tCounter % ITEMFINDER_PING_FRAMES == 0)
    {
        if (tNumPingsLeft == 0)
        {
            gTasks[taskId].func = Task_ItemfinderUnderfootPrintMessage;
            return;
        }
        PlaySE(SE_ITEMFINDER);
        tStarSpriteId = CreateStarSprite();
        tNumPingsLeft--;
        tPingIndex++;
    }
    tCounter++;
}

void Task_ItemfinderResponsePrintMessage(u8 taskId)
{
    DisplayItemMessageOnField(taskId, ITEMFINDER_FONT, gText_ItemfinderResponding, Task_ItemfinderResponseCleanUp);
}

void Task_ItemfinderResponseCleanUp(u8 taskId)
{
    FreeSpriteTilesByTag(ITEMFINDER_TILE_TAG);
    ReleasePlayer();
    DestroyTask(taskId);
}

void Task_ItemfinderUnderfootPrintMessage(u8 taskId)
{
    // The dig-up is passed on as the follow-up to the message, which makes it the task's last
    // step.
    DisplayItemMessageOnField(taskId, ITEMFINDER_FONT, gText_ItemfinderShakingWildly, Task_ItemfinderUnderfootDigUpItem);
}

void Task_ItemfinderUnderfootDigUpItem(u8 taskId)
{
    // Does not call ReleasePlayer: the script takes over from the task, and the field controls are
    // locked for it.
    FreeSpriteTilesByTag(ITEMFINDER_TILE_TAG);
    DestroyTask(taskId);
    ScriptContext_SetupScript(EventScript_ItemfinderDigUpUnderfootItem);
    LockPlayerFieldControls();
}

void Task_NoResponse_CleanUp(u8 taskId)
{
    // No tiles are freed here, because the sprite sheet is not loaded when the search finds
    // nothing.
    ReleasePlayer();
    DestroyTask(taskId);
}
