// The trade menu: both parties side by side, its set-up, and the exchange
// of parties, mail and gift ribbons over the link. Its cursor, the selection
// dialogue that the link leader decides and the hand-over to the trade
// scene or back to the room are in trade_menu.cpp.
#include "trade_internal.h"

// Builds the trade menu as a state machine that does one step of BuildTradeMenu per frame, with
// gMain.state as the step number. One step drives a second machine, BufferTradeParties, which
// swaps data with the partner over several frames and leaves it in gEnemyParty, gLinkPartnerMail
// and sTradeMenu->giftRibbons. Later steps draw icons, names, levels and HP from those copies,
// then hand over to CB2_TradeMenu. The helpers share sTradeMenu, so it must be allocated before
// they run. Coming back from the summary screen uses the same steps but skips the link work and
// keeps the data already received.
PC_ASSET_DATA(TradeCursorMoves, sCursorMoveDestinations, TRADE_MENU_POSITIONS);
PC_ASSET_DATA(TradeMenuPartyTiles, sTradeCritterSpriteCoords, 2);
PC_ASSET_DATA(TradeMenuPartyTiles, sTradeCritterLevelCoords, 2);
PC_ASSET_DATA(TradeMenuPartyTiles, sTradeCritterBoxCoords, 2);
PC_ASSET_DATA(TradeMenuTile, sSelectedCritterLevelGenderCoords, 2);
PC_ASSET_DATA(BgTemplate, sTradeMenuBgTemplates, 4);
// The extra last entry is the terminator that InitWindows looks for. InitTradeMenu writes it at
// run time, so this table has to stay writable.
PC_ASSET_DATA(WindowTemplate, sTradeMenuWindowTemplates, TRADE_MENU_WINDOWS + 1);
PC_ASSET_DATA(WindowTemplate, sWindowTemplate_YesNo, 1);
PC_ASSET_DATA(u8, sCursor_SpriteSheet, TRADE_MENU_CURSOR_SHEET_SIZE);
PC_ASSET_DATA(u16, sCursor_SpritePalette, 16);
PC_ASSET_DATA(u16, sSpritePalette_MenuText, 16);
PC_ASSET_DATA(u16, sTradePartyBoxTilemap, TRADE_MENU_BOX_TILEMAP_ENTRIES);
PC_ASSET_DATA(u16, sTradeMovesBoxTilemap, TRADE_MENU_BOX_TILEMAP_ENTRIES);
PC_ASSET_DATA(u8, sTradeStripesBG2Tilemap, TRADE_MENU_STRIPES_SIZE);
PC_ASSET_DATA(u8, sTradeStripesBG3Tilemap, TRADE_MENU_STRIPES_SIZE);
PC_ASSET_DATA(u16, gTradeMenu_Tilemap, TRADE_MENU_TILEMAP_ENTRIES);
PC_ASSET_DATA(u16, gTradeMenuCritterBox_Tilemap, TRADE_MENU_CRITTER_BOX_ENTRIES);
PC_ASSET_DATA(u8, gTradeMenu_Gfx, TRADE_MENU_GFX_SIZE);
PC_ASSET_DATA(u16, gTradeMenu_Pal, TRADE_MENU_PAL_COLOURS);
// Holds addresses, not text: PrintTradeMessage turns an entry into a string with ScriptTextAt.
PC_ASSET_DATA(PcAddr, sMessages, TRADE_MENU_MESSAGE_COUNT);
PC_ASSET_ADDRS(sMessages, 0, sizeof(PcAddr));
PC_ASSET_DATA(u8, gTradeText_ChooseACritter, TRADE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gTradeText_Cancel, TRADE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CancelTrade, TRADE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_IsThisTradeOkay, TRADE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gTradeText_Summary, TRADE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gTradeText_Trade, TRADE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gTradeText_FourQuestionMarks, TRADE_MENU_TEXT_CAPACITY);
PC_ASSET_DATA(u8, sText_HuskerJP, TRADE_MENU_NAME_CAPACITY);

// Allocated in step 0 of the first build and kept while the summary screen is open. FreeTradeMenu
// sets it back to null, which is what lets the next build allocate a fresh one.
TradeMenuResources *sTradeMenu;
// The single allocation behind all the text sheets. The pointers below are slices of it and must
// not be freed themselves.
u8 *sMenuTextTileBuffer;
u8 *sMenuTextTileBuffers[TRADE_MENU_TEXT_BUFFERS];

#define DISPCNT_OBJ_1D_MAP 0x0040
#define DISPCNT_OBJ_ON 0x1000

// Sheets 0-2 hold the player's name, 3-5 the partner's, 6-7 the cancel label and 8-13 the
// bottom-row text. The rendering, loading and sprite creation code all rely on this split.
#define TAG_MENU_TEXT 200          // the 14 text sheets: 200-213
#define TAG_MENU_TEXT_PAL 4925
#define TAG_CURSOR 300
#define TAG_CURSOR_PAL 300
#define CURSOR_ANIM_NORMAL 0
#define CURSOR_ANIM_ON_CANCEL 1


// --- Sprites (built here: their templates hold code addresses) ---

static OamData MakeOam(u8 shape, u8 size)
{
    OamData oam{};
    oam.shape = shape;
    oam.size = size;
    return oam;
}
static const OamData sOamData_MenuText = MakeOam(OAM_WIDE, 2);   // 32 x 16
static const OamData sOamData_Cursor = MakeOam(OAM_WIDE, 3);     // 64 x 32
static const AnimCmd sAnim_MenuText[] = {ANIM_FRAME(0, 5), ANIM_END};
static const AnimSeq sAnims_MenuText[] = {sAnim_MenuText};
static const AnimCmd sAnim_CursorNormal[] = {ANIM_FRAME(0, 5), ANIM_END};
// A 64 x 32 sprite is 8 x 4 = 32 tiles, so the second cursor picture starts at tile 32 of the
// sheet.
static const AnimCmd sAnim_CursorOnCancel[] = {ANIM_FRAME(32, 5), ANIM_END};
static const AnimSeq sAnims_Cursor[] = {sAnim_CursorNormal, sAnim_CursorOnCancel};

