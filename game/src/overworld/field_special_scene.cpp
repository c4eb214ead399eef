// Small field scenes: the ferry crossing screen, the ship's departure from
// the harbour, the escalator and teleporter tile animations, the cable car's
// wrapped tilemap helpers and the porthole entry points.
#include "overworld/field_special_scene.h"

#include "field/event_objects.h"
#include "field/field_weather.h"
#include "gfx/bg.h"
#include "gfx/gpu_regs.h"
#include "gfx/palette.h"
#include "gfx/palette_util.h"
#include "gfx/scanline_effect.h"
#include "gfx/task.h"
#include "gfx/text_window.h"
#include "gfx/window.h"
#include "overworld/field_camera.h"
#include "overworld/field_fadetransition.h"
#include "overworld/fieldmap.h"
#include "overworld/overworld.h"
#include "overworld/player_avatar.h"
#include "party/pic_sprites.h"
#include "script/event_data.h"
#include "script/help_system.h"
#include "script/script.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/save_blocks.h"
#include "system/sound.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"
#include "vnt/io_reg.h"

PC_ASSET_DATA(u16, sTravelDirectionMatrix, FERRY_PORT_COUNT);
PC_ASSET_DATA(FerryArrival, sWavehorse, FERRY_PORT_COUNT);
PC_ASSET_DATA(u8, sWaterTiles, FERRY_WATER_TILES_BYTES);
PC_ASSET_DATA(u16, sWaterPal, 16);
PC_ASSET_DATA(u16, sWaterTilemap_WB, FERRY_TILEMAP_ENTRIES);
PC_ASSET_DATA(u16, sWaterTilemap_EB, FERRY_TILEMAP_ENTRIES);
PC_ASSET_DATA(u8, sFerrySpriteTiles, FERRY_SPRITE_TILES_BYTES);
PC_ASSET_DATA(u8, sWakeSpriteTiles, FERRY_WAKE_TILES_BYTES);
PC_ASSET_DATA(u16, sFerryAndWakePal, 16);
PC_ASSET_DATA(u8, sShipWakeTiles, SHIP_WAKE_TILES_BYTES);
PC_ASSET_DATA(u8, sShipSmokeTiles, SHIP_SMOKE_TILES_BYTES);

#define SE_FERRY_HORN 19
#define SE_FERRY_ARRIVE 9
#define FERRY_SCROLL_SPEED 6
#define FERRY_SPEED 48
#define FERRY_Y 92
#define BG3_TILEMAP_BYTES 0x800

static u16 *sBg3TilemapBuffer;

static OamData MakeOam(u8 shape, u8 size)
{
    OamData oam = {};
    oam.shape = shape;
    oam.size = size;
    oam.priority = 1;
    return oam;
}

// --- Ferry: ports, numbers and direction ---

u8 GetDirectionOfTravel(void)
{
    u16 origin = gSpecialVar_0x8004, destination = gSpecialVar_0x8006;
    if (origin >= FERRY_PORT_COUNT)
        return 1;
    // A destination past the matrix's bits counts as westward.
    if (destination >= 16)
        return 0;
    return (sTravelDirectionMatrix[origin] >> destination) & 1;
}

static bool8 BothIn(u16 a, u16 b, u16 low, u16 high)
{
    return a >= low && a <= high && b >= low && b <= high;
}

u16 GetWavehorseNumber(void)
{
    u16 origin = gSpecialVar_0x8004, destination = gSpecialVar_0x8006;
    if (origin == 8 || destination == 8)
        return 1;
    if (origin == 0 || destination == 0)
        return 7;
    if (origin == 9 || destination == 9)
        return 10;
    if (origin == 10 || destination == 10)
        return 12;
    if (BothIn(origin, destination, 1, 3))
        return 2;
    if (BothIn(origin, destination, 4, 5))
        return 3;
    if (BothIn(origin, destination, 6, 7))
        return 5;
    return 6;
}

