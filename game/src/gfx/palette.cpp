// Palette buffers, the fade controller with its three kinds of fade, the
// blend primitive and the palette-animation slots.
#include "gfx/palette.h"

#include "system/bios.h"
#include "gfx/gpu_regs.h"
#include "vnt/dma.h"
#include "vnt/hardware.h"

#define MAX_DELTA_Y 15
#define FAST_FADE_START_Y 31
#define FAST_FADE_STEP 2
#define FINISHING_CALLS 4
#define COMPRESSED_HEADER_SIZE 4
// The most input a decompression that stops after 1 KiB can read: a flag
// byte per eight literal bytes, after the header.
#define MAX_COMPRESSED_PALETTE_INPUT (COMPRESSED_HEADER_SIZE + PLTT_SIZE + PLTT_SIZE / 8)

// Colours as loaded, untouched by blends and fades. Every blend starts from here, so an effect can
// be recomputed or undone without reloading.
alignas(4) u16 gPlttBufferUnfaded[PLTT_BUFFER_SIZE];
// The colours that go to the display: CopyFadedBufferToPltt sends this whole buffer, so a change
// made here shows at the next transfer.
alignas(4) u16 gPlttBufferFaded[PLTT_BUFFER_SIZE];
alignas(4) u8 gPaletteDecompressionBuffer[PLTT_SIZE];
PaletteFadeControl gPaletteFade;
PaletteStruct sPaletteStructs[NUM_PALETTE_STRUCTS];
PC_ASSET_DATA(PaletteStructTemplate, sDummyPaletteStructTemplate, 1);

// Non-zero from a fade update until the next copy to palette memory. It holds the fade to one step
// per transfer, so no step is replaced before it could be shown.
static u32 sPlttBufferTransferPending;

// --- Loading ---

// The colours of [offset, offset + size / 2) that lie inside the buffers.
static u16 ColoursInside(u16 offset, u16 size)
{
    // Tested first because the subtraction below would go negative for an offset beyond the end.
    // With 512 colours, offset 500 and size 64 ask for 32 colours and get 12. An odd size loses
    // its last byte.
    if (offset >= PLTT_BUFFER_SIZE)
        return 0;
    u32 count = size / 2u;
    return (u16)(count < (u32)(PLTT_BUFFER_SIZE - offset) ? count : PLTT_BUFFER_SIZE - offset);
}

void LoadPalette(const void *src, u16 offset, u16 size)
{
    u16 count = ColoursInside(offset, size);
    if (count == 0)
        return;
    // Both buffers take the colours, so a palette loaded during a fade appears unblended until the
    // next step covers it.
    CpuCopy16(src, &gPlttBufferUnfaded[offset], count * 2);
    CpuCopy16(src, &gPlttBufferFaded[offset], count * 2);
}

void LoadCompressedPalette(const u32 *src, u16 offset, u16 size)
{
    // The scratch buffer is shared by all calls and overwritten each time. The size argument only
    // decides how many of the unpacked bytes LoadPalette then takes.
    PcLZ77UnComp(src, MAX_COMPRESSED_PALETTE_INPUT, gPaletteDecompressionBuffer, sizeof(gPaletteDecompressionBuffer));
    LoadPalette(gPaletteDecompressionBuffer, offset, size);
}

void FillPalette(u16 value, u16 offset, u16 size)
{
    u16 count = ColoursInside(offset, size);
    for (u16 i = 0; i < count; i++)
    {
        gPlttBufferUnfaded[offset + i] = value;
        gPlttBufferFaded[offset + i] = value;
    }
}

// Takes what palette memory holds now as the loaded colours, including any effect already mixed
// into them.
void ReadPlttIntoBuffers(void)
{
    const u16 *pltt = (const u16 *)gPcPltt;
    for (int i = 0; i < PLTT_BUFFER_SIZE; i++)
    {
        gPlttBufferUnfaded[i] = pltt[i];
        gPlttBufferFaded[i] = pltt[i];
    }
}

// --- The blend primitive ---