static SpriteTemplate sSpriteTemplate_MenuText[TRADE_MENU_TEXT_BUFFERS];
static const SpriteTemplate sSpriteTemplate_Cursor = {
    TAG_CURSOR, TAG_CURSOR_PAL, &sOamData_Cursor, sAnims_Cursor, nullptr, gDummySpriteAffineAnimTable,
    SpriteCallbackDummy};

// Fills the sheet's own static slot and returns it, so the pointer outlives the call. The slot
// index wraps but the tag does not, so sheet must stay below TRADE_MENU_TEXT_BUFFERS to name a
// loaded sheet.
static const SpriteTemplate *MenuTextTemplate(u8 sheet)
{
    SpriteTemplate *t = &sSpriteTemplate_MenuText[sheet % TRADE_MENU_TEXT_BUFFERS];
    *t = {(u16)(TAG_MENU_TEXT + sheet), TAG_MENU_TEXT_PAL, &sOamData_MenuText, sAnims_MenuText, nullptr,
          gDummySpriteAffineAnimTable, SpriteCallbackDummy};
    return t;
}

// --- Small helpers ---

Critter *PartyOf(u8 side)
{
    // Side 0 is the local party and anything else the copy of the partner's. Tables elsewhere are
    // indexed with side & 1, so the two agree for all callers only if side is 0 or 1.
    return side == 0 ? gPlayerParty : gEnemyParty;
}

Sprite *IconOf(u8 side, u8 index)
{
    // Both indices and the stored id are wrapped, so the result lies inside gSprites. It is the
    // right icon only after CreatePartyIcons has stored an id for that slot; an unfilled slot
    // holds 0 and would give sprite 0.
    return &gSprites[sTradeMenu->partySpriteIds[side & 1][index % PARTY_SIZE] % MAX_SPRITES];
}

// Turns the slot's tile column into a pixel position: column 5 gives 8 * 5 + 14 = 54.
// CreatePartyIcons and ShowTradePartyCritterIcons both use it, so an icon returns exactly to where
// it was created.
static s16 IconX(u8 side, u8 index)
{
    return (s16)(8 * sTradeCritterSpriteCoords[side & 1][index % PARTY_SIZE].x + 14);
}

static s16 IconY(u8 side, u8 index)
{
    return (s16)(8 * sTradeCritterSpriteCoords[side & 1][index % PARTY_SIZE].y - 12);
}

// A tile of layer 1's buffer; places outside the 32 x 32 map are left alone.
void SetMenuTile(int x, int y, u16 tile)
{
    if (x >= 0 && x < 32 && y >= 0 && y < 32)
        sTradeMenu->tilemapBuffer[y * 32 + x] = tile;
}

// Places outside the map read as 0, matching SetMenuTile, which ignores writes there.
static u16 MenuTile(int x, int y)
{
    return x >= 0 && x < 32 && y >= 0 && y < 32 ? sTradeMenu->tilemapBuffer[y * 32 + x] : 0;
}

// The caller's buffer must hold NICKNAME_BUFFER_SIZE bytes. It is filled with end marks first and
// its last byte is set again afterwards, so the name ends even if the critter's data has no end
// mark.
void GetTradeNickname(u8 side, u8 index, u8 *name)
{
    memset(name, EOS, NICKNAME_BUFFER_SIZE);
    GetCritterData3(&PartyOf(side)[index % PARTY_SIZE], CRITTER_FIELD_NICKNAME, name);
    name[NICKNAME_BUFFER_SIZE - 1] = EOS;
}

// The partner's link name, ended within its field.
static void GetPartnerName(u8 *name)
{
    // The link has two players, so id ^ 1 turns 0 into 1 and 1 into 0.
    const LinkPlayer &partner = gLinkPlayers[(GetMultiplayerId() ^ 1) % MAX_LINK_PLAYERS];
    // The field may be full with no end mark, so the mark goes one byte past it. The caller's
    // buffer therefore needs sizeof(partner.name) + 1 bytes.
    memcpy(name, partner.name, sizeof(partner.name));
    name[sizeof(partner.name)] = EOS;
}

// Left offset that centres the text: 40 pixels of text in 64 gives 12. Text wider than the room
// starts at 0 instead of at a negative offset.
s32 CenteredX(u8 fontId, const u8 *text, s32 room)
{
    s32 x = (room - GetStringWidth(fontId, text, 0)) / 2;
    return x < 0 ? 0 : x;
}

// Renders the text straight into the six bottom-row sprite tiles.
void DrawBottomRowText(const u8 *text)
{
    // Start is the tile where sheet 8 was loaded. Six sprites of 32 x 16 pixels take 6 * 8 = 48
    // tiles, written as one run, so sheets 8-13 must lie one after another in sprite memory. If
    // the start is unknown or the run would pass the end of sprite tiles, nothing is drawn.
    u32 start = sTradeMenu->bottomTextTileStart;
    if (start == SPRITE_TAG_NONE || start + 6 * 8 > MAX_SPRITE_TILES)
        return;
    DrawTextWindowAndBufferTiles(text, SPRITE_TILES + start * SPRITE_TILE_BYTES, 0, 0, 6);
}

// --- Set-up ---