u16 IsPlayerLeftOfPortvaleSailor(void)
{
    return gSaveBlock1Ptr->location.mapGroup == FERRY_HARBOUR_GROUP &&
           gSaveBlock1Ptr->location.mapNum == FERRY_HARBOUR_NUM && gSaveBlock1Ptr->pos.x <= 23;
}

// --- Ferry: sprites ---

static const AnimCmd sFerryAnim_West[] = {ANIM_FRAME(0, 10), ANIM_END};
static const AnimCmd sFerryAnim_East[] = {ANIM_FRAME(16, 10), ANIM_END};
static const AnimSeq sFerryAnims[] = {sFerryAnim_West, sFerryAnim_East};
static const AnimCmd sWakeAnim_West[] = {ANIM_FRAME(0, 8), ANIM_FRAME(4, 8), ANIM_END};
static const AnimCmd sWakeAnim_East[] = {ANIM_FRAME(8, 8), ANIM_FRAME(12, 8), ANIM_END};
static const AnimSeq sWakeAnims[] = {sWakeAnim_West, sWakeAnim_East};

static OamData sFerryOam;
static OamData sFerryWakeOam;
static SpriteTemplate sFerrySpriteTemplate;
static SpriteTemplate sFerryWakeSpriteTemplate;

static void BuildFerrySpriteTemplates(void)
{
    sFerryOam = MakeOam(OAM_SQUARE, 2);
    sFerryWakeOam = MakeOam(OAM_SQUARE, 1);
    sFerrySpriteTemplate = {FERRY_TILE_TAG, FERRY_PAL_TAG, &sFerryOam, sFerryAnims,
                            nullptr, gDummySpriteAffineAnimTable, SpriteCB_Ferry};
    sFerryWakeSpriteTemplate = {FERRY_WAKE_TILE_TAG, FERRY_PAL_TAG, &sFerryWakeOam, sWakeAnims,
                                nullptr, gDummySpriteAffineAnimTable, SpriteCB_Wake};
}

static void LoadFerrySpriteResources(void)
{
    BuildFerrySpriteTemplates();
    const SpriteSheet ferry = {sFerrySpriteTiles, FERRY_SPRITE_TILES_BYTES, FERRY_TILE_TAG};
    const SpriteSheet wake = {sWakeSpriteTiles, FERRY_WAKE_TILES_BYTES, FERRY_WAKE_TILE_TAG};
    const SpritePalette palette = {sFerryAndWakePal, FERRY_PAL_TAG};
    LoadSpriteSheet(&ferry);
    LoadSpriteSheet(&wake);
    LoadSpritePalette(&palette);
}

static void FreeFerrySpriteResources(void)
{
    FreeSpriteTilesByTag(FERRY_TILE_TAG);
    FreeSpriteTilesByTag(FERRY_WAKE_TILE_TAG);
    FreeSpritePaletteByTag(FERRY_PAL_TAG);
}

// Ferry data: 0 the speed in 1/16 pixel, 1 the accumulated offset, 2 the
// frame counter.
#define sFerrySpeed data[0]
#define sFerryOffset data[1]
#define sFerryFrames data[2]

static void CreateWakeSprite(s16 x)
{
    u8 spriteId = CreateSprite(&sFerryWakeSpriteTemplate, x, FERRY_Y, 8);
    if (spriteId == SPRITE_NONE)
        return;
    StartSpriteAnim(&gSprites[spriteId], GetDirectionOfTravel() == 1 ? 1 : 0);
}

static void CreateFerrySprite(void)
{
    u8 spriteId = CreateSprite(&sFerrySpriteTemplate, 0, FERRY_Y, 0);
    if (spriteId == SPRITE_NONE)
        return;
    Sprite *sprite = &gSprites[spriteId];
    sprite->sFerrySpeed = FERRY_SPEED;
    if (GetDirectionOfTravel() == 1)
    {
        StartSpriteAnim(sprite, 1);
    }
    else
    {
        sprite->x = 240;
        sprite->sFerrySpeed = -FERRY_SPEED;
    }
}

