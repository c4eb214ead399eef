// The trainer card: building the card record (common fields, star rules and
// this game's extras), the link players' cards, and the card screen: entry,
// the callbacks with the time colon, the set-up and the main task with the
// closes (with the union room's wait for the link). Printing the two sides,
// the card layers and the flip are in trainer_card_sides.cpp.
#include "trainer_card_internal.h"

PC_ASSET_DATA(BgTemplate, sTrainerCardBgTemplates, 4);
PC_ASSET_DATA(WindowTemplate, sTrainerCardWindowTemplates, 4);
// The Varda and Corran tilemaps of one kind are given the same capacity. LoadCardGfx relies on
// this: it passes the size of the Varda array whichever of the two it unpacks.
PC_ASSET_DATA(u32, sVardaTrainerCardFront_Tilemap, TRAINER_CARD_LZ_WORDS(1200));
PC_ASSET_DATA(u32, sCorranTrainerCardFront_Tilemap, TRAINER_CARD_LZ_WORDS(1200));
PC_ASSET_DATA(u32, sVardaTrainerCardFrontLink_Tilemap, TRAINER_CARD_LZ_WORDS(1200));
PC_ASSET_DATA(u32, sCorranTrainerCardFrontLink_Tilemap, TRAINER_CARD_LZ_WORDS(1200));
PC_ASSET_DATA(u32, sVardaTrainerCardBack_Tilemap, TRAINER_CARD_LZ_WORDS(1200));
PC_ASSET_DATA(u32, sCorranTrainerCardBack_Tilemap, TRAINER_CARD_LZ_WORDS(1200));
PC_ASSET_DATA(u32, sVardaTrainerCardBg_Tilemap, TRAINER_CARD_LZ_WORDS(1200));
PC_ASSET_DATA(u32, sCorranTrainerCardBg_Tilemap, TRAINER_CARD_LZ_WORDS(1200));
PC_ASSET_DATA(u32, gVardaTrainerCard_Gfx, TRAINER_CARD_LZ_WORDS(8960));
PC_ASSET_DATA(u32, gCorranTrainerCard_Gfx, TRAINER_CARD_LZ_WORDS(8960));
PC_ASSET_DATA(u32, sVardaTrainerCardBadges_Gfx, TRAINER_CARD_LZ_WORDS(1024));
PC_ASSET_DATA(u32, sTrainerCardStickers_Gfx, TRAINER_CARD_LZ_WORDS(512));
PC_ASSET_DATA(u16, gVardaTrainerCardBlue_Pal, TRAINER_CARD_CARD_PALETTE_COLORS);
PC_ASSET_DATA(u16, sVardaTrainerCardGreen_Pal, TRAINER_CARD_CARD_PALETTE_COLORS);
PC_ASSET_DATA(u16, sVardaTrainerCardBronze_Pal, TRAINER_CARD_CARD_PALETTE_COLORS);
PC_ASSET_DATA(u16, sVardaTrainerCardSilver_Pal, TRAINER_CARD_CARD_PALETTE_COLORS);
PC_ASSET_DATA(u16, sVardaTrainerCardGold_Pal, TRAINER_CARD_CARD_PALETTE_COLORS);
PC_ASSET_DATA(u16, gCorranTrainerCardGreen_Pal, TRAINER_CARD_CARD_PALETTE_COLORS);
PC_ASSET_DATA(u16, sCorranTrainerCardBronze_Pal, TRAINER_CARD_CARD_PALETTE_COLORS);
PC_ASSET_DATA(u16, sCorranTrainerCardCopper_Pal, TRAINER_CARD_CARD_PALETTE_COLORS);
PC_ASSET_DATA(u16, sCorranTrainerCardSilver_Pal, TRAINER_CARD_CARD_PALETTE_COLORS);
PC_ASSET_DATA(u16, sCorranTrainerCardGold_Pal, TRAINER_CARD_CARD_PALETTE_COLORS);
PC_ASSET_DATA(u16, sVardaTrainerCardBadges_Pal, 16);
PC_ASSET_DATA(u16, sCorranTrainerCardBadges_Pal, 16);
PC_ASSET_DATA(u16, sVardaTrainerCardFemaleBg_Pal, 16);
PC_ASSET_DATA(u16, sCorranTrainerCardFemaleBg_Pal, 16);
PC_ASSET_DATA(u16, sTrainerCardStar_Pal, 16);
PC_ASSET_DATA(u16, sTrainerCardStickerPals, TRAINER_CARD_STICKER_TYPES * 16);
PC_ASSET_DATA(u8, sTrainerPicOffsets, 2 * 2 * 2);
PC_ASSET_DATA(u8, sTrainerPicFacilityClasses, 2 * 2);
// Two rows of eight classes, one row per gender. SetPlayerCardExtras picks the column from the low
// three bits of the trainer ID, so gender 1 with an ID ending in binary 101 reads entry 1 * 8 + 5
// = 13.
PC_ASSET_DATA(u8, sLinkTrainerPicFacilityClasses, 2 * 8);
PC_ASSET_DATA(u8, sStarYOffsets, 2);
PC_ASSET_DATA(u8, sTrainerCardTextColors, 3);
PC_ASSET_DATA(u8, sTrainerCardStatColors, 3);
PC_ASSET_DATA(u8, sTimeColonInvisibleTextColors, 3);
PC_ASSET_RECORD(TrainerCard, sLinkPlayerTrainerCardTemplate1);
PC_ASSET_RECORD(TrainerCard, sLinkPlayerTrainerCardTemplate2);
PC_ASSET_DATA(u8, gText_TrainerCardName, TRAINER_CARD_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_TrainerCardIDNo, TRAINER_CARD_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_TrainerCardMoney, TRAINER_CARD_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_TrainerCardYen, TRAINER_CARD_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_TrainerCardCritterdex, TRAINER_CARD_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_TrainerCardNull, TRAINER_CARD_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_TrainerCardTime, TRAINER_CARD_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Colon2, TRAINER_CARD_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_Var1sTrainerCard, TRAINER_CARD_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_HallOfFameDebut, TRAINER_CARD_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_LinkBattles, TRAINER_CARD_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_LinkCableBattles, TRAINER_CARD_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_WinLossRatio, TRAINER_CARD_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_CritterTrades, TRAINER_CARD_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_VezevEzidaes, TRAINER_CARD_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_UnionRoomTradesBattles, TRAINER_CARD_TEXT_CAPACITY);
PC_ASSET_DATA(u8, gText_WaitingTrainerFinishReading, TRAINER_CARD_TEXT_CAPACITY);

