// The trainer card's two sides: printing the front (name, id, money, the
// creature count, the time and the profile phrase) and the back (the debut
// time, link results, trades, the union room and point counts, creature icons
// and stickers), the card layers (stars, badges, tilemaps, the trainer's
// picture) and the flip between the sides with its per-line layer offsets.
#include "trainer_card_internal.h"

// --- Front ---

// Chosen positions of the time's numbers and the profile phrase.
#define TIME_VALUE_X_VARDA 84
#define TIME_VALUE_X_CORRAN 80
#define PROFILE_Y 104
#define PROFILE_LINE_STEP 16

// The position tables are indexed by cardType, so that value must be 0 or 1 before anything is
// printed.
static const u8 sNameX[2] = {20, 16};
static const u8 sNameY[2] = {29, 33};
static const u8 sIdX[2] = {142, 128};
static const u8 sIdY[2] = {10, 9};

// Draws into window 1's pixel buffer only. The text reaches the screen when
// DrawTrainerCardWindow(1) copies the window, which the flip does once the whole side is ready.
static void PrintText(u8 x, u8 y, const u8 *colors, const u8 *text)
{
    AddTextPrinterParameterized3(1, FONT_NORMAL, x, y, colors, TEXT_SKIP_DRAW, text);
}

static void PrintNameOnCardFront(void)
{
    static u8 sName[32];
    TrainerCardData *data = sTrainerCardDataPtr;
    u8 line[TRAINER_CARD_TEXT_CAPACITY + 32];
    // The name is copied first because the conversion below works in place, and the card's own
    // record must keep its raw text. The copy also stops at TRAINER_CARD_NAME_LENGTH, so a name
    // that fills its field with no end byte is not read past.
    CopyTextBounded(sName, sizeof(sName), data->trainerCard.plmo.playerName, TRAINER_CARD_NAME_LENGTH);
    ConvertInternationalString(sName, data->language);
    CopyTextBounded(line, sizeof(line), gText_TrainerCardName, sizeof(gText_TrainerCardName));
    AppendTextBounded(line, sizeof(line), sName, sizeof(sName));
    PrintText(sNameX[data->cardType], sNameY[data->cardType], sTrainerCardTextColors, line);
}

static void PrintIdOnCard(void)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    u8 line[TRAINER_CARD_TEXT_CAPACITY + 8];
    CopyTextBounded(line, sizeof(line), gText_TrainerCardIDNo, sizeof(gText_TrainerCardIDNo));
    // Always five digits: an id of 42 prints as 00042.
    AppendNumber(line, sizeof(line), data->trainerCard.plmo.trainerId, STR_CONV_MODE_LEADING_ZEROS, 5);
    PrintText(sIdX[data->cardType], sIdY[data->cardType], sTrainerCardTextColors, line);
}

static void PrintMoneyOnCard(void)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    bool8 corran = data->cardType == CARD_TYPE_CORRAN;
    u8 y = corran ? 57 : 56;
    PrintText(corran ? 16 : 20, y, sTrainerCardTextColors, gText_TrainerCardMoney);
    u8 value[TRAINER_CARD_TEXT_CAPACITY + 8];
    CopyTextBounded(value, sizeof(value), gText_TrainerCardYen, sizeof(gText_TrainerCardYen));
    AppendNumber(value, sizeof(value), (s32)data->trainerCard.plmo.money, STR_CONV_MODE_LEFT_ALIGN, 6);
    // Right-aligns the amount by counting 6 pixels per character. A value of five characters
    // starts at 134 - 30 = 104, or at 118 - 30 = 88 on a Corran card.
    s32 x = (corran ? 118 : 134) - 6 * StringLength(value);
    PrintText((u8)(x < 0 ? 0 : x), y, sTrainerCardTextColors, value);
}

static void PrintCritterdexOnCard(void)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    if (!data->hasCritterdex)
        return;
    bool8 corran = data->cardType == CARD_TYPE_CORRAN;
    u8 y = corran ? 73 : 72;
    PrintText(corran ? 16 : 20, y, sTrainerCardTextColors, gText_TrainerCardCritterdex);
    u8 count[8];
    ConvertIntToDecimalStringN(count, data->trainerCard.plmo.caughtCrittersCount, STR_CONV_MODE_LEFT_ALIGN, 3);
    // Here the right edge is 120 and the width is measured from the font: a count 18 pixels wide
    // starts at 102.
    s32 x = 120 - GetStringWidth(FONT_NORMAL, count, 0);
    PrintText((u8)(x < 0 ? 0 : x), y, sTrainerCardTextColors, count);
    PrintText(138, y, sTrainerCardTextColors, gText_TrainerCardNull);
}