// One channel moved coeff / 16 of the way toward the target, kept to its
// five bits.
static inline u16 BlendChannel(s32 from, s32 to, s32 coeff)
{
    // The shift rounds down, also for negative differences: 10 toward 31 at 8 gives 10 + (168 >>
    // 4) = 20, and 31 toward 0 at 1 gives 31 - 2 = 29. A coefficient of 16 lands exactly on the
    // target. Larger ones can leave the five bits and wrap, so callers must stay within 0 to 16.
    return (u16)((from + (((to - from) * coeff) >> 4)) & 0x1F);
}

void BlendPalette(u16 palOffset, u16 numEntries, u8 coeff, u16 blendColor)
{
    // Reading the unfaded colours keeps repeated calls from compounding: coefficient 4 followed by
    // 6 looks the same as 6 alone. Entries past the end of the buffer are dropped.
    for (u32 i = 0; i < numEntries && palOffset + i < PLTT_BUFFER_SIZE; i++)
    {
        u16 from = gPlttBufferUnfaded[palOffset + i];
        gPlttBufferFaded[palOffset + i] = RGB(BlendChannel(GET_R(from), GET_R(blendColor), coeff),
                                              BlendChannel(GET_G(from), GET_G(blendColor), coeff),
                                              BlendChannel(GET_B(from), GET_B(blendColor), coeff));
    }
}

// --- Frame work ---

// The blend registers of a hardware fade; the transfer after it reached its
// target ends the fade.
static void UpdateBlendRegisters(void)
{
    // In a hardware fade multipurpose1 carries the blend control value, not a palette mask. Both
    // registers are written before the fields are cleared below, so the last level still reaches
    // the display.
    SetGpuReg(REG_OFFSET_BLDCNT, (u16)gPaletteFade.multipurpose1);
    SetGpuReg(REG_OFFSET_BLDY, gPaletteFade.y);
    if (gPaletteFade.hardwareFadeFinishing)
    {
        gPaletteFade.hardwareFadeFinishing = 0;
        gPaletteFade.mode = NORMAL_FADE;
        gPaletteFade.multipurpose1 = 0;
        gPaletteFade.y = 0;
        gPaletteFade.active = 0;
    }
}

static void CopyFadedBufferToPltt(void)
{
    DmaCopy16(3, gPlttBufferFaded, gPcPltt, PLTT_SIZE);
    // Lets the next UpdatePaletteFade take a step.
    sPlttBufferTransferPending = 0;
    if (gPaletteFade.mode == HARDWARE_FADE && gPaletteFade.active)
        UpdateBlendRegisters();
}

// While transfers are disabled the pending flag stays set, so a fade with a non-zero multipurpose1
// waits too.
void TransferPlttBuffer(void)
{
    if (!gPaletteFade.bufferTransferDisabled)
        CopyFadedBufferToPltt();
}

// The four calls that hold the final colours, and the fifth that ends the
// fade. TRUE while finishing.
static bool8 IsSoftwarePaletteFadeFinishing(void)
{
    if (!gPaletteFade.softwareFadeFinishing)
        return FALSE;
    // The counter runs 0, 1, 2, 3 over the four holding calls and equals FINISHING_CALLS on the
    // fifth, which clears active. The callers return active afterwards, so that fifth call already
    // reports the end.
    if (gPaletteFade.softwareFadeFinishingCounter == FINISHING_CALLS)
    {
        gPaletteFade.active = 0;
        gPaletteFade.softwareFadeFinishing = 0;
        gPaletteFade.softwareFadeFinishingCounter = 0;
    }
    else
    {
        gPaletteFade.softwareFadeFinishingCounter++;
    }
    return TRUE;
}