#define DISPCNT_OBJ_1D_MAP 0x0040
#define DISPCNT_BG_ALL_ON 0x0F00
#define DISPCNT_OBJ_ON 0x1000
#define DISPCNT_WIN0_ON 0x2000
#define BLDCNT_TGT1_BG0 0x0001
#define BLDCNT_EFFECT_DARKEN 0x00C0
#define WININ_WIN0_ALL 0x003F
// Bits 1 to 4 are set and bits 0 and 5 are not, so outside window 0 both layer 0 and the colour
// effect are off. WININ_WIN0_ALL has all six bits.
#define WINOUT_BG1_BG2_BG3_OBJ 0x001E

// One slot per link player. ShowTrainerCardInLink uses the same index here and in gLinkPlayers, so
// the two must stay in step.
TrainerCard gTrainerCards[TRAINER_CARD_COUNT];
// Null while no card screen exists. AllocCardData sets it and CloseTrainerCard frees and clears
// it; code that can run outside the screen's life must test it first.
TrainerCardData *sTrainerCardDataPtr;

// Indexed by star count, from no stars to the maximum, hence one entry more than
// TRAINER_CARD_MAX_STARS.
static const u16 *const sVardaTrainerCardPals[TRAINER_CARD_MAX_STARS + 1] = {
    gVardaTrainerCardBlue_Pal,
    sVardaTrainerCardGreen_Pal,
    sVardaTrainerCardBronze_Pal,
    sVardaTrainerCardSilver_Pal,
    sVardaTrainerCardGold_Pal,
};
// Same indexing as the Varda table, but the colours differ: green is the card without stars here
// and the one-star card there.
static const u16 *const sCorranTrainerCardPals[TRAINER_CARD_MAX_STARS + 1] = {
    gCorranTrainerCardGreen_Pal,
    sCorranTrainerCardBronze_Pal,
    sCorranTrainerCardCopper_Pal,
    sCorranTrainerCardSilver_Pal,
    sCorranTrainerCardGold_Pal,
};
// Indexed by card type, so the order must follow the values of the CARD_TYPE constants.
static const u8 *const sLinkTrainerCardRecordStrings[2] = {gText_LinkBattles, gText_LinkCableBattles};

// --- Small helpers ---

static bool8 IsOwnVersion(u8 version)
{
    return version == VERSION_CARD_FIRST || version == VERSION_CARD_SECOND;
}

static bool8 HasDebutTime(const TrainerCard *card)
{
    // There is no separate "has a debut" flag in the record: a time of 0:00:00 stands for none,
    // which is what SetPlayerCardData writes before the first Hall of Fame entry.
    return card->plmo.hofDebutHours != 0 || card->plmo.hofDebutMinutes != 0 || card->plmo.hofDebutSeconds != 0;
}

// --- Cards ---

u32 GetCappedGameStat(u8 stat, u32 max)
{
    u32 value = GetGameStat(stat);
    // Callers narrow the result to u16 fields, so the cap must fit the field it goes to. With a
    // cap of 9999, a stat of 12000 comes back as 9999.
    return value < max ? value : max;
}

u16 GetCaughtCrittersCount(void)
{
    if (IsNationalCritterdexEnabled())
        return GetNationalCritterdexCount(FLAG_GET_CAUGHT);
    return GetVardaCritterdexCount(FLAG_GET_CAUGHT);
}

u8 GetTrainerStarCount(const TrainerCard *card)
{
    // Reads nothing but the card's own fields, so they must all be filled before the call. Each of
    // the four conditions is worth one star.
    u8 stars = 0;
    if (card->plmo.hasAllPaintings)
        stars++;
    if (card->plmo.battleTowerStraightWins >= 50)
        stars++;
    if (card->plmo.caughtAllCorran)
        stars++;
    if (HasDebutTime(card))
        stars++;
    return stars;
}

