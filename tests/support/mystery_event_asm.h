// Builds mystery event scripts as a gift server would send them: byte code
// written for a stated base address, with data placed at chosen offsets, so
// an address operand is base + offset whatever buffer the script lands in.
//
//   orvane_test::MysteryEventAsm a(0x02000000);
//   a.CheckCompat(1, 1, 1, 3);
//   a.SetMsg(0xFF, a.Addr(0x100));
//   a.End();
//   a.PlaceText(0x100, Text("HELLO"));
//   RunMysteryEventScript(a.bytes.data(), a.Size());
#pragma once
#include <cstring>
#include <vector>

#include "multiplayer/mystery_event_script.h"
#include "vnt/types.h"

namespace orvane_test {

struct MysteryEventAsm
{
    u32 base;
    std::vector<u8> bytes;

    explicit MysteryEventAsm(u32 scriptBase) : base(scriptBase) {}

    u32 Size() const { return (u32)bytes.size(); }
    // The address the script's author gives the byte at `offset`.
    u32 Addr(u32 offset) const { return base + offset; }

    void Byte(u8 v) { bytes.push_back(v); }
    void Half(u16 v)
    {
        Byte((u8)v);
        Byte((u8)(v >> 8));
    }
    void Word(u32 v)
    {
        Half((u16)v);
        Half((u16)(v >> 16));
    }
    // Copies data to `offset`, growing the script with zeros up to it.
    void Place(u32 offset, const void *data, u32 size)
    {
        if (size == 0)
            return;
        if (bytes.size() < offset + size)
            bytes.resize(offset + size, 0);
        memcpy(bytes.data() + offset, data, size);
    }
    void Place(u32 offset, const std::vector<u8> &data) { Place(offset, data.data(), (u32)data.size()); }

    void Nop() { Byte(MEVENT_OP_NOP); }
    void CheckCompat(u16 a, u32 b, u16 c, u32 d)
    {
        Byte(MEVENT_OP_CHECKCOMPAT);
        Word(base);
        Half(a);
        Word(b);
        Half(c);
        Word(d);
    }
    void End() { Byte(MEVENT_OP_END); }
    void SetMsg(u8 status, u32 text)
    {
        Byte(MEVENT_OP_SETMSG);
        Byte(status);
        Word(text);
    }
    void SetStatus(u8 value)
    {
        Byte(MEVENT_OP_SETSTATUS);
        Byte(value);
    }
    void RunScript(u32 script)
    {
        Byte(MEVENT_OP_RUNSCRIPT);
        Word(script);
    }
    void InitRamScript(u8 mapGroup, u8 mapNum, u8 objectId, u32 start, u32 end)
    {
        Byte(MEVENT_OP_INITRAMSCRIPT);
        Byte(mapGroup);
        Byte(mapNum);
        Byte(objectId);
        Word(start);
        Word(end);
    }
    void SetEnigmaBerry(u32 berry)
    {
        Byte(MEVENT_OP_SETENIGMABERRY);
        Word(berry);
    }
    void GiveRibbon(u8 index, u8 ribbonId)
    {
        Byte(MEVENT_OP_GIVERIBBON);
        Byte(index);
        Byte(ribbonId);
    }
    void GiveNationalDex() { Byte(MEVENT_OP_GIVENATIONALDEX); }
    void AddRareWord(u8 word)
    {
        Byte(MEVENT_OP_ADDRAREWORD);
        Byte(word);
    }
    void SetRecordMixingGift() { Byte(MEVENT_OP_SETRECORDMIXINGGIFT); }
    void GiveCritter(u32 record)
    {
        Byte(MEVENT_OP_GIVECRITTER);
        Word(record);
    }
    void AddTrainer(u32 trainer)
    {
        Byte(MEVENT_OP_ADDTRAINER);
        Word(trainer);
    }
    void EnableResetRtc() { Byte(MEVENT_OP_ENABLERESETRTC); }
    void Checksum(u32 expected, u32 start, u32 end)
    {
        Byte(MEVENT_OP_CHECKSUM);
        Word(expected);
        Word(start);
        Word(end);
    }
    void Crc(u32 expected, u32 start, u32 end)
    {
        Byte(MEVENT_OP_CRC);
        Word(expected);
        Word(start);
        Word(end);
    }
};

}   // namespace orvane_test