// Half a coefficient step: the selected background palettes, then on the
// next call the selected sprite palettes.
static u8 UpdateNormalPaletteFade(void)
{
    if (!gPaletteFade.active)
        return PALETTE_FADE_STATUS_DONE;
    if (IsSoftwarePaletteFadeFinishing())
        return gPaletteFade.active;

    // The delay is counted only ahead of the background half. The sprite half follows on the next
    // step without waiting, so the two halves never drift apart.
    if (!gPaletteFade.objPaletteToggle)
    {
        if (gPaletteFade.delayCounter < gPaletteFade.multipurpose2)
        {
            gPaletteFade.delayCounter++;
            return PALETTE_FADE_STATUS_DELAY;
        }
        gPaletteFade.delayCounter = 0;
    }

    u32 selected;
    u16 offset;
    if (!gPaletteFade.objPaletteToggle)
    {
        // The low 16 bits of the mask are background palettes and the high 16 are sprite palettes.
        // The mask 0x00010001 selects background palette 0 here and sprite palette 0, at
        // OBJ_PLTT_OFFSET, on the next step.
        selected = gPaletteFade.multipurpose1 & PALETTES_BG;
        offset = 0;
    }
    else
    {
        selected = gPaletteFade.multipurpose1 >> 16;
        offset = OBJ_PLTT_OFFSET;
    }
    for (; selected != 0; selected >>= 1, offset += 16)
        if (selected & 1)
            BlendPalette(offset, 16, gPaletteFade.y, gPaletteFade.blendColor);

    // The coefficient may move only once the toggle is back at 0, when both halves have been
    // blended with the same y.
    gPaletteFade.objPaletteToggle ^= 1;
    if (!gPaletteFade.objPaletteToggle)
    {
        // Compared before y advances, so the target coefficient itself is blended. From 0 to 16
        // with deltaY 2 the steps are 0, 2, 4 up to 16: nine coefficients, two calls each.
        if (gPaletteFade.y == gPaletteFade.targetY)
        {
            // An empty mask leaves no transfer pending, so the finishing calls are counted without
            // waiting for one.
            gPaletteFade.multipurpose1 = 0;
            gPaletteFade.softwareFadeFinishing = 1;
        }
        else
        {
            // Signed arithmetic lets the downward step pass below zero before it is clamped: 1 - 2
            // is -1, which becomes a target of 0. Unsigned, it would wrap to a large value and
            // miss the clamp.
            s8 y = (s8)gPaletteFade.y;
            s8 target = (s8)gPaletteFade.targetY;
            if (!gPaletteFade.yDec)
            {
                y = (s8)(y + gPaletteFade.deltaY);
                if (y > target)
                    y = target;
            }
            else
            {
                y = (s8)(y - gPaletteFade.deltaY);
                if (y < target)
                    y = target;
            }
            gPaletteFade.y = (u16)y;
        }
    }
    return gPaletteFade.active;
}

// One fast-fade step for one channel of one colour.
static u16 FastFadeChannel(u16 shown, u16 loaded, u8 submode)
{
    // Wider and signed, so a step below 0 is seen and clamped. Each step starts from the shown
    // channel, unlike a normal fade, which blends afresh from the loaded colour. A loaded value of
    // 10 reached from black goes 0, 2, 4, 6, 8, 10 and stays there.
    s32 c = shown;
    switch (submode)
    {
    case FAST_FADE_IN_FROM_WHITE:
        c -= FAST_FADE_STEP;
        return (u16)(c < loaded ? loaded : c);
    case FAST_FADE_OUT_TO_WHITE:
        c += FAST_FADE_STEP;
        return (u16)(c > 31 ? 31 : c);
    case FAST_FADE_IN_FROM_BLACK:
        c += FAST_FADE_STEP;
        return (u16)(c > loaded ? loaded : c);
    case FAST_FADE_OUT_TO_BLACK:
        c -= FAST_FADE_STEP;
        return (u16)(c < 0 ? 0 : c);
    default:
        return shown;
    }
}

static void FillFaded(u16 value)
{
    for (u16 &colour : gPlttBufferFaded)
        colour = value;
}