static bool8 InitTradeMenu(void)
{
    ResetSpriteData();
    FreeAllSpritePalettes();
    ResetTasks();
    ResetPaletteFade();
    // Holds palette transfers back while the screen is rebuilt. Step 1 lifts this on a first
    // build, and step 18 after the summary screen, which skips that part of step 1.
    gPaletteFade.bufferTransferDisabled = TRUE;
    SetVBlankCallback(VBlankCB_TradeMenu);
    LoadPalette(gStandardMenuPalette, 0xF0, 20);
    LoadPalette(gStandardMenuPalette, 0xD0, 20);
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, sTradeMenuBgTemplates, 4);
    // Layer 1 draws from this buffer, so what SetMenuTile writes shows only after
    // CopyBgTilemapBufferToVram(1).
    SetBgTilemapBuffer(1, sTradeMenu->tilemapBuffer);
    sTradeMenuWindowTemplates[TRADE_MENU_WINDOWS] = DUMMY_WIN_TEMPLATE;
    // On failure the caller leaves gMain.state at 0, so the whole set-up is tried again on the
    // next frame.
    if (!InitWindows(sTradeMenuWindowTemplates))
        return FALSE;
    DeactivateAllTextPrinters();
    for (u8 i = 0; i < TRADE_MENU_WINDOWS; i++)
    {
        ClearWindowTilemap(i);
        FillWindowPixelBuffer(i, PIXEL_FILL(0));
    }
    FillBgTilemapBufferRect(0, 0, 0, 0, 30, 20, 15);
    LoadStdWindowGfx(0, 20, 0xC0);
    LoadUserWindowGfx(2, 1, 0xE0);
    LoadCritterIconPalettes();
    // BufferTradeParties must start from state 0 on each new exchange; its last state does not
    // reset itself.
    sTradeMenu->bufferPartyState = 0;
    sTradeMenu->callbackId = CB_MAIN_MENU;
    sTradeMenu->drawSelectedCritterState[0] = 0;
    sTradeMenu->drawSelectedCritterState[1] = 0;
    sTradeMenu->playerConfirmStatus = STATUS_NONE;
    sTradeMenu->partnerConfirmStatus = STATUS_NONE;
    sTradeMenu->timer = 0;
    return TRUE;
}

// Three parts spread over steps 16, 17 and 19 of BuildTradeMenu, to be run in order.
static void LoadTradeBgGfx(u8 step)
{
    switch (step)
    {
    case 0:
        LoadPalette(gTradeMenu_Pal, 0, sizeof(gTradeMenu_Pal));
        LoadBgTiles(1, gTradeMenu_Gfx, sizeof(gTradeMenu_Gfx), 0);
        // Overwrites the layer's buffer from its start, so it must come before the critter boxes
        // and levels of part 1, which are drawn on top.
        memcpy(sTradeMenu->tilemapBuffer, gTradeMenu_Tilemap, sizeof(gTradeMenu_Tilemap));
        LoadBgTilemap(2, sTradeStripesBG2Tilemap, sizeof(sTradeStripesBG2Tilemap), 0);
        break;
    case 1:
        LoadBgTilemap(3, sTradeStripesBG3Tilemap, sizeof(sTradeStripesBG3Tilemap), 0);
        // Reads isEgg through PrintLevelAndGender, so ComputePartyTradeableFlags must have run for
        // both sides. The buffer goes to video memory once, after all the boxes are in it.
        for (u8 side = 0; side < 2; side++)
            for (u8 i = 0; i < sTradeMenu->partyCounts[side]; i++)
                PrintLevelAndGender(side, i, sTradeCritterLevelCoords[side][i].x, sTradeCritterLevelCoords[side][i].y,
                                    sTradeCritterBoxCoords[side][i].x, sTradeCritterBoxCoords[side][i].y);
        CopyBgTilemapBufferToVram(1);
        break;
    case 2:
        ChangeBgX(0, 0, BG_COORD_SET);
        ChangeBgY(0, 0, BG_COORD_SET);
        ChangeBgX(1, 0, BG_COORD_SET);
        ChangeBgY(1, 0, BG_COORD_SET);
        for (u8 bg = 0; bg < 4; bg++)
            ShowBg(bg);
        break;
    }
}

// Sorts each critter into one of three cases: an egg is isEgg and not live, whatever its HP; a
// critter with HP left is live; a fainted one is neither. Entries past the party count are not
// touched.
void ComputePartyTradeableFlags(u8 side)
{
    side &= 1;
    for (u8 i = 0; i < sTradeMenu->partyCounts[side]; i++)
    {
        Critter *critter = &PartyOf(side)[i];
        if (GetCritterData3(critter, CRITTER_FIELD_IS_EGG, nullptr))
        {
            sTradeMenu->isEgg[side][i] = TRUE;
            sTradeMenu->isLiveCritter[side][i] = FALSE;
        }
        else
        {
            sTradeMenu->isEgg[side][i] = FALSE;
            sTradeMenu->isLiveCritter[side][i] = GetCritterData3(critter, CRITTER_FIELD_HP, nullptr) != 0;
        }
    }
}

// Stores the levels rather than applying them, so that after the summary screen they can be put on
// newly created icons without being worked out again.
void ComputePartyHPBarLevels(u8 side)
{
    side &= 1;
    for (u8 i = 0; i < sTradeMenu->partyCounts[side]; i++)
    {
        Critter *critter = &PartyOf(side)[i];
        sTradeMenu->hpBarLevels[side][i] = GetHPBarLevel((s16)GetCritterData3(critter, CRITTER_FIELD_HP, nullptr),
                                                         (s16)GetCritterData3(critter, CRITTER_FIELD_MAX_HP, nullptr));
    }
}

static void SetTradePartyHPBarSprites(void)
{
    for (u8 side = 0; side < 2; side++)
        for (u8 i = 0; i < sTradeMenu->partyCounts[side]; i++)
            SetPartyHPBarSprite(IconOf(side, i), (u8)(4 - sTradeMenu->hpBarLevels[side][i]));
}

// Options are numbered with the player's slots first, then the partner's from PARTY_SIZE on, then
// cancel, which is always selectable. Only icons of filled slots are touched, because an empty
// slot has no sprite of its own.
void SetActiveMenuOptions(void)
{
    for (u8 side = 0; side < 2; side++)
        for (u8 i = 0; i < PARTY_SIZE; i++)
        {
            bool8 active = i < sTradeMenu->partyCounts[side];
            sTradeMenu->optionsActive[side * PARTY_SIZE + i] = active;
            if (active)
                IconOf(side, i)->invisible = FALSE;
        }
    sTradeMenu->optionsActive[TRADE_MENU_CANCEL] = TRUE;
}

static void PrintPartyCritterNickname(u8 side, u8 index, const u8 *name)
{
    u8 copy[NICKNAME_BUFFER_SIZE];
    memset(copy, EOS, sizeof(copy));
    StringCopy_Nickname(copy, name);
    // Each party slot has its own window, so one name can be redrawn without disturbing the
    // others. The name is centred in 64 pixels.
    u8 win = (u8)WIN_NICKNAME(side & 1, index % PARTY_SIZE);
    FillWindowPixelBuffer(win, PIXEL_FILL(0));
    AddTextPrinterParameterized(win, 0, copy, (u8)CenteredX(0, copy, 64), 4, TEXT_DRAW_AT_ONCE, nullptr);
    PutWindowTilemap(win);
    CopyWindowToVram(win, COPYWIN_FULL);
}

