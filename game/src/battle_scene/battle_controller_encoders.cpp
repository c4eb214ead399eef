// The controller command encoders: each command and reply assembled in the
// staging area and handed on to a battler's buffer (or, in link battles, to
// the link).
#include "battle_controllers_internal.h"

// --- The encoders ---

void BtlController_EmitGetCritterData(u8 bufferId, u8 requestId, u8 slotMask)
{
    sBattleBuffersTransferData[0] = CONTROLLER_GETCRITTERDATA;
    sBattleBuffersTransferData[1] = requestId;
    sBattleBuffersTransferData[2] = slotMask;
    // Transfer is given a length of four, so the spare last byte is cleared here; otherwise a
    // leftover from an earlier command in the shared staging area would go out with this one.
    sBattleBuffersTransferData[3] = 0;
    Transfer(bufferId, 4, "GetCritterData");
}

void BtlController_EmitGetRawCritterData(u8 bufferId, u8 offset, u8 count)
{
    sBattleBuffersTransferData[0] = CONTROLLER_GETRAWCRITTERDATA;
    sBattleBuffersTransferData[1] = offset;
    sBattleBuffersTransferData[2] = count;
    sBattleBuffersTransferData[3] = 0;
    Transfer(bufferId, 4, "GetRawCritterData");
}

void BtlController_EmitSetCritterData(u8 bufferId, u8 requestId, u8 slotMask, u8 count, const void *data)
{
    // The payload goes in first, after the room kept for the three header bytes. When PutBytes
    // returns false the command is dropped whole: no header is written and no transfer takes
    // place.
    if (!PutBytes(3, data, count, "SetCritterData"))
        return;
    sBattleBuffersTransferData[0] = CONTROLLER_SETCRITTERDATA;
    sBattleBuffersTransferData[1] = requestId;
    sBattleBuffersTransferData[2] = slotMask;
    // The length is the payload plus the three header bytes, summed as an unsigned int so that it
    // can't wrap at a byte: a count of 255 gives 258.
    Transfer(bufferId, count + 3u, "SetCritterData");
}

void BtlController_EmitSetRawCritterData(u8 bufferId, u8 offset, u8 count, const void *data)
{
    if (!PutBytes(3, data, count, "SetRawCritterData"))
        return;
    sBattleBuffersTransferData[0] = CONTROLLER_SETRAWCRITTERDATA;
    sBattleBuffersTransferData[1] = offset;
    // The byte count travels in the header here, where SetCritterData has its slot mask, so the
    // two messages have the same length but a different third byte.
    sBattleBuffersTransferData[2] = count;
    Transfer(bufferId, count + 3u, "SetRawCritterData");
}

void BtlController_EmitLoadCritterSprite(u8 bufferId)
{
    // A command with no arguments goes through EmitBare, which takes just the command number and
    // the name.
    EmitBare(bufferId, CONTROLLER_LOADCRITTERSPRITE, "LoadCritterSprite");
}

void BtlController_EmitSwitchInAnim(u8 bufferId, u8 partyIndex, bool8 dontClearSubstituteBit)
{
    sBattleBuffersTransferData[0] = CONTROLLER_SWITCHINANIM;
    sBattleBuffersTransferData[1] = partyIndex;
    sBattleBuffersTransferData[2] = dontClearSubstituteBit;
    // The fourth byte holds no argument; it repeats the command number, which keeps a leftover
    // staging byte out of the four sent.
    sBattleBuffersTransferData[3] = CONTROLLER_SWITCHINANIM;
    Transfer(bufferId, 4, "SwitchInAnim");
}

void BtlController_EmitReturnCritterToBall(u8 bufferId, u8 skipAnim)
{
    sBattleBuffersTransferData[0] = CONTROLLER_RETURNCRITTERTOBALL;
    sBattleBuffersTransferData[1] = skipAnim;
    Transfer(bufferId, 2, "ReturnCritterToBall");
}

void BtlController_EmitDrawTrainerPic(u8 bufferId)
{
    EmitBare(bufferId, CONTROLLER_DRAWTRAINERPIC, "DrawTrainerPic");
}

void BtlController_EmitTrainerSlide(u8 bufferId)
{
    EmitBare(bufferId, CONTROLLER_TRAINERSLIDE, "TrainerSlide");
}

void BtlController_EmitTrainerSlideBack(u8 bufferId)
{
    EmitBare(bufferId, CONTROLLER_TRAINERSLIDEBACK, "TrainerSlideBack");
}