void SetPlayerCardData(TrainerCard *card, u8 starRule)
{
    // Fills the common part of the record and its stars. The version and this game's extra fields
    // are left alone, so callers set the version themselves and call SetPlayerCardExtras
    // afterwards if it applies.
    TrainerCardPLMO &plmo = card->plmo;
    plmo.gender = gSaveBlock2Ptr->playerGender;
    plmo.playTimeHours = gSaveBlock2Ptr->playTimeHours;
    plmo.playTimeMinutes = gSaveBlock2Ptr->playTimeMinutes;
    // The stat packs a whole time in one number: hours from bit 16 up, minutes in bits 8 to 15,
    // seconds in bits 0 to 7. 0x000C2205 is 12 hours, 0x22 = 34 minutes and 5 seconds.
    u32 debut = GetGameStat(CARD_GAME_STAT_HOF_DEBUT);
    // The entry count decides whether the debut stat is used at all; without an entry the time is
    // zeroed, and HasDebutTime then reports none.
    if (GetGameStat(CARD_GAME_STAT_ENTERED_HOF) == 0)
    {
        plmo.hofDebutHours = plmo.hofDebutMinutes = plmo.hofDebutSeconds = 0;
    }
    else if ((debut >> 16) > 999)
    {
        // The card back prints the hours in three digits, so a longer time is pinned as a whole to
        // 999:59:59 and not just cut in its hours.
        plmo.hofDebutHours = 999;
        plmo.hofDebutMinutes = 59;
        plmo.hofDebutSeconds = 59;
    }
    else
    {
        plmo.hofDebutHours = (u16)(debut >> 16);
        plmo.hofDebutMinutes = (u16)((debut >> 8) & 0xFF);
        plmo.hofDebutSeconds = (u16)(debut & 0xFF);
    }
    plmo.hasCritterdex = FlagGet(CARD_FLAG_CRITTERDEX);
    plmo.caughtAllCorran = HasAllCorranCritters();
    plmo.caughtCrittersCount = GetCaughtCrittersCount();
    // The low 16 bits of the ID, low byte first: bytes 0x39 and 0x30 give 0x3039, shown as 12345.
    plmo.trainerId = (u16)(gSaveBlock2Ptr->playerTrainerId[0] | (gSaveBlock2Ptr->playerTrainerId[1] << 8));
    plmo.linkBattleWins = (u16)GetCappedGameStat(CARD_GAME_STAT_LINK_WINS, 9999);
    plmo.linkBattleLosses = (u16)GetCappedGameStat(CARD_GAME_STAT_LINK_LOSSES, 9999);
    // These fields get no values from this save. Their zeros also mean that GetTrainerStarCount
    // gives no star for the paintings or the straight wins of a card built here.
    plmo.battleTowerWins = 0;
    plmo.battleTowerStraightWins = 0;
    plmo.contestsWithFriends = 0;
    plmo.critterblocksWithFriends = 0;
    plmo.hasAllPaintings = 0;
    plmo.critterTrades = (u16)GetCappedGameStat(CARD_GAME_STAT_TRADES, 0xFFFF);
    plmo.money = GetMoney(&gSaveBlock1Ptr->money);
    for (int i = 0; i < TRAINER_CARD_PROFILE_WORDS; i++)
        plmo.easyChatProfile[i] = gSaveBlock1Ptr->easyChatProfile[i];
    memcpy(plmo.playerName, gSaveBlock2Ptr->playerName, TRAINER_CARD_NAME_LENGTH);
    // The two rules count different things. The sister rule goes by the fields just written, so it
    // has to come last; the other adds one star each for a debut time, a full Varda dex and a full
    // dex of all critters, three at most.
    if (starRule == CARD_STAR_RULE_SISTER)
        plmo.stars = GetTrainerStarCount(card);
    else
        plmo.stars = (u8)(HasDebutTime(card) + (HasAllVardaCritters() ? 1 : 0) + (HasAllCritters() ? 1 : 0));
}

// This game's own fields of a card.
static void SetPlayerCardExtras(TrainerCard *card)
{
    // Replaces the Corran result written by SetPlayerCardData: on a card with the extras this
    // field tells of the Varda dex. The star sum below reads it, so it is set first.
    card->plmo.caughtAllCorran = HasAllVardaCritters() ? TRUE : FALSE;
    card->hasAllCritters = HasAllCritters() ? TRUE : FALSE;
    card->berriesPicked = gSaveBlock2Ptr->berryPick.berriesPicked;
    card->jumpsInRow = gSaveBlock2Ptr->critterJump.jumpsInRow;
    // Recounts the stars from scratch, replacing the earlier count. The fourth star needs both
    // minigame scores: with a debut time, a full Varda dex, 200 berries and 199 jumps the card has
    // two stars.
    card->plmo.stars = (u8)(HasDebutTime(card) + card->plmo.caughtAllCorran + card->hasAllCritters +
                            (card->berriesPicked >= 200 && card->jumpsInRow >= 200 ? 1 : 0));
    card->vezevEzidaPoints = GetCappedGameStat(CARD_GAME_STAT_VEZEV_EZIDA, 0xFFFF);
    card->unionRoomNum = GetCappedGameStat(CARD_GAME_STAT_UNION_ROOM, 0xFFFF);
    card->shouldDrawStickers = TRUE;
    // Uses the gender and trainer ID of the record, so SetPlayerCardData must have run on it
    // before.
    card->facilityClass = sLinkTrainerPicFacilityClasses[CardGender(card) * 8 + (card->plmo.trainerId & 7)];
    // The stickers sit in consecutive variables, as do the icon species below; reordering those
    // variables would mix up the slots.
    for (int i = 0; i < TRAINER_CARD_STICKERS; i++)
        card->stickers[i] = (u8)VarGet((u16)(CARD_VAR_STICKER_FIRST + i));
    card->critterIconTint = (u8)VarGet(CARD_VAR_ICON_TINT);
    for (int i = 0; i < TRAINER_CARD_ICONS; i++)
        card->critterSpecies[i] = MailSpeciesToIconSpecies(VarGet((u16)(CARD_VAR_ICON_SPECIES_FIRST + i)));
}

void TrainerCard_GenerateCardForLinkPlayer(TrainerCard *card)
{
    // The early return below leaves the extras untouched, so clearing the record first makes them
    // read as zero and not as leftovers from the last use of the buffer.
    memset(card, 0, sizeof(*card));
    card->version = PcTravelGameVersion(gEdition.gameVersion);
    SetPlayerCardData(card, CARD_STAR_RULE_OWN);
    // The version tested is that of the card on the open screen, not of the card being built. With
    // no screen open the extras are filled in.
    if (sTrainerCardDataPtr != nullptr && !IsOwnVersion(sTrainerCardDataPtr->trainerCard.version))
        return;
    SetPlayerCardExtras(card);
}

u8 GetTrainerCardStars(u8 cardId)
{
    // An ID past the last slot gives 0 stars and never indexes the array.
    return cardId < TRAINER_CARD_COUNT ? gTrainerCards[cardId].plmo.stars : 0;
}

static u8 GetSetCardType(void)
{
    // Without an open screen there is no version to judge by, and the answer is the Varda type.
    if (sTrainerCardDataPtr == nullptr)
        return CARD_TYPE_VARDA;
    return IsOwnVersion(sTrainerCardDataPtr->trainerCard.version) ? CARD_TYPE_VARDA : CARD_TYPE_CORRAN;
}

u8 GetCardType(void)
{
    return GetSetCardType();
}

// --- Entry ---

static TrainerCardData *AllocCardData(MainCallback callback)
{
    // Zeroed memory matters to the later steps: fields and buffers that are skipped for a card
    // type, such as the sticker tiles on a Corran card, then read as blank.
    sTrainerCardDataPtr = (TrainerCardData *)AllocZeroed(sizeof(TrainerCardData));
    if (sTrainerCardDataPtr == nullptr)
    {
        // Without its record the card cannot open: straight back.
        SetMainCallback2(callback);
        return nullptr;
    }
    // Kept until CloseTrainerCard, which hands control back to it.
    sTrainerCardDataPtr->callback2 = callback;
    return sTrainerCardDataPtr;
}