void PrintPartyNicknames(u8 side)
{
    u8 name[NICKNAME_BUFFER_SIZE];
    for (u8 i = 0; i < sTradeMenu->partyCounts[side & 1]; i++)
    {
        GetTradeNickname(side, i, name);
        PrintPartyCritterNickname(side, i, name);
    }
}

void PrintTradePartnerPartyNicknames(void)
{
    PrintPartyNicknames(1);
}

// Changes only the buffer of layer 1. The caller has to copy that layer to video memory for the
// result to show.
void PrintPartyLevelsAndGenders(u8 side)
{
    side &= 1;
    for (u8 i = 0; i < sTradeMenu->partyCounts[side]; i++)
        PrintLevelAndGender(side, i, sTradeCritterLevelCoords[side][i].x, sTradeCritterLevelCoords[side][i].y,
                            sTradeCritterBoxCoords[side][i].x, sTradeCritterBoxCoords[side][i].y);
}

// Stamps the 6 x 3 box first, which wipes any earlier digits and symbol, then writes into it. x
// and y are the tens digit's tile, with the units at x + 1 and the gender symbol above the units.
void PrintLevelAndGender(u8 side, u8 index, u8 x, u8 y, u8 boxX, u8 boxY)
{
    CopyToBgTilemapBufferRect(1, gTradeMenuCritterBox_Tilemap, boxX, boxY, 6, 3);
    side &= 1;
    index %= PARTY_SIZE;
    if (sTradeMenu->isEgg[side][index])
    {
        // An egg shows neither level nor gender. The tile to the left is repeated over the place
        // above the tens digit, and the function leaves before any digit is written.
        SetMenuTile(x, y - 1, MenuTile(x - 1, y - 1));
        SetMenuTile(x + 1, y - 1, 0x480);
        return;
    }
    Critter *critter = &PartyOf(side)[index];
    u8 level = (u8)GetCritterData3(critter, CRITTER_FIELD_LEVEL, nullptr);
    // Digits are tiles counted from 0x60 for tens and 0x70 for units: level 25 writes 0x62 and
    // 0x75. Level 7 writes only 0x77 and leaves the box's own tile in the tens place. Level 100
    // uses tile 0x6A for its tens.
    if (level > 9)
        SetMenuTile(x, y, (u16)(0x60 + level / 10));
    SetMenuTile(x + 1, y, (u16)(0x70 + level % 10));

    u8 name[NICKNAME_BUFFER_SIZE];
    GetTradeNickname(side, index, name);
    u8 gender = GetCritterGender(critter);
    // This tile stays when the critter has no gender, and also when the nickname already contains
    // the matching symbol, so that the symbol is not shown twice.
    u16 tile = 0x83;
    if (gender == CRITTER_MALE && !NameHasGenderSymbol(name, CRITTER_MALE))
        tile = 0x84;
    else if (gender == CRITTER_FEMALE && !NameHasGenderSymbol(name, CRITTER_FEMALE))
        tile = 0x85;
    SetMenuTile(x + 1, y - 1, tile);
}

// Sends a side's icons home after they have been moved or hidden: position, offsets and callback
// are all put back. Leaving out the offsets would keep an icon displaced from its slot.
void ShowTradePartyCritterIcons(u8 side)
{
    side &= 1;
    for (u8 i = 0; i < sTradeMenu->partyCounts[side]; i++)
    {
        Sprite *icon = IconOf(side, i);
        icon->invisible = FALSE;
        icon->x = IconX(side, i);
        icon->y = IconY(side, i);
        icon->x2 = 0;
        icon->y2 = 0;
        icon->callback = SpriteCB_CritterIcon;
    }
}

static void CreatePartyIcons(void)
{
    for (u8 side = 0; side < 2; side++)
        for (u8 i = 0; i < sTradeMenu->partyCounts[side]; i++)
        {
            Critter *critter = &PartyOf(side)[i];
            // The species-or-egg field makes an egg show as an egg instead of revealing what is
            // inside. The returned id is stored because IconOf finds the sprite through it.
            sTradeMenu->partySpriteIds[side][i] = CreateCritterIcon(
                (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES_OR_EGG, nullptr), SpriteCB_CritterIcon,
                IconX(side, i), IconY(side, i), 1, GetCritterData3(critter, CRITTER_FIELD_PERSONALITY, nullptr),
                side == 0);
        }
}

// Loads one item per call, with the timer as its index: 0-13 are the text sheets, 14 and 15 the
// two palettes, 16 the cursor sheet. It returns TRUE on the 17th call. The timer must be 0 at the
// first call and the text buffers already rendered; step 10 sees to both.
static bool8 LoadUISpriteGfx(void)
{
    u8 item = sTradeMenu->timer;
    if (item < TRADE_MENU_TEXT_BUFFERS)
    {
        SpriteSheet sheet = {sMenuTextTileBuffers[item], TRADE_MENU_TEXT_BUFFER_SIZE, (u16)(TAG_MENU_TEXT + item)};
        LoadSpriteSheet(&sheet);
        // Sheet 8 is the first of the bottom row, and DrawBottomRowText later writes from its
        // tile.
        if (item == 8)
            sTradeMenu->bottomTextTileStart = GetSpriteTileStartByTag(TAG_MENU_TEXT + 8);
    }
    else if (item == TRADE_MENU_TEXT_BUFFERS)
    {
        SpritePalette pal = {sSpritePalette_MenuText, TAG_MENU_TEXT_PAL};
        LoadSpritePalette(&pal);
    }
    else if (item == TRADE_MENU_TEXT_BUFFERS + 1)
    {
        SpritePalette pal = {sCursor_SpritePalette, TAG_CURSOR_PAL};
        LoadSpritePalette(&pal);
    }
    else
    {
        SpriteSheet sheet = {sCursor_SpriteSheet, TRADE_MENU_CURSOR_SHEET_SIZE, TAG_CURSOR};
        LoadSpriteSheet(&sheet);
        sTradeMenu->timer = 0;
        return TRUE;
    }
    sTradeMenu->timer++;
    return FALSE;
}