// Can be called again on its own to refresh the time, since it clears the value's area before
// printing. A link card shows the hours and minutes stored in the card record, while the player's
// own card reads the running time from the save block.
void PrintTimeOnCard(void)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    bool8 corran = data->cardType == CARD_TYPE_CORRAN;
    u32 hours, minutes;
    if (data->isLink)
    {
        hours = data->trainerCard.plmo.playTimeHours;
        minutes = data->trainerCard.plmo.playTimeMinutes;
    }
    else
    {
        hours = gSaveBlock2Ptr->playTimeHours;
        minutes = gSaveBlock2Ptr->playTimeMinutes;
    }
    // The clamps keep the numbers within the three and two digits printed below, and so within the
    // cleared area.
    if (hours > 999)
        hours = 999;
    if (minutes > 59)
        minutes = 59;
    u8 y = corran ? 89 : 88;
    u8 x = corran ? TIME_VALUE_X_CORRAN : TIME_VALUE_X_VARDA;
    // The 50 pixels cover the hours at x, the colon at x + 18 and the minutes at x + 24. Without
    // this fill, old digits would stay visible under the new ones.
    FillWindowPixelRect(1, PIXEL_FILL(0), x, y, 50, 12);
    PrintText(corran ? 16 : 20, y, sTrainerCardTextColors, gText_TrainerCardTime);
    u8 text[8];
    ConvertIntToDecimalStringN(text, (s32)hours, STR_CONV_MODE_RIGHT_ALIGN, 3);
    PrintText(x, y, sTrainerCardTextColors, text);
    x = (u8)(x + 18);
    // The colon is printed either way and the flag only picks its colours, so the digits around it
    // never shift.
    PrintText(x, y, data->timeColonInvisible ? sTimeColonInvisibleTextColors : sTrainerCardTextColors, gText_Colon2);
    ConvertIntToDecimalStringN(text, (s32)minutes, STR_CONV_MODE_LEADING_ZEROS, 2);
    PrintText((u8)(x + 6), y, sTrainerCardTextColors, text);
}

static void PrintProfilePhraseOnCard(void)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    if (!data->isLink)
        return;
    // Four texts on two lines: entries 0 and 1 at y 104, entries 2 and 3 at y 120.
    for (int line = 0; line < 2; line++)
    {
        const u8 *first = data->easyChatProfile[line * 2];
        const u8 *second = data->easyChatProfile[line * 2 + 1];
        u8 y = (u8)(PROFILE_Y + line * PROFILE_LINE_STEP);
        PrintText(10, y, sTrainerCardTextColors, first);
        // The first text starts at 10, so adding 16 to its width leaves a gap of 6 pixels: a text
        // 40 wide ends at 50 and the second starts at 56.
        PrintText((u8)(GetStringWidth(FONT_NORMAL, first, 0) + 16), y, sTrainerCardTextColors, second);
    }
}

// One item a call; TRUE once all are printed.
bool8 PrintAllOnCardFront(void)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    switch (data->printState)
    {
    case 0:
        PrintNameOnCardFront();
        break;
    case 1:
        PrintIdOnCard();
        break;
    case 2:
        PrintMoneyOnCard();
        break;
    case 3:
        PrintCritterdexOnCard();
        break;
    case 4:
        PrintTimeOnCard();
        break;
    case 5:
        PrintProfilePhraseOnCard();
        break;
    default:
        // Both sides share printState, so it must go back to 0 here or the other side's printing
        // would start partway through. The front takes seven calls: six items that answer FALSE,
        // then this one.
        data->printState = 0;
        return TRUE;
    }
    data->printState++;
    return FALSE;
}

// --- Back ---

static const u8 sCritterIconPalSlots[CRITTER_ICON_PALETTE_COUNT] = {5, 6, 7, 8, 9, 10};
static const u8 sCritterIconXOffsets[TRAINER_CARD_ICONS] = {0, 4, 8, 12, 16, 20};
// Indexed by sticker id minus one, as id 0 means no sticker.
static const u8 sStickerPalSlots[TRAINER_CARD_STICKER_TYPES] = {11, 12, 13, 14};