void ShowPlayerTrainerCard(MainCallback callback)
{
    TrainerCardData *data = AllocCardData(callback);
    if (data == nullptr)
        return;
    // In the union room even the player's own card counts as a link card: it gets the link front
    // and can take the waiting path when it closes.
    data->isLink = InUnionRoom() == TRUE ? TRUE : FALSE;
    data->language = 2;
    data->trainerCard.version = PcTravelGameVersion(gEdition.gameVersion);
    // The record has to be complete before CB2_InitTrainerCard runs, because the set-up derives
    // the card type, the palettes and the texts from it.
    SetPlayerCardData(&data->trainerCard, CARD_STAR_RULE_OWN);
    if (IsOwnVersion(data->trainerCard.version))
        SetPlayerCardExtras(&data->trainerCard);
    SetMainCallback2(CB2_InitTrainerCard);
}

void ShowTrainerCardInLink(u8 cardId, MainCallback callback)
{
    // Checked before anything is allocated, so a bad ID returns to the caller's callback with
    // nothing to free.
    if (cardId >= TRAINER_CARD_COUNT)
    {
        SetMainCallback2(callback);
        return;
    }
    TrainerCardData *data = AllocCardData(callback);
    if (data == nullptr)
        return;
    data->isLink = TRUE;
    // A copy, so a change to the slot while the screen is open does not reach the card on display.
    data->trainerCard = gTrainerCards[cardId];
    data->language = (u8)gLinkPlayers[cardId].language;
    SetMainCallback2(CB2_InitTrainerCard);
}

void Unref_InitTrainerCard(MainCallback callback)
{
    ShowPlayerTrainerCard(callback);
}

void Unref_InitTrainerCardLink(MainCallback callback)
{
    // Overwrites the first link slot with the template and then takes the ordinary link path, so
    // whatever card was in slot 0 is lost.
    gTrainerCards[0] = sLinkPlayerTrainerCardTemplate1;
    ShowTrainerCardInLink(0, callback);
}

void Unref_InitTrainerCardLink2(MainCallback callback)
{
    gTrainerCards[0] = sLinkPlayerTrainerCardTemplate2;
    ShowTrainerCardInLink(0, callback);
}

// --- Callbacks ---

void CB2_TrainerCard(void)
{
    // Task_TrainerCard runs from here, once a frame. Sprites move before the OAM buffer is built
    // from them, so each frame's buffer holds their new positions.
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

void BlinkTimeColon(void)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    // Runs once per vertical blank. Counting from 0, sixty calls bring the timer to 60 and the
    // next one toggles the colon and starts again. The value 0xFF is kept out of the toggle and
    // goes to the increment instead. Drawing is left to the main task, which is told through
    // timeColonNeedDraw.
    if (data->timeColonBlinkTimer >= 60 && data->timeColonBlinkTimer != 0xFF)
    {
        data->timeColonBlinkTimer = 0;
        data->timeColonInvisible ^= 1;
        data->timeColonNeedDraw = TRUE;
    }
    else
    {
        data->timeColonBlinkTimer++;
    }
}

void VBlankCB_TrainerCard(void)
{
    LoadOam();
    ProcessSpriteCopyRequests();
    TransferPlttBuffer();
    // CloseTrainerCard frees the record without removing this callback, so it can still fire
    // afterwards; the test keeps it off the freed data.
    if (sTrainerCardDataPtr == nullptr)
        return;
    BlinkTimeColon();
    // HBlankCB_TrainerCard reads buffer 1 while the screen is drawn. Copying here, between frames,
    // gives a frame one consistent set of line offsets even if buffer 0 is being changed.
    if (sTrainerCardDataPtr->allowDMACopy)
        memcpy(gScanlineEffectRegBuffers[1], gScanlineEffectRegBuffers[0], FLIP_LINES * sizeof(u16));
}

// Sets layer 0's vertical offset for the line about to be drawn.
void HBlankCB_TrainerCard(void)
{
    u16 next = (u16)((REG_VCOUNT & 0xFF) + 1);
    if (next < FLIP_LINES)
        PC_REG16(REG_OFFSET_BG0VOFS) = gScanlineEffectRegBuffers[1][next];
}

static void SetTrainerCardCB2(void)
{
    SetMainCallback2(CB2_TrainerCard);
    SetHelpContext(TRAINER_CARD_HELP_FRONT);
}

void TrainerCardNull(void)
{
}

// --- Set-up ---

static void InitTrainerCardData(void)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    data->mainState = 0;
    data->printState = 0;
    data->gfxLoadState = 0;
    data->bgPalLoadState = 0;
    data->flipDrawState = 0;
    // Starts from the play clock's own frame count, so the first toggle depends on how far the
    // current second has run: from 45 it comes on the 16th call.
    data->timeColonBlinkTimer = gSaveBlock2Ptr->playTimeVBlanks;
    data->timeColonInvisible = FALSE;
    data->onBack = FALSE;
    data->flipBlendY = 0;
    // Derived from the version in the card record, which the entry functions have already filled.
    data->cardType = GetSetCardType();
    // A word fills at most 12 characters of its slot.
    for (int i = 0; i < TRAINER_CARD_PROFILE_WORDS; i++)
        CopyEasyChatWordN(data->easyChatProfile[i], data->trainerCard.plmo.easyChatProfile[i],
                          TRAINER_CARD_PROFILE_WORD_SIZE - 1);
}