void BtlController_EmitFaintAnimation(u8 bufferId)
{
    EmitBare(bufferId, CONTROLLER_FAINTANIMATION, "FaintAnimation");
}

void BtlController_EmitPaletteFade(u8 bufferId)
{
    EmitBare(bufferId, CONTROLLER_PALETTEFADE, "PaletteFade");
}

void BtlController_EmitSuccessBallThrowAnim(u8 bufferId)
{
    EmitBare(bufferId, CONTROLLER_SUCCESSBALLTHROWANIM, "SuccessBallThrowAnim");
}

void BtlController_EmitBallThrowAnim(u8 bufferId, u8 caseId)
{
    sBattleBuffersTransferData[0] = CONTROLLER_BALLTHROWANIM;
    sBattleBuffersTransferData[1] = caseId;
    Transfer(bufferId, 2, "BallThrowAnim");
}

void BtlController_EmitPause(u8 bufferId, u8 toWait, const void *data)
{
    // toWait counts groups of three bytes, not bytes. With toWait 2, data must supply 6 bytes,
    // which land at offsets 2 to 7, and 8 bytes are transferred; the largest value, 255, needs 765
    // bytes and transfers 767.
    if (!PutBytes(2, data, toWait * 3u, "Pause"))
        return;
    sBattleBuffersTransferData[0] = CONTROLLER_PAUSE;
    sBattleBuffersTransferData[1] = toWait;
    Transfer(bufferId, toWait * 3u + 2, "Pause");
}

void BtlController_EmitMoveAnimation(u8 bufferId, u16 move, u8 turnOfMove, u16 movePower, s32 dmg, u8 friendship,
                                     const DisableStruct *disableStructPtr)
{
    // The layout is fixed by offset: command 0, move 1-2, turn 3, power 4-5, damage 6-9,
    // friendship 10, hit counter 11, weather 12-13, zero 14-15, then the disable struct from 16. A
    // field that changes width shifts those after it, and whatever reads the message must change
    // with it.
    sBattleBuffersTransferData[0] = CONTROLLER_MOVEANIMATION;
    Put16(1, move);
    sBattleBuffersTransferData[3] = turnOfMove;
    Put16(4, movePower);
    // The cast keeps the bit pattern of the signed damage, so a negative amount survives the trip:
    // -1 is stored as 0xFFFFFFFF and reads back as -1 when taken as an s32.
    Put32(6, (u32)dmg);
    sBattleBuffersTransferData[10] = friendship;
    sBattleBuffersTransferData[11] = gMultiHitCounter;
    // One battler on the field with either ability is enough to negate the weather. The second
    // lookup is skipped when the first finds one.
    bool weatherNegated = AbilityBattleEffects(ABILITYEFFECT_FIELD_HAS_ABILITY, 0, ABILITY_WEATHER_CALM_A, 0, 0) ||
                          AbilityBattleEffects(ABILITYEFFECT_FIELD_HAS_ABILITY, 0, ABILITY_WEATHER_CALM_B, 0, 0);
    // Just the copy in the message is zeroed; gBattleWeather itself is left as it was.
    Put16(12, weatherNegated ? 0 : gBattleWeather);
    Put16(14, 0);
    // The struct is copied byte for byte, so its size and field layout are part of the message.
    // The pointer must refer to a complete DisableStruct, as it is read without a null check.
    memcpy(&sBattleBuffersTransferData[16], disableStructPtr, sizeof(DisableStruct));
    Transfer(bufferId, 16 + sizeof(DisableStruct), "MoveAnimation");
}