// Picks the background palette for an icon with two fallbacks that keep the table reads in range:
// a species past the palette table borrows SPECIES_GLYPHET's entry, and a palette index past the
// list uses the first slot, 5.
static u8 IconPaletteSlot(u16 species)
{
    u16 base = species < CRITTER_ICON_SPECIES ? species : SPECIES_GLYPHET;
    u8 index = gCritterIconPaletteIndices[base];
    return sCritterIconPalSlots[index < CRITTER_ICON_PALETTE_COUNT ? index : 0];
}

static void PrintNameOnCardBack(void)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    const u8 *name = data->strings[TRAINER_CARD_STRING_NAME];
    if (data->cardType == CARD_TYPE_VARDA)
    {
        PrintText(138, 11, sTrainerCardTextColors, name);
    }
    else
    {
        // On this card type the name ends at x 216 whatever its width, while the Varda card starts
        // it at a fixed 138.
        s32 x = 216 - GetStringWidth(FONT_NORMAL, name, 0);
        PrintText((u8)(x < 0 ? 0 : x), 11, sTrainerCardTextColors, name);
    }
}

static void PrintHofDebutTimeOnCard(void)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    if (!data->hasHofResult)
        return;
    PrintText(10, 35, sTrainerCardTextColors, gText_HallOfFameDebut);
    PrintText(164, 35, sTrainerCardStatColors, data->strings[TRAINER_CARD_STRING_HOF_TIME]);
}

static void PrintLinkBattleResultsOnCard(void)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    if (!data->hasLinkResults)
        return;
    PrintText(10, 51, sTrainerCardTextColors, data->strings[TRAINER_CARD_STRING_LINK_RECORD]);
    PrintText(130, 51, sTrainerCardTextColors, data->strings[TRAINER_CARD_STRING_WIN_LOSS]);
    PrintText(144, 51, sTrainerCardStatColors, data->strings[TRAINER_CARD_STRING_LINK_WINS]);
    PrintText(192, 51, sTrainerCardStatColors, data->strings[TRAINER_CARD_STRING_LINK_LOSSES]);
}

// A row of the card's back: its label at the left, its count at the right.
static void PrintStatRowOnCard(u8 y, u8 label, u8 count)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    PrintText(10, y, sTrainerCardTextColors, data->strings[label]);
    PrintText(186, y, sTrainerCardStatColors, data->strings[count]);
}

static void PrintTradesStringOnCard(void)
{
    if (sTrainerCardDataPtr->hasTrades)
        PrintStatRowOnCard(67, TRAINER_CARD_STRING_TRADES, TRAINER_CARD_STRING_TRADE_COUNT);
}

// Each row has a fixed y, so a zero count leaves a gap here and does not move the row below up.
static void PrintUnionRoomStringOnCard(void)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    if (data->cardType == CARD_TYPE_VARDA && data->trainerCard.unionRoomNum != 0)
        PrintStatRowOnCard(83, TRAINER_CARD_STRING_UNION_ROOM, TRAINER_CARD_STRING_UNION_ROOM_NUM);
}

static void PrintVezevEzidaStringOnCard(void)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    if (data->cardType == CARD_TYPE_VARDA && data->trainerCard.vezevEzidaPoints != 0)
        PrintStatRowOnCard(99, TRAINER_CARD_STRING_BERRY_CRUSH, TRAINER_CARD_STRING_BERRY_CRUSH_COUNT);
}

// Writes only to layer 3's tilemap buffer. The icons show after DrawCardBackStats uploads that
// buffer, two flip drawing steps later.
static void PrintCritterIconsOnCard(void)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    if (data->cardType != CARD_TYPE_VARDA)
        return;
    for (int i = 0; i < TRAINER_CARD_ICONS; i++)
    {
        u16 species = data->trainerCard.critterSpecies[i];
        // A skipped slot keeps its place empty, because both tiles and columns follow the slot
        // number and not the number of icons drawn.
        if (!CardHasIcon(species))
            continue;
        u8 palette = IconPaletteSlot(species);
        for (u8 row = 0; row < 4; row++)
            for (u8 col = 0; col < 4; col++)
                FillBgTilemapBufferRect(3, (u16)(224 + 16 * i + 4 * row + col),
                                        (u8)(3 + sCritterIconXOffsets[i] + col), (u8)(15 + row), 1, 1, palette);
    }
}

