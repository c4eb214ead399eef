// Colour operations on the palette buffers and on colour arrays, the
// gradual blend task, the palette flash and pulse-blend animators and the
// tilemap rectangle routines.
#include "gfx/palette_util.h"

#include "gfx/palette.h"

// Indexed by a gray level from 0 to 31, so it needs all 32 entries.
PC_ASSET_DATA(u8, sRoundedDownGrayscaleMap, 32);

// Calls fn(first colour index) for each palette the mask selects.
template <typename Fn>
static void ForEachSelectedPalette(u32 selectedPalettes, Fn fn)
{
    // Bit n stands for the palette starting at colour n * 16. A 32-bit mask ends at offset 496, so
    // fn never gets an offset beyond the buffers.
    for (u16 offset = 0; selectedPalettes != 0; selectedPalettes >>= 1, offset += 16)
        if (selectedPalettes & 1)
            fn(offset);
}

// --- On the faded buffer ---

void BlendPalettes(u32 selectedPalettes, u8 coeff, u16 color)
{
    ForEachSelectedPalette(selectedPalettes, [&](u16 offset) { BlendPalette(offset, 16, coeff, color); });
}

void BlendPalettesUnfaded(u32 selectedPalettes, u8 coeff, u16 color)
{
    // Restores every palette, not just the selected ones, so earlier effects on the others
    // disappear too.
    UnfadePlttBuffer(PALETTES_ALL);
    BlendPalettes(selectedPalettes, coeff, color);
}

void InvertPlttBuffer(u32 selectedPalettes)
{
    ForEachSelectedPalette(selectedPalettes, [](u16 offset) {
        // Flips all 16 bits, including the top one, so inverting the same palettes twice restores
        // them.
        for (int i = 0; i < 16; i++)
            gPlttBufferFaded[offset + i] = (u16)~gPlttBufferFaded[offset + i];
    });
}

// Adds to the shown colours, so repeated calls accumulate. Each channel wraps within its five bits
// instead of stopping at the ends: 30 + 4 becomes 2, and 1 - 3 becomes 30.
void TintPlttBuffer(u32 selectedPalettes, s8 r, s8 g, s8 b)
{
    ForEachSelectedPalette(selectedPalettes, [&](u16 offset) {
        for (int i = 0; i < 16; i++)
        {
            u16 c = gPlttBufferFaded[offset + i];
            gPlttBufferFaded[offset + i] =
                (u16)((c & 0x8000) | RGB((GET_R(c) + r) & 0x1F, (GET_G(c) + g) & 0x1F, (GET_B(c) + b) & 0x1F));
        }
    });
}

// Discards blends, tints and inversions of the selected palettes by copying the loaded colours
// back.
void UnfadePlttBuffer(u32 selectedPalettes)
{
    ForEachSelectedPalette(selectedPalettes, [](u16 offset) {
        for (int i = 0; i < 16; i++)
            gPlttBufferFaded[offset + i] = gPlttBufferUnfaded[offset + i];
    });
}

// --- Tints of colour arrays ---

static inline s32 Gray(u16 c)
{
    // The weights add up to 256, so the result stays within 0 to 31 and white remains 31. Pure
    // green at 31 gives 4681 >> 8 = 18.
    return (76 * GET_R(c) + 151 * GET_G(c) + 29 * GET_B(c)) >> 8;
}

static inline s32 AtMost31(s32 v)
{
    return v > 31 ? 31 : v;
}

void TintPalette_GrayScale(u16 *palette, u16 count)
{
    for (u16 i = 0; i < count; i++)
    {
        s32 gray = Gray(palette[i]);
        palette[i] = RGB(gray, gray, gray);
    }
}

void TintPalette_GrayScale2(u16 *palette, u16 count)
{
    for (u16 i = 0; i < count; i++)
    {
        // Gray never exceeds 31, which keeps the index inside the map. The mask holds the map's
        // value to five bits.
        s32 gray = sRoundedDownGrayscaleMap[Gray(palette[i])] & 0x1F;
        palette[i] = RGB(gray, gray, gray);
    }
}