static u8 UpdateFastPaletteFade(void)
{
    if (!gPaletteFade.active)
        return PALETTE_FADE_STATUS_DONE;
    if (IsSoftwarePaletteFadeFinishing())
        return gPaletteFade.active;

    // A fast fade keeps its kind in multipurpose2, the field that holds the delay in the other two
    // fades.
    u8 submode = gPaletteFade.multipurpose2;
    int start = gPaletteFade.objPaletteToggle ? OBJ_PLTT_OFFSET : 0;
    // Half of the colours per call, background first, with no palette mask: a fast fade covers
    // everything.
    for (int i = start; i < start + OBJ_PLTT_OFFSET; i++)
    {
        u16 shown = gPlttBufferFaded[i];
        u16 loaded = gPlttBufferUnfaded[i];
        // The top bit is carried over by hand because only the three channels are rebuilt.
        gPlttBufferFaded[i] = (u16)(RGB(FastFadeChannel(GET_R(shown), GET_R(loaded), submode),
                                        FastFadeChannel(GET_G(shown), GET_G(loaded), submode),
                                        FastFadeChannel(GET_B(shown), GET_B(loaded), submode)) |
                                    (shown & 0x8000));
    }

    gPaletteFade.objPaletteToggle ^= 1;
    if (gPaletteFade.objPaletteToggle)
        return gPaletteFade.active;

    // Here y is a countdown, not a coefficient. From 31 by 2 it reaches 0 after 16 rounds, and 16
    // channel steps of 2 cover the full range of 31.
    gPaletteFade.y = gPaletteFade.y > gPaletteFade.deltaY ? gPaletteFade.y - gPaletteFade.deltaY : 0;
    if (gPaletteFade.y == 0)
    {
        // Sets the exact end colours, whatever the steps reached. With a deltaY above
        // FAST_FADE_STEP the countdown ends before every channel has arrived.
        switch (submode)
        {
        case FAST_FADE_IN_FROM_WHITE:
        case FAST_FADE_IN_FROM_BLACK:
            for (int i = 0; i < PLTT_BUFFER_SIZE; i++)
                gPlttBufferFaded[i] = gPlttBufferUnfaded[i];
            break;
        case FAST_FADE_OUT_TO_WHITE:
            FillFaded(0xFFFF);
            break;
        case FAST_FADE_OUT_TO_BLACK:
            FillFaded(0x0000);
            break;
        default:
            break;
        }
        // Later updates go to UpdateNormalPaletteFade, which counts the finishing calls and then
        // clears active.
        gPaletteFade.mode = NORMAL_FADE;
        gPaletteFade.softwareFadeFinishing = 1;
    }
    return gPaletteFade.active;
}

// One brightness step of the display's blend unit per call.
static u8 UpdateHardwarePaletteFade(void)
{
    if (!gPaletteFade.active)
        return PALETTE_FADE_STATUS_DONE;
    if (gPaletteFade.delayCounter < gPaletteFade.multipurpose2)
    {
        gPaletteFade.delayCounter++;
        return PALETTE_FADE_STATUS_DELAY;
    }
    gPaletteFade.delayCounter = 0;

    // Computed as an int so that stepping down from 0 gives -1 and is recognised as past the
    // target.
    int y = gPaletteFade.yDec ? gPaletteFade.y - 1 : gPaletteFade.y + 1;
    // The fade ends one step after the target, not on it. Going up from 15 to 16, one call stores
    // 16 and the next finds 17 beyond the target, so level 16 gets its own transfer.
    if (gPaletteFade.yDec ? y < gPaletteFade.targetY : y > gPaletteFade.targetY)
        gPaletteFade.hardwareFadeFinishing ^= 1;
    else
        gPaletteFade.y = (u16)y;

    if (gPaletteFade.hardwareFadeFinishing)
    {
        // With both values at zero the next transfer switches the blend off. Without the reset the
        // registers keep the final level after the fade has ended.
        if (gPaletteFade.shouldResetBlendRegisters)
        {
            gPaletteFade.multipurpose1 = 0;
            gPaletteFade.y = 0;
        }
        gPaletteFade.shouldResetBlendRegisters = 0;
    }
    return PALETTE_FADE_STATUS_ACTIVE;
}