static void PrintStickersOnCard(void)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    // Only the exact value TRUE draws the stickers; any other nonzero value counts as no.
    if (data->cardType != CARD_TYPE_VARDA || data->trainerCard.shouldDrawStickers != TRUE)
        return;
    for (int i = 0; i < TRAINER_CARD_STICKERS; i++)
    {
        u8 id = data->trainerCard.stickers[i];
        // This check must come before the palette lookup, which would otherwise read outside
        // sStickerPalSlots.
        if (id == 0 || id > TRAINER_CARD_STICKER_TYPES)
            continue;
        u8 palette = sStickerPalSlots[id - 1];
        // The slot chooses the tiles and the place, the id only the palette. Slot 2 with id 3 uses
        // tiles 328 to 331 at columns 8 and 9, rows 2 and 3, in palette 13.
        u8 x = (u8)(2 + 3 * i);
        FillBgTilemapBufferRect(3, (u16)(320 + 4 * i), x, 2, 1, 1, palette);
        FillBgTilemapBufferRect(3, (u16)(321 + 4 * i), (u8)(x + 1), 2, 1, 1, palette);
        FillBgTilemapBufferRect(3, (u16)(322 + 4 * i), x, 3, 1, 1, palette);
        FillBgTilemapBufferRect(3, (u16)(323 + 4 * i), (u8)(x + 1), 3, 1, 1, palette);
    }
}

// One item a call; TRUE once all are drawn.
static bool8 PrintAllOnCardBack(void)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    switch (data->printState)
    {
    case 0:
        PrintNameOnCardBack();
        break;
    case 1:
        PrintHofDebutTimeOnCard();
        break;
    case 2:
        PrintLinkBattleResultsOnCard();
        break;
    case 3:
        PrintTradesStringOnCard();
        break;
    case 4:
        PrintUnionRoomStringOnCard();
        PrintVezevEzidaStringOnCard();
        break;
    case 5:
        PrintCritterIconsOnCard();
        break;
    case 6:
        PrintStickersOnCard();
        break;
    default:
        // Reset for the same reason as on the front; the back needs eight calls to get here.
        data->printState = 0;
        return TRUE;
    }
    data->printState++;
    return FALSE;
}

// A mark is two tiles high: tile 141 with tile 157 directly below it.
static void DrawMark(u8 x, u8 y, u8 palette)
{
    FillBgTilemapBufferRect(3, 141, x, y, 1, 1, palette);
    FillBgTilemapBufferRect(3, 157, x, (u8)(y + 1), 1, 1, palette);
}

// The conditions here repeat those of the matching text rows, so a mark appears only beside a row
// that was printed. Change the two together.
static void DrawCardBackStats(void)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    if (data->cardType == CARD_TYPE_VARDA)
    {
        if (data->hasTrades)
            DrawMark(26, 9, 1);
        if (data->trainerCard.vezevEzidaPoints != 0)
            DrawMark(21, 13, 1);
        if (data->trainerCard.unionRoomNum != 0)
            DrawMark(27, 11, 1);
    }
    else if (data->hasTrades)
    {
        DrawMark(26, 9, 0);
    }
    // This one upload also carries the creature icons and stickers written to the buffer earlier,
    // so it has to run after them and even when no mark was drawn.
    CopyBgTilemapBufferToVram(3);
}

// --- Card layers ---

void DrawStarsAndBadgesOnCard(void)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    u8 stars = CardStars(&data->trainerCard);
    for (u8 i = 0; i < stars; i++)
        FillBgTilemapBufferRect(3, 143, (u8)(15 + i), sStarYOffsets[data->cardType], 1, 1, 4);
    // Badges are drawn only for the player's own card, not for a link card.
    if (!data->isLink)
    {
        for (u8 i = 0; i < TRAINER_CARD_BADGES; i++)
        {
            if (!data->hasBadge[i])
                continue;
            u8 x = (u8)(4 + 3 * i);
            // Each badge is 2 x 2 tiles, with its lower half 16 tile numbers after its upper half.
            // Badge 3 uses 198 and 199 over 214 and 215, at columns 13 and 14. An index of 8 would
            // run into tile 208, where the lower halves begin.
            FillBgTilemapBufferRect(3, (u16)(192 + 2 * i), x, 16, 1, 1, 3);
            FillBgTilemapBufferRect(3, (u16)(193 + 2 * i), (u8)(x + 1), 16, 1, 1, 3);
            FillBgTilemapBufferRect(3, (u16)(208 + 2 * i), x, 17, 1, 1, 3);
            FillBgTilemapBufferRect(3, (u16)(209 + 2 * i), (u8)(x + 1), 17, 1, 1, 3);
        }
    }
    // Uploaded even if no star or badge was drawn: on the way back to the front, the flip has
    // cleared the buffer but not yet sent it to video memory.
    CopyBgTilemapBufferToVram(3);
}