void TintPalette_SepiaTone(u16 *palette, u16 count)
{
    for (u16 i = 0; i < count; i++)
    {
        s32 gray = Gray(palette[i]);
        // Red is scaled by 307 / 256 and blue by 240 / 256. A gray of 20 becomes 23, 20, 18, while
        // 31 would give a red of 37 and is held at 31.
        palette[i] = RGB(AtMost31((gray * 307) >> 8), gray, AtMost31((gray * 240) >> 8));
    }
}

// Tones are in 256ths, so 256 leaves the gray level unchanged.
void TintPalette_CustomTone(u16 *palette, u16 count, u16 rTone, u16 gTone, u16 bTone)
{
    for (u16 i = 0; i < count; i++)
    {
        u32 gray = (u32)Gray(palette[i]);
        // The product is cut to 16 bits before the shift. At gray 31 a tone of 2114 still fits,
        // with 65534, while 2115 wraps round to 29 and gives 0. Up to that point bright results
        // are held at 31.
        palette[i] = RGB(AtMost31(((rTone * gray) & 0xFFFF) >> 8), AtMost31(((gTone * gray) & 0xFFFF) >> 8),
                         AtMost31(((bTone * gray) & 0xFFFF) >> 8));
    }
}

void CopyPaletteInvertedTint(const u16 *src, u16 *dst, u16 count, u8 tone)
{
    for (u16 i = 0; i < count; i++)
    {
        u16 c = src[i];
        // Tone 0 copies the colour whole, top bit included; the other path rebuilds it from its
        // channels.
        if (tone == 0)
        {
            dst[i] = c;
            continue;
        }
        s32 gray = Gray(c);
        s32 r = GET_R(c), g = GET_G(c), b = GET_B(c);
        // Moves each channel tone / 16 of the way to gray, with 16 giving full gray. Pure red 31,
        // 0, 0 has gray 9, and at tone 8 it becomes 20, 4, 4. Tones above 16 overshoot.
        dst[i] = RGB((r + (((gray - r) * tone) >> 4)) & 0x1F, (g + (((gray - g) * tone) >> 4)) & 0x1F,
                     (b + (((gray - b) * tone) >> 4)) & 0x1F);
    }
}

// --- Gradual blend task ---

enum
{
    tCoeff,
    tCoeffTarget,
    tCoeffDelta,
    tDelay,
    tDelayTimer,
    // The 32-bit mask takes two 16-bit task words, hence the gap before tColor.
    tPalettes,   // and the next word
    tColor = tPalettes + 2,
    tId,
};

// Returns the task's id, or TASK_NONE if no task could be made. The id argument is a caller's
// label for IsBlendPalettesGraduallyTaskActive, not the task number.
u8 BlendPalettesGradually(u32 selectedPalettes, s8 delay, u8 coeff, u8 coeffTarget, u16 color, u8 priority, u8 id)
{
    u8 taskId = CreateTask(Task_BlendPalettesGradually, priority);
    if (taskId == TASK_NONE)
        return TASK_NONE;
    s16 *data = gTasks[taskId].data;
    data[tCoeff] = coeff;
    data[tCoeffTarget] = coeffTarget;
    // As in a normal fade, a negative delay means larger steps: -3 moves the coefficient by 4 on
    // every call, while a delay of 2 moves it by 1 on every third.
    if (delay >= 0)
    {
        data[tDelay] = delay;
        data[tCoeffDelta] = 1;
    }
    else
    {
        data[tDelay] = 0;
        data[tCoeffDelta] = (s16)(1 - delay);
    }
    // Turned toward the target, so the task can add the delta without knowing the direction.
    if (coeffTarget < coeff)
        data[tCoeffDelta] = (s16)-data[tCoeffDelta];
    SetWordTaskArg(taskId, tPalettes, selectedPalettes);
    data[tColor] = (s16)color;
    data[tId] = id;
    // Run once now that all its data is in place. With no delay the first blend is made before
    // this returns, and if start and target are equal the task has already ended by then.
    gTasks[taskId].func(taskId);
    return taskId;
}

