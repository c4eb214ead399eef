// The texts the text printers print: while a PrintLog lives, every font's
// draw function is wrapped so that each print is noted, its window and its
// text read from the printer as the font first draws it.
#pragma once
#include <utility>
#include <vector>

#include "gfx/font.h"
#include "gfx/string_util.h"
#include "gfx/text_printer.h"
#include "constants/characters.h"

namespace orvane_test {

struct PrintedText
{
    u8 windowId;
    std::vector<u8> text;   // up to its end mark, with it
};

class PrintLog
{
public:
    PrintLog()
    {
        sLog = this;
        Wrap(std::make_integer_sequence<int, NUM_FONTS>{});
    }
    ~PrintLog()
    {
        for (int f = 0; f < NUM_FONTS; f++)
            if (gFontInfos[f].fontFunction == sWrappers()[f])
                gFontInfos[f].fontFunction = sOriginals()[f];
        sLog = nullptr;
    }
    PrintLog(const PrintLog &) = delete;
    PrintLog &operator=(const PrintLog &) = delete;

    const std::vector<PrintedText> &Prints() const { return prints_; }
    void Clear() { prints_.clear(); }

    // The texts printed in a window, oldest first.
    std::vector<std::vector<u8>> In(u8 windowId) const
    {
        std::vector<std::vector<u8>> out;
        for (const PrintedText &p : prints_)
            if (p.windowId == windowId)
                out.push_back(p.text);
        return out;
    }
    // The last text printed in a window; empty when none was.
    std::vector<u8> Last(u8 windowId) const
    {
        for (auto p = prints_.rbegin(); p != prints_.rend(); ++p)
            if (p->windowId == windowId)
                return p->text;
        return {};
    }
    // The last text printed in any window; empty when none was.
    std::vector<u8> Last() const { return prints_.empty() ? std::vector<u8>{} : prints_.back().text; }

private:
    static inline PrintLog *sLog;
    static FontFunc *sOriginals()
    {
        static FontFunc originals[NUM_FONTS];
        return originals;
    }
    static FontFunc *sWrappers()
    {
        static FontFunc wrappers[NUM_FONTS];
        return wrappers;
    }

    // A printer the font has not drawn from yet has no text start: that is
    // the first draw of a new print.
    template <int F>
    static u16 Draw(TextPrinter *printer)
    {
        if (sLog != nullptr && printer->textStart == nullptr)
        {
            const u8 *c = printer->printerTemplate.currentChar;
            std::vector<u8> text;
            u32 room = c != nullptr ? GetStringRoom(c) : 0;
            for (u32 i = 0; i < room && c[i] != EOS; i++)
                text.push_back(c[i]);
            text.push_back(EOS);
            sLog->prints_.push_back({printer->printerTemplate.windowId, text});
        }
        return sOriginals()[F](printer);
    }

    template <int... F>
    static void Wrap(std::integer_sequence<int, F...>)
    {
        ((WrapOne<F>()), ...);
    }
    template <int F>
    static void WrapOne()
    {
        sWrappers()[F] = Draw<F>;
        if (gFontInfos[F].fontFunction == nullptr || gFontInfos[F].fontFunction == Draw<F>)
            return;
        sOriginals()[F] = gFontInfos[F].fontFunction;
        gFontInfos[F].fontFunction = Draw<F>;
    }

    std::vector<PrintedText> prints_;
};

}   // namespace orvane_test