// Takes at most one step of the current fade. It returns PALETTE_FADE_STATUS_LOADING, changing
// nothing, while the previous step waits for its transfer.
u8 UpdatePaletteFade(void)
{
    if (sPlttBufferTransferPending)
        return PALETTE_FADE_STATUS_LOADING;
    u8 result;
    switch (gPaletteFade.mode)
    {
    case NORMAL_FADE:
        result = UpdateNormalPaletteFade();
        break;
    case FAST_FADE:
        result = UpdateFastPaletteFade();
        break;
    default:
        result = UpdateHardwarePaletteFade();
        break;
    }
    // Any non-zero value counts as pending, be it the palette mask or the blend control value. It
    // is read after the step because a finishing step may just have cleared it.
    sPlttBufferTransferPending = gPaletteFade.multipurpose1;
    return result;
}

// --- Starting and resetting fades ---

// What a normal and a hardware fade start with: the first step is due at
// the next update.
static void StartFade(u8 mode, u32 multipurpose1, u8 delay, u8 y, u8 targetY)
{
    gPaletteFade.multipurpose1 = multipurpose1;
    // Starting the counter at its limit is what makes the first step due at once; later steps wait
    // the full delay.
    gPaletteFade.delayCounter = delay;
    gPaletteFade.multipurpose2 = delay;
    gPaletteFade.y = y;
    gPaletteFade.targetY = targetY;
    gPaletteFade.active = 1;
    gPaletteFade.mode = mode;
    // Equal levels count as downward, so a hardware fade from 5 to 5 computes 4, finds it below
    // the target and finishes on its first step.
    gPaletteFade.yDec = y >= targetY;
}

// Returns FALSE and leaves a running fade as it is. A delay of zero or more is the number of
// updates skipped between steps; a negative one makes the steps larger instead.
bool8 BeginNormalPaletteFade(u32 selectedPalettes, s8 delay, u8 startY, u8 targetY, u16 blendColor)
{
    if (gPaletteFade.active)
        return FALSE;

    gPaletteFade.deltaY = 2;
    if (delay < 0)
    {
        // A delay of -1 gives a step of 3 and -13 gives 15; anything lower is held at MAX_DELTA_Y.
        int step = 2 - delay;
        gPaletteFade.deltaY = step > MAX_DELTA_Y ? MAX_DELTA_Y : step;
        delay = 0;
    }
    StartFade(NORMAL_FADE, selectedPalettes, (u8)delay, startY, targetY);
    // Must be set before the update below, which may already blend toward it.
    gPaletteFade.blendColor = blendColor;

    UpdatePaletteFade();

    // The first step shows at once.
    u16 disabled = gPaletteFade.bufferTransferDisabled;
    gPaletteFade.bufferTransferDisabled = 0;
    // Called directly instead of through TransferPlttBuffer, so the copy happens even where
    // transfers are disabled. It also clears the pending flag.
    CopyFadedBufferToPltt();
    gPaletteFade.bufferTransferDisabled = disabled;
    return TRUE;
}

bool8 BeginPlttFade(u32 selectedPalettes, s8 delay, u8 startY, u8 targetY, u16 blendColor)
{
    // Makes the colours on display the starting point, for callers whose colours went to palette
    // memory without passing through the buffers.
    ReadPlttIntoBuffers();
    return BeginNormalPaletteFade(selectedPalettes, delay, startY, targetY, blendColor);
}

// Does not set deltaY, so the caller must have done so; BeginFastPaletteFade does. It replaces
// whatever fade was running, without a test.
void BeginFastPaletteFadeInternal(u8 submode)
{
    gPaletteFade.y = FAST_FADE_START_Y;
    gPaletteFade.multipurpose2 = submode & 0x3F;
    gPaletteFade.active = 1;
    gPaletteFade.mode = FAST_FADE;
    // Each step moves on from the shown colours, so fading in needs the buffer filled with the
    // starting colour first. Fading out starts from what is already shown.
    if (submode == FAST_FADE_IN_FROM_BLACK)
        FillFaded(RGB_BLACK);
    if (submode == FAST_FADE_IN_FROM_WHITE)
        FillFaded(RGB_WHITE);
    UpdatePaletteFade();
}