void Task_BlendPalettesGradually(u8 taskId)
{
    s16 *data = gTasks[taskId].data;
    if (++data[tDelayTimer] <= data[tDelay])
        return;
    data[tDelayTimer] = 0;
    // Blending comes before the test for the end, so the target coefficient is applied before the
    // task goes away.
    BlendPalettes(GetWordTaskArg(taskId, tPalettes), (u8)data[tCoeff], (u16)data[tColor]);
    if (data[tCoeff] == data[tCoeffTarget])
    {
        DestroyTask(taskId);
        return;
    }
    s16 next = (s16)(data[tCoeff] + data[tCoeffDelta]);
    // Stops a large step at the target, which the equality test above relies on: 14 + 4 would be
    // 18 and is held at 16. Otherwise the coefficient could jump past the target and never match
    // it.
    if (data[tCoeffDelta] >= 0 ? next > data[tCoeffTarget] : next < data[tCoeffTarget])
        next = data[tCoeffTarget];
    data[tCoeff] = next;
}

bool8 IsBlendPalettesGraduallyTaskActive(u8 id)
{
    for (const Task &task : gTasks)
        if (task.isActive && task.func == Task_BlendPalettesGradually && task.data[tId] == id)
            return TRUE;
    return FALSE;
}

// Several blends with different ids may run together, so it repeats until none is left. The
// colours stay as last blended.
void DestroyBlendPalettesGraduallyTask(void)
{
    u8 taskId;
    while ((taskId = FindTaskIdByFunc(Task_BlendPalettesGradually)) != TASK_NONE)
        DestroyTask(taskId);
}

// --- In-place blend ---

void BlendPalettesAt(u16 *palbuff, u16 blend_pal, u32 coefficient, s32 size)
{
    // A full blend stores the colour as it is, with its top bit; the general path builds only the
    // three channels.
    if (coefficient == 16)
    {
        for (s32 i = 0; i < size; i++)
            palbuff[i] = blend_pal;
        return;
    }
    // Kept signed because multiplying by an unsigned value would make negative differences
    // unsigned and spoil the shift that follows.
    s32 coeff = (s32)coefficient;
    for (s32 i = 0; i < size; i++)
    {
        u16 c = palbuff[i];
        s32 r = GET_R(c), g = GET_G(c), b = GET_B(c);
        palbuff[i] = RGB((r + (((GET_R(blend_pal) - r) * coeff) >> 4)) & 0x1F,
                         (g + (((GET_G(blend_pal) - g) * coeff) >> 4)) & 0x1F,
                         (b + (((GET_B(blend_pal) - b) * coeff) >> 4)) & 0x1F);
    }
}

// --- Palette flash ---

#define FLASH_SLOTS 16

static s8 StartDelta(const RouletteFlashSettings &settings)
{
    return settings.colorDeltaDir ? -1 : 1;
}

void RouletteFlash_Reset(RouletteFlashUtil *flash)
{
    *flash = RouletteFlashUtil{};
}

// Claims the slot numbered id and returns it, or -1 if the number is out of range or the slot is
// taken. Nothing flashes until RouletteFlash_Enable sets the slot's flag.
s8 RouletteFlash_Add(RouletteFlashUtil *flash, u8 id, const RouletteFlashSettings *settings)
{
    if (id >= FLASH_SLOTS || flash->palettes[id].available)
        return -1;
    RouletteFlashPalette &pal = flash->palettes[id];
    pal.settings = *settings;
    pal.state = 0;
    pal.available = 1;
    pal.delayCounter = 0;
    pal.fadeCycleCounter = 0;
    pal.colorDelta = StartDelta(*settings);
    return (s8)id;
}

// Clears the slot without restoring its colours. RouletteFlash_Stop restores only slots still
// claimed, so it has to come first.
s8 RouletteFlash_Remove(RouletteFlashUtil *flash, u8 id)
{
    if (id >= FLASH_SLOTS || !flash->palettes[id].available)
        return -1;
    flash->palettes[id] = RouletteFlashPalette{};
    return (s8)id;
}

