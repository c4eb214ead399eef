// Trades with characters of the game world: the specials that name the
// species, build the offered creature with its mail and start the trade
// scene, and the scene's set-up and frame callback.
#include "link/in_game_trade.h"

#include <cstring>

#include "battle_scene/battler_pics.h"
#include "constants/characters.h"
#include "gfx/bg.h"
#include "gfx/palette.h"
#include "gfx/sprite.h"
#include "gfx/string_util.h"
#include "gfx/task.h"
#include "gfx/text_printer.h"
#include "item/mail_data.h"
#include "link/link.h"
#include "link/trade_scene.h"
#include "overworld/field_fadetransition.h"
#include "overworld/overworld.h"
#include "script/event_data.h"
#include "script/help_system.h"
#include "script/script.h"
#include "system/heap.h"
#include "system/main.h"
#include "system/map_music.h"

// Scripts choose the trade through gSpecialVar_0x8004 and the party slot through
// gSpecialVar_0x8005, and both are read anew at later steps, so they must stay unchanged until the
// scene has its texts. The offered creature is built in gEnemyParty[0] by its own special, which
// has to run before the scene. DoInGameTradeScene then fades the field out, a task waits for the
// fade and installs CB2_InitInGameTrade, and that steps through gMain.state until CB2_InGameTrade
// takes over.
PC_ASSET_DATA(InGameTrade, sInGameTrades, NUM_INGAME_TRADES);
PC_ASSET_DATA(u16, sInGameTradeMailMessages, NUM_INGAME_TRADE_MAIL_MESSAGES *INGAME_TRADE_MAIL_WORDS);

// The trade named by the script, or null for an index past the table.
static const InGameTrade *ScriptTrade(void)
{
    return gSpecialVar_0x8004 < NUM_INGAME_TRADES ? &sInGameTrades[gSpecialVar_0x8004] : nullptr;
}

static bool8 IsScriptSlotValid(void)
{
    return gSpecialVar_0x8005 < PARTY_SIZE;
}

static void ClearTexts(void)
{
    gStringVar1[0] = EOS;
    gStringVar2[0] = EOS;
}

// Copies a game text of at most n characters and ends it.
static void CopyText(u8 *dest, const u8 *src, u32 n)
{
    // dest needs room for n + 1 bytes: with n = 7 and no EOS among the first seven characters, the
    // EOS goes to dest[7].
    u32 i = 0;
    for (; i < n && src[i] != EOS; i++)
        dest[i] = src[i];
    dest[i] = EOS;
}

static void SetField(Critter *critter, s32 field, u32 value)
{
    SetCritterData(critter, field, &value);
}

// --- Specials ---

u16 GetInGameTradeSpeciesInfo(void)
{
    const InGameTrade *trade = ScriptTrade();
    if (trade == nullptr)
    {
        ClearTexts();
        return 0;
    }
    GetSpeciesName(gStringVar1, trade->requestedSpecies);
    GetSpeciesName(gStringVar2, trade->species);
    return trade->requestedSpecies;
}

// Reuses gStringVar1 for the chosen creature's nickname, so the wanted species' name from
// GetInGameTradeSpeciesInfo is lost here.
void BufferInGameTradeCritterName(void)
{
    const InGameTrade *trade = ScriptTrade();
    if (trade == nullptr || !IsScriptSlotValid())
    {
        ClearTexts();
        return;
    }
    CopyCritterNickname(gStringVar1, &gPlayerParty[gSpecialVar_0x8005]);
    GetSpeciesName(gStringVar2, trade->species);
}

void GetInGameTradeMail(Mail *mail, const InGameTrade *trade)
{
    ClearMailStruct(mail);
    // For a number past the table the words stay as ClearMailStruct left them; sender, species and
    // item are still filled in.
    if (trade->mailNum < NUM_INGAME_TRADE_MAIL_MESSAGES)
    {
        // Messages lie INGAME_TRADE_MAIL_WORDS apart while MAIL_WORDS_COUNT words are copied, so
        // that count must not exceed the spacing.
        const u16 *words = &sInGameTradeMailMessages[trade->mailNum * INGAME_TRADE_MAIL_WORDS];
        for (int i = 0; i < MAIL_WORDS_COUNT; i++)
            mail->words[i] = words[i];
    }
    CopyText(mail->playerName, trade->otName, PLAYER_NAME_LENGTH);
    // Highest byte first, whatever the machine's byte order: 0x12345678 is stored as 0x12, 0x34,
    // 0x56, 0x78.
    mail->trainerId[0] = (u8)(trade->otId >> 24);
    mail->trainerId[1] = (u8)(trade->otId >> 16);
    mail->trainerId[2] = (u8)(trade->otId >> 8);
    mail->trainerId[3] = (u8)trade->otId;
    mail->species = trade->species;
    mail->itemId = trade->heldItem;
}