static void CreateNameBar(void)
{
    // One byte longer than what is copied, so the last byte keeps its end mark even if the saved
    // name has none.
    u8 name[PLAYER_NAME_LENGTH + 2];
    memset(name, EOS, sizeof(name));
    memcpy(name, gSaveBlock2Ptr->playerName, PLAYER_NAME_LENGTH + 1);
    // Centres the name in a 56-pixel space that begins at 48. A name 36 pixels wide gives 10 + 48
    // = 58, and its three sprites stand at 58, 90 and 122. The partner's name works the same way
    // from 168.
    s32 x = (56 - GetStringWidth(1, name, 0)) / 2 + 48;
    for (u8 i = 0; i < 3; i++)
        CreateSprite(MenuTextTemplate(i), (s16)(x + 32 * i), 9, 1);
    u8 partner[sizeof(LinkPlayer::name) + 1];
    GetPartnerName(partner);
    x = (56 - GetStringWidth(1, partner, 0)) / 2 + 168;
    for (u8 i = 0; i < 3; i++)
        CreateSprite(MenuTextTemplate((u8)(3 + i)), (s16)(x + 32 * i), 9, 1);
}

// The first two sprites form the cancel label. The other six stand side by side from x = 24 to 184
// and show whatever text was last drawn into sheets 8-13.
static void CreateBottomRow(void)
{
    CreateSprite(MenuTextTemplate(6), 215, 151, 1);
    CreateSprite(MenuTextTemplate(7), 247, 151, 1);
    for (u8 i = 0; i < 6; i++)
        CreateSprite(MenuTextTemplate((u8)(8 + i)), (s16)(24 + 32 * i), 150, 1);
}

static void RenderTextTileBuffers(void)
{
    u8 name[PLAYER_NAME_LENGTH + 2];
    memset(name, EOS, sizeof(name));
    memcpy(name, gSaveBlock2Ptr->playerName, PLAYER_NAME_LENGTH + 1);
    // The text buffers are neighbouring slices of one allocation, so drawing three sprites' worth
    // at buffer 0 also fills buffers 1 and 2. The same holds for the runs that begin at 3, 6 and
    // 8.
    DrawTextWindowAndBufferTiles(name, sMenuTextTileBuffers[0], 0, 0, 3);
    u8 partner[sizeof(LinkPlayer::name) + 1];
    GetPartnerName(partner);
    DrawTextWindowAndBufferTiles(partner, sMenuTextTileBuffers[3], 0, 0, 3);
    DrawTextWindowAndBufferTiles(gTradeText_Cancel, sMenuTextTileBuffers[6], 0, 0, 2);
    DrawTextWindowAndBufferTiles(gTradeText_ChooseACritter, sMenuTextTileBuffers[8], 0, 0, 6);
}

// Positions are numbered as in SetActiveMenuOptions: PARTY_SIZE + 2 is the partner's slot 2. The
// cancel position has fixed coordinates and the other cursor picture.
void MoveCursorSpriteTo(u8 position)
{
    Sprite *cursor = &gSprites[sTradeMenu->cursorSpriteId % MAX_SPRITES];
    if (position == TRADE_MENU_CANCEL)
    {
        StartSpriteAnim(cursor, CURSOR_ANIM_ON_CANCEL);
        cursor->x = 224;
        cursor->y = 160;
    }
    else
    {
        StartSpriteAnim(cursor, CURSOR_ANIM_NORMAL);
        u8 side = position >= PARTY_SIZE, index = (u8)(position % PARTY_SIZE);
        cursor->x = (s16)(8 * sTradeCritterSpriteCoords[side][index].x + 32);
        cursor->y = (s16)(8 * sTradeCritterSpriteCoords[side][index].y);
    }
}

void FreeTradeMenu(void)
{
    Free(sMenuTextTileBuffer);
    sMenuTextTileBuffer = nullptr;
    // These pointed into the block just freed, so they are cleared along with it.
    for (u8 i = 0; i < TRADE_MENU_TEXT_BUFFERS; i++)
        sMenuTextTileBuffers[i] = nullptr;
    FreeAllWindowBuffers();
    Free(sTradeMenu);
    sTradeMenu = nullptr;
}