void RouletteFlash_Enable(RouletteFlashUtil *flash, u16 flags)
{
    // RouletteFlash_Run only asks whether this is non-zero, and it counts up even when no slot
    // matches.
    flash->enabled++;
    for (int i = 0; i < FLASH_SLOTS; i++)
    {
        if ((flags & (1 << i)) && flash->palettes[i].available)
        {
            flash->flags |= (u16)(1 << i);
            // State 1 is the way out from the loaded colours and 2 the way back; 0 is idle.
            flash->palettes[i].state = 1;
        }
    }
}

static void RestoreFlashColors(const RouletteFlashPalette &pal)
{
    for (int i = 0; i < pal.settings.numColors; i++)
    {
        int index = pal.settings.paletteOffset + i;
        if (index < PLTT_BUFFER_SIZE)
            gPlttBufferFaded[index] = gPlttBufferUnfaded[index];
    }
}

// One channel moved by the slot's delta: within 0-31 on the way out, not
// past the loaded channel on the way back.
static s32 FadeFlashChannel(s32 shown, s32 loaded, s32 delta, u8 state)
{
    s32 moved = shown + delta;
    if (state == 1)
        return (moved < 0 || moved > 31) ? shown : moved;
    if (delta < 0 ? moved < loaded : moved > loaded)
        return shown;
    return moved;
}

static void RouletteFlash_FadePalette(RouletteFlashPalette &pal)
{
    for (int i = 0; i < pal.settings.numColors; i++)
    {
        int index = pal.settings.paletteOffset + i;
        if (index >= PLTT_BUFFER_SIZE)
            break;
        u16 shown = gPlttBufferFaded[index];
        u16 loaded = gPlttBufferUnfaded[index];
        gPlttBufferFaded[index] = RGB(FadeFlashChannel(GET_R(shown), GET_R(loaded), pal.colorDelta, pal.state),
                                      FadeFlashChannel(GET_G(shown), GET_G(loaded), pal.colorDelta, pal.state),
                                      FadeFlashChannel(GET_B(shown), GET_B(loaded), pal.colorDelta, pal.state));
    }
    // Compared before the increment, so each direction takes numFadeCycles + 1 steps: with 3, the
    // counter reads 0, 1, 2, 3 and the fourth step turns round. Equal counts both ways bring the
    // channels back to where they began.
    if (pal.fadeCycleCounter++ == pal.settings.numFadeCycles)
    {
        pal.fadeCycleCounter = 0;
        pal.colorDelta = (s8)-pal.colorDelta;
        pal.state = pal.state == 1 ? 2 : 1;
    }
}

// Alternates between one solid colour and the loaded colours, a change per call.
static void RouletteFlash_FlashPalette(RouletteFlashPalette &pal)
{
    if (pal.state == 1)
    {
        for (int i = 0; i < pal.settings.numColors; i++)
        {
            int index = pal.settings.paletteOffset + i;
            if (index < PLTT_BUFFER_SIZE)
                gPlttBufferFaded[index] = pal.settings.color;
        }
        pal.state = 2;
    }
    else if (pal.state == 2)
    {
        RestoreFlashColors(pal);
        pal.state = 1;
    }
}

void RouletteFlash_Run(RouletteFlashUtil *flash)
{
    if (!flash->enabled)
        return;
    for (int i = 0; i < FLASH_SLOTS; i++)
    {
        RouletteFlashPalette &pal = flash->palettes[i];
        if (!(flash->flags & (1 << i)))
            continue;
        // The counter drops even when it was 0, but it is reloaded below before it is read again.
        // A delay of 5 puts the steps six runs apart.
        if (pal.delayCounter-- != 0)
            continue;
        // A flag inside the colour value chooses the kind of animation. When it is set, the colour
        // itself is not used.
        if (pal.settings.color & FLASH_FADE_MODE)
            RouletteFlash_FadePalette(pal);
        else
            RouletteFlash_FlashPalette(pal);
        pal.delayCounter = pal.settings.delay;
    }
}