void SpriteCB_Ferry(Sprite *sprite)
{
    sprite->sFerryOffset += sprite->sFerrySpeed;
    sprite->x2 = sprite->sFerryOffset / 16;
    if (sprite->sFerryFrames % 5 == 0)
        CreateWakeSprite(sprite->x + sprite->x2);
    sprite->sFerryFrames++;
    if (sprite->x2 > 300 || sprite->x2 < -300)
        DestroySprite(sprite);
}

void SpriteCB_Wake(Sprite *sprite)
{
    if (sprite->animEnded)
        DestroySprite(sprite);
}

// --- Ferry: the screen ---

static const BgTemplate sBGTemplates[] = {
    {.bg = 3, .charBaseIndex = 0, .mapBaseIndex = 30, .screenSize = 0, .paletteMode = 0, .priority = 3, .baseTile = 0},
};

static void ResetGPU(void)
{
    DmaFill16(3, 0, gPcVram, PC_VRAM_SIZE / 2);
    DmaFill16(3, 0, gPcVram + PC_VRAM_SIZE / 2, PC_VRAM_SIZE / 2);
    DmaFill32(3, 0, gPcOam, PC_OAM_SIZE);
    DmaFill16(3, 0, gPcPltt, PC_PLTT_SIZE);
    static const u16 kRegs[] = {REG_OFFSET_DISPCNT, REG_OFFSET_BG0CNT, REG_OFFSET_BG1CNT, REG_OFFSET_BG2CNT,
                                REG_OFFSET_BG3CNT, REG_OFFSET_BG0HOFS, REG_OFFSET_BG0VOFS, REG_OFFSET_BG1HOFS,
                                REG_OFFSET_BG1VOFS, REG_OFFSET_BG2HOFS, REG_OFFSET_BG2VOFS, REG_OFFSET_BG3HOFS,
                                REG_OFFSET_BG3VOFS, REG_OFFSET_WIN0H, REG_OFFSET_WIN0V, REG_OFFSET_WININ,
                                REG_OFFSET_WINOUT, REG_OFFSET_BLDCNT, REG_OFFSET_BLDALPHA, REG_OFFSET_BLDY};
    for (u16 reg : kRegs)
        SetGpuReg((u8)reg, 0);
}

static void ResetAllAssets(void)
{
    ScanlineEffect_Stop();
    ResetTasks();
    ResetSpriteData();
    ResetAllPicSprites();
    ResetPaletteFade();
    FreeAllSpritePalettes();
}

u16 DoWavehorseFerryScene(void)
{
    SetVBlankCallback(nullptr);
    HelpSystem_Disable();
    SetMainCallback2(CB2_SetUpWavehorseScene);
    return 0;
}