// The message data the controllers expand a battle text from.
static void FillMsgData(BattleMsgData *data, bool withSceneBytes)
{
    // These values are snapshots of the battle globals at the time of the call, so the globals
    // must be set up before the string command is emitted. Later changes to them don't alter the
    // message.
    data->currentMove = gCurrentMove;
    data->originallyUsedMove = gChosenMove;
    data->lastItem = gLastUsedItem;
    data->lastAbility = gLastUsedAbility;
    data->scrActive = gBattleScripting.battler;
    data->bakScriptPartyIdx = gBattleStruct->scriptPartyIdx;
    // PrintString asks for these three fields and PrintSelectionString does not. When they are
    // skipped, data keeps the values its caller loaded beforehand.
    if (withSceneBytes)
    {
        data->hpScale = gBattleStruct->hpScale;
        data->itemEffectBattler = gPotentialItemEffectBattler;
        // The bound check keeps a move number outside the table from indexing past its end; such a
        // move gets type 0.
        data->moveType = gCurrentMove < MOVES_COUNT ? gBattleMoves[gCurrentMove].type : 0;
    }
    // The loop covers the full MAX_BATTLERS_COUNT slots, whatever number of battlers is taking
    // part.
    for (u8 battler = 0; battler < MAX_BATTLERS_COUNT; battler++)
        data->abilities[battler] = gBattleCritters[battler].ability;
    // The three text buffers are copied at full fixed size, with no search for a terminator, so
    // bytes after the end of a text go along too.
    memcpy(data->textBuffs[0], gBattleTextBuff1, BATTLE_TEXT_BUFF_SIZE);
    memcpy(data->textBuffs[1], gBattleTextBuff2, BATTLE_TEXT_BUFF_SIZE);
    memcpy(data->textBuffs[2], gBattleTextBuff3, BATTLE_TEXT_BUFF_SIZE);
}

// Four header bytes (the command, one byte, and the 16-bit string id) followed by the whole
// message struct. Both string commands use this length.
#define PRINT_STRING_SIZE (4 + sizeof(BattleMsgData))

void BtlController_EmitPrintString(u8 bufferId, u16 stringId)
{
    sBattleBuffersTransferData[0] = CONTROLLER_PRINTSTRING;
    sBattleBuffersTransferData[1] = gBattleOutcome;
    Put16(2, stringId);
    BattleMsgData data;
    // The struct is filled in a local copy and written back, because offset 4 of a byte array need
    // not be suitably aligned for BattleMsgData. Loading it first gives defined values to bytes
    // FillMsgData doesn't set, such as padding.
    memcpy(&data, &sBattleBuffersTransferData[4], sizeof(data));
    FillMsgData(&data, true);
    memcpy(&sBattleBuffersTransferData[4], &data, sizeof(data));
    Transfer(bufferId, PRINT_STRING_SIZE, "PrintString");
}

void BtlController_EmitPrintSelectionString(u8 bufferId, u16 stringId)
{
    sBattleBuffersTransferData[0] = CONTROLLER_PRINTSTRINGPLAYERONLY;
    // The command number is repeated in the place where PrintString sends the battle outcome.
    sBattleBuffersTransferData[1] = CONTROLLER_PRINTSTRINGPLAYERONLY;
    Put16(2, stringId);
    // hpScale, itemEffectBattler and moveType keep what the staging area held.
    BattleMsgData data;
    // This load must come before FillMsgData: without it the skipped fields would be indeterminate
    // stack values copied into the message.
    memcpy(&data, &sBattleBuffersTransferData[4], sizeof(data));
    FillMsgData(&data, false);
    memcpy(&sBattleBuffersTransferData[4], &data, sizeof(data));
    Transfer(bufferId, PRINT_STRING_SIZE, "PrintSelectionString");
}

void BtlController_EmitChooseAction(u8 bufferId, u8 action, u16 itemId)
{
    sBattleBuffersTransferData[0] = CONTROLLER_CHOOSEACTION;
    sBattleBuffersTransferData[1] = action;
    Put16(2, itemId);
    Transfer(bufferId, 4, "ChooseAction");
}

void BtlController_EmitUnknownYesNoBox(u8 bufferId, u32 arg)
{
    sBattleBuffersTransferData[0] = CONTROLLER_UNKNOWNYESNOBOX;
    // Just the low byte of arg is sent: 0x1FF goes out as 0xFF.
    sBattleBuffersTransferData[1] = (u8)arg;
    Transfer(bufferId, 2, "UnknownYesNoBox");
}

void BtlController_EmitChooseMove(u8 bufferId, bool8 isDoubleBattle, bool8 noPpNumber,
                                  const ChooseMoveStruct *movePpData)
{
    sBattleBuffersTransferData[0] = CONTROLLER_CHOOSEMOVE;
    sBattleBuffersTransferData[1] = isDoubleBattle;
    sBattleBuffersTransferData[2] = noPpNumber;
    sBattleBuffersTransferData[3] = 0;
    // The caller's struct is copied whole behind the four header bytes, so movePpData must point
    // to a complete ChooseMoveStruct.
    memcpy(&sBattleBuffersTransferData[4], movePpData, sizeof(ChooseMoveStruct));
    Transfer(bufferId, 4 + sizeof(ChooseMoveStruct), "ChooseMove");
}

