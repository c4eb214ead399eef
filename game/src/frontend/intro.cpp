// The opening cinematic: the set-up, the logo scene (window, shooting star,
// name sparkles, the lettering and the logo), the grass close-up, the forest
// pan and the exit to the title screen; A, Select or Start skips to that
// exit. The fight of the third scene is in intro_fight.cpp.
#include "intro_internal.h"

// The array sizes double as loading limits. LoadPalette and DecompressInto are given sizeof of
// these arrays, so a changed element count also changes how many colours are loaded or how many
// packed bytes the decompressor may read.
PC_ASSET_DATA(BgTemplate, sBgTemplates_BrightfoldScene, 2);
PC_ASSET_DATA(BgTemplate, sBgTemplates_Scene1, 2);
PC_ASSET_DATA(BgTemplate, sBgTemplates_Scene2, 4);
PC_ASSET_DATA(BgTemplate, sBgTemplates_Scene3, 2);
PC_ASSET_DATA(WindowTemplate, sIntroWindowTemplates, 2);
PC_ASSET_DATA(u16, sBrightfoldBg_Pal, 16);
PC_ASSET_DATA(u32, sBrightfoldBg_Gfx, INTRO_LZ_WORDS(INTRO_BG_TILES_SIZE));
PC_ASSET_DATA(u32, sBrightfoldBg_Map, INTRO_LZ_WORDS(INTRO_BG_MAP_SIZE));
PC_ASSET_DATA(u16, sBrightfoldLogo_Pal, 16);
PC_ASSET_DATA(u32, sBrightfoldText_Gfx, INTRO_LZ_WORDS(INTRO_TEXT_GFX_SIZE));
PC_ASSET_DATA(u32, sBrightfoldLogo_Gfx, INTRO_LZ_WORDS(INTRO_LOGO_GFX_SIZE));
PC_ASSET_DATA(u16, sScene1_Grass_Pal, 16);
PC_ASSET_DATA(u16, sScene1_Bg_Pal, 16);
PC_ASSET_DATA(u32, sScene1_Bg_Gfx, INTRO_LZ_WORDS(INTRO_BG_TILES_SIZE));
PC_ASSET_DATA(u32, sScene1_Bg_Map, INTRO_LZ_WORDS(INTRO_BG_MAP_SIZE));
PC_ASSET_DATA(u32, sScene1_Grass_Gfx, INTRO_LZ_WORDS(INTRO_BG_TILES_SIZE));
PC_ASSET_DATA(u32, sScene1_Grass_Map, INTRO_LZ_WORDS(INTRO_BG_MAP_SIZE));
PC_ASSET_DATA(u16, sScene2_Bg_Pal, 48);
PC_ASSET_DATA(u16, sShadegrin_Pal, 16);
PC_ASSET_DATA(u16, sScene2_SpikehornClose_Pal, 16);
PC_ASSET_DATA(u32, sScene2_Bg_Gfx, INTRO_LZ_WORDS(INTRO_BG_TILES_SIZE));
PC_ASSET_DATA(u32, sScene2_Bg_Map, INTRO_LZ_WORDS(INTRO_BG_MAP_SIZE));
PC_ASSET_DATA(u32, sScene2_Plants_Gfx, INTRO_LZ_WORDS(INTRO_BG_TILES_SIZE));
PC_ASSET_DATA(u32, sScene2_Plants_Map, INTRO_LZ_WORDS(INTRO_BG_MAP_SIZE));
PC_ASSET_DATA(u32, sScene2_SpikehornClose_Gfx, INTRO_LZ_WORDS(INTRO_BG_TILES_SIZE));
PC_ASSET_DATA(u32, sScene2_SpikehornClose_Map, INTRO_LZ_WORDS(INTRO_BG_MAP_SIZE));
PC_ASSET_DATA(u32, sScene2_ShadegrinClose_Gfx, INTRO_LZ_WORDS(INTRO_BG_TILES_SIZE));
PC_ASSET_DATA(u32, sScene2_ShadegrinClose_Map, INTRO_LZ_WORDS(INTRO_BG_MAP_SIZE));
PC_ASSET_DATA(u16, sScene3_Bg_Pal, 32);
PC_ASSET_DATA(u32, sScene3_Bg_Gfx, INTRO_LZ_WORDS(INTRO_BG_TILES_SIZE));
PC_ASSET_DATA(u32, sScene3_Bg_Map, INTRO_LZ_WORDS(INTRO_BG_MAP_SIZE));
PC_ASSET_DATA(u32, sScene3_ShadegrinAnim_Gfx, INTRO_LZ_WORDS(INTRO_BG_TILES_SIZE));
PC_ASSET_DATA(u32, sScene3_ShadegrinAnim_Map, INTRO_LZ_WORDS(INTRO_BG_MAP_SIZE));
PC_ASSET_DATA(IntroSheet, sIntroSpriteSheetGfx, 12);
PC_ASSET_DATA(u16, sIntroSpriteSheetSizes, 12);
PC_ASSET_DATA(IntroPalette, sIntroSpritePals, 12);
PC_ASSET_DATA(OamData, sIntroOamData, INTRO_OAM_COUNT);
PC_ASSET_DATA(IntroAnim, sIntroAnims, INTRO_ANIM_COUNT);
PC_ASSET_DATA(IntroAffineAnim, sIntroAffineAnims, INTRO_AFFINE_COUNT);
PC_ASSET_DATA(IntroCoord, sTextSparkleCoords, INTRO_TEXT_SPARKLE_COORDS);
PC_ASSET_DATA(IntroCoord, sShadegrinZoomMatrixAnchors, INTRO_ZOOM_ANCHORS);
PC_ASSET_DATA(s16, sTextSparkleStep, 1);

// Display, window and blend register bits.
#define DISPCNT_OBJ_1D_MAP 0x0040
#define DISPCNT_OBJ_ON 0x1000
#define DISPCNT_WIN1_ON 0x4000
// The high byte of WININ belongs to window 1. Its six set bits let the four backgrounds, the
// sprites and the colour effects show inside that window.
#define WININ_WIN1_ALL 0x3F00
// In BLDCNT the low six bits pick the first target, 0x40 selects alpha blending, and 0x3F00 makes
// all layers second targets. Here 0x04 is BG2; in the next mask 0x10 is the sprites.
#define BLDCNT_BG2_OVER_ALL 0x3F44
#define BLDCNT_OBJ_OVER_ALL 0x3F50
#define BLDCNT_TGT1_BG2 0x0004

// The star starts 8 pixels beyond the right edge of the 240-pixel screen, so it flies into view
// instead of popping up.
#define STAR_START_X 248
#define STAR_START_Y 55
#define LOGO_ART_X 120
#define LOGO_ART_Y 70
// Sparkles from the star are created within these columns alone; BFLDScene_CreateStarSparkle drops
// those that would start outside.
#define SPARKLE_MIN_X 1
#define SPARKLE_MAX_X 239

// --- Sprite templates ---

static const AnimSeq sAnims_Star[1] = {sIntroAnims[INTRO_ANIM_STAR]};
static const AnimSeq sAnims_SparklesSmall[2] = {sIntroAnims[INTRO_ANIM_SPARKLES_SMALL],
                                                sIntroAnims[INTRO_ANIM_SPARKLES_SMALL + 1]};