void VBlankCB_Wavehorse(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

void MainCB2_Wavehorse(void)
{
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

void CB2_SetUpWavehorseScene(void)
{
    switch (gMain.state)
    {
    case 0:
        SetVBlankCallback(nullptr);
        ResetGPU();
        gMain.state++;
        break;
    case 1:
        ResetAllAssets();
        gMain.state++;
        break;
    case 2:
        sBg3TilemapBuffer = (u16 *)AllocZeroed(BG3_TILEMAP_BYTES);
        if (sBg3TilemapBuffer == nullptr)
            break;   // tried again next frame
        ResetBgsAndClearDma3BusyFlags(FALSE);
        InitBgsFromTemplates(0, sBGTemplates, 1);
        SetBgTilemapBuffer(3, sBg3TilemapBuffer);
        for (u8 bg = 0; bg < 4; bg++)
        {
            ChangeBgX(bg, 0, BG_COORD_SET);
            ChangeBgY(bg, 0, BG_COORD_SET);
        }
        gMain.state++;
        break;
    case 3:
        LoadBgTiles(3, sWaterTiles, FERRY_WATER_TILES_BYTES, 0);
        CopyToBgTilemapBuffer(3, GetDirectionOfTravel() == 1 ? sWaterTilemap_EB : sWaterTilemap_WB,
                              FERRY_TILEMAP_ENTRIES * 2, 0);
        LoadPalette(sWaterPal, 0x40, 0x20);
        LoadPalette(GetTextWindowPalette(2), 0xF0, 0x20);
        gMain.state++;
        break;
    case 4:
        if (IsDma3ManagerBusyWithBgCopy())
            break;
        ShowBg(0);
        ShowBg(3);
        CopyBgTilemapBufferToVram(3);
        gMain.state++;
        break;
    case 5:
        LoadFerrySpriteResources();
        BlendPalettes(PALETTES_ALL, 16, RGB_BLACK);
        gMain.state++;
        break;
    case 6:
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        gMain.state++;
        break;
    case 7:
        SetGpuReg(REG_OFFSET_DISPCNT, 0x1940 | 0x2000);   // sprites, layers 0 and 3, 1-D tiles, window 0
        SetVBlankCallback(VBlankCB_Wavehorse);
        PlaySE(SE_FERRY_HORN);
        CreateFerrySprite();
        SetGpuReg(REG_OFFSET_WININ, 63);
        SetGpuReg(REG_OFFSET_WINOUT, 0);
        SetGpuReg(REG_OFFSET_WIN0H, 240);
        SetGpuReg(REG_OFFSET_WIN0V, 24 << 8 | 136);
        CreateTask(Task_Wavehorse_0, 8);
        SetMainCallback2(MainCB2_Wavehorse);
        gMain.state = 0;
        break;
    }
}

static void ScrollWater(void)
{
    ChangeBgX(3, FERRY_SCROLL_SPEED << 8, GetDirectionOfTravel() == 1 ? BG_COORD_ADD : BG_COORD_SUB);
}

void Task_Wavehorse_0(u8 taskId)
{
    gTasks[taskId].func = Task_Wavehorse_1;
}

// Data 0 counts the frames of the crossing.
void Task_Wavehorse_1(u8 taskId)
{
    ScrollWater();
    if (++gTasks[taskId].data[0] == FERRY_SCROLL_FRAMES)
    {
        Overworld_FadeOutMapMusic();
        WarpFadeOutScreen();
        gTasks[taskId].func = Task_Wavehorse_2;
    }
}

void Task_Wavehorse_2(u8 taskId)
{
    ScrollWater();
    if (BGMusicStopped() && !gPaletteFade.active)
        gTasks[taskId].func = Task_Wavehorse_3;
}

void Task_Wavehorse_3(u8 taskId)
{
    if (gSpecialVar_0x8006 >= FERRY_PORT_COUNT)
    {
        gSpecialVar_0x8006 = 0;
        SetWarpDestination(FERRY_HARBOUR_GROUP, FERRY_HARBOUR_NUM, -1, FERRY_HARBOUR_X, FERRY_HARBOUR_Y);
    }
    else
    {
        const FerryArrival &arrival = sWavehorse[gSpecialVar_0x8006];
        SetWarpDestination(arrival.mapGroup, arrival.mapNum, -1, (s8)arrival.x, (s8)arrival.y);
    }
    PlayRainStoppingSoundEffect();
    PlaySE(SE_FERRY_ARRIVE);
    gFieldCallback = FieldCB_DefaultWarpExit;
    WarpIntoMap();
    SetMainCallback2(CB2_LoadMap);
    ResetInitialPlayerAvatarState();
    FreeFerrySpriteResources();
    Free(sBg3TilemapBuffer);
    sBg3TilemapBuffer = nullptr;
    FreeAllWindowBuffers();
    HelpSystem_Enable();
    DestroyTask(taskId);
}

// --- Ship departure ---

static const AnimCmd sShipWakeAnim[] = {ANIM_FRAME(0, 10), ANIM_FRAME(16, 10), ANIM_JUMP(0)};
static const AnimSeq sShipWakeAnims[] = {sShipWakeAnim};
static const AnimCmd sSmokeAnim[] = {ANIM_FRAME(0, 4), ANIM_FRAME(4, 4), ANIM_FRAME(8, 4), ANIM_FRAME(12, 4),
                                     ANIM_END};
static const AnimSeq sSmokeAnims[] = {sSmokeAnim};

static OamData sShipWakeOam;
static OamData sSmokeOam;
static SpriteTemplate sWakeSpriteTemplate;
static SpriteTemplate sSmokeSpriteTemplate;

static void LoadShipSprites(void)
{
    sShipWakeOam = MakeOam(OAM_SQUARE, 2);
    sSmokeOam = MakeOam(OAM_SQUARE, 1);
    sWakeSpriteTemplate = {SHIP_WAKE_TILE_TAG, SPRITE_TAG_NONE, &sShipWakeOam, sShipWakeAnims,
                           nullptr, gDummySpriteAffineAnimTable, WakeSpriteCallback};
    sSmokeSpriteTemplate = {SHIP_SMOKE_TILE_TAG, SPRITE_TAG_NONE, &sSmokeOam, sSmokeAnims,
                            nullptr, gDummySpriteAffineAnimTable, SmokeSpriteCallback};
    const SpriteSheet sSpriteSheets[] = {
        {sShipWakeTiles, SHIP_WAKE_TILES_BYTES, SHIP_WAKE_TILE_TAG},
        {sShipSmokeTiles, SHIP_SMOKE_TILES_BYTES, SHIP_SMOKE_TILE_TAG},
        {},
    };
    LoadSpriteSheets(sSpriteSheets);
}

// The ship's sprite, found through its object; null when the object or its
// sprite is missing.
static Sprite *ShipSprite(void)
{
    u8 objectId = GetObjectEventIdByLocalIdAndMap(SHIP_LOCAL_ID, gSaveBlock1Ptr->location.mapNum,
                                                  gSaveBlock1Ptr->location.mapGroup);
    if (objectId >= OBJECT_EVENTS_COUNT || gObjectEvents[objectId].spriteId >= MAX_SPRITES)
        return nullptr;
    return &gSprites[gObjectEvents[objectId].spriteId];
}

// The smoke counter's step reaches 70 exactly from 0; the travel counter's
// is negative, so the ship leaves to the left.
#define SMOKE_STEP 7
#define SMOKE_PERIOD 70
#define TRAVEL_STEP (-6)

// Task data: 0 the frame counter, 1 the smoke counter, 2 the travel counter.
#define tShipFrames data[0]
#define tSmokeCounter data[1]
#define tTravelCounter data[2]

// Wake and smoke data: 0 the counter.
#define sCounter data[0]

static void CreateWakeBehindBoat(const Sprite *ship)
{
    u8 spriteId = CreateSprite(&sWakeSpriteTemplate, ship->x + ship->x2 + 80, 109, 255);
    if (spriteId == SPRITE_NONE)
        return;
    gSprites[spriteId].oam.priority = 2;
    gSprites[spriteId].oam.paletteNum = 10;
}

static void CreateSmokeSprite(const Sprite *ship)
{
    s16 x = ship->x + ship->x2 + 49;
    if (x < -32)
        return;
    u8 spriteId = CreateSprite(&sSmokeSpriteTemplate, x, 78, 8);
    if (spriteId == SPRITE_NONE)
        return;
    gSprites[spriteId].oam.paletteNum = 10;
}

void WakeSpriteCallback(Sprite *sprite)
{
    const Sprite *ship = ShipSprite();
    if (ship == nullptr)
    {
        DestroySprite(sprite);
        return;
    }
    sprite->x = ship->x + ship->x2 + 80;
    if (sprite->sCounter < 132)
        sprite->sCounter++;
    sprite->x2 = sprite->sCounter / 6;
    if (sprite->x + sprite->x2 < -18)
        DestroySprite(sprite);
}

void SmokeSpriteCallback(Sprite *sprite)
{
    sprite->sCounter++;
    sprite->x2 = sprite->sCounter / 4;
    if (sprite->animEnded)
        DestroySprite(sprite);
}

// The ship's object is missing: the scene ends at once and the script goes
// on.
static void EndShipScene(u8 taskId)
{
    DestroyTask(taskId);
    ScriptContext_Enable();
}

u16 DoSSCorvinaDepartureCutscene(void)
{
    if (ShipSprite() == nullptr || CreateTask(Task_SSCorvinaInit, 8) == TASK_NONE)
    {
        ScriptContext_Enable();
        return 0;
    }
    PlaySE(SE_SHIP);
    return 0;
}

void Task_SSCorvinaInit(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (++tShipFrames < 50)
        return;
    Sprite *ship = ShipSprite();
    if (ship == nullptr)
    {
        EndShipScene(taskId);
        return;
    }
    LoadShipSprites();
    CreateWakeBehindBoat(ship);
    tShipFrames = 0;
    gTasks[taskId].func = Task_SSCorvinaRun;
}

void Task_SSCorvinaRun(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    Sprite *ship = ShipSprite();
    if (ship == nullptr)
    {
        FreeSpriteTilesByTag(SHIP_WAKE_TILE_TAG);
        FreeSpriteTilesByTag(SHIP_SMOKE_TILE_TAG);
        EndShipScene(taskId);
        return;
    }
    tSmokeCounter += SMOKE_STEP;
    if (tSmokeCounter == SMOKE_PERIOD)
    {
        tSmokeCounter = 0;
        CreateSmokeSprite(ship);
    }
    tTravelCounter += TRAVEL_STEP;
    ship->x2 = tTravelCounter / 5;
    if (ship->x + ship->x2 < -120)
    {
        PlaySE(SE_SHIP);
        tShipFrames = 0;
        gTasks[taskId].func = Task_SSCorvinaFinish;
    }
}

void Task_SSCorvinaFinish(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (++tShipFrames < 40)
        return;
    FreeSpriteTilesByTag(SHIP_WAKE_TILE_TAG);
    FreeSpriteTilesByTag(SHIP_SMOKE_TILE_TAG);
    EndShipScene(taskId);
}

// --- Escalator ---

#define ESCALATOR_STAGES 8
#define METATILE_IMPASSABLE 0xC00

static const s16 sEscalatorMetatiles_BottomNextRail[3] = {0x308, 0x30A, 0x2D0};
static const s16 sEscalatorMetatiles_BottomRail[3] = {0x309, 0x30B, 0x2D1};
static const s16 sEscalatorMetatiles_BottomNext[3] = {0x310, 0x312, 0x2D8};
static const s16 sEscalatorMetatiles_Bottom[3] = {0x311, 0x313, 0x2D9};
static const s16 sEscalatorMetatiles_TopNext[3] = {0x2E3, 0x316, 0x314};
static const s16 sEscalatorMetatiles_Top[3] = {0x2E4, 0x317, 0x315};
static const s16 sEscalatorMetatiles_TopNextRail[3] = {0x2EB, 0x31E, 0x31C};

// Each stage's triple and the collision bits it adds; stage 7 draws nothing.
struct EscalatorStage
{
    const s16 *metatiles;
    u16 bits;
};
static const EscalatorStage sEscalatorStages[ESCALATOR_STAGES - 1] = {
    {sEscalatorMetatiles_BottomNextRail, 0},
    {sEscalatorMetatiles_BottomRail, 0},
    {sEscalatorMetatiles_BottomNext, METATILE_IMPASSABLE},
    {sEscalatorMetatiles_Bottom, 0},
    {sEscalatorMetatiles_TopNext, METATILE_IMPASSABLE},
    {sEscalatorMetatiles_Top, 0},
    {sEscalatorMetatiles_TopNextRail, 0},
};

u8 sEscalatorTaskId = TASK_NONE;

#define tEscStage data[0]
#define tEscFrame data[1]
#define tEscGoingUp data[2]
#define tEscDrawPending data[3]
#define tEscPlayerX data[4]
#define tEscPlayerY data[5]

static void SetEscalatorMetatile(u8 taskId, const s16 *metatiles, u16 bits)
{
    s16 *data = gTasks[taskId].data;
    s16 frame = tEscFrame;
    for (s16 y = tEscPlayerY - 1; y <= tEscPlayerY + 1; y++)
    {
        for (s16 x = tEscPlayerX - 1; x <= tEscPlayerX + 1; x++)
        {
            s32 id = (s32)MapGridGetMetatileIdAt(x, y);
            if (!tEscGoingUp)
            {
                if (id == metatiles[frame])
                    MapGridSetMetatileIdAt(x, y, (u16)(metatiles[(frame + 1) % 3] | bits));
            }
            else if (frame == 2)
            {
                if (id == metatiles[0])
                    MapGridSetMetatileIdAt(x, y, (u16)(metatiles[2] | bits));
            }
            else if (id == metatiles[2 - frame])
            {
                MapGridSetMetatileIdAt(x, y, (u16)(metatiles[1 - frame] | bits));
            }
        }
    }
}

void Task_DrawEscalator(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    tEscDrawPending = TRUE;
    if (tEscStage >= 0 && tEscStage < ESCALATOR_STAGES - 1)
        SetEscalatorMetatile(taskId, sEscalatorStages[tEscStage].metatiles, sEscalatorStages[tEscStage].bits);
    tEscStage = (s16)((tEscStage + 1) % ESCALATOR_STAGES);
    if (tEscStage == 0)
    {
        DrawWholeMapView();
        tEscFrame = (s16)((tEscFrame + 1) % 3);
        tEscDrawPending = FALSE;
    }
}

u8 CreateEscalatorTask(bool8 goingUp)
{
    u8 taskId = CreateTask(Task_DrawEscalator, 0);
    if (taskId == TASK_NONE)
        return taskId;
    s16 *data = gTasks[taskId].data;
    PlayerGetDestCoords(&tEscPlayerX, &tEscPlayerY);
    tEscStage = 0;
    tEscFrame = 0;
    tEscGoingUp = goingUp;
    Task_DrawEscalator(taskId);
    return taskId;
}

void StartEscalator(bool8 goingUp)
{
    sEscalatorTaskId = CreateEscalatorTask(goingUp);
}

static bool8 EscalatorTaskRuns(void)
{
    return sEscalatorTaskId < NUM_TASKS && gTasks[sEscalatorTaskId].isActive &&
           gTasks[sEscalatorTaskId].func == Task_DrawEscalator;
}

void StopEscalator(void)
{
    if (EscalatorTaskRuns())
        DestroyTask(sEscalatorTaskId);
    sEscalatorTaskId = TASK_NONE;
}

bool8 IsEscalatorMoving(void)
{
    if (!EscalatorTaskRuns())
        return FALSE;
    const s16 *data = gTasks[sEscalatorTaskId].data;
    return tEscDrawPending || tEscFrame != 2;
}

// --- Teleporter ---

#define METATILE_HOUSING_EVEN_TOP 0xEB5
#define METATILE_HOUSING_EVEN_BOTTOM 0xEB7
#define METATILE_HOUSING_ODD_TOP 0xEB6
#define METATILE_HOUSING_ODD_BOTTOM 0xEB8
#define METATILE_HOUSING_TOP 0xE8A
#define METATILE_HOUSING_BOTTOM 0xE96
#define METATILE_CABLE_CAR_TOP 0xEB9
#define METATILE_CABLE_CAR_BOTTOM 0xEBA
#define METATILE_CABLE_TOP 0xE85
#define METATILE_CABLE_BOTTOM 0xEB4

// Data: 0 the frame in the period, 1 the period, 2 and 3 the tile.
#define tTeleFrame data[0]
#define tTelePeriod data[1]
#define tTeleX data[2]
#define tTeleY data[3]

static void SetAndDrawPair(s16 x, s16 y, s16 below, u16 top, u16 bottom)
{
    MapGridSetMetatileIdAt(x, y, top);
    MapGridSetMetatileIdAt(x, y + below, bottom);
    CurrentMapDrawMetatileAt(x, y);
    CurrentMapDrawMetatileAt(x, y + below);
}

u16 AnimateTeleporterHousing(void)
{
    u8 taskId = CreateTask(Task_DrawTeleporterHousing, 0);
    if (taskId == TASK_NONE)
        return 0;
    s16 *data = gTasks[taskId].data;
    PlayerGetDestCoords(&tTeleX, &tTeleY);
    tTeleY -= 5;
    tTeleX += gSpecialVar_0x8004 == 0 ? 6 : -1;
    return 0;
}

void Task_DrawTeleporterHousing(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (tTeleFrame == 0)
    {
        if (tTelePeriod & 1)
            SetAndDrawPair(tTeleX, tTeleY, 2, METATILE_HOUSING_ODD_TOP, METATILE_HOUSING_ODD_BOTTOM);
        else
            SetAndDrawPair(tTeleX, tTeleY, 2, METATILE_HOUSING_EVEN_TOP, METATILE_HOUSING_EVEN_BOTTOM);
    }
    if (++tTeleFrame < 16)
        return;
    tTeleFrame = 0;
    if (++tTelePeriod == 13)
    {
        SetAndDrawPair(tTeleX, tTeleY, 2, METATILE_HOUSING_TOP, METATILE_HOUSING_BOTTOM);
        DestroyTask(taskId);
    }
}

u16 AnimateTeleporterCable(void)
{
    u8 taskId = CreateTask(Task_DrawTeleporterCable, 0);
    if (taskId == TASK_NONE)
        return 0;
    s16 *data = gTasks[taskId].data;
    PlayerGetDestCoords(&tTeleX, &tTeleY);
    tTeleX += 4;
    tTeleY -= 5;
    return 0;
}

void Task_DrawTeleporterCable(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (tTeleFrame == 0)
    {
        if (tTelePeriod != 0)
        {
            SetAndDrawPair(tTeleX, tTeleY, 1, METATILE_CABLE_TOP, METATILE_CABLE_BOTTOM);
            if (tTelePeriod == 4)
            {
                DestroyTask(taskId);
                return;
            }
            tTeleX--;
        }
        SetAndDrawPair(tTeleX, tTeleY, 1, METATILE_CABLE_CAR_TOP, METATILE_CABLE_CAR_BOTTOM);
    }
    if (++tTeleFrame == 4)
    {
        tTeleFrame = 0;
        tTelePeriod++;
    }
}

// --- Cable car tilemaps ---

void CableCarUtil_FillWrapped(u16 *tilemap, u16 value, u8 left, u8 top, u8 width, u8 height)
{
    for (u32 row = 0; row < height; row++)
        for (u32 col = 0; col < width; col++)
            tilemap[((top + row) % 32) * 32 + (left + col) % 32] = value;
}

void CableCarUtil_CopyWrapped(u16 *tilemap, const u16 *src, u8 left, u8 top, u8 width, u8 height)
{
    for (u32 row = 0; row < height; row++)
        for (u32 col = 0; col < width; col++)
            tilemap[((top + row) % 32) * 32 + (left + col) % 32] = src[row * width + col];
}

// --- Porthole ---

void FieldCB_ShowPortholeView(void)
{
}

u16 LookThroughPorthole(void)
{
    return 0;
}

u8 FieldSpecialScene_Dummy0(void)
{
    return 0;
}

void FieldSpecialScene_Dummy1(void)
{
}

void FieldSpecialScene_Dummy2(void)
{
}

void FieldSpecialScene_Dummy3(void)
{
}
