// Field effect starts watched through authored effect scripts.
#include "field_effect_watch.h"

#include <array>
#include <cstring>
#include <utility>

#include "field/field_effect.h"
#include "pc_addr.h"
#include "pc_asset.h"
#include "pc_bytes.h"

namespace field_effect_watch {

namespace {

// Wraps each field effect script in an authored one, so that starting an effect first runs a
// NoteStart native that appends the id and argument words to sStarts. Install builds the wrappers
// in sWatchScripts and repoints gFieldEffectScriptPointers at them; Watch and Answer differ in
// what follows the note. The query functions read the same list. The list and the answer are
// shared by the whole file, so a new Watch or Answer replaces the one before.
std::vector<Start> sStarts;
bool sAnswering;
u32 sAnswer;

// Each id's native: the script calls it first, so the argument words are
// the ones the start was handed.
template <u8 Id>
u32 NoteStart(void)
{
    // The words are copied out because gFieldEffectArguments is shared by the starts and may hold
    // others by the time a test looks.
    Start s{Id, {}};
    memcpy(s.args, gFieldEffectArguments, sizeof(s.args));
    sStarts.push_back(s);
    return sAnswering ? sAnswer : 0;
}

// One entry a line: an entry's name is made from its line.
PC_GAME_FUNC(NoteStart<0>);
PC_GAME_FUNC(NoteStart<1>);
PC_GAME_FUNC(NoteStart<2>);
PC_GAME_FUNC(NoteStart<3>);
PC_GAME_FUNC(NoteStart<4>);
PC_GAME_FUNC(NoteStart<5>);
PC_GAME_FUNC(NoteStart<6>);
PC_GAME_FUNC(NoteStart<7>);
PC_GAME_FUNC(NoteStart<8>);
PC_GAME_FUNC(NoteStart<9>);
PC_GAME_FUNC(NoteStart<10>);
PC_GAME_FUNC(NoteStart<11>);
PC_GAME_FUNC(NoteStart<12>);
PC_GAME_FUNC(NoteStart<13>);
PC_GAME_FUNC(NoteStart<14>);
PC_GAME_FUNC(NoteStart<15>);
PC_GAME_FUNC(NoteStart<16>);
PC_GAME_FUNC(NoteStart<17>);
PC_GAME_FUNC(NoteStart<18>);
PC_GAME_FUNC(NoteStart<19>);
PC_GAME_FUNC(NoteStart<20>);
PC_GAME_FUNC(NoteStart<21>);
PC_GAME_FUNC(NoteStart<22>);
PC_GAME_FUNC(NoteStart<23>);
PC_GAME_FUNC(NoteStart<24>);
PC_GAME_FUNC(NoteStart<25>);
PC_GAME_FUNC(NoteStart<26>);
PC_GAME_FUNC(NoteStart<27>);
PC_GAME_FUNC(NoteStart<28>);
PC_GAME_FUNC(NoteStart<29>);
PC_GAME_FUNC(NoteStart<30>);
PC_GAME_FUNC(NoteStart<31>);
PC_GAME_FUNC(NoteStart<32>);
PC_GAME_FUNC(NoteStart<33>);
PC_GAME_FUNC(NoteStart<34>);
PC_GAME_FUNC(NoteStart<35>);
PC_GAME_FUNC(NoteStart<36>);
PC_GAME_FUNC(NoteStart<37>);
PC_GAME_FUNC(NoteStart<38>);
PC_GAME_FUNC(NoteStart<39>);
PC_GAME_FUNC(NoteStart<40>);
PC_GAME_FUNC(NoteStart<41>);
PC_GAME_FUNC(NoteStart<42>);
PC_GAME_FUNC(NoteStart<43>);
PC_GAME_FUNC(NoteStart<44>);
PC_GAME_FUNC(NoteStart<45>);
PC_GAME_FUNC(NoteStart<46>);
PC_GAME_FUNC(NoteStart<47>);
PC_GAME_FUNC(NoteStart<48>);
PC_GAME_FUNC(NoteStart<49>);
PC_GAME_FUNC(NoteStart<50>);
PC_GAME_FUNC(NoteStart<51>);
PC_GAME_FUNC(NoteStart<52>);
PC_GAME_FUNC(NoteStart<53>);
PC_GAME_FUNC(NoteStart<54>);
PC_GAME_FUNC(NoteStart<55>);
PC_GAME_FUNC(NoteStart<56>);
PC_GAME_FUNC(NoteStart<57>);
PC_GAME_FUNC(NoteStart<58>);
PC_GAME_FUNC(NoteStart<59>);
PC_GAME_FUNC(NoteStart<60>);
PC_GAME_FUNC(NoteStart<61>);
PC_GAME_FUNC(NoteStart<62>);
PC_GAME_FUNC(NoteStart<63>);
PC_GAME_FUNC(NoteStart<64>);
PC_GAME_FUNC(NoteStart<65>);
PC_GAME_FUNC(NoteStart<66>);
PC_GAME_FUNC(NoteStart<67>);
PC_GAME_FUNC(NoteStart<68>);
PC_GAME_FUNC(NoteStart<69>);

using Native = u32 (*)(void);
template <u8... Ids>
constexpr std::array<Native, sizeof...(Ids)> MakeNatives(std::integer_sequence<u8, Ids...>)
{
    // Index i holds NoteStart<i>, so kNatives[id] notes that very id.
    return {&NoteStart<Ids>...};
}
constexpr auto kNatives = MakeNatives(std::make_integer_sequence<u8, FIELD_EFFECT_COUNT>());

// The operand words of each command byte of the script format.
constexpr u8 kOperands[] = {1, 1, 1, 1, 0, 3, 2, 2};
// CopyGameScript gets 58 bytes of room and may add one end byte: 5 + 58 + 1 fills the 64 exactly.
constexpr u32 kSlot = 64;   // the note (5 bytes) and the longest script of the game (32)
PC_SCRIPT_STORAGE(sWatchScripts, FIELD_EFFECT_COUNT *kSlot);

// The bytes of the game's script for the id up to and with its end.
u32 CopyGameScript(u8 id, u8 *out, u32 room)
{
    PcAddr addr = gFieldEffectScriptPointers[id];
    u32 left = PcObjectRoom(addr);
    const u8 *in = static_cast<const u8 *>(PcPtrAt(addr));
    u32 pos = 0;
    while (pos < left && pos < room)
    {
        u8 cmd = in[pos];
        // One command byte and four bytes an operand: command 5 with its three operands takes 13
        // bytes.
        u32 len = cmd < sizeof(kOperands) ? 1 + 4u * kOperands[cmd] : 1;
        // A command that is unknown or would pass either limit is left out whole, so no
        // half-copied operand ends up in the slot.
        if (cmd >= sizeof(kOperands) || cmd == FLDEFF_CMD_END || pos + len > left || pos + len > room)
            break;
        memcpy(out + pos, in + pos, len);
        pos += len;
    }
    // Written on each way out of the loop, so a script cut short still ends; it may need one byte
    // beyond room.
    out[pos] = FLDEFF_CMD_END;
    return pos + 1;
}

void Install(bool answering, u32 result)
{
    // The table may still point into sWatchScripts from an earlier call; without the reload
    // CopyGameScript would wrap the watch's script instead of the game's.
    LoadFieldEffectScripts();
    sStarts.clear();
    sAnswering = answering;
    sAnswer = result;
    for (u8 id = 0; id < FIELD_EFFECT_COUNT; id++)
    {
        u8 *out = &sWatchScripts[id * kSlot];
        out[0] = FLDEFF_CMD_CALLNATIVE;
        PcPutLe32(&out[1], PcAddrOf(reinterpret_cast<const void *>(kNatives[id])));
        if (answering)
            out[5] = FLDEFF_CMD_END;
        else
            CopyGameScript(id, out + 5, kSlot - 6);
        // Repointed only after the copy, since CopyGameScript finds the game's script through this
        // same entry.
        gFieldEffectScriptPointers[id] = PcAddrOf(out);
    }
}

}   // namespace

void Watch()
{
    Install(false, 0);
}

void Answer(u32 result)
{
    Install(true, result);
}

void Restore()
{
    sAnswering = false;
    LoadFieldEffectScripts();
}

// The reference is to the live list: later starts grow it, and Install or Forget empties it.
const std::vector<Start> &Starts()
{
    return sStarts;
}

std::vector<u8> StartedIds()
{
    std::vector<u8> ids;
    for (const Start &s : sStarts)
        ids.push_back(s.id);
    return ids;
}

int Started(u8 id)
{
    int n = 0;
    for (const Start &s : sStarts)
        n += s.id == id;
    return n;
}

// The pointer goes into sStarts, so it holds only until the next noted start, Forget, Watch or
// Answer.
const Start *LastOf(u8 id)
{
    for (auto it = sStarts.rbegin(); it != sStarts.rend(); ++it)
        if (it->id == id)
            return &*it;
    return nullptr;
}

void Forget()
{
    // The scripts stay installed, so noting goes on from an empty list.
    sStarts.clear();
}

}   // namespace field_effect_watch