void CreateInGameTradeCritterInternal(u8 whichPlayerCritter, u8 whichInGameTrade)
{
    if (whichPlayerCritter >= PARTY_SIZE || whichInGameTrade >= NUM_INGAME_TRADES)
        return;
    const InGameTrade *trade = &sInGameTrades[whichInGameTrade];
    // The offered creature takes the level of the one given away.
    u8 level = (u8)GetCritterData3(&gPlayerParty[whichPlayerCritter], CRITTER_FIELD_LEVEL, nullptr);
    Critter *critter = &gEnemyParty[0];
    // Comes before the setters, which adjust the creature made here; its IVs are replaced by the
    // loop below.
    CreateCritter(critter, trade->species, level, 32, TRUE, trade->personality, OT_ID_PRESET, trade->otId);

    // Relies on the six IV field numbers being consecutive and in the order of trade->ivs: ivs[2]
    // goes to CRITTER_FIELD_HP_IV + 2.
    for (int i = 0; i < 6; i++)
        SetField(critter, CRITTER_FIELD_HP_IV + i, trade->ivs[i]);
    // The local copies guarantee an EOS even where a name fills its whole field in the record.
    u8 nickname[INGAME_TRADE_NAME_LENGTH + 1];
    CopyText(nickname, trade->nickname, INGAME_TRADE_NAME_LENGTH);
    SetCritterData(critter, CRITTER_FIELD_NICKNAME, nickname);
    u8 otName[INGAME_TRADE_NAME_LENGTH + 1];
    CopyText(otName, trade->otName, INGAME_TRADE_NAME_LENGTH);
    SetCritterData(critter, CRITTER_FIELD_OT_NAME, otName);
    SetField(critter, CRITTER_FIELD_OT_GENDER, trade->otGender);
    SetField(critter, CRITTER_FIELD_ABILITY_NUM, trade->abilityNum);
    // conditions runs cool, beauty, cute, smart, tough, which is not the order of these calls.
    SetField(critter, CRITTER_FIELD_BEAUTY, trade->conditions[1]);
    SetField(critter, CRITTER_FIELD_CUTE, trade->conditions[2]);
    SetField(critter, CRITTER_FIELD_COOL, trade->conditions[0]);
    SetField(critter, CRITTER_FIELD_SMART, trade->conditions[3]);
    SetField(critter, CRITTER_FIELD_TOUGH, trade->conditions[4]);
    SetField(critter, CRITTER_FIELD_SHEEN, trade->sheen);
    SetField(critter, CRITTER_FIELD_MET_LOCATION, METLOC_IN_GAME_TRADE);

    if (trade->heldItem != ITEM_NONE)
    {
        // A mail number past the table gives no mail.
        if (ItemIsMail(trade->heldItem) && trade->mailNum < NUM_INGAME_TRADE_MAIL_MESSAGES)
        {
            // The text goes into entry 0 of the partner's mail, and the creature's mail field then
            // holds that same index.
            GetInGameTradeMail(&gLinkPartnerMail[0], trade);
            SetField(critter, CRITTER_FIELD_MAIL, 0);
        }
        SetField(critter, CRITTER_FIELD_HELD_ITEM, trade->heldItem);
    }
    // Comes last because the stats depend on the IVs, which were replaced after CreateCritter ran.
    CalculateCritterStats(critter);
}

u16 CreateInGameTradeCritter(void)
{
    // Checked at full width before the casts: an index of 256 would shrink to 0 in a u8 and pass
    // the inner check as the first trade.
    if (ScriptTrade() == nullptr || !IsScriptSlotValid())
        return 0;
    CreateInGameTradeCritterInternal((u8)gSpecialVar_0x8005, (u8)gSpecialVar_0x8004);
    return 0;
}

u16 GetTradeSpecies(void)
{
    if (!IsScriptSlotValid())
        return 0;
    Critter *critter = &gPlayerParty[gSpecialVar_0x8005];
    if (GetCritterData3(critter, CRITTER_FIELD_IS_EGG, nullptr))
        return 0;
    return (u16)GetCritterData3(critter, CRITTER_FIELD_SPECIES, nullptr);
}

// A refused trade starts no scene: the script that waits for the scene's
// return goes on in the next frame instead.
static void Task_ResumeScriptWithoutTrade(u8 taskId)
{
    ScriptContext_Enable();
    DestroyTask(taskId);
}

u16 DoInGameTradeScene(void)
{
    if (ScriptTrade() == nullptr || !IsScriptSlotValid())
    {
        ClearTexts();
        CreateTask(Task_ResumeScriptWithoutTrade, 10);
        return 0;
    }
    LockPlayerFieldControls();
    // The fade has to begin in this same call: Task_InGameTrade takes an inactive fade for a
    // finished one and would switch to the scene at once.
    CreateTask(Task_InGameTrade, 10);
    BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
    // Undone by HelpSystem_Enable on both early exits of CB2_InitInGameTrade.
    gHelpSystemEnabled = FALSE;
    return 0;
}