// Keeps text, tasks, sprites and the fade running during set-up. Sprites are animated before the
// OAM buffer is built, so that the buffer holds this frame's positions.
static void RunSetUpFrame(void)
{
    RunTextPrinters();
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

// One set-up step; fromSummary rebuilds without a new exchange.
static void BuildTradeMenu(bool8 fromSummary)
{
    switch (gMain.state)
    {
    case 0:
        // Memory is taken only for a new trade. A retry after failed windows finds sTradeMenu set
        // and keeps it, and a return from the summary screen relies on the block from the first
        // build.
        if (!fromSummary && sTradeMenu == nullptr)
        {
            sTradeMenu = static_cast<TradeMenuResources *>(AllocZeroed(sizeof(TradeMenuResources)));
            sMenuTextTileBuffer =
                static_cast<u8 *>(AllocZeroed(TRADE_MENU_TEXT_BUFFERS * TRADE_MENU_TEXT_BUFFER_SIZE));
            if (sTradeMenu == nullptr || sMenuTextTileBuffer == nullptr)
            {
                // One of the two allocations may have succeeded, so both pointers are released and
                // cleared before going back to the field.
                Free(sTradeMenu);
                Free(sMenuTextTileBuffer);
                sTradeMenu = nullptr;
                sMenuTextTileBuffer = nullptr;
                SetMainCallback2(CB2_ReturnToFieldFromMultiplayer);
                return;
            }
            for (u8 i = 0; i < TRADE_MENU_TEXT_BUFFERS; i++)
                sMenuTextTileBuffers[i] = sMenuTextTileBuffer + TRADE_MENU_TEXT_BUFFER_SIZE * i;
        }
        if (sTradeMenu == nullptr)
        {
            SetMainCallback2(CB2_ReturnToFieldFromMultiplayer);
            return;
        }
        if (!InitTradeMenu())
            return;
        gMain.state++;
        break;
    case 1:
        if (fromSummary)
        {
            // The link is still open and the partner's data still in memory, so the connection
            // steps are left out.
            gMain.state = 4;
            break;
        }
        gPaletteFade.bufferTransferDisabled = FALSE;
        // Blanks the partner's slots so that nothing from an earlier use of gEnemyParty remains
        // before the exchange fills them.
        for (u8 i = 0; i < PARTY_SIZE; i++)
            CreateCritter(&gEnemyParty[i], 0, 0, 32, FALSE, 0, 0, 0);
        PrintTradeMessage(MSG_STANDBY);
        ShowBg(0);
        // If the players are already connected, opening the link is skipped and the next wait is
        // for their player data.
        if (gReceivedRemoteLinkPlayers)
        {
            gMain.state = 4;
            break;
        }
        gLinkType = 0x1122;
        sTradeMenu->timer = 0;
        // The wireless path leaves the state at 1. This step therefore runs again, and goes on to
        // 4 once gReceivedRemoteLinkPlayers is set.
        if (gWirelessCommType)
        {
            SetWirelessCommType1();
            OpenLink();
            CreateTask_WlxIdle();
            break;
        }
        OpenLink();
        CreateTask(Task_WaitForLinkPlayerConnection, 1);
        gMain.state++;
        break;
    case 2:
        // Passes on the 12th call, since the timer is raised before it is compared.
        if (++sTradeMenu->timer > 11)
        {
            sTradeMenu->timer = 0;
            gMain.state++;
        }
        break;
    case 3:
        if (GetLinkPlayerCount_2() >= GetSavedPlayerCount())
        {
            if (IsLinkMaster())
            {
                // Only the master counts, and only in frames when enough players are present. On
                // the 31st such frame it lets the link advance; the other side moves on at once
                // and waits in step 4.
                if (++sTradeMenu->timer > 30)
                {
                    CheckShouldAdvanceLinkState();
                    gMain.state++;
                }
            }
            else
            {
                gMain.state++;
            }
        }
        break;
    case 4:
        if (fromSummary)
        {
            sTradeMenu->partyCounts[0] = CalculatePlayerPartyCount();
            gMain.state++;
            break;
        }
        if (gReceivedRemoteLinkPlayers && IsLinkPlayerDataExchangeComplete())
        {
            DestroyTask_WlxIdle();
            CalculatePlayerPartyCount();
            sTradeMenu->timer = 0;
            gMain.state++;
            // Starts a standby whose end step 5 waits for. After the summary screen none was
            // started, so step 5 does not wait then.
            if (gWirelessCommType)
            {
                Wlx_SetLinkRecovery(TRUE);
                SetLinkStandbyCallback();
            }
        }
        break;
    case 5:
        if (gWirelessCommType)
        {
            if (!fromSummary && !IsLinkWlxTaskFinished())
                break;
            LoadWirelessStatusIndicatorSpriteGfx();
            CreateWirelessStatusIndicatorSprite(0, 0);
        }
        gMain.state++;
        break;
    case 6:
        if (fromSummary)
        {
            gMain.state++;
            break;
        }
        // Called once per frame until it reports that everything has arrived. The ribbons are
        // merged only then, because they are the last block received.
        if (BufferTradeParties())
        {
            SaveTradeGiftRibbons();
            gMain.state++;
        }
        break;
    case 7:
        CalculateEnemyPartyCount();
        SetGpuReg(REG_OFFSET_DISPCNT, 0);
        SetGpuReg(REG_OFFSET_BLDCNT, 0);
        // The counts bound loops over tables with PARTY_SIZE entries per side, so both are limited
        // to that size here, before CreatePartyIcons uses them.
        sTradeMenu->partyCounts[0] = gPlayerPartyCount > PARTY_SIZE ? PARTY_SIZE : gPlayerPartyCount;
        sTradeMenu->partyCounts[1] = gEnemyPartyCount > PARTY_SIZE ? PARTY_SIZE : gEnemyPartyCount;
        // Steps 14 and 15, which print the names on a first build, are jumped over on this path,
        // so the names are printed here.
        if (fromSummary)
        {
            ClearWindowTilemap(WIN_MESSAGE);
            PrintPartyNicknames(0);
            PrintPartyNicknames(1);
        }
        CreatePartyIcons();
        gMain.state++;
        break;
    case 8:
        LoadHeldItemIcons();
        DrawHeldItemIconsForTrade(sTradeMenu->partyCounts, &sTradeMenu->partySpriteIds[0][0], 0);
        gMain.state++;
        break;
    case 9:
        DrawHeldItemIconsForTrade(sTradeMenu->partyCounts, &sTradeMenu->partySpriteIds[0][0], 1);
        gMain.state++;
        break;
    case 10:
        RenderTextTileBuffers();
        sTradeMenu->timer = 0;
        gMain.state++;
        break;
    case 11:
        if (LoadUISpriteGfx())
            gMain.state++;
        break;
    case 12:
        CreateNameBar();
        gMain.state++;
        break;
    case 13:
        CreateBottomRow();
        sTradeMenu->cursorSpriteId = CreateSprite(&sSpriteTemplate_Cursor, 40, 40, 2);
        if (fromSummary)
        {
            // The player may have moved to another critter in the summary screen. The side is kept
            // and the slot replaced: a cursor on the partner's slot 1 with slot 4 last viewed
            // becomes PARTY_SIZE + 4.
            u8 viewed = GetLastViewedCritterIndex();
            sTradeMenu->cursorPosition =
                (u8)((sTradeMenu->cursorPosition >= PARTY_SIZE ? PARTY_SIZE : 0) + viewed % PARTY_SIZE);
            MoveCursorSpriteTo(sTradeMenu->cursorPosition);
            // The skipped steps set the flags, which are still valid, and start the music.
            gMain.state = 16;
            break;
        }
        sTradeMenu->cursorPosition = 0;
        ClearStdWindowAndFrame(WIN_MESSAGE, TRUE);
        gMain.state++;
        break;
    case 14:
        ComputePartyTradeableFlags(0);
        PrintPartyNicknames(0);
        sTradeMenu->bg2hofs = 0;
        sTradeMenu->bg3hofs = 0;
        SetActiveMenuOptions();
        PlayBGM(TRADE_MENU_SONG);
        gMain.state++;
        break;
    case 15:
        ComputePartyTradeableFlags(1);
        PrintPartyNicknames(1);
        gMain.state++;
        break;
    case 16:
        LoadTradeBgGfx(0);
        gMain.state++;
        break;
    case 17:
        LoadTradeBgGfx(1);
        // Repeats the parts of step 14 that a return from the summary screen still needs.
        if (fromSummary)
        {
            sTradeMenu->bg2hofs = 0;
            sTradeMenu->bg3hofs = 0;
            SetActiveMenuOptions();
        }
        gMain.state++;
        break;
    case 18:
        // Transfers are still held back from step 0 on this path. Blending to black as they are
        // released keeps the full colours from flashing up before the fade-in.
        if (fromSummary)
        {
            gPaletteFade.bufferTransferDisabled = FALSE;
            BlendPalettes(PALETTES_ALL, 16, RGB_BLACK);
        }
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        gMain.state++;
        break;
    case 19:
        // Step 7 cleared this register, so sprites are switched back on here, and part 2 of the
        // background set-up shows the layers.
        SetGpuReg(REG_OFFSET_DISPCNT, DISPCNT_OBJ_ON | DISPCNT_OBJ_1D_MAP);
        LoadTradeBgGfx(2);
        gMain.state++;
        break;
    case 20:
        if (!fromSummary)
            ComputePartyHPBarLevels(0);
        gMain.state++;
        break;
    case 21:
        if (!fromSummary)
            ComputePartyHPBarLevels(1);
        // Runs on both paths: the icons were created anew in step 7 even when the stored levels
        // were kept.
        SetTradePartyHPBarSprites();
        gMain.state++;
        break;
    case 22:
        // The menu takes no control until the fade has ended; until then this step just repeats.
        if (!gPaletteFade.active)
        {
            gMain.callback1 = CB1_UpdateLink;
            SetMainCallback2(CB2_TradeMenu);
        }
        break;
    }
    RunSetUpFrame();
}

void CB2_StartCreateTradeMenu(void)
{
    SetMainCallback2(CB2_CreateTradeMenu);
}

void CB2_CreateTradeMenu(void)
{
    BuildTradeMenu(FALSE);
}

void CB2_ReturnToTradeMenuFromSummary(void)
{
    BuildTradeMenu(TRUE);
}

// Moves what the frame prepared into video memory during vertical blank, when the display is not
// reading it.
void VBlankCB_TradeMenu(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
}

// --- Party exchange ---

static void ReceiveBlock(void *dest, size_t size)
{
    // Copies the partner's row, then clears the received flags so that the next wait cannot be
    // satisfied by this same block. The size must fit both dest and one row.
    memcpy(dest, gBlockRecvBuffer[(GetMultiplayerId() ^ 1) % BLOCK_RECV_ROWS], size);
    ResetBlockReceivedFlags();
}

// Only player 0 sends requests, so each round has one request and not two. The other side passes
// straight on to waiting for the blocks.
static void RequestIfLeader(u8 type)
{
    if (GetMultiplayerId() == 0)
        SendBlockRequest(type);
}

bool8 BufferTradeParties(void)
{
    // Advances by at most one state per call. States 0-12 carry the party in three rounds of two
    // critters, 13-16 the mail, 17-20 the gift ribbons, and 21 tidies names. Each round fills the
    // send buffer, pauses, has the leader request the block, and waits for it. Both sides must
    // walk the same states, so a change in order or size has to be made on both.
    u8 state = sTradeMenu->bufferPartyState;
    switch (state)
    {
    case 0:
    case 5:
    case 9:
    {
        // The first slot of this round's pair: state 5 gives 2, so slots 2 and 3 are sent. State 8
        // must store at the same slots.
        u8 first = state == 0 ? 0 : state == 5 ? 2 : 4;
        memset(gBlockSendBuffer, 0, sizeof(gBlockSendBuffer));
        memcpy(gBlockSendBuffer, &gPlayerParty[first], 2 * sizeof(Critter));
        sTradeMenu->timer = 0;
        sTradeMenu->bufferPartyState++;
        break;
    }
    case 1:
        // Comes only before the first round. Flags left from earlier traffic are dropped, as state
        // 4 would otherwise take an old block for the party.
        if (IsLinkTaskFinished())
        {
            if (GetBlockReceivedStatus())
                ResetBlockReceivedFlags();
            sTradeMenu->bufferPartyState++;
        }
        break;
    case 2:
    case 6:
    case 10:
    case 14:
    case 18:
        // Goes on at the 11th call, which leaves the partner time to fill its send buffer before
        // the request. The timer is left at 0 for the next pause.
        if (++sTradeMenu->timer > 10)
        {
            sTradeMenu->timer = 0;
            sTradeMenu->bufferPartyState++;
        }
        break;
    case 3:
    case 7:
    case 11:
        RequestIfLeader(BLOCK_REQ_SIZE_200);
        sTradeMenu->bufferPartyState++;
        break;
    case 4:
    case 8:
    case 12:
        // Bits 0 and 1 stand for the two players, so this waits for the player's own block as well
        // as the partner's.
        if ((GetBlockReceivedStatus() & 3) == 3)
        {
            u8 first = state == 4 ? 0 : state == 8 ? 2 : 4;
            ReceiveBlock(&gEnemyParty[first], 2 * sizeof(Critter));
            sTradeMenu->bufferPartyState++;
        }
        break;
    case 13:
        memset(gBlockSendBuffer, 0, sizeof(gBlockSendBuffer));
        // The buffer was cleared first, so whatever follows the 208 bytes of mail in the block
        // goes out as zeros.
        memcpy(gBlockSendBuffer, gSaveBlock1Ptr->mail, 208);
        sTradeMenu->bufferPartyState++;
        break;
    case 15:
        RequestIfLeader(BLOCK_REQ_SIZE_220);
        sTradeMenu->bufferPartyState++;
        break;
    case 16:
        if ((GetBlockReceivedStatus() & 3) == 3)
        {
            ReceiveBlock(gLinkPartnerMail, sizeof(gLinkPartnerMail));
            sTradeMenu->bufferPartyState++;
        }
        break;
    case 17:
        memset(gBlockSendBuffer, 0, sizeof(gBlockSendBuffer));
        memcpy(gBlockSendBuffer, gSaveBlock1Ptr->giftRibbons, TRADE_MENU_GIFT_RIBBONS);
        sTradeMenu->bufferPartyState++;
        break;
    case 19:
        RequestIfLeader(BLOCK_REQ_SIZE_40);
        sTradeMenu->bufferPartyState++;
        break;
    case 20:
        if ((GetBlockReceivedStatus() & 3) == 3)
        {
            ReceiveBlock(sTradeMenu->giftRibbons, TRADE_MENU_GIFT_RIBBONS);
            sTradeMenu->bufferPartyState++;
        }
        break;
    case 21:
        // A received critter of this species that is not of Japanese language but bears the
        // Japanese species name is given this game's species name. Other nicknames are kept, and
        // the change is made only in the received copy.
        for (u8 i = 0; i < PARTY_SIZE; i++)
        {
            Critter *critter = &gEnemyParty[i];
            if (GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr) != SPECIES_HUSKER ||
                GetCritterData3(critter, CRITTER_FIELD_LANGUAGE, nullptr) == LANGUAGE_JAPANESE)
                continue;
            u8 name[NICKNAME_BUFFER_SIZE];
            memset(name, EOS, sizeof(name));
            GetCritterData3(critter, CRITTER_FIELD_NICKNAME, name);
            name[NICKNAME_BUFFER_SIZE - 1] = EOS;
            u8 other[sizeof(sText_HuskerJP) + 1];   // the game data's name, ended within its object
            memcpy(other, sText_HuskerJP, sizeof(sText_HuskerJP));
            other[sizeof(sText_HuskerJP)] = EOS;
            if (StringCompareWithoutExtCtrlCodes(name, other) == 0)
            {
                u8 species[NICKNAME_BUFFER_SIZE];
                memset(species, EOS, sizeof(species));
                GetSpeciesName(species, SPECIES_HUSKER);
                SetCritterData(critter, CRITTER_FIELD_NICKNAME, species);
            }
        }
        // The state stays at 21, so a further call would return TRUE again without exchanging
        // anything. InitTradeMenu is what rewinds it.
        return TRUE;
    }
    return FALSE;
}