static const AnimSeq sAnims_SparklesBig[1] = {sIntroAnims[INTRO_ANIM_SPARKLES_BIG]};
static const AnimSeq sAnims_Logo[1] = {sIntroAnims[INTRO_ANIM_BFLD_LOGO]};
static const AnimSeq sAnims_Scene2Spikehorn[1] = {sIntroAnims[INTRO_ANIM_SCENE2_SPIKEHORN]};
static const AnimSeq sAnims_Scene2Shadegrin[1] = {sIntroAnims[INTRO_ANIM_SCENE2_SHADEGRIN]};
// Entry n of such a table is the animation row at the start index plus n, so the position in the
// table is the animation number to give when starting one. Reordering the entries changes what the
// callers get.
static const AnimSeq sAnims_Scene3Spikehorn[5] = {
    sIntroAnims[INTRO_ANIM_SCENE3_SPIKEHORN], sIntroAnims[INTRO_ANIM_SCENE3_SPIKEHORN + 1],
    sIntroAnims[INTRO_ANIM_SCENE3_SPIKEHORN + 2], sIntroAnims[INTRO_ANIM_SCENE3_SPIKEHORN + 3],
    sIntroAnims[INTRO_ANIM_SCENE3_SPIKEHORN + 4]};
static const AnimSeq sAnims_Grass[1] = {sIntroAnims[INTRO_ANIM_SCENE3_GRASS]};
static const AnimSeq sAnims_Scene3Shadegrin[4] = {
    sIntroAnims[INTRO_ANIM_SCENE3_SHADEGRIN], sIntroAnims[INTRO_ANIM_SCENE3_SHADEGRIN + 1],
    sIntroAnims[INTRO_ANIM_SCENE3_SHADEGRIN + 2], sIntroAnims[INTRO_ANIM_SCENE3_SHADEGRIN + 3]};
static const AnimSeq sAnims_Swipe[2] = {sIntroAnims[INTRO_ANIM_SCENE3_SWIPE],
                                        sIntroAnims[INTRO_ANIM_SCENE3_SWIPE + 1]};
static const AnimSeq sAnims_RecoilDust[1] = {sIntroAnims[INTRO_ANIM_SCENE3_RECOIL_DUST]};
static const AffineAnimSeq sAffineAnims_Spikehorn[2] = {sIntroAffineAnims[INTRO_AFFINE_SPIKEHORN],
                                                        sIntroAffineAnims[INTRO_AFFINE_SPIKEHORN + 1]};
static const AffineAnimSeq sAffineAnims_Shadegrin[2] = {sIntroAffineAnims[INTRO_AFFINE_SHADEGRIN],
                                                        sIntroAffineAnims[INTRO_AFFINE_SHADEGRIN + 1]};

static void SpriteCB_Star(Sprite *sprite);
static void SpriteCB_SparklesSmall_Star(Sprite *sprite);
static void SpriteCB_SparklesSmall_Name(Sprite *sprite);
static void SpriteCB_SparklesBig(Sprite *sprite);

// The templates name their tiles and palettes by tag and leave the image list empty, so the
// matching sheets and palettes have to be loaded before a sprite is created from them.
static const SpriteTemplate sSpriteTemplate_Star = {
    GFXTAG_STAR, PALTAG_STAR, &sIntroOamData[INTRO_OAM_STAR], sAnims_Star, {}, gDummySpriteAffineAnimTable, SpriteCB_Star};