// Restores the loaded colours and rewinds the chosen slots, which stay claimed and can be enabled
// again.
void RouletteFlash_Stop(RouletteFlashUtil *flash, u16 flags)
{
    for (int i = 0; i < FLASH_SLOTS; i++)
    {
        RouletteFlashPalette &pal = flash->palettes[i];
        if ((flash->flags & (1 << i)) && pal.available && (flags & (1 << i)))
        {
            RestoreFlashColors(pal);
            pal.state = 0;
            pal.delayCounter = 0;
            pal.fadeCycleCounter = 0;
            pal.colorDelta = StartDelta(pal.settings);
        }
    }
    // Only the full mask clears the enabled count. A partial stop leaves it, so the remaining
    // slots keep running.
    if (flags == 0xFFFF)
    {
        flash->enabled = 0;
        flash->flags = 0;
    }
    else
    {
        flash->flags &= (u16)~flags;
    }
}

// --- Pulse blend ---

#define PULSE_ENTRIES 16
#define PULSE_ENDLESS 0xFF

void InitPulseBlend(PulseBlend *pulseBlend)
{
    *pulseBlend = PulseBlend{};
    // The selector must equal the entry's index: StopPulseEntry clears the running bit by
    // selector, while UpdatePulseBlend tests it by index.
    for (u8 i = 0; i < PULSE_ENTRIES; i++)
        pulseBlend->pulseBlendPalettes[i].paletteSelector = i;
}

static void ResetPulseCounters(PulseBlendPalette &entry)
{
    entry.blendCoeff = 0;
    entry.fadeDirection = 0;
    entry.delayCounter = 0;
    entry.fadeCycleCounter = 0;
}

// Takes the first free entry and returns its index, or 0xFF when all are in use. The entry is
// claimed but idle: available stays 1 until MarkUsedPulseBlendPalettes starts it.
u8 InitPulseBlendPaletteSettings(PulseBlend *pulseBlend, const PulseBlendSettings *settings)
{
    for (u8 i = 0; i < PULSE_ENTRIES; i++)
    {
        PulseBlendPalette &entry = pulseBlend->pulseBlendPalettes[i];
        if (entry.inUse)
            continue;
        entry.pulseBlendSettings = *settings;
        ResetPulseCounters(entry);
        entry.inUse = 1;
        entry.available = 1;
        return i;
    }
    return 0xFF;
}

// Calls fn on every allocated entry that the selector names.
template <typename Fn>
static void ForEachSelectedEntry(PulseBlend *pulseBlend, u16 selector, u8 multiSelection, Fn fn)
{
    for (u8 i = 0; i < PULSE_ENTRIES; i++)
    {
        PulseBlendPalette &entry = pulseBlend->pulseBlendPalettes[i];
        // The selector is a bit mask or a single index depending on multiSelection: 3 means
        // entries 0 and 1 in the first case and entry 3 alone in the second.
        bool selected = multiSelection ? (selector & (1 << i)) != 0 : selector == entry.paletteSelector;
        if (selected && entry.inUse)
            fn(entry);
    }
}

// Ends the animation but keeps the entry claimed with its settings. Without restorePaletteOnUnload
// the last blended colours remain.
static void StopPulseEntry(PulseBlend *pulseBlend, PulseBlendPalette &entry)
{
    if (entry.pulseBlendSettings.restorePaletteOnUnload)
    {
        const PulseBlendSettings &s = entry.pulseBlendSettings;
        for (int i = 0; i < s.numColors && s.paletteOffset + i < PLTT_BUFFER_SIZE; i++)
            gPlttBufferFaded[s.paletteOffset + i] = gPlttBufferUnfaded[s.paletteOffset + i];
    }
    entry.available = 1;
    pulseBlend->usedPulseBlendPalettes &= (u16) ~(1 << entry.paletteSelector);
}

void MarkUsedPulseBlendPalettes(PulseBlend *pulseBlend, u16 pulseBlendPaletteSelector, u8 multiSelection)
{
    ForEachSelectedEntry(pulseBlend, pulseBlendPaletteSelector, multiSelection, [&](PulseBlendPalette &entry) {
        entry.available = 0;
        // This bit is what UpdatePulseBlend goes by. The counters are left alone, so a stopped
        // entry continues from its old coefficient.
        pulseBlend->usedPulseBlendPalettes |= (u16)(1 << entry.paletteSelector);
    });
}

