// Tileset animations: the 20-entry copy queue drained in the vertical
// blank, the primary and secondary counters and callbacks, and the seven
// animations with their frame tables over the game data's frame graphics.
#include "overworld/tileset_anims.h"

#include <cstring>

#include "overworld/fieldmap.h"
#include "pc_addr.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"

// Animates map tiles by copying frames of graphics over fixed tile positions in video memory. A
// tileset's set-up routine installs a callback and a period for the primary or secondary side.
// UpdateTilesetAnimations then advances both counters and lets the callbacks queue copies, which
// TransferTilesetAnimsBuffer later carries out. The queue is emptied at the start of each update,
// so a transfer has to run between two updates or the earlier copies are lost.
PC_ASSET_DATA(u8, gTilesetAnimGfx_General_Flower, 5 * 4 * TILE_BYTES);
PC_ASSET_DATA(u8, gTilesetAnimGfx_General_Water_Current_LandWatersEdge, 8 * 48 * TILE_BYTES);
PC_ASSET_DATA(u8, gTilesetAnimGfx_General_SandWatersEdge, 8 * 18 * TILE_BYTES);
PC_ASSET_DATA(u8, gTilesetAnimGfx_JadefordCity_Fountain, 5 * 8 * TILE_BYTES);
PC_ASSET_DATA(u8, gTilesetAnimGfx_OrrinCo_Fountain, 4 * 8 * TILE_BYTES);
PC_ASSET_DATA(u8, gTilesetAnimGfx_MtAshcrag_Steam, 4 * 8 * TILE_BYTES);
PC_ASSET_DATA(u8, gTilesetAnimGfx_PortvaleGym_MotorizedDoor, 2 * 7 * TILE_BYTES);
PC_ASSET_DATA(u8, gTilesetAnimGfx_JadefordGym_Flowers, 3 * 4 * TILE_BYTES);

typedef void (*TilesetAnimCallback)(u16 timer);

// Entries hold pointers rather than pixels, so a source must stay valid until the transfer.
static TilesetAnimCopy sTilesetDMA3TransferBuffer[TILESET_ANIM_QUEUE_SIZE];
static u8 sTilesetDMA3TransferBufferSize;
static u16 sPrimaryTilesetAnimCounter;
// The counter runs from 0 to this value minus 1; 0 holds the counter at 0.
static u16 sPrimaryTilesetAnimCounterMax;
static u16 sSecondaryTilesetAnimCounter;
static u16 sSecondaryTilesetAnimCounterMax;
static TilesetAnimCallback sPrimaryTilesetAnimCallback;
static TilesetAnimCallback sSecondaryTilesetAnimCallback;

// A frame table: `count` frames of `tiles` tiles each, over the graphics.
struct FrameTable
{
    const u8 *gfx;
    u16 count;
    u16 tiles;
    // A position in video memory counted in tiles. The flower's 508 with 4 tiles covers tiles 508
    // to 511.
    u16 destTile;
};

static const FrameTable sTilesetAnims_General_Flower = {gTilesetAnimGfx_General_Flower, 5, 4, 508};
static const FrameTable sTilesetAnims_General_Water_Current_LandWatersEdge = {
    gTilesetAnimGfx_General_Water_Current_LandWatersEdge, 8, 48, 416};
static const FrameTable sTilesetAnims_General_SandWatersEdge = {gTilesetAnimGfx_General_SandWatersEdge, 8, 18, 464};
static const FrameTable sTilesetAnims_JadefordCity_Fountain = {gTilesetAnimGfx_JadefordCity_Fountain, 5, 8, 744};
static const FrameTable sTilesetAnims_OrrinCo_Fountain = {gTilesetAnimGfx_OrrinCo_Fountain, 4, 8, 976};
static const FrameTable sTilesetAnims_MtAshcrag_Steam = {gTilesetAnimGfx_MtAshcrag_Steam, 4, 8, 896};
static const FrameTable sTilesetAnims_PortvaleGym_MotorizedDoor = {gTilesetAnimGfx_PortvaleGym_MotorizedDoor, 2, 7,
                                                                   880};