void BtlController_EmitChooseItem(u8 bufferId, const u8 *battlePartyOrder)
{
    sBattleBuffersTransferData[0] = CONTROLLER_OPENBAG;
    // Three bytes of party order are read with no null check, so the caller must pass at least
    // three. Together with the command they fill the four-byte message.
    memcpy(&sBattleBuffersTransferData[1], battlePartyOrder, 3);
    Transfer(bufferId, 4, "ChooseItem");
}

void BtlController_EmitChooseCritter(u8 bufferId, u8 caseId, u8 slotId, u8 abilityId, const u8 *battlePartyOrder)
{
    sBattleBuffersTransferData[0] = CONTROLLER_CHOOSECRITTER;
    sBattleBuffersTransferData[1] = caseId;
    sBattleBuffersTransferData[2] = slotId;
    sBattleBuffersTransferData[3] = abilityId;
    memcpy(&sBattleBuffersTransferData[4], battlePartyOrder, 3);
    // Byte 7 goes as the staging area held it.
    Transfer(bufferId, 8, "ChooseCritter");
}

void BtlController_EmitCmd23(u8 bufferId)
{
    EmitBare(bufferId, CONTROLLER_23, "Cmd23");
}

void BtlController_EmitHealthBarUpdate(u8 bufferId, u16 hpValue)
{
    sBattleBuffersTransferData[0] = CONTROLLER_HEALTHBARUPDATE;
    sBattleBuffersTransferData[1] = 0;
    // The value is carried as 16 bits. A negative number passed by a caller becomes its two's
    // complement form, so -5 is sent as 0xFFFB and the reader must treat it as signed to get -5
    // back.
    Put16(2, hpValue);
    Transfer(bufferId, 4, "HealthBarUpdate");
}

void BtlController_EmitExpUpdate(u8 bufferId, u8 partyIndex, u16 expPoints)
{
    sBattleBuffersTransferData[0] = CONTROLLER_EXPUPDATE;
    sBattleBuffersTransferData[1] = partyIndex;
    Put16(2, expPoints);
    Transfer(bufferId, 4, "ExpUpdate");
}

void BtlController_EmitStatusIconUpdate(u8 bufferId, u32 status1, u32 status2)
{
    sBattleBuffersTransferData[0] = CONTROLLER_STATUSICONUPDATE;
    // The two 32-bit words are packed with no padding, at bytes 1-4 and 5-8, which makes nine
    // bytes in all. They start at odd offsets, so they have to be read bytewise or copied out.
    Put32(1, status1);
    Put32(5, status2);
    Transfer(bufferId, 9, "StatusIconUpdate");
}

void BtlController_EmitStatusAnimation(u8 bufferId, bool8 isStatus2, u32 status)
{
    sBattleBuffersTransferData[0] = CONTROLLER_STATUSANIMATION;
    sBattleBuffersTransferData[1] = isStatus2;
    Put32(2, status);
    Transfer(bufferId, 6, "StatusAnimation");
}

void BtlController_EmitStatusXor(u8 bufferId, u8 mask)
{
    sBattleBuffersTransferData[0] = CONTROLLER_STATUSXOR;
    sBattleBuffersTransferData[1] = mask;
    Transfer(bufferId, 2, "StatusXor");
}

void BtlController_EmitDataTransfer(u8 bufferId, u16 size, const void *data)
{
    // The payload starts at 4, behind the command, its repeat and the 16-bit size. If PutBytes
    // refuses it, nothing is sent.
    if (!PutBytes(4, data, size, "DataTransfer"))
        return;
    sBattleBuffersTransferData[0] = CONTROLLER_DATATRANSFER;
    sBattleBuffersTransferData[1] = CONTROLLER_DATATRANSFER;
    Put16(2, size);
    Transfer(bufferId, size + 4u, "DataTransfer");
}

void BtlController_EmitDMA3Transfer(u8 bufferId, u32 dst, u16 size, const void *data)
{
    // The seven header bytes are one for the command, four for the destination and two for the
    // size, so a 16-byte payload makes a 23-byte message.
    if (!PutBytes(7, data, size, "DMA3Transfer"))
        return;
    sBattleBuffersTransferData[0] = CONTROLLER_DMA3TRANSFER;
    // The destination travels as a plain 32-bit number; nothing here reads or writes through it.
    Put32(1, dst);
    Put16(5, size);
    Transfer(bufferId, size + 7u, "DMA3Transfer");
}