void BeginFastPaletteFade(u8 submode)
{
    gPaletteFade.deltaY = FAST_FADE_STEP;
    BeginFastPaletteFadeInternal(submode);
}

// Only records the settings; the first level is set by the next UpdatePaletteFade and written by
// the transfer after it. The colour buffers are not touched.
void BeginHardwarePaletteFade(u8 blendCnt, u8 delay, u8 y, u8 targetY, u8 shouldResetBlendRegisters)
{
    StartFade(HARDWARE_FADE, blendCnt, delay, y, targetY);
    gPaletteFade.shouldResetBlendRegisters = shouldResetBlendRegisters & 1;
    gPaletteFade.hardwareFadeFinishing = 0;
}

// Stops a fade where it stands. The faded buffer keeps its partly blended colours and the pending
// flag is not cleared.
void ResetPaletteFadeControl(void)
{
    gPaletteFade.multipurpose1 = 0;
    gPaletteFade.multipurpose2 = 0;
    gPaletteFade.delayCounter = 0;
    gPaletteFade.y = 0;
    gPaletteFade.targetY = 0;
    gPaletteFade.blendColor = 0;
    gPaletteFade.active = 0;
    gPaletteFade.yDec = 0;
    gPaletteFade.bufferTransferDisabled = 0;
    gPaletteFade.shouldResetBlendRegisters = 0;
    gPaletteFade.hardwareFadeFinishing = 0;
    gPaletteFade.softwareFadeFinishing = 0;
    gPaletteFade.softwareFadeFinishingCounter = 0;
    gPaletteFade.objPaletteToggle = 0;
    gPaletteFade.deltaY = 2;
}

static void EmptyPaletteStruct(PaletteStruct *palStruct)
{
    *palStruct = PaletteStruct{};
    // An empty slot still points at a real template, so code that reads through template_ needs no
    // null test after ResetPaletteFade.
    palStruct->template_ = &sDummyPaletteStructTemplate[0];
}

void ResetPaletteFade(void)
{
    for (PaletteStruct &palStruct : sPaletteStructs)
        EmptyPaletteStruct(&palStruct);
    ResetPaletteFadeControl();
}

// --- Palette-animation slots ---

u8 PaletteStruct_GetPalNum(u16 id)
{
    // The first match wins, and NUM_PALETTE_STRUCTS means none. Emptied slots carry the dummy
    // template's id, so looking that id up finds an empty slot.
    for (u8 i = 0; i < NUM_PALETTE_STRUCTS; i++)
        if (sPaletteStructs[i].template_ != nullptr && sPaletteStructs[i].template_->id == id)
            return i;
    return NUM_PALETTE_STRUCTS;
}

void PaletteStruct_ResetById(u16 id)
{
    u8 slot = PaletteStruct_GetPalNum(id);
    if (slot != NUM_PALETTE_STRUCTS)
        EmptyPaletteStruct(&sPaletteStructs[slot]);
}

void PaletteStruct_SetUnusedFlag(u16 id)
{
    u8 slot = PaletteStruct_GetPalNum(id);
    if (slot != NUM_PALETTE_STRUCTS)
        sPaletteStructs[slot].flag = 1;
}

void PaletteStruct_ClearUnusedFlag(u16 id)
{
    u8 slot = PaletteStruct_GetPalNum(id);
    if (slot != NUM_PALETTE_STRUCTS)
        sPaletteStructs[slot].flag = 0;
}