static void SetDataFromTrainerCard(void)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    const TrainerCard &card = data->trainerCard;
    // These flags decide which lines have something to show. The Buffer functions for the card
    // back test some of them and leave the slot empty when there is nothing.
    data->hasCritterdex = card.plmo.hasCritterdex ? TRUE : FALSE;
    data->hasHofResult = HasDebutTime(&card);
    data->hasLinkResults = card.plmo.linkBattleWins != 0 || card.plmo.linkBattleLosses != 0;
    data->hasBattleTowerWins = card.plmo.battleTowerWins != 0 || card.plmo.battleTowerStraightWins != 0;
    data->hasTrades = card.plmo.critterTrades != 0;
    // Badges come from the running game's flags and not from the card record, whichever card is
    // shown.
    for (int i = 0; i < TRAINER_CARD_BADGES; i++)
        data->hasBadge[i] = FlagGet((u16)(CARD_FLAG_BADGE_FIRST + i)) ? TRUE : FALSE;
}

static void ResetGpuRegs(void)
{
    SetVBlankCallback(nullptr);
    SetHBlankCallback(nullptr);
    SetGpuReg(REG_OFFSET_DISPCNT, 0);
}

static void SetUpTrainerCardTask(void)
{
    // ResetTasks must come before CreateTask or it would wipe the new task. The task does not run
    // yet: CB2_InitTrainerCard never calls RunTasks, so the task starts once CB2_TrainerCard takes
    // over, with everything loaded.
    ResetGpuRegs();
    ResetTasks();
    ScanlineEffect_Stop();
    CreateTask(Task_TrainerCard, 0);
    InitTrainerCardData();
    SetDataFromTrainerCard();
}

static void DmaClearOam(void)
{
    // 0x400 bytes cover all 128 sprite entries of 8 bytes.
    DmaFill32(3, 0, gPcOam, 0x400);
}

static void DmaClearPltt(void)
{
    // 0x400 bytes are 512 colours, the background and the sprite palettes together.
    DmaFill16(3, 0, gPcPltt, 0x400);
}

static void ResetBgRegs(void)
{
    for (u16 reg = REG_OFFSET_BG0CNT; reg <= REG_OFFSET_BG3CNT; reg += 2)
        SetGpuReg(reg, 0);
    // Horizontal and vertical offsets alternate, two bytes apart, so this one loop resets both for
    // all four layers.
    for (u16 reg = REG_OFFSET_BG0HOFS; reg <= REG_OFFSET_BG3VOFS; reg += 2)
        SetGpuReg(reg, 0);
}

static void InitBgsAndWindows(void)
{
    ResetSpriteData();
    ResetPaletteFade();
    ResetBgsAndClearDma3BusyFlags(FALSE);
    InitBgsFromTemplates(0, sTrainerCardBgTemplates, 4);
    for (u8 bg = 0; bg < 4; bg++)
    {
        ChangeBgX(bg, 0, BG_COORD_SET);
        ChangeBgY(bg, 0, BG_COORD_SET);
    }
    InitWindows(sTrainerCardWindowTemplates);
    DeactivateAllTextPrinters();
}

static void LoadCritterIconGfx(void)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    // The tints below change the colours in place, so they work on a copy and the shared icon
    // palettes stay as they are.
    memcpy(data->critterIconPals, gCritterIconPalettes, sizeof(data->critterIconPals));
    switch (data->trainerCard.critterIconTint)
    {
    case 1:
        TintPalette_CustomTone(data->critterIconPals, 96, 0, 0, 0);
        break;
    case 2:
        TintPalette_CustomTone(data->critterIconPals, 96, 500, 330, 310);
        break;
    case 3:
        TintPalette_SepiaTone(data->critterIconPals, 96);
        break;
    default:   // 0, and any unknown tint, tint nothing
        break;
    }
    // The 96 colours handled above are six palettes of 16. From 0x50 they reach to 0xAF, right up
    // to the stickers' palettes at 0xB0.
    LoadPalette(data->critterIconPals, 0x50, sizeof(data->critterIconPals));
    for (int i = 0; i < TRAINER_CARD_ICONS; i++)
    {
        u16 species = data->trainerCard.critterSpecies[i];
        // Each slot has 16 tiles of its own from tile 32 on, so slot 2 starts at tile 64 whether
        // or not slots 0 and 1 are filled. An empty slot is passed over. The sticker tiles begin
        // at 128, which is the limit for the last icon.
        if (CardHasIcon(species))
            LoadBgTiles(3, GetCritterIconTiles(species, 0), CRITTER_ICON_BYTES, (u16)(32 + 16 * i));
    }
}

// Both editions' objects of one kind have the same size.
#define DECOMPRESS(src, sizeSource, dest) PcLZ77UnComp(src, sizeof(sizeSource), dest, sizeof(dest))

// One decompression a call; TRUE once all are done.
static bool8 LoadCardGfx(void)
{
    // The work is spread over several frames to keep each one short. CB2_InitTrainerCard stays in
    // its state 8 until the call after the last part returns TRUE.
    TrainerCardData *data = sTrainerCardDataPtr;
    bool8 corran = data->cardType == CARD_TYPE_CORRAN;
    switch (data->gfxLoadState)
    {
    case 0:
        DECOMPRESS(corran ? sCorranTrainerCardBg_Tilemap : sVardaTrainerCardBg_Tilemap, sVardaTrainerCardBg_Tilemap,
                   data->bgTilemap);
        break;
    case 1:
        DECOMPRESS(corran ? sCorranTrainerCardBack_Tilemap : sVardaTrainerCardBack_Tilemap, sVardaTrainerCardBack_Tilemap,
                   data->backTilemap);
        break;
    case 2:
        if (data->isLink)
            DECOMPRESS(corran ? sCorranTrainerCardFrontLink_Tilemap : sVardaTrainerCardFrontLink_Tilemap,
                       sVardaTrainerCardFrontLink_Tilemap, data->frontTilemap);
        else
            DECOMPRESS(corran ? sCorranTrainerCardFront_Tilemap : sVardaTrainerCardFront_Tilemap,
                       sVardaTrainerCardFront_Tilemap, data->frontTilemap);
        break;
    case 3:
        // Both card types use these badge tiles; the difference in look comes from the badge
        // palette chosen in SetTrainerCardBgsAndPals.
        DECOMPRESS(sVardaTrainerCardBadges_Gfx, sVardaTrainerCardBadges_Gfx, data->badgeTiles);
        break;
    case 4:
        DECOMPRESS(corran ? gCorranTrainerCard_Gfx : gVardaTrainerCard_Gfx, gVardaTrainerCard_Gfx, data->cardTiles);
        break;
    case 5:
        // A Corran card has no stickers, so its buffer keeps the zeros it was allocated with and
        // LoadStickerGfx then loads blank tiles.
        if (!corran)
            DECOMPRESS(sTrainerCardStickers_Gfx, sTrainerCardStickers_Gfx, data->stickerTiles);
        break;
    default:
        data->gfxLoadState = 0;
        return TRUE;
    }
    data->gfxLoadState++;
    return FALSE;
}