static const FrameTable sTilesetAnims_JadefordGym_Flowers = {gTilesetAnimGfx_JadefordGym_Flowers, 3, 4, 739};
// The gym flowers show images 0, 1, 2, 1.
static const u8 sJadefordGymFlowerFrames[4] = {0, 1, 2, 1};

// --- The queue ---

void ResetTilesetAnimBuffer(void)
{
    sTilesetDMA3TransferBufferSize = 0;
    std::memset(sTilesetDMA3TransferBuffer, 0, sizeof(sTilesetDMA3TransferBuffer));
}

void AppendTilesetAnimToBuffer(const void *src, void *dest, u16 size)
{
    // A full queue drops the new copy silently, leaving the tiles on their previous frame.
    if (sTilesetDMA3TransferBufferSize >= TILESET_ANIM_QUEUE_SIZE)
        return;
    TilesetAnimCopy &entry = sTilesetDMA3TransferBuffer[sTilesetDMA3TransferBufferSize++];
    entry.src = src;
    entry.dest = dest;
    entry.size = size;
}

void TransferTilesetAnimsBuffer(void)
{
    for (u8 i = 0; i < sTilesetDMA3TransferBufferSize; i++)
    {
        const TilesetAnimCopy &entry = sTilesetDMA3TransferBuffer[i];
        // The transfer length is half the byte size, so sizes must be even: a 128-byte entry gives
        // a count of 64.
        PcDmaSet(3, entry.src, entry.dest, 0x80000000u | (u32)(entry.size / 2));
    }
    // Emptied by length alone; the old entries stay in the array until the next reset.
    sTilesetDMA3TransferBufferSize = 0;
}

static void QueueFrame(const FrameTable &table, u16 frame)
{
    u32 bytes = (u32)table.tiles * TILE_BYTES;
    // Callers may pass a running frame number. For the five-frame flower, 7 becomes 2, and the
    // source starts 2 * 4 tiles into the graphics.
    frame %= table.count;
    AppendTilesetAnimToBuffer(table.gfx + frame * bytes, gPcVram + (u32)table.destTile * TILE_BYTES, (u16)bytes);
}

// --- Counters and callbacks ---

void UpdateTilesetAnimations(void)
{
    // Must precede the callbacks, since they append to this queue.
    ResetTilesetAnimBuffer();
    // The counter advances before the callback sees it, so the first update after a set-up passes
    // 1, and 0 comes round only after a full period.
    if (++sPrimaryTilesetAnimCounter >= sPrimaryTilesetAnimCounterMax)
        sPrimaryTilesetAnimCounter = 0;
    if (++sSecondaryTilesetAnimCounter >= sSecondaryTilesetAnimCounterMax)
        sSecondaryTilesetAnimCounter = 0;
    if (sPrimaryTilesetAnimCallback != nullptr)
        sPrimaryTilesetAnimCallback(sPrimaryTilesetAnimCounter);
    if (sSecondaryTilesetAnimCallback != nullptr)
        sSecondaryTilesetAnimCallback(sSecondaryTilesetAnimCounter);
}

typedef void TilesetSetUp(void);

// Runs the set-up routine a tileset names, when it names a registered game
// function; any other address means no animation.
static void RunTilesetSetUp(PcAddr tilesetAddr)
{
    const Tileset *tileset = PcTilesetAt(tilesetAddr);
    if (tileset == nullptr)
        return;
    // An unregistered address gives null, and the cleared callback then stays in place.
    TilesetSetUp *setUp = PcGameFuncAs<TilesetSetUp *>(tileset->callback);
    if (setUp != nullptr)
        setUp();
}

