// The plain unit of the software renderer: its sprite row merge (in the
// instructions every x86-64 processor has, or plain C++ without them), its
// kernels and the line compiled for the processor's baseline.
#include "render_sprites.h"

namespace render {

// --- Sprite tiles ---

// An opaque texel is drawn over a column whose value is at least its
// priority << 12: one without a sprite, or with one of the same or a larger
// priority number (the lower entry, drawn later, wins between equals). A
// sprite-window row sets the window flag of its opaque columns instead.
// (Used where the processor lacks SSE2.)
[[maybe_unused]] static void MergeObjRowPlain(const u8 *idx, int c0, int c1, int shift, u32 value, u16 *line, u8 *window)
{
    const ObjRowTiles span = ObjRowSpan(c0, c1);
    for (int t = span.first; t <= span.last; t++)
    {
        const u64 pixels = ObjRowTile(idx, t, span);
        if (pixels == 0)
            continue;
        const int col = t * 8 + shift;
        if (value & kObjRowWindow)
        {
            for (int k = 0; k < 8; k++)
                window[col + k] |= (u8)(((pixels >> (k * 8)) & 0xFF) != 0);
            continue;
        }
        const u32 key = value & kObjPrioBits;
        u16 *dst = line + col;
        for (int k = 0; k < 8; k++)
        {
            const u32 index = (u32)(pixels >> (k * 8)) & 0xFF;
            if (index != 0 && dst[k] >= key)
                dst[k] = (u16)(value | index);
        }
    }
}

#if defined(__SSE2__)

// The plain merge in the instructions every x86-64 processor has.
static void MergeObjRowSse2(const u8 *idx, int c0, int c1, int shift, u32 value, u16 *line, u8 *window)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i drawnValue = _mm_set1_epi16((short)value);
    const __m128i below = _mm_set1_epi16((short)((value & kObjPrioBits) - 1));
    const ObjRowTiles span = ObjRowSpan(c0, c1);
    if (value & kObjRowWindow)
    {
        MergeObjWindowSpan(idx, span, shift, window);
        return;
    }
    for (int t = span.first; t <= span.last; t++)
    {
        const u64 pixels = ObjRowTile(idx, t, span);
        if (pixels == 0)
            continue;
        const int col = t * 8 + shift;
        const __m128i index = _mm_unpacklo_epi8(_mm_cvtsi64_si128((long long)pixels), zero);
        u16 *dst = line + col;
        const __m128i old = _mm_loadu_si128((const __m128i *)dst);
        const __m128i draw = _mm_andnot_si128(_mm_cmpeq_epi16(index, zero), _mm_cmpgt_epi16(old, below));
        const __m128i drawn = _mm_or_si128(drawnValue, index);
        _mm_storeu_si128((__m128i *)dst, _mm_or_si128(_mm_and_si128(draw, drawn), _mm_andnot_si128(draw, old)));
    }
}

constexpr void (*kPlainMergeObjRow)(const u8 *idx, int c0, int c1, int shift, u32 value, u16 *line, u8 *window) = MergeObjRowSse2;
#else
constexpr void (*kPlainMergeObjRow)(const u8 *idx, int c0, int c1, int shift, u32 value, u16 *line, u8 *window) = MergeObjRowPlain;
#endif

#if defined(__SSE2__)
constexpr void (*kPlainBlendPixels)(const BlendParams &p, int lo, int hi, u32 *out) = BlendPixelsSse2;
#else
constexpr void (*kPlainBlendPixels)(const BlendParams &p, int lo, int hi, u32 *out) = nullptr;
#endif

// --- Kernels ---

// The whole line, compiled for this unit: the loops inlined into it are
// vectorised for it, and its kernels are called directly.
static void RenderLinePlain(Line *ln, int wideMask, u32 *out);
static ObjLine DrawObjsPlain(const Line &ln);

constexpr Kernels kPlainKernels = {PC_RENDER_PLAIN,
                                   RenderLinePlain,
                                   DrawObjsPlain,
                                   kPlainMergeObjRow,
                                   RegularObjRowPlain<kPlainMergeObjRow>,
                                   {AffineObjIndexes<false>, AffineObjIndexes<true>},
                                   {nullptr, nullptr},
                                   TextRowsPlain,
                                   true,
                                   kPlainBlendPixels,
                                   TopPixelsPlain,
                                   nullptr,
                                   nullptr};

[[gnu::flatten]] static void RenderLinePlain(Line *ln, int wideMask, u32 *out)
{
    RenderLine<kPlainKernels>(ln, wideMask, out);
}

[[gnu::flatten, gnu::noinline]] static ObjLine DrawObjsPlain(const Line &ln)
{
    return DrawObjs<kPlainKernels>(ln);
}

}   // namespace render
