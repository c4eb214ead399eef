// The link trade: the trade scene run between two games, with the completion
// handshake over the link and the lock-step linked save.
#include "trade_scene_internal.h"

// --- The link trade ---

void CheckLinkTimeout(void)
{
    if (sTradeAnim == nullptr)
        return;
    // Equal values mean linkTimeoutCheck1 has not changed since the previous call, so the call
    // counts as one without progress. A single difference restarts the count.
    if (sTradeAnim->linkTimeoutCheck1 == sTradeAnim->linkTimeoutCheck2)
    {
        // The increment comes before the test, so the 301st unchanged call in a row closes the
        // link and switches to the error screen.
        if (++sTradeAnim->linkTimeoutTimer > 300)
        {
            CloseLink();
            SetMainCallback2(CB2_LinkError);
            sTradeAnim->linkTimeoutTimer = 0;
            sTradeAnim->linkTimeoutCheck1 = 0;
            sTradeAnim->linkTimeoutCheck2 = 0;
        }
    }
    else
    {
        sTradeAnim->linkTimeoutTimer = 0;
    }
    // Remember this call's value so that the next call can detect a change.
    sTradeAnim->linkTimeoutCheck2 = sTradeAnim->linkTimeoutCheck1;
}

void HandleLinkDataSend(void)
{
    if (sTradeAnim == nullptr || sTradeAnim->scheduleLinkTransfer != 1)
        return;
    // The request flag is cleared only when SendBlock accepts the data. If the link is busy or the
    // send is refused, the flag stays at 1 and the next call tries again, so linkData must stay
    // intact until then.
    if (IsLinkTaskFinished() && SendBlock(0, sTradeAnim->linkData, TRADE_BLOCK_SIZE))
        sTradeAnim->scheduleLinkTransfer = 0;
}

static u16 ReceivedStatusWord(u8 player)
{
    u16 word;
    // Only the first two bytes of the block carry the status word. Copying them out avoids reading
    // the buffer through a cast pointer.
    memcpy(&word, gBlockRecvBuffer[player], sizeof(word));
    return word;
}

void HandleLinkDataReceive(void)
{
    if (sTradeAnim == nullptr)
        return;
    u8 status = GetBlockReceivedStatus();
    // Bits 0 and 1 stand for link players 0 and 1, not for "me" and "partner". So
    // playerFinishStatus tracks player 0 on both games, and player 0's own message has to arrive
    // through slot 0 as well.
    if (status & (1 << 0))
    {
        u16 word = ReceivedStatusWord(0);
        // The final word counts only when it comes from player 0, who is the one to announce that
        // both sides are done. The slot 1 branch below ignores it.
        if (word == TRADE_STATUS_BOTH_DONE)
            SetMainCallback2(CB2_TryLinkTradeEvolution);
        else if (word == TRADE_STATUS_DONE)
            sTradeAnim->playerFinishStatus = 1;
        // Drop the flag once the word is read, or the same block would be handled again on the
        // next frame.
        ResetBlockReceivedFlag(0);
    }
    if (status & (1 << 1))
    {
        if (ReceivedStatusWord(1) == TRADE_STATUS_DONE)
            sTradeAnim->partnerFinishStatus = 1;
        ResetBlockReceivedFlag(1);
    }
}

static void ReturnToSavedCallback(void)
{
    SetMainCallback2(gMain.savedCallback != nullptr ? gMain.savedCallback : CB2_ReturnToField);
}