void _InitPrimaryTilesetAnimation(void)
{
    // Clearing before the lookup stops the previous map's animation even when the new layout is
    // missing or its tileset has no set-up routine.
    sPrimaryTilesetAnimCounter = 0;
    sPrimaryTilesetAnimCounterMax = 0;
    sPrimaryTilesetAnimCallback = nullptr;
    const MapLayout *layout = GetCurrentMapLayoutChecked();
    if (layout != nullptr)
        RunTilesetSetUp(layout->primaryTileset);
}

void _InitSecondaryTilesetAnimation(void)
{
    sSecondaryTilesetAnimCounter = 0;
    sSecondaryTilesetAnimCounterMax = 0;
    sSecondaryTilesetAnimCallback = nullptr;
    const MapLayout *layout = GetCurrentMapLayoutChecked();
    if (layout != nullptr)
        RunTilesetSetUp(layout->secondaryTileset);
}

void InitTilesetAnimations(void)
{
    ResetTilesetAnimBuffer();
    _InitPrimaryTilesetAnimation();
    _InitSecondaryTilesetAnimation();
}

void InitSecondaryTilesetAnimation(void)
{
    // Leaves the queue and the primary side as they are, so the primary animation goes on without
    // a jump.
    _InitSecondaryTilesetAnimation();
}

// --- The animations ---

void QueueAnimTiles_General_Flower(u16 frame)
{
    QueueFrame(sTilesetAnims_General_Flower, frame);
}

void QueueAnimTiles_General_Water_Current_LandWatersEdge(u16 frame)
{
    QueueFrame(sTilesetAnims_General_Water_Current_LandWatersEdge, frame);
}

void QueueAnimTiles_General_SandWatersEdge(u16 frame)
{
    QueueFrame(sTilesetAnims_General_SandWatersEdge, frame);
}

void QueueAnimTiles_JadefordCity_Fountain(u16 frame)
{
    QueueFrame(sTilesetAnims_JadefordCity_Fountain, frame);
}

void QueueAnimTiles_OrrinCo_Fountain(u16 frame)
{
    QueueFrame(sTilesetAnims_OrrinCo_Fountain, frame);
}

void QueueAnimTiles_MtAshcrag_Steam(u16 frame)
{
    QueueFrame(sTilesetAnims_MtAshcrag_Steam, frame);
}

void QueueAnimTiles_PortvaleGym_MotorizedDoor(u16 frame)
{
    QueueFrame(sTilesetAnims_PortvaleGym_MotorizedDoor, frame);
}

void QueueAnimTiles_JadefordGym_Flowers(u16 frame)
{
    // The step goes through the table before QueueFrame, so steps 0 to 4 show images 0, 1, 2, 1,
    // 0.
    QueueFrame(sTilesetAnims_JadefordGym_Flowers, sJadefordGymFlowerFrames[frame % 4]);
}

// The three animations use different remainders, so a single tick queues at most one of these
// copies. Timer 32 queues sand frame 4, timer 33 water frame 2 and timer 34 flower frame 2.
void TilesetAnim_General(u16 timer)
{
    if (timer % 8 == 0)
        QueueAnimTiles_General_SandWatersEdge((u16)(timer / 8));
    if (timer % 16 == 1)
        QueueAnimTiles_General_Water_Current_LandWatersEdge((u16)(timer / 16));
    if (timer % 16 == 2)
        QueueAnimTiles_General_Flower((u16)(timer / 16));
}

void TilesetAnim_JadefordCity(u16 timer)
{
    // Timer 60 gives step 5, which wraps to image 0 of the five.
    if (timer % 12 == 0)
        QueueAnimTiles_JadefordCity_Fountain((u16)(timer / 12));
}

void TilesetAnim_OrrinCo(u16 timer)
{
    if (timer % 10 == 0)
        QueueAnimTiles_OrrinCo_Fountain((u16)(timer / 10));
}

void TilesetAnim_MtAshcrag(u16 timer)
{
    if (timer % 16 == 0)
        QueueAnimTiles_MtAshcrag_Steam((u16)(timer / 16));
}

