// The item-use scene's steps: its game data and record, the screen, the
// creature's sprite and zoom, the item icon, the falling item and its bursts,
// the converging sparkles, the machine's wobble and zoom-out and the poof.
// The scene scripts that run them, the entry points and the level-up window
// are in item_use_scene_scripts.cpp.
#include "item_use_scene_internal.h"

// --- Game data ---

PC_ASSET_DATA(BgTemplate, sBgTemplates_CRSA, 2);
PC_ASSET_DATA(WindowTemplate, sWindowTemplates_CRSA, 3);
PC_ASSET_DATA(u8, sBg_Gfx, ITEM_USE_BG_GFX_CAPACITY);
PC_ASSET_DATA(u8, sBg_Tilemap, ITEM_USE_BG_TILEMAP_SIZE);
PC_ASSET_DATA(u16, sBg_Pal_CRSA, 16);
PC_ASSET_DATA(u16, sBg_TmHm_Pal, 16);
PC_ASSET_DATA(u16, sAffineScales, NUM_CLOSENESS);
// One flat array holds NUM_CLOSENESS rows of ITEM_USE_AFFINE_CMD_CAPACITY commands. ZOOM_ANIM(n)
// below picks row n, so the affine animation number of a sprite is the same as its closeness.
PC_ASSET_DATA(AffineAnimCmd, sAffineAnims_Zoom, NUM_CLOSENESS *ITEM_USE_AFFINE_CMD_CAPACITY);
PC_ASSET_DATA(AffineAnimCmd, sAffineAnims_ItemZoom, NUM_CLOSENESS *ITEM_USE_AFFINE_CMD_CAPACITY);
PC_ASSET_DATA(OamData, sOamData_CritterSprite, 1);
PC_ASSET_DATA(u8, sStar_Gfx, STAR_GFX_SIZE);
PC_ASSET_DATA(u16, sStar_Pal, 16);
PC_ASSET_DATA(OamData, sOamData_Star, 1);
// Holds an x and a y offset in turn for each star; star i uses entries i * 2 and i * 2 + 1.
PC_ASSET_DATA(s8, sStarCoordOffsets, STAR_COUNT * 2);
PC_ASSET_DATA(u8, sDots_Gfx, DOTS_GFX_SIZE);
PC_ASSET_DATA(u16, sDots_Pal, 16);
PC_ASSET_DATA(OamData, sOamData_Dots, 1);
PC_ASSET_DATA(AnimCmd, sAnims_Dots, 2 * ITEM_USE_ANIM_CMD_CAPACITY);
PC_ASSET_DATA(u8, sLevelUp_Gfx, LEVEL_UP_GFX_SIZE);
PC_ASSET_DATA(u16, sLevelUp_Pal, 16);
PC_ASSET_DATA(OamData, sOamData_LevelUpVertical, 1);

PC_ASSET_DATA(u8, gText_WasUsedOn, ITEM_USE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Period, ITEM_USE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Counting_1, ITEM_USE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Counting_2And, ITEM_USE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Poof, ITEM_USE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterForgotMove, ITEM_USE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_And, ITEM_USE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_MachineSet, ITEM_USE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Huh, ITEM_USE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterLearnedTMHM, ITEM_USE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_LevelUp_MaxHP, ITEM_USE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_LevelUp_Attack, ITEM_USE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_LevelUp_Defense, ITEM_USE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_LevelUp_SpAtk, ITEM_USE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_LevelUp_SpDef, ITEM_USE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_LevelUp_Speed, ITEM_USE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_LevelUp_Plus, ITEM_USE_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_LevelUp_Minus, ITEM_USE_TEXT_CAPACITY);

#define ZOOM_ANIM(n) AffineAnimSeq(&sAffineAnims_Zoom[(n)*ITEM_USE_AFFINE_CMD_CAPACITY], ITEM_USE_AFFINE_CMD_CAPACITY)
#define ITEM_ZOOM_ANIM(n) \
    AffineAnimSeq(&sAffineAnims_ItemZoom[(n)*ITEM_USE_AFFINE_CMD_CAPACITY], ITEM_USE_AFFINE_CMD_CAPACITY)
static const AffineAnimSeq sAffineAnimTable_Zoom[NUM_CLOSENESS] = {ZOOM_ANIM(0), ZOOM_ANIM(1), ZOOM_ANIM(2),
                                                                   ZOOM_ANIM(3)};
static const AffineAnimSeq sAffineAnimTable_ItemZoom[NUM_CLOSENESS] = {ITEM_ZOOM_ANIM(0), ITEM_ZOOM_ANIM(1),
                                                                       ITEM_ZOOM_ANIM(2), ITEM_ZOOM_ANIM(3)};
static const AnimSeq sAnimTable_Dots[2] = {AnimSeq(&sAnims_Dots[0], ITEM_USE_ANIM_CMD_CAPACITY),
                                           AnimSeq(&sAnims_Dots[ITEM_USE_ANIM_CMD_CAPACITY], ITEM_USE_ANIM_CMD_CAPACITY)};

#define TAG_CRITTER 0
#define TAG_ITEM_ICON 1
#define TAG_STAR 2
#define TAG_DOTS 5

static void SpriteCB_OutwardSpiralDot(Sprite *sprite);
static void SpriteCB_ConvergingSparkle(Sprite *sprite);
static void SpriteCB_Star(Sprite *sprite);

static const SpriteTemplate sSpriteTemplate_CritterSprite = {
    TAG_CRITTER, TAG_CRITTER, &sOamData_CritterSprite[0], gDummySpriteAnimTable, SpriteFrameImageTable(),
    sAffineAnimTable_Zoom, SpriteCallbackDummy};
static const SpriteTemplate sSpriteTemplate_UseItem_OutwardSpiralDots = {
    TAG_DOTS, TAG_DOTS, &sOamData_Dots[0], sAnimTable_Dots, SpriteFrameImageTable(), gDummySpriteAffineAnimTable,
    SpriteCB_OutwardSpiralDot};
static const SpriteTemplate sSpriteTemplate_ConvergingSparkle = {
    TAG_DOTS, TAG_DOTS, &sOamData_Dots[0], sAnimTable_Dots, SpriteFrameImageTable(), gDummySpriteAffineAnimTable,
    SpriteCB_ConvergingSparkle};
static const SpriteTemplate sSpriteTemplate_Star = {
    TAG_STAR, TAG_STAR, &sOamData_Star[0], gDummySpriteAnimTable, SpriteFrameImageTable(), gDummySpriteAffineAnimTable,
    SpriteCB_Star};

static const SpriteSheet sSpriteSheet_Star = {sStar_Gfx, STAR_GFX_SIZE, TAG_STAR};
static const SpritePalette sSpritePalette_Star = {sStar_Pal, TAG_STAR};
static const SpriteSheet sSpriteSheet_Dots = {sDots_Gfx, DOTS_GFX_SIZE, TAG_DOTS};
static const SpritePalette sSpritePalette_Dots = {sDots_Pal, TAG_DOTS};

// Items whose animation type is not the one of their group.
static const u16 sItemAnimMap[][2] = {
    {68, CRSA_ITEM_ANIM_TYPE_DEFAULT},
    {13, CRSA_ITEM_ANIM_TYPE_POTION},
};