// --- The scene ---

void Task_InGameTrade(u8 taskId)
{
    if (gPaletteFade.active)
        return;
    SetMainCallback2(CB2_InitInGameTrade);
    // Set before the set-up runs, so that the waiting script also goes on when the set-up gives up
    // and returns to the field.
    gFieldCallback = FieldCB_ContinueScriptHandleMusic;
    DestroyTask(taskId);
}

void BufferInGameTradeSceneTexts(void)
{
    const InGameTrade *trade = ScriptTrade();
    if (trade == nullptr || !IsScriptSlotValid())
    {
        ClearTexts();
        gStringVar3[0] = EOS;
        return;
    }
    CopyText(gStringVar1, trade->otName, INGAME_TRADE_NAME_LENGTH);
    CopyText(gStringVar3, trade->nickname, CRITTER_NAME_LENGTH);   // as the creature shows it
    CopyCritterNickname(gStringVar2, &gPlayerParty[gSpecialVar_0x8005]);
}

// The scene's record as a trade without a link starts it.
static bool8 InitTradeAnim(void)
{
    // Allocated first: on failure the tasks, sprites and VBlank callback are still untouched, and
    // the caller can go back to the field.
    sTradeAnim = (TradeAnimResources *)AllocZeroed(sizeof(TradeAnimResources));
    if (sTradeAnim == nullptr)
        return FALSE;
    AllocateCritterSpritesGfx();
    ResetTasks();
    ResetSpriteData();
    FreeAllSpritePalettes();
    SetVBlankCallback(VBlankCB_TradeAnim);
    LoadTradeAnimGfx();
    sTradeAnim->isLinkTrade = FALSE;
    sTradeAnim->isCableTrade = FALSE;
    sTradeAnim->bg2srcX = 120;
    sTradeAnim->bg2srcY = 80;
    sTradeAnim->sXY = 0x100;
    sTradeAnim->textColor[0] = 15;
    sTradeAnim->textColor[1] = 1;
    sTradeAnim->textColor[2] = 6;
    sTradeAnim->cachedMapMusic = GetCurrentMapMusic();
    return TRUE;
}

void CB2_InitInGameTrade(void)
{
    switch (gMain.state)
    {
    case 0:
    {
        const InGameTrade *trade = ScriptTrade();
        if (trade == nullptr || !IsScriptSlotValid())
        {
            ClearTexts();
            HelpSystem_Enable();
            SetMainCallback2(CB2_ReturnToField);
            // Returns instead of breaking, so the frame work after the switch is skipped once
            // another callback is set.
            return;
        }
        gSelectedTradeCritterPositions[0] = (u8)gSpecialVar_0x8005;
        // One past the player's own slots 0 to PARTY_SIZE - 1, for the creature built in
        // gEnemyParty[0].
        gSelectedTradeCritterPositions[1] = PARTY_SIZE;
        StringCopyN(gLinkPlayers[0].name, gSaveBlock2Ptr->playerName, sizeof(gLinkPlayers[0].name));
        CopyText(gLinkPlayers[1].name, trade->otName, sizeof(gLinkPlayers[1].name) - 1);
        if (!InitTradeAnim())
        {
            HelpSystem_Enable();
            SetMainCallback2(CB2_ReturnToField);
            return;
        }
        gMain.state = 5;
        break;
    }
    case 5:
        LoadTradeCritterPic(0, 0);
        gMain.state++;
        break;
    case 6:
        LoadTradeCritterPic(0, 1);
        gMain.state++;
        break;
    case 7:
        LoadTradeCritterPic(1, 0);
        ShowBg(0);
        gMain.state++;
        break;
    case 8:
        LoadTradeCritterPic(1, 1);
        LinkTradeDrawWindow();
        gMain.state++;
        break;
    case 9:
        LoadTradeSequenceSpriteSheets();
        gMain.state++;
        break;
    case 10:
        ShowBg(0);
        gMain.state++;
        break;
    case 11:
        InitTradeSequenceBgGpuRegs();
        BufferInGameTradeSceneTexts();
        gMain.state++;
        break;
    case 12:
        // The rest of this frame still runs below; CB2_InGameTrade starts with the next one.
        SetMainCallback2(CB2_InGameTrade);
        break;
    default:
        gMain.state++;
        break;
    }
    RunTasks();
    RunTextPrinters();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

void CB2_InGameTrade(void)
{
    // The scene's step comes first, so that sprite changes it makes reach the OAM buffer in the
    // same frame.
    DoTradeAnim_Wireless();
    RunTasks();
    RunTextPrinters();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}