void BtlController_EmitPlayBGM(u8 bufferId, u16 songId)
{
    sBattleBuffersTransferData[0] = CONTROLLER_PLAYBGM;
    Put16(1, songId);
    Transfer(bufferId, 3, "PlayBGM");
}

void BtlController_EmitCmd32(u8 bufferId, u16 size, const void *data)
{
    if (!PutBytes(3, data, size, "Cmd32"))
        return;
    sBattleBuffersTransferData[0] = CONTROLLER_32;
    // The size follows the command directly, without the repeated command byte that DataTransfer
    // has, so this payload begins at 3 instead of 4.
    Put16(1, size);
    Transfer(bufferId, size + 3u, "Cmd32");
}

void BtlController_EmitTwoReturnValues(u8 bufferId, u8 ret8, u16 ret16)
{
    sBattleBuffersTransferData[0] = CONTROLLER_TWORETURNVALUES;
    sBattleBuffersTransferData[1] = ret8;
    Put16(2, ret16);
    Transfer(bufferId, 4, "TwoReturnValues");
}

void BtlController_EmitChosenCritterReturnValue(u8 bufferId, u8 partyIndex, const u8 *battlePartyOrder)
{
    sBattleBuffersTransferData[0] = CONTROLLER_CHOSENCRITTERRETURNVALUE;
    sBattleBuffersTransferData[1] = partyIndex;
    // A null order is allowed here and sends three zeros, so the message stays five bytes long
    // either way.
    for (u32 i = 0; i < 3; i++)
        sBattleBuffersTransferData[2 + i] = battlePartyOrder != nullptr ? battlePartyOrder[i] : 0;
    Transfer(bufferId, 5, "ChosenCritterReturnValue");
}

static void EmitOneReturnValue(u8 bufferId, u8 command, u16 ret, const char *name)
{
    // Shared by the two return value replies and by PlaySE and PlayFanfare, which differ just in
    // command and name. The 16-bit value takes bytes 1-2, and byte 3 is cleared to fill out the
    // four bytes sent.
    sBattleBuffersTransferData[0] = command;
    Put16(1, ret);
    sBattleBuffersTransferData[3] = 0;
    Transfer(bufferId, 4, name);
}

void BtlController_EmitOneReturnValue(u8 bufferId, u16 ret)
{
    EmitOneReturnValue(bufferId, CONTROLLER_ONERETURNVALUE, ret, "OneReturnValue");
}

void BtlController_EmitOneReturnValue_Duplicate(u8 bufferId, u16 ret)
{
    EmitOneReturnValue(bufferId, CONTROLLER_ONERETURNVALUE_DUPLICATE, ret, "OneReturnValue_Duplicate");
}

void BtlController_EmitClearUnkVar(u8 bufferId)
{
    EmitBare(bufferId, CONTROLLER_CLEARUNKVAR, "ClearUnkVar");
}

void BtlController_EmitSetUnkVar(u8 bufferId, u8 value)
{
    sBattleBuffersTransferData[0] = CONTROLLER_SETUNKVAR;
    sBattleBuffersTransferData[1] = value;
    Transfer(bufferId, 2, "SetUnkVar");
}

void BtlController_EmitClearUnkFlag(u8 bufferId)
{
    EmitBare(bufferId, CONTROLLER_CLEARUNKFLAG, "ClearUnkFlag");
}

void BtlController_EmitToggleUnkFlag(u8 bufferId)
{
    EmitBare(bufferId, CONTROLLER_TOGGLEUNKFLAG, "ToggleUnkFlag");
}

void BtlController_EmitHitAnimation(u8 bufferId)
{
    EmitBare(bufferId, CONTROLLER_HITANIMATION, "HitAnimation");
}

void BtlController_EmitCantSwitch(u8 bufferId)
{
    EmitBare(bufferId, CONTROLLER_CANTSWITCH, "CantSwitch");
}

void BtlController_EmitPlaySE(u8 bufferId, u16 songId)
{
    // The song id goes in the value slot of the four-byte reply format, whereas PlayBGM builds its
    // own three-byte message.
    EmitOneReturnValue(bufferId, CONTROLLER_PLAYSE, songId, "PlaySE");
}