// Both ends belong to the machines, so items 289 to 346 use the machine animation unless
// sItemAnimMap names them first.
#define ITEM_FIRST_MACHINE 289
#define ITEM_LAST_MACHINE 346
#define SE_ZOOM 109
#define SE_ITEM_APPEAR 187
#define SE_ITEM_GLOW 218
#define SE_BURST 210
#define SE_WOBBLE 29
#define SE_SPARKLES 133
#define SE_ZOOM_OUT_DONE 84
#define WHITE 0x7FFF
#define SPARKLE_FADE_COLOR 0x7DA8
#define SPARKLE_SEED 0x78865321
#define SPARKLE_COUNT 48
#define BURST_DOTS 15
#define CRITTER_X 120
#define ITEM_ICON_X 124
#define MSG_LINE_SPACING 4
#define FRAME_TILE 1
#define FRAME_PALETTE 14
#define DISPCNT_SCENE 0x1040   // sprites on, one-dimensional sprite tiles
#define PIC_BUFFER_SIZE 0x2000
#define PAL_BUFFER_SIZE 0x100

// The task with this id carries the pointer to the scene's record in its first data words.
// Everything below finds the record through it, so there is a record only while that task is
// active.
u8 sCRSATaskId = TASK_NONE;
bool8 sCancelDisabled;
static CritterSpecialAnim *sCRSAWork;

// --- Record ---

CritterSpecialAnim *GetRecord(void)
{
    // A stale or unset id gives null here, so the accessors can be called when no scene is running
    // and fall back to null, 0 or the default type.
    if (sCRSATaskId >= NUM_TASKS || !gTasks[sCRSATaskId].isActive)
        return nullptr;
    return static_cast<CritterSpecialAnim *>(PcGetWordsPtr(&gTasks[sCRSATaskId].data[0]));
}

static CritterSpecialAnimScene *GetScene(void)
{
    CritterSpecialAnim *rec = GetRecord();
    return rec != nullptr ? &rec->sceneResources : nullptr;
}

static u16 GetAnimTypeByItemId(u16 itemId)
{
    // The item's own entry wins over the machine range, and whatever matches neither gets the
    // default type.
    for (const auto &pair : sItemAnimMap)
        if (pair[0] == itemId)
            return pair[1];
    if (itemId >= ITEM_FIRST_MACHINE && itemId <= ITEM_LAST_MACHINE)
        return CRSA_ITEM_ANIM_TYPE_TMHM;
    return CRSA_ITEM_ANIM_TYPE_DEFAULT;
}

static u16 ClosenessFromFriendship(u32 friendship)
{
    // Each limit belongs to the lower level: 100 gives 0, 101 gives 1, 200 gives 2 and 201 gives
    // 3.
    if (friendship <= 100)
        return 0;
    if (friendship <= 150)
        return 1;
    if (friendship <= 200)
        return 2;
    return 3;
}

void CopyMoveName(u8 *dest, u16 moveId)
{
    // dest needs MOVE_NAME_LENGTH + 1 bytes. A move number out of range leaves an empty name, and
    // the last byte is always an end mark, however long the table's name is.
    dest[0] = EOS;
    if (moveId < MOVES_COUNT)
        StringCopyN(dest, gMoveNames[moveId], MOVE_NAME_LENGTH);
    dest[MOVE_NAME_LENGTH] = EOS;
}

CritterSpecialAnim *AllocCRSA(u8 slotId, u16 itemId, MainCallback callback)
{
    // In battle the running tasks belong to the battle and must survive the scene; elsewhere the
    // scene starts from an empty task list.
    if (!gMain.inBattle)
        ResetTasks();
    ResetSpriteData();
    FreeAllSpritePalettes();
    CritterSpecialAnim *rec =
        slotId < PARTY_SIZE ? static_cast<CritterSpecialAnim *>(AllocZeroed(sizeof(CritterSpecialAnim))) : nullptr;
    // A slot outside the party and a failed allocation end the same way: control goes back through
    // callback and the caller gets null. Sprites and sprite palettes have already been reset by
    // then.
    if (rec == nullptr)
    {
        SetMainCallback2(callback);
        return nullptr;
    }
    Critter *critter = &gPlayerParty[slotId];
    rec->state = 0;
    rec->savedCallback = callback;
    rec->species = (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
    rec->closeness = ClosenessFromFriendship(GetCritterData3(critter, CRITTER_FIELD_FRIENDSHIP, nullptr));
    rec->itemId = itemId;
    rec->personality = GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr);
    rec->slotId = slotId;
    rec->animType = GetAnimTypeByItemId(itemId);
    // The scene works on its own copy of the creature, so later changes to the party slot don't
    // show in it.
    memcpy(&rec->critter, critter, sizeof(Critter));
    // The nickname is read into a roomier local buffer and cut afterwards, so a long one can't run
    // over the record's fields behind nickname.
    u8 nickname[CRITTER_NAME_LENGTH + 10];
    GetCritterData3(critter, CRITTER_FIELD_NICKNAME, nickname);
    nickname[CRITTER_NAME_LENGTH] = EOS;
    StringCopyN(rec->nickname, nickname, CRITTER_NAME_LENGTH);
    rec->nickname[CRITTER_NAME_LENGTH] = EOS;
    if (rec->animType == CRSA_ITEM_ANIM_TYPE_TMHM)
        CopyMoveName(rec->nameOfMoveToTeach, ItemIdToBattleMoveId(itemId));
    return rec;
}

void FreeRecord(CritterSpecialAnim *rec)
{
    // Drops the cached pointer that CRSA_GetCritter may have left on this record before the memory
    // goes.
    if (sCRSAWork == rec)
        sCRSAWork = nullptr;
    Free(rec);
}

// --- Accessors ---

Critter *CRSA_GetCritter(void)
{
    sCRSAWork = GetRecord();
    return sCRSAWork != nullptr ? &sCRSAWork->critter : nullptr;
}

CritterSpecialAnimScene *CRSA_GetSceneWork(void)
{
    return GetScene();
}

u16 CRSA_GetItemId(void)
{
    CritterSpecialAnim *rec = GetRecord();
    return rec != nullptr ? rec->itemId : 0;
}

u8 *CRSA_GetNameOfMoveForgotten(void)
{
    CritterSpecialAnim *rec = GetRecord();
    return rec != nullptr ? rec->nameOfMoveForgotten : nullptr;
}

u8 *CRSA_GetNameOfMoveToTeach(void)
{
    CritterSpecialAnim *rec = GetRecord();
    return rec != nullptr ? rec->nameOfMoveToTeach : nullptr;
}

u8 *CRSA_GetCritterNickname(void)
{
    CritterSpecialAnim *rec = GetRecord();
    return rec != nullptr ? rec->nickname : nullptr;
}

u16 CRSA_GetAnimType(void)
{
    CritterSpecialAnim *rec = GetRecord();
    return rec != nullptr ? rec->animType : CRSA_ITEM_ANIM_TYPE_DEFAULT;
}

u16 CRSA_GetCritterSpecies(void)
{
    CritterSpecialAnim *rec = GetRecord();
    return rec != nullptr ? rec->species : 0;
}

u32 CRSA_GetCritterPersonality(void)
{
    CritterSpecialAnim *rec = GetRecord();
    return rec != nullptr ? rec->personality : 0;
}