void SaveTradeGiftRibbons(void)
{
    // Fills only ribbons the player lacks, and only with values below the limit, since they come
    // from the partner. Own ribbons 0, 7 and received 3, 9 become 3, 7 if the limit is above 9.
    for (u8 i = 0; i < TRADE_MENU_GIFT_RIBBONS; i++)
        if (gSaveBlock1Ptr->giftRibbons[i] == 0 && sTradeMenu->giftRibbons[i] < TRADE_MENU_GIFT_RIBBON_LIMIT)
            gSaveBlock1Ptr->giftRibbons[i] = sTradeMenu->giftRibbons[i];
}

// --- Messages and delayed actions ---

void PrintTradeMessage(u8 messageId)
{
    static const u8 sNoText[] = {EOS};
    // An id out of range, or an address that gives no text, shows an empty message box instead of
    // reading past the table.
    const u8 *text = messageId < TRADE_MENU_MESSAGE_COUNT ? ScriptTextAt(sMessages[messageId]) : nullptr;
    FillWindowPixelBuffer(WIN_MESSAGE, PIXEL_FILL(1));
    AddTextPrinterParameterized(WIN_MESSAGE, 3, text != nullptr ? text : sNoText, 0, 2, TEXT_DRAW_AT_ONCE, nullptr);
    DrawTextBorderOuter(WIN_MESSAGE, 20, 12);
    PutWindowTilemap(WIN_MESSAGE);
    CopyWindowToVram(WIN_MESSAGE, COPYWIN_FULL);
}