static void RunLinkTradeFrame(void)
{
    RunTasks();
    RunTextPrinters();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

void CB2_LinkTrade(void)
{
    switch (gMain.state)
    {
    case 0:
        // With no link players present, the link is closed here and opened again in state 1 under
        // the relink type.
        if (!gReceivedRemoteLinkPlayers)
        {
            gLinkType = LINKTYPE_TRADE_RELINK;
            CloseLink();
        }
        // The memory starts zeroed, so isCableTrade stays false unless state 1 sets it.
        sTradeAnim = (TradeAnimResources *)AllocZeroed(sizeof(TradeAnimResources));
        if (sTradeAnim == nullptr)
        {
            ReturnToSavedCallback();
            return;
        }
        AllocateCritterSpritesGfx();
        ResetTasks();
        ResetSpriteData();
        FreeAllSpritePalettes();
        SetVBlankCallback(VBlankCB_TradeAnim);
        TradeAnimInit_LoadGfx();
        sTradeAnim->linkTimeoutCheck1 = 0;
        sTradeAnim->linkTimeoutCheck2 = 0;
        sTradeAnim->linkTimeoutTimer = 0;
        sTradeAnim->state = 0;
        sTradeAnim->isLinkTrade = TRUE;
        sTradeAnim->bg2srcX = 120;
        sTradeAnim->bg2srcY = 80;
        sTradeAnim->sXY = 0x100;
        sTradeAnim->bg2alpha = 0;
        sTradeAnim->bg2texX = 0;
        sTradeAnim->bg2texY = 0;
        sTradeAnim->textColor[0] = 15;
        sTradeAnim->textColor[1] = 1;
        sTradeAnim->textColor[2] = 6;
        gMain.state++;
        break;
    case 1:
        // This choice also decides the animation: a link that had to be reopened plays the cable
        // version, while one still up skips to state 4 and plays the wireless version.
        if (!gReceivedRemoteLinkPlayers)
        {
            sTradeAnim->isCableTrade = TRUE;
            OpenLink();
            sTradeAnim->timer = 0;
            gMain.state++;
        }
        else
        {
            gMain.state = 4;
        }
        break;
    case 2:
        // Leaves 61 frames after OpenLink before the player count is looked at.
        if (++sTradeAnim->timer > 60)
        {
            sTradeAnim->timer = 0;
            gMain.state++;
        }
        break;
    case 3:
        if (IsLinkMaster())
        {
            // The master waits until at least the saved number of players is back, then 31 more
            // frames, before it advances the link. The other side goes straight to state 4 and
            // waits there.
            if (GetLinkPlayerCount_2() >= GetSavedPlayerCount())
            {
                if (++sTradeAnim->timer > 30)
                {
                    CheckShouldAdvanceLinkState();
                    gMain.state++;
                }
            }
            else
            {
                CheckLinkTimeout();
            }
        }
        else
        {
            gMain.state++;
        }
        break;
    case 4:
        // A timeout here replaces the main callback with CB2_LinkError, although the rest of this
        // frame still runs.
        CheckLinkTimeout();
        if (gReceivedRemoteLinkPlayers && IsLinkPlayerDataExchangeComplete())
            gMain.state++;
        break;
    case 5:
        sTradeAnim->playerFinishStatus = 0;
        sTradeAnim->partnerFinishStatus = 0;
        sTradeAnim->scheduleLinkTransfer = 0;
        // The picture loading is spread over states 5 to 8, one call per frame.
        LoadTradeCritterPic(0, 0);
        gMain.state++;
        break;
    case 6:
        LoadTradeCritterPic(0, 1);
        gMain.state++;
        break;
    case 7:
        LoadTradeCritterPic(1, 0);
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
    {
        BeginNormalPaletteFade(PALETTES_ALL, 0, 16, 0, RGB_BLACK);
        ShowBg(0);
        TradeQuestLogData *log = &sTradeAnim->questLogData;
        // Both species are noted before TradeCritters runs, because CB2_SaveAndEndTrade logs them
        // after the swap, when the party no longer shows who was sent.
        log->speciesSent = (u16)GetCritterData3(ChosenCritter(0), CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        log->speciesReceived = (u16)GetCritterData3(ChosenCritter(1), CRITTER_FIELD_SPECIES_OR_EGG, nullptr);
        memcpy(log->partnerName, gLinkPlayers[PartnerId()].name, PLAYER_NAME_LENGTH);
        gMain.state++;
        break;
    }
    case 11:
        InitTradeSequenceBgGpuRegs();
        TradeBufferOTnameAndNicknames();
        gMain.state++;
        break;
    case 12:
        if (!gPaletteFade.active)
        {
            if (gWirelessCommType)
            {
                LoadWirelessStatusIndicatorSpriteGfx();
                CreateWirelessStatusIndicatorSprite(0, 0);
            }
            SetMainCallback2(CB2_UpdateLinkTrade);
        }
        break;
    }
    RunLinkTradeFrame();
}

void CB2_UpdateLinkTrade(void)
{
    if (sTradeAnim == nullptr)
        return;
    bool8 done = sTradeAnim->isCableTrade ? DoTradeAnim_Cable() : DoTradeAnim_Wireless();
    if (done)
    {
        // Only sprite 0 goes now. Sprite 1 just gives up its matrix, since the evolution scene
        // takes its ID and CB2_FreeTradeAnim destroys it at the end.
        DestroySpriteId(sTradeAnim->critterSpriteIds[0]);
        if (sTradeAnim->critterSpriteIds[1] < MAX_SPRITES)
            FreeSpriteOamMatrix(&gSprites[sTradeAnim->critterSpriteIds[1]]);
        // The partner's positions are reduced to a party slot: position PARTY_SIZE + 2 becomes
        // slot 2.
        TradeCritters(gSelectedTradeCritterPositions[0], (u8)(gSelectedTradeCritterPositions[1] % PARTY_SIZE));
        // Queue the done word before the callback changes. HandleLinkDataSend below tries it in
        // this same frame, and CB2_WaitTradeComplete keeps trying if the link is busy.
        sTradeAnim->linkData[0] = TRADE_STATUS_DONE;
        sTradeAnim->scheduleLinkTransfer = 1;
        SetMainCallback2(CB2_WaitTradeComplete);
    }
    HandleLinkDataSend();
    HandleLinkDataReceive();
    RunLinkTradeFrame();
}

void CB2_WaitTradeComplete(void)
{
    if (sTradeAnim == nullptr)
        return;
    // A done word that a busy link task held back still goes out.
    HandleLinkDataSend();
    HandleLinkDataReceive();
    // Player 0 makes the announcement once both done words have arrived. A game whose link players
    // are gone may do so too, whatever its ID.
    if ((GetMultiplayerId() == 0 || !gReceivedRemoteLinkPlayers) && sTradeAnim->playerFinishStatus == 1 &&
        sTradeAnim->partnerFinishStatus == 1)
    {
        sTradeAnim->linkData[0] = TRADE_STATUS_BOTH_DONE;
        sTradeAnim->scheduleLinkTransfer = 1;
        HandleLinkDataSend();
        // The value 2 fails the test above, so the final word is queued just once. The callback
        // then changes when that word is received from slot 0.
        sTradeAnim->playerFinishStatus = 2;
        sTradeAnim->partnerFinishStatus = 2;
    }
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

static void RunSaveFrame(void)
{
    // After a link error the tasks stop, while sprites and the palette fade carry on.
    if (!HasLinkErrorOccurred())
        RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}

void CB2_TryLinkTradeEvolution(void)
{
    switch (gMain.state)
    {
    case 0:
        gMain.state = 4;
        gSoftResetDisabled = TRUE;
        break;
    case 4:
    {
        // Set before the choice below, so the save follows whether or not an evolution is shown.
        gCB2_AfterEvolution = CB2_SaveAndEndTrade;
        // After the swap the player's own chosen slot holds the received creature, and that is the
        // one checked for a trade evolution.
        u8 slot = (u8)(gSelectedTradeCritterPositions[0] % PARTY_SIZE);
        u16 target = GetEvolutionTargetSpecies(&gPlayerParty[slot], EVO_MODE_TRADE, ITEM_NONE);
        if (target != SPECIES_NONE)
            TradeEvolutionScene(&gPlayerParty[slot], target,
                                sTradeAnim != nullptr ? sTradeAnim->critterSpriteIds[1] : 0, slot);
        else
            SetMainCallback2(CB2_SaveAndEndTrade);
        // Clears the selection only after slot has been worked out from it.
        gSelectedTradeCritterPositions[0] = 0xFF;
        break;
    }
    }
    RunSaveFrame();
}

static bool8 ClosesLinkAfterSave(void)
{
    // The link stays open in one case: a wireless trade that returns to CB2_StartCreateTradeMenu.
    return !gWirelessCommType || gMain.savedCallback != CB2_StartCreateTradeMenu;
}

void CB2_SaveAndEndTrade(void)
{
    if (sTradeAnim == nullptr)
        return;
    TradeAnimResources *t = sTradeAnim;
    // The state numbers do not run in order. The path is 0, 1, 100, perhaps 101, then 2, 50, 51
    // and 52 in a loop, 4, 40, 41, 42, and 5 to 9.
    switch (gMain.state)
    {
    case 0:
        gMain.state = 1;
        DrawTextOnTradeWindow(0, gText_CommunicationStandby5, 0);
        break;
    case 1:
        SetLinkStandbyCallback();
        gMain.state = 100;
        t->timer = 0;
        break;
    case 100:
        if (++t->timer > 180)
        {
            gMain.state = 101;
            t->timer = 0;
        }
        // Tested after the timer, so a standby that ends on the 181st frame still goes to state 2.
        // State 101 waits for the same thing with no time limit.
        if (IsLinkTaskFinished())
            gMain.state = 2;
        break;
    case 101:
        if (IsLinkTaskFinished())
            gMain.state = 2;
        break;
    case 2:
        gMain.state = 50;
        DrawTextOnTradeWindow(0, gText_SavingDontTurnOffThePower2, 0);
        break;
    case 50:
        // Trades in the union room are logged as a different event and leave the trade game stat
        // unchanged.
        if (!InUnionRoom())
        {
            IncrementGameStat(CARD_GAME_STAT_TRADES);
            SetQuestLogEvent(QL_EVENT_LINK_TRADED, (const u16 *)&t->questLogData);
        }
        else
        {
            SetQuestLogEvent(QL_EVENT_LINK_TRADED_UNION, (const u16 *)&t->questLogData);
        }
        if (gWirelessCommType)
            MysteryGift_TryIncrementStat(CARD_STAT_NUM_TRADES, gLinkPlayers[PartnerId()].trainerId);
        // Set before the first sector is written and cleared in state 52 when the sector loop
        // reports its end.
        SetContinueGameWarpStatusToDynamicWarp();
        LinkFullSave_Init();
        gMain.state++;
        t->timer = 0;
        break;
    case 51:
        if (++t->timer == 5)
            gMain.state++;
        break;
    case 52:
        // A false result means more sectors remain, so states 51 and 52 repeat with five frames
        // between writes.
        if (LinkFullSave_WriteSector())
        {
            ClearContinueGameWarpStatus2();
            gMain.state = 4;
        }
        else
        {
            t->timer = 0;
            gMain.state = 51;
        }
        break;
    case 4:
        LinkFullSave_ReplaceLastSector();
        gMain.state = 40;
        t->timer = 0;
        break;
    case 40:
        if (++t->timer > 50)
        {
            // Player 0 waits a random 0 to 29 extra frames before its standby request, while the
            // other player's wait is 0.
            t->timer = GetMultiplayerId() == 0 ? Random() % 30 : 0;
            gMain.state = 41;
        }
        break;
    case 41:
        if (t->timer == 0)
        {
            SetLinkStandbyCallback();
            gMain.state = 42;
        }
        else
        {
            t->timer--;
        }
        break;
    case 42:
        if (IsLinkTaskFinished())
        {
            // The signature is set only after the standby has ended, which keeps the two games'
            // saves in step.
            LinkFullSave_SetLastSectorSignature();
            gMain.state = 5;
        }
        break;
    case 5:
        // State 41 leaves only when the timer is 0, so this count starts from 0 and lasts 61
        // frames.
        if (++t->timer > 60)
        {
            gMain.state++;
            SetLinkStandbyCallback();
        }
        break;
    case 6:
        if (IsLinkTaskFinished())
        {
            BeginNormalPaletteFade(PALETTES_ALL, 0, 0, 16, RGB_BLACK);
            gMain.state++;
        }
        break;
    case 7:
        if (!gPaletteFade.active)
        {
            FadeOutBGM(3);
            gMain.state++;
        }
        break;
    case 8:
        if (IsBGMStopped())
        {
            // State 9 asks the same question to pick what it waits for: link players gone after a
            // close, or the link task finished after a standby. The answer must not change between
            // the two states.
            if (ClosesLinkAfterSave())
                SetCloseLinkCallback();
            else
                SetLinkStandbyCallback();
            gMain.state++;
        }
        break;
    case 9:
        if (ClosesLinkAfterSave() ? !gReceivedRemoteLinkPlayers : IsLinkTaskFinished())
        {
            // Ends the soft reset block that CB2_TryLinkTradeEvolution began, now that saving and
            // the final link step are over.
            gSoftResetDisabled = FALSE;
            SetMainCallback2(CB2_FreeTradeAnim);
        }
        break;
    }
    RunSaveFrame();
}

void CB2_FreeTradeAnim(void)
{
    // Nothing is freed while the fade is still running, because the sprites are drawn until it
    // ends.
    if (!gPaletteFade.active)
    {
        if (sTradeAnim != nullptr)
        {
            DestroySpriteId(sTradeAnim->critterSpriteIds[1]);
            FreeTradeSequenceSpriteSheets();
            FreeTradeAnimBuffers();
        }
        if (gWirelessCommType)
            DestroyWirelessStatusIndicatorSprite();
        ReturnToSavedCallback();
    }
    RunTasks();
    AnimateSprites();
    BuildOamBuffer();
    UpdatePaletteFade();
}