// A 30 x 20 tilemap into a layer's 32-wide buffer; the two spare columns
// take the tilemap's first entry.
static void CopyCardTilemap(u8 bg, const u16 *tilemap)
{
    // A layer with no buffer is skipped without any error.
    u16 *buffer = (u16 *)GetBgTilemapBuffer(bg);
    if (buffer == nullptr)
        return;
    for (int row = 0; row < 20; row++)
    {
        for (int col = 0; col < 30; col++)
            buffer[row * 32 + col] = tilemap[row * 30 + col];
        buffer[row * 32 + 30] = tilemap[0];
        buffer[row * 32 + 31] = tilemap[0];
    }
    CopyBgTilemapBufferToVram(bg);
}

void DrawCardScreenBackground(const u16 *tilemap)
{
    CopyCardTilemap(2, tilemap);
}

void DrawCardFrontOrBack(const u16 *tilemap)
{
    CopyCardTilemap(0, tilemap);
}

void DrawTrainerCardWindow(u8 windowId)
{
    PutWindowTilemap(windowId);
    CopyWindowToVram(windowId, COPYWIN_FULL);
}

void CreateTrainerCardTrainerPic(void)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    const TrainerCard &card = data->trainerCard;
    u8 gender = CardGender(&card);
    u8 type = data->cardType;
    u16 picId;
    // The facility class on the card counts only in the union room with link players received. It
    // is range-checked because it serves as a table index.
    if (InUnionRoom() == TRUE && gReceivedRemoteLinkPlayers)
    {
        // An unknown class shows the gender's own picture.
        if (card.facilityClass < FACILITY_CLASSES_COUNT)
            picId = FacilityClassToPicIndex(card.facilityClass);
        else
            picId = PlayerGenderToFrontTrainerPicId(gender, TRUE);
    }
    else if (type == CARD_TYPE_CORRAN)
    {
        picId = PcTravelCardPic(gender, FacilityClassToPicIndex(sTrainerPicFacilityClasses[2 + gender]));
    }
    else
    {
        picId = PlayerGenderToFrontTrainerPicId(gender, TRUE);
    }
    // The offsets are stored as x, y pairs by type and then gender: type 1 with gender 0 reads
    // entries 4 and 5.
    const u8 *offset = &sTrainerPicOffsets[(type * 2 + gender) * 2];
    CreateTrainerCardTrainerPicSprite(picId, TRUE, offset[0], offset[1], 8, 2);
}

// --- Flip ---

#define FLIP_DOWN_STEP 7
#define FLIP_UP_STEP 5
#define FLIP_TOP_MAX 77

// Fills one vertical scroll offset per screen line so that the card looks squeezed into the lines
// from t to 160 - t. With t at 0 the height is 160, f is 0 and every offset is 0, which is the
// flat card.
void BuildCardFlipOffsets(u16 *offsets, u16 t, bool8 down)
{
    // The cap keeps h at 6 or more; a t of 80 would make h zero and the division below would fail.
    if (t > FLIP_TOP_MAX)
        t = FLIP_TOP_MAX;
    s32 h = FLIP_LINES - 2 * t;
    // Fixed point with 16 fraction bits: how many extra picture lines to skip per screen line. At
    // t = 40, h is 80 and f is 65536, or 1.0, so each screen line moves two lines on in the
    // picture.
    s32 f = (FLIP_LINES * 65536) / h - 65536;
    s32 acc = -(s32)t * 65536;
    // The skip is uneven, which gives the card its tilt. Going down it starts at 2 * f and falls
    // towards f; going up it starts at f / 2 and rises towards 1.5 * f. At t = 40 the first two
    // offsets differ by 2 lines on the way down, but not at all on the way up after rounding down.
    s32 step = down ? 2 * f : f / 2;
    s32 change = down ? -(f / h) : f / h;
    s32 line = 0;
    for (; line < t; line++)
        offsets[line] = (u16)-line;
    for (; line < FLIP_LINES - t; line++)
    {
        offsets[line] = (u16)(acc >> 16);
        acc += step;
        step += change;
    }
    // Below the card the offset stays constant, close to t: at t = 40 it is -40 + 80 = 40.
    for (; line < FLIP_LINES; line++)
        offsets[line] = (u16)((-(s32)t * 65536 + h * f) >> 16);
}