// The dummy callback is a placeholder. Both creators of small sparkles fill in the data words
// first and then install their own callback, as the two kinds use those words differently.
static const SpriteTemplate sSpriteTemplate_SparklesSmall = {
    GFXTAG_SPARKLES_SMALL, PALTAG_SPARKLES, &sIntroOamData[INTRO_OAM_SPARKLES_SMALL], sAnims_SparklesSmall, {}, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
static const SpriteTemplate sSpriteTemplate_SparklesBig = {
    GFXTAG_SPARKLES_BIG, PALTAG_SPARKLES, &sIntroOamData[INTRO_OAM_SPARKLES_BIG], sAnims_SparklesBig, {}, gDummySpriteAffineAnimTable, SpriteCB_SparklesBig};
static const SpriteTemplate sSpriteTemplate_BrightfoldLogoArt = {
    GFXTAG_BFLD_LOGO, PALTAG_BFLD, &sIntroOamData[INTRO_OAM_BFLD_LOGO], sAnims_Logo, {}, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
static const SpriteTemplate sSpriteTemplate_Scene2_Spikehorn = {
    GFXTAG_SCENE2_SPIKEHORN, PALTAG_SPIKEHORN, &sIntroOamData[INTRO_OAM_SCENE2_SPIKEHORN], sAnims_Scene2Spikehorn, {}, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
static const SpriteTemplate sSpriteTemplate_Scene2_Shadegrin = {
    GFXTAG_SCENE2_SHADEGRIN, PALTAG_SHADEGRIN, &sIntroOamData[INTRO_OAM_SCENE2_SHADEGRIN], sAnims_Scene2Shadegrin, {}, gDummySpriteAffineAnimTable, SpriteCallbackDummy};
// In C++ a const at file scope stays private to its file unless it was declared extern beforehand.
// This template and the four after it lack static, and need such a declaration if the fight code
// is to use them.
const SpriteTemplate sSpriteTemplate_Scene3_Spikehorn = {
    GFXTAG_SCENE3_SPIKEHORN, PALTAG_SPIKEHORN, &sIntroOamData[INTRO_OAM_SCENE3_SPIKEHORN], sAnims_Scene3Spikehorn, {}, sAffineAnims_Spikehorn, SpriteCallbackDummy};
const SpriteTemplate sSpriteTemplate_Grass = {
    GFXTAG_SCENE3_GRASS, PALTAG_SCENE3_GRASS, &sIntroOamData[INTRO_OAM_SCENE3_GRASS], sAnims_Grass, {}, gDummySpriteAffineAnimTable, SpriteCB_Grass};
const SpriteTemplate sSpriteTemplate_Scene3_Shadegrin = {
    GFXTAG_SCENE3_SHADEGRIN, PALTAG_SHADEGRIN, &sIntroOamData[INTRO_OAM_SCENE3_SHADEGRIN], sAnims_Scene3Shadegrin, {}, sAffineAnims_Shadegrin, SpriteCallbackDummy};
const SpriteTemplate sSpriteTemplate_ShadegrinSwipe = {
    GFXTAG_SCENE3_SWIPE, PALTAG_SCENE3_SWIPE, &sIntroOamData[INTRO_OAM_SCENE3_SWIPE], sAnims_Swipe, {}, gDummySpriteAffineAnimTable, SpriteCB_ShadegrinSwipe};
const SpriteTemplate sSpriteTemplate_SpikehornRecoilDust = {
    GFXTAG_SCENE3_RECOIL_DUST, PALTAG_SCENE3_RECOIL_DUST, &sIntroOamData[INTRO_OAM_SCENE3_RECOIL_DUST], sAnims_RecoilDust, {}, gDummySpriteAffineAnimTable, SpriteCB_RecoilDust};

// The loaders receive the lengths of these four tag lists as literal numbers (5, 3, 7 and 5), so
// adding or removing a tag means changing the count at the call too.
static const u8 sBrightfoldSheetTags[5] = {GFXTAG_STAR, GFXTAG_SPARKLES_SMALL, GFXTAG_SPARKLES_BIG, GFXTAG_BFLD_LOGO,
                                           GFXTAG_PRESENTS};
static const u8 sBrightfoldPaletteTags[3] = {PALTAG_STAR, PALTAG_SPARKLES, PALTAG_BFLD};
static const u8 sFightSceneSheetTags[7] = {GFXTAG_SCENE3_SPIKEHORN, GFXTAG_SCENE2_SHADEGRIN, GFXTAG_SCENE2_SPIKEHORN,
                                           GFXTAG_SCENE3_GRASS, GFXTAG_SCENE3_SHADEGRIN, GFXTAG_SCENE3_SWIPE,
                                           GFXTAG_SCENE3_RECOIL_DUST};
static const u8 sFightScenePaletteTags[5] = {PALTAG_SHADEGRIN, PALTAG_SPIKEHORN, PALTAG_SCENE3_GRASS,
                                             PALTAG_SCENE3_SWIPE, PALTAG_SCENE3_RECOIL_DUST};

// --- Tunables and generators ---

s16 sSpikehornJumpMult;
s16 sSpikehornAnimDelayTime;
s16 sSpikehornJumpDiv;
s16 sSpikehornRecoilReturnTime;
static s16 sStarSpeedX;
static s16 sStarSpeedY;
static s16 sStarSparklesXmodMask;
static s16 sStarSparklesSpawnRate;
static s16 sStarSparklesFlickerStartTime;
static s16 sStarSparklesDestroySpriteTime;
static s16 sStarSparklesGravityShift;
static s16 sStarSparklesXspeed;
static s16 sStarSparklesYspeed;
static s16 sStarSparklesXprecision;
static s16 sStarSparklesYprecision;
// Vertical offset of the next star sparkle. It cycles through -3 to 3 and keeps its value between
// calls, so successive sparkles fan out above and below the star.
static s16 sStarSparkleRowOffset = -3;
u16 sRecoilDustState;

// A linear congruential step; the unsigned arithmetic wraps at 32 bits by design. The star
// callback takes the upper 16 bits of the result, because the low bits of such a generator repeat
// after short periods.
static u32 IntroRandomStep(u32 state)
{
    return state * 1103515245u + 24691u;
}

// The sine table over a full turn, for any index.
s16 IntroSine(s32 index)
{
    return gSineTable[index & 0xFF];
}

// Each tag is used twice: as the index into the size and graphics tables and as the tag under
// which the sheet is registered. It must therefore be below 12, the length of those tables.
static void LoadSheetsByTag(const u8 *tags, u8 count)
{
    for (u8 i = 0; i < count; i++)
    {
        u16 size = sIntroSpriteSheetSizes[tags[i]];
        // The size is capped at INTRO_SHEET_SIZE, so a larger entry in the size table cannot
        // announce more than one sheet's worth of bytes.
        if (size > INTRO_SHEET_SIZE)
            size = INTRO_SHEET_SIZE;
        CompressedSpriteSheet sheet = {sIntroSpriteSheetGfx[tags[i]], size, tags[i]};
        LoadCompressedSpriteSheet(&sheet);
    }
}

static void LoadPalettesByTag(const u8 *tags, u8 count)
{
    for (u8 i = 0; i < count; i++)
    {
        SpritePalette palette = {sIntroSpritePals[tags[i]], tags[i]};
        LoadSpritePalette(&palette);
    }
}

// Turns a sprite id into a pointer and any id outside the sprite array into null. Callers can then
// store the result of CreateSprite directly and test for null later, instead of indexing gSprites
// with a failure value.
Sprite *SpriteOrNull(u8 spriteId)
{
    return spriteId < MAX_SPRITES ? &gSprites[spriteId] : nullptr;
}

void SpriteCB_IntroIdle(Sprite *sprite)
{
    (void)sprite;
}

// --- Set-up and the driving task ---

void Intro_ResetGpuRegs(void)
{
    // The display goes off before the other registers change, so no half-reset picture is shown.
    // The last write enables just the sprites; backgrounds come back one by one through ShowBg.
    SetGpuReg(REG_OFFSET_DISPCNT, 0);
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
    SetGpuReg(REG_OFFSET_BLDALPHA, 0);
    SetGpuReg(REG_OFFSET_BLDY, 0);
    // The scroll registers are 16 bits wide and lie next to each other, hence the step of 2 from
    // the first horizontal to the last vertical offset.
    for (u8 reg = REG_OFFSET_BG0HOFS; reg <= REG_OFFSET_BG3VOFS; reg += 2)
        SetGpuReg(reg, 0);
    SetGpuReg(REG_OFFSET_DISPCNT, DISPCNT_OBJ_ON | DISPCNT_OBJ_1D_MAP);
}

// The order matters within a frame. Tasks run first and may create or move sprites, AnimateSprites
// then runs the sprite callbacks, and only after that is the OAM buffer built, so a sprite made by
// a scene step appears with its first movement already applied.
void CB2_Intro(void)
{
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

// Copies what CB2_Intro prepared to the hardware during vertical blank. Scene set-up code takes
// this callback out while it loads, so that a half-built palette is not sent to the screen.
void VBlankCB_Intro(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

// Moves the cinematic to another step and starts it at state 0. The timer is left as it was, so
// each step that counts frames must clear ptr->timer itself before counting.
void SetIntroCB(IntroSequenceData *ptr, IntroCallback callback)
{
    ptr->callback = callback;
    ptr->state = 0;
}

// The pointer is wider than one 16-bit task word and is spread over several, starting at data[0].
// Those words of the driving task must not be used for anything else.
static IntroSequenceData *TaskRecord(u8 taskId)
{
    return (IntroSequenceData *)PcGetWordsPtr(&gTasks[taskId].data[0]);
}

void Task_CallIntroCallback(u8 taskId)
{
    IntroSequenceData *ptr = TaskRecord(taskId);
    if (ptr == nullptr)
    {
        DestroyTask(taskId);
        SetMainCallback2(CB2_InitTitleScreen);
        return;
    }
    // The skip is checked before the callback runs, so the exit begins in the same frame as the
    // key press. Excluding the exit callback keeps a second press from sending a running exit back
    // to state 0.
    if ((gMain.newKeys & (A_BUTTON | SELECT_BUTTON | START_BUTTON)) && ptr->callback != IntroCB_ExitToTitleScreen)
        SetIntroCB(ptr, IntroCB_ExitToTitleScreen);
    // The callback may be the exit step, which frees the record and destroys this task. Nothing
    // after this call may touch ptr.
    ptr->callback(ptr);
}

// The record and its driving task; false when either cannot be had.
static bool8 CreateIntroRecordAndTask(void)
{
    IntroSequenceData *ptr = (IntroSequenceData *)AllocZeroed(sizeof(IntroSequenceData));
    if (ptr == nullptr)
        return FALSE;
    // The first callback is installed before the task exists, so the driver has something valid to
    // call on its first run.
    SetIntroCB(ptr, IntroCB_Init);
    u8 taskId = CreateTask(Task_CallIntroCallback, 3);
    if (taskId == TASK_NONE)
    {
        // On failure the record is freed here, because no task holds its address and nothing else
        // could release it.
        Free(ptr);
        return FALSE;
    }
    ptr->taskId = taskId;
    PcSetWordsPtr(&gTasks[taskId].data[0], ptr);
    return TRUE;
}

// Needs the heap and the task list to be initialised already: the record is allocated from the one
// and the driver is created in the other.
void StartIntroSequence(void)
{
    CreateIntroRecordAndTask();
}

// Runs once per frame as the main callback and advances through gMain.state. Any value other than
// 1 or 2 does the full reset; state 1 queues the first background; state 2 waits for those copies,
// creates the record and hands over to CB2_Intro.
void CB2_SetUpIntro(void)
{
    switch (gMain.state)
    {
    default:
        SetVBlankCallback(nullptr);
        SetGpuReg(REG_OFFSET_DISPCNT, 0);
        // The heap is set up before anything that allocates from it. The intro record comes from
        // this heap two states later, so resetting it again after that would leave the driving
        // task with a dead pointer.
        InitHeap(gHeap, INTRO_HEAP_SIZE);
        ResetTasks();
        ResetSpriteData();
        FreeAllSpritePalettes();
        ResetPaletteFade();
        ResetTempTileDataBuffers();
        Intro_ResetGpuRegs();
        DmaFill16(3, 0, gPcVram, PC_VRAM_SIZE / 2);
        DmaFill16(3, 0, gPcVram + PC_VRAM_SIZE / 2, PC_VRAM_SIZE / 2);
        DmaFill32(3, 0, gPcOam, PC_OAM_SIZE);
        DmaFill16(3, 0, gPcPltt, PC_PLTT_SIZE);
        FillPalette(RGB_BLACK, 0, 0x400);
        ResetBgsAndClearDma3BusyFlags(FALSE);
        InitBgsFromTemplates(0, sBgTemplates_BrightfoldScene, 2);
        gMain.state = 1;
        break;
    case 1:
        LoadPalette(sBrightfoldBg_Pal, 0, sizeof(sBrightfoldBg_Pal));
        DecompressAndCopyTileDataToVram(BG_BFLD_BACKGROUND, sBrightfoldBg_Gfx, 0, 0, 0);
        DecompressAndCopyTileDataToVram(BG_BFLD_BACKGROUND, sBrightfoldBg_Map, 0, 0, 1);
        // Palette offsets are counted in colours, 16 to a row, so this fills background row 13
        // while the background's own colours sit in row 0.
        LoadPalette(sBrightfoldLogo_Pal, 13 * 16, sizeof(sBrightfoldLogo_Pal));
        gMain.state = 2;
        break;
    case 2:
        // A true result means the temporary buffers are still needed by pending copies, so the
        // state is repeated next frame. The same test guards the loading states of the later
        // scenes.
        if (FreeTempTileDataBuffersIfPossible())
            break;
        if (!CreateIntroRecordAndTask())
        {
            // Without the record there is no cinematic to play.
            SetMainCallback2(CB2_InitTitleScreen);
            break;
        }
        // All colours are blended to black before the frame callbacks are switched, so the layers
        // stay dark until IntroCB_BFLD_OpenWindow lifts the blend.
        BlendPalettes(PALETTES_ALL, 16, RGB_BLACK);
        SetMainCallback2(CB2_Intro);
        SetVBlankCallback(VBlankCB_Intro);
        break;
    }
}

// --- Logo scene ---

static void DecompressInto(const u32 *src, u32 srcSize, u8 *dest, u32 destSize)
{
    // Clearing first gives defined contents: whatever part of the buffer the packed data does not
    // fill stays zero, which also covers a stream that unpacks short.
    memset(dest, 0, destSize);
    PcLZ77UnComp(src, srcSize, dest, destSize);
}

// Copies the 144 by 16 pixel lettering to row 40 of the window. It is a separate step because the
// logo reveal has to draw it a second time.
static void BlitLettering(IntroSequenceData *ptr)
{
    BlitBitmapRectToWindow(WIN_BFLD_TEXT_LOGO, ptr->brightfoldTextGfx, 0, 0, 144, 16, 0, 40, 144, 16);
}

// State 0 unpacks both pictures into the record, where they stay for the logo reveal, and draws
// just the lettering. The layer is not shown yet; state 1 waits until its copy to video memory has
// finished before the window opens.
void IntroCB_Init(IntroSequenceData *ptr)
{
    switch (ptr->state)
    {
    case 0:
        InitWindows(sIntroWindowTemplates);
        DecompressInto(sBrightfoldText_Gfx, sizeof(sBrightfoldText_Gfx), ptr->brightfoldTextGfx,
                       sizeof(ptr->brightfoldTextGfx));
        DecompressInto(sBrightfoldLogo_Gfx, sizeof(sBrightfoldLogo_Gfx), ptr->brightfoldLogoGfx,
                       sizeof(ptr->brightfoldLogoGfx));
        FillBgTilemapBufferRect_Palette0(BG_BFLD_TEXT_LOGO, 0, 0, 0, 32, 32);
        FillWindowPixelBuffer(WIN_BFLD_TEXT_LOGO, 0);
        BlitLettering(ptr);
        PutWindowTilemap(WIN_BFLD_TEXT_LOGO);
        CopyWindowToVram(WIN_BFLD_TEXT_LOGO, COPYWIN_FULL);
        ptr->state++;
        break;
    case 1:
        if (!IsDma3ManagerBusyWithBgCopy())
            SetIntroCB(ptr, IntroCB_BFLD_OpenWindow);
        break;
    }
}

void IntroCB_BFLD_OpenWindow(IntroSequenceData *ptr)
{
    switch (ptr->state)
    {
    case 0:
        SetGpuRegBits(REG_OFFSET_DISPCNT, DISPCNT_WIN1_ON);
        SetGpuReg(REG_OFFSET_WININ, WININ_WIN1_ALL);
        // Zero outside the window hides all layers there, which gives the black bars above and
        // below the picture.
        SetGpuReg(REG_OFFSET_WINOUT, 0);
        SetGpuReg(REG_OFFSET_WIN1H, WIN_RANGE(0, 240));
        SetGpuReg(REG_OFFSET_WIN1V, WIN_RANGE(0, 0));
        ptr->timer = 0;
        ptr->state++;
        break;
    case 1:
        // The window still has no height here, so the background can be enabled and the black
        // blend removed without anything becoming visible.
        ShowBg(BG_BFLD_BACKGROUND);
        BlendPalettes(PALETTES_ALL, 0, RGB_BLACK);
        ptr->state++;
        break;
    case 2:
        ptr->timer += 8;
        if (ptr->timer > 48)
            ptr->timer = 48;
        SetGpuReg(REG_OFFSET_WIN1V, WIN_RANGE(80 - ptr->timer, 80 + ptr->timer));
        if (ptr->timer == 48)
            SetIntroCB(ptr, IntroCB_BFLD_Star);
        break;
    }
}

void IntroCB_BFLD_Star(IntroSequenceData *ptr)
{
    switch (ptr->state)
    {
    case 0:
        PlaySE(INTRO_SE_STAR);
        BFLDScene_LoadGfxCreateStar();
        ptr->timer = 0;
        ptr->state++;
        break;
    case 1:
        // The star needs 43 frames to cross the screen, so the small name sparkles, started after
        // 30, begin while it is still in flight. Another 90 frames pass before the name is
        // revealed.
        if (++ptr->timer >= 30)
        {
            BFLDScene_StartNameSparklesSmall();
            ptr->timer = 0;
            ptr->state++;
        }
        break;
    case 2:
        if (++ptr->timer >= 90)
            SetIntroCB(ptr, IntroCB_BFLD_RevealName);
        break;
    }
}

void IntroCB_BFLD_RevealName(IntroSequenceData *ptr)
{
    switch (ptr->state)
    {
    case 0:
        BFLDScene_StartNameSparklesBig();
        ptr->timer = 0;
        ptr->state++;
        break;
    case 1:
        if (++ptr->timer >= 40)
            ptr->state++;
        break;
    case 2:
        SetGpuReg(REG_OFFSET_BLDCNT, BLDCNT_BG2_OVER_ALL);
        // The text layer's weight goes from 0 to 16 while that of the layers beneath goes from 16
        // to 0. The layer is shown one state later, when the blend already holds it at the
        // transparent end, so it does not flash at full strength.
        StartBlendTask(0, 16, 16, 0, 48, 0);
        ptr->state++;
        break;
    case 3:
        ShowBg(BG_BFLD_TEXT_LOGO);
        ptr->state++;
        break;
    case 4:
        if (!IsBlendTaskActive())
        {
            SetGpuReg(REG_OFFSET_BLDCNT, 0);
            ptr->timer = 0;
            ptr->state++;
        }
        break;
    case 5:
        if (++ptr->timer >= 51)
            SetIntroCB(ptr, IntroCB_BFLD_RevealLogo);
        break;
    }
}

static u8 BFLDScene_CreateLogoSprite(void)
{
    return CreateSprite(&sSpriteTemplate_BrightfoldLogoArt, LOGO_ART_X, LOGO_ART_Y, 4);
}

// Fades the logo in as a sprite, paints the same logo into the text window, then removes the
// sprite. After that the lettering and the logo share one background layer and can be faded out
// together.
void IntroCB_BFLD_RevealLogo(IntroSequenceData *ptr)
{
    switch (ptr->state)
    {
    case 0:
        SetGpuReg(REG_OFFSET_BLDCNT, BLDCNT_OBJ_OVER_ALL);
        StartBlendTask(0, 16, 16, 0, 16, 0);
        ptr->timer = 0;
        ptr->state++;
        break;
    case 1:
        ptr->brightfoldLogoArtSprite = SpriteOrNull(BFLDScene_CreateLogoSprite());
        ptr->state++;
        break;
    case 2:
        if (!IsBlendTaskActive())
        {
            BlitBitmapRectToWindow(WIN_BFLD_TEXT_LOGO, ptr->brightfoldLogoGfx, 0, 0, 32, 64, 56, 6, 32, 64);
            // The logo was just drawn over rows 6 to 69 and columns 56 to 87 of the window, which
            // crosses the lettering in rows 40 to 55. Drawing the lettering again puts it back on
            // top.
            BlitLettering(ptr);
            // The tile map was already copied by IntroCB_Init, so the pixels alone need sending.
            CopyWindowToVram(WIN_BFLD_TEXT_LOGO, COPYWIN_GFX);
            ptr->state++;
        }
        break;
    case 3:
        // The sprite stays until the window pixels have arrived in video memory; destroying it
        // sooner would leave a gap where the logo vanishes for some frames.
        if (!IsDma3ManagerBusyWithBgCopy())
        {
            if (ptr->brightfoldLogoArtSprite != nullptr)
                DestroySprite(ptr->brightfoldLogoArtSprite);
            ptr->brightfoldLogoArtSprite = nullptr;
            ptr->timer = 0;
            ptr->state++;
        }
        break;
    case 4:
        if (++ptr->timer >= 91)
        {
            // Adds BG2 to the first targets, since the logo and lettering now lie on that layer.
            // The weights then run the other way, from 16 down to 0, to fade it out.
            SetGpuRegBits(REG_OFFSET_BLDCNT, BLDCNT_TGT1_BG2);
            StartBlendTask(16, 0, 0, 16, 20, 0);
            ptr->state++;
        }
        break;
    case 5:
        if (!IsBlendTaskActive())
        {
            HideBg(BG_BFLD_TEXT_LOGO);
            ptr->state++;
        }
        break;
    case 6:
        // Clears the logo scene's remaining sprites and palettes after the text layer is hidden.
        // This makes room for the fight graphics that IntroCB_Scene1 loads in its first state.
        ResetSpriteData();
        FreeAllSpritePalettes();
        ptr->timer = 0;
        ptr->state++;
        break;
    case 7:
        if (++ptr->timer >= 21)
        {
            SetGpuReg(REG_OFFSET_BLDCNT, 0);
            SetIntroCB(ptr, IntroCB_Scene1);
        }
        break;
    }
}

// --- Star and sparkles ---

#define sStarX data[0]
#define sStarY data[1]
#define sStarSpdX data[2]
#define sStarSpdY data[3]
#define sStarWobble data[4]
#define sStarFrame data[5]

// Sets the star's tunables on each run, before the star exists, because its callback and the
// sparkles read them every frame. The sheets and palettes loaded here also serve the name sparkles
// and the logo sprite.
void BFLDScene_LoadGfxCreateStar(void)
{
    LoadSheetsByTag(sBrightfoldSheetTags, 5);
    LoadPalettesByTag(sBrightfoldPaletteTags, 3);
    sStarSpeedX = 96;
    sStarSpeedY = 16;
    sStarSparklesXmodMask = 7;
    sStarSparklesSpawnRate = 8;
    sStarSparklesFlickerStartTime = 90;
    sStarSparklesDestroySpriteTime = 120;
    sStarSparklesXspeed = 1;
    sStarSparklesYspeed = 1;
    sStarSparklesXprecision = 5;
    sStarSparklesYprecision = 5;
    u8 spriteId = CreateSprite(&sSpriteTemplate_Star, STAR_START_X, STAR_START_Y, 0);
    if (spriteId == SPRITE_NONE)
        return;
    Sprite *sprite = &gSprites[spriteId];
    // Position and speed are in sixteenths of a pixel. A speed of 96 is 6 pixels left per frame
    // and 16 is 1 pixel down; 248 * 16 = 3968 fits easily into a 16-bit word.
    sprite->sStarX = STAR_START_X * 16;
    sprite->sStarY = STAR_START_Y * 16;
    sprite->sStarSpdX = sStarSpeedX;
    sprite->sStarSpdY = sStarSpeedY;
    // The generator state is 32 bits wide and takes data[6] and data[7], so neither word is free
    // for other use in the star.
    PcSetWords32(&sprite->data[6], INTRO_STAR_SPARKLE_SEED);
}

static void SpriteCB_Star(Sprite *sprite)
{
    sprite->sStarX -= sprite->sStarSpdX;
    sprite->sStarY += sprite->sStarSpdY;
    sprite->x = sprite->sStarX >> 4;
    sprite->y = sprite->sStarY >> 4;
    sprite->sStarWobble += 48;
    // The wobble word also counts in sixteenths: 48 a frame moves the sine index by 3 of 256
    // steps. Adding 64 starts a quarter turn in. The result goes into y2, so it does not disturb
    // the straight path in y.
    sprite->y2 = IntroSine((sprite->sStarWobble >> 4) + 64) >> 5;
    sprite->sStarFrame++;
    // The test for a rate of zero or less comes first, so the modulo cannot divide by zero. With a
    // rate of 8, frames 1 to 7 spawn a sparkle and frame 8 does not.
    if (sStarSparklesSpawnRate <= 0 || sprite->sStarFrame % sStarSparklesSpawnRate != 0)
    {
        u32 state = IntroRandomStep(PcGetWords32(&sprite->data[6]));
        PcSetWords32(&sprite->data[6], state);
        BFLDScene_CreateStarSparkle(sprite->x, sprite->y + sprite->y2, (u16)(state >> 16));
    }
    // Destruction comes last because the lines above still read the sprite. From 248 at 6 pixels a
    // frame, x is -4 after 42 frames and -10 after 43, which ends the flight.
    if (sprite->x < -8)
        DestroySprite(sprite);
}

void BFLDScene_CreateStarSparkle(s16 x, s16 y, u16 value)
{
    // With a mask of 7 the offset is 2 to 9 pixels, to the right of the star and so behind it. The
    // same number becomes the sideways speed, so sparkles that start further back also drift away
    // faster.
    s16 dx = (s16)((value & sStarSparklesXmodMask) + 2);
    s16 row = sStarSparkleRowOffset;
    if (x + dx >= SPARKLE_MIN_X && x + dx <= SPARKLE_MAX_X)
    {
        u8 spriteId = CreateSprite(&sSpriteTemplate_SparklesSmall, x + dx, y + row, 1);
        if (spriteId != SPRITE_NONE)
        {
            Sprite *sprite = &gSprites[spriteId];
            // With a precision of 5 the words hold 1/32 pixels. For x = 104 and dx = 5 the word
            // starts at 109 * 32 = 3488 and gains 5 a frame; after 32 frames it is 3648, or pixel
            // 114.
            sprite->data[0] = (s16)((x + dx) << sStarSparklesXprecision);
            sprite->data[1] = (s16)((y + row) << sStarSparklesYprecision);
            sprite->data[2] = (s16)(dx * sStarSparklesXspeed);
            sprite->data[3] = (s16)(row * sStarSparklesYspeed);
            sprite->callback = SpriteCB_SparklesSmall_Star;
        }
    }
    // The offset advances even when no sparkle was created, so a skipped one does not stop the
    // cycle.
    if (++sStarSparkleRowOffset > 3)
        sStarSparkleRowOffset = -3;
}

static void SpriteCB_SparklesSmall_Star(Sprite *sprite)
{
    sprite->data[0] += sprite->data[2];
    sprite->data[1] += sprite->data[3];
    sprite->x = sprite->data[0] >> sStarSparklesXprecision;
    sprite->y = sprite->data[1] >> sStarSparklesYprecision;
    // A shift of zero turns the fall off. Otherwise data[4] acts as a growing speed and data[5] as
    // the distance fallen, which is added to y after the straight movement and so does not build
    // up in data[1].
    if (sStarSparklesGravityShift != 0)
    {
        sprite->data[4]++;
        sprite->data[5] += sprite->data[4];
        sprite->y += sprite->data[5] >> sStarSparklesGravityShift;
    }
    sprite->data[7]++;
    // The sparkle blinks on alternate frames from its 91st call and is destroyed on the 121st, or
    // earlier if it leaves the screen at the top or bottom.
    if (sprite->data[7] > sStarSparklesFlickerStartTime)
        sprite->invisible ^= 1;
    if (sprite->data[7] > sStarSparklesDestroySpriteTime || sprite->y < 0 || sprite->y > DISPLAY_HEIGHT)
        DestroySprite(sprite);
}

// Small name sparkles: task words 0 the coordinate index, 1 the pass,
// 2 the frame counter.
static void BFLDScene_Task_NameSparklesSmall(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // A step below 1 is raised to 1, because the counter would otherwise never pass 6 and the task
    // would not end. At a step of 1 a sparkle appears every 7 frames.
    s16 step = sTextSparkleStep[0] > 0 ? sTextSparkleStep[0] : 1;
    data[2] += step;
    if (data[2] <= 6)
        return;
    data[2] = 0;
    const s16 *coord = sTextSparkleCoords[data[0]];
    u8 spriteId = CreateSprite(&sSpriteTemplate_SparklesSmall, coord[0], coord[1], 2);
    if (spriteId != SPRITE_NONE)
    {
        Sprite *sprite = &gSprites[spriteId];
        StartSpriteAnim(sprite, ANIM_SPARKLE_ONCE);
        sprite->data[2] = 120;
        // The callback works on y in sixteenths of a pixel, so the word has to match the position
        // given to CreateSprite or the sparkle would jump on its first frame.
        sprite->data[1] = (s16)(coord[1] * 16);
        sprite->data[3] = data[1];
        sprite->callback = SpriteCB_SparklesSmall_Name;
    }
    // The index moves on whether or not a sprite was available, so the task always ends after two
    // passes. Sparkles carry their pass number in data[3], which decides how they end.
    if (++data[0] >= INTRO_TEXT_SPARKLE_COORDS)
    {
        data[0] = 0;
        if (++data[1] >= 2)
            DestroyTask(taskId);
    }
}

void BFLDScene_StartNameSparklesSmall(void)
{
    CreateTask(BFLDScene_Task_NameSparklesSmall, 1);
}

// Sprite words: 0 the phase, 1 y in 1/16 pixels, 2 the frames left, 3 the
// pass, 4 set while it bounces leftwards.
static void SpriteCB_SparklesSmall_Name(Sprite *sprite)
{
    if (sprite->data[0] == 0)
    {
        sprite->data[1]++;
        sprite->y = sprite->data[1] >> 4;
        if (sprite->y > 74)
        {
            sprite->y = 74;
            sprite->data[1] = 74 * 16;
        }
        if (sprite->animEnded)
        {
            // Each finished animation moves the sparkle 26 pixels sideways, turning before it
            // would leave columns 52 to 188. At x = 170 the next step right would be 196, so it
            // turns and goes to 144.
            if (sprite->data[4] == 0 && sprite->x + 26 > 188)
                sprite->data[4] = 1;
            else if (sprite->data[4] != 0 && sprite->x - 26 < 52)
                sprite->data[4] = 0;
            sprite->x += sprite->data[4] ? -26 : 26;
            StartSpriteAnim(sprite, ANIM_SPARKLE_ONCE);
        }
        if (--sprite->data[2] <= 0)
        {
            // Second-pass sparkles end here. Those of the first pass go on to phase 1 and drop a
            // quarter pixel per frame for 50 frames.
            if (sprite->data[3] != 0)
            {
                DestroySprite(sprite);
                return;
            }
            sprite->data[0] = 1;
            sprite->data[2] = 50;
        }
        return;
    }
    sprite->data[1] += 4;
    sprite->y = sprite->data[1] >> 4;
    if (sprite->animEnded)
        StartSpriteAnim(sprite, ANIM_SPARKLE_LOOP);
    if (--sprite->data[2] <= 0)
        DestroySprite(sprite);
}

// Big name sparkles: task words 0 the coordinate index, 1 the count, 2 the
// frame counter.
static void BFLDScene_Task_NameSparklesBig(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    // The counter is tested before it is reduced. The first run therefore creates a sparkle at
    // once, and the reload value of 9 gives nine idle runs, so one appears every 10 frames.
    if (data[2]-- > 0)
        return;
    data[2] = 9;
    const s16 *coord = sTextSparkleCoords[data[0]];
    CreateSprite(&sSpriteTemplate_SparklesBig, coord[0], coord[1], 3);
    // Steps of 4 with wrap-around spread consecutive sparkles over the name. Each coordinate is
    // used once only if the number of coordinates is odd; with an even number some repeat and
    // others are left out.
    data[0] = (s16)((data[0] + 4) % INTRO_TEXT_SPARKLE_COORDS);
    if (++data[1] >= INTRO_TEXT_SPARKLE_COORDS)
        DestroyTask(taskId);
}

void BFLDScene_StartNameSparklesBig(void)
{
    CreateTask(BFLDScene_Task_NameSparklesBig, 2);
}

static void SpriteCB_SparklesBig(Sprite *sprite)
{
    if (sprite->animEnded)
        DestroySprite(sprite);
}

// --- Scene 1: the grass close-up ---

#define tGrassFrame data[0]
#define tGrassTimer data[1]
#define tGrassScrolling data[2]
#define tGrassScroll data[3]

static void Scene1_Task_AnimateGrass(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (++tGrassTimer >= 6)
    {
        tGrassTimer = 0;
        tGrassFrame = (s16)((tGrassFrame + 1) % 3);
    }
    // Background positions are in 1/256 pixels, so the three pictures of the animation sit 128
    // pixels apart in the layer. Picture 1 gives 0x8000, or 128 pixels. The timer changes the
    // picture every 6 frames.
    s32 y = tGrassFrame * 128 * 256;
    if (tGrassScrolling)
    {
        // The scroll grows by 0x120 a frame; words 3 and 4 hold it.
        u32 scroll = PcGetWords32(&data[3]) + 0x120;
        PcSetWords32(&data[3], scroll);
        // The scroll of 0x120, 1.125 pixels per frame, is taken off the picture offset. The result
        // can become negative and then wraps in the cast to u32.
        y -= (s32)scroll;
    }
    ChangeBgY(BG_SCENE1_GRASS, (u32)y, BG_COORD_SET);
}

static void Scene1_StartGrassScrolling(void)
{
    u8 taskId = FindTaskIdByFunc(Scene1_Task_AnimateGrass);
    if (taskId != TASK_NONE)
        gTasks[taskId].tGrassScrolling = TRUE;
}

// Steps through three pictures stacked 128 pixels apart, one every 4 frames, and stays on the
// last. It is there after 8 runs, which fits the ten frames the scene leaves it.
static void Scene1_Task_BgZoom(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (++data[1] >= 4)
    {
        data[1] = 0;
        if (data[0] < 2)
            data[0]++;
    }
    ChangeBgY(BG_SCENE1_BACKGROUND, (u32)(data[0] * 128 * 256), BG_COORD_SET);
}

void IntroResetBgPositions(void)
{
    for (u8 bg = 0; bg < 4; bg++)
    {
        ChangeBgX(bg, 0, BG_COORD_SET);
        ChangeBgY(bg, 0, BG_COORD_SET);
    }
}

void IntroCB_Scene1(IntroSequenceData *ptr)
{
    switch (ptr->state)
    {
    case 0:
        SetVBlankCallback(nullptr);
        LoadPalette(sScene1_Grass_Pal, 1 * 16, sizeof(sScene1_Grass_Pal));
        LoadPalette(sScene1_Bg_Pal, 2 * 16, sizeof(sScene1_Bg_Pal));
        // The loaded colours are blacked out straight away, before the vertical blank callback is
        // restored, so the scene stays dark until its fade in state 2.
        BlendPalettes(PALETTE_SELECTED(1) | PALETTE_SELECTED(2), 16, RGB_BLACK);
        InitBgsFromTemplates(0, sBgTemplates_Scene1, 2);
        DecompressAndCopyTileDataToVram(BG_SCENE1_BACKGROUND, sScene1_Bg_Gfx, 0, 0, 0);
        DecompressAndCopyTileDataToVram(BG_SCENE1_BACKGROUND, sScene1_Bg_Map, 0, 0, 1);
        ShowBg(BG_SCENE1_BACKGROUND);
        HideBg(0);
        HideBg(2);
        HideBg(3);
        // The sprites of the next two scenes are loaded here, while the screen is black. This
        // relies on the logo scene having released its own sprite graphics.
        LoadFightSceneSpriteGraphics();
        SetVBlankCallback(VBlankCB_Intro);
        ptr->state++;
        break;
    case 1:
        if (!FreeTempTileDataBuffersIfPossible())
        {
            DecompressAndCopyTileDataToVram(BG_SCENE1_GRASS, sScene1_Grass_Gfx, 0, 0, 0);
            DecompressAndCopyTileDataToVram(BG_SCENE1_GRASS, sScene1_Grass_Map, 0, 0, 1);
            IntroResetBgPositions();
            ShowBg(BG_SCENE1_BACKGROUND);
            ptr->state++;
        }
        break;
    case 2:
        if (!FreeTempTileDataBuffersIfPossible())
        {
            ShowBg(BG_SCENE1_GRASS);
            CreateTask(Scene1_Task_AnimateGrass, 0);
            BeginNormalPaletteFade(PALETTE_SELECTED(1) | PALETTE_SELECTED(2), -2, 16, 0, RGB_BLACK);
            ptr->state++;
        }
        break;
    case 3:
        if (!gPaletteFade.active)
        {
            // The song waits for the end of the fade-in, so the 30 counted frames of the close-up
            // start together with it.
            sq4SongNumStart(INTRO_SONG);
            ptr->timer = 0;
            ptr->state++;
        }
        break;
    case 4:
        ptr->timer++;
        if (ptr->timer == 20)
        {
            CreateTask(Scene1_Task_BgZoom, 0);
            Scene1_StartGrassScrolling();
        }
        if (ptr->timer >= 30)
        {
            BlendPalettes(PALETTES_ALL_BUT_0, 16, RGB_BLACK);
            // Both tasks set a background position each frame and would keep moving the layers
            // that the forest scene sets up next, so they are removed before the change of scene.
            u8 taskId = FindTaskIdByFunc(Scene1_Task_AnimateGrass);
            if (taskId != TASK_NONE)
                DestroyTask(taskId);
            taskId = FindTaskIdByFunc(Scene1_Task_BgZoom);
            if (taskId != TASK_NONE)
                DestroyTask(taskId);
            SetIntroCB(ptr, IntroCB_Scene2);
        }
        break;
    }
}

// --- Scene 2: the forest pan ---

static void Scene2_Task_PanForest(u8 taskId)
{
    (void)taskId;
    // The two layers move in opposite directions: the background by 0xE0 / 256 = 0.875 pixels a
    // frame, the plants by 0x110 / 256 = 1.0625.
    ChangeBgX(BG_SCENE2_BACKGROUND, 0xE0, BG_COORD_ADD);
    ChangeBgX(BG_SCENE2_PLANTS, 0x110, BG_COORD_SUB);
}

static void Scene2_Task_PanCritters(u8 taskId)
{
    (void)taskId;
    // A slow drift in opposite vertical directions, 0x20 / 256 = 0.125 pixels a frame for one
    // layer and about 0.14 for the other.
    ChangeBgY(BG_SCENE2_SHADEGRIN, 0x20, BG_COORD_SUB);
    ChangeBgY(BG_SCENE2_SPIKEHORN, 0x24, BG_COORD_ADD);
}

void Scene2_CreateCritterSprites(IntroSequenceData *ptr)
{
    ptr->scene2SpikehornSprite = SpriteOrNull(CreateSprite(&sSpriteTemplate_Scene2_Spikehorn, 168, 80, 11));
    ptr->scene2ShadegrinSprite = SpriteOrNull(CreateSprite(&sSpriteTemplate_Scene2_Shadegrin, 72, 80, 12));
}

// Checks each pointer, since creation may have failed, and clears both afterwards so that a later
// call does not destroy sprites that have been reused.
void Scene2_DestroyCritterSprites(IntroSequenceData *ptr)
{
    if (ptr->scene2SpikehornSprite != nullptr)
        DestroySprite(ptr->scene2SpikehornSprite);
    if (ptr->scene2ShadegrinSprite != nullptr)
        DestroySprite(ptr->scene2ShadegrinSprite);
    ptr->scene2SpikehornSprite = nullptr;
    ptr->scene2ShadegrinSprite = nullptr;
}

static void DestroyTaskByFunc(TaskFunc func)
{
    u8 taskId = FindTaskIdByFunc(func);
    if (taskId != TASK_NONE)
        DestroyTask(taskId);
}

void IntroCB_Scene2(IntroSequenceData *ptr)
{
    switch (ptr->state)
    {
    case 0:
        BlendPalettes(PALETTES_ALL_BUT_0, 16, RGB_BLACK);
        InitBgsFromTemplates(0, sBgTemplates_Scene2, 4);
        DecompressAndCopyTileDataToVram(BG_SCENE2_BACKGROUND, sScene2_Bg_Gfx, 0, 0, 0);
        DecompressAndCopyTileDataToVram(BG_SCENE2_BACKGROUND, sScene2_Bg_Map, 0, 0, 1);
        ShowBg(BG_SCENE2_BACKGROUND);
        ptr->state++;
        break;
    case 1:
        if (FreeTempTileDataBuffersIfPossible())
            break;
        SetVBlankCallback(nullptr);
        // The 48 colours fill rows 1 to 3, and the two critter palettes go to rows 5 and 6.
        // LoadPalette brings in plain colours, which is why the black blend is applied again after
        // the loads.
        LoadPalette(sScene2_Bg_Pal, 1 * 16, sizeof(sScene2_Bg_Pal));
        LoadPalette(sShadegrin_Pal, 5 * 16, sizeof(sShadegrin_Pal));
        LoadPalette(sScene2_SpikehornClose_Pal, 6 * 16, sizeof(sScene2_SpikehornClose_Pal));
        BlendPalettes(PALETTES_ALL_BUT_0, 16, RGB_BLACK);
        DecompressAndCopyTileDataToVram(BG_SCENE2_PLANTS, sScene2_Plants_Gfx, 0, 0, 0);
        DecompressAndCopyTileDataToVram(BG_SCENE2_PLANTS, sScene2_Plants_Map, 0, 0, 1);
        DecompressAndCopyTileDataToVram(BG_SCENE2_SPIKEHORN, sScene2_SpikehornClose_Gfx, 0, 0, 0);
        DecompressAndCopyTileDataToVram(BG_SCENE2_SPIKEHORN, sScene2_SpikehornClose_Map, 0, 0, 1);
        DecompressAndCopyTileDataToVram(BG_SCENE2_SHADEGRIN, sScene2_ShadegrinClose_Gfx, 0, 0, 0);
        DecompressAndCopyTileDataToVram(BG_SCENE2_SHADEGRIN, sScene2_ShadegrinClose_Map, 0, 0, 1);
        IntroResetBgPositions();
        ShowBg(BG_SCENE2_PLANTS);
        HideBg(BG_SCENE2_SPIKEHORN);
        HideBg(BG_SCENE2_SHADEGRIN);
        // These starting positions, 462 and 40 pixels, must follow IntroResetBgPositions, which
        // would set them back to zero. The two layers stay hidden until the close-up in state 4.
        ChangeBgY(BG_SCENE2_SHADEGRIN, 0x1CE00, BG_COORD_SET);
        ChangeBgY(BG_SCENE2_SPIKEHORN, 0x2800, BG_COORD_SET);
        // The pan starts while the picture is still black, so the forest is already moving when
        // the fade-in begins.
        CreateTask(Scene2_Task_PanForest, 0);
        Scene2_CreateCritterSprites(ptr);
        BlendPalettes(PALETTES_ALL_BUT_0, 16, RGB_BLACK);
        SetVBlankCallback(VBlankCB_Intro);
        ptr->state++;
        break;
    case 2:
        if (!FreeTempTileDataBuffersIfPossible())
        {
            BeginNormalPaletteFade(PALETTES_ALL_BUT_0, -2, 16, 0, RGB_BLACK);
            ptr->state++;
        }
        break;
    case 3:
        if (!gPaletteFade.active)
        {
            ptr->timer = 0;
            ptr->state++;
        }
        break;
    case 4:
        // After 60 frames the forest pan is replaced by the close-ups. The background is set 256
        // pixels down to show another part of its map, and the forest task must be gone by then
        // because it would go on shifting that layer.
        if (++ptr->timer >= 60)
        {
            DestroyTaskByFunc(Scene2_Task_PanForest);
            Scene2_DestroyCritterSprites(ptr);
            CreateTask(Scene2_Task_PanCritters, 0);
            ChangeBgY(BG_SCENE2_BACKGROUND, 256 * 256, BG_COORD_SET);
            HideBg(BG_SCENE2_PLANTS);
            ShowBg(BG_SCENE2_BACKGROUND);
            ShowBg(BG_SCENE2_SPIKEHORN);
            ShowBg(BG_SCENE2_SHADEGRIN);
            ptr->state++;
        }
        break;
    case 5:
        if (!IsDma3ManagerBusyWithBgCopy())
        {
            ptr->timer = 0;
            ptr->state++;
        }
        break;
    case 6:
        if (++ptr->timer >= 60)
        {
            DestroyTaskByFunc(Scene2_Task_PanCritters);
            SetIntroCB(ptr, IntroCB_Scene3_Entrance);
        }
        break;
    }
}

// --- Exit ---

void IntroCB_ExitToTitleScreen(IntroSequenceData *ptr)
{
    switch (ptr->state)
    {
    case 0:
        // Blacks out all 0x400 bytes, 512 colours for backgrounds and sprites, so that whatever
        // scene was interrupted disappears at once.
        FillPalette(RGB_BLACK, 0, 0x400);
        ptr->state++;
        break;
    case 1:
        // Pending tile copies have to finish before the hand-over, as a skip can come in the
        // middle of a scene's loading.
        if (FreeTempTileDataBuffersIfPossible())
            break;
        // The task id is read from the record, so the task is destroyed before the record is
        // freed.
        DestroyTask(ptr->taskId);
        Free(ptr);
        // The interrupt is switched off before its callback is cleared, so none arrives in
        // between.
        DisableInterrupts(INTR_FLAG_HBLANK);
        SetHBlankCallback(nullptr);
        SetMainCallback2(CB2_InitTitleScreen);
        break;
    }
}

// Kept apart from IntroCB_Scene1 because the forest and the fight share these sheets and palettes;
// one load covers both scenes.
void LoadFightSceneSpriteGraphics(void)
{
    LoadSheetsByTag(sFightSceneSheetTags, 7);
    LoadPalettesByTag(sFightScenePaletteTags, 5);
}