// Writes one frame of the animation and moves on to the next. It marks the palette in
// changedPalettes, which PaletteStruct_Blend reads afterwards.
void PaletteStruct_Copy(PaletteStruct *palStruct, u32 *changedPalettes)
{
    const PaletteStructTemplate *tmpl = palStruct->template_;
    const u16 *src = PcPtrAtT<const u16>(tmpl->src);
    // Frames lie back to back in the source: with size 4, frame 2 starts at colour 8.
    u32 from = (u32)palStruct->srcIndex * tmpl->size;
    palStruct->destOffset = palStruct->baseDestOffset;
    for (u32 i = 0; i < tmpl->size && src != nullptr; i++)
    {
        u32 dest = palStruct->destOffset;
        if (dest >= PLTT_BUFFER_SIZE)
            break;
        // With pst_field_8_0 set, only the shown colours change, and the loaded ones stay
        // available for blends and restores.
        if (!tmpl->pst_field_8_0)
            gPlttBufferUnfaded[dest] = src[from + i];
        gPlttBufferFaded[dest] = src[from + i];
        palStruct->destOffset = dest + 1;
    }
    palStruct->destOffset = palStruct->baseDestOffset;
    // PaletteStruct_Run counts this down to 0 before the next copy, so a time1 of 3 gives a frame
    // every fourth run.
    palStruct->countdown1 = tmpl->time1;
    palStruct->srcIndex = palStruct->srcIndex + 1;
    // After the last frame the index returns to 0, and countdown2 drops by one for each completed
    // pass until it reaches 0.
    if (palStruct->srcIndex >= tmpl->srcCount)
    {
        if (palStruct->countdown2 > 0)
            palStruct->countdown2--;
        palStruct->srcIndex = 0;
    }
    *changedPalettes |= 1u << (palStruct->baseDestOffset >> 4);
}

void PaletteStruct_Blend(PaletteStruct *palStruct, u32 *changedPalettes)
{
    // Sixteen colours to a palette: offset 272 gives 17, which is sprite palette 1 in the fade
    // mask.
    u32 palette = palStruct->baseDestOffset >> 4;
    if (!(*changedPalettes & (1u << palette)))
        return;
    // The copy put plain colours into the faded buffer. Blending again at the current coefficient
    // keeps the animated palette from flashing through the fade.
    if (gPaletteFade.active && gPaletteFade.mode == NORMAL_FADE && (gPaletteFade.multipurpose1 & (1u << palette)))
        BlendPalette((u16)(palette * 16), 16, gPaletteFade.y, gPaletteFade.blendColor);
}

void PaletteStruct_TryEnd(PaletteStruct *palStruct)
{
    const PaletteStructTemplate *tmpl = palStruct->template_;
    // The slot lingers for countdown2 more calls before its state decides what follows.
    if (palStruct->countdown2 > 0)
    {
        palStruct->countdown2--;
        return;
    }
    // State 0 starts over with both timers reloaded, 1 and 2 free the slot, and higher values
    // leave it as it is.
    if (tmpl->state == 0)
    {
        palStruct->srcIndex = 0;
        palStruct->countdown1 = tmpl->time1;
        palStruct->countdown2 = tmpl->time2;
        palStruct->destOffset = palStruct->baseDestOffset;
    }
    else if (tmpl->state <= 2)
    {
        EmptyPaletteStruct(palStruct);
    }
}

// Advances only the active slots whose pst_field_8_0 equals the argument. Bits are added to
// changedPalettes and never cleared here, so the caller supplies the starting value.
void PaletteStruct_Run(u8 pstFieldValue, u32 *changedPalettes)
{
    for (PaletteStruct &palStruct : sPaletteStructs)
    {
        if (!palStruct.active || palStruct.template_->pst_field_8_0 != pstFieldValue)
            continue;
        if (palStruct.srcIndex == palStruct.template_->srcCount)
        {
            PaletteStruct_TryEnd(&palStruct);
            // A slot held at its end has no frame to show.
            if (!palStruct.active || palStruct.srcIndex >= palStruct.template_->srcCount)
                continue;
        }
        if (palStruct.countdown1 == 0)
            PaletteStruct_Copy(&palStruct, changedPalettes);
        else
            palStruct.countdown1--;
        // Also reached when the slot merely counted down, since another slot may have marked the
        // same palette in this run.
        PaletteStruct_Blend(&palStruct, changedPalettes);
    }
}