static void LoadStickerGfx(void)
{
    LoadPalette(sTrainerCardStickerPals, 0xB0, sizeof(sTrainerCardStickerPals));
    // The whole sticker buffer: four stickers of four tiles.
    LoadBgTiles(3, sTrainerCardDataPtr->stickerTiles, sizeof(sTrainerCardDataPtr->stickerTiles), 128);
}

static void HandleGpuRegs(void)
{
    ShowBg(0);
    ShowBg(1);
    ShowBg(2);
    ShowBg(3);
    SetGpuReg(REG_OFFSET_DISPCNT, DISPCNT_OBJ_ON | DISPCNT_OBJ_1D_MAP | DISPCNT_WIN0_ON | DISPCNT_BG_ALL_ON);
    // Layer 0 is set to darken, but with a strength of 0 nothing shows until BLDY is raised.
    SetGpuReg(REG_OFFSET_BLDCNT, BLDCNT_TGT1_BG0 | BLDCNT_EFFECT_DARKEN);
    SetGpuReg(REG_OFFSET_BLDY, 0);
    // The window starts as the full 240 by 160 screen, so the outside rule does nothing yet. Once
    // the window is narrowed, layer 0 disappears outside it while the other layers and the sprites
    // stay.
    SetGpuReg(REG_OFFSET_WIN0H, WIN_RANGE(0, 240));
    SetGpuReg(REG_OFFSET_WIN0V, WIN_RANGE(0, 160));
    SetGpuReg(REG_OFFSET_WININ, WININ_WIN0_ALL);
    SetGpuReg(REG_OFFSET_WINOUT, WINOUT_BG1_BG2_BG3_OBJ);
    // A live link depends on the timer and serial interrupts, so they have to stay enabled while
    // the card is open.
    if (gReceivedRemoteLinkPlayers)
        EnableInterrupts(INTR_FLAG_VBLANK | INTR_FLAG_HBLANK | INTR_FLAG_VCOUNT | INTR_FLAG_TIMER3 | INTR_FLAG_SERIAL);
    else
        EnableInterrupts(INTR_FLAG_VBLANK | INTR_FLAG_HBLANK);
}

static void BufferNameForCardBack(void)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    u8 *dest = data->strings[TRAINER_CARD_STRING_NAME];
    CopyTextBounded(dest, TRAINER_CARD_STRING_SIZE, data->trainerCard.plmo.playerName, TRAINER_CARD_NAME_LENGTH);
    // Converts the text in place, so it comes after the copy and before the append: the game's own
    // suffix must not be converted with the name.
    ConvertInternationalString(dest, data->language);
    if (data->cardType == CARD_TYPE_CORRAN)
        AppendTextBounded(dest, TRAINER_CARD_STRING_SIZE, gText_Var1sTrainerCard, sizeof(gText_Var1sTrainerCard));
}

static void BufferHofDebutTime(void)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    // Returning here leaves the slot as the empty string that BufferTextForCardBack put there.
    if (!data->hasHofResult)
        return;
    u8 *dest = data->strings[TRAINER_CARD_STRING_HOF_TIME];
    const TrainerCardPLMO &plmo = data->trainerCard.plmo;
    // AppendNumber adds to what is already in the slot, so it starts empty. A time of 12 hours, 34
    // minutes and 5 seconds becomes " 12", "34" and "05" with gText_Colon2 between them.
    dest[0] = EOS;
    AppendNumber(dest, TRAINER_CARD_STRING_SIZE, plmo.hofDebutHours, STR_CONV_MODE_RIGHT_ALIGN, 3);
    AppendTextBounded(dest, TRAINER_CARD_STRING_SIZE, gText_Colon2, sizeof(gText_Colon2));
    AppendNumber(dest, TRAINER_CARD_STRING_SIZE, plmo.hofDebutMinutes, STR_CONV_MODE_LEADING_ZEROS, 2);
    AppendTextBounded(dest, TRAINER_CARD_STRING_SIZE, gText_Colon2, sizeof(gText_Colon2));
    AppendNumber(dest, TRAINER_CARD_STRING_SIZE, plmo.hofDebutSeconds, STR_CONV_MODE_LEADING_ZEROS, 2);
}

static void BufferLinkBattleResults(void)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    if (!data->hasLinkResults)
        return;
    const u8 *label = sLinkTrainerCardRecordStrings[data->cardType];
    CopyTextBounded(data->strings[TRAINER_CARD_STRING_LINK_RECORD], TRAINER_CARD_STRING_SIZE, label,
                    TRAINER_CARD_TEXT_CAPACITY);
    CopyTextBounded(data->strings[TRAINER_CARD_STRING_WIN_LOSS], TRAINER_CARD_STRING_SIZE, gText_WinLossRatio,
                    sizeof(gText_WinLossRatio));
    data->strings[TRAINER_CARD_STRING_LINK_WINS][0] = EOS;
    data->strings[TRAINER_CARD_STRING_LINK_LOSSES][0] = EOS;
    // Four digits match the cap of 9999 that SetPlayerCardData puts on wins and losses; right
    // alignment keeps the numbers in column.
    AppendNumber(data->strings[TRAINER_CARD_STRING_LINK_WINS], TRAINER_CARD_STRING_SIZE,
                 data->trainerCard.plmo.linkBattleWins, STR_CONV_MODE_RIGHT_ALIGN, 4);
    AppendNumber(data->strings[TRAINER_CARD_STRING_LINK_LOSSES], TRAINER_CARD_STRING_SIZE,
                 data->trainerCard.plmo.linkBattleLosses, STR_CONV_MODE_RIGHT_ALIGN, 4);
}