void UnmarkUsedPulseBlendPalettes(PulseBlend *pulseBlend, u16 pulseBlendPaletteSelector, u8 multiSelection)
{
    ForEachSelectedEntry(pulseBlend, pulseBlendPaletteSelector, multiSelection,
                         [&](PulseBlendPalette &entry) { StopPulseEntry(pulseBlend, entry); });
}

// Unlike unmarking, this also frees the entry for the next InitPulseBlendPaletteSettings. Stopping
// comes first, while the entry still counts as claimed.
void UnloadUsedPulseBlendPalettes(PulseBlend *pulseBlend, u16 pulseBlendPaletteSelector, u8 multiSelection)
{
    ForEachSelectedEntry(pulseBlend, pulseBlendPaletteSelector, multiSelection, [&](PulseBlendPalette &entry) {
        StopPulseEntry(pulseBlend, entry);
        ResetPulseCounters(entry);
        entry.inUse = 0;
    });
}

// The next coefficient; TRUE when a cycle ended.
static bool StepPulseCoeff(PulseBlendPalette &entry)
{
    s32 coeff = entry.blendCoeff;
    s32 max = entry.pulseBlendSettings.maxBlendCoeff;
    // Type 0 rises and then jumps back. With a maximum of 4 the coefficients are 0, 1, 2, 3, 4, 0,
    // and the jump ends the cycle.
    if (entry.pulseBlendSettings.fadeType == 0)
    {
        if (++coeff > max)
        {
            entry.blendCoeff = 0;
            return true;
        }
        entry.blendCoeff = (u8)coeff;
        return false;
    }
    // Other types rise and fall, turning at one below the maximum. With 4 they run 0, 1, 2, 3, 2,
    // 1, 0, and each turn ends a cycle, so a full pulse counts as two.
    if (!entry.fadeDirection)
    {
        coeff++;
        entry.blendCoeff = (u8)coeff;
        if (coeff < max - 1)
            return false;
    }
    else
    {
        coeff = coeff > 0 ? coeff - 1 : 0;
        entry.blendCoeff = (u8)coeff;
        if (coeff > 0)
            return false;
    }
    entry.fadeDirection ^= 1;
    return true;
}

void UpdatePulseBlend(PulseBlend *pulseBlend)
{
    for (u8 i = 0; i < PULSE_ENTRIES; i++)
    {
        PulseBlendPalette &entry = pulseBlend->pulseBlendPalettes[i];
        const PulseBlendSettings &s = entry.pulseBlendSettings;
        if (!(pulseBlend->usedPulseBlendPalettes & (1 << i)))
            continue;
        // Such an entry pauses during a palette fade with its counters held, since both would
        // write the same faded buffer.
        if (gPaletteFade.active && s.unk7_7)
            continue;
        if (entry.delayCounter-- != 0)
            continue;
        entry.delayCounter = s.delay;
        // Shows the current coefficient and only then computes the next one, so a fresh entry
        // begins with its unblended colours.
        BlendPalette(s.paletteOffset, s.numColors, entry.blendCoeff, s.blendColor);
        if (StepPulseCoeff(entry))
            entry.fadeCycleCounter++;
        // PULSE_ENDLESS entries run until they are unmarked or unloaded.
        if (s.numFadeCycles != PULSE_ENDLESS && entry.fadeCycleCounter >= s.numFadeCycles)
            StopPulseEntry(pulseBlend, entry);
    }
}

// --- Tilemap rectangles ---

void FillTilemapRect(u16 *dest, u16 value, u8 left, u8 top, u8 width, u8 height)
{
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            dest[(top + y) * 32 + left + x] = value;
}

void SetTilemapRect(u16 *dest, const u16 *src, u8 left, u8 top, u8 width, u8 height)
{
    // The source is packed, width entries per row with no gaps, while the destination skips to the
    // next 32-entry row.
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            dest[(top + y) * 32 + left + x] = *src++;
}