static void UpdateCardFlipRegs(u16 t)
{
    s32 blend = t / 10 + 4;
    // The blend stays off until t reaches 10, then starts at 5 and grows to 11 at t = 77.
    if (blend <= 4)
        blend = 0;
    sTrainerCardDataPtr->flipBlendY = (s8)blend;
    SetGpuReg(REG_OFFSET_BLDY, (u16)blend);
    SetGpuReg(REG_OFFSET_WIN0V, WIN_RANGE(t, FLIP_LINES - t));
}

static void RebuildFlipOffsets(bool8 down)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    // The flag stays down while the table is rewritten, so that a copy which honours it cannot
    // pick up a half-built table. Keep every write to the buffer between the two assignments.
    data->allowDMACopy = FALSE;
    UpdateCardFlipRegs(data->cardTop);
    BuildCardFlipOffsets(gScanlineEffectRegBuffers[0], data->cardTop, down);
    data->allowDMACopy = TRUE;
}

// Each step answers TRUE when the next one runs in the same frame.
static bool8 Task_BeginCardFlip(Task *task)
{
    // Layers 1 and 3 stay hidden until Task_EndCardFlip, so the clearing and redrawing of layer 3
    // in between is not seen.
    HideBg(1);
    HideBg(3);
    ScanlineEffect_Stop();
    ScanlineEffect_Clear();
    // Both buffers are zeroed so the flip does not start with offsets left by an earlier effect.
    for (int i = 0; i < FLIP_LINES; i++)
        gScanlineEffectRegBuffers[1][i] = gScanlineEffectRegBuffers[0][i] = 0;
    sTrainerCardDataPtr->cardTop = 0;
    task->data[0]++;
    return TRUE;
}

static bool8 Task_AnimateCardFlipDown(Task *task)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    // Steps of 7 reach 77 in eleven runs, one per frame. The next step starts only after the table
    // for 77 has been built.
    data->cardTop = (u16)(data->cardTop + FLIP_DOWN_STEP > FLIP_TOP_MAX ? FLIP_TOP_MAX : data->cardTop + FLIP_DOWN_STEP);
    RebuildFlipOffsets(TRUE);
    if (data->cardTop >= FLIP_TOP_MAX)
        task->data[0]++;
    return FALSE;
}

// Draws the new side piece by piece while the card is at its thinnest. onBack still names the side
// being left, so !onBack means the back is being drawn; Task_SetCardFlipped changes it afterwards.
static bool8 DrawFlippedCardSideStep(void)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    switch (data->flipDrawState)
    {
    case 0:
        FillWindowPixelBuffer(1, PIXEL_FILL(0));
        FillBgTilemapBufferRect_Palette0(3, 0, 0, 0, 32, 32);
        break;
    case 1:
        if (!data->onBack)
        {
            // Returning here leaves flipDrawState at 1, so the same case runs again until the
            // printing answers TRUE.
            if (!PrintAllOnCardBack())
                return FALSE;
        }
        else if (!PrintAllOnCardFront())
        {
            return FALSE;
        }
        break;
    case 2:
        if (!data->onBack)
            DrawCardFrontOrBack(data->backTilemap);
        else
            PutWindowTilemap(1);
        break;
    case 3:
        if (!data->onBack)
            DrawCardBackStats();
        else
            FillWindowPixelBuffer(2, PIXEL_FILL(0));
        break;
    case 4:
        // The picture is redrawn only for the front, one step after window 2 was cleared, so the
        // two steps must keep this order.
        if (data->onBack)
            CreateTrainerCardTrainerPic();
        break;
    default:
        data->flipDrawState = 0;
        return TRUE;
    }
    data->flipDrawState++;
    return FALSE;
}