static void BufferCountString(u8 labelIndex, const u8 *label, u32 labelSize, u32 count)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    CopyTextBounded(data->strings[labelIndex], TRAINER_CARD_STRING_SIZE, label, labelSize);
    // The number goes in the slot right after its label, so every label index passed in needs a
    // number slot directly behind it in the string list. Five digits are enough for the 0xFFFF cap
    // on these counts.
    data->strings[labelIndex + 1][0] = EOS;
    AppendNumber(data->strings[labelIndex + 1], TRAINER_CARD_STRING_SIZE, (s32)count, STR_CONV_MODE_RIGHT_ALIGN, 5);
}

static void BufferNumTrades(void)
{
    if (sTrainerCardDataPtr->hasTrades)
        BufferCountString(TRAINER_CARD_STRING_TRADES, gText_CritterTrades, sizeof(gText_CritterTrades),
                          sTrainerCardDataPtr->trainerCard.plmo.critterTrades);
}

static void BufferVezevEzidaPoints(void)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    // Shown on Varda cards with a nonzero count; otherwise both the label and the number stay
    // empty.
    if (data->cardType == CARD_TYPE_VARDA && data->trainerCard.vezevEzidaPoints != 0)
        BufferCountString(TRAINER_CARD_STRING_BERRY_CRUSH, gText_VezevEzidaes, sizeof(gText_VezevEzidaes),
                          data->trainerCard.vezevEzidaPoints);
}

static void BufferUnionRoomStats(void)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    if (data->cardType == CARD_TYPE_VARDA && data->trainerCard.unionRoomNum != 0)
        BufferCountString(TRAINER_CARD_STRING_UNION_ROOM, gText_UnionRoomTradesBattles,
                          sizeof(gText_UnionRoomTradesBattles), data->trainerCard.unionRoomNum);
}

static void BufferTextForCardBack(void)
{
    // Must run before the functions below, since several of them return early and rely on their
    // slots being empty already.
    for (auto &string : sTrainerCardDataPtr->strings)
        string[0] = EOS;
    BufferNameForCardBack();
    BufferHofDebutTime();
    BufferLinkBattleResults();
    BufferNumTrades();
    BufferVezevEzidaPoints();
    BufferUnionRoomStats();
}

static void ClearCardLayers(void)
{
    // Blanks the whole 32 by 32 map of layers 0, 2 and 3 and leaves layer 1 alone. Layers 0 and 2
    // need their buffers first, which is why this is the part after SetBgTilemapBuffer.
    FillBgTilemapBufferRect_Palette0(0, 0, 0, 0, 32, 32);
    FillBgTilemapBufferRect_Palette0(2, 0, 0, 0, 32, 32);
    FillBgTilemapBufferRect_Palette0(3, 0, 0, 0, 32, 32);
}

// One part a call; TRUE once all are in.
static bool8 SetTrainerCardBgsAndPals(void)
{
    // Works like LoadCardGfx, except that the counter is not reset at the end: later calls return
    // TRUE at once until InitTrainerCardData zeroes it.
    TrainerCardData *data = sTrainerCardDataPtr;
    u8 type = data->cardType;
    switch (data->bgPalLoadState)
    {
    case 0:
        LoadBgTiles(3, data->badgeTiles, sizeof(data->badgeTiles), 0);
        break;
    case 1:
        // Loads the first 6144 bytes, which at 32 bytes a tile are tiles 0 to 191.
        LoadBgTiles(0, data->cardTiles, 6144, 0);
        break;
    case 2:
    {
        const u16 *const *pals = type == CARD_TYPE_CORRAN ? sCorranTrainerCardPals : sVardaTrainerCardPals;
        LoadPalette(pals[CardStars(&data->trainerCard)], 0, TRAINER_CARD_CARD_PALETTE_COLORS * sizeof(u16));
        break;
    }
    case 3:
        LoadPalette(type == CARD_TYPE_CORRAN ? sCorranTrainerCardBadges_Pal : sVardaTrainerCardBadges_Pal, 0x30, 32);
        break;
    case 4:
        // Comes after the card palette, so for gender 1 this row has the last word on colours 0x10
        // to 0x1F. For the other gender the colours already there stay.
        if (CardGender(&data->trainerCard) == 1)
            LoadPalette(type == CARD_TYPE_CORRAN ? sCorranTrainerCardFemaleBg_Pal : sVardaTrainerCardFemaleBg_Pal,
                        0x10, 32);
        break;
    case 5:
        LoadPalette(sTrainerCardStar_Pal, 0x40, 32);
        break;
    case 6:
        SetBgTilemapBuffer(0, data->cardTilemapBuffer);
        SetBgTilemapBuffer(2, data->bgTilemapBuffer);
        break;
    case 7:
        ClearCardLayers();
        break;
    default:
        return TRUE;
    }
    data->bgPalLoadState++;
    return FALSE;
}

void CB2_InitTrainerCard(void)
{
    // One state per call, starting from 0. The order matters: layers are set up in state 5 before
    // tiles are loaded into them, and the files unpacked in state 8 feed states 9 and 12.
    switch (gMain.state)
    {
    case 0:
        SetUpTrainerCardTask();
        break;
    case 1:
        break;
    case 2:
        DmaClearOam();
        break;
    case 3:
        DmaClearPltt();
        break;
    case 4:
        ResetBgRegs();
        break;
    case 5:
        InitBgsAndWindows();
        break;
    case 6:
        LoadStdWindowFrameGfx();
        break;
    case 7:
        LoadCritterIconGfx();
        break;
    case 8:
        // Returning before the increment keeps the state, so the same loader is called again next
        // frame until it reports that it is done.
        if (!LoadCardGfx())
            return;
        break;
    case 9:
        LoadStickerGfx();
        break;
    case 10:
        HandleGpuRegs();
        break;
    case 11:
        BufferTextForCardBack();
        break;
    case 12:
        if (!SetTrainerCardBgsAndPals())
            return;
        break;
    case 13:
        break;
    default:
        // The state no longer rises here; this hands the screen to CB2_TrainerCard, whose tasks do
        // the drawing.
        SetTrainerCardCB2();
        return;
    }
    gMain.state++;
}