void TilesetAnim_PortvaleGym(u16 timer)
{
    // Runs on even ticks, and bit 1 picks the image: timers 0, 2, 4 and 6 show 0, 1, 0 and 1.
    if (timer % 2 == 0)
        QueueAnimTiles_PortvaleGym_MotorizedDoor((timer & 2) ? 1 : 0);
}

void TilesetAnim_JadefordGym(u16 timer)
{
    if (timer % 16 == 0)
        QueueAnimTiles_JadefordGym_Flowers((u16)(timer / 16));
}

// Restarts the counter together with the callback, so an animation starts from a known point. The
// period should be a whole number of animation cycles, or the wrap to 0 shows as a jump.
static void SetPrimary(TilesetAnimCallback callback, u16 period)
{
    sPrimaryTilesetAnimCounter = 0;
    sPrimaryTilesetAnimCounterMax = period;
    sPrimaryTilesetAnimCallback = callback;
}

static void SetSecondary(TilesetAnimCallback callback, u16 period)
{
    sSecondaryTilesetAnimCounter = 0;
    sSecondaryTilesetAnimCounterMax = period;
    sSecondaryTilesetAnimCallback = callback;
}

void InitTilesetAnim_General(void)
{
    // The cycles last 64 ticks for sand, 128 for water and 80 for the flower; 640 is the smallest
    // period that all three divide.
    SetPrimary(TilesetAnim_General, 640);
}

void InitTilesetAnim_JadefordCity(void)
{
    // Five images at 12 ticks make 60, so the period holds two cycles.
    SetSecondary(TilesetAnim_JadefordCity, 120);
}

void InitTilesetAnim_OrrinCo(void)
{
    // Four images at 10 ticks make 40, so the period holds four cycles.
    SetSecondary(TilesetAnim_OrrinCo, 160);
}

void InitTilesetAnim_MtAshcrag(void)
{
    SetSecondary(TilesetAnim_MtAshcrag, 256);
}

void InitTilesetAnim_PortvaleGym(void)
{
    // The two images repeat after 4 ticks, which divides 240.
    SetSecondary(TilesetAnim_PortvaleGym, 240);
}

void InitTilesetAnim_JadefordGym(void)
{
    // Four steps at 16 ticks make 64, a quarter of the period.
    SetSecondary(TilesetAnim_JadefordGym, 256);
}

// Registration lets RunTilesetSetUp turn the address in a tileset into one of these routines. A
// new set-up routine needs its own entry here, or its tileset stays still.
PC_GAME_FUNC(InitTilesetAnim_General);
PC_GAME_FUNC(InitTilesetAnim_JadefordCity);
PC_GAME_FUNC(InitTilesetAnim_OrrinCo);
PC_GAME_FUNC(InitTilesetAnim_MtAshcrag);
PC_GAME_FUNC(InitTilesetAnim_PortvaleGym);
PC_GAME_FUNC(InitTilesetAnim_JadefordGym);

// --- For tests ---

u8 GetTilesetAnimQueueLength(void)
{
    return sTilesetDMA3TransferBufferSize;
}

// Gives the live array, not a copy. Only the first GetTilesetAnimQueueLength entries are current,
// and the next update clears them.
const TilesetAnimCopy *GetTilesetAnimQueue(void)
{
    return sTilesetDMA3TransferBuffer;
}

void GetTilesetAnimCounters(u16 *primary, u16 *primaryMax, u16 *secondary, u16 *secondaryMax)
{
    *primary = sPrimaryTilesetAnimCounter;
    *primaryMax = sPrimaryTilesetAnimCounterMax;
    *secondary = sSecondaryTilesetAnimCounter;
    *secondaryMax = sSecondaryTilesetAnimCounterMax;
}

bool8 HasSecondaryTilesetAnimation(void)
{
    return sSecondaryTilesetAnimCallback != nullptr;
}