void QueueAction(u16 delay, u8 actionId)
{
    // Takes the first free slot; if all are in use, the action is dropped.
    for (TradeMenuQueuedAction &slot : sTradeMenu->queuedActions)
        if (!slot.active)
        {
            slot.delay = delay;
            slot.actionId = actionId;
            slot.active = TRUE;
            return;
        }
}

void DoQueuedActions(void)
{
    // Counts one step per call for each waiting slot. A delay of 5 is used up by five calls and
    // the action runs on the sixth; a delay of 0 runs on the next call.
    for (TradeMenuQueuedAction &slot : sTradeMenu->queuedActions)
    {
        if (!slot.active)
            continue;
        if (slot.delay != 0)
        {
            slot.delay--;
            continue;
        }
        switch (slot.actionId)
        {
        case QUEUE_SEND_DATA:
            SendLinkData();
            break;
        case QUEUE_STANDBY:
            PrintTradeMessage(MSG_STANDBY);
            break;
        case QUEUE_ONLY_CRITTER1:
            PrintTradeMessage(MSG_ONLY_CRITTER1);
            break;
        case QUEUE_ONLY_CRITTER2:
        case QUEUE_UNUSED1:
        case QUEUE_UNUSED2:
            PrintTradeMessage(MSG_ONLY_CRITTER2);
            break;
        case QUEUE_CRITTER_CANT_BE_TRADED:
            PrintTradeMessage(MSG_CRITTER_CANT_BE_TRADED);
            break;
        case QUEUE_EGG_CANT_BE_TRADED:
            PrintTradeMessage(MSG_EGG_CANT_BE_TRADED);
            break;
        case QUEUE_FRIENDS_CRITTER_CANT_BE_TRADED:
            PrintTradeMessage(MSG_FRIENDS_CRITTER_CANT_BE_TRADED);
            break;
        }
        // Freed after the action has run, and also for an id with no case, so a slot cannot stay
        // blocked.
        slot.active = FALSE;
    }
}

void SendLinkData(void)
{
    SendBlock(BitmaskAllOtherLinkPlayers(), sTradeMenu->linkData, TRADE_MENU_STATUS_BLOCK_SIZE);
}

void QueueLinkData(u16 word, u16 param)
{
    // The words are stored at once but sent later, and SendLinkData sends whatever is there at
    // that time. A second call before the send replaces the first pair, so wait for the send
    // before queuing another.
    sTradeMenu->linkData[0] = word;
    sTradeMenu->linkData[1] = param;
    QueueAction(5, QUEUE_SEND_DATA);
}