// --- Main task ---

static void CloseTrainerCard(u8 taskId)
{
    // The callback is read from the record, so this must come before the record is freed. Clearing
    // the pointer afterwards is what stops VBlankCB_TrainerCard and GetCardType from using it.
    SetMainCallback2(sTrainerCardDataPtr->callback2);
    FreeAllWindowBuffers();
    Free(sTrainerCardDataPtr);
    sTrainerCardDataPtr = nullptr;
    DestroyTask(taskId);
}

static void StartCloseTrainerCard(void)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    // All three conditions are needed for the waiting path through states 15 and 16: a live
    // connection, a link card and the union room. Otherwise the screen fades out at once.
    if (gReceivedRemoteLinkPlayers && data->isLink && InUnionRoom() == TRUE)
    {
        data->mainState = 15;
        return;
    }
    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
    data->mainState = 14;
}

void Task_TrainerCard(u8 taskId)
{
    TrainerCardData *data = sTrainerCardDataPtr;
    // States 0 to 7 draw the front and start the fade-in, and 8 waits for it. 10 is the front and
    // 11 the back, waiting for keys; 12 flips to the back and 13 to the front. 14 waits for the
    // fade-out and closes, after 15 and 16 if the link must end first.
    switch (data->mainState)
    {
    case 0:
        // Waits for pending background copies to finish before the window work begins.
        if (!IsDma3ManagerBusyWithBgCopy())
        {
            FillWindowPixelBuffer(1, PIXEL_FILL(0));
            data->mainState++;
        }
        break;
    case 1:
        // Called again each frame until it returns TRUE, so the front's text can be printed in
        // steps.
        if (PrintAllOnCardFront())
            data->mainState++;
        break;
    case 2:
        DrawTrainerCardWindow(1);
        data->mainState++;
        break;
    case 3:
        FillWindowPixelBuffer(2, PIXEL_FILL(0));
        CreateTrainerCardTrainerPic();
        DrawTrainerCardWindow(2);
        data->mainState++;
        break;
    case 4:
        DrawCardScreenBackground(data->bgTilemap);
        data->mainState++;
        break;
    case 5:
        DrawCardFrontOrBack(data->frontTilemap);
        data->mainState++;
        break;
    case 6:
        DrawStarsAndBadgesOnCard();
        data->mainState++;
        break;
    case 7:
        if (gWirelessCommType != 0 && gReceivedRemoteLinkPlayers)
        {
            LoadWirelessStatusIndicatorSpriteGfx();
            CreateWirelessStatusIndicatorSprite(230, 150);
        }
        // The palettes are made black before the vertical blank callback starts sending them, so
        // the finished card does not flash up before the fade-in.
        BlendPalettes(PALETTES_ALL, 16, RGB_BLACK);
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        SetVBlankCallback(VBlankCB_TrainerCard);
        data->mainState++;
        break;
    case 8:
        if (!gPaletteFade.active && !IsDma3ManagerBusyWithBgCopy())
        {
            PlaySE(SE_CARD_OPEN);
            data->mainState = 10;
        }
        break;
    case 10:
        // The clock is redrawn on the front without a live link. A request raised while another
        // state is active stays set and is served on the return to this one.
        if (!gReceivedRemoteLinkPlayers && data->timeColonNeedDraw)
        {
            PrintTimeOnCard();
            DrawTrainerCardWindow(1);
            data->timeColonNeedDraw = FALSE;
        }
        // A is tested first, so if both keys are pressed in the same frame the card flips and does
        // not close.
        if (gMain.newKeys & A_BUTTON)
        {
            SetHelpContext(TRAINER_CARD_HELP_BACK);
            FlipTrainerCard();
            PlaySE(SE_CARD_FLIP);
            data->mainState = 12;
        }
        else if (gMain.newKeys & B_BUTTON)
        {
            StartCloseTrainerCard();
        }
        break;
    case 11:
        if (gMain.newKeys & A_BUTTON)
        {
            StartCloseTrainerCard();
        }
        else if (gMain.newKeys & B_BUTTON)
        {
            // With a live link the back cannot be turned to the front again: B closes the card,
            // just as A does.
            if (gReceivedRemoteLinkPlayers)
            {
                StartCloseTrainerCard();
            }
            else
            {
                SetHelpContext(TRAINER_CARD_HELP_FRONT);
                FlipTrainerCard();
                PlaySE(SE_CARD_FLIP);
                data->mainState = 13;
            }
        }
        break;
    case 12:
    case 13:
        // Despite its name, IsCardFlipTaskActive returning TRUE is what lets the state move on
        // here, so it is read as the flip being over. The receive queue must also be below its
        // limit, or the card takes no new keys yet.
        if (IsCardFlipTaskActive() && !IsLinkRecvQueueAtOverworldMax())
        {
            PlaySE(SE_CARD_OPEN);
            // Coming from 12 the back is showing and from 13 the front, so the keys are read by
            // state 11 or 10 in turn.
            data->mainState = data->mainState == 12 ? 11 : 10;
        }
        break;
    case 14:
        if (!gPaletteFade.active)
            CloseTrainerCard(taskId);
        break;
    case 15:
        SetCloseLinkCallback();
        DrawDialogueFrame(0, TRUE);
        // TEXT_SKIP_DRAW puts the message in the window's buffer without sending it to the screen;
        // the copy below then shows the frame and the text together.
        AddTextPrinterParameterized(0, FONT_NORMAL, gText_WaitingTrainerFinishReading, 0, 1, TEXT_SKIP_DRAW, nullptr);
        CopyWindowToVram(0, COPYWIN_FULL);
        data->mainState = 16;
        break;
    case 16:
        // The link counts as closed once this flag drops. From there the fade and state 14 are the
        // same as in an ordinary close.
        if (!gReceivedRemoteLinkPlayers)
        {
            BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
            data->mainState = 14;
        }
        break;
    }
}