static bool8 Task_DrawFlippedCardSide(Task *task)
{
    // With the receive queue at its limit nothing is drawn and the step is tried again next frame.
    if (IsLinkRecvQueueAtOverworldMax())
        return FALSE;
    // With link players present only one piece is drawn per frame, which spreads the work out.
    if (gReceivedRemoteLinkPlayers)
    {
        if (DrawFlippedCardSideStep())
            task->data[0]++;
        return FALSE;
    }
    // Without a link partner all at once (the front is printed item by item
    // within its step).
    for (int guard = 0; guard < 64; guard++)
    {
        if (DrawFlippedCardSideStep())
        {
            task->data[0]++;
            return TRUE;
        }
    }
    return FALSE;
}

static bool8 Task_SetCardFlipped(Task *task)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    // True when the front is coming back. The back's tilemap was already placed during drawing, so
    // only window 1 is left to show for it.
    if (data->onBack)
    {
        DrawTrainerCardWindow(2);
        DrawCardScreenBackground(data->bgTilemap);
        DrawCardFrontOrBack(data->frontTilemap);
        DrawStarsAndBadgesOnCard();
    }
    DrawTrainerCardWindow(1);
    // Must follow the test above and the drawing steps, which all rely on the old value.
    data->onBack ^= 1;
    task->data[0]++;
    PlaySE(SE_CARD_FLIPPED);
    return FALSE;
}

static bool8 Task_AnimateCardFlipUp(Task *task)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    // Steps of 5 take 77 down to 2 in fifteen runs, and the sixteenth ends at 0. Without the test,
    // 2 - 5 would wrap to 65533 in the u16.
    data->cardTop = (u16)(data->cardTop < FLIP_UP_STEP ? 0 : data->cardTop - FLIP_UP_STEP);
    RebuildFlipOffsets(FALSE);
    if (data->cardTop == 0)
        task->data[0]++;
    return FALSE;
}

static bool8 Task_EndCardFlip(Task *task)
{
    ShowBg(1);
    ShowBg(3);
    // Removing the callback stops the per-line offsets now that the card is flat again.
    SetHBlankCallback(nullptr);
    (void)task;
    // The task is gone after this, so the step must answer FALSE to keep the loop in
    // Task_DoCardFlipTask from going on with it.
    DestroyTask(FindTaskIdByFunc(Task_DoCardFlipTask));
    return FALSE;
}

typedef bool8 (*CardFlipStep)(Task *task);
// The task's data[0] is the index into this table and each step moves it on by one, so the order
// here is the order of the flip.
static const CardFlipStep sTrainerCardFlipTasks[] = {
    Task_BeginCardFlip,
    Task_AnimateCardFlipDown,
    Task_DrawFlippedCardSide,
    Task_SetCardFlipped,
    Task_AnimateCardFlipUp,
    Task_EndCardFlip,
};

// Needs data[0] to be 0 in a new task, since no code here sets it before the first step. An index
// past the table ends the run without a call.
void Task_DoCardFlipTask(u8 taskId)
{
    // A step answering TRUE runs the next one in the same frame.
    for (size_t guard = 0; guard <= sizeof(sTrainerCardFlipTasks) / sizeof(sTrainerCardFlipTasks[0]); guard++)
    {
        Task *task = &gTasks[taskId];
        u16 step = (u16)task->data[0];
        if (step >= sizeof(sTrainerCardFlipTasks) / sizeof(sTrainerCardFlipTasks[0]))
            return;
        if (!sTrainerCardFlipTasks[step](task))
            return;
    }
}

void FlipTrainerCard(void)
{
    u8 taskId = CreateTask(Task_DoCardFlipTask, 0);
    // Running the task at once clears the buffers and builds the first offsets before the h-blank
    // callback below begins to use them.
    Task_DoCardFlipTask(taskId);
    SetHBlankCallback(HBlankCB_TrainerCard);
}

// The answer is TRUE when no flip task exists, so TRUE means the flip has finished and FALSE means
// it is still running. Callers must read it that way round, whatever the name suggests.
bool8 IsCardFlipTaskActive(void)
{
    return FindTaskIdByFunc(Task_DoCardFlipTask) == TASK_NONE ? TRUE : FALSE;
}