void BtlController_EmitPlayFanfare(u8 bufferId, u16 songId)
{
    EmitOneReturnValue(bufferId, CONTROLLER_PLAYFANFARE, songId, "PlayFanfare");
}

void BtlController_EmitFaintingCry(u8 bufferId)
{
    EmitBare(bufferId, CONTROLLER_FAINTINGCRY, "FaintingCry");
}

void BtlController_EmitIntroSlide(u8 bufferId, u8 terrainId)
{
    sBattleBuffersTransferData[0] = CONTROLLER_INTROSLIDE;
    sBattleBuffersTransferData[1] = terrainId;
    Transfer(bufferId, 2, "IntroSlide");
}

void BtlController_EmitIntroTrainerBallThrow(u8 bufferId)
{
    EmitBare(bufferId, CONTROLLER_INTROTRAINERBALLTHROW, "IntroTrainerBallThrow");
}

void BtlController_EmitDrawPartyStatusSummary(u8 bufferId, const HpAndStatus *hpAndStatus, u8 flags)
{
    sBattleBuffersTransferData[0] = CONTROLLER_DRAWPARTYSTATUSSUMMARY;
    // The flags byte is split in two: the low seven bits go in byte 1 and the top bit becomes 0 or
    // 1 in byte 2. For example, 0x83 is sent as 3 and 1.
    sBattleBuffersTransferData[1] = flags & 0x7F;
    sBattleBuffersTransferData[2] = (flags & 0x80) >> 7;
    sBattleBuffersTransferData[3] = CONTROLLER_DRAWPARTYSTATUSSUMMARY;
    // PARTY_SIZE entries are copied whatever the real party size, so the caller must pass a full
    // array with its unused slots filled in.
    memcpy(&sBattleBuffersTransferData[4], hpAndStatus, sizeof(HpAndStatus) * PARTY_SIZE);
    Transfer(bufferId, 4 + sizeof(HpAndStatus) * PARTY_SIZE, "DrawPartyStatusSummary");
}

void BtlController_EmitHidePartyStatusSummary(u8 bufferId)
{
    EmitBare(bufferId, CONTROLLER_HIDEPARTYSTATUSSUMMARY, "HidePartyStatusSummary");
}

void BtlController_EmitEndBounceEffect(u8 bufferId)
{
    EmitBare(bufferId, CONTROLLER_ENDBOUNCE, "EndBounceEffect");
}

void BtlController_EmitSpriteInvisibility(u8 bufferId, bool8 isInvisible)
{
    sBattleBuffersTransferData[0] = CONTROLLER_SPRITEINVISIBILITY;
    sBattleBuffersTransferData[1] = isInvisible;
    // Bytes 2 and 3 carry no argument; repeating the command number gives them a known value in
    // the four-byte message.
    sBattleBuffersTransferData[2] = CONTROLLER_SPRITEINVISIBILITY;
    sBattleBuffersTransferData[3] = CONTROLLER_SPRITEINVISIBILITY;
    Transfer(bufferId, 4, "SpriteInvisibility");
}

void BtlController_EmitBattleAnimation(u8 bufferId, u8 animationId, u16 argument)
{
    sBattleBuffersTransferData[0] = CONTROLLER_BATTLEANIMATION;
    sBattleBuffersTransferData[1] = animationId;
    Put16(2, argument);
    Transfer(bufferId, 4, "BattleAnimation");
}

void BtlController_EmitLinkStandbyMsg(u8 bufferId, u8 mode)
{
    sBattleBuffersTransferData[0] = CONTROLLER_LINKSTANDBYMSG;
    sBattleBuffersTransferData[1] = mode;
    Transfer(bufferId, 2, "LinkStandbyMsg");
}

void BtlController_EmitResetActionMoveSelection(u8 bufferId, u8 caseId)
{
    sBattleBuffersTransferData[0] = CONTROLLER_RESETACTIONMOVESELECTION;
    sBattleBuffersTransferData[1] = caseId;
    Transfer(bufferId, 2, "ResetActionMoveSelection");
}

void BtlController_EmitEndLinkBattle(u8 bufferId, u8 battleOutcome)
{
    sBattleBuffersTransferData[0] = CONTROLLER_ENDLINKBATTLE;
    // The outcome comes from the caller, unlike PrintString, which reads gBattleOutcome itself.
    sBattleBuffersTransferData[1] = battleOutcome;
    Transfer(bufferId, 2, "EndLinkBattle");
}