bool8 CRSA_IsCancelDisabled(void)
{
    return sCancelDisabled;
}

// --- Callbacks ---

void CB2_CRSA(void)
{
    RunTextPrinters();
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

void VBlankCB_CRSA(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

// --- Screen ---

static void LoadBgGfxByAnimType(u16 animType)
{
    CopyToBgTilemapBuffer(3, sBg_Tilemap, ITEM_USE_BG_TILEMAP_SIZE, 0);
    DecompressAndCopyTileDataToVram(3, sBg_Gfx, 0, 0, 0);
    LoadPalette(animType == CRSA_ITEM_ANIM_TYPE_TMHM ? sBg_TmHm_Pal : sBg_Pal_CRSA, 0, 32);
}

void InitCritterSpecialAnimScene(CritterSpecialAnimScene *scene, u16 animType)
{
    static const u8 sBlankTile[32] = {};
    // Windows and temporary tile buffers of the previous screen are released first, because the
    // resets below give the backgrounds and windows new set-ups.
    FreeAllWindowBuffers();
    FreeTempTileDataBuffersIfPossible();
    SetGpuReg(REG_OFFSET_DISPCNT, 0);
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, sBgTemplates_CRSA, 2);
    InitWindows(sWindowTemplates_CRSA);
    ChangeBgX(0, 0, 0);
    ChangeBgY(0, 0, 0);
    ChangeBgX(3, 0, 0);
    ChangeBgY(3, 0, 0);
    // Both tilemap buffers lie inside the scene record, so the record has to outlive the use of
    // these backgrounds.
    SetBgTilemapBuffer(0, scene->bg0TilemapBuffer);
    SetBgTilemapBuffer(3, scene->bg3TilemapBuffer);

    // Tile 0 is made blank and the whole tilemap of background 0 is filled with it, so that layer
    // shows nothing until the message window is put on it.
    LoadBgTiles(0, sBlankTile, sizeof(sBlankTile), 0);
    FillBgTilemapBufferRect_Palette0(0, 0, 0, 0, 32, 32);
    LoadBgGfxByAnimType(animType);

    FillWindowPixelBuffer(MSG_WINDOW, PIXEL_FILL(0));
    LoadUserWindowGfx(MSG_WINDOW, 0, 0xE0);
    CopyWindowToVram(MSG_WINDOW, COPYWIN_FULL);
    ShowBg(0);
    ShowBg(3);
    HideBg(1);
    HideBg(2);
    CopyBgTilemapBufferToVram(0);
    CopyBgTilemapBufferToVram(3);
    SetGpuReg(REG_OFFSET_DISPCNT, DISPCNT_SCENE);
    SetGpuReg(REG_OFFSET_BLDCNT, 0);
}

bool8 CritterSpecialAnimSceneInitIsNotFinished(void)
{
    // Call this each frame until it gives false. The temporary buffers are only looked at once the
    // copy to video memory is over, and the result stays true as long as the second call reports
    // buffers still waiting.
    return IsDma3ManagerBusyWithBgCopy() || FreeTempTileDataBuffersIfPossible();
}

void CRSA_ShowMessageWindow(void)
{
    PutWindowTilemap(MSG_WINDOW);
    FillWindowPixelBuffer(MSG_WINDOW, PIXEL_FILL(1));
    DrawTextBorderOuter(MSG_WINDOW, FRAME_TILE, FRAME_PALETTE);
    CopyWindowToVram(MSG_WINDOW, COPYWIN_FULL);
}

void CRSA_HideMessageWindow(void)
{
    ClearWindowTilemap(MSG_WINDOW);
    rbox_fill_rectangle(MSG_WINDOW);
    // Only the tilemap is sent, which is enough to take the window off the screen; its pixels are
    // sent again by CRSA_ShowMessageWindow.
    CopyWindowToVram(MSG_WINDOW, COPYWIN_MAP);
}

bool8 CRSA_IsMessagePrintTaskActive(void)
{
    return IsTextPrinterActive(MSG_WINDOW);
}

static u8 ClampX(s32 x)
{
    // Caps a pixel position at the largest value a u8 holds; without this a width of 300 would
    // wrap round to 44.
    return (u8)(x > 255 ? 255 : x);
}

void CRSA_PrintMessage(u8 messageId)
{
    static const u8 sTextColors[3] = {1, 2, 3};
    CritterSpecialAnim *rec = GetRecord();
    if (rec == nullptr)
        return;
    // Composed messages are built in the record rather than in a local buffer, so they stay
    // readable while the printer works through them over the following frames.
    u8 *buf = rec->sceneResources.textBuf;
    u8 x = 0;
    u8 speed = GetTextSpeedSetting();
    const u8 *text = buf;
    switch (messageId)
    {
    case CRSA_TEXT_ITEM_USED:
        CopyItemName(rec->itemId, buf);
        StringAppend(buf, gText_WasUsedOn);
        StringAppend(buf, rec->nickname);
        StringAppend(buf, gText_Period);
        break;
    case CRSA_TEXT_FORGET_1:
        text = gText_Counting_1;
        // The counting messages use speed 1 whatever text speed the player has set, so their pace
        // in the scene doesn't vary.
        speed = 1;
        break;
    case CRSA_TEXT_FORGET_2_AND:
        text = gText_Counting_2And;
        // The counting messages share one line without clearing it, so each starts where the ones
        // before it end. With widths of 30 and 40 pixels, the second starts at 30 and the third at
        // 70.
        x = ClampX(GetStringWidth(FONT_NORMAL, gText_Counting_1, 0));
        speed = 1;
        break;
    case CRSA_TEXT_FORGET_POOF:
        text = gText_Poof;
        x = ClampX(GetStringWidth(FONT_NORMAL, gText_Counting_1, 0) +
                   GetStringWidth(FONT_NORMAL, gText_Counting_2And, 0));
        speed = 1;
        break;
    case CRSA_TEXT_FORGET_FORGOT:
        // Placeholders 0 and 1 are set anew for each message, nickname first and move name second,
        // and must be in place before the text is expanded.
        DynamicPlaceholderTextUtil_Reset();
        DynamicPlaceholderTextUtil_SetPlaceholderPtr(0, rec->nickname);
        DynamicPlaceholderTextUtil_SetPlaceholderPtr(1, rec->nameOfMoveForgotten);
        DynamicPlaceholderTextUtil_ExpandPlaceholders(buf, gText_CritterForgotMove);
        break;
    case CRSA_TEXT_FORGET_AND:
        text = gText_And;
        break;
    case CRSA_TEXT_MACHINE_SET:
        text = gText_MachineSet;
        break;
    case CRSA_TEXT_HUH:
        text = gText_Huh;
        break;
    case CRSA_TEXT_LEARNED_MOVE:
        DynamicPlaceholderTextUtil_Reset();
        DynamicPlaceholderTextUtil_SetPlaceholderPtr(0, rec->nickname);
        DynamicPlaceholderTextUtil_SetPlaceholderPtr(1, rec->nameOfMoveToTeach);
        DynamicPlaceholderTextUtil_ExpandPlaceholders(buf, gText_CritterLearnedTMHM);
        break;
    default:   // CRSA_TEXT_LEVEL_ELEVATED: no scene prints it
        return;
    }
    AddTextPrinterParameterized4(MSG_WINDOW, FONT_NORMAL, x, 0, 0, MSG_LINE_SPACING, sTextColors, (s8)speed, text);
}

// --- Creature sprite and zoom ---

static u8 ClampCloseness(u16 closeness)
{
    return (u8)(closeness < NUM_CLOSENESS ? closeness : NUM_CLOSENESS - 1);
}

static void CritterSpriteZoom_UpdateYPos(Sprite *sprite, u16 closeness)
{
    CritterSpecialAnimScene *scene = GetScene();
    if (sprite == nullptr || scene == nullptr)
        return;
    u8 c = ClampCloseness(closeness);
    // The animation number is the closeness itself, clamped to the last level because it also
    // indexes sAffineScales.
    StartSpriteAffineAnim(sprite, c);
    s32 scale = sAffineScales[c];
    s32 span = (s32)scene->critterSpriteY2 - (s32)scene->critterSpriteY1;
    // Moves the sprite between its two heights as it grows: scale 256 puts it at critterSpriteY1
    // and scale 512 at critterSpriteY2. With 72 and 56, a scale of 384 gives 72 + ((128 * -16) >>
    // 8) = 64.
    sprite->y = (s16)(scene->critterSpriteY1 + (((scale - 256) * span) >> 8));
}

// The icon's offset from its anchor at the closeness's scale.
static void SetItemIconOffset(Sprite *icon, u16 closeness)
{
    s32 scale = sAffineScales[ClampCloseness(closeness)];
    // data[6] and data[7] are measured from a corner, so 32 is taken off to measure from the
    // middle before scaling. A value of 48 gives an offset of 16 at scale 256 and 32 at scale 512,
    // which keeps the icon on the same spot of the creature as it grows.
    icon->x2 = (s16)((scale * (icon->data[6] - 32)) >> 8);
    icon->y2 = (s16)((scale * (icon->data[7] - 32)) >> 8);
}

void CRSA_CreateCritterSpriteAtCloseness(u16 closeness)
{
    CritterSpecialAnim *rec = GetRecord();
    if (rec == nullptr)
        return;
    CritterSpecialAnimScene *scene = &rec->sceneResources;
    scene->critterSpriteY1 = 72;
    // The height for the doubled picture depends on the creature, while the height at normal size
    // is the same for all. CreateStarSprites uses this value too.
    scene->critterSpriteY2 =
        (u16)(48 + Menu2_GetCritterPosAttribute(rec->species, rec->personality, CRSA_CRITTER_ATTR_Y_OFFSET));
    // Stays null when a buffer or the sprite can't be had; the zoom, wobble and wiggle code all
    // test for that.
    scene->critterSprite = nullptr;
    void *pic = Alloc(PIC_BUFFER_SIZE);
    void *pal = AllocZeroed(PAL_BUFFER_SIZE);
    if (pic == nullptr || pal == nullptr)
    {
        Free(pic);
        Free(pal);
        return;
    }
    // A species beyond the picture table takes the picture entry 0 instead of reading past the
    // table.
    u16 entry = rec->species < NUM_CRITTER_PIC_ENTRIES ? rec->species : 0;
    HandleLoadSpecialCritterPic(&gCritterFrontPicTable[entry], pic, rec->species, rec->personality);
    const u32 *palData = GetCritterFrontSpritePal(&rec->critter);
    // Without palette data the buffer keeps its zeroes, so a defined, all-black palette is loaded
    // instead of leftover memory.
    if (palData != nullptr)
        LZ77UnCompWram(palData, pal);
    SpriteSheet sheet = {pic, CRITTER_PIC_SIZE, TAG_CRITTER};
    LoadSpriteSheet(&sheet);
    SpritePalette palette = {static_cast<const u16 *>(pal), TAG_CRITTER};
    LoadSpritePalette(&palette);
    u8 spriteId = CreateSprite(&sSpriteTemplate_CritterSprite, CRITTER_X, (s16)scene->critterSpriteY1, 4);
    if (spriteId < MAX_SPRITES)
    {
        scene->critterSprite = &gSprites[spriteId];
        CritterSpriteZoom_UpdateYPos(scene->critterSprite, closeness);
    }
    // This is where the next zoom starts from, so it is recorded even if no sprite could be
    // created.
    scene->lastCloseness = (u8)closeness;
    Free(pic);
    Free(pal);
}

static void SetSpriteWithCloseness(Sprite *sprite, u16 closeness)
{
    sprite->data[0] = 0;
    sprite->data[1] = 0;
    sprite->data[2] = (s16)closeness;
}

// Task data of the zoom.
#define tZoomState data[0]
#define tZoomCurrent data[1]
#define tZoomTarget data[2]
#define tZoomStep data[3]
#define tZoomTimer data[4]
#define tZoomUnused data[5]
// A pointer takes two data entries: this one fills 6 and 7, and the icon's fills 9 and 10, which
// is why the flag between them sits at 8.
#define tZoomCritter 6   // word argument: the creature sprite
#define tZoomWithIcon data[8]
#define tZoomIcon 9   // word argument: the item icon

// Moves creature and icon one closeness level at a time: state 0 picks the next level, state 1
// applies it, state 2 waits seven frames. A level thus takes nine frames, except that the task
// ends as soon as the target has been applied. From 3 to 0 that makes three levels and 9 + 9 + 2 =
// 20 frames.
void Task_ZoomAnim(u8 taskId)
{
    Task *task = &gTasks[taskId];
    Sprite *critter = static_cast<Sprite *>(PcGetWordsPtr(&task->data[tZoomCritter]));
    // The icon words are read only when the flag says they were set, as a zoom of the creature
    // alone never fills them.
    Sprite *icon = task->tZoomWithIcon ? static_cast<Sprite *>(PcGetWordsPtr(&task->data[tZoomIcon])) : nullptr;
    switch (task->tZoomState)
    {
    case 0:
        if (critter != nullptr)
            SetSpriteWithCloseness(critter, (u16)task->tZoomCurrent);
        if (icon != nullptr)
            SetSpriteWithCloseness(icon, (u16)task->tZoomCurrent);
        task->tZoomCurrent = (s16)(task->tZoomCurrent + task->tZoomStep);
        task->tZoomState = 1;
        break;
    case 1:
        // Waits for another movement of the creature, such as the wobble, to hand its callback
        // back before the size changes.
        if (critter != nullptr && critter->callback != SpriteCallbackDummy)
            break;
        PlaySE(SE_ZOOM);
        CritterSpriteZoom_UpdateYPos(critter, (u16)task->tZoomCurrent);
        if (icon != nullptr)
        {
            CritterSpriteZoom_UpdateYPos(icon, (u16)task->tZoomCurrent);
            SetItemIconOffset(icon, (u16)task->tZoomCurrent);
        }
        // Ending on equality works because the level changes by one towards a target that differs
        // from the start. Both set-up functions return early when the two are equal; without that,
        // the first step would already have passed the target.
        if (task->tZoomCurrent == task->tZoomTarget)
        {
            CritterSpecialAnimScene *scene = GetScene();
            // Kept up to date only when the zoom is complete, so the next one starts from the
            // level really shown.
            if (scene != nullptr)
                scene->lastCloseness = (u8)task->tZoomTarget;
            DestroyTask(taskId);
            break;
        }
        task->tZoomTimer = 0;
        task->tZoomState = 2;
        break;
    case 2:
        if (++task->tZoomTimer >= 7)
            task->tZoomState = 0;
        break;
    }
}

static u8 StartZoomTask(CritterSpecialAnimScene *scene, u16 closeness, u8 priority)
{
    u8 taskId = CreateTask(Task_ZoomAnim, priority);
    if (taskId >= NUM_TASKS)
        return taskId;
    Task *task = &gTasks[taskId];
    task->tZoomCurrent = scene->lastCloseness;
    task->tZoomTarget = (s16)closeness;
    task->tZoomStep = closeness > scene->lastCloseness ? 1 : -1;
    task->tZoomUnused = 6;
    PcSetWordsPtr(&task->data[tZoomCritter], scene->critterSprite);
    return taskId;
}

void CRSA_SetUpZoomAnim(u16 closeness)
{
    CritterSpecialAnimScene *scene = GetScene();
    // Nothing to do when the level is already right. No task is made then, so
    // CRSA_IsZoomAnimActive is false at once and a waiting script goes on.
    if (scene == nullptr || closeness == scene->lastCloseness)
        return;
    StartZoomTask(scene, closeness, 4);
}

static void StartZoomOutAnimForUseTM(u16 closeness)
{
    CritterSpecialAnimScene *scene = GetScene();
    if (scene == nullptr || closeness == scene->lastCloseness)
        return;
    u8 taskId = StartZoomTask(scene, closeness, 1);
    if (taskId >= NUM_TASKS)
        return;
    // The flag and the pointer are set together before the task first runs; the task trusts the
    // pointer words only when the flag is on.
    gTasks[taskId].tZoomWithIcon = 1;
    PcSetWordsPtr(&gTasks[taskId].data[tZoomIcon], scene->itemIconSprite);
}

bool8 CRSA_IsZoomAnimActive(void)
{
    return FuncIsActiveTask(Task_ZoomAnim);
}

// --- Item icon ---

static Sprite *CRSA_CreateItemIconObject(u16 itemId)
{
    u8 spriteId = AddItemIconObject(TAG_ITEM_ICON, TAG_ITEM_ICON, itemId);
    if (spriteId >= MAX_SPRITES)
        return nullptr;
    Sprite *icon = &gSprites[spriteId];
    icon->oam.priority = 1;
    icon->subpriority = 1;
    icon->affineAnims = sAffineAnimTable_Zoom;
    u8 matrixNum = AllocOamMatrix();
    if (matrixNum != OAM_MATRIX_NONE)
    {
        // Double mode gives the scaled icon twice the drawing area, so its edges aren't cut off
        // when it grows. The centre offset has to be worked out again for that larger area. When
        // no matrix is free, the icon keeps the mode it was created with.
        icon->oam.affineMode = OAM_AFFINE_DOUBLE;
        icon->oam.matrixNum = matrixNum;
        CalcCenterToCornerVec(icon, icon->oam.shape, icon->oam.size, OAM_AFFINE_DOUBLE);
    }
    return icon;
}

static void InitItemIconSpriteState(CritterSpecialAnim *rec, Sprite *icon, u16 closeness)
{
    icon->x = ITEM_ICON_X;
    bool8 machine = rec->animType == CRSA_ITEM_ANIM_TYPE_TMHM;
    // The anchor depends on species and personality, and machines have their own. Both values must
    // be set before SetItemIconOffset reads them below.
    icon->data[6] = Menu2_GetCritterPosAttribute(rec->species, rec->personality,
                                                 machine ? CRSA_CRITTER_ATTR_TMHM_X_POS : CRSA_CRITTER_ATTR_ITEM_X_POS);
    icon->data[7] = Menu2_GetCritterPosAttribute(rec->species, rec->personality,
                                                 machine ? CRSA_CRITTER_ATTR_TMHM_Y_POS : CRSA_CRITTER_ATTR_ITEM_Y_POS);
    // Uses the creature's own height formula, so the icon rises and falls with the creature in a
    // zoom.
    CritterSpriteZoom_UpdateYPos(icon, closeness);
    SetItemIconOffset(icon, closeness);
}

// Only returns the icon; storing it in the scene's itemIconSprite, where the wobble and zoom-out
// look for it, is left to the caller.
Sprite *CreateItemIconSpriteAtMaxCloseness(u16 itemId)
{
    CritterSpecialAnim *rec = GetRecord();
    if (rec == nullptr)
        return nullptr;
    Sprite *icon = CRSA_CreateItemIconObject(itemId);
    if (icon == nullptr)
        return nullptr;
    InitItemIconSpriteState(rec, icon, NUM_CLOSENESS - 1);
    StartSpriteAffineAnim(icon, NUM_CLOSENESS - 1);
    return icon;
}

static void DestroyItemIcon(Sprite *icon)
{
    // An icon already destroyed is passed over, so its tiles and palette aren't released a second
    // time.
    if (icon == nullptr || !icon->inUse)
        return;
    // The matrix has to be released while the sprite still holds its number, so this comes before
    // DestroySprite.
    FreeSpriteOamMatrix(icon);
    DestroySprite(icon);
    FreeSpriteTilesByTag(TAG_ITEM_ICON);
    FreeSpritePaletteByTag(TAG_ITEM_ICON);
}

u8 CountSpritesWithCallback(SpriteCallback callback)
{
    u8 count = 0;
    for (int i = 0; i < MAX_SPRITES; i++)
        if (gSprites[i].inUse && gSprites[i].callback == callback)
            count++;
    return count;
}

// --- Falling item and bursts ---

static void SpriteCB_OutwardSpiralDot(Sprite *sprite)
{
    // A dot moves for sixteen frames and goes on the seventeenth. Its radius grows by 4 each frame
    // to 64, while its angle turns by 7 out of 256, 112 in all, which bends the path into a
    // spiral.
    if (++sprite->data[2] > 16)
    {
        DestroySprite(sprite);
        return;
    }
    sprite->data[1] = (s16)(sprite->data[1] + 4);
    // The angle is kept to 0-255. Adding 64, a quarter turn, reads the cosine from the same table,
    // so the index can reach 319. The table's values are in 1/256 units, hence the shift by 8.
    sprite->data[0] = (s16)((sprite->data[0] + 7) & 0xFF);
    sprite->x2 = (s16)((sprite->data[1] * gSineTable[sprite->data[0] + 64]) >> 8);
    sprite->y2 = (s16)((sprite->data[1] * gSineTable[sprite->data[0]]) >> 8);
}

static void CreateSprites_UseItem_OutwardSpiralDots(const Sprite *icon)
{
    u8 paletteNum = IndexOfSpritePaletteTag(TAG_DOTS);
    // Turns the dots' palette fully white. Sprite palettes begin at colour 0x100 with 16 colours
    // each, so palette 3 starts at 0x130. The test skips this when the tag has no palette loaded.
    if (paletteNum < 16)
        BlendPalette((u16)(0x100 + paletteNum * 16), 16, 16, WHITE);
    for (int i = 0; i < BURST_DOTS; i++)
    {
        u8 spriteId = CreateSprite(&sSpriteTemplate_UseItem_OutwardSpiralDots, (s16)(icon->x + icon->x2 - 4),
                                   (s16)(icon->y + icon->y2 - 4), 0);
        // A failed creation means that no sprite is free, so trying the remaining dots would gain
        // nothing.
        if (spriteId >= MAX_SPRITES)
            break;
        Sprite *dot = &gSprites[spriteId];
        StartSpriteAnim(dot, 1);
        // The dots start a sixteenth of a turn apart. Fifteen of them cover the angles 0 to 224,
        // leaving the place at 240 open.
        dot->data[0] = (s16)(i * 16);
        dot->data[1] = 0;
        dot->data[2] = 0;
    }
}

// Task data of the falling item.
#define tItemState data[0]
#define tItemTimer data[1]
#define tItemCloseness data[2]
#define tItemIcon 4   // word argument
#define tItemDestroyIcon data[6]
#define tItemWait data[7]
#define tItemBursts data[8]
#define tItemColor data[9]
#define tItemSkip data[11]

// Plays the item in timed steps: hidden for 21 frames, shown for 31, zoomed and tinted until its
// animation ends, then three bursts of dots. The first burst comes 21 frames after the icon
// disappears and the others 9 frames apart, since the timer must go past tItemWait. The task ends
// only when the last dot is gone.
void Task_ItemUseOnCritterAnim(u8 taskId)
{
    Task *task = &gTasks[taskId];
    Sprite *icon = static_cast<Sprite *>(PcGetWordsPtr(&task->data[tItemIcon]));
    if (icon == nullptr)
    {
        DestroyTask(taskId);
        return;
    }
    switch (task->tItemState)
    {
    case 0:
        if (++task->tItemTimer < 21)
            break;
        PlaySE(SE_ITEM_APPEAR);
        icon->invisible = FALSE;
        // A cancelled animation has no use for the dots' graphics. State 3 tests the flag again,
        // so a cancel that comes after this point still stops the bursts.
        if (!task->tItemSkip)
        {
            LoadSpriteSheet(&sSpriteSheet_Dots);
            LoadSpritePalette(&sSpritePalette_Dots);
        }
        task->tItemTimer = 0;
        task->tItemState = 1;
        break;
    case 1:
    {
        if (++task->tItemTimer < 31)
            break;
        icon->affineAnims = sAffineAnimTable_ItemZoom;
        StartSpriteAffineAnim(icon, ClampCloseness((u16)task->tItemCloseness));
        u8 paletteNum = IndexOfSpritePaletteTag(TAG_ITEM_ICON);
        // Bits 16 and up of the mask stand for the sprite palettes, so only the icon's own colours
        // move towards tItemColor, and only to 12 of 16.
        if (paletteNum < 16)
            BeginNormalPaletteFade(1u << (16 + paletteNum), -2, 0, 12, (u16)task->tItemColor);
        PlaySE(SE_ITEM_GLOW);
        task->tItemTimer = 0;
        task->tItemState = 2;
        break;
    }
    case 2:
        if (!icon->affineAnimEnded)
            break;
        // Hidden, not destroyed: the bursts below still take their centre from the icon's
        // position.
        icon->invisible = TRUE;
        task->tItemWait = 20;
        task->tItemTimer = 0;
        task->tItemState = 3;
        break;
    case 3:
        if (++task->tItemTimer <= task->tItemWait)
            break;
        task->tItemTimer = 0;
        if (!task->tItemSkip)
        {
            CreateSprites_UseItem_OutwardSpiralDots(icon);
            // Tested before the count goes up, so the sound plays with the first burst only.
            if (task->tItemBursts == 0)
                PlaySE(SE_BURST);
        }
        if (++task->tItemBursts >= 3)
            task->tItemState = 4;
        else
            task->tItemWait = 8;
        break;
    case 4:
        // The dots share the tiles and palette released below, so these must stay loaded while any
        // dot is still drawn.
        if (CountSpritesWithCallback(SpriteCB_OutwardSpiralDot) != 0)
            break;
        FreeSpriteTilesByTag(TAG_DOTS);
        FreeSpritePaletteByTag(TAG_DOTS);
        if (task->tItemDestroyIcon)
        {
            CritterSpecialAnimScene *scene = GetScene();
            // The scene must not keep a pointer to a destroyed sprite, as the wobble and zoom-out
            // would use it. Without tItemDestroyIcon the icon stays in the scene, still hidden.
            if (scene != nullptr && scene->itemIconSprite == icon)
                scene->itemIconSprite = nullptr;
            DestroyItemIcon(icon);
        }
        DestroyTask(taskId);
        break;
    }
}

void CRSA_SetUpItemUseOnCritterAnim(u16 itemId, u16 closeness, bool8 destroyIcon)
{
    CritterSpecialAnim *rec = GetRecord();
    if (rec == nullptr)
        return;
    Sprite *icon = CRSA_CreateItemIconObject(itemId);
    if (icon == nullptr)
        return;
    rec->sceneResources.itemIconSprite = icon;
    InitItemIconSpriteState(rec, icon, closeness);
    StartSpriteAffineAnim(icon, ClampCloseness(closeness));
    // The icon is placed and scaled at once but kept out of sight; state 0 of the task reveals it.
    icon->invisible = TRUE;
    u8 taskId = CreateTask(Task_ItemUseOnCritterAnim, 2);
    if (taskId >= NUM_TASKS)
        return;
    Task *task = &gTasks[taskId];
    PcSetWordsPtr(&task->data[tItemIcon], icon);
    task->tItemCloseness = (s16)closeness;
    task->tItemDestroyIcon = destroyIcon;
    task->tItemColor = WHITE;
}

bool8 CRSA_IsItemUseOnCritterAnimActive(void)
{
    return FuncIsActiveTask(Task_ItemUseOnCritterAnim);
}

void CRSA_UseItem_CleanUpForCancel(void)
{
    u8 taskId = FindTaskIdByFunc(Task_ItemUseOnCritterAnim);
    // The task isn't stopped. It goes through its states without dots or burst sounds and still
    // cleans up, so a script waiting on CRSA_IsItemUseOnCritterAnimActive carries on as usual.
    if (taskId < NUM_TASKS)
        gTasks[taskId].tItemSkip = TRUE;
}

// --- Converging sparkles ---

static u32 NextSparkleRandom(u32 state)
{
    // The unsigned product wraps at 32 bits, which is part of the generator. With an odd factor
    // and an odd addend the lowest bit just alternates, so callers take their values from the
    // upper half.
    return state * 1103515245u + 24691u;
}

static void SpriteCB_ConvergingSparkle(Sprite *sprite)
{
    s32 progress = sprite->data[4];
    // Goes in a straight line from the start in data[0] and data[1] to the target in data[2] and
    // data[3], with progress in 1/256. From 100 to 60 at progress 128 this gives 100 + ((-40 *
    // 128) >> 8) = 80. At 6 per frame a sparkle lasts 43 frames, at 7 it lasts 37.
    sprite->x = (s16)(sprite->data[0] + (((sprite->data[2] - sprite->data[0]) * progress) >> 8));
    sprite->y = (s16)(sprite->data[1] + (((sprite->data[3] - sprite->data[1]) * progress) >> 8));
    sprite->data[4] = (s16)(progress + sprite->data[5]);
    if (sprite->data[4] > 255)
        DestroySprite(sprite);
}

// Task data of the sparkles.
#define tSparkleState data[0]
#define tSparkleCount data[1]
#define tSparkleRandom 3   // word argument: the generator's state
#define tSparkleAngle data[5]
#define tSparkleIcon 6   // word argument: the item icon

// Makes one sparkle per frame until SPARKLE_COUNT tries have been made or tSparkleState is set
// from outside, then waits for those in flight to end. A failed creation counts as a try, so a
// full sprite list can't hold the task up.
void Task_UseItem_OutwardSpiralDots(u8 taskId)
{
    Task *task = &gTasks[taskId];
    Sprite *icon = static_cast<Sprite *>(PcGetWordsPtr(&task->data[tSparkleIcon]));
    if (task->tSparkleState == 0 && icon != nullptr)
    {
        u32 r = NextSparkleRandom(PcGetWords32(&task->data[tSparkleRandom]));
        // Gives a start distance of 70 to 90 pixels from the icon.
        s32 distance = (s32)((r >> 16) % 21) + 70;
        u8 angle = (u8)task->tSparkleAngle;
        // The angle advances by 76 out of 256, so neighbours in time start far apart: 224, 44,
        // 120, 196. The angles repeat only after 64 steps, so the 48 sparkles all start in
        // different directions.
        task->tSparkleAngle = (s16)((task->tSparkleAngle + 76) & 0xFF);
        u32 next = NextSparkleRandom(r);
        PcSetWords32(&task->data[tSparkleRandom], next);
        // The target is the icon's drawn position, including its zoom offset, and is fixed for
        // each sparkle when it is made.
        s16 cx = (s16)(icon->x + icon->x2);
        s16 cy = (s16)(icon->y + icon->y2);
        s16 sx = (s16)(cx + ((distance * gSineTable[angle + 64]) >> 8));
        s16 sy = (s16)(cy + ((distance * gSineTable[angle]) >> 8));
        u8 spriteId = CreateSprite(&sSpriteTemplate_ConvergingSparkle, sx, sy, 0);
        if (spriteId < MAX_SPRITES)
        {
            Sprite *dot = &gSprites[spriteId];
            dot->data[0] = sx;
            dot->data[1] = sy;
            dot->data[2] = cx;
            dot->data[3] = cy;
            dot->data[4] = 0;
            dot->data[5] = (s16)(6 + ((next >> 16) & 1));
        }
        if (++task->tSparkleCount >= SPARKLE_COUNT)
            task->tSparkleState = 1;
        return;
    }
    // Also reached when there is no icon, which then counts as finished. The task lives on until
    // the last sparkle is gone, because state 6 of the zoom-out waits for it.
    task->tSparkleState = 1;
    if (CountSpritesWithCallback(SpriteCB_ConvergingSparkle) == 0)
        DestroyTask(taskId);
}

static void StartMakingOutwardSpiralDots(Sprite *icon)
{
    u8 taskId = CreateTask(Task_UseItem_OutwardSpiralDots, 1);
    if (taskId >= NUM_TASKS)
        return;
    Task *task = &gTasks[taskId];
    // The seed is fixed, so each run gives the same pattern of distances and speeds.
    PcSetWords32(&task->data[tSparkleRandom], SPARKLE_SEED);
    task->tSparkleAngle = 224;
    PcSetWordsPtr(&task->data[tSparkleIcon], icon);
}

static void StopMakingOutwardSpiralDots(void)
{
    u8 taskId = FindTaskIdByFunc(Task_UseItem_OutwardSpiralDots);
    // Only stops new sparkles; those already flying finish their path and the task then ends by
    // itself.
    if (taskId < NUM_TASKS)
        gTasks[taskId].tSparkleState = 1;
}

void CRSA_UseTM_CleanUpForCancel(void)
{
    StopMakingOutwardSpiralDots();
    ResetPaletteFade();
}

// --- Machine wobble ---

static void SpriteCB_MachineSetWobble(Sprite *sprite)
{
    // Shifts the sprite 3 pixels right on the first call and back on the 31st. The change is made
    // to x itself, so the callback has to run to its end for the sprite to return to its place.
    if (sprite->data[0] == 0)
        sprite->x += 3;
    if (++sprite->data[0] > 30)
    {
        sprite->x -= 3;
        sprite->callback = SpriteCallbackDummy;
    }
}

static void StartWobble(Sprite *sprite)
{
    if (sprite == nullptr)
        return;
    sprite->data[0] = 0;
    sprite->callback = SpriteCB_MachineSetWobble;
}

void CRSA_UseTM_SetUpMachineSetWobble(void)
{
    CritterSpecialAnimScene *scene = GetScene();
    if (scene == nullptr)
        return;
    // Creature and icon start in the same frame with the same timing, so the machine stays in
    // place against the creature.
    StartWobble(scene->critterSprite);
    StartWobble(scene->itemIconSprite);
    PlaySE(SE_WOBBLE);
}

bool8 CRSA_UseTM_RunMachineSetWobble(void)
{
    CritterSpecialAnimScene *scene = GetScene();
    if (scene == nullptr)
        return FALSE;
    // As both sprites wobble in step, watching one of them is enough; the icon stands in when
    // there is no creature sprite.
    Sprite *lead = scene->critterSprite != nullptr ? scene->critterSprite : scene->itemIconSprite;
    return lead != nullptr && lead->callback == SpriteCB_MachineSetWobble;
}

// --- Machine zoom-out ---

// Sprite data of the wiggle.
#define sWiggleTimer data[0]
#define sWiggleFrameLen data[1]
#define sWiggleIterations data[2]
#define sWiggleAmplitude data[3]
#define sWiggleCount data[4]

static void SpriteCallback_CritterSpriteWiggle(Sprite *sprite)
{
    // Acts on every call number sWiggleFrameLen + 1: with a length of 1 the side changes on every
    // second frame.
    if (++sprite->sWiggleTimer <= sprite->sWiggleFrameLen)
        return;
    sprite->sWiggleTimer = 0;
    sprite->x2 = (s16)(sprite->x2 == sprite->sWiggleAmplitude ? -sprite->sWiggleAmplitude : sprite->sWiggleAmplitude);
    // Zero iterations mean no end of its own; the wiggle then lasts until StopCritterSpriteWiggle.
    // Otherwise the sprite is put back in the middle after the last change.
    if (sprite->sWiggleIterations != 0 && ++sprite->sWiggleCount >= sprite->sWiggleIterations)
    {
        sprite->x2 = 0;
        sprite->callback = SpriteCallbackDummy;
    }
}

static void StartCritterSpriteWiggle(Sprite *sprite, s16 frameLen, s16 iterations, s16 amplitude)
{
    if (sprite == nullptr)
        return;
    sprite->sWiggleTimer = 0;
    sprite->sWiggleFrameLen = frameLen;
    sprite->sWiggleIterations = iterations;
    sprite->sWiggleAmplitude = amplitude;
    sprite->sWiggleCount = 0;
    sprite->callback = SpriteCallback_CritterSpriteWiggle;
}

static void StopCritterSpriteWiggle(Sprite *sprite)
{
    if (sprite == nullptr)
        return;
    sprite->x2 = 0;
    sprite->callback = SpriteCallbackDummy;
}

void CRSA_UseTM_SetUpZoomOutAnim(void)
{
    CritterSpecialAnimScene *scene = GetScene();
    if (scene == nullptr)
        return;
    // The zoom-out and the poof share this state field, so it must be set back to 0 before either
    // begins. field_0004 counts the frames of the timed steps.
    scene->state = 0;
    scene->field_0004 = 0;
}

// Call once per frame after CRSA_UseTM_SetUpZoomOutAnim, and stop at the first FALSE: the last
// state doesn't advance, so a further call would repeat its sound.
bool8 CRSA_UseTM_RunZoomOutAnim(void)
{
    CritterSpecialAnimScene *scene = GetScene();
    if (scene == nullptr)
        return FALSE;
    switch (scene->state)
    {
    case 0:
        StartZoomOutAnimForUseTM(0);
        scene->state++;
        break;
    case 1:
        // If the creature was already at closeness 0, state 0 made no zoom task and this step
        // passes on its first call.
        if (CRSA_IsZoomAnimActive())
            break;
        scene->field_0004 = 0;
        scene->state++;
        break;
    case 2:
        if (++scene->field_0004 < 21)
            break;
        scene->field_0004 = 0;
        scene->state++;
        break;
    case 3:
        StartCritterSpriteWiggle(scene->critterSprite, 1, 0, 1);
        scene->state++;
        break;
    case 4:
        PlaySE(SE_SPARKLES);
        // The mask 1 selects background palette 0 alone. The fade goes up to 12 of 16 here and
        // comes back from 12 to 0 in state 5, so the colours return without a jump.
        BeginNormalPaletteFade(1, 2, 0, 12, SPARKLE_FADE_COLOR);
        if (scene->itemIconSprite != nullptr)
            StartMakingOutwardSpiralDots(scene->itemIconSprite);
        scene->field_0004 = 0;
        scene->state++;
        break;
    case 5:
        if (++scene->field_0004 < 71)
            break;
        // The wiggle was started without an end of its own, so it has to be stopped here, which
        // also centres the sprite again.
        StopCritterSpriteWiggle(scene->critterSprite);
        BeginNormalPaletteFade(1, 6, 12, 0, SPARKLE_FADE_COLOR);
        scene->field_0004 = 0;
        scene->state++;
        break;
    case 6:
        // Needs both 41 frames and the end of the sparkle task, because the icon they fly towards
        // is destroyed in state 8.
        if (++scene->field_0004 <= 40 || FuncIsActiveTask(Task_UseItem_OutwardSpiralDots))
            break;
        scene->field_0004 = 0;
        scene->state++;
        break;
    case 7:
        if (++scene->field_0004 < 21)
            break;
        scene->state++;
        break;
    case 8:
        PlaySE(SE_ZOOM_OUT_DONE);
        DestroyItemIcon(scene->itemIconSprite);
        scene->itemIconSprite = nullptr;
        return FALSE;
    }
    return TRUE;
}

// --- Poof ---

static void SpriteCB_Star(Sprite *sprite)
{
    // Positions are summed in 1/16 pixel. Each frame adds offset * 8, or half the star's starting
    // offset in pixels, so a star that began 10 to the right moves 5 further out per frame. On the
    // ninth call it is removed.
    sprite->data[2] = (s16)(sprite->data[2] + sprite->data[0] * 8);
    sprite->data[3] = (s16)(sprite->data[3] + sprite->data[1] * 8);
    sprite->x2 = (s16)(sprite->data[2] >> 4);
    sprite->y2 = (s16)(sprite->data[3] >> 4);
    if (++sprite->data[4] >= 9)
    {
        CritterSpecialAnimScene *scene = GetScene();
        // field_0002 counts the stars still flying, and CRSA_RunPoofAnim waits for it to reach 0.
        // The test keeps it from wrapping below zero.
        if (scene != nullptr && scene->field_0002 != 0)
            scene->field_0002--;
        DestroySprite(sprite);
    }
}

static void CreateStarSprites(CritterSpecialAnimScene *scene)
{
    // Needs no null test: the caller already holds the scene, which GetScene gives only when there
    // is a record.
    CritterSpecialAnim *rec = GetRecord();
    LoadSpriteSheet(&sSpriteSheet_Star);
    LoadSpritePalette(&sSpritePalette_Star);
    s16 shiftX = (s16)(2 * Menu2_GetStarSpritePosAttribute(rec->species, rec->personality, 0));
    s16 shiftY = (s16)(2 * Menu2_GetStarSpritePosAttribute(rec->species, rec->personality, 1));
    scene->field_0002 = 0;
    for (int i = 0; i < STAR_COUNT; i++)
    {
        s8 dx = sStarCoordOffsets[i * 2];
        s8 dy = sStarCoordOffsets[i * 2 + 1];
        u8 spriteId = CreateSprite(&sSpriteTemplate_Star, (s16)(CRITTER_X + dx + shiftX),
                                   (s16)(scene->critterSpriteY2 + dy + shiftY), 2);
        // Only stars that were really created are counted; counting a failed one would leave the
        // poof waiting for a star that never ends.
        if (spriteId >= MAX_SPRITES)
            continue;
        Sprite *star = &gSprites[spriteId];
        star->data[0] = dx;
        star->data[1] = dy;
        scene->field_0002++;
    }
}

// The creature's palette (when it has one) and BG palette 2.
static u32 PoofPalettes(void)
{
    // Bits 0 to 15 stand for background palettes and 16 to 31 for sprite palettes. With the
    // creature on sprite palette 0 the mask is 0x10004.
    u32 palettes = 1u << 2;
    u8 paletteNum = IndexOfSpritePaletteTag(TAG_CRITTER);
    if (paletteNum < 16)
        palettes |= 1u << (16 + paletteNum);
    return palettes;
}

void CRSA_DarkenCritterSprite(void)
{
    CritterSpecialAnimScene *scene = GetScene();
    if (scene == nullptr)
        return;
    u8 paletteNum = IndexOfSpritePaletteTag(TAG_CRITTER);
    if (paletteNum < 16)
        BlendPalette((u16)(0x100 + paletteNum * 16), 16, 16, RGB_BLACK);
    // Colour 0x20 is the start of background palette 2, the same palette that PoofPalettes selects
    // for the fade back.
    BlendPalette(0x20, 16, 16, RGB_BLACK);
    CreateStarSprites(scene);
    // Puts the shared state field at the step of CRSA_RunPoofAnim that waits for the stars made
    // above.
    scene->state = 0;
}

bool8 CRSA_RunPoofAnim(void)
{
    CritterSpecialAnimScene *scene = GetScene();
    if (scene == nullptr)
        return FALSE;
    switch (scene->state)
    {
    case 0:
        if (scene->field_0002 != 0)
            return TRUE;
        // The stars are all gone here, so their tiles and palette are no longer in use.
        FreeSpriteTilesByTag(TAG_STAR);
        FreeSpritePaletteByTag(TAG_STAR);
        // Starts at full black, exactly where CRSA_DarkenCritterSprite left these palettes, and
        // brings the colours back from there.
        BeginNormalPaletteFade(PoofPalettes(), -1, 16, 0, RGB_BLACK);
        scene->state++;
        return TRUE;
    default:
        // From now on the result simply follows the fade, so it turns false once the colours are
        // back.
        return gPaletteFade.active;
    }
}
